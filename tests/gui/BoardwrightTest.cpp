/*
 * Drives the site editor window through its own widgets against a local server, then checks the
 * dialogs shown, the stored records and the posts that arrive. The tests share one home folder,
 * one server and one demo forum, which initTestCase sets up before the server starts. The window
 * works in the background, so a step waits for idle(), a row or a signal before it looks at
 * results. The first two tests remove the sites they add, because the last one expects to begin
 * without any.
 */
#include "AccountsPage.h"
#include "BoardsPage.h"
#include "BoardwrightWindow.h"
#include "DemoSites.h"
#include "EditedForum.h"
#include "FieldsPage.h"
#include "FixtureServer.h"
#include "ForumPage.h"
#include "GuiHome.h"
#include "RestTargets.h"
#include "core/store/AccountStore.h"
#include "core/store/Database.h"
#include "core/store/ForumStore.h"
#include "core/store/Home.h"
#include "gui/DialogRunner.h"
#include "gui/Dialogs.h"
#include "gui/FieldDialog.h"
#include "gui/PresetDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>

using gw::gui::Dialogs;
using namespace gw::boardwright;

class BoardwrightTest : public QObject
{
    Q_OBJECT

private:
    // Declared first, so the home folder exists before the other members and is destroyed after
    // them.
    GuiHome m_home;
    gw::demo::FixtureServer m_server;
    // Built in initTestCase and, being declared after m_server, destroyed before the server they
    // were built on.
    std::unique_ptr<gw::demo::DemoForum> m_forum;
    std::unique_ptr<gw::test::RecordedWordPress> m_wordpress;

    // When the time runs out, the macro records the failure and returns from this helper; the
    // calling test is not left by that return.
    static void idle(BoardwrightWindow& window) { QTRY_VERIFY_WITH_TIMEOUT(!window.busy(), 20000); }

    // Finds a top-level row by the exact text of its first column; child rows are not searched.
    // The result is null when there is no such row, which callers use both to wait for a row and
    // to check that one is absent.
    static QTreeWidgetItem* row(QTreeWidget* list, const QString& name)
    {
        for (int i = 0; i < list->topLevelItemCount(); ++i) {
            if (list->topLevelItem(i)->text(0) == name)
                return list->topLevelItem(i);
        }
        return nullptr;
    }

private slots:
    void initTestCase()
    {
        gw::store::Home::ensure();
        Dialogs::clear();
        m_forum = std::make_unique<gw::demo::DemoForum>(m_server);
        // The board list page: the last link is a board too.
        m_server.server().Get("/forum/index.php", [](const httplib::Request&, httplib::Response& res) {
            // Three links, two boards: index.php carries no fid and must not be listed. The &amp;
            // in the last name has to come out as a plain & in the board list.
            res.set_content("<html><body><a href=\"index.php\">首页</a>"
                            "<a href=\"forumdisplay.php?fid=7\"><b>新闻</b></a>"
                            "<a href=\"forumdisplay.php?fid=8\">图片&amp;视频</a></body></html>",
                            "text/html; charset=utf-8");
        });
        m_wordpress = std::make_unique<gw::test::RecordedWordPress>(m_server);
        m_server.start();
    }

    // Runs after each test, also after a failed one. A driver left in place would answer the
    // dialogs of the next test, and it may have captured objects that are gone by then.
    void cleanup() { gw::gui::setDialogDriver({}); }

