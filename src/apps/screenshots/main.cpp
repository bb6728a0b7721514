// Renders every window of the desktop programs to PNG files, filled from the home folder
// (scripts/screenshots makes a demo home first): gw-screenshots OUTPUT-FOLDER.
#include "ArticleView.h"
#include "CollectorWindow.h"
#include "DemoSites.h"
#include "DemoStore.h"
#include "DownloadPage.h"
#include "FixtureServer.h"
#include "FreshenWindow.h"
#include "HintWindow.h"
#include "MonitorSettingsDialog.h"
#include "MonitorWindow.h"
#include "OfflinePage.h"
#include "PreviewDialog.h"
#include "ResourceDialog.h"
#include "RuleTestWindow.h"
#include "RuleTree.h"
#include "ScheduleDialog.h"
#include "SettingsDialog.h"
#include "Shots.h"
#include "ShrinkwellWindow.h"
#include "TaskFrame.h"
#include "TaskManagerDialog.h"
#include "UploadPage.h"
#include "WatchPage.h"
#include "WaterFontDialog.h"
#include "WatermarkPreview.h"
#include "core/collect/run/ArticleWords.h"
#include "core/collect/run/CollectionRun.h"
#include "core/forum/AccountLogin.h"
#include "core/monitor/SiteWatch.h"
#include "core/store/Database.h"
#include "core/store/ForumStore.h"
#include "core/store/History.h"
#include "core/store/Home.h"
#include "gui/BackgroundTask.h"
#include "gui/Dialogs.h"
#include "gui/QtDispatcher.h"
#include "gui/Skins.h"
#include "gui/Text.h"
#include "gui/Translations.h"
#include "gui/WebTextView.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFontDatabase>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPixmap>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QThread>
#include <QTreeWidget>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <functional>
#include <thread>

// The body runs at least once, so settle() without a callback still gives events one round. When
// the ten seconds run out it simply returns: callers are not told, and the picture shows whatever
// is there.
void settle(const std::function<bool()>& busy)
{
    QDeadlineTimer deadline(10000);
    do {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        // The pause leaves time to the worker and server threads, and keeps the wait from spinning
        // when no events come.
        QThread::msleep(10);
    } while (busy && busy() && !deadline.hasExpired());
    // A last round delivers what was queued just as busy() turned false, such as repaints, before
    // the caller takes its picture.
    QCoreApplication::processEvents();
}

namespace {

// What the demo home and these pictures fill the windows with: data, in Chinese in any language.
bool isDemoData(const QString& text)
{
    // These are fragments, matched anywhere in a text: 演示 alone excuses 演示规则 and 演示论坛. One
    // fragment excuses the whole text, so a short, common word added here would hide real
    // leftovers.
    static const QStringList data
        = { QStringLiteral("演示"),     QStringLiteral("新闻"),       QStringLiteral("科技"),
            QStringLiteral("博客"),     QStringLiteral("示例论坛"),   QStringLiteral("第一篇"),
            QStringLiteral("第二篇"),   QStringLiteral("第三"),       QStringLiteral("第五篇"),
            QStringLiteral("本地新闻"), QStringLiteral("港口公告"),   QStringLiteral("正文开始"),
            QStringLiteral("正文结束"), QStringLiteral("下一页"),     QStringLiteral("第(.页"),
            QStringLiteral("第$1部分"), QStringLiteral("从网页复制"), QStringLiteral("原文链接") };
    return std::any_of(data.begin(), data.end(), [&](const QString& each) { return text.contains(each); });
}

// The texts a window writes itself that are still Chinese: its title, menus, buttons, labels,
// group titles, tabs, column headers and tooltips (tables, lists and fields hold data).
QStringList notInEnglish(QWidget& window)
{
    // Matches Chinese characters only; a text whose sole Chinese part is punctuation such as ：
    // passes.
    static const QRegularExpression han(QStringLiteral("[\\x{4e00}-\\x{9fff}]"));
    QStringList found;
    const auto check = [&](const QString& where, const QString& text) {
        if (text.contains(han) && !isDemoData(text))
            found << where + QStringLiteral(": ") + text.left(60);
    };
    // findChildren() returns descendants but not the widget it is called on, so the window itself
    // is put in front.
    QList<QWidget*> widgets = window.findChildren<QWidget*>();
    widgets.prepend(&window);
    for (QWidget* widget : widgets) {
        const QString kind = QString::fromLatin1(widget->metaObject()->className());
        // Embedded widgets can carry a title that is never displayed, so only real windows have
        // theirs checked.
        if (widget->isWindow())
            check(kind + QStringLiteral(" title"), widget->windowTitle());
        check(kind + QStringLiteral(" tooltip"), widget->toolTip());
        // Each widget is matched to the first class that fits, and kinds not named here, such as
        // tables or text editors, only have their tooltip and actions checked.
        if (auto* button = qobject_cast<QAbstractButton*>(widget))
            check(kind, button->text());
        else if (auto* label = qobject_cast<QLabel*>(widget))
            check(kind, label->text());
        else if (auto* group = qobject_cast<QGroupBox*>(widget))
            check(kind, group->title());
        else if (auto* tabs = qobject_cast<QTabBar*>(widget)) {
            for (int i = 0; i < tabs->count(); ++i)
                check(kind, tabs->tabText(i));
        } else if (auto* header = qobject_cast<QHeaderView*>(widget); header && header->model()) {
            for (int i = 0; i < header->count(); ++i)
                check(kind, header->model()->headerData(i, header->orientation()).toString());
        } else if (auto* edit = qobject_cast<QLineEdit*>(widget))
            check(kind + QStringLiteral(" placeholder"), edit->placeholderText());
        // Menu entries are actions and not child widgets, so their texts are reached through the
        // widget that holds them.
        for (QAction* action : widget->actions())
            check(kind + QStringLiteral(" action"), action->text());
    }
    return found;
}

} // namespace

