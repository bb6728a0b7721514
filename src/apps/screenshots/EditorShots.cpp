// The rule editor, its dialogs, the packet dialogs and the quick-share dialog.
#include "BasicPage.h"
#include "CopyRuleDialog.h"
#include "FixtureServer.h"
#include "ItemDialog.h"
#include "PairDialog.h"
#include "RuleEditor.h"
#include "ScriptDialog.h"
#include "Shots.h"
#include "TestPage.h"
#include "core/collect/scripts/ExtensionManifest.h"
#include "core/store/ExchangeOperations.h"
#include "core/store/Home.h"
#include "core/store/IniFile.h"
#include "core/store/RuleStore.h"
#include "exchange/PluginExportDialog.h"
#include "exchange/PluginImportDialog.h"
#include "exchange/PluginUpdateDialog.h"
#include "exchange/RuleExportDialog.h"
#include "exchange/RuleImportDialog.h"
#include "gui/BackgroundTask.h"
#include "gui/FieldDialog.h"
#include "gui/QuickShareDialog.h"
#include "gui/Text.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTreeWidget>

namespace {

// For dialogs that load something in the background. It is a template so that work() can be called
// on the concrete dialog type; the wait comes after show(), so work begun by showing is covered
// too.
template <typename Dialog> bool shoot(Dialog& dialog, const QString& folder, const QString& name)
{
    dialog.show();
    settle([&] { return dialog.work()->busy(); });
    const bool ok = save(dialog, folder, name);
    dialog.close();
    return ok;
}

// For dialogs without a background task: one round of events is enough to lay them out and paint
// them.
bool shootPlain(QWidget& dialog, const QString& folder, const QString& name)
{
    dialog.show();
    settle();
    const bool ok = save(dialog, folder, name);
    dialog.close();
    return ok;
}

} // namespace