    void aRestTargetHasItsOptionsAndCategoriesButNoFormPages()
    {
        BoardwrightWindow window;
        // The window starts loading when it is built; the form is touched only after that has
        // ended, so that a late load cannot overwrite what is typed.
        idle(window);
        ForumPage* site = window.forumPage();
        site->addNew();
        const std::pair<const char*, std::string> values[] = {
            { "BBSNAME", "我的博客" },
            { "BbsType", "wordpress-blog" },
            { "BBSUrl", m_server.url("/") },
            { "BBSpostURL", "?rest_route=/{route}" },
        };
        for (const auto& [name, value] : values)
            site->field(name)->setText(QString::fromStdString(value));
        // The window is never shown here, so isVisible() would be false for every widget.
        // isHidden() still tells which ones the page has hidden.
        QVERIFY(!site->field("BBSloginURL")->isHidden());
        QVERIFY(site->uploadImagesBox()->isHidden());
        // Index 1 is the kind that is stored as "wordpress", and index 2 of the status box below
        // is stored as "pending"; reordering either list breaks the checks on the record.
        site->targetKindBox()->setCurrentIndex(1);
        QVERIFY(site->field("BBSloginURL")->isHidden());
        QVERIFY(site->postTypeBox()->isHidden());
        QVERIFY(!site->uploadImagesBox()->isHidden());
        site->postStatusBox()->setCurrentIndex(2);
        site->save();
        idle(window);
        QCOMPARE(Dialogs::lastShown(), QStringLiteral("提示\n新网站添加成功"));
        gw::store::Database db;
        // A missing record becomes an empty Forum, so the comparisons below fail with readable
        // values instead of reading an empty optional.
        const auto stored = gw::store::ForumStore(db).findByName("我的博客").value_or(gw::model::Forum {});
        QCOMPARE(stored.targetKind, std::string("wordpress"));
        QCOMPARE(stored.postStatus, std::string("pending"));
        // The box was not touched above: the choice is on by default for this target and is stored
        // that way.
        QVERIFY(stored.uploadImages);
        // The login, post and reply forms are not this target's; its boards are its categories.
        QTabWidget* tabs = window.fieldTabs();
        QVERIFY(!tabs->isTabEnabled(tabs->indexOf(window.loginPage())));
        QVERIFY(!tabs->isTabEnabled(tabs->indexOf(window.postPage())));
        QVERIFY(tabs->isTabEnabled(tabs->indexOf(window.boardsPage())));
        // The spy is connected before discover() is called, so that a signal sent early is not
        // missed.
        QSignalSpy listed(window.boardsPage(), &BoardsPage::listed);
        window.boardsPage()->discover();
        // The row count is awaited along with the signal, so that a listing with fewer rows does
        // not end the wait too soon.
        QTRY_VERIFY_WITH_TIMEOUT(listed.count() >= 1 && window.boardsPage()->boards()->topLevelItemCount() == 3, 20000);
        QVERIFY(row(window.boardsPage()->boards(), QStringLiteral("科技")));
        // The next test expects to find only its own sites.
        QVERIFY(gw::store::ForumStore(db).removeByName("我的博客"));
    }

