#include "RuleEditor.h"
#include "AttachPage.h"
#include "BasicPage.h"
#include "ContentPage.h"
#include "CopyRuleDialog.h"
#include "DemoSites.h"
#include "DemoStore.h"
#include "FixtureServer.h"
#include "FlagBox.h"
#include "GuiHome.h"
#include "ItemDialog.h"
#include "ItemsPage.h"
#include "LinesEdit.h"
#include "ListPage.h"
#include "PairDialog.h"
#include "ReplacementListEditor.h"
#include "RuleCommands.h"
#include "RuleTree.h"
#include "TestPage.h"
#include "TextTabsDialog.h"
#include "core/store/Database.h"
#include "core/store/Home.h"
#include "core/store/IniFile.h"
#include "core/store/RuleSamples.h"
#include "core/store/RuleStore.h"
#include "core/text/Identity.h"
#include "exchange/RuleExportDialog.h"
#include "exchange/RuleImportDialog.h"
#include "gui/BackgroundTask.h"
#include "gui/DialogRunner.h"
#include "gui/Dialogs.h"
#include "gui/FieldDialog.h"
#include "gui/QuickShareDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>
#include <QTextDocument>
#include <QTreeWidget>

#include <nlohmann/json.hpp>

#include <fstream>

using gw::gui::Dialogs;
using namespace gw::gwcollect;

class RuleEditorTest : public QObject
{
    Q_OBJECT

private:
    GuiHome m_home;
    gw::demo::FixtureServer m_server;
    std::unique_ptr<gw::demo::DemoSource> m_source;
    std::unique_ptr<gw::demo::DemoShareForum> m_share;
    std::unique_ptr<gw::demo::DemoForum> m_forum;
    std::unique_ptr<gw::store::Database> m_db;
    int m_forumId = 0;
    // Id of the stored demo rule. Several slots edit or read this one record, so a change made in
    // one is seen by those after it.
    int m_demoRule = 0;

    // Waits up to 20 seconds for the editor's background work. The macro returns from this helper
    // and not from the calling slot, so after a timeout the failure is recorded and the caller's
    // next line still runs.
    static void idle(RuleEditor& editor) { QTRY_VERIFY_WITH_TIMEOUT(!editor.busy(), 20000); }

    // The fields in which two rules differ, for a failure message.
    static QString differences(const gw::model::Rule& a, const gw::model::Rule& b)
    {
        QString names;
        for (const auto& field : gw::model::Rule::fields()) {
            const bool same = std::visit([&](auto member) { return a.*member == b.*member; }, field.member);
            if (!same)
                names += QString::fromUtf8(field.name.data(), static_cast<int>(field.name.size())) + QLatin1Char(' ');
        }
        return names;
    }

    static std::string readBytes(const std::filesystem::path& path)
    {
        // Binary mode and istreambuf_iterator keep every byte, including line ends and blanks. A
        // file that cannot be opened yields an empty string rather than an error, so callers have
        // to check for that.
        std::ifstream in(path, std::ios::binary);
        return { std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>() };
    }

private slots:
    void initTestCase()
    {
        gw::store::Home::ensure();
        Dialogs::clear();
        m_source = std::make_unique<gw::demo::DemoSource>(m_server);
        m_share = std::make_unique<gw::demo::DemoShareForum>(m_server);
        m_forum = std::make_unique<gw::demo::DemoForum>(m_server);
        m_server.start();
        m_db = std::make_unique<gw::store::Database>();
        m_forumId = gw::demo::storeDemoForum(*m_db, m_server.url("/forum"));
        m_demoRule = gw::demo::storeDemoRule(*m_db, m_forumId, m_server.url(""));
    }

    // Runs before each test slot, so lastShown() cannot return a message left over from the
    // previous one.
    void init() { Dialogs::clear(); }
    // Runs after each slot, also after a failed one. Some drivers capture locals of the slot by
    // reference, so they must be dropped once it has returned.
    void cleanup() { gw::gui::setDialogDriver({}); }

