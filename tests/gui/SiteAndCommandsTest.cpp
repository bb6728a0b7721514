#include "CollectorWindow.h"
#include "DemoSites.h"
#include "DemoStore.h"
#include "FixtureServer.h"
#include "GuiHome.h"
#include "MainCommands.h"
#include "NewsTicker.h"
#include "RestTargets.h"
#include "RuleTree.h"
#include "core/store/AccountStore.h"
#include "core/store/Database.h"
#include "core/store/ForumStore.h"
#include "core/store/Home.h"
#include "core/store/IniFile.h"
#include "core/store/Settings.h"
#include "forum/ForumDialog.h"
#include "forum/GridEditor.h"
#include "gui/DialogRunner.h"
#include "gui/Dialogs.h"
#include "gui/PresetDialog.h"
#include "gui/ProgramLauncher.h"
#include "gui/QtDispatcher.h"
#include "gui/Skins.h"
#include "posting/FindReplaceBar.h"
#include "posting/PostPage.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDesktopServices>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTableWidget>
#include <QTest>
#include <QUrl>

using gw::gui::Dialogs;
using namespace gw::gwcollect;

class SiteAndCommandsTest : public QObject
{
    Q_OBJECT

private:
    GuiHome m_home;
    gw::demo::FixtureServer m_server;
    std::unique_ptr<gw::demo::DemoForum> m_forum;
    std::unique_ptr<gw::demo::DemoPlugin> m_plugin;
    std::unique_ptr<gw::test::RecordedWordPress> m_wordpress;
    // The demo forum's number in the store, set once in initTestCase() and used to read its record
    // and users back.
    int m_forumId = 0;
    // Programs the start hook was asked to run, in order. init() empties it, so each test counts
    // from zero.
    QStringList m_started;

    // Loads the whole settings file, changes one key and writes it back, so the other settings
    // survive. Call it before the action that is to read the value.
    static void setting(const char* section, const char* key, const std::string& value)
    {
        auto file = gw::store::IniFile::load(gw::store::Home::settingsPath());
        file.write(section, key, value);
        file.save(gw::store::Home::settingsPath());
    }

