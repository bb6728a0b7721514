// A 1 000-article run in a collection tab of the collector window, on the offscreen platform:
// the grown demo site (two list pages of 500 articles) and the demo forum on 127.0.0.1, ten
// workers. Reports how long the longest piece of work on the user-interface thread took (every
// report of the run reaches the window as one) and the longest the event loop went without
// turning; both should stay under 50 ms for the window to feel responsive.
#include "CollectorWindow.h"
#include "DemoSites.h"
#include "DemoStore.h"
#include "LargeSite.h"
#include "TaskFrame.h"
#include "core/collect/run/CollectionRun.h"
#include "core/forum/AccountLogin.h"
#include "core/store/ForumStore.h"
#include "core/store/Home.h"
#include "core/store/RuleStore.h"
#include "core/store/Settings.h"
#include "gui/Dialogs.h"
#include "gui/QtDispatcher.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv)
{
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QTemporaryDir home;
    ::setenv("GW_HOME", home.path().toLocal8Bit().constData(), 1);
    QApplication application(argc, argv);
    gw::store::Home::ensure();
    gw::gui::Dialogs::clear(); // no monitor to offer
    constexpr int kPages = 2;
    constexpr int kPerPage = 500;

    gw::demo::FixtureServer server;
    gw::bench::LargeSite site(server, kPages, kPerPage);
    gw::demo::DemoForum forum(server);
    server.start();
    int ruleId = 0;
    {
        gw::store::Database db;
        const int forumId = gw::demo::storeDemoForum(db, server.url("/forum"));
        gw::bench::storeLargeSiteRule(db, forumId, server.url(""), "大站规则");
        ruleId = gw::store::RuleStore(db).idOf("大站规则").value_or(0);
        gw::forum::loginAccounts(db, *gw::store::ForumStore(db).find(forumId), { "alice", "bob" },
                                 gw::forum::LoginVariant::Collector, {});
        gw::store::Settings options;
        gw::store::loadOptions(options, gw::store::Home::settingsPath());
        options.threadMax = 10;
        gw::store::saveOptions(options, gw::store::Home::settingsPath());
    }

    gw::gui::QtDispatcher dispatcher;
    gw::gwcollect::CollectorWindow window(dispatcher);
    window.show();
    gw::gwcollect::TaskFrame* frame = window.openRun(ruleId, QStringLiteral("大站规则"));
    while (!frame->loaded())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);

    // The event loop's heartbeat: the longest gap between two turns.
    QElapsedTimer beat;
    qint64 longestGap = 0;
    QTimer heartbeat;
    heartbeat.setInterval(5);
    QObject::connect(&heartbeat, &QTimer::timeout, [&] { longestGap = std::max(longestGap, beat.restart() - 5); });
    gw::gui::QtDispatcher::resetSlowestCall();
    QElapsedTimer clock;
    clock.start();
    beat.start();
    heartbeat.start();
    frame->startButton()->click();
    while (!(frame->run() && frame->run()->finished()) && clock.elapsed() < 600000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    heartbeat.stop();
    const double seconds = clock.elapsed() / 1000.0;
    const auto posted = forum.posts().size();
    std::printf("%-10s %9s %11s %14s %16s\n", "articles", "posted", "seconds", "slowest call", "longest stall");
    std::printf("%-10d %9zu %11.1f %11.1f ms %13lld ms\n", site.articles(), posted, seconds,
                gw::gui::QtDispatcher::slowestCall().count() / 1000.0, static_cast<long long>(longestGap));
    window.closeRun(frame);
    while (window.frames().size() > 0)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return posted == static_cast<std::size_t>(site.articles()) ? 0 : 1;
}
