#include "ShrinkwellWindow.h"
#include "GuiHome.h"
#include "core/store/Compaction.h"
#include "core/store/Database.h"
#include "core/store/History.h"
#include "core/store/Home.h"
#include "core/store/RuleStore.h"
#include "gui/BackgroundTask.h"
#include "gui/Dialogs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

using gw::gui::Dialogs;
using gw::shrinkwell::ShrinkwellWindow;

class ShrinkwellWindowTest : public QObject
{
    Q_OBJECT

private:
    GuiHome m_home;

    int storeRule(const std::string& title)
    {
        gw::store::Database db;
        gw::model::Rule rule;
        rule.title = title;
        return gw::store::RuleStore(db).saveBasics(rule);
    }

    static int count(const char* where = "1")
    {
        gw::store::Database history;
        gw::store::Statement statement(history, std::string("SELECT COUNT(*) FROM HistoryInfo WHERE ") + where);
        statement.step();
        return statement.integer(0);
    }

    // The wait keeps the event loop running, so results from the background can arrive; the extra
    // processEvents() delivers what is still queued once busy() turns false.
    static void finishWork(ShrinkwellWindow& window)
    {
        QTRY_VERIFY_WITH_TIMEOUT(!window.work()->busy(), 20000);
        QCoreApplication::processEvents();
    }

private slots:
    void initTestCase()
    {
        gw::store::Home::ensure();
        Dialogs::clear();
    }

    void cleansARuleOrAllButNeverAGoneRuleAsAll()
    {
        const int a = storeRule("规则甲");
        const int b = storeRule("规则乙");
        {
            gw::store::Database history;
            const std::string today = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")).toStdString();
            gw::store::Statement insert(
                history, "INSERT INTO HistoryInfo (SiteID, URL, Title, FdateTemp) VALUES (?, ?, 't', ?)");
            int n = 0;
            for (const auto& [rule, time] : std::vector<std::pair<int, std::string>> {
                     { a, "08:00:00" }, { a, "23:59:59" }, { a, "00:00:00" }, { b, "12:00:00" }, { b, "13:00:00" } }) {
                insert.reset();
                insert.bindAll(rule, "http://x/" + std::to_string(++n), today + " " + time).run();
            }
        }
        ShrinkwellWindow window;
        window.show();
        QTRY_COMPARE(window.ruleBox()->count(), 2);
        QCOMPARE(window.fromEdit()->date(), QDate::currentDate());
        QCOMPARE(window.toEdit()->date(), QDate::currentDate());

        window.ruleBox()->setCurrentText(QStringLiteral("规则甲"));
        // Asked first: no deletes nothing.
        Dialogs::setNextAnswer(false);
        QTest::mouseClick(window.cleanButton(), Qt::LeftButton);
        finishWork(window);
        QVERIFY(Dialogs::lastShown().contains(QStringLiteral("将删除规则“规则甲”")));
        QCOMPARE(count(), 5);
        Dialogs::setNextAnswer(true);
        QTest::mouseClick(window.cleanButton(), Qt::LeftButton);
        finishWork(window);
        // Today from 00:00:01 to 23:59:59: the article stored at midnight stays.
        QCOMPARE(Dialogs::lastShown(), QStringLiteral("提示\n本次清理工作共删除数据2条"));
        QCOMPARE(count(), 3);

        // The rule goes away while the window shows it: refused, nothing else is touched.
        {
            gw::store::Database db;
            gw::store::RuleStore rules(db);
            rules.remove(*rules.idOf("规则乙"));
        }
        window.ruleBox()->setCurrentText(QStringLiteral("规则乙"));
        Dialogs::setNextAnswer(true);
        QTest::mouseClick(window.cleanButton(), Qt::LeftButton);
        finishWork(window);
        QVERIFY(Dialogs::lastShown().startsWith(QStringLiteral("错误\n规则“规则乙”已不存在")));
        QCOMPARE(count(), 1); // the rule's own articles went with it; the other rule's are kept

        window.allRules()->setChecked(true);
        QVERIFY(!window.ruleBox()->isEnabled());
        window.fromEdit()->setDate(QDate::currentDate().addDays(-1));
        Dialogs::setNextAnswer(true);
        QTest::mouseClick(window.cleanButton(), Qt::LeftButton);
        finishWork(window);
        QCOMPARE(Dialogs::lastShown(), QStringLiteral("提示\n本次清理工作共删除数据1条"));
        QCOMPARE(count(), 0);
    }

    void compactsOrSaysTheDatabaseIsInUse()
    {
        {
            gw::store::Database history;
            gw::store::Transaction group(history);
            for (int i = 0; i < 400; ++i)
                (gw::store::History(history).add(1, "http://big/" + std::to_string(i), false, std::string(4000, 'x'),
                                                 "t"),
                 true);
            group.commit();
            gw::store::History(history).removeBetween(0, "0000-00-00 00:00:00", "9999-12-31 23:59:59");
        }
        const auto file = gw::store::Home::databasePath();
        {
            gw::store::Database collector(file); // another program has the database open
            ShrinkwellWindow window;
            window.show();
            finishWork(window);
            window.pages()->setCurrentIndex(1);
            const auto before = gw::store::databaseSize(file);
            QTest::mouseClick(window.compactButton(), Qt::LeftButton);
            finishWork(window);
            // Said with what to do; the window stays for another try.
            QVERIFY(Dialogs::lastShown().startsWith(QStringLiteral("错误\n数据压缩失败：GW数据库正在被")));
            QVERIFY(window.isVisible());
            QCOMPARE(gw::store::databaseSize(file), before);
        }
        ShrinkwellWindow window;
        window.show();
        finishWork(window);
        const auto before = gw::store::databaseSize(file);
        Dialogs::setNextAnswer(false); // do not start the collector
        QTest::mouseClick(window.compactButton(), Qt::LeftButton);
        finishWork(window);
        QCOMPARE(Dialogs::lastShown(), QStringLiteral("提示\n数据压缩完成，是否启动GW主程序？"));
        QVERIFY(!window.isVisible());
        QVERIFY(gw::store::databaseSize(file) < before / 4);
    }
};

QTEST_MAIN(ShrinkwellWindowTest)
#include "ShrinkwellWindowTest.moc"
