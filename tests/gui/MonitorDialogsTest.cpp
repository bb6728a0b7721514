/*
 * Drives the settings dialog and the task manager dialog through their widgets and checks what
 * they leave in the settings file, the autostart entry and the watch list. Each test seeds the
 * store, builds a dialog on top of it, works its controls and then reads the store again by a
 * separate path. The tests share one temporary home and run in the order they are declared, so the
 * settings saved by one are what the next dialog opens with.
 */
#include "GuiHome.h"
#include "MonitorSettingsDialog.h"
#include "TaskManagerDialog.h"
#include "WatermarkPreview.h"
#include "core/monitor/WatchList.h"
#include "core/store/Database.h"
#include "core/store/Home.h"
#include "core/store/IniFile.h"
#include "core/store/RuleStore.h"
#include "core/store/Settings.h"
#include "core/store/TextEffectSettings.h"
#include "gui/Autostart.h"
#include "gui/BackgroundTask.h"
#include "gui/Dialogs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>

#include <fstream>
#include <iterator>

using gw::gui::Dialogs;
using gw::gwmon::MonitorSettingsDialog;
using gw::gwmon::TaskManagerDialog;

namespace {

// Reads raw bytes, so two calls can be compared to show that a file was not touched. A file that
// cannot be opened gives an empty string, not an error.
std::string fileText(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return { std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>() };
}

// Loads from disk at each call, so a comparison sees what was really written and not an object the
// test still holds.
gw::store::Settings stored()
{
    gw::store::Settings options;
    gw::store::loadOptions(options, gw::store::Home::settingsPath());
    return options;
}

} // namespace

class MonitorDialogsTest : public QObject
{
    Q_OBJECT

private:
    // Built with the test object, before a slot runs, so the home's paths already point into the
    // temporary folder when initTestCase() asks for them.
    GuiHome m_home;

private slots:
    void initTestCase()
    {
        gw::store::Home::ensure();
        Dialogs::clear();
    }