// Needs a running server and the id of a stored rule. Besides the pictures it leaves traces in the
// home folder: two packet files and a changed quick-share address in the settings.
bool editorWindows(const QString& folder, gw::demo::FixtureServer& server, int ruleId)
{
    using namespace gw::gwcollect;
    bool ok = true;
    RuleEditor editor(ruleId);
    editor.show();
    // basicPage() stays null until the editor has built its pages, so the first wait covers that,
    // and the second any work still going on once they exist.
    settle([&] { return editor.busy() || editor.basicPage() == nullptr; });
    settle([&] { return editor.busy(); });
    const QStringList pages = { QStringLiteral("basic"), QStringLiteral("list"), QStringLiteral("content"),
                                QStringLiteral("items"), QStringLiteral("attachments") };
    // The position in the list is also the page number given to showPage(), so the names must keep
    // the editor's page order: i = 2 shows the third page and writes gwcollect-editor-content.png.
    for (int i = 0; i < pages.size(); ++i) {
        editor.showPage(i);
        settle();
        ok &= save(editor, folder, QStringLiteral("gwcollect-editor-") + pages[i]);
    }
    editor.showPage(RuleEditor::kTestPage);
    TestPage* test = editor.testPage();
    test->runListTest();
    settle([&] { return test->running(); });
    ok &= save(editor, folder, QStringLiteral("gwcollect-editor-test-list"));
    // The content test follows the list test because it works on a link that the list test found;
    // the first one is chosen here.
    test->links()->setCurrentItem(test->links()->topLevelItem(0));
    test->linkBox()->setCurrentIndex(0);
    test->tabs()->setCurrentIndex(1);
    test->runContentTest();
    settle([&] { return test->running(); });
    ok &= save(editor, folder, QStringLiteral("gwcollect-editor-test-content"));
    test->tabs()->setCurrentIndex(2);
    settle();
    ok &= save(editor, folder, QStringLiteral("gwcollect-editor-test-code"));

    gw::store::Database db;
    const auto items = gw::store::RuleStore(db).itemsOf(ruleId);
    const QStringList kinds
        = { QStringLiteral("replace"), QStringLiteral("insert"), QStringLiteral("filter"), QStringLiteral("quote") };
    // The loop number serves as action code and as index into kinds, so kind 2 gives
    // gwcollect-item-filter.png. A stored item of that kind replaces the blank one; with several,
    // the last wins, as the search does not stop at the first.
    for (int kind = 0; kind < 4; ++kind) {
        auto item = ItemDialog::newItem(kind);
        for (const auto& stored : items) {
            if (stored.action == kind)
                item = stored;
        }
        ItemDialog dialog(item, { "subject", "message", "source" });
        ok &= shootPlain(dialog, folder, QStringLiteral("gwcollect-item-") + kinds[kind]);
    }
    PairDialog pair(QStringLiteral("第(.页"), QStringLiteral("第$1部分"));
    ok &= shootPlain(pair, folder, QStringLiteral("gwcollect-pair"));
    ScriptDialog scripts(gw::collect::listExtensions(gw::store::Home::extensionsPath()), "");
    // With no extension installed both lists stay empty, and the dialog is pictured that way.
    // Otherwise the first one is queued, so that both lists have a row to select.
    if (scripts.available()->count() > 0) {
        scripts.available()->setCurrentRow(0);
        scripts.enqueue();
        scripts.queued()->setCurrentRow(0);
    }
    ok &= shootPlain(scripts, folder, QStringLiteral("gwcollect-scripts"));
    gw::gui::FieldDialog field(gw::gui::Ui::tr("增加字段"), BasicPage::loginFieldChoices());
    field.setField(QStringLiteral("username"), QStringLiteral("{default}"));
    ok &= shootPlain(field, folder, QStringLiteral("gwcollect-login-field"));
    CopyRuleDialog copy(QStringLiteral("演示规则"));
    ok &= shootPlain(copy, folder, QStringLiteral("gwcollect-copy-rule"));

    RuleExportDialog ruleExport(QStringLiteral("演示规则"));
    ok &= shoot(ruleExport, folder, QStringLiteral("gwcollect-rule-export"));
    const auto packet = gw::store::Home::path() / "演示规则.gwr";
    // The export dialog above is only shown, so the packet that the import dialog opens is written
    // directly through the store.
    gw::store::exportRule(db, "演示规则", packet);
    RuleImportDialog ruleImport;
    ruleImport.pathEdit()->setText(QString::fromStdString(packet.string()));
    // Called by hand in place of a file picker. The name is set after the wait below, so that
    // reading the packet cannot overwrite it.
    ruleImport.fileChosen(ruleImport.pathEdit()->text());
    settle([&] { return ruleImport.work()->busy(); });
    ruleImport.nameEdit()->setText(QStringLiteral("演示规则（导入）"));
    ok &= shoot(ruleImport, folder, QStringLiteral("gwcollect-rule-import"));
    PluginExportDialog pluginExport(QStringLiteral("演示论坛"));
    ok &= shoot(pluginExport, folder, QStringLiteral("gwcollect-plugin-export"));
    const auto plugin = gw::store::Home::path() / "演示论坛.gwp";
    gw::store::exportPlugin(db, "演示论坛", plugin);
    PluginImportDialog pluginImport;
    pluginImport.pathEdit()->setText(QString::fromStdString(plugin.string()));
    pluginImport.fileChosen(pluginImport.pathEdit()->text());
    settle([&] { return pluginImport.work()->busy(); });
    ok &= shoot(pluginImport, folder, QStringLiteral("gwcollect-plugin-import"));
    PluginUpdateDialog update;
    // Reuses the plugin packet exported above; here the path is merely filled in, without opening
    // the file.
    update.pathEdit()->setText(QString::fromStdString(plugin.string()));
    ok &= shoot(update, folder, QStringLiteral("gwcollect-plugin-update"));

    auto settings = gw::store::IniFile::load(gw::store::Home::settingsPath());
    // Saved before the dialog is built, so that the settings already name the local server when
    // the dialog needs an address.
    settings.write("QuickShare", "ServerURL", server.url("/share/"));
    settings.save(gw::store::Home::settingsPath());
    gw::gui::QuickShareDialog share(QStringLiteral("演示规则"), false);
    share.userEdit()->setText(QStringLiteral("sharer"));
    share.show();
    settle([&] { return share.work()->busy(); });
    settle();
    ok &= save(share, folder, QStringLiteral("gwcollect-share-login"));
    share.passwordEdit()->setText(QStringLiteral("pw"));
    share.codeEdit()->setText(QStringLiteral("1234"));
    share.login();
    // Waits for the login to bring up the publish page. settle() gives up after ten seconds
    // without saying so, and the description would then be filled in and the picture taken on
    // whichever page is showing.
    settle([&] { return !share.onPublishPage(); });
    share.descriptionEdit()->setPlainText(QStringLiteral("演示站点的采集规则：列表、标题、正文与分页。"));
    settle();
    ok &= save(share, folder, QStringLiteral("gwcollect-share-publish"));
    share.close();
    return ok;
}