    // What the list selects is what the form, the accounts and 保存 work on; a second site does
    // not take the collector's place silently; a site comes from a preset too.
    void theFormFollowsTheSelectionAndTheCurrentSiteChangeIsSaid()
    {
        {
            // The inner scope closes this connection before the window is built, so the window
            // loads finished records.
            gw::store::Database db;
            gw::store::ForumStore forums(db);
            for (const auto& [name, kind, current] :
                 { std::tuple { "甲站", "jia", true }, std::tuple { "乙站", "yi", false } })
                QVERIFY(forums.add({ .name = name,
                                     .url = "http://" + std::string(kind) + "/",
                                     .indexPage = "index.php",
                                     .loginPage = "login.php",
                                     .logoutPage = "logout.php",
                                     .postPage = "post.php",
                                     .kind = kind,
                                     .isCurrent = current }));
            // The optional is dereferenced directly because the loop above has just stored this
            // site.
            gw::store::AccountStore(db).save(0, *forums.idOf("乙站"), "yi-user", "pw");
        }
        BoardwrightWindow window;
        idle(window);
        ForumPage* site = window.forumPage();
        site->list()->setCurrentItem(row(site->list(), QStringLiteral("乙站")));
        idle(window);
        QCOMPARE(site->field("BBSNAME")->text(), QStringLiteral("乙站"));
        // The accounts are awaited on their own, since the account list may be filled later than
        // the form. Going back to the first site must make this row disappear again, which shows
        // that the list follows the selection and does not pile up.
        QTRY_VERIFY_WITH_TIMEOUT(row(window.accountsPage()->accounts(), QStringLiteral("yi-user")), 20000);
        site->list()->setCurrentItem(row(site->list(), QStringLiteral("甲站")));
        idle(window);
        QCOMPARE(site->field("BBSNAME")->text(), QStringLiteral("甲站"));
        QTRY_VERIFY_WITH_TIMEOUT(!row(window.accountsPage()->accounts(), QStringLiteral("yi-user")), 20000);

        site->addNew();
        QVERIFY(!site->currentBox()->isChecked()); // 甲站 stays the one the collector posts to
        site->list()->setCurrentItem(row(site->list(), QStringLiteral("乙站")));
        idle(window);
        site->currentBox()->setChecked(true);
        // Making the second site current takes that role from the first, and the message has to
        // name both sites.
        site->save();
        idle(window);
        QVERIFY2(Dialogs::lastShown().contains(QStringLiteral("采集器现在发布到“乙站”，“甲站”不再使用")),
                 qPrintable(Dialogs::lastShown()));

        // Has to be set before newFromPreset(), because the driver acts on the dialog while that
        // call is showing it. The cast gives null for a different dialog, and QVERIFY then leaves
        // the lambda before anything is accepted.
        gw::gui::setDialogDriver([this](QDialog& shown) {
            auto* presets = qobject_cast<gw::gui::PresetDialog*>(&shown);
            QVERIFY(presets);
            presets->presetBox()->setCurrentIndex(presets->presetBox()->findText(QStringLiteral("PhpWind 9")));
            presets->urlEdit()->setText(QString::fromStdString(m_server.url("/pw")));
            presets->nameEdit()->setText(QStringLiteral("丙站"));
            shown.accept();
        });
        site->newFromPreset();
        idle(window);
        QTRY_VERIFY_WITH_TIMEOUT(row(site->list(), QStringLiteral("丙站")), 20000);
        // A row in the list is not enough: the form has to move on to the new site as well.
        QTRY_COMPARE_WITH_TIMEOUT(site->field("BBSNAME")->text(), QStringLiteral("丙站"), 20000);
        // The address was typed as "/pw" and is kept as "/pw/", so page names can be appended to
        // it directly.
        QCOMPARE(site->field("BBSUrl")->text(), QString::fromStdString(m_server.url("/pw/")));

        gw::store::Database db;
        // Leaves no site behind; the next test checks that the form is disabled while there is
        // nothing to edit.
        for (const char* name : { "甲站", "乙站", "丙站" })
            gw::store::ForumStore(db).removeByName(name);
    }