    // Goes through four stages on one file: seeded values show in the controls, a save keeps keys
    // changed elsewhere meanwhile, a second dialog changes its controls, and a third is refused
    // because of one bad field.
    void theSettingsRoundTripAndKeepWhatOthersWrote()
    {
        const auto file = gw::store::Home::settingsPath();
        auto options = stored();
        options.autoDownload = true;
        // Deliberately not a whole second: 1500 ms shows as 1 and is saved as 1000. In the same
        // way the upload delay of 150000 ms is 2.5 minutes, shows as 2 and is saved as 120000.
        options.downloadDelay = 1500;
        options.downloadTries = 3;
        options.retryDelay = 60;
        options.autoUpload = true;
        options.uploadDelay = 150000;
        options.autoScout = true;
        options.scoutDelay = 180000;
        options.watermarkOn = true;
        // Alignment 7 is the entry for a position given by hand, the one for which the X field is
        // expected to be enabled.
        options.watermarkAlign = 7;
        options.watermarkX = 12;
        options.watermarkY = -4;
        options.watermarkText = "水印";
        options.watermarkFont = "DejaVu Sans";
        options.textSize = 20;
        options.textColor = 0x0000FF;
        options.watermarkImage = "logo.png";
        options.imageAlpha = 200;
        options.jpegQuality = 80;
        gw::store::saveOptions(options, file);
        // Font style and effects are written by calls of their own into the same file, so they
        // need their own reads when checked below.
        gw::store::writeFontStyle(gw::store::fsBold | gw::store::fsItalic, file, "ImageWaterInfo");
        gw::store::TextEffect effect;
        effect.shadow = true;
        effect.shadowOffsetX = 5;
        effect.angle = 30;
        gw::store::writeWaterEffect(effect, file);
        gw::store::writeFontEffect(effect, file);

        // Built after the seeding, because the controls are checked straight after construction.
        MonitorSettingsDialog dialog;
        QVERIFY(dialog.autoDownloadBox()->isChecked());
        QCOMPARE(dialog.downloadDelay()->value(), 1); // whole seconds
        QCOMPARE(dialog.uploadDelay()->value(), 2); // whole minutes
        QCOMPARE(dialog.scoutDelay()->value(), 3);
        QCOMPARE(dialog.downloadTries()->value(), 3);
        QCOMPARE(dialog.retryDelay()->value(), 60);
        QVERIFY(dialog.waterOn()->isChecked());
        QCOMPARE(dialog.alignBox()->currentText(), QStringLiteral("指定位置"));
        QVERIFY(dialog.xEdit()->isEnabled());
        QCOMPARE(dialog.yEdit()->text(), QStringLiteral("-4"));
        QCOMPARE(dialog.textEdit()->text(), QStringLiteral("水印"));
        QCOMPARE(dialog.alphaBox()->value(), 200);
        QCOMPARE(dialog.jpegBox()->value(), 80);
        // Another alignment must disable the X field. The index then goes back to 7 so that the
        // save below still matches the seeded value.
        dialog.alignBox()->setCurrentIndex(2);
        QVERIFY(!dialog.xEdit()->isEnabled());
        dialog.alignBox()->setCurrentIndex(7);

        // Behind the dialog's back, the collector changes its own keys and the watch list.
        auto ini = gw::store::IniFile::load(file);
        ini.writeInteger("SysConf", "ThreadMax", 9);
        ini.write("QuickShare", "UserName", "behind");
        ini.save(file);
        // Loaded after the raw keys were saved. An object loaded earlier would put the old
        // ThreadMax and UserName back when it is written.
        gw::store::Settings behind = stored();
        behind.scoutList = "5:规则\r\n";
        gw::store::saveOptions(behind, file);

        // This dialog was built before the three outside changes, so the save must bring its own
        // values without writing back stale copies of the others.
        QVERIFY(dialog.save());
        auto saved = stored();
        QCOMPARE(saved.threadMax, 9);
        QCOMPARE(saved.userName, std::string("behind"));
        QCOMPARE(saved.scoutList, std::string("5:规则\r\n"));
        // Starts from the seeded values and changes five fields: the two delays cut to whole
        // units, and the three values written behind the dialog. Comparing whole objects also
        // covers fields not checked by name.
        auto expected = options;
        expected.downloadDelay = 1000;
        expected.uploadDelay = 120000;
        expected.threadMax = 9;
        expected.userName = "behind";
        expected.scoutList = "5:规则\r\n";
        QVERIFY(saved == expected);
        QCOMPARE(gw::store::readFontStyle(file, "ImageWaterInfo"), gw::store::fsBold | gw::store::fsItalic);
        QVERIFY(gw::store::readFontEffect(file) == effect);

        // Every control lands in its key.
        MonitorSettingsDialog edit;
        // The values set here differ from those in the file, so a control that is not saved shows
        // up as an old value. The delays are converted on the way: 30 seconds become 30000, 5
        // minutes 300000 and 15 minutes 900000.
        edit.autoDownloadBox()->setChecked(false);
        edit.downloadDelay()->setValue(30);
        edit.downloadTries()->setValue(0);
        edit.autoUploadBox()->setChecked(false);
        edit.uploadDelay()->setValue(5);
        edit.autoScoutBox()->setChecked(false);
        edit.scoutDelay()->setValue(15);
        edit.waterOff()->setChecked(true);
        edit.alignBox()->setCurrentIndex(4);
        // The X value is expected in the file although alignment 4 is chosen, not the position
        // given by hand. setText() works on a line edit whether or not it is enabled.
        edit.xEdit()->setText(QStringLiteral("7"));
        edit.textEdit()->setText(QStringLiteral(""));
        edit.pictureEdit()->setText(QStringLiteral("/pictures/logo.gif"));
        edit.alphaBox()->setValue(255);
        edit.jpegBox()->setValue(1);
        // Style and effect are changed through the returned references, with no widget involved,
        // and are looked for in the file after the apply button.
        edit.workingStyle() = gw::store::fsUnderline;
        edit.workingEffect().shadow = false;
        // Uses the button where the first dialog called save(), so the button's connection is
        // tested too.
        QTest::mouseClick(edit.applyButton(), Qt::LeftButton);
        saved = stored();
        QCOMPARE(saved.autoDownload, false);
        QCOMPARE(saved.downloadDelay, 30000);
        QCOMPARE(saved.downloadTries, 0);
        QCOMPARE(saved.autoUpload, false);
        QCOMPARE(saved.uploadDelay, 300000);
        QCOMPARE(saved.autoScout, false);
        QCOMPARE(saved.scoutDelay, 900000);
        QCOMPARE(saved.watermarkOn, false);
        QCOMPARE(saved.watermarkAlign, 4);
        QCOMPARE(saved.watermarkX, 7);
        QCOMPARE(saved.watermarkText, std::string());
        QCOMPARE(saved.watermarkImage, std::string("/pictures/logo.gif"));
        QCOMPARE(saved.imageAlpha, 255);
        QCOMPARE(saved.jpegQuality, 1);
        QCOMPARE(gw::store::readFontStyle(file, "ImageWaterInfo"), gw::store::fsUnderline);
        QVERIFY(!gw::store::readFontEffect(file).shadow);

        // A position that is no decimal integer writes nothing.
        const std::string before = fileText(file);
        MonitorSettingsDialog wrong;
        wrong.yEdit()->setText(QStringLiteral("12a"));
        // A valid change next to the bad one: if the dialog wrote fields before checking them all,
        // the file would differ from the copy taken above.
        wrong.downloadDelay()->setValue(99);
        QVERIFY(!wrong.save());
        QVERIFY(Dialogs::lastShown().startsWith(QStringLiteral("错误\n“12a”")));
        QCOMPARE(fileText(file), before);
    }

