// A new user's first hour, through the windows only: from an empty home to a posted article and
// the run's summary, against a recorded Discuz! X3.5 and the demo news site.
#include "BasicPage.h"
#include "CollectorWindow.h"
#include "ContentPage.h"
#include "DemoSites.h"
#include "FixtureServer.h"
#include "GuiHome.h"
#include "LinesEdit.h"
#include "ListPage.h"
#include "RecordedForum.h"
#include "RuleEditor.h"
#include "RuleTree.h"
#include "TaskFrame.h"
#include "TestPage.h"
#include "core/collect/run/CollectionRun.h"
#include "core/store/Database.h"
#include "core/store/ForumStore.h"
#include "core/store/Home.h"
#include "core/store/RuleStore.h"
#include "forum/ForumDialog.h"
#include "forum/GridEditor.h"
#include "gui/DialogRunner.h"
#include "gui/Dialogs.h"
#include "gui/PresetDialog.h"
#include "gui/QtDispatcher.h"

#include <fstream>
#include <iterator>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTest>
#include <QTreeWidget>

using gw::gui::Dialogs;
using namespace gw::gwcollect;

class FirstHourTest : public QObject
{
    Q_OBJECT

private:
    GuiHome m_home;
    gw::demo::FixtureServer m_server;
    std::unique_ptr<gw::demo::DemoSource> m_source;
    std::unique_ptr<gw::test::RecordedForum> m_forum;

private slots:
    void initTestCase()
    {
        gw::store::Home::ensure();
        Dialogs::clear();
        m_source = std::make_unique<gw::demo::DemoSource>(m_server);
        m_forum = std::make_unique<gw::test::RecordedForum>(m_server, gw::test::RecordedForum::Kind::Discuz,
                                                            "discuzx35-utf8", "utf-8", 0);
        m_server.start();
    }

    void cleanupTestCase()
    {
        gw::gui::setDialogDriver({});
        m_server.stop(); // the forum's handlers use its recording
    }

