// The site maintenance dialog, the collector's menus, the manual posting page and the ticker.
#include "CollectorWindow.h"
#include "FixtureServer.h"
#include "MainCommands.h"
#include "NewsTicker.h"
#include "Shots.h"
#include "core/store/AccountStore.h"
#include "core/store/Database.h"
#include "core/store/ForumStore.h"
#include "forum/ForumDialog.h"
#include "gui/Skins.h"
#include "posting/FindReplaceBar.h"
#include "posting/PostPage.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QStackedWidget>
#include <QTabWidget>

// Works on the caller's collector window, which must already be shown and idle. The site dialog
// lives in an inner block, so it is closed and destroyed before the menus and the posting page are
// pictured.
bool siteWindows(const QString& folder, gw::gwcollect::CollectorWindow& window)
{
    using namespace gw::gwcollect;
    bool ok = true;
    {
        ForumDialog site(ForumDialog::BasePage);
        site.show();
        settle([&] { return site.busy(); });
        const QStringList pages = { QStringLiteral("base"), QStringLiteral("users"), QStringLiteral("boards") };
        // The names follow the dialog's tab order, as i picks both the tab and the file name.
        for (int i = 0; i < pages.size(); ++i) {
            site.pages()->setCurrentIndex(i);
            settle();
            ok &= save(site, folder, QStringLiteral("gwcollect-site-") + pages[i]);
        }
        // The answers page is pictured after a login, so that there are answers for it to show.
        site.quickLogin();
        settle([&] { return site.busy(); });
        site.pages()->setCurrentIndex(3);
        settle();
        ok &= save(site, folder, QStringLiteral("gwcollect-site-answers"));
        // The dark skin: unchecked boxes keep their frame.
        {
            // A skin applies to the whole application, so the current one is kept and put back;
            // otherwise the later pictures would come out dark as well.
            const QString before = gw::gui::Skins::current();
            gw::gui::Skins::choose(*qApp, QStringLiteral("dark.qss"));
            site.pages()->setCurrentIndex(0);
            settle();
            ok &= save(site, folder, QStringLiteral("gwcollect-site-dark"));
            gw::gui::Skins::choose(*qApp, before);
            settle();
        }
        site.setPluginMode(true);
        // These two values are for the picture only; nothing here saves the form.
        site.field("plugin.BBSpostURL")->setText(QStringLiteral("http://bbs.example.org/gwplugin.php"));
        site.field("KeyCode")->setText(QStringLiteral("3F2504E04F8911D39A0C0305E82C33"));
        settle();
        ok &= save(site, folder, QStringLiteral("gwcollect-site-plugin"));
        {
            // A WordPress beside the demo forum: the dialog's page for REST targets.
            gw::store::Database db;
            gw::store::ForumStore forums(db);
            // The home folder can outlive a run, so the forum is added only when its name is not
            // stored yet. The account and the boards are written every time.
            if (!forums.idOf("博客"))
                forums.add({ .name = "博客",
                             .url = "https://blog.example.org/",
                             .postPage = "?rest_route=/{route}",
                             .kind = "wordpress",
                             .targetKind = "wordpress",
                             .postStatus = "publish" });
            const int id = forums.idOf("博客").value_or(0);
            gw::store::AccountStore(db).save(0, id, "editor", "abcd EFGH 1234 ijkl MNOP 5678");
            forums.saveBoards(id, { { "2", "新闻" }, { "3", "科技" } });
        }
        site.chooseForum(QStringLiteral("博客"));
        settle([&] { return site.busy(); });
        settle();
        ok &= save(site, folder, QStringLiteral("gwcollect-site-wordpress"));
        site.close();
    }

    // Actions without a menu are skipped but still counted, as the file number is the position in
    // the menu bar: the third entry becomes gwcollect-menu-2.
    for (QAction* menu : window.menuBar()->actions()) {
        if (!menu->menu())
            continue;
        // popup() returns at once, where exec() would wait for a choice, so the open menu can be
        // pictured and closed from here.
        menu->menu()->popup(window.mapToGlobal(QPoint(0, 0)));
        settle();
        ok &= save(*menu->menu(), folder,
                   QStringLiteral("gwcollect-menu-") + QString::number(window.menuBar()->actions().indexOf(menu)));
        menu->menu()->close();
    }

    auto* data = new QMimeData;
    data->setHtml(
        QStringLiteral("<html><head><title>从网页复制的文章</title></head><body><!--StartFragment-->"
                       "<p>这是从网页上复制的<b>一段内容</b>，转换成 UBB 后可以在这里修改，再提交到论坛。</p>"
                       "<p><a href=\"http://example.org/\">原文链接</a></p><!--EndFragment--></body></html>"));
    // The clipboard takes ownership of the data, so it must not be deleted here.
    QApplication::clipboard()->setMimeData(data);
    window.showPosting();
    settle([&] { return window.postPage()->busy(); });
    settle();
    // Comes after the wait, so that the page has finished loading before the converted text goes
    // into it.
    window.postPage()->convertClipboard();
    window.postPage()->findBar()->show();
    window.ticker()->setItems({ { "新规则：演示站点的采集规则", "管理员", "", "http://example.org/1", "" },
                                { "GW 新版本发布", "开发组", "", "http://example.org/2", "" } });
    settle();
    ok &= save(window, folder, QStringLiteral("gwcollect-posting"));
    return ok;
}