    void startAtLoginIsAnAutostartEntry()
    {
        const QString entry = gw::gui::Autostart::entryPath(QStringLiteral("gwmon"));
        // GuiHome points XDG_CONFIG_HOME into the temporary folder, so the test never touches the
        // autostart folder of the user who runs it.
        QVERIFY(entry.startsWith(QString::fromStdString((m_home.root() / "config" / "autostart").string())));
        QVERIFY(!QFile::exists(entry));
        {
            MonitorSettingsDialog dialog;
            QVERIFY(!dialog.autostartBox()->isChecked());
            QVERIFY(dialog.save()); // unchecked and absent: nothing written
            QVERIFY(!QFile::exists(entry));
            dialog.autostartBox()->setChecked(true);
            QVERIFY(dialog.save());
        }
        QFile file(entry);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(file.readAll());
        // The path is expected in double quotes, so that one with spaces stays a single argument.
        // It is the path of this test program, the one running the dialog.
        QVERIFY2(text.contains(QStringLiteral("Exec=\"") + QCoreApplication::applicationFilePath() + QLatin1Char('"')),
                 qPrintable(text));
        QVERIFY(text.contains(QStringLiteral("Type=Application")));
        MonitorSettingsDialog again;
        QVERIFY(again.autostartBox()->isChecked());
        again.autostartBox()->setChecked(false);
        QVERIFY(again.save());
        // The QFile above still has the entry open, but on POSIX systems an open file can be
        // removed, and exists() asks by name.
        QVERIFY(!QFile::exists(entry));
    }

    void thePreviewDrawsTheWatermarkBeingEdited()
    {
        MonitorSettingsDialog dialog;
        dialog.textEdit()->setText(QStringLiteral("预览"));
        // The wait keeps the event loop running, so the preview can finish and report back;
        // problem and picture are looked at only after that.
        QTRY_VERIFY_WITH_TIMEOUT(!dialog.preview()->busy(), 20000);
        QCOMPARE(dialog.preview()->problem(), QString());
        QVERIFY(!dialog.preview()->pixmap().isNull());
        // The text is emptied so that the missing picture is what remains to be drawn, and its
        // error is the one reported.
        dialog.textEdit()->clear();
        dialog.pictureEdit()->setText(QStringLiteral("/nonexistent/logo.png"));
        QTRY_VERIFY_WITH_TIMEOUT(!dialog.preview()->busy(), 20000);
        QVERIFY2(dialog.preview()->problem().contains(QStringLiteral("does not exist")),
                 qPrintable(dialog.preview()->problem()));
    }

    void theTaskManagerWritesTheWatchList()
    {
        // The counts below are exact, so they rely on the earlier tests having stored no rules in
        // this home.
        gw::store::Database db;
        int ids[3] = {};
        const char* titles[3] = { "甲规则", "乙规则", "丙规则" };
        for (int i = 0; i < 3; ++i) {
            gw::model::Rule rule;
            rule.title = titles[i];
            ids[i] = gw::store::RuleStore(db).saveBasics(rule);
        }
        auto options = stored();
        options.scoutList = gw::monitor::formatWatchList({ { ids[2], "丙规则" } });
        gw::store::saveOptions(options, gw::store::Home::settingsPath());

        {
            TaskManagerDialog dialog;
            // The dialog fills its lists in the background, and counting before OK is enabled
            // could find them empty.
            QTRY_VERIFY(!dialog.work()->busy() && dialog.okButton()->isEnabled());
            QCOMPARE(dialog.tasks()->count(), 1);
            QCOMPARE(dialog.tasks()->item(0)->text(), QStringLiteral("丙规则"));
            // Three rules are stored and one is watched, which leaves two to choose from.
            QCOMPARE(dialog.resources()->count(), 2);
            dialog.resources()->item(0)->setSelected(true);
            dialog.resources()->item(1)->setSelected(true);
            QTest::mouseClick(dialog.addButton(), Qt::LeftButton);
            QCOMPARE(dialog.resources()->count(), 0);
            // Visited from the last selected to the first: they arrive in reverse order.
            QCOMPARE(dialog.tasks()->item(1)->text(), QStringLiteral("乙规则"));
            QCOMPARE(dialog.tasks()->item(2)->text(), QStringLiteral("甲规则"));
            QTest::mouseClick(dialog.okButton(), Qt::LeftButton);
            QCOMPARE(Dialogs::lastShown(), QStringLiteral("提示\n监视列表设置完毕"));
        }
        // The stored order is the order of the task list, with the rule already watched first and
        // the two added ones behind it.
        QVERIFY(gw::monitor::parseWatchList(stored().scoutList)
                == (std::vector<gw::monitor::WatchEntry> {
                    { ids[2], "丙规则" }, { ids[1], "乙规则" }, { ids[0], "甲规则" } }));

        // A new dialog has to find the three saved entries. Taking them all out must store an
        // empty string, not a list with blank lines.
        TaskManagerDialog empty;
        QTRY_VERIFY(empty.okButton()->isEnabled());
        QCOMPARE(empty.tasks()->count(), 3);
        for (int i = 0; i < 3; ++i)
            empty.tasks()->item(i)->setSelected(true);
        QTest::mouseClick(empty.removeButton(), Qt::LeftButton);
        QCOMPARE(empty.resources()->count(), 3);
        QVERIFY(empty.save());
        QCOMPARE(stored().scoutList, std::string());
    }
};

// The class with Q_OBJECT is defined in a source file, so its generated .moc has to be included
// after it; without that the program does not link.
QTEST_MAIN(MonitorDialogsTest)
#include "MonitorDialogsTest.moc"