// False has two causes: the file could not be written or, in English, the window still shows
// Chinese of its own. In the second case the picture exists and "wrote" has already been printed,
// followed by one line for each leftover text.
bool save(QWidget& window, const QString& folder, const QString& name)
{
    const QString file = folder + QLatin1Char('/') + name + QStringLiteral(".png");
    // grab() renders the widget itself and does not copy the screen, so overlapping windows do not
    // spoil the picture.
    bool ok = window.grab().save(file);
    std::printf("%s %s\n", ok ? "wrote" : "FAILED", file.toUtf8().constData());
    // In English no text of the window's own may be left in Chinese.
    if (gw::gui::language() == gw::text::Language::English) {
        for (const QString& text : notInEnglish(window)) {
            std::printf("NOT IN ENGLISH %s: %s\n", name.toUtf8().constData(), text.toUtf8().constData());
            ok = false;
        }
    }
    return ok;
}

namespace {

// What the run list says of a posted article, in the windows' language.
QString posted()
{
    // Built with the same wordsFor() that words the reports, so that comparing it with the run
    // list's text works in whichever language is chosen.
    gw::collect::ArticleReport report;
    report.end = gw::collect::ArticleEnd::Posted;
    return QString::fromStdString(gw::collect::wordsFor(report, gw::gui::language()));
}

// The collector over the demo home: the offline reader of what the demo collected, then a run
// of the demo rule caught in the middle, and the collector's dialogs.
bool collectorWindows(const QString& folder)
{
    // Everything below shares one server, one rule and one collector window. The server is
    // declared first, so it is destroyed last, after the windows and demo sites that use it.
    bool ok = true;
    gw::demo::FixtureServer server;
    gw::demo::DemoSource source(server);
    gw::demo::DemoForum forum(server);
    gw::demo::DemoShareForum share(server);
    std::atomic<int> delayMs { 0 };
    // Slows down article pages alone, and only while delayMs is above zero. The handler runs on
    // the server's threads while this one changes the delay, hence the atomic. Returning Unhandled
    // passes the request on to its normal route.
    server.server().set_pre_routing_handler([&](const httplib::Request& req, httplib::Response&) {
        if (req.path.find("/news/art/") != std::string::npos && delayMs > 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(delayMs.load()));
        return httplib::Server::HandlerResponse::Unhandled;
    });
    server.start();
    int ruleId = 0;
    {
        gw::store::Database db;
        // Stored after the server has started, because the forum and the rule keep its address.
        // The block closes this database connection before the collector window is built.
        const int forumId = gw::demo::storeDemoForum(db, server.url("/forum"));
        ruleId = gw::demo::storeDemoRule(db, forumId, server.url(""));
        // Both accounts are logged in beforehand, so that the run further down can post without a
        // login step of its own.
        gw::forum::loginAccounts(db, *gw::store::ForumStore(db).find(forumId), { "alice", "bob" },
                                 gw::forum::LoginVariant::Collector, {});
    }
    gw::gui::QtDispatcher dispatcher;
    gw::gwcollect::CollectorWindow window(dispatcher);
    window.show();
    settle([&] { return window.busy(); });
    window.ruleTree()->expandAll();
    window.ruleTree()->setCurrentItem(window.ruleTree()->findRule(ruleId));
    window.ruleTree()->offlineAction()->trigger();
    settle([&] { return window.offlinePage()->busy(); });
    ok &= save(window, folder, QStringLiteral("gwcollect-offline"));

    // An article with a picture: one the demo collected, its picture on this run's site.
    {
        gw::store::Database db;
        gw::store::History(db).add(ruleId, server.url("/news/art/2.html#shot"), true,
                                   "<p>国外的图片：</p><p><img src=\"" + server.url("/img/p1.jpg")
                                       + "\"></p><p>[转载] 这是离线阅读中的一篇文章，图片由采集器从网上取来。</p>",
                                   "第二篇");
    }
    window.offlinePage()->showRule(ruleId, QStringLiteral("演示规则"));
    settle([&] { return window.offlinePage()->busy(); });
    auto* list = window.offlinePage()->list();
    // Stands in for the user opening the last row, whose first column holds the article's number.
    emit window.offlinePage()->openRequested(list->topLevelItem(list->topLevelItemCount() - 1)->text(0).toInt());
    // Being idle is not enough: the window must also have switched to the article view, which may
    // happen only after the article is loaded.
    settle([&] { return window.articleView()->busy() || window.pages()->currentWidget() != window.articleView(); });
    ok &= save(window, folder, QStringLiteral("gwcollect-article"));

    // A run caught in the middle: the history forgotten, the articles slow to come.
    {
        gw::store::Database db;
        db.exec("DELETE FROM HistoryInfo");
        db.exec("DELETE FROM PostLog");
    }
    // Opens a gap in which to catch the run. A round of settle() takes some 60 ms at most when
    // events are quick, so 1500 ms an article leaves about 25 looks before the next one arrives.
    delayMs = 1500;
    gw::gwcollect::TaskFrame* frame = window.openRun(ruleId, QStringLiteral("演示规则"));
    settle([&] { return !frame->loaded(); });
    // Must be set before the click: a question box with nobody to answer it would hold up the
    // program.
    gw::gui::Dialogs::setNextAnswer(false); // no monitor to start for a picture
    frame->startButton()->click();
    // Counts the rows whose state column says posted and stops waiting at the first, while later
    // articles are still on their way.
    settle([&] {
        int done = 0;
        for (int row = 0; row < frame->articles()->topLevelItemCount(); ++row)
            done += frame->articles()->topLevelItem(row)->text(2) == posted() ? 1 : 0;
        return done < 1;
    });
    ok &= save(window, folder, QStringLiteral("gwcollect-main"));

    // Takes its rule, forum and cookies from the run in progress and its article from row 2, so
    // the run must have listed at least three articles by now.
    gw::gwcollect::RuleTestWindow test(frame->run()->rule(), frame->run()->forum(), frame->run()->items(),
                                       frame->run()->listCookies, frame->articles()->topLevelItem(2)->text(1),
                                       frame->articles()->topLevelItem(2)->text(0));
    test.show();
    // The picture of the run is taken, so the delay is lifted and the test and the rest of the run
    // can finish quickly.
    delayMs = 0;
    settle([&] { return !test.finished(); });
    ok &= save(test, folder, QStringLiteral("gwcollect-rule-test"));
    frame->stop();
    // stop() only asks for the end; the run has to be over before its tab is closed further down.
    settle([&] { return !frame->run()->finished(); });

    gw::gwcollect::SettingsDialog settings;
    settings.show();
    settle();
    ok &= save(settings, folder, QStringLiteral("gwcollect-settings"));

    gw::gwcollect::ScheduleDialog schedule;
    schedule.show();
    // The table is filled after the dialog appears, so this waits for its first row.
    settle([&] { return schedule.table()->rowCount() == 0; });
    ok &= save(schedule, folder, QStringLiteral("gwcollect-schedule"));

    gw::gwcollect::PreviewDialog preview(QStringLiteral("<h3>[转载] 第二篇</h3><p>国外的图片：</p><p><img src=\"")
                                         + QString::fromStdString(server.url("/img/p1.jpg"))
                                         + QStringLiteral("\"></p><p>[b]UBB[/b] 转换后的内容在这里预览。</p>"));
    preview.show();
    settle([&] { return preview.browser()->loading(); });
    ok &= save(preview, folder, QStringLiteral("gwcollect-preview"));

    gw::gwcollect::ResourceDialog resources;
    resources.show();
    settle();
    ok &= save(resources, folder, QStringLiteral("gwcollect-resources"));

    // showHint() may return null; the picture is then left out, and that does not count as a
    // failure.
    if (auto* hint = gw::gwcollect::HintWindow::showHint(gw::gui::Ui::tr("发现新版本程序，点击查看升级信息"), {})) {
        settle();
        ok &= save(*hint, folder, QStringLiteral("gwcollect-hint"));
        hint->close();
    }
    window.closeRun(frame);
    // Waits until the run's tab is gone, as siteWindows() goes on to picture the same window.
    settle([&] { return window.runTabs()->count() > 0; });
    ok &= siteWindows(folder, window);
    ok &= editorWindows(folder, server, ruleId);
    return ok;
}

// The monitor's pages with what a working day shows, its two dialogs and the tray menu.
bool monitorWindows(const QString& folder)
{
    // Apart from the settings, font and task dialogs, these pages are filled by calling their
    // display methods directly; no download, upload or site check is made for them.
    bool ok = true;
    gw::gui::QtDispatcher dispatcher;
    gw::gwmon::MonitorWindow monitor(dispatcher);
    monitor.start(false);
    // Both pages load in the background at the start. Filling them sooner would let a late result
    // overwrite the demo rows.
    settle([&] { return monitor.downloadPage()->work()->busy() || monitor.watchPage()->work()->busy(); });
    monitor.downloadPage()->showFile(QStringLiteral("http://news.example.org/uploads/2026/12/harbour-at-dawn.jpg"),
                                     QStringLiteral("/home/lin/attachments/localnews/harbour-at-dawn.jpg"),
                                     QStringLiteral("ftp://files.example.org/attach/harbour-at-dawn.jpg"));
    monitor.downloadPage()->showProgress(482133, 301200);
    monitor.statusBar()->showMessage(gw::gui::Ui::tr("已下载：") + QStringLiteral("lighthouse.gif"));
    settle();
    ok &= save(monitor, folder, QStringLiteral("gwmon-downloads"));

    auto* uploads = monitor.uploadPage();
    uploads->showRules({ { 1, "本地新闻" }, { 2, "港口公告" } });
    uploads->showRuleProgress(1, 12, 7);
    uploads->showFile(QStringLiteral("/home/lin/attachments/localnews/"), QStringLiteral("harbour-at-dawn.jpg"));
    for (const char* line :
         { "接收：220 pyftpdlib ready.", "发送：USER gleanwell", "接收：331 Username ok, send password.",
           "发送：PASS ****", "接收：230 Login successful.", "发送：TYPE I", "接收：200 Type set to: Binary.",
           "发送：STOR harbour-at-dawn.jpg", "接收：226 Transfer complete." })
        uploads->appendLog(QString::fromUtf8(line));
    monitor.pages()->setCurrentIndex(1);
    settle();
    ok &= save(monitor, folder, QStringLiteral("gwmon-uploads"));

    auto* watch = monitor.watchPage();
    // Removes the rows loaded from the home folder, so that the picture shows just the two sites
    // added below. The tree owns the items it is given.
    watch->sites()->clear();
    watch->sites()->addTopLevelItem(new QTreeWidgetItem(
        { QStringLiteral("本地新闻"), QStringLiteral("http://news.example.org/list.html"), posted() }));
    watch->sites()->addTopLevelItem(
        new QTreeWidgetItem({ QStringLiteral("港口公告"), QStringLiteral("http://port.example.org/notices/"),
                              QString::fromUtf8(gw::monitor::SiteWatch::nothingNew(gw::gui::language())) }));
    watch->showProgress(5, 3);
    watch->showWatching(true);
    monitor.pages()->setCurrentIndex(2);
    settle();
    ok &= save(monitor, folder, QStringLiteral("gwmon-watch"));

    monitor.updateTrayMenu();
    // The menu is never popped up, so nothing has sized it yet. It is fitted here, after
    // updateTrayMenu(), because its size depends on the entries.
    monitor.trayMenu()->adjustSize();
    ok &= save(*monitor.trayMenu(), folder, QStringLiteral("gwmon-tray-menu"));

    gw::gwmon::MonitorSettingsDialog settings;
    settings.show();
    settle();
    ok &= save(settings, folder, QStringLiteral("gwmon-settings-basic"));
    settings.pageTree()->setCurrentItem(settings.pageTree()->topLevelItem(1));
    settle();
    ok &= save(settings, folder, QStringLiteral("gwmon-settings-download"));
    settings.pageTree()->setCurrentItem(settings.pageTree()->topLevelItem(4));
    settings.waterOn()->setChecked(true);
    settings.textEdit()->setText(QStringLiteral("Gleanwell 演示"));
    // The preview counts as busy from the moment its delay timer starts, so this covers the 250 ms
    // pause as well as the drawing. Waiting on the drawing alone could end before it had begun.
    settle([&] { return settings.preview()->busy(); });
    ok &= save(settings, folder, QStringLiteral("gwmon-settings-watermark"));

    // Built from default values, with no texture chosen, so the picture shows the dialog's initial
    // state.
    gw::gwmon::WaterFontDialog font({}, {}, {});
    font.show();
    settle();
    ok &= save(font, folder, QStringLiteral("gwmon-font"));

    gw::gwmon::TaskManagerDialog tasks;
    tasks.show();
    settle([&] { return tasks.work()->busy(); });
    ok &= save(tasks, folder, QStringLiteral("gwmon-task-manager"));

    monitor.exitProgram();
    // Leaving is not immediate, and the monitor is a local variable: without this wait it would be
    // destroyed while still shutting down.
    settle([&] { return !monitor.ended(); });
    return ok;
}

} // namespace

