/*
 * Runs the collector window against a local server that plays both the news source and the forum,
 * and checks what the window shows, what the history holds and which posts arrive. initTestCase
 * stores one forum, one rule and two logged-in accounts for all tests; init() clears the history,
 * the download delay and the last dialog before each. The forum's posts are not cleared, so tests
 * count from the number they found at their start. Runs work on other threads, so results are
 * polled with a time limit, and tabs are closed before the window goes away.
 */
#include "CollectorWindow.h"
#include "ArticleView.h"
#include "DemoSites.h"
#include "DemoStore.h"
#include "FixtureServer.h"
#include "GuiHome.h"
#include "HintWindow.h"
#include "MainCommands.h"
#include "OfflinePage.h"
#include "RuleTestWindow.h"
#include "RuleTree.h"
#include "ScheduleDialog.h"
#include "SettingsDialog.h"
#include "TaskFrame.h"
#include "core/collect/run/CollectionRun.h"
#include "core/collect/run/RunSchedule.h"
#include "core/forum/AccountLogin.h"
#include "core/store/Database.h"
#include "core/store/ForumStore.h"
#include "core/store/History.h"
#include "core/store/Home.h"
#include "core/store/IniFile.h"
#include "core/store/RuleStore.h"
#include "core/store/Settings.h"
#include "gui/DialogRunner.h"
#include "gui/Dialogs.h"
#include "gui/QtDispatcher.h"
#include "gui/Translations.h"
#include "gui/WebTextView.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>

#include <QTextBrowser>
#include <QTreeWidget>
#include <ctime>

#include <atomic>
#include <thread>

using gw::gui::Dialogs;
using gw::gwcollect::CollectorWindow;
using gw::gwcollect::TaskFrame;

class CollectorWindowTest : public QObject
{
    Q_OBJECT

private:
    // Declared first, so that the home folder outlives the server and the demo sites, which are
    // destroyed before it in reverse order.
    GuiHome m_home;
    gw::demo::FixtureServer m_server;
    std::unique_ptr<gw::demo::DemoSource> m_source;
    std::unique_ptr<gw::demo::DemoForum> m_forum;
    // Milliseconds that each article page is held back, 0 for none. Tests set it while the
    // server's threads read it, hence the atomic.
    std::atomic<int> m_articleDelayMs { 0 };
    // Both ids are filled in by initTestCase and stay the same for all tests.
    int m_forumId = 0;
    int m_ruleId = 0;

    // An article in the history is not posted again, so without this a later test would find
    // nothing left to collect. Rules, forums and accounts stay as they are.
    static void clearHistory()
    {
        gw::store::Database history;
        history.exec("DELETE FROM HistoryInfo");
        history.exec("DELETE FROM PostLog");
        history.exec("DELETE FROM AttachHistory");
    }

    // A copy of the demo rule under another title (and list address, when given).
    int copyRule(const std::string& title, const std::string& listUrl = {})
    {
        gw::store::Database db;
        auto rule = gw::store::RuleStore(db).find(m_ruleId).value_or(gw::model::Rule {});
        // With id 0 the rule is saved as a new one. saveBasics returns the new id, which must be
        // in the rule before saveDetails stores the rest under it; otherwise the details would not
        // reach the copy.
        rule.id = 0;
        rule.title = title;
        if (!listUrl.empty())
            rule.listUrl = listUrl;
        rule.id = gw::store::RuleStore(db).saveBasics(rule);
        gw::store::RuleStore(db).saveDetails(rule);
        return rule.id;
    }

    // False as long as no run exists, so it can be polled before the first start. After a run it
    // stays true until a new one takes its place.
    static bool finished(TaskFrame* frame) { return frame->run() && frame->run()->finished(); }

    // Column 2 holds the status text, compared whole and as displayed, so a change of wording or
    // language changes the count.
    static int rowsWithStatus(TaskFrame* frame, const QString& status)
    {
        int count = 0;
        for (int row = 0; row < frame->articles()->topLevelItemCount(); ++row)
            count += frame->articles()->topLevelItem(row)->text(2) == status ? 1 : 0;
        return count;
    }