    // One long path in which each stage needs what the one before stored: the site, its markers,
    // an account, the login fields, a login, the boards, the post fields and at last a post. The
    // stages cannot be reordered or run alone.
    void aForumIsDescribedFromNothingAndPosts()
    {
        BoardwrightWindow window;
        QCOMPARE(window.windowTitle(), QStringLiteral("网站管理"));
        idle(window);
        ForumPage* site = window.forumPage();
        QVERIFY(!site->form()->isEnabled());
        site->addNew();
        site->field("BBSNAME")->setText(QStringLiteral("新论坛"));
        // Only the name is filled in, so the save is refused at the site type. The form keeps its
        // state, and the same new site is completed below.
        site->save();
        idle(window);
        QCOMPARE(Dialogs::lastShown(), QStringLiteral("错误\n请输入网站类型"));
        const std::pair<const char*, std::string> values[] = {
            { "BbsType", "newdemo" },
            { "BBSUrl", m_server.url("/forum/") },
            { "BBSindex", "index.php" },
            { "BBSloginURL", "login.php" },
            { "BBSpostURL", "post.php?fid={fid}" },
            { "BBSreplyURL", "post.php?action=reply&fid={fid}&tid={tid}" },
            { "BBSlogoutURL", "logout.php" },
        };
        // The fields are addressed by key, not by position, so the layout of the form can change
        // without touching this. The words in braces are placeholders, stored as typed.
        for (const auto& [name, value] : values)
            site->field(name)->setText(QString::fromStdString(value));
        site->postTypeBox()->setCurrentIndex(1);
        site->save();
        idle(window);
        QCOMPARE(Dialogs::lastShown(), QStringLiteral("提示\n新网站添加成功"));
        QVERIFY(window.edited()->stored());
        QTRY_VERIFY_WITH_TIMEOUT(row(site->list(), QStringLiteral("新论坛")), 20000);
        // A second forum of the same type is refused.
        site->addNew();
        site->field("BBSNAME")->setText(QStringLiteral("又一个"));
        site->field("BbsType")->setText(QStringLiteral("newdemo"));
        site->save();
        idle(window);
        QCOMPARE(Dialogs::lastShown(), QStringLiteral("错误\n网站类型有重复，请重新输入"));
        // The refused site is still in the form; selecting the stored one again makes the markers
        // and accounts below belong to it.
        site->list()->setCurrentItem(row(site->list(), QStringLiteral("新论坛")));
        site->editSelected();
        idle(window);

        window.loginMarkers()->setPlainText(QStringLiteral("登录成功"));
        window.postMarkers()->setPlainText(QStringLiteral("发帖成功"));
        window.saveMarkers();
        idle(window);
        QCOMPARE(Dialogs::lastShown(), QStringLiteral("提示\n网站修改成功"));

        // Accounts, then their login.
        AccountsPage* accounts = window.accountsPage();
        idle(window);
        accounts->nameEdit()->setText(QStringLiteral("alice"));
        accounts->passwordEdit()->setText(QStringLiteral("pw-alice"));
        accounts->saveAccount();
        QTRY_VERIFY_WITH_TIMEOUT(row(accounts->accounts(), QStringLiteral("alice")), 20000);

        // "下一步" from the markers reads the login page's fields.
        window.infoTabs()->setCurrentIndex(2);
        // Connected before next(), which starts the reading of the login page. Exactly one signal
        // is expected, so reading the page twice would fail too.
        QSignalSpy listed(window.loginPage(), &FieldsPage::listed);
        window.next();
        QTRY_COMPARE_WITH_TIMEOUT(listed.count(), 1, 20000);
        QTreeWidget* login = window.loginPage()->fields();
        QTreeWidgetItem* user = row(login, QStringLiteral("username"));
        QVERIFY(user);
        // Column 3 holds the value to send. The field was recognised as the user name, so it
        // already has its placeholder and its check mark without any help from the user.
        QCOMPARE(user->text(3), QStringLiteral("{username}"));
        QCOMPARE(user->checkState(0), Qt::Checked);
        QVERIFY(!row(login, QStringLiteral("note"))); // text areas are no login fields
        QVERIFY(window.previewPage()->toPlainText().contains(QStringLiteral("loginform")));
        // Saving ends with a signal, and the dialog text is read only after it; read at once, it
        // could still be the message of the step before.
        QSignalSpy loginSaved(window.loginPage(), &FieldsPage::saved);
        window.loginPage()->save();
        QTRY_COMPARE_WITH_TIMEOUT(loginSaved.count(), 1, 20000);
        QCOMPARE(Dialogs::lastShown(), QStringLiteral("提示\n网站登录元素信息保存成功"));

        // Row 0 is the one account saved above, and a login is tried just for checked rows.
        accounts->accounts()->topLevelItem(0)->setCheckState(0, Qt::Checked);
        QSignalSpy loggedIn(accounts, &AccountsPage::loginFinished);
        accounts->logInChecked();
        QTRY_COMPARE_WITH_TIMEOUT(loggedIn.count(), 1, 20000);
        QVERIFY2(accounts->loginResults()->toPlainText().contains(QStringLiteral("alice 登录成功")),
                 qPrintable(accounts->loginResults()->toPlainText()));

        // Boards from the board list page, the last link included.
        BoardsPage* boards = window.boardsPage();
        QSignalSpy boardsListed(boards, &BoardsPage::listed);
        boards->discover();
        QTRY_COMPARE_WITH_TIMEOUT(boardsListed.count(), 1, 20000);
        // The link back to index.php is left out, so three links give two rows. Row 1 is the last
        // link, with the entity in its name decoded and its fid, 8, in the second column.
        QCOMPARE(boards->boards()->topLevelItemCount(), 2);
        QCOMPARE(boards->boards()->topLevelItem(1)->text(0), QStringLiteral("图片&视频"));
        QCOMPARE(boards->boards()->topLevelItem(1)->text(1), QStringLiteral("8"));
        QSignalSpy boardsSaved(boards, &BoardsPage::saved);
        boards->save();
        QTRY_COMPARE_WITH_TIMEOUT(boardsSaved.count(), 1, 20000);
        QCOMPARE(Dialogs::lastShown(), QStringLiteral("提示\n网站版块信息保存成功"));

        // Post fields, found after logging in.
        FieldsPage* post = window.postPage();
        // The choices come from what was stored before: two boards and one account. Discovery
        // needs both, so it has to wait until the boxes are filled.
        QTRY_VERIFY_WITH_TIMEOUT(post->boardBox()->count() == 2 && post->accountBox()->count() == 1, 20000);
        QSignalSpy postListed(post, &FieldsPage::listed);
        post->discover();
        QTRY_COMPARE_WITH_TIMEOUT(postListed.count(), 1, 20000);
        QVERIFY2(row(post->fields(), QStringLiteral("message")), qPrintable(post->status()->text()));
        QCOMPARE(row(post->fields(), QStringLiteral("message"))->text(3), QStringLiteral("{tcontent}"));
        // A hidden token changes with the page, so its value is a placeholder to be filled from
        // the page when posting, not the text found now.
        QCOMPARE(row(post->fields(), QStringLiteral("verify"))->text(3), QStringLiteral("{parsdefault}"));
        // A field added by hand, with its kind.
        gw::gui::setDialogDriver([](QDialog& dialog) {
            auto* add = qobject_cast<gw::gui::FieldDialog*>(&dialog);
            QVERIFY(add);
            // Confirming without a name shows the error and leaves the dialog open, so the same
            // driver can go on to fill it in. The second confirm closes it.
            add->confirm();
            QCOMPARE(Dialogs::lastShown(), QStringLiteral("错误\n请填写字段名称。"));
            add->nameEdit()->setText(QStringLiteral("source"));
            // Index 0 is the kind that the field list shows as "Custom", checked after addField().
            add->kindBox()->setCurrentIndex(0);
            add->valueEdit()->setText(QStringLiteral("采集"));
            add->confirm();
        });
        post->addField();
        QCOMPARE(row(post->fields(), QStringLiteral("source"))->text(1), QStringLiteral("Custom"));
        QSignalSpy postSaved(post, &FieldsPage::saved);
        post->save();
        QTRY_COMPARE_WITH_TIMEOUT(postSaved.count(), 1, 20000);
        QCOMPARE(Dialogs::lastShown(), QStringLiteral("提示\n元素信息保存成功"));

        // Reply fields from the address typed (here the demo's post page answers for it).
        FieldsPage* reply = window.replyPage();
        // The address is still empty, so the call is refused before any request starts and the
        // message can be read without waiting.
        reply->discover();
        QCOMPARE(Dialogs::lastShown(), QStringLiteral("错误\n请输入回帖链接"));
        reply->replyEdit()->setText(QString::fromStdString(m_server.url("/forum/post.php?fid=7")));
        QSignalSpy replyListed(reply, &FieldsPage::listed);
        reply->discover();
        QTRY_COMPARE_WITH_TIMEOUT(replyListed.count(), 1, 20000);
        QVERIFY(row(reply->fields(), QStringLiteral("subject")));

        // Nothing checked is nothing stored, and said so.
        for (int i = 0; i < reply->fields()->topLevelItemCount(); ++i)
            reply->fields()->topLevelItem(i)->setCheckState(0, Qt::Unchecked);
        reply->save();
        QCOMPARE(Dialogs::lastShown(), QStringLiteral("错误\n没有选中需要保存的元素。"));

        // The record so made posts.
        QProcess gw;
        // A separate process shares no memory with this window, so the post can only be built from
        // what the pages have stored.
        gw.start(QStringLiteral(GW_EXECUTABLE),
                 { QStringLiteral("post"), QStringLiteral("新论坛"), QStringLiteral("新闻"), QStringLiteral("--title"),
                   QStringLiteral("描述出来的论坛"), QStringLiteral("--content"), QStringLiteral("-") });
        gw.write("正文");
        // The content "-" is read from standard input; closing the channel marks its end, and
        // without that the program would keep waiting for more text.
        gw.closeWriteChannel();
        QVERIFY(gw.waitForFinished(30000));
        QVERIFY2(gw.exitCode() == 0, gw.readAllStandardOutput().constData());
        QVERIFY(!m_forum->posts().empty());
        // The demo page has no such field, so it can reach the body only by way of the field added
        // by hand, stored and then sent.
        QVERIFY(m_forum->posts().back().body.find("source=") != std::string::npos);
    }
};

// A class with Q_OBJECT that is declared in a .cpp file needs its generated moc source included in
// that same file, after the class.
QTEST_MAIN(BoardwrightTest)
#include "BoardwrightTest.moc"
