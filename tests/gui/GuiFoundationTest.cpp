#include "FixtureServer.h"
#include "GuiHome.h"
#include "core/net/HttpClient.h"
#include "core/store/Home.h"
#include "core/store/InstanceLock.h"
#include "core/store/Instances.h"
#include "core/store/Settings.h"
#include "gui/BackgroundTask.h"
#include "gui/CharsetBox.h"
#include "gui/Dialogs.h"
#include "gui/ProgramLauncher.h"
#include "gui/ProgramMain.h"
#include "gui/QtDispatcher.h"
#include "gui/SingleInstance.h"
#include "gui/Skins.h"
#include "gui/Text.h"
#include "gui/Translations.h"

#include <QComboBox>
#include <QSignalSpy>
#include <QTest>

#include <atomic>
#include <future>
#include <thread>

using namespace gw::gui;

class GuiFoundationTest : public QObject
{
    Q_OBJECT

private:
    GuiHome m_home;

private slots:
    void initTestCase()
    {
        gw::store::Home::ensure();
        Dialogs::clear();
    }

    void theDispatcherRunsCallsOnTheWindowsThread()
    {
        QtDispatcher dispatcher;
        std::atomic<bool> ran { false };
        Qt::HANDLE ranOn = nullptr;
        std::thread worker([&] {
            dispatcher.post([&] {
                ranOn = QThread::currentThreadId();
                ran = true;
            });
        });
        worker.join(); // the worker does not wait for the window
        QTRY_VERIFY(ran);
        QCOMPARE(ranOn, QThread::currentThreadId());
    }

    // A window closed while its work waits on a server that never answers does not wait with it:
    // the request is stopped, also one the work begins after the close.
    void closingStopsTheWorksRequestsAtOnce()
    {
        gw::demo::SilentServer silent;
        std::atomic<int> failed { 0 };
        const auto started = std::chrono::steady_clock::now();
        {
            auto* owner = new QObject;
            auto* work = new gw::gui::BackgroundTask(owner);
            QVERIFY(work->run([&]() -> std::function<void()> {
                for (int i = 0; i < 2; ++i) {
                    gw::net::HttpClient client;
                    client.timeout = std::chrono::seconds(60);
                    if (!client.perform("GET", silent.url("/never")))
                        ++failed;
                }
                return {};
            }));
            QTest::qWait(300); // the first request is under way
            delete owner;
        }
        QCOMPARE(failed.load(), 2);
        QVERIFY(std::chrono::steady_clock::now() - started < std::chrono::seconds(10));
    }

    // Qt's own buttons speak the windows' language, and so do ours.
    void theWindowsSpeakTheChosenLanguage()
    {
        using gw::text::Language;
        QVERIFY(gw::gui::loadTranslations(Language::English));
        QCOMPARE(gw::gui::language(), Language::English);
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Cancel"));
        QCOMPARE(gw::gui::Ui::tr("开始采集"), QStringLiteral("Start"));
        QVERIFY(gw::gui::loadTranslations(Language::Chinese));
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("取消"));
        QCOMPARE(gw::gui::Ui::tr("开始采集"), QStringLiteral("开始采集"));
    }

    // The automatic encoding shows in the windows' language but is stored as the core spells it;
    // a stored name not offered is kept.
    void theEncodingBoxStoresWhatTheCoreReads()
    {
        QVERIFY(gw::gui::loadTranslations(gw::text::Language::English));
        QComboBox box;
        gw::gui::fillCharsets(&box);
        gw::gui::chooseCharset(&box, "");
        QCOMPARE(box.currentText(), QStringLiteral("Detect"));
        QCOMPARE(gw::gui::chosenCharset(&box), std::string("自动识别"));
        gw::gui::chooseCharset(&box, "GBK");
        QCOMPARE(gw::gui::chosenCharset(&box), std::string("GBK"));
        gw::gui::chooseCharset(&box, "Shift_JIS");
        QCOMPARE(gw::gui::chosenCharset(&box), std::string("Shift_JIS"));
        QVERIFY(gw::gui::loadTranslations(gw::text::Language::Chinese));
    }

    void aSecondStartHandsItsArgumentsToTheFirst()
    {
        SingleInstance first(QStringLiteral("testprogram"));
        QCOMPARE(first.claim({ QStringLiteral("testprogram") }), SingleInstance::Claim::Claimed);
        QVERIFY(gw::store::isProgramRunning("testprogram"));
        // Asked from another thread, as gw or another program asks: the window greets.
        auto holder = std::async(std::launch::async, [] { return gw::store::whoHolds("testprogram"); });
        QTRY_VERIFY(holder.wait_for(std::chrono::seconds(0)) == std::future_status::ready);
        QCOMPARE(holder.get(), gw::store::InstanceHolder::Window);
        QSignalSpy activated(&first, &SingleInstance::activated);
        SingleInstance second(QStringLiteral("testprogram"));
        QCOMPARE(second.claim({ QStringLiteral("testprogram"), QStringLiteral("--show") }),
                 SingleInstance::Claim::HandedOver);
        QTRY_COMPARE(activated.count(), 1);
        QCOMPARE(activated.first().first().toStringList(),
                 (QStringList { QStringLiteral("testprogram"), QStringLiteral("--show") }));
    }

    void aNameHeldWithoutAWindowIsNotHandedArguments()
    {
        gw::store::InstanceLock daemon("testdaemon");
        QVERIFY(daemon.acquire());
        QCOMPARE(gw::store::whoHolds("testdaemon"), gw::store::InstanceHolder::Headless);
        SingleInstance window(QStringLiteral("testdaemon"));
        QCOMPARE(window.claim({ QStringLiteral("testdaemon") }), SingleInstance::Claim::HeldHeadless);
        gw::store::InstanceLock second("testdaemon");
        QVERIFY(!second.acquire());
        QCOMPARE(second.holder, gw::store::InstanceHolder::Headless);
    }

    void programsOutsideTheSuiteAreSaidToBeMissing()
    {
        QVERIFY(!ProgramLauncher::start(QStringLiteral("regrader")));
        QCOMPARE(Dialogs::lastShown(), QStringLiteral("错误\nregrader 没有安装，无法启动。"));
    }

    void theSkinSettingNamesAStyleSheet()
    {
        QVERIFY(Skins::styleSheet().contains(QStringLiteral("light skin"))); // the old default "MSN.skn"
        gw::store::Settings options;
        gw::store::loadOptions(options, gw::store::Home::settingsPath());
        options.skin = "dark.qss";
        gw::store::saveOptions(options, gw::store::Home::settingsPath());
        QVERIFY(Skins::styleSheet().contains(QStringLiteral("dark skin")));
        options.skin = "../../etc/passwd.qss";
        gw::store::saveOptions(options, gw::store::Home::settingsPath());
        QVERIFY(Skins::styleSheet().contains(QStringLiteral("light skin")));
    }
};

QTEST_MAIN(GuiFoundationTest)
#include "GuiFoundationTest.moc"