    // On a timeout the failure is recorded and only this helper returns; the test itself goes on.
    static void waitIdle(CollectorWindow& window) { QTRY_VERIFY_WITH_TIMEOUT(!window.busy(), 20000); }

    // A rule id of 0 stands for the demo rule. The frame is handed back once its rule is loaded,
    // because the start button is of no use before that.
    TaskFrame* openDemo(CollectorWindow& window, int ruleId = 0, const QString& title = QStringLiteral("演示规则"))
    {
        TaskFrame* frame = window.openRun(ruleId ? ruleId : m_ruleId, title);
        // The macro contains a plain return, which a function returning a pointer cannot have; the
        // lambda gives it a void function to leave.
        [&] { QTRY_VERIFY_WITH_TIMEOUT(frame->loaded(), 20000); }();
        return frame;
    }

    // A tab with a running collection goes only after its workers have ended, so closing is a
    // request and the empty tab bar is what to wait for. Tests call this before the window and the
    // dispatcher are destroyed.
    static void closeAll(CollectorWindow& window)
    {
        for (TaskFrame* frame : window.frames())
            window.closeRun(frame);
        QTRY_COMPARE_WITH_TIMEOUT(window.runTabs()->count(), 0, 20000);
    }

private slots:
    void initTestCase()
    {
        gw::store::Home::ensure();
        Dialogs::clear();
        m_source = std::make_unique<gw::demo::DemoSource>(m_server);
        m_forum = std::make_unique<gw::demo::DemoForum>(m_server);
        // Delays requests for article pages and no others, so list pages and posts keep their
        // speed. Returning Unhandled passes the request on to the normal handlers.
        m_server.server().set_pre_routing_handler([this](const httplib::Request& req, httplib::Response&) {
            if (req.path.find("/news/art/") != std::string::npos && m_articleDelayMs > 0)
                std::this_thread::sleep_for(std::chrono::milliseconds(m_articleDelayMs.load()));
            return httplib::Server::HandlerResponse::Unhandled;
        });
        m_server.start();
        gw::store::Database db;
        // The server is already running here, since the stored forum and rule carry its address
        // and the login below goes over it.
        m_forumId = gw::demo::storeDemoForum(db, m_server.url("/forum"));
        m_ruleId = gw::demo::storeDemoRule(db, m_forumId, m_server.url(""));
        // Logged in once for the whole class; the runs in the tests post with these stored logins,
        // so both have to succeed.
        const auto login = gw::forum::loginAccounts(
            db, gw::store::ForumStore(db).findByName("演示论坛").value_or(gw::model::Forum {}), { "alice", "bob" },
            gw::forum::LoginVariant::Collector, {});
        QCOMPARE(login.succeeded, 2);
    }

    void init()
    {
        clearHistory();
        m_articleDelayMs = 0;
        Dialogs::clear();
    }

    void theTreeShowsCategoriesAndRulesByIdentity()
    {
        gw::gui::QtDispatcher dispatcher;
        CollectorWindow window(dispatcher);
        QCOMPARE(window.windowTitle(), QStringLiteral("GW论坛数据采集器"));
        waitIdle(window);
        auto* tree = window.ruleTree();
        // One top-level row is one category; the rule sits below it and is found by its id, not by
        // its title.
        QCOMPARE(tree->topLevelItemCount(), 1);
        QCOMPARE(tree->topLevelItem(0)->text(0), QString::fromUtf8(gw::demo::kDemoCategory));
        QTreeWidgetItem* rule = tree->findRule(m_ruleId);
        QVERIFY(rule);
        QCOMPARE(rule->text(0), QStringLiteral("演示规则"));
        QVERIFY(window.forumBox()->count() >= 1);
        // The forum and board boxes count only for a redirect, so they stay disabled until its box
        // is ticked.
        QVERIFY(!window.forumBox()->isEnabled());
        window.redirectBox()->setChecked(true);
        QVERIFY(window.forumBox()->isEnabled() && window.boardBox()->isEnabled());

        // Nothing selected: only "在线采集" changes. A category: the rule commands go off.
        tree->setCurrentItem(nullptr);
        // No context menu is opened here, so the state of its actions is brought up to date by
        // hand after each change of selection.
        tree->updateMenu();
        QVERIFY(!tree->collectAction()->isEnabled());
        tree->setCurrentItem(tree->topLevelItem(0));
        tree->updateMenu();
        QVERIFY(!tree->offlineAction()->isEnabled());
        QVERIFY(!tree->deleteAction()->isEnabled());
        QVERIFY(!tree->collectAction()->isEnabled());
        tree->setCurrentItem(rule);
        tree->updateMenu();
        QVERIFY(tree->offlineAction()->isEnabled() && tree->deleteAction()->isEnabled());
        QVERIFY(tree->collectAction()->isEnabled());
    }

