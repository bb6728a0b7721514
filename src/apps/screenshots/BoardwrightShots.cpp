// The forum configuration editor's pages, over the demo forum, and its field dialog.
#include "AccountsPage.h"
#include "BoardsPage.h"
#include "BoardwrightWindow.h"
#include "DemoSites.h"
#include "FieldChoices.h"
#include "FieldsPage.h"
#include "FixtureServer.h"
#include "ForumPage.h"
#include "Shots.h"
#include "gui/Text.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTabWidget>
#include <QTreeWidget>

// Takes one forum through the editor step by step: site, account, login fields, boards, post
// fields, reply and preview, then the separate field dialog. Later steps work on what earlier ones
// saved, so the order matters. A failed picture only clears ok; the remaining pages are still
// taken.
bool boardwrightWindows(const QString& folder)
{
    using namespace gw::boardwright;
    bool ok = true;
    gw::demo::FixtureServer server;
    gw::demo::DemoForum forum(server);
    // Gives board discovery a front page with two forum links to read, fid 7 (新闻) and fid 8 (图片).
    // The route is in place before the server starts.
    server.server().Get("/forum/index.php", [](const httplib::Request&, httplib::Response& res) {
        res.set_content("<html><body><a href=\"index.php\">首页</a><a href=\"forumdisplay.php?fid=7\">新闻</a>"
                        "<a href=\"forumdisplay.php?fid=8\">图片</a></body></html>",
                        "text/html; charset=utf-8");
    });
    server.start();

    BoardwrightWindow window;
    window.show();
    settle([&] { return window.busy(); });
    ForumPage* site = window.forumPage();
    site->addNew();
    const std::pair<const char*, std::string> values[] = {
        { "BBSNAME", "示例论坛" },           { "BbsType", "example" },
        { "BBSUrl", server.url("/forum/") }, { "BBSindex", "index.php" },
        { "BBSloginURL", "login.php" },      { "BBSpostURL", "post.php?fid={fid}" },
        { "BBSlogoutURL", "logout.php" },    { "BBSreplyURL", "post.php?action=reply&fid={fid}&tid={tid}" },
    };
    // The first half of each pair is the name by which field() finds the input, so it has to match
    // the form's own field names exactly.
    for (const auto& [name, value] : values)
        site->field(name)->setText(QString::fromStdString(value));
    site->save();
    settle([&] { return window.busy(); });
    // settle() waits while its callback is true, so "count == 0" means: wait until the saved site
    // has appeared in the list.
    settle([&] { return site->list()->topLevelItemCount() == 0; });
    ok &= save(window, folder, QStringLiteral("boardwright-sites"));
    // The same form for a WordPress: its own options, no form addresses.
    site->addNew();
    // Filled in for the picture only. The form is left with cancel() rather than save(), and the
    // steps below carry on with the demo forum.
    site->field("BBSNAME")->setText(QStringLiteral("博客"));
    site->field("BbsType")->setText(QStringLiteral("wordpress"));
    site->field("BBSUrl")->setText(QStringLiteral("https://blog.example.org/"));
    site->field("BBSpostURL")->setText(QStringLiteral("?rest_route=/{route}"));
    site->targetKindBox()->setCurrentIndex(1);
    settle();
    ok &= save(window, folder, QStringLiteral("boardwright-site-wordpress"));
    site->cancel();

    AccountsPage* accounts = window.accountsPage();
    accounts->nameEdit()->setText(QStringLiteral("alice"));
    accounts->passwordEdit()->setText(QStringLiteral("pw-alice"));
    accounts->saveAccount();
    // Two conditions, because the picture needs both the work finished and the new account's row
    // in the list.
    settle([&] { return window.busy() || accounts->accounts()->topLevelItemCount() == 0; });
    window.infoTabs()->setCurrentIndex(1);
    settle();
    ok &= save(window, folder, QStringLiteral("boardwright-accounts"));
    window.infoTabs()->setCurrentIndex(2);
    settle();
    ok &= save(window, folder, QStringLiteral("boardwright-markers"));

    window.next(); // the login page's fields
    settle([&] { return window.busy(); });
    if (window.loginPage()->fields()->topLevelItemCount() > 0)
        window.loginPage()->fields()->setCurrentItem(window.loginPage()->fields()->topLevelItem(2));
    settle([&] { return window.busy(); });
    ok &= save(window, folder, QStringLiteral("boardwright-login"));
    window.loginPage()->save();
    settle([&] { return window.busy(); });

    window.fieldTabs()->setCurrentIndex(1);
    // The picture is taken between discover() and save(), while the page still shows what was
    // found and not yet stored.
    window.boardsPage()->discover();
    settle([&] { return window.busy(); });
    ok &= save(window, folder, QStringLiteral("boardwright-boards"));
    window.boardsPage()->save();
    settle([&] { return window.busy(); });

    window.fieldTabs()->setCurrentIndex(2);
    // The page fills its board box after the tab is shown, so this waits for at least one board
    // before discovery begins.
    settle([&] { return window.busy() || window.postPage()->boardBox()->count() == 0; });
    window.postPage()->discover();
    settle([&] { return window.busy(); });
    ok &= save(window, folder, QStringLiteral("boardwright-post"));
    window.fieldTabs()->setCurrentIndex(3);
    // The reply address is typed in by hand and points at the local server's posting page for
    // board 7.
    window.replyPage()->replyEdit()->setText(QString::fromStdString(server.url("/forum/post.php?fid=7")));
    settle();
    ok &= save(window, folder, QStringLiteral("boardwright-reply"));
    window.sections()->setCurrentIndex(2);
    settle();
    ok &= save(window, folder, QStringLiteral("boardwright-preview"));

    // Shown with show() rather than exec(), which would block here until somebody closed the
    // dialog and so never reach the picture.
    gw::gui::FieldDialog field(gw::gui::Ui::tr("增加字段"), gw::boardwright::fieldChoices());
    field.nameEdit()->setText(QStringLiteral("subject"));
    field.kindBox()->setCurrentIndex(4);
    field.show();
    settle();
    ok &= save(field, folder, QStringLiteral("boardwright-add-field"));
    field.close();
    window.close();
    return ok;
}
