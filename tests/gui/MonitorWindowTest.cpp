/*
 * Runs the monitor's main window in this process, with local HTTP and FTP servers to talk to, and
 * checks that settings, buttons, tray actions and pages agree with the engine behind them. A test
 * first writes settings, rules and queue rows, then builds a dispatcher and a window, starts it
 * and polls until the queues have done their work. Windows are ended before the test returns,
 * since their queues go on working until then. The last test starts the real programs as child
 * processes instead, to check who may hold a home.
 */
#include "MonitorWindow.h"
#include "DemoPicture.h"
#include "DownloadPage.h"
#include "FixtureServer.h"
#include "FtpFixture.h"
#include "GuiHome.h"
#include "ResourceWindow.h"
#include "UploadPage.h"
#include "WatchPage.h"
#include "core/monitor/Monitor.h"
#include "core/monitor/UploadQueue.h"
#include "core/store/AttachmentQueue.h"
#include "core/store/Database.h"
#include "core/store/Home.h"
#include "core/store/Instances.h"
#include "core/store/RuleStore.h"
#include "core/store/Settings.h"
#include "gui/BackgroundTask.h"
#include "gui/Dialogs.h"
#include "gui/QtDispatcher.h"

#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTabWidget>
#include <QTest>
#include <QTextBrowser>
#include <QTreeWidget>

#include <fstream>
#include <functional>

using gw::gui::Dialogs;
using gw::gwmon::DownloadPage;
using gw::gwmon::MonitorWindow;
using gw::gwmon::WatchPage;

// The tests share one home. init() resets the attachment queue and six settings; rules, downloaded
// files and other settings stay, so a test that changes another setting puts it back itself.
class MonitorWindowTest : public QObject
{
    Q_OBJECT

private:
    // Sets the home through environment variables, which child processes inherit. That is how the
    // programs started in the last test come to use this same home.
    GuiHome m_home;

    // Changes some settings and keeps the rest. A test calls it before building the window that
    // should start with them.
    static void settings(const std::function<void(gw::store::Settings&)>& change)
    {
        gw::store::Settings options;
        // The whole object is saved again, so it has to be loaded first; otherwise the fields the
        // callback leaves alone would fall back to their defaults.
        gw::store::loadOptions(options, gw::store::Home::settingsPath());
        change(options);
        gw::store::saveOptions(options, gw::store::Home::settingsPath());
    }

    // Removes the rows left by earlier tests. The upload test, for one, leaves two.txt waiting,
    // and a later window would try to send it.
    static void clearQueue()
    {
        gw::store::Database history;
        history.exec("DELETE FROM AttachHistory");
    }

    // Ends the window's queues the way "退出程序" does, and waits for them.
    static void exitWindow(MonitorWindow& window)
    {
        window.exitProgram();
        // The queues end some time after exitProgram() returns, so this polls for up to 20
        // seconds. On a timeout the macro marks the test as failed but returns from this helper
        // only, and the caller goes on.
        QTRY_VERIFY_WITH_TIMEOUT(window.ended(), 20000);
    }

    // Stores a rule that uploads to the fixture on this port and returns its id for use in queue
    // rows. The folder "up" is where the files are later looked for under the server's root.
    static int ftpRule(int port)
    {
        gw::store::Database db;
        gw::model::Rule rule;
        rule.title = "附件规则";
        rule.ftpHost = "127.0.0.1";
        rule.ftpPort = std::to_string(port);
        rule.ftpUser = gwtest::FtpFixture::kUser;
        rule.ftpPassword = gwtest::FtpFixture::kPassword;
        rule.ftpFolder = "up";
        // saveBasics() gives the rule its id, which must be set before saveDetails() so that the
        // details go to the same rule.
        rule.id = gw::store::RuleStore(db).saveBasics(rule);
        gw::store::RuleStore(db).saveDetails(rule);
        return rule.id;
    }

private slots:
    void initTestCase()
    {
        gw::store::Home::ensure();
        Dialogs::clear();
    }

    // QtTest calls this before each test and before each row of a data-driven one. Queues start
    // switched off, so a test turns on just what it needs. Delays of 50 ms keep downloads and
    // uploads quick, while ten minutes for the watch is far longer than the waits here.
    void init()
    {
        clearQueue();
        settings([](auto& options) {
            options.autoDownload = false;
            options.autoUpload = false;
            options.autoScout = false;
            options.downloadDelay = 50;
            options.uploadDelay = 50;
            options.scoutDelay = 600000;
        });
    }