    void aRunPostsEachArticleOnceAndASecondRunNothing()
    {
        // Declared before the window that is given it, so the window is destroyed first and never
        // holds a dispatcher that is gone.
        gw::gui::QtDispatcher dispatcher;
        CollectorWindow window(dispatcher);
        // The demo forum keeps its posts across tests, so only the difference from this number
        // belongs to this run.
        const auto postsBefore = m_forum->posts().size();
        TaskFrame* frame = openDemo(window);
        QVERIFY(!window.wizard()->isVisible() || !window.isVisible());
        QCOMPARE(window.runTabs()->tabText(0), QStringLiteral("演示规则"));
        // The same rule again brings its tab forward; no second tab.
        QCOMPARE(window.openRun(m_ruleId, QStringLiteral("演示规则")), frame);
        QCOMPARE(window.runTabs()->count(), 1);

        QTest::mouseClick(frame->startButton(), Qt::LeftButton);
        // The rule has attachments and no monitor runs: the offer was made (and declined).
        QCOMPARE(Dialogs::lastShown(), QStringLiteral("提示\n本规则中包含附件下载信息，是否现在启动附件下载程序？"));
        QTRY_VERIFY_WITH_TIMEOUT(finished(frame), 60000);
        const auto posted = m_forum->posts().size() - postsBefore;
        QVERIFY(posted >= 4);
        QCOMPARE(frame->doneLabel()->text(), QString::number(frame->run()->doneCount));
        QVERIFY(frame->startButton()->isEnabled());
        // Every list page of the run can be looked at again, its rows as they ended.
        QVERIFY(frame->pageBox()->count() >= 2);
        QCOMPARE(frame->pageBox()->currentText(), frame->pageBox()->itemText(frame->pageBox()->count() - 1));
        frame->pageBox()->setCurrentIndex(0);
        // setCurrentIndex() does not emit activated(), which Qt sends for a choice made by the
        // user; the page change hangs on that signal, so it is sent by hand.
        emit frame->pageBox()->activated(0);
        QCOMPARE(frame->pageBox()->currentText(), QStringLiteral("第1页"));
        QVERIFY(frame->articles()->topLevelItemCount() >= 3);
        QVERIFY(rowsWithStatus(frame, QStringLiteral("提交完成")) >= 3);
        QVERIFY(!frame->summaryLabel()->isHidden());

        // Started again: a new run, and nothing is posted twice.
        QTest::mouseClick(frame->startButton(), Qt::LeftButton);
        // Asking for page > 0 as well makes the wait end on a run that has really read a list
        // page. The unchanged number of posts then means that the articles were skipped, not that
        // nothing was looked at.
        QTRY_VERIFY_WITH_TIMEOUT(frame->run() && frame->run()->page > 0 && finished(frame), 60000);
        QCOMPARE(m_forum->posts().size() - postsBefore, posted);
        closeAll(window);
        // The window itself is not shown, so isVisible() would be false; isVisibleTo() asks
        // whether the wizard would appear with it.
        QVERIFY(window.wizard()->isVisibleTo(&window));
    }