// Exits with 0 when all pictures were written and passed the language check, 1 when at least one
// did not, and 2 when the output folder is missing from the command line.
int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: gw-screenshots OUTPUT-FOLDER\n");
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(folder);
    gw::store::Home::ensure();
    // Translations and skin come before the first window, because a widget takes its translated
    // texts while it is being built.
    gw::gui::loadTranslations(gw::gui::chosenLanguage());
    gw::gui::Skins::apply(application);
    bool ok = true;

    gw::shrinkwell::ShrinkwellWindow shrinkwell;
    shrinkwell.setWindowTitle(gw::gui::Ui::tr("GW数据整理工具"));
    // expandedTo() takes the larger value in each direction: a hint of 600 x 400 and a minimum of
    // 640 x 300 would give 640 x 400.
    shrinkwell.resize(shrinkwell.sizeHint().expandedTo(shrinkwell.minimumSize()));
    shrinkwell.show();
    settle([&] { return shrinkwell.work()->busy(); });
    ok &= save(shrinkwell, folder, QStringLiteral("shrinkwell-clean"));
    shrinkwell.pages()->setCurrentIndex(1);
    settle();
    ok &= save(shrinkwell, folder, QStringLiteral("shrinkwell-compact"));

    gw::freshen::FreshenWindow freshen;
    freshen.setWindowTitle(gw::gui::Ui::tr("GW 升级程序"));
    freshen.resize(freshen.sizeHint().expandedTo(freshen.minimumSize()));
    freshen.show();
    settle();
    ok &= save(freshen, folder, QStringLiteral("freshen-main"));

    // "ok &= f()" calls f() even when ok is already false, where "ok = ok && f()" would skip it,
    // so one bad picture does not cost the rest.
    ok &= collectorWindows(folder);
    ok &= boardwrightWindows(folder);
    ok &= monitorWindows(folder);
    return ok ? 0 : 1;
}