    // Each row is one run of the test below. The mixed row shows that a flag starts its own queue
    // and not the others.
    void theStartUpFlagsStartTheirQueues_data()
    {
        QTest::addColumn<bool>("download");
        QTest::addColumn<bool>("upload");
        QTest::addColumn<bool>("scout");
        QTest::newRow("none") << false << false << false;
        QTest::newRow("all") << true << true << true;
        QTest::newRow("uploads only") << false << true << false;
    }

    // Checks each flag twice, on the page and in the engine. For "uploads only" the download
    // button offers to start, downloads are paused, the upload page has start disabled and stop
    // enabled, and the engine is uploading but not watching.
    void theStartUpFlagsStartTheirQueues()
    {
        QFETCH(bool, download);
        QFETCH(bool, upload);
        QFETCH(bool, scout);
        // Capturing by reference is fine here, because settings() calls the function before it
        // returns.
        settings([&](auto& options) {
            options.autoDownload = download;
            options.autoUpload = upload;
            options.autoScout = scout;
        });
        // Declared before the window, which takes it by reference, so it is destroyed after the
        // window.
        gw::gui::QtDispatcher dispatcher;
        MonitorWindow window(dispatcher);
        window.start(true);
        // Behind its tray icon, the window does not show; with no tray it is the program.
        QVERIFY(!window.isVisible());
        QCOMPARE(window.windowTitle(), QStringLiteral("GW附件下载监视器"));
        // The button names what a click would do next, so it offers to stop while the queue runs.
        QCOMPARE(window.downloadPage()->toggle()->text(), QString::fromUtf8(download ? "停止下载" : "开始下载"));
        QCOMPARE(window.engine().downloadsPaused(), !download);
        QCOMPARE(window.uploadPage()->startButton()->isEnabled(), !upload);
        QCOMPARE(window.uploadPage()->stopButton()->isEnabled(), upload);
        QCOMPARE(window.engine().uploading(), upload);
        QCOMPARE(window.watchPage()->toggle()->text(), QString::fromUtf8(scout ? "停止监视" : "启动监视"));
        QCOMPARE(window.engine().watching(), scout);
        exitWindow(window);
        QVERIFY(window.engine().ended());
    }

    // Switches each queue from one place and looks at the other, so that page, tray menu and
    // engine cannot drift apart.
    void buttonsAndTrayActionsSwitchTheQueues()
    {
        gw::gui::QtDispatcher dispatcher;
        MonitorWindow window(dispatcher);
        // Passing false shows the window, where the other tests pass true and keep it hidden.
        window.start(false);
        QVERIFY(window.isVisible());

        QTest::mouseClick(window.downloadPage()->toggle(), Qt::LeftButton);
        QCOMPARE(window.downloadPage()->toggle()->text(), QStringLiteral("停止下载"));
        QVERIFY(!window.engine().downloadsPaused());
        // The menu is not really opened in the test, so its signal is sent by hand before the
        // action's text is read.
        emit window.trayMenu()->aboutToShow();
        QCOMPARE(window.downloadAction()->text(), QStringLiteral("停止下载"));
        window.downloadAction()->trigger();
        QVERIFY(window.engine().downloadsPaused());
        QCOMPARE(window.downloadPage()->toggle()->text(), QStringLiteral("开始下载"));

        window.watchAction()->trigger();
        QVERIFY(window.engine().watching());
        // Here the text must follow the trigger at once, with no new aboutToShow() in between.
        QCOMPARE(window.watchAction()->text(), QStringLiteral("停止监视"));
        QTest::mouseClick(window.watchPage()->toggle(), Qt::LeftButton);
        QVERIFY(!window.engine().watching());
        QCOMPARE(window.watchPage()->toggle()->text(), QStringLiteral("启动监视"));

        QTest::mouseClick(window.uploadPage()->startButton(), Qt::LeftButton);
        QVERIFY(window.engine().uploading());
        QVERIFY(!window.uploadPage()->startButton()->isEnabled());
        QTest::mouseClick(window.uploadPage()->stopButton(), Qt::LeftButton);
        // Stop is disabled at once while the upload thread is still on its way out, so for a
        // moment neither button can be pressed.
        QVERIFY(!window.uploadPage()->stopButton()->isEnabled());
        // Enabled again once the thread is out, not before.
        QTRY_VERIFY(window.uploadPage()->startButton()->isEnabled());
        QVERIFY(!window.engine().uploadsEnding());

        // Without a tray nothing would bring a hidden window back: there is no 隐藏.
        QVERIFY(window.downloadPage()->buttons().hide->isHidden());
        window.hide();
        window.showAction()->trigger();
        QVERIFY(window.isVisible());

        // Created before the exit is triggered, so the signal cannot be missed. This test leaves
        // through the tray action and not through exitWindow(), to check that this path ends the
        // engine as well.
        QSignalSpy finished(&window, &MonitorWindow::finished);
        window.exitAction()->trigger();
        QTRY_COMPARE(finished.count(), 1);
        QVERIFY(window.engine().ended());
    }