    // A rule on the schedule starts by itself when its time has come, asks nothing, and is not
    // started again before its interval; the dialog shows the plan.
    void theScheduleRunsARuleWhenItsTimeHasCome()
    {
        const auto file = gw::collect::RunSchedule::fileIn(gw::store::Home::path());
        gw::collect::RunSchedule schedule;
        schedule.set(m_ruleId, 60);
        // Written to disk before the window is built, so the window finds the plan there.
        schedule.save(file);
        gw::gui::QtDispatcher dispatcher;
        CollectorWindow window(dispatcher);
        waitIdle(window);
        QTRY_VERIFY_WITH_TIMEOUT(window.ruleTree()->findRule(m_ruleId), 20000);
        const std::int64_t now = std::time(nullptr);
        Dialogs::clear();
        // The time is an argument, so an interval of an hour can be tested without waiting for it.
        window.runDueRules(now);
        QCOMPARE(window.runTabs()->count(), 1);
        auto* frame = window.frames().front();
        QTRY_VERIFY_WITH_TIMEOUT(frame->run() && frame->run()->page > 0 && finished(frame), 60000);
        QVERIFY(Dialogs::lastShown().isEmpty()); // no question about the monitor
        QCOMPARE(gw::collect::RunSchedule::load(file).entries().front().lastStart, now);
        // The interval is 60 minutes and the next call comes 30 * 60 seconds later, so nothing is
        // due. An unchanged page and a run that is still finished show that no new run began.
        const int page = frame->run()->page;
        window.runDueRules(now + 30 * 60); // not yet
        QCOMPARE(frame->run()->page, page);
        QVERIFY(finished(frame));

        gw::gui::setDialogDriver([this](QDialog& shown) {
            auto* plan = qobject_cast<gw::gwcollect::ScheduleDialog*>(&shown);
            QVERIFY(plan);
            // The dialog fills its table in the background, and rowOf() is negative until the rule
            // has its row.
            QTRY_VERIFY_WITH_TIMEOUT(plan->rowOf(m_ruleId) >= 0, 20000);
            const int row = plan->rowOf(m_ruleId);
            QCOMPARE(static_cast<QSpinBox*>(plan->table()->cellWidget(row, 1))->value(), 60);
            // An interval of 0 takes the rule off the plan instead of running it constantly; after
            // saving, the file has no entries left.
            static_cast<QSpinBox*>(plan->table()->cellWidget(row, 1))->setValue(0);
            QVERIFY(plan->save());
            shown.accept();
        });
        // The dialog is shown and answered within this call, so the driver is set before it and
        // taken away right after. This class has no cleanup() to do that.
        window.commands()->action(QStringLiteral("定时采集"))->trigger();
        gw::gui::setDialogDriver({});
        QVERIFY(gw::collect::RunSchedule::load(file).entries().empty());
        closeAll(window);
    }