    void fromAnEmptyHomeToAPostedArticle()
    {
        {
            gw::store::Database db;
            QVERIFY(gw::store::ForumStore(db).names().empty());
            QVERIFY(gw::store::RuleStore(db).titles().empty());
        }

        // A forum from the Discuz! X3.5 preset, an account and the board, saved, logged in.
        ForumDialog site;
        QSignalSpy loaded(&site, &ForumDialog::forumLoaded);
        QTRY_COMPARE_WITH_TIMEOUT(loaded.count(), 1, 20000);
        gw::gui::setDialogDriver([this](QDialog& shown) {
            auto* presets = qobject_cast<gw::gui::PresetDialog*>(&shown);
            QVERIFY(presets);
            presets->presetBox()->setCurrentIndex(presets->presetBox()->findText(QStringLiteral("Discuz! X3.5")));
            presets->urlEdit()->setText(QString::fromStdString(m_server.url("/")));
            presets->nameEdit()->setText(QStringLiteral("我的论坛"));
            shown.accept();
        });
        site.newFromPreset();
        gw::gui::setDialogDriver({});
        QTRY_COMPARE_WITH_TIMEOUT(site.forumBox()->currentText(), QStringLiteral("我的论坛"), 20000);
        site.users()->addRow(QStringLiteral("gwposter1"), QStringLiteral("poster-pw-1"));
        site.boards()->addRow(QStringLiteral("3"), QStringLiteral("采集测试"));
        QSignalSpy saved(&site, &ForumDialog::saved);
        site.save();
        QTRY_COMPARE_WITH_TIMEOUT(saved.count(), 1, 20000);
        QCOMPARE(saved.at(0).at(0).toBool(), true);
        QSignalSpy loggedIn(&site, &ForumDialog::loginFinished);
        site.quickLogin();
        QTRY_COMPARE_WITH_TIMEOUT(loggedIn.count(), 1, 20000);
        QVERIFY2(site.results()->toPlainText().contains(QStringLiteral("gwposter1 登录成功")),
                 qPrintable(site.results()->toPlainText()));

        // A rule, no category made first; its list test finds the articles.
        RuleEditor editor;
        QSignalSpy choices(&editor, &RuleEditor::choicesLoaded);
        QTRY_VERIFY_WITH_TIMEOUT(choices.count() > 0, 20000);
        BasicPage* basic = editor.basicPage();
        basic->titleEdit()->setText(QStringLiteral("我的第一个规则"));
        basic->urlEdit()->setText(QString::fromStdString(m_server.url("/news/list.html")));
        basic->forumBox()->setCurrentText(QStringLiteral("我的论坛"));
        QTRY_VERIFY_WITH_TIMEOUT(basic->boardBox()->count() > 0, 20000);
        ListPage* list = editor.listPage();
        list->startEdit()->setText(QString::fromUtf8(gw::demo::DemoSource::kListStart));
        list->endEdit()->setText(QString::fromUtf8(gw::demo::DemoSource::kListEnd));
        list->includeEdit()->setPlainText(QStringLiteral("/"));
        list->excludeEdit()->setPlainText(QStringLiteral("/ad/")); // the list's advertisement
        ContentPage* content = editor.contentPage();
        content->titleStartEdit()->setText(QStringLiteral("<h1>"));
        content->titleEndEdit()->setText(QStringLiteral("</h1>"));
        content->bodyStartEdit()->setText(QString::fromUtf8(gw::demo::DemoSource::kBodyStart));
        content->bodyEndEdit()->setText(QString::fromUtf8(gw::demo::DemoSource::kBodyEnd));
        editor.showPage(RuleEditor::kTestPage);
        TestPage* test = editor.testPage();
        QSignalSpy tested(test, &TestPage::testFinished);
        test->runListTest();
        QTRY_COMPARE_WITH_TIMEOUT(tested.count(), 1, 20000);
        QVERIFY(test->links()->topLevelItemCount() >= 3);
        QVERIFY(test->markerNote()->isHidden());
        editor.save();
        QTRY_VERIFY_WITH_TIMEOUT(!editor.busy(), 20000);
        QCOMPARE(Dialogs::lastShown(), QStringLiteral("提示\n当前信息保存完毕!"));

        // The collector shows it under the default category; a run posts and says what it did.
        gw::gui::QtDispatcher dispatcher;
        CollectorWindow window(dispatcher);
        QTRY_VERIFY_WITH_TIMEOUT(!window.busy(), 20000);
        gw::store::Database db;
        const int ruleId = gw::store::RuleStore(db).idOf("我的第一个规则").value_or(0);
        QVERIFY(ruleId > 0);
        QTRY_VERIFY_WITH_TIMEOUT(window.ruleTree()->findRule(ruleId), 20000);
        QCOMPARE(window.ruleTree()->findRule(ruleId)->parent()->text(0),
                 QString::fromUtf8(gw::store::RuleStore::kDefaultCategory));
        TaskFrame* frame = window.openRun(ruleId, QStringLiteral("我的第一个规则"));
        QTRY_VERIFY_WITH_TIMEOUT(frame->loaded(), 20000);
        Dialogs::setNextAnswer(false); // the monitor is not started
        QTest::mouseClick(frame->startButton(), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(frame->run() && frame->run()->finished(), 60000);
        const auto posts = m_forum->posts();
        QVERIFY(!posts.empty());
        QTRY_VERIFY_WITH_TIMEOUT(!frame->summaryLabel()->isHidden(), 20000);
        const QString summary = frame->summaryLabel()->text();
        QVERIFY2(summary.contains(QStringLiteral("发布 %1 篇").arg(posts.size())), qPrintable(summary));
        QString statuses;
        for (int row = 0; row < frame->articles()->topLevelItemCount(); ++row)
            statuses += frame->articles()->topLevelItem(row)->text(2) + QLatin1Char('\n');
        QVERIFY2(summary.contains(QStringLiteral("失败 0 篇")), qPrintable(summary + QLatin1Char('\n') + statuses));
        // The run's lines stay in its log after the tab is gone.
        QVERIFY(frame->logButton()->isEnabled());
        const std::string log = [&] {
            std::ifstream in(frame->log()->file());
            return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        }();
        QVERIFY2(log.find("提交完成") != std::string::npos, log.c_str());
        QVERIFY2(log.find(summary.toStdString()) != std::string::npos, log.c_str());
        QVERIFY(frame->log()->file().parent_path() == gw::store::Home::path() / "logs");
        window.closeRun(frame);
        QTRY_VERIFY_WITH_TIMEOUT(window.frames().isEmpty(), 20000);
    }
};

QTEST_MAIN(FirstHourTest)
#include "FirstHourTest.moc"