    void aRuleIsBuiltThroughThePagesTestedSavedAndReopened()
    {
        RuleEditor editor;
        QSignalSpy choices(&editor, &RuleEditor::choicesLoaded);
        QTRY_VERIFY_WITH_TIMEOUT(choices.count() > 0, 20000);
        QCOMPARE(editor.windowTitle(), QStringLiteral("GW规则编辑器"));
        BasicPage* basic = editor.basicPage();
        basic->titleEdit()->setText(QStringLiteral("新建的规则"));
        // A blank list address is refused and nothing is stored.
        editor.save();
        idle(editor);
        QCOMPARE(Dialogs::lastShown(), QStringLiteral("错误\n请输入完整信息。"));
        QVERIFY(!gw::store::RuleStore(*m_db).exists("新建的规则"));

        basic->urlEdit()->setText(QString::fromStdString(m_server.url("/news/list.html")));
        basic->forumBox()->setCurrentText(QStringLiteral("演示论坛"));
        QTRY_VERIFY_WITH_TIMEOUT(basic->boardBox()->count() > 0, 20000);
        basic->categoryBox()->setCurrentText(QString::fromUtf8(gw::demo::kDemoCategory));
        // Login fields: an empty default value is not stored; the dialog fills a row.
        gw::gui::setDialogDriver([](QDialog& dialog) {
            auto* field = qobject_cast<gw::gui::FieldDialog*>(&dialog);
            QVERIFY(field);
            field->nameEdit()->setText(QStringLiteral("user"));
            field->valueEdit()->setText(QStringLiteral("login-secret"));
            field->confirm();
        });
        basic->addFieldButton()->click();
        new QTreeWidgetItem(basic->loginFields(), { QStringLiteral("empty"), QString(), QString() });

        ListPage* list = editor.listPage();
        list->startEdit()->setText(QString::fromUtf8(gw::demo::DemoSource::kListStart));
        list->endEdit()->setText(QString::fromUtf8(gw::demo::DemoSource::kListEnd));
        list->includeEdit()->setPlainText(QStringLiteral("/"));
        ContentPage* content = editor.contentPage();
        content->titleStartEdit()->setText(QStringLiteral("<h1>"));
        content->titleEndEdit()->setText(QStringLiteral("</h1>"));
        content->bodyStartEdit()->setText(QString::fromUtf8(gw::demo::DemoSource::kBodyStart));
        content->bodyEndEdit()->setText(QString::fromUtf8(gw::demo::DemoSource::kBodyEnd));
        QVERIFY(content->clearTags()->box(QStringLiteral("TD"))->isChecked()); // a new rule's defaults
        QVERIFY(content->synonymsBox()->isChecked()); // 同义词替换 on, as rules always had it
        content->synonymsBox()->setChecked(false);
        QVERIFY(!content->similarBox()->isChecked()); // 相似文章不发 off: nothing changes for a rule
        content->similarBox()->setChecked(true);
        QVERIFY(!content->renderWaitEdit()->isEnabled()); // nothing rendered: nothing to wait for
        content->pagingTabs()->setCurrentIndex(1);
        content->nextStartEdit()->setText(QStringLiteral("<a class=next href='"));
        content->nextEndEdit()->setText(QStringLiteral("'>下一页"));

        // A pattern shows its mistake as it is typed; a repeated pattern is refused.
        ItemsPage* items = editor.itemsPage();
        QString shownError;
        gw::gui::setDialogDriver([&](QDialog& dialog) {
            auto* pair = qobject_cast<PairDialog*>(&dialog);
            QVERIFY(pair);
            pair->patternEdit()->setText(QStringLiteral("第(页"));
            shownError = pair->patternError()->text();
            // Not taken: it would fail every article.
            pair->replacementEdit()->setText(QStringLiteral("x"));
            pair->confirm();
            QVERIFY(pair->result() != QDialog::Accepted);
            QVERIFY(Dialogs::lastShown().startsWith(QStringLiteral("错误\n匹配表达式有错误，第 4 个字符处：")));
            pair->patternEdit()->setText(QStringLiteral("第(.)页"));
            pair->replacementEdit()->setText(QStringLiteral("第$1部分"));
            pair->confirm();
        });
        items->bodyRewrites()->addButton()->click();
        QVERIFY2(shownError.startsWith(QStringLiteral("第 4 个字符处：")), qPrintable(shownError));
        QCOMPARE(items->bodyRewrites()->list()->topLevelItemCount(), 1);
        items->bodyRewrites()->addButton()->click();
        QCOMPARE(items->bodyRewrites()->list()->topLevelItemCount(), 1);
        QCOMPARE(Dialogs::lastShown(), QStringLiteral("错误\n该匹配表达式已在列表中，请修改那一行。"));

        // A new quote item opens with UBB conversion on.
        gw::gui::setDialogDriver([](QDialog& dialog) {
            auto* item = qobject_cast<ItemDialog*>(&dialog);
            QVERIFY(item);
            QCOMPARE(item->windowTitle(), QStringLiteral("引用元素修改"));
            QVERIFY(item->ubbBox()->isChecked());
            item->nameEdit()->setText(QStringLiteral("来源"));
            item->field("StartStr")->setText(QStringLiteral("来源："));
            item->field("EndStr")->setText(QStringLiteral("<"));
            item->confirm();
        });
        items->addItem(ItemDialog::kQuote);
        gw::gui::setDialogDriver([](QDialog& dialog) {
            auto* item = qobject_cast<ItemDialog*>(&dialog);
            item->typeBox()->setCurrentIndex(0);
            item->nameEdit()->setText(QStringLiteral("前缀"));
            item->field("StartStr")->setText(QStringLiteral("[转]"));
            item->confirm();
        });
        items->addItem(ItemDialog::kInsert);
        QCOMPARE(items->list()->topLevelItemCount(), 2);

        // The tests take the rule as it stands on the pages.
        editor.showPage(RuleEditor::kTestPage);
        TestPage* test = editor.testPage();
        QSignalSpy finished(test, &TestPage::testFinished);
        test->runListTest();
        QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, 20000);
        QVERIFY(test->links()->topLevelItemCount() >= 3);
        QCOMPARE(test->links()->topLevelItem(0)->text(0), QStringLiteral("第一篇文章的完整标题"));
        QVERIFY(test->codeView(QStringLiteral("HTML返回代码"))->toPlainText().contains(QStringLiteral("第二篇")));
        // A piece of the page's code selected becomes a marker.
        {
            QPlainTextEdit* code = test->codeView(QStringLiteral("HTML返回代码"));
            code->setTextCursor(code->document()->find(QStringLiteral("第二篇")));
            const QString before = content->titleStartEdit()->text();
            test->pickMarker(TestPage::Marker::TitleStart);
            QCOMPARE(content->titleStartEdit()->text(), QStringLiteral("第二篇"));
            content->titleStartEdit()->setText(before);
        }
        // A replacement is tried on the page fetched as it is typed.
        QString trial;
        gw::gui::setDialogDriver([&](QDialog& dialog) {
            auto* pair = qobject_cast<PairDialog*>(&dialog);
            QVERIFY(pair);
            pair->patternEdit()->setText(QStringLiteral("第(二)篇"));
            pair->replacementEdit()->setText(QStringLiteral("第$1部分"));
            trial = pair->trial()->text();
            pair->patternEdit()->setText(QStringLiteral("没有这样的文字"));
            QCOMPARE(pair->trial()->text(), QStringLiteral("测试页面上没有匹配的内容。"));
            dialog.reject();
        });
        items->bodyRewrites()->addButton()->click();
        QVERIFY2(trial.startsWith(QStringLiteral("测试页面上匹配 1 处；第一处“第二篇”替换为“第二部分”")),
                 qPrintable(trial));
        test->links()->setCurrentItem(test->links()->topLevelItem(0));
        emit test->links()->itemDoubleClicked(test->links()->topLevelItem(0), 0);
        QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 2, 20000);
        QCOMPARE(test->titleEdit()->text(), QStringLiteral("第一篇文章的完整标题"));
        QVERIFY(test->bodyView()->toPlainText().contains(QStringLiteral("第三部分")));
        QVERIFY(test->markerNote()->isHidden());

        // A site that does not answer and a marker the page lacks are said, not an empty list.
        const QString listUrl = basic->urlEdit()->text();
        basic->urlEdit()->setText(QStringLiteral("http://127.0.0.1:1/list.html"));
        test->runListTest();
        QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 3, 20000);
        QVERIFY2(test->markerNote()->text().startsWith(QStringLiteral("没有取得页面：")),
                 qPrintable(test->markerNote()->text()));
        basic->urlEdit()->setText(listUrl);
        const QString listStart = list->startEdit()->text();
        list->startEdit()->setText(QStringLiteral("<div id=nowhere>"));
        test->runListTest();
        QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 4, 20000);
        QVERIFY2(test->markerNote()->text().startsWith(QStringLiteral("没有找到链接：")),
                 qPrintable(test->markerNote()->text()));
        list->startEdit()->setText(listStart);
        test->runListTest(); // the links back for what follows
        QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 5, 20000);
        QVERIFY(test->markerNote()->isHidden());

        // The command line's content test says the same, once the rule is stored.
        editor.save();
        idle(editor);
        QCOMPARE(Dialogs::lastShown(), QStringLiteral("提示\n当前信息保存完毕!"));
        QProcess gw;
        gw.start(QStringLiteral(GW_EXECUTABLE),
                 { QStringLiteral("extract"), QStringLiteral("新建的规则"), QStringLiteral("--url"),
                   test->linkBox()->currentText(), QStringLiteral("--title"), test->titleEdit()->text() });
        QVERIFY(gw.waitForFinished(30000));
        const auto extracted = nlohmann::json::parse(gw.readAllStandardOutput().toStdString());
        QCOMPARE(QString::fromStdString(extracted["body"]), test->bodyView()->toPlainText());
        QCOMPARE(QString::fromStdString(extracted["title"]), test->titleEdit()->text());

        gw::store::Database db;
        const auto stored = gw::store::RuleStore(db).findByTitle("新建的规则").value_or(gw::model::Rule {});
        QVERIFY(stored.id > 0);
        QCOMPARE(stored.forumId, m_forumId);
        QCOMPARE(
            stored.categoryId,
            gw::text::toId(std::to_string(gw::store::RuleStore(db).categoryId(gw::demo::kDemoCategory).value_or(0))));
        QCOMPARE(stored.loginFields, std::string("user=login-secret\r\n"));
        QCOMPARE(stored.articleNextStart, std::string("<a class=next href='"));
        QVERIFY(stored.skipSynonyms);
        QVERIFY(stored.skipSimilar);
        QCOMPARE(stored.render, 0);
        QCOMPARE(stored.renderTimeout, 0); // the default stays the default
        QCOMPARE(gw::store::RuleStore(db).itemsOf(stored.id).size(), std::size_t(2));

        // Removing an item and closing without saving leaves it stored.
        items->list()->setCurrentItem(items->list()->topLevelItem(0));
        items->removeSelected();
        QCOMPARE(items->list()->topLevelItemCount(), 1);
        editor.close();
        QCOMPARE(gw::store::RuleStore(db).itemsOf(stored.id).size(), std::size_t(2));

        // Reopened, the pages show what was stored; a taken title is refused.
        RuleEditor again(stored.id);
        QSignalSpy loaded(&again, &RuleEditor::ruleLoaded);
        QTRY_COMPARE_WITH_TIMEOUT(loaded.count(), 1, 20000);
        QCOMPARE(again.basicPage()->titleEdit()->text(), QStringLiteral("新建的规则"));
        QCOMPARE(again.basicPage()->forumBox()->currentText(), QStringLiteral("演示论坛"));
        QCOMPARE(again.itemsPage()->list()->topLevelItemCount(), 2);
        QVERIFY(!again.contentPage()->synonymsBox()->isChecked());
        QVERIFY(again.contentPage()->similarBox()->isChecked());
        // Rendering, as the page hands it to the rule.
        again.contentPage()->renderBox()->setCurrentIndex(3);
        QVERIFY(again.contentPage()->renderWaitEdit()->isEnabled());
        again.contentPage()->renderWaitEdit()->setText(QStringLiteral("#artbody p"));
        again.contentPage()->renderTimeoutBox()->setValue(15);
        const auto rendering = again.currentRule();
        QCOMPARE(rendering.render, 3);
        QCOMPARE(rendering.renderWait, std::string("#artbody p"));
        QCOMPARE(rendering.renderTimeout, 15);
        again.contentPage()->renderBox()->setCurrentIndex(0);
        again.contentPage()->renderWaitEdit()->clear();
        QVERIFY2(again.currentRule() == stored, qPrintable(differences(again.currentRule(), stored)));
        // The batch fields stay when the paging tab says there is none.
        ListPage* pages = again.listPage();
        pages->pagingTabs()->setCurrentIndex(2);
        pages->batchUrlEdit()->setText(QStringLiteral("list_{page}.html"));
        again.save();
        idle(again);
        pages->pagingTabs()->setCurrentIndex(0);
        pages->batchUrlEdit()->setText(QStringLiteral("not stored"));
        again.save();
        idle(again);
        const auto unpaged = gw::store::RuleStore(db).find(stored.id).value_or(gw::model::Rule {});
        QCOMPARE(unpaged.listPaging, 0);
        QCOMPARE(unpaged.listBatchUrl, std::string("list_{page}.html"));
        again.basicPage()->titleEdit()->setText(QStringLiteral("演示规则"));
        again.save();
        idle(again);
        QCOMPARE(Dialogs::lastShown(), QStringLiteral("错误\n规则名称“演示规则”已被其他规则使用，请修改规则名称。"));
        QCOMPARE(gw::store::RuleStore(db).find(stored.id).value_or(gw::model::Rule {}).title,
                 std::string("新建的规则"));
    }

    void rulesAreCopiedExportedWithoutSecretsAndImportedUnderAFreeName()
    {
        RuleEditor editor;
        RuleTree* tree = editor.tree();
        QTRY_VERIFY_WITH_TIMEOUT(tree->findRule(m_demoRule), 20000);
        {
            gw::store::Database db;
            auto rule = gw::store::RuleStore(db).find(m_demoRule).value_or(gw::model::Rule {});
            rule.loginFields = "user=demo-login\r\npass=demo-secret\r\n";
            rule.ftpPassword = "ftp-secret";
            gw::store::RuleStore(db).saveBasics(rule);
            gw::store::RuleStore(db).saveDetails(rule);
        }
        RuleCommands* commands = editor.commands();
        tree->setCurrentItem(tree->findRule(m_demoRule));
        gw::gui::setDialogDriver([](QDialog& dialog) {
            auto* copy = qobject_cast<CopyRuleDialog*>(&dialog);
            QVERIFY(copy);
            copy->confirm(); // the same name
            QCOMPARE(Dialogs::lastShown(), QStringLiteral("错误\n规则名称冲突，请修改新规则名称"));
            copy->newNameEdit()->setText(QStringLiteral("演示规则副本"));
            copy->confirm();
        });
        commands->copyRule();
        QTRY_COMPARE_WITH_TIMEOUT(Dialogs::lastShown(),
                                  QStringLiteral("提示\n规则复制完成，请注意修改新规则的采集地址和发布版块等信息！"),
                                  20000);
        QVERIFY(gw::store::RuleStore(*m_db).exists("演示规则副本"));

        const auto packet = gw::store::Home::path() / "演示规则.gwr";
        gw::gui::setDialogDriver([](QDialog& dialog) {
            auto* exporter = qobject_cast<RuleExportDialog*>(&dialog);
            QVERIFY(exporter);
            QTRY_COMPARE_WITH_TIMEOUT(exporter->rules()->currentText(), QStringLiteral("演示规则"), 20000);
            exporter->confirm();
            QTRY_VERIFY_WITH_TIMEOUT(dialog.result() == QDialog::Accepted, 20000);
        });
        tree->setCurrentItem(tree->findRule(m_demoRule));
        Dialogs::setNextFileName(QString::fromStdString(packet.string())); // where the user saves it
        commands->exportRule();
        QCOMPARE(Dialogs::lastShown(),
                 QStringLiteral("提示\n资源网站规则文件制作完成：") + QString::fromStdString(packet.string()));
        const std::string bytes = readBytes(packet);
        QVERIFY(!bytes.empty());
        for (const char* secret : { "demo-secret", "demo-login", "ftp-secret" })
            QVERIFY2(bytes.find(secret) == std::string::npos, secret);

        // The packet's name is taken: warned on choosing and again on confirming; a free name imports.
        gw::gui::setDialogDriver([&](QDialog& dialog) {
            auto* importer = qobject_cast<RuleImportDialog*>(&dialog);
            QVERIFY(importer);
            importer->pathEdit()->setText(QString::fromStdString(packet.string()));
            importer->fileChosen(importer->pathEdit()->text());
            QTRY_VERIFY_WITH_TIMEOUT(importer->confirmButton()->isEnabled(), 20000);
            QCOMPARE(Dialogs::lastShown(), QStringLiteral("警告\n资源网站规则文件名称冲突，请首先修改规则名称"));
            QCOMPARE(importer->nameEdit()->text(), QStringLiteral("演示规则"));
            importer->confirm();
            QTRY_COMPARE_WITH_TIMEOUT(Dialogs::lastShown(),
                                      QStringLiteral("警告\n本地已有同名规则，请首先修改规则名称"), 20000);
            importer->nameEdit()->setText(QStringLiteral("导入的规则"));
            importer->confirm();
            QTRY_VERIFY_WITH_TIMEOUT(dialog.result() == QDialog::Accepted, 20000);
        });
        commands->importRule();
        QCOMPARE(Dialogs::lastShown(), QStringLiteral("恭喜你\n规则已经安装完毕"));
        const auto imported = gw::store::RuleStore(*m_db).findByTitle("导入的规则").value_or(gw::model::Rule {});
        QCOMPARE(imported.loginFields, std::string("user=\r\npass=\r\n"));
        QVERIFY(imported.ftpPassword.empty());

        // As a user does it: the path typed, a free name typed first, the button clicked; and the
        // same packet once more under another free name.
        for (const char* name : { "再次导入的规则", "第三次导入的规则" }) {
            gw::gui::setDialogDriver([&](QDialog& dialog) {
                auto* importer = qobject_cast<RuleImportDialog*>(&dialog);
                QVERIFY(importer);
                importer->nameEdit()->setText(QString::fromUtf8(name));
                importer->pathEdit()->setText(QString::fromStdString(packet.string()));
                emit importer->pathEdit()->editingFinished();
                QTRY_VERIFY_WITH_TIMEOUT(importer->confirmButton()->isEnabled(), 20000);
                QCOMPARE(importer->nameEdit()->text(), QString::fromUtf8(name));
                Dialogs::clear();
                QTest::mouseClick(importer->confirmButton(), Qt::LeftButton);
                QTRY_VERIFY_WITH_TIMEOUT(dialog.result() == QDialog::Accepted, 20000);
                QCOMPARE(Dialogs::lastShown(), QStringLiteral("恭喜你\n规则已经安装完毕"));
            });
            commands->importRule();
            QCOMPARE(Dialogs::lastShown(), QStringLiteral("恭喜你\n规则已经安装完毕"));
            QVERIFY(gw::store::RuleStore(*m_db).exists(name));
        }
    }

    // Publishes the demo rule to the share forum through the dialog's two pages, login and then
    // publishing, and opens a second dialog to see what was remembered.
    void aRuleIsSharedAndTheLoginRemembered()
    {
        auto settings = gw::store::IniFile::load(gw::store::Home::settingsPath());
        settings.write("QuickShare", "ServerURL", m_server.url("/share/"));
        // The address must be in the settings file before the dialog is created, so that it talks
        // to the fixture server.
        settings.save(gw::store::Home::settingsPath());

        gw::gui::QuickShareDialog dialog(QStringLiteral("演示规则"), false);
        QVERIFY(!dialog.onPublishPage());
        // The code picture and the title are filled in from the background; the constructor leaves
        // the dialog on the login page.
        QTRY_VERIFY_WITH_TIMEOUT(!dialog.picture()->pixmap().isNull(), 20000);
        QTRY_COMPARE_WITH_TIMEOUT(dialog.titleEdit()->text(), QStringLiteral("演示规则"), 20000);
        dialog.userEdit()->setText(QStringLiteral("sharer"));
        dialog.passwordEdit()->setText(QStringLiteral("pw"));
        dialog.codeEdit()->setText(QStringLiteral("1234"));
        // The password is not to be kept, which is why the second dialog must open with an empty
        // password field although the login still counts.
        dialog.savePassword()->setChecked(false);
        dialog.login();
        QTRY_VERIFY_WITH_TIMEOUT(dialog.onPublishPage(), 20000);
        QCOMPARE(Dialogs::lastShown(), QStringLiteral("提示\n登录成功，您可以发布您的成果了：）"));
        dialog.descriptionEdit()->setPlainText(QStringLiteral("演示用的规则"));
        QSignalSpy published(&dialog, &gw::gui::QuickShareDialog::published);
        dialog.publish();
        QTRY_COMPARE_WITH_TIMEOUT(published.count(), 1, 20000);
        // The signal's first argument tells success from failure, so a count of 1 alone would not
        // prove that the rule was published.
        QCOMPARE(published.at(0).at(0).toBool(), true);
        QCOMPARE(Dialogs::lastShown(), QStringLiteral("提示\n规则发布成功，非常感谢您的共享！！！"));
        const auto posts = m_share->posts();
        QCOMPARE(posts.size(), std::size_t(1));
        QVERIFY(posts[0].fields.at("atc_title").starts_with("演示规则 GW版本：【"));
        // The text searched for was stored in the demo rule by the copy and export test, which
        // runs earlier because Qt Test keeps declaration order.
        QVERIFY(posts[0].fileContent.find("demo-secret") == std::string::npos);

        // Within the 30 days the next dialog opens on publishing.
        gw::gui::QuickShareDialog next(QStringLiteral("演示规则"), false);
        // Checked without waiting: the page is chosen in the constructor from the remembered
        // login.
        QVERIFY(next.onPublishPage());
        QVERIFY(next.passwordEdit()->text().isEmpty());
    }

    // Reads the login form of the demo forum into the field rows, fills in a user and sends it,
    // then checks the answer page and its cookies.
    void theSourceLoginIsAnalysedAndTried()
    {
        RuleEditor editor;
        BasicPage* basic = editor.basicPage();
        basic->analyseButton()->click();
        QCOMPARE(Dialogs::lastShown(), QStringLiteral("错误\n请填写登录地址！"));
        basic->loginUrlEdit()->setText(QString::fromStdString(m_server.url("/forum/login.php")));
        basic->analyseButton()->click();
        QTRY_VERIFY2_WITH_TIMEOUT(basic->loginFields()->topLevelItemCount() > 0, qPrintable(Dialogs::lastShown()),
                                  20000);
        // Rows may appear before the analysis has ended; the button is enabled again when it has,
        // and the rows are read after that.
        QTRY_VERIFY_WITH_TIMEOUT(basic->analyseButton()->isEnabled(), 20000);
        QStringList rows;
        for (int i = 0; i < basic->loginFields()->topLevelItemCount(); ++i) {
            const QTreeWidgetItem* row = basic->loginFields()->topLevelItem(i);
            // Name and value are joined so that one contains() checks both, for example
            // cookietime|3600.
            rows << row->text(0) + QLatin1Char('|') + row->text(2);
        }
        QVERIFY2(rows.contains(QStringLiteral("formhash|fh123")), qPrintable(rows.join(QLatin1Char(' '))));
        QVERIFY(rows.contains(QStringLiteral("cookietime|3600")));
        QCOMPARE(basic->postUrlEdit()->text(), QString::fromStdString(m_server.url("/forum/login.php?action=login")));

        for (int i = 0; i < basic->loginFields()->topLevelItemCount(); ++i) {
            // Rows are found by name because their order comes from the form; hidden fields such
            // as formhash keep the values just read.
            QTreeWidgetItem* row = basic->loginFields()->topLevelItem(i);
            if (row->text(0) == QStringLiteral("username"))
                row->setText(2, QStringLiteral("alice"));
            if (row->text(0) == QStringLiteral("password"))
                row->setText(2, QStringLiteral("pw-alice"));
        }
        basic->testButton()->click();
        // The answer window is created as a child of the page once the reply is in, so findChild()
        // gives null until then.
        QTRY_VERIFY_WITH_TIMEOUT(basic->findChild<TextTabsDialog*>(QStringLiteral("loginTest")), 20000);
        auto* answer = basic->findChild<TextTabsDialog*>(QStringLiteral("loginTest"));
        QCOMPARE(answer->windowTitle(), QStringLiteral("登录信息测试"));
        QVERIFY(answer->tabText(QStringLiteral("返回源代码")).contains(QStringLiteral("登录成功，欢迎 alice")));
        QVERIFY(answer->tabText(QStringLiteral("Cookies信息")).contains(QStringLiteral("auth=alice")));
    }

    void aStoredRuleComesBackFromThePagesUnchanged()
    {
        RuleEditor editor(m_demoRule);
        QSignalSpy loaded(&editor, &RuleEditor::ruleLoaded);
        QTRY_COMPARE_WITH_TIMEOUT(loaded.count(), 1, 20000);
        idle(editor);
        const auto stored = *gw::store::RuleStore(*m_db).find(m_demoRule);
        QVERIFY(stored.attachmentTypes.find("\r\n") != std::string::npos); // lines survive the pages
        QVERIFY2(editor.currentRule() == stored, qPrintable(differences(editor.currentRule(), stored)));

        // Types to download with no way to find a file: said on the page.
        AttachPage* attach = editor.attachPage();
        QVERIFY(attach->setupWarning()->isHidden());
        attach->linkRuleEdit()->clear();
        for (QCheckBox* box : attach->media()->findChildren<QCheckBox*>())
            box->setChecked(false);
        attach->typesEdit()->setPlainText(QStringLiteral("jpg"));
        QVERIFY(!attach->setupWarning()->isHidden());
        attach->linkRuleEdit()->setText(QStringLiteral("attach.php"));
        QVERIFY(attach->setupWarning()->isHidden());
    }

    void theTreeMarksARuleWhoseCheckFailed()
    {
        {
            gw::store::Database db;
            gw::store::RuleSamples(db).saveCheck(m_demoRule, gw::store::CheckVerdict::Broken, "正文为空");
        }
        RuleEditor editor;
        QTRY_VERIFY_WITH_TIMEOUT(editor.tree()->findRule(m_demoRule), 20000);
        QTreeWidgetItem* node = editor.tree()->findRule(m_demoRule);
        QVERIFY(node->data(0, RuleTree::kBrokenRole).toBool());
        QVERIFY(node->toolTip(0).contains(QStringLiteral("正文为空")));
        QVERIFY(!editor.tree()->findRule(0)); // nothing else marked
    }
};

// Supplies main() with a QApplication. The Q_OBJECT class is defined in a .cpp, so its moc output
// has to be included after the class.
QTEST_MAIN(RuleEditorTest)
#include "RuleEditorTest.moc"
