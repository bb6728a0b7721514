#include "FreshenWindow.h"
#include "GuiHome.h"
#include "HttpsFixture.h"
#include "core/store/Home.h"
#include "core/store/Settings.h"
#include "core/text/Digest.h"
#include "gui/BackgroundTask.h"
#include "gui/Dialogs.h"

#include <QDeadlineTimer>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>

#include <filesystem>
#include <fstream>

using gw::freshen::FreshenWindow;
using gw::gui::Dialogs;

class FreshenWindowTest : public QObject
{
    Q_OBJECT

private:
    GuiHome m_home;
    gw::test::HttpsFixture m_https;
    std::filesystem::path m_program;

    // An empty sha leaves the Sha256 element out altogether. The values are pasted in unescaped,
    // so they must not contain XML markup characters.
    static std::string manifest(const std::string& version, const std::string& name, const std::string& sha = {})
    {
        return "<Updates><Details><Version>" + version + "</Version></Details><Instructions><File><Name>" + name
            + "</Name>" + (sha.empty() ? "" : "<Sha256>" + sha + "</Sha256>") + "</File></Instructions></Updates>";
    }

    // Presses "升级" and waits for the answer; the window's text afterwards.
    static QString upgrade(FreshenWindow& window)
    {
        QTest::mouseClick(window.upgradeButton(), Qt::LeftButton);
        // After 30 seconds the wait gives up and the caller's comparison fails, instead of the
        // test hanging. qWait keeps events running meanwhile, so the window can go on working.
        QDeadlineTimer deadline(30000);
        while (window.work()->busy() && !deadline.hasExpired())
            QTest::qWait(20);
        // One more turn delivers what was still queued when busy() became false, before the last
        // dialog is read.
        QCoreApplication::processEvents();
        return Dialogs::lastShown();
    }

private slots:
    void initTestCase()
    {
        gw::store::Home::ensure();
        gw::store::Settings options;
        gw::store::loadOptions(options, gw::store::Home::settingsPath());
        options.updateUrl = m_https.base();
        options.updateCaFile = gw::test::HttpsFixture::authorityFile();
        gw::store::saveOptions(options, gw::store::Home::settingsPath());
        m_program = m_home.root() / "bin";
        std::filesystem::create_directories(m_program);
        Dialogs::clear();
        FreshenWindow::startScripts = false;
    }

    void sameOlderAndRefusedVersionsChangeNothing()
    {
        FreshenWindow window(QString::fromStdString(m_program.string()));
        window.show();
        QVERIFY(window.log()->toPlainText().contains(QStringLiteral("当前版本：0.1.0")));
        m_https.put("Updates.xml", manifest("0.1.0", "gwcollect"));
        QCOMPARE(upgrade(window), QStringLiteral("提示\nＧＷ当前已是最新版本"));
        m_https.put("Updates.xml", manifest("0.0.9", "gwcollect"));
        QVERIFY(upgrade(window).contains(QStringLiteral("旧，没有升级")));
        m_https.put("Updates.xml", manifest("9.0.0", "../gwcollect"));
        QVERIFY(upgrade(window).startsWith(
            QStringLiteral("错误\n无法读取升级信息：the update manifest names an unsafe file")));
        m_https.put("Updates.xml", manifest("9.0.0", "gwcollect", std::string(64, '0')));
        m_https.put("gwcollect", "new");
        QVERIFY(upgrade(window).contains(QStringLiteral("does not match its Sha256")));
        // With a key in the settings an unsigned manifest is refused.
        gw::store::Settings options;
        gw::store::loadOptions(options, gw::store::Home::settingsPath());
        options.updatePublicKey = "11qYAYKxCrfVS/7TyWQHOg7hcvPapiMlrwIaaPcHURo=";
        gw::store::saveOptions(options, gw::store::Home::settingsPath());
        QVERIFY(upgrade(window).contains(QStringLiteral("the update manifest is not signed")));
        options.updatePublicKey.clear();
        gw::store::saveOptions(options, gw::store::Home::settingsPath());
        QVERIFY(window.isVisible());
        QVERIFY(std::filesystem::is_empty(m_program));
    }

    void aNewerVersionIsFetchedAndHandedToTheScript()
    {
        const std::string binary(200000, 'b');
        m_https.put("gwcollect", binary);
        m_https.put("Updates.xml", manifest("9.0.0", "gwcollect", gw::text::sha256Hex(binary)));
        FreshenWindow window(QString::fromStdString(m_program.string()));
        window.show();
        QCOMPARE(upgrade(window), QStringLiteral("提示\nＧＷ版本升级完成"));
        QVERIFY(window.log()->toPlainText().contains(QStringLiteral("当前文件：gwcollect")));
        QCOMPARE(window.currentBar()->value(), 200000);
        QVERIFY(!window.isVisible());
        const std::filesystem::path script = window.lastScript().toStdString();
        QVERIFY(std::filesystem::exists(script));
        QCOMPARE(std::filesystem::file_size(script.parent_path() / "gwcollect"), binary.size());
        std::filesystem::remove_all(script.parent_path());
    }
};

QTEST_MAIN(FreshenWindowTest)
#include "FreshenWindowTest.moc"