    // 开始下载 with files waiting starts on them at once, not after the queue's delay, and says
    // when it looks again.
    void startingDownloadsStartsAtOnceAndSaysWhenTheNextComes()
    {
        gw::demo::FixtureServer http;
        const std::string picture = gw::demo::demoPicture();
        http.server().Get(
            "/a.jpg", [&](const httplib::Request&, httplib::Response& res) { res.set_content(picture, "image/jpeg"); });
        http.start();
        // Ten minutes in place of the 50 ms from init(). A download that waited for the delay
        // would miss the 10 second limit below.
        settings([](auto& options) { options.downloadDelay = 600000; });
        gw::store::Database db;
        gw::store::AttachmentQueue(db).add(http.url("/a.jpg"), "http://forum/att/a.jpg", "att", "", "", "a.jpg", "", 1);
        gw::gui::QtDispatcher dispatcher;
        MonitorWindow window(dispatcher);
        window.start(true);
        // That nothing happens cannot be polled for, so the test waits a fixed time and then
        // looks.
        QTest::qWait(300);
        QVERIFY(!std::filesystem::exists(gw::store::Home::path() / "att" / "a.jpg")); // paused
        QTest::mouseClick(window.downloadPage()->toggle(), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(std::filesystem::exists(gw::store::Home::path() / "att" / "a.jpg"), 10000);
        // The delay of 600000 ms is shown in whole seconds, as 600.
        QTRY_COMPARE(window.statusBar()->currentMessage(), QStringLiteral("下一个附件 600 秒后"));
        exitWindow(window);
    }

    // Follows one download that works and one that fails through the same running window, then
    // retries the failed one by hand.
    void theDownloadPageShowsTheFileItsProgressAndWhatFailed()
    {
        gw::demo::FixtureServer http;
        const std::string picture = gw::demo::demoPicture();
        http.server().Get(
            "/a.jpg", [&](const httplib::Request&, httplib::Response& res) { res.set_content(picture, "image/jpeg"); });
        http.server().Get("/gone.jpg", [](const httplib::Request&, httplib::Response& res) { res.status = 404; });
        http.start();
        // With a single try allowed, the first failure is already the last, so the row goes
        // straight to given up.
        settings([](auto& options) {
            options.autoDownload = true;
            options.downloadTries = 1;
        });
        gw::store::Database db;
        gw::store::AttachmentQueue queue(db);
        queue.add(http.url("/a.jpg"), "http://forum/att/a.jpg", "att", "", "", "a.jpg", "", 1);
        gw::gui::QtDispatcher dispatcher;
        MonitorWindow window(dispatcher);
        window.start(true);
        DownloadPage* page = window.downloadPage();
        QTRY_VERIFY_WITH_TIMEOUT(std::filesystem::exists(gw::store::Home::path() / "att" / "a.jpg"), 20000);
        // The file can be on disk before the page has been told, so the label is polled and not
        // compared at once. Both labels show plain byte counts.
        QTRY_COMPARE(page->receivedLabel()->text(), QString::number(picture.size()));
        QCOMPARE(page->sizeLabel()->text(), QString::number(picture.size()));
        QCOMPARE(page->progress()->value(), page->progress()->maximum());
        QCOMPARE(page->localEdit()->text(),
                 QString::fromStdString((gw::store::Home::path() / "att" / "a.jpg").string()));

        // A file the server does not have fails, and is given up after its one try.
        queue.add(http.url("/gone.jpg"), "http://forum/att/gone.jpg", "att", "", "", "gone.jpg", "", 1);
        // The row was added while the window was running. The download queue has to find it
        // without being told, which the 50 ms delay makes quick.
        QTRY_COMPARE_WITH_TIMEOUT(page->failures()->topLevelItemCount(), 1, 20000);
        QCOMPARE(page->urlEdit()->text(), QString::fromStdString(http.url("/gone.jpg")));
        QCOMPARE(page->publishEdit()->text(), QStringLiteral("http://forum/att/gone.jpg"));
        // The columns checked are the address, the number of tries, the reason and the state; the
        // reason must carry the server's status.
        const QTreeWidgetItem* failed = page->failures()->topLevelItem(0);
        QCOMPARE(failed->text(1), QString::fromStdString(http.url("/gone.jpg")));
        QCOMPARE(failed->text(2), QStringLiteral("1"));
        QVERIFY2(failed->text(3).contains(QStringLiteral("404")), qPrintable(failed->text(3)));
        QCOMPARE(failed->text(4), QStringLiteral("已放弃"));

        // A retry by hand brings it back: it is due again (and fails again, the server unchanged).
        window.downloadAction()->trigger(); // paused, so that the retried row stays waiting
        // The retry button works on the selected rows, so the row is selected first.
        page->failures()->topLevelItem(0)->setSelected(true);
        QTest::mouseClick(page->retryButton(), Qt::LeftButton);
        QTRY_COMPARE(page->failures()->topLevelItemCount(), 0);
        // The retried row comes back from nextDownload(), so it is really due again in the
        // database and not just gone from the page's list.
        QCOMPARE(queue.nextDownload()->fileName, std::string("gone.jpg"));
        exitWindow(window);
    }

    // Uploads one file with the right password and one with a wrong one, each through its own
    // window.
    void theUploadPageShowsTheFtpDialogueWithThePasswordMasked()
    {
        // The server's folder lies inside the temporary home, so it is removed together with it.
        gwtest::FtpFixture ftp(m_home.root() / "ftp");
        QVERIFY(ftp.running());
        const int rule = ftpRule(ftp.port());
        {
            gw::store::Database history;
            gw::store::AttachmentQueue(history).add("http://s/up.txt", "", "att", "", "", "up.txt", "", rule);
            // init() emptied the queue, so the next download can only be the row just added; that
            // is how its id is found.
            const int id
                = gw::store::AttachmentQueue(history).nextDownload().value_or(gw::store::QueuedAttachment {}).id;
            // Marking the row as downloaded makes it ready for upload without fetching anything.
            // The file itself must then be put where the download would have left it.
            gw::store::AttachmentQueue(history).setDownloaded(id, true);
            std::filesystem::create_directories(gw::store::Home::path() / "att");
            // The temporary stream is closed at the end of the statement, so the bytes are on disk
            // before the window starts.
            std::ofstream(gw::store::Home::path() / "att" / "up.txt") << "attachment bytes";
        }
        settings([](auto& options) { options.autoUpload = true; });
        gw::gui::QtDispatcher dispatcher;
        MonitorWindow window(dispatcher);
        gw::gwmon::UploadPage* page = window.uploadPage();
        // The log starts again with each file: keep every state it went through.
        QString log;
        // Connected before the start, so the first lines of the dialogue are kept too. Each change
        // adds the whole log again, so lines repeat, which does no harm to the contains() checks.
        connect(page->log(), &QPlainTextEdit::textChanged, this,
                [&] { log += page->log()->toPlainText() + QLatin1Char('\n'); });
        window.start(true);
        QTRY_VERIFY_WITH_TIMEOUT(std::filesystem::exists(ftp.root() / "up" / "up.txt"), 20000);
        // The page hears of the upload after the file has reached the server, so its row and the
        // last column are polled before the rest is compared.
        QTRY_COMPARE(page->rules()->topLevelItemCount(), 1);
        QTRY_COMPARE(page->rules()->topLevelItem(0)->text(2), QStringLiteral("1"));
        QCOMPARE(page->rules()->topLevelItem(0)->text(0), QStringLiteral("附件规则"));
        QCOMPARE(page->rules()->topLevelItem(0)->text(1), QStringLiteral("1"));
        QCOMPARE(page->fileEdit()->text(), QStringLiteral("up.txt"));
        QVERIFY2(log.contains(QStringLiteral("发送：PASS ****")), qPrintable(log));
        QVERIFY2(log.contains(QStringLiteral("接收：")), qPrintable(log));
        // Searches all the states collected, so a password that showed for a moment and was then
        // replaced would still be found.
        QVERIFY(!log.contains(QString::fromUtf8(gwtest::FtpFixture::kPassword)));
        exitWindow(window);

        // A wrong password is said, and the file stays waiting.
        {
            gw::store::Database db;
            // Loads the whole rule, so that saving the details again changes nothing but the
            // password.
            auto stored = gw::store::RuleStore(db).find(rule).value_or(gw::model::Rule {});
            stored.ftpPassword = "wrong";
            gw::store::RuleStore(db).saveDetails(stored);
            gw::store::Database history;
            gw::store::AttachmentQueue(history).add("http://s/two.txt", "", "att", "", "", "two.txt", "", rule);
            // The first file is already marked as downloaded, so the next download is two.txt.
            gw::store::AttachmentQueue(history).setDownloaded(
                gw::store::AttachmentQueue(history).nextDownload().value_or(gw::store::QueuedAttachment {}).id, true);
            std::ofstream(gw::store::Home::path() / "att" / "two.txt") << "more bytes";
        }
        // Clears what earlier steps showed, so the message awaited below comes from the second
        // window.
        Dialogs::clear();
        MonitorWindow again(dispatcher);
        again.start(true);
        QTRY_COMPARE_WITH_TIMEOUT(Dialogs::lastShown(),
                                  QStringLiteral("错误\n") + QString::fromUtf8(gw::monitor::UploadQueue::kLoginFailed),
                                  20000);
        exitWindow(again);
        // Checked after the window has ended, when no upload can still be running.
        QVERIFY(!std::filesystem::exists(ftp.root() / "up" / "two.txt"));
    }

    void theWatchPageListsTheWatchedRules()
    {
        gw::store::Database db;
        gw::model::Rule rule;
        rule.title = "监视规则";
        rule.listUrl = "http://news.example.org/list.html";
        rule.id = gw::store::RuleStore(db).saveBasics(rule);
        gw::store::RuleStore(db).saveDetails(rule);
        // A watched rule is one line of id, colon and title, closed by CR LF; rule 7 would give
        // "7:监视规则".
        settings([&](auto& options) { options.scoutList = std::to_string(rule.id) + ":监视规则\r\n"; });
        gw::gui::QtDispatcher dispatcher;
        MonitorWindow window(dispatcher);
        window.start(true);
        WatchPage* page = window.watchPage();
        QTRY_COMPARE(page->sites()->topLevelItemCount(), 1);
        QCOMPARE(page->sites()->topLevelItem(0)->text(0), QStringLiteral("监视规则"));
        QCOMPARE(page->sites()->topLevelItem(0)->text(1), QStringLiteral("http://news.example.org/list.html"));
        // Watching is switched off by init(), so the listed rule stays in its waiting state.
        QCOMPARE(page->sites()->topLevelItem(0)->text(2), QStringLiteral("等待中"));
        // Called directly, with no real check running. The total comes first and the number done
        // second, so 5 and 2 read "2 / 5".
        page->showProgress(5, 2);
        QCOMPARE(page->progressText()->text(), QStringLiteral("2 / 5"));
        exitWindow(window);
        // init() does not reset the watch list, so it is emptied here or later windows would go on
        // listing this rule.
        settings([](auto& options) { options.scoutList.clear(); });
    }

    void theResourceWindowShowsTheHomesPageOnceItsTimeHasCome()
    {
        // Written under the name the resourcePage setting is expected to hold, the same one put
        // back at the end.
        std::ofstream(gw::store::Home::path() / "miniindex.htm") << "<p>资源 <a href=\"http://x/\">链接</a></p>";
        gw::gwmon::ResourceWindow resource;
        // Set up before start(), so that a page loaded early is still counted.
        QSignalSpy loaded(&resource, &gw::gwmon::ResourceWindow::pageLoaded);
        resource.start(50);
        QTRY_COMPARE(loaded.count(), 1);
        QVERIFY(resource.browser()->toPlainText().contains(QStringLiteral("资源")));
        // The window may appear a little after its page has loaded, so this is polled as well. It
        // must come up without taking the focus from what the user is doing.
        QTRY_VERIFY(resource.isVisible());
        QCOMPARE(resource.size(), QSize(473, 313));
        QVERIFY(resource.testAttribute(Qt::WA_ShowWithoutActivating));

        // No page, no window; and the setting never reaches out of the home.
        std::filesystem::remove(gw::store::Home::path() / "miniindex.htm");
        // This path climbs out of the home. The usual page is already removed, so no other page
        // could be shown in its place.
        settings([](auto& options) { options.resourcePage = "../SysConfig.ini"; });
        gw::gwmon::ResourceWindow none;
        none.start(0);
        QTest::qWait(200);
        QVERIFY(!none.pageRead());
        QVERIFY(!none.isVisible());
        // init() leaves this setting alone, so it is put back for what runs afterwards.
        settings([](auto& options) { options.resourcePage = "miniindex.htm"; });
    }

    // The real program: one per home, a second start raises the first, and it and gw monitor
    // exclude each other.
    void oneMonitorPerHomeWindowOrDaemon()
    {
        QProcess first;
        first.setProgram(QStringLiteral(GW_GWMON_EXECUTABLE));
        first.start();
        QVERIFY(first.waitForStarted());
        // A started process does not hold the home yet, so the test waits for the hold itself.
        // Without that the second program could get there first.
        QTRY_VERIFY_WITH_TIMEOUT(gw::store::isProgramRunning("gwmon"), 20000);
        QCOMPARE(gw::store::whoHolds("gwmon"), gw::store::InstanceHolder::Window);

        QProcess second;
        second.start(QStringLiteral(GW_GWMON_EXECUTABLE), {});
        QVERIFY(second.waitForFinished(20000));
        // The second start counts as a success, because raising the existing window is what the
        // user wanted. The command line monitor below gets exit code 1, since it cannot do its
        // work.
        QCOMPARE(second.exitCode(), 0);
        QVERIFY(second.readAllStandardError().contains("brought to the front"));

        QProcess daemon;
        daemon.start(QStringLiteral(GW_EXECUTABLE), { QStringLiteral("monitor"), QStringLiteral("--once") });
        QVERIFY(daemon.waitForFinished(20000));
        QCOMPARE(daemon.exitCode(), 1);
        QVERIFY(daemon.readAllStandardError().contains("the monitor window (gwmon) holds the queues of this home"));
        first.terminate();
        // The first program must be gone before the reverse case starts, or gw monitor would be
        // turned away by it.
        QVERIFY(first.waitForFinished(20000));

        // The reverse: gw monitor holds the home, the window says so and does not start.
        QProcess running;
        running.start(QStringLiteral(GW_EXECUTABLE), { QStringLiteral("monitor"), QStringLiteral("--download") });
        QVERIFY(running.waitForStarted());
        // The same name is held in both cases, and the kind of holder tells the window from the
        // command line monitor.
        QTRY_VERIFY_WITH_TIMEOUT(gw::store::whoHolds("gwmon") == gw::store::InstanceHolder::Headless, 20000);
        QProcess refused;
        refused.start(QStringLiteral(GW_GWMON_EXECUTABLE), {});
        QVERIFY(refused.waitForStarted());
        // It says so on standard error, then in a box that nobody will close here.
        QByteArray said;
        // Each read takes the waiting output away, so the pieces are added up; the words looked
        // for could arrive split over two reads.
        QTRY_VERIFY_WITH_TIMEOUT((said += refused.readAllStandardError()).contains("gw monitor"), 20000);
        // The refused window must not have taken the hold over from the running monitor.
        QCOMPARE(gw::store::whoHolds("gwmon"), gw::store::InstanceHolder::Headless);
        // The program is stuck in its message box, so it is killed, then waited for so that no
        // child process is left behind.
        refused.kill();
        refused.waitForFinished();
        running.terminate();
        QVERIFY(running.waitForFinished(20000));
    }
};

// The macro creates the application object before the test object, so windows can be built in the
// tests and events are handled while they wait.
QTEST_MAIN(MonitorWindowTest)
#include "MonitorWindowTest.moc"