    // A cell that was never filled has no item; it reads as empty text, so a comparison fails with
    // a message instead of dereferencing null.
    static QString cell(GridEditor* grid, int row, int column)
    {
        const QTableWidgetItem* item = grid->table()->item(row, column);
        return item ? item->text() : QString();
    }

public slots:
    // The desktop's browser, as the manual is opened in it.
    void opened(const QUrl& url) { m_opened << url; }

private:
    QList<QUrl> m_opened;

private slots:
    void initTestCase()
    {
        gw::store::Home::ensure();
        Dialogs::clear();
        m_forum = std::make_unique<gw::demo::DemoForum>(m_server);
        m_plugin = std::make_unique<gw::demo::DemoPlugin>(m_server);
        m_wordpress = std::make_unique<gw::test::RecordedWordPress>(m_server);
        m_server.server().Get("/version.php", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("Version=9.0.0.0\r\n", "text/plain");
        });
        m_server.server().Get("/feed.xml", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(
                "<?xml version=\"1.0\" encoding=\"utf-8\"?><rss version=\"2.0\"><channel>"
                "<item><title>&lt;b&gt;新规则&lt;/b&gt;</title><author>管理员</author><link>http://x/1</link></item>"
                "<item><title>第二条</title><author>b</author><link>http://x/2</link></item>"
                "</channel></rss>",
                "application/rss+xml");
        });
        m_server.start();
        gw::store::Database db;
        m_forumId = gw::demo::storeDemoForum(db, m_server.url("/forum"));
        QVERIFY(gw::store::ForumStore(db).add({ .name = "插件论坛",
                                                .url = m_server.url("/"),
                                                .postPage = m_server.url("/plugin.php"),
                                                .usesPlugin = true,
                                                .keyCode = gw::demo::DemoPlugin::kKeyCode }));
        gw::gui::ProgramLauncher::setStartHook([this](const QString& program) {
            m_started << program;
            return true;
        });
    }

    // Qt Test calls this before each test function, so lastShown() cannot return a message left by
    // an earlier test.
    void init()
    {
        Dialogs::clear();
        m_started.clear();
    }

    void quickLoginCookiesSurviveTheSave()
    {
        ForumDialog dialog(ForumDialog::UserPage);
        QSignalSpy loaded(&dialog, &ForumDialog::forumLoaded);
        QTRY_COMPARE_WITH_TIMEOUT(loaded.count(), 1, 20000);
        QCOMPARE(dialog.windowTitle(), QStringLiteral("站点信息设置"));
        QCOMPARE(dialog.forumBox()->currentText(), QStringLiteral("演示论坛"));
        QCOMPARE(dialog.pages()->currentIndex(), int(ForumDialog::UserPage));
        QVERIFY(dialog.help()->toPlainText().contains(QStringLiteral("用户设置：")));
        QCOMPARE(dialog.users()->table()->rowCount(), 2);
        QCOMPARE(cell(dialog.users(), 0, 0), QStringLiteral("alice"));
        // The bus that screen readers read never carries a password: its cell is named by dots.
        QAccessibleInterface* grid = QAccessible::queryAccessibleInterface(dialog.users()->table());
        QVERIFY(grid && grid->tableInterface());
        const auto cellName = [&](int row, int column) {
            QAccessibleInterface* cellInterface = grid->tableInterface()->cellAt(row, column);
            return cellInterface ? cellInterface->text(QAccessible::Name) : QString();
        };
        QCOMPARE(cellName(0, 0), QStringLiteral("alice"));
        QCOMPARE(cellName(0, 1), QString(8, QChar(0x25CF))); // pw-alice
        dialog.users()->table()->item(1, 1)->setText(QStringLiteral("new-secret"));
        QCOMPARE(cellName(1, 1), QString(10, QChar(0x25CF)));

        // The edited password is not used silently: asked; no logs in with the stored ones.
        QSignalSpy loggedIn(&dialog, &ForumDialog::loginFinished);
        Dialogs::setNextAnswer(false);
        dialog.quickLogin();
        QVERIFY(Dialogs::lastShown().contains(QStringLiteral("尚未保存的修改")));
        QTRY_COMPARE_WITH_TIMEOUT(loggedIn.count(), 1, 20000);
        QVERIFY2(dialog.results()->toPlainText().contains(QStringLiteral("alice 登录成功")),
                 qPrintable(dialog.results()->toPlainText()));
        QVERIFY(dialog.cookies()->toPlainText().contains(QStringLiteral("auth=alice")));
        QVERIFY(dialog.answers()->toPlainText().contains(QStringLiteral("欢迎 alice")));

        // A blank row is not stored; the cookies just obtained stay.
        dialog.users()->addRow();
        dialog.field("BBSregURL")->setText(QStringLiteral("register.php"));
        QSignalSpy saved(&dialog, &ForumDialog::saved);
        dialog.save();
        QTRY_COMPARE_WITH_TIMEOUT(saved.count(), 1, 20000);
        QCOMPARE(Dialogs::lastShown(), QStringLiteral("提示\n论坛信息保存成功。"));
        gw::store::Database db;
        const gw::model::Accounts users = gw::store::AccountStore(db).of(m_forumId);
        QCOMPARE(users.size(), std::size_t(2));
        QCOMPARE(QString::fromStdString(users[0].cookies).contains(QStringLiteral("auth=alice")), true);
        QCOMPARE(gw::store::ForumStore(db).find(m_forumId).value_or(gw::model::Forum {}).registerPage,
                 std::string("register.php"));
    }

    void enterPressesNoButtonAndAMissingEditorKeepsWhatWasTyped()
    {
        ForumDialog dialog;
        QSignalSpy loaded(&dialog, &ForumDialog::forumLoaded);
        QTRY_COMPARE_WITH_TIMEOUT(loaded.count(), 1, 20000);
        dialog.show();
        for (const QPushButton* button : dialog.findChildren<QPushButton*>())
            QVERIFY2(!button->autoDefault() && !button->isDefault(), qPrintable(button->text()));
        QLineEdit* address = dialog.field("BBSregURL");
        address->setText(QStringLiteral("typed.php"));
        address->setFocus();
        QTest::keyClick(address, Qt::Key_Return);
        QVERIFY(dialog.isVisible());
        QVERIFY(m_started.isEmpty());

        gw::gui::ProgramLauncher::setStartHook([this](const QString& program) {
            m_started << program;
            return false; // not found
        });
        for (QPushButton* button : dialog.findChildren<QPushButton*>()) {
            if (button->text() == QStringLiteral("插件管理"))
                button->click();
        }
        QCOMPARE(m_started, QStringList { QStringLiteral("boardwright") });
        QVERIFY(dialog.isVisible());
        QCOMPARE(address->text(), QStringLiteral("typed.php"));
        gw::gui::ProgramLauncher::setStartHook([this](const QString& program) {
            m_started << program;
            return true;
        });
    }

    void thePluginModeFetchesBoardsAndRenewsTheKey()
    {
        ForumDialog dialog;
        QSignalSpy loaded(&dialog, &ForumDialog::forumLoaded);
        QTRY_COMPARE_WITH_TIMEOUT(loaded.count(), 1, 20000);
        dialog.chooseForum(QStringLiteral("插件论坛"));
        QTRY_COMPARE_WITH_TIMEOUT(loaded.count(), 2, 20000);
        QCOMPARE(dialog.modes()->currentIndex(), 1);
        QVERIFY(dialog.pluginBox()->isChecked());
        dialog.quickLogin();
        QCOMPARE(Dialogs::lastShown(), QStringLiteral("提示\n使用服务器端脚本插件时不需要登录的！"));

        dialog.fetchPluginBoards();
        QTRY_COMPARE_WITH_TIMEOUT(dialog.pluginBoards()->table()->rowCount(), 2, 20000);
        QCOMPARE(cell(dialog.pluginBoards(), 1, 1), QStringLiteral("图片"));
        QSignalSpy saved(&dialog, &ForumDialog::saved);
        dialog.save();
        QTRY_COMPARE_WITH_TIMEOUT(saved.count(), 1, 20000);
        gw::store::Database db;
        const auto stored = gw::store::ForumStore(db).findByName("插件论坛").value_or(gw::model::Forum {});
        QCOMPARE(stored.charset, std::string("UTF-8"));
        QVERIFY(gw::store::ForumStore(db).boards(stored.id)
                == (gw::model::Boards { { "2", "新闻" }, { "3", "图片" } }));
        QCOMPARE(gw::store::ForumStore(db).currentId().value_or(0), stored.id); // saved, it is the current forum

        const QString old = dialog.field("KeyCode")->text();
        dialog.renewKeyCode();
        QVERIFY(Dialogs::lastShown().startsWith(QStringLiteral("客户端识别码生成成功\n")));
        QVERIFY(dialog.field("KeyCode")->text() != old);
        QCOMPARE(dialog.field("KeyCode")->text().size(), 30);
        // Switched back to the normal mode, the base page shows.
        dialog.setPluginMode(false);
        QCOMPARE(dialog.modes()->currentIndex(), 0);
        QCOMPARE(dialog.pages()->currentIndex(), int(ForumDialog::BasePage));

        // The demo forum is the current one again for the tests that follow.
        auto demo = gw::store::ForumStore(db).find(m_forumId).value_or(gw::model::Forum {});
        demo.isCurrent = true;
        QVERIFY(gw::store::ForumStore(db).update(demo));
    }

    void aRestTargetIsEditedOnItsOwnPage()
    {
        gw::store::Database db;
        QVERIFY(gw::store::ForumStore(db).add({ .name = "博客",
                                                .url = m_server.url("/"),
                                                .postPage = "?rest_route=/{route}",
                                                .targetKind = "wordpress" }));
        const int id = gw::store::ForumStore(db).findByName("博客").value_or(gw::model::Forum {}).id;
        QVERIFY(gw::store::AccountStore(db).save(0, id, gw::test::RecordedWordPress::kLogin,
                                                 gw::test::RecordedWordPress::kPassword));
        ForumDialog dialog;
        QSignalSpy loaded(&dialog, &ForumDialog::forumLoaded);
        QTRY_COMPARE_WITH_TIMEOUT(loaded.count(), 1, 20000);
        dialog.chooseForum(QStringLiteral("博客"));
        QTRY_COMPARE_WITH_TIMEOUT(loaded.count(), 2, 20000);
        // No form pages, no plugin switch: the address, the accounts, the options, the categories.
        QCOMPARE(dialog.modes()->currentIndex(), int(ForumDialog::ApiMode));
        QVERIFY(dialog.pluginBox()->isHidden());
        QCOMPARE(dialog.field("api.BBSpostURL")->text(), QStringLiteral("?rest_route=/{route}"));
        QCOMPARE(cell(dialog.apiUsers(), 0, 0), QStringLiteral("editor1"));
        QVERIFY(dialog.uploadImagesBox()->isChecked());

        dialog.fetchCategories();
        QTRY_COMPARE_WITH_TIMEOUT(dialog.apiBoards()->table()->rowCount(), 3, 20000);
        QCOMPARE(cell(dialog.apiBoards(), 1, 0), QStringLiteral("2"));
        QCOMPARE(cell(dialog.apiBoards(), 1, 1), QStringLiteral("新闻"));
        QSignalSpy loggedIn(&dialog, &ForumDialog::loginFinished);
        dialog.quickLogin();
        QTRY_COMPARE_WITH_TIMEOUT(loggedIn.count(), 1, 20000);
        QVERIFY2(dialog.results()->toPlainText().contains(QStringLiteral("editor1 核对成功")),
                 qPrintable(dialog.results()->toPlainText()));

        dialog.postStatusBox()->setCurrentIndex(1);
        dialog.uploadImagesBox()->setChecked(false);
        QSignalSpy saved(&dialog, &ForumDialog::saved);
        dialog.save();
        QTRY_COMPARE_WITH_TIMEOUT(saved.count(), 1, 20000);
        const auto stored = gw::store::ForumStore(db).find(id).value_or(gw::model::Forum {});
        QCOMPARE(stored.targetKind, std::string("wordpress"));
        QCOMPARE(stored.postStatus, std::string("draft"));
        QVERIFY(!stored.uploadImages);
        QCOMPARE(gw::store::ForumStore(db).boards(id).size(), std::size_t(3));
        QCOMPARE(gw::store::AccountStore(db).of(id).at(0).password,
                 std::string(gw::test::RecordedWordPress::kPassword));

        auto demo = gw::store::ForumStore(db).find(m_forumId).value_or(gw::model::Forum {});
        demo.isCurrent = true;
        QVERIFY(gw::store::ForumStore(db).update(demo));
    }

    void commandsOpenWhatTheyShould()
    {
        gw::gui::QtDispatcher dispatcher;
        CollectorWindow window(dispatcher);
        MainCommands* commands = window.commands();
        for (const char* caption : { "监视更新", "插件管理", "登录工具" })
            commands->action(QString::fromUtf8(caption))->trigger();
        QCOMPARE(m_started, (QStringList { "gwmon", "boardwright", "gatehand" }));
        Dialogs::setNextAnswer(false);
        commands->action(QStringLiteral("数据维护"))->trigger();
        QCOMPARE(m_started.size(), 3);
        Dialogs::setNextAnswer(true);
        commands->action(QStringLiteral("在线升级"))->trigger();
        QCOMPARE(m_started.last(), QStringLiteral("freshen"));
        QVERIFY(Dialogs::lastShown().contains(QStringLiteral("升级程序将关闭ＧＷ主程序")));

        // Wizard links: short numbers are commands, anything else is followed.
        const QString folder
            = QString::fromStdString((gw::store::Home::path() / "HtmlWizard").string()) + QLatin1Char('/');
        QVERIFY(window.wizardLink(QUrl::fromLocalFile(folder + QStringLiteral("12"))));
        QVERIFY(window.wizardLink(QUrl::fromLocalFile(folder + QStringLiteral("2"))));
        QCOMPARE(Dialogs::lastShown(), QStringLiteral("错误\n请选中需要采集的规则"));
        QVERIFY(!window.wizardLink(QUrl::fromLocalFile(folder + QStringLiteral("ab"))));
        QVERIFY(!window.wizardLink(QUrl::fromLocalFile(folder + QStringLiteral("index.html"))));

        // The skin menu: the skins of the home by the names they give themselves and "默认", the
        // choice stored by its file and applied.
        commands->buildSkinMenu();
        QStringList skins;
        for (QAction* entry : commands->skinMenu()->actions())
            skins << entry->text();
        QVERIFY2(skins.startsWith(QStringLiteral("默认")) && skins.contains(QStringLiteral("深色"))
                     && skins.contains(QStringLiteral("浅色")) && !skins.contains(QStringLiteral("dark.qss")),
                 qPrintable(skins.join(QLatin1Char(' '))));
        for (QAction* entry : commands->skinMenu()->actions()) {
            if (entry->text() == QStringLiteral("深色"))
                entry->trigger();
        }
        QCOMPARE(gw::gui::Skins::current(), QStringLiteral("dark.qss"));
        QVERIFY(!qApp->styleSheet().isEmpty());
        commands->skinMenu()->actions().first()->trigger();
        QCOMPARE(gw::gui::Skins::current(), QStringLiteral("默认"));
        QVERIFY(qApp->styleSheet().isEmpty());

        // The version check against a fixture answer, and the news ticker.
        setting("Update", "VersionURL", m_server.url("/version.php"));
        QSignalSpy newer(commands, &MainCommands::newerVersion);
        commands->checkVersion();
        QTRY_COMPARE_WITH_TIMEOUT(newer.count(), 1, 20000);
        QCOMPARE(newer.at(0).at(0).toString(), QStringLiteral("9.0.0.0"));
        setting("Collector", "NewsFeed", m_server.url("/feed.xml"));
        window.fetchNews();
        QTRY_COMPARE_WITH_TIMEOUT(window.ticker()->items().size(), std::size_t(2), 20000);
        QCOMPARE(window.ticker()->items()[0].title, std::string("<b>新规则</b>")); // drawn as text, not markup
        QVERIFY(window.ticker()->scrolling());
        QTRY_VERIFY_WITH_TIMEOUT(!window.busy(), 20000);
    }

    void aPastedArticleIsPostedByHandAndAFailureSaysSo()
    {
        gw::gui::QtDispatcher dispatcher;
        CollectorWindow window(dispatcher);
        window.showPosting();
        PostPage* page = window.postPage();
        QTRY_VERIFY_WITH_TIMEOUT(page->boardBox()->count() > 0 && page->accountBox()->count() > 0, 20000);
        QCOMPARE(page->forumBox()->currentText(), QStringLiteral("演示论坛"));

        auto* data = new QMimeData;
        data->setHtml(QStringLiteral("<html><head><title>粘贴的标题</title></head><body><!--StartFragment-->"
                                     "<p>第一段<b>加粗</b></p><!--EndFragment--></body></html>"));
        data->setText(QStringLiteral("第一段加粗"));
        QApplication::clipboard()->setMimeData(data);
        page->convertClipboard();
        QCOMPARE(page->titleEdit()->text(), QStringLiteral("粘贴的标题"));
        QVERIFY2(page->bodyEdit()->toPlainText().contains(QStringLiteral("[b]加粗[/b]")),
                 qPrintable(page->bodyEdit()->toPlainText()));
        // The body typed before comes back with undo; without HTML on the clipboard the body
        // itself is converted.
        const QString converted = page->bodyEdit()->toPlainText();
        page->bodyEdit()->undo();
        QVERIFY(!page->bodyEdit()->toPlainText().contains(QStringLiteral("[b]")));
        page->bodyEdit()->redo();
        QCOMPARE(page->bodyEdit()->toPlainText(), converted);
        QApplication::clipboard()->setText(QStringLiteral("plain words"));
        page->bodyEdit()->setPlainText(QStringLiteral("<p>正文<i>斜体</i></p>"));
        page->convertClipboard();
        QVERIFY2(page->bodyEdit()->toPlainText().contains(QStringLiteral("[i]斜体[/i]")),
                 qPrintable(page->bodyEdit()->toPlainText()));
        QVERIFY(!page->bodyEdit()->toPlainText().contains(QStringLiteral("plain words")));
        page->bodyEdit()->setPlainText(converted);

        // Find and replace in the body.
        page->findBar()->findEdit()->setText(QStringLiteral("第一段"));
        page->findBar()->replaceEdit()->setText(QStringLiteral("首段"));
        QCOMPARE(page->findBar()->replaceAll(), 1);
        QVERIFY(page->bodyEdit()->toPlainText().startsWith(QStringLiteral("首段")));

        page->titleEdit()->setText(QStringLiteral("   "));
        page->submit();
        QCOMPARE(Dialogs::lastShown(), QStringLiteral("错误\n请正确填写文章标题及内容！"));
        page->titleEdit()->setText(QStringLiteral("手动发帖"));
        page->anyAccount()->setChecked(false);
        page->accountBox()->setCurrentText(QStringLiteral("alice"));
        QSignalSpy posted(page, &PostPage::posted);
        page->submit();
        QTRY_COMPARE_WITH_TIMEOUT(posted.count(), 1, 30000);
        QCOMPARE(posted.at(0).at(0).toBool(), true);
        QCOMPARE(Dialogs::lastShown(), QStringLiteral("提示\n当前文章内容提交完成！"));
        QVERIFY(!m_forum->posts().empty());

        // A forum that refuses (its plugin is not where it was): the failure and its reason, not
        // success.
        gw::store::Database db;
        auto plugin = gw::store::ForumStore(db).findByName("插件论坛").value_or(gw::model::Forum {});
        const std::string script = plugin.postPage;
        plugin.postPage = m_server.url("/moved/plugin.php");
        QVERIFY(gw::store::ForumStore(db).update(plugin));
        page->forumBox()->setCurrentText(QStringLiteral("插件论坛"));
        page->boardBox()->clear();
        page->submit();
        QTRY_COMPARE_WITH_TIMEOUT(posted.count(), 2, 30000);
        QCOMPARE(posted.at(1).at(0).toBool(), false);
        QVERIFY2(Dialogs::lastShown().startsWith(QStringLiteral("错误\n当前文章内容提交失败：")),
                 qPrintable(Dialogs::lastShown()));
        plugin.postPage = script;
        QVERIFY(gw::store::ForumStore(db).update(plugin));
    }

    // F1 and 使用说明 open the installed manual at the window's part of the program's page.
    void theManualOpensAtTheWindowsPart()
    {
        QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "opened");
        ForumDialog dialog;
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QTest::keyClick(&dialog, Qt::Key_F1);
        QTRY_COMPARE(m_opened.size(), 1);
        QCOMPARE(m_opened[0].fragment(), QStringLiteral("site"));
        QVERIFY(m_opened[0].path().endsWith(QStringLiteral("/manual/gwcollect.html")));
        QVERIFY(QFileInfo::exists(m_opened[0].toLocalFile()));
        const QString page = [&] {
            QFile file(m_opened[0].toLocalFile());
            file.open(QIODevice::ReadOnly);
            return QString::fromUtf8(file.readAll());
        }();
        QVERIFY(page.contains(QStringLiteral("id=\"site\"")));
        gw::gui::QtDispatcher dispatcher;
        CollectorWindow window(dispatcher);
        window.commands()->openManual();
        QTRY_COMPARE(m_opened.size(), 2);
        QCOMPARE(m_opened[1].fragment(), QStringLiteral("main"));
        QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
    }

    // A login waiting on a forum that never answers ends when the user says so, not after the
    // timeout.
    void aLoginToAForumThatDoesNotAnswerIsStopped()
    {
        gw::demo::SilentServer silent;
        gw::store::Database db;
        QVERIFY(gw::store::ForumStore(db).add({ .name = "沉默论坛",
                                                .url = silent.url("/"),
                                                .indexPage = "index.php",
                                                .loginPage = "login.php",
                                                .logoutPage = "logout.php",
                                                .postPage = "post.php",
                                                .kind = "silent",
                                                .loginMarkers = "ok" }));
        const int id = gw::store::ForumStore(db).idOf("沉默论坛").value_or(0);
        gw::store::AccountStore(db).save(0, id, "quiet", "pw");
        ForumDialog dialog;
        QSignalSpy loaded(&dialog, &ForumDialog::forumLoaded);
        QTRY_COMPARE_WITH_TIMEOUT(loaded.count(), 1, 20000);
        dialog.chooseForum(QStringLiteral("沉默论坛"));
        QTRY_COMPARE_WITH_TIMEOUT(loaded.count(), 2, 20000);
        QSignalSpy loggedIn(&dialog, &ForumDialog::loginFinished);
        dialog.quickLogin();
        QVERIFY(!dialog.stopButton()->isHidden());
        QTest::qWait(300);
        const auto stopped = std::chrono::steady_clock::now();
        QTest::mouseClick(dialog.stopButton(), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(loggedIn.count(), 1, 20000);
        QVERIFY(std::chrono::steady_clock::now() - stopped < std::chrono::seconds(10));
        QVERIFY(dialog.results()->toPlainText().contains(QStringLiteral("quiet 登录失败")));
        QVERIFY(dialog.stopButton()->isHidden());
        gw::store::ForumStore(db).removeByName("沉默论坛");
    }

    // A site from one of the home's presets: it comes with the preset's pages and fields, and the
    // dialog shows it.
    void aSiteIsMadeFromAPreset()
    {
        ForumDialog dialog;
        QSignalSpy loaded(&dialog, &ForumDialog::forumLoaded);
        QTRY_COMPARE_WITH_TIMEOUT(loaded.count(), 1, 20000);
        gw::gui::setDialogDriver([this](QDialog& shown) {
            auto* presets = qobject_cast<gw::gui::PresetDialog*>(&shown);
            QVERIFY(presets);
            const int discuz = presets->presetBox()->findText(QStringLiteral("Discuz! X3.5"));
            QVERIFY(discuz >= 0);
            QVERIFY(presets->presetBox()->findText(QStringLiteral("PhpWind 9")) >= 0);
            presets->presetBox()->setCurrentIndex(discuz);
            presets->urlEdit()->setText(QString::fromStdString(m_server.url("/dz")));
            presets->nameEdit()->setText(QStringLiteral("我的论坛"));
            shown.accept();
        });
        dialog.newFromPreset();
        gw::gui::setDialogDriver({});
        QTRY_COMPARE_WITH_TIMEOUT(loaded.count(), 2, 20000);
        QCOMPARE(dialog.forumBox()->currentText(), QStringLiteral("我的论坛"));
        QCOMPARE(dialog.field("BBSUrl")->text(), QString::fromStdString(m_server.url("/dz/")));
        QCOMPARE(dialog.field("BBSloginURL")->text(), QStringLiteral("member.php?mod=logging&action=login"));
        QVERIFY(Dialogs::lastShown().contains(QStringLiteral("已从模板新建")));
        gw::store::Database db;
        const auto made = gw::store::ForumStore(db).findByName("我的论坛");
        QVERIFY(made);
        QVERIFY(!gw::store::ForumStore(db).fields(made->id).empty());

        // The name is taken now: said, nothing made.
        gw::gui::setDialogDriver([this](QDialog& shown) {
            auto* presets = qobject_cast<gw::gui::PresetDialog*>(&shown);
            presets->urlEdit()->setText(QString::fromStdString(m_server.url("/dz")));
            presets->nameEdit()->setText(QStringLiteral("我的论坛"));
            shown.accept();
        });
        dialog.newFromPreset();
        gw::gui::setDialogDriver({});
        QTRY_VERIFY_WITH_TIMEOUT(Dialogs::lastShown().startsWith(QStringLiteral("错误\n不能从模板新建")), 20000);
        gw::store::ForumStore(db).removeByName("我的论坛");
    }

    // With no site at all, what was typed is saved as a new site under the name asked for.
    void aSiteIsSavedWithoutAPreset()
    {
        gw::store::Database db;
        for (const auto& name : gw::store::ForumStore(db).names())
            gw::store::ForumStore(db).removeByName(name);
        ForumDialog dialog;
        QSignalSpy loaded(&dialog, &ForumDialog::forumLoaded);
        QTRY_COMPARE_WITH_TIMEOUT(loaded.count(), 1, 20000);
        QCOMPARE(dialog.forumBox()->count(), 0);
        QSignalSpy saved(&dialog, &ForumDialog::saved);
        dialog.save();
        QVERIFY(Dialogs::lastShown().startsWith(QStringLiteral("错误\n请先填写网站地址")));
        dialog.field("BBSUrl")->setText(QString::fromStdString(m_server.url("/forum/")));
        dialog.field("BBSindex")->setText(QStringLiteral("index.php"));
        dialog.field("BBSloginURL")->setText(QStringLiteral("login.php"));
        dialog.field("BBSlogoutURL")->setText(QStringLiteral("logout.php"));
        dialog.field("BBSpostURL")->setText(QStringLiteral("post.php?fid={fid}"));
        Dialogs::setNextText(QStringLiteral("手填论坛"));
        dialog.save();
        QTRY_COMPARE_WITH_TIMEOUT(saved.count(), 1, 20000);
        QCOMPARE(saved.at(0).at(0).toBool(), true);
        const auto made = gw::store::ForumStore(db).findByName("手填论坛");
        QVERIFY(made);
        QCOMPARE(made->loginPage, std::string("login.php"));
        QTRY_COMPARE_WITH_TIMEOUT(dialog.forumBox()->currentText(), QStringLiteral("手填论坛"), 20000);
    }
};

QTEST_MAIN(SiteAndCommandsTest)
#include "SiteAndCommandsTest.moc"