    void stopEndsARunWithinASecondAndClosingABusyTabWaits()
    {
        // Three seconds per article is far more than the second allowed for stopping, so the run
        // can pass only if it gives up a download in progress.
        m_articleDelayMs = 3000;
        gw::gui::QtDispatcher dispatcher;
        CollectorWindow window(dispatcher);
        TaskFrame* frame = openDemo(window);
        QTest::mouseClick(frame->startButton(), Qt::LeftButton);
        // Stopping is tested in the middle of a download, so at least one row must have reached
        // that status first.
        QTRY_VERIFY_WITH_TIMEOUT(frame->articles()->topLevelItemCount() > 0
                                     && rowsWithStatus(frame, QStringLiteral("下载中...")) > 0,
                                 20000);
        QElapsedTimer clock;
        clock.start();
        QTest::mouseClick(frame->stopButton(), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(finished(frame), 1000);
        QVERIFY2(clock.elapsed() < 1000, qPrintable(QString::number(clock.elapsed())));

        // A busy tab: the frame says it is stopping, and goes once its workers are out.
        QTest::mouseClick(frame->startButton(), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(
            frame->run() && !finished(frame) && rowsWithStatus(frame, QStringLiteral("下载中...")) > 0, 20000);
        QTest::mouseClick(frame->closeButton(), Qt::LeftButton);
        QVERIFY(frame->stoppingLabel()->isVisibleTo(frame));
        // Five seconds leave room for a request held back for three to come to its end before the
        // tab goes.
        QTRY_COMPARE_WITH_TIMEOUT(window.runTabs()->count(), 0, 5000);
    }

    void manualModePostsTheChosenArticlesInReverseOrder()
    {
        gw::gui::QtDispatcher dispatcher;
        CollectorWindow window(dispatcher);
        const auto postsBefore = m_forum->posts().size();
        TaskFrame* frame = openDemo(window);
        frame->manualBox()->setChecked(true);
        frame->reverseBox()->setChecked(true);
        QVERIFY(!frame->nextButton()->isEnabled());
        // In manual mode the first start only lists the page and then enables the button again;
        // the second start posts the checked rows.
        QTest::mouseClick(frame->startButton(), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(frame->articles()->topLevelItemCount() > 0 && frame->startButton()->isEnabled(),
                                 20000);
        // Reversed: the list page's last article comes first.
        QCOMPARE(frame->articles()->topLevelItemCount(), 3);
        QCOMPARE(frame->articles()->topLevelItem(0)->text(0), QStringLiteral("第三&篇"));
        QCOMPARE(frame->articles()->topLevelItem(2)->text(0), QStringLiteral("第一篇文章的完整标题"));
        QVERIFY(frame->nextButton()->isEnabled());
        QCOMPARE(frame->articles()->topLevelItem(0)->checkState(0), Qt::Unchecked);
        frame->articles()->topLevelItem(0)->setCheckState(0, Qt::Checked);
        frame->articles()->topLevelItem(2)->setCheckState(0, Qt::Checked);
        // Column 1 is the article's address, the key looked up in the history below. The addresses
        // are read before the second start, while the rows are sure to be those of this page.
        const QString third = frame->articles()->topLevelItem(0)->text(1);
        const QString first = frame->articles()->topLevelItem(2)->text(1);
        const QString second = frame->articles()->topLevelItem(1)->text(1);
        QTest::mouseClick(frame->startButton(), Qt::LeftButton);
        // Waits for the count of finished articles, not for the end of the run: two checked rows
        // must give two posts.
        QTRY_COMPARE_WITH_TIMEOUT(frame->run()->doneCount, 2, 20000);
        QCOMPARE(m_forum->posts().size() - postsBefore, 2u);
        gw::store::Database history;
        QVERIFY(gw::store::History(history).contains(third.toStdString()));
        QVERIFY(gw::store::History(history).contains(first.toStdString()));
        // The article left unchecked is not recorded, so a later run can still offer it.
        QVERIFY(!gw::store::History(history).contains(second.toStdString()));
        closeAll(window);
    }

    void aRedirectPostsToTheChosenForumAndBoard()
    {
        gw::gui::QtDispatcher dispatcher;
        CollectorWindow window(dispatcher);
        waitIdle(window);
        // The redirect is chosen before the tab is opened, because the frame takes its settings
        // from the window at that moment, as the check on settings() shows.
        window.redirectBox()->setChecked(true);
        window.boardBox()->setCurrentIndex(window.boardBox()->findText(QStringLiteral("图片")));
        QVERIFY(window.boardBox()->currentIndex() >= 0);
        const auto postsBefore = m_forum->posts().size();
        TaskFrame* frame = openDemo(window);
        QCOMPARE(frame->settings().redirectBoard, QStringLiteral("图片"));
        QTest::mouseClick(frame->startButton(), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(finished(frame), 60000);
        const auto posts = m_forum->posts();
        QVERIFY(posts.size() > postsBefore);
        // Starts at postsBefore, so that posts of earlier tests to other boards are not judged.
        // The chosen board is fid 8 at the demo forum.
        for (auto i = postsBefore; i < posts.size(); ++i)
            QVERIFY2(posts[i].target.find("fid=8") != std::string::npos, posts[i].target.c_str());
        closeAll(window);
    }

    void twoRulesRunInTwoTabsAtOnce()
    {
        const int other = copyRule("演示规则二");
        gw::gui::QtDispatcher dispatcher;
        CollectorWindow window(dispatcher);
        // Slows the articles enough for the two runs to overlap; at full speed the first could be
        // over before the second is seen running.
        m_articleDelayMs = 200;
        TaskFrame* first = openDemo(window);
        TaskFrame* second = openDemo(window, other, QStringLiteral("演示规则二"));
        QCOMPARE(window.runTabs()->count(), 2);
        QTest::mouseClick(first->startButton(), Qt::LeftButton);
        QTest::mouseClick(second->startButton(), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(
            !finished(first) && !finished(second) && first->run()->page > 0 && second->run()->page > 0, 20000);
        QTRY_VERIFY_WITH_TIMEOUT(finished(first) && finished(second), 60000);
        // Both rules read the same list and share one history, so which run posts an article
        // depends on timing. Only the sum can be checked.
        QVERIFY(first->run()->doneCount + second->run()->doneCount > 0);
        closeAll(window);
        gw::store::Database db;
        // Removed again, so that later tests find just the rule of initTestCase.
        gw::store::RuleStore(db).remove(other);
    }

    void anEmptyFirstPageIsSaidAndTheRunCanStartAgain()
    {
        const int empty = copyRule("空列表规则", m_server.url("/news/none.html"));
        gw::gui::QtDispatcher dispatcher;
        CollectorWindow window(dispatcher);
        TaskFrame* frame = openDemo(window, empty, QStringLiteral("空列表规则"));
        QTest::mouseClick(frame->startButton(), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(finished(frame), 20000);
        // A list without article links ends the run with a message in the frame. The start button
        // has to be usable again, or the tab would be stuck.
        QVERIFY(frame->listStatus()->text().contains(QStringLiteral("没有找到文章链接")));
        QVERIFY(frame->startButton()->isEnabled());
        closeAll(window);
        gw::store::Database db;
        gw::store::RuleStore(db).remove(empty);
    }

    void theOfflineListPagesAndShowsAnArticleWithItsPicture()
    {
        {
            gw::store::Database history;
            // 45 articles at 20 a page make pages of 20, 20 and 5 rows, the numbers checked below.
            for (int i = 1; i <= 45; ++i)
                (gw::store::History(history).add(m_ruleId, "http://offline/" + std::to_string(i), false,
                                                 "<p>正文</p><img src=\"" + m_server.url("/img/p1.jpg") + "\">",
                                                 "离线文章" + std::to_string(i)),
                 true);
        }
        gw::gui::QtDispatcher dispatcher;
        CollectorWindow window(dispatcher);
        waitIdle(window);
        // The offline action works on the selected rule, so the selection has to come first.
        window.ruleTree()->setCurrentItem(window.ruleTree()->findRule(m_ruleId));
        window.ruleTree()->offlineAction()->trigger();
        auto* offline = window.offlinePage();
        QCOMPARE(window.pages()->currentWidget(), offline);
        // Waits at least once, so that the events of the page change just asked for are handled
        // before busy() is believed. After 20 seconds it returns whatever the list holds, and the
        // comparison in the caller fails.
        const auto rows = [&] {
            QDeadlineTimer deadline(20000);
            do
                QTest::qWait(10);
            while (offline->busy() && !deadline.hasExpired());
            return offline->list()->topLevelItemCount();
        };
        QCOMPARE(rows(), 20);
        QVERIFY(!offline->previousButton()->isEnabled()); // the first page
        // Column 0 is the article's id in the history. It is kept to recognise the first page on
        // return, and to open and delete that very article later.
        const QString firstId = offline->list()->topLevelItem(0)->text(0);
        offline->nextPage();
        QCOMPARE(rows(), 20);
        offline->nextPage();
        QCOMPARE(rows(), 5);
        QVERIFY(!offline->nextButton()->isEnabled()); // the last page
        offline->nextPage();
        QCOMPARE(rows(), 5); // past the end the last page stays
        offline->previousPage();
        QCOMPARE(rows(), 20);
        offline->previousPage();
        QCOMPARE(rows(), 20);
        QCOMPARE(offline->list()->topLevelItem(0)->text(0), firstId);
        QVERIFY(offline->nextButton()->isEnabled());
        offline->previousPage();
        QCOMPARE(rows(), 20); // before the first page the first page stays
        QVERIFY(!offline->previousButton()->isEnabled());
        QCOMPARE(offline->list()->topLevelItem(0)->text(0), firstId);

        // The count before opening; a higher one afterwards shows that the picture was requested
        // from the server.
        const int probes = m_source->attachmentProbes();
        emit offline->openRequested(firstId.toInt());
        QTRY_COMPARE(window.pages()->currentWidget(), window.articleView());
        // The view can be in front before it is filled, so the text and picture are checked only
        // when it is no longer busy.
        QTRY_VERIFY_WITH_TIMEOUT(!window.articleView()->busy(), 20000);
        QVERIFY(m_source->attachmentProbes() > probes); // the picture came from the web
        auto* browser = window.articleView()->browser();
        QVERIFY(browser->toPlainText().contains(QStringLiteral("离线文章1")));
        QVERIFY(browser->toHtml().contains(QStringLiteral("p1.jpg")));
        QTest::mouseClick(window.articleView()->backButton(), Qt::LeftButton);
        QCOMPARE(window.pages()->currentWidget(), offline);

        // Deleting from the history: asked first; no leaves it.
        offline->list()->setCurrentItem(offline->list()->topLevelItem(0));
        // The answer has to be in place before deleteSelected(), which asks its question within
        // the call.
        Dialogs::setNextAnswer(false);
        offline->deleteSelected();
        QVERIFY(Dialogs::lastShown().contains(QStringLiteral("删除后不能恢复")));
        QCOMPARE(offline->list()->topLevelItemCount(), 20);
        Dialogs::setNextAnswer(true);
        offline->deleteSelected();
        // The row is taken out of the page shown, which is not filled up from the next one: 20
        // becomes 19.
        QTRY_COMPARE(offline->list()->topLevelItemCount(), 19);
        QCOMPARE(Dialogs::lastShown(), QStringLiteral("提示\n数据删除成功"));
        gw::store::Database db;
        QVERIFY(!gw::store::History(db).find(firstId.toInt()));
    }

    void deletingARuleDeletesThatNodesRuleEvenWithADuplicateTitle()
    {
        const int a = copyRule("同名规则");
        const int b = copyRule("同名规则");
        gw::gui::QtDispatcher dispatcher;
        CollectorWindow window(dispatcher);
        waitIdle(window);
        auto* tree = window.ruleTree();
        // Selects the second of two rules with the same title. A deletion by title could take the
        // first or both; only b may go, and a has to stay.
        tree->setCurrentItem(tree->findRule(b));
        Dialogs::setNextAnswer(true);
        tree->deleteAction()->trigger();
        QTRY_VERIFY_WITH_TIMEOUT(!tree->loading() && !tree->findRule(b), 20000);
        QVERIFY(tree->findRule(a));
        gw::store::Database db;
        // A rule that is not found turns into a default Rule with id 0, so one comparison covers
        // both cases: a is still there, b is gone.
        QCOMPARE(gw::store::RuleStore(db).find(a).value_or(gw::model::Rule {}).id, a);
        QCOMPARE(gw::store::RuleStore(db).find(b).value_or(gw::model::Rule {}).id, 0);
        gw::store::RuleStore(db).remove(a);
    }

    void thePreviewRunsTheRuleOnARowWithoutPosting()
    {
        gw::gui::QtDispatcher dispatcher;
        CollectorWindow window(dispatcher);
        const auto postsBefore = m_forum->posts().size();
        TaskFrame* frame = openDemo(window);
        frame->previewSelected();
        QCOMPARE(Dialogs::lastShown(), QStringLiteral("错误\n请选中需要测试的内容！！！"));
        // Manual mode fills the list without posting, which gives a row to preview while the forum
        // stays untouched.
        frame->manualBox()->setChecked(true);
        QTest::mouseClick(frame->startButton(), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(frame->articles()->topLevelItemCount() > 0 && frame->startButton()->isEnabled(),
                                 20000);
        QTreeWidgetItem* row = frame->articles()->topLevelItem(0);
        // Built directly from the parts of the run, with the row's address from column 1 and its
        // title from column 0. It borrows the list cookies, so the article is fetched as the run
        // would fetch it.
        gw::gwcollect::RuleTestWindow preview(frame->run()->rule(), frame->run()->forum(), frame->run()->items(),
                                              frame->run()->listCookies, row->text(1), row->text(0));
        preview.show();
        QTRY_VERIFY_WITH_TIMEOUT(preview.finished(), 20000);
        QCOMPARE(preview.windowTitle(), QStringLiteral("规则信息结果预览"));
        QVERIFY(!preview.contentEdit()->toPlainText().isEmpty());
        QVERIFY2(preview.fieldsEdit()->toPlainText().contains(QStringLiteral("subject : ")),
                 qPrintable(preview.fieldsEdit()->toPlainText()));
        QCOMPARE(m_forum->posts().size(), postsBefore); // shown, never posted
        closeAll(window);
    }

    void oneHintAtATime()
    {
        auto* hint = gw::gwcollect::HintWindow::showHint(QStringLiteral("发现新版本程序，点击查看升级信息"),
                                                         QUrl(QStringLiteral("http://127.0.0.1/")));
        QVERIFY(hint);
        QCOMPARE(hint->windowTitle(), QStringLiteral("FmHintUpdate"));
        QCOMPARE(hint->size(), QSize(240, 210));
        // The hint must not take the keyboard focus from the window the user is working in.
        QVERIFY(hint->testAttribute(Qt::WA_ShowWithoutActivating));
        QVERIFY(!gw::gwcollect::HintWindow::showHint(QStringLiteral("again"), {}));
        // The place has to be free at once: no events are processed between this close and the
        // next showHint(), so waiting for the deferred deletion would be too late.
        hint->close(); // deletes itself
        auto* later = gw::gwcollect::HintWindow::showHint(QStringLiteral("later"), {});
        QVERIFY(later);
        later->close();
    }

    void theSettingsRoundTripAndKeepOtherKeys()
    {
        const auto file = gw::store::Home::settingsPath();
        auto ini = gw::store::IniFile::load(file);
        // 15 lies above the box's range of 1 to 10, so the dialog shows 10; setting 0 further down
        // gives 1.
        ini.writeInteger("SysConf", "ThreadMax", 15);
        ini.save(file);
        gw::gwcollect::SettingsDialog dialog;
        QCOMPARE(dialog.threadsBox()->value(), 10); // clamped by the control
        dialog.threadsBox()->setValue(0);
        QCOMPARE(dialog.threadsBox()->value(), 1);
        dialog.threadsBox()->setValue(3);
        dialog.debugBox()->setChecked(true);
        dialog.delayBox()->setValue(2);
        dialog.languageBox()->setCurrentIndex(dialog.languageBox()->findData(QStringLiteral("en")));
        // Changes the file while the dialog is open. Saving has to merge into the file as it now
        // is; writing back what was read at the start would lose the skin.
        auto behind = gw::store::IniFile::load(file);
        behind.write("SysConf", "Skin", "dark.qss");
        behind.save(file);
        QVERIFY(dialog.save());
        QCOMPARE(Dialogs::lastShown(), QStringLiteral("提示\n配置信息保存完成"));
        gw::store::Settings options;
        gw::store::loadOptions(options, file);
        QCOMPARE(options.threadMax, 3);
        QVERIFY(options.debugMode);
        QCOMPARE(options.postDelay, 2);
        QCOMPARE(options.skin, std::string("dark.qss"));
        QCOMPARE(options.language, std::string("en"));
        QCOMPARE(gw::gui::chosenLanguage(), gw::text::Language::English); // before the desktop's
        // Read again before writing, because the older copy would undo what the dialog saved.
        // Language, delay and debug mode are then put back, as they would affect other runs in
        // this home folder.
        ini = gw::store::IniFile::load(file);
        ini.write("Collector", "Language", "");
        ini.writeInteger("SysConf", "PostDelay", 0);
        ini.writeBool("SysConf", "DebugMode", false);
        ini.save(file);
    }
};

// The moc source is included after this because the Q_OBJECT class is declared in a .cpp file, not
// in a header.
QTEST_MAIN(CollectorWindowTest)
#include "CollectorWindowTest.moc"
