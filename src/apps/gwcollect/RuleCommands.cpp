#include "RuleCommands.h"

#include "RuleTree.h"
#include "core/store/ExchangeOperations.h"
#include "core/store/RuleStore.h"
#include "editor/CopyRuleDialog.h"
#include "exchange/RuleExportDialog.h"
#include "exchange/RuleImportDialog.h"
#include "gui/BackgroundTask.h"
#include "gui/DialogRunner.h"
#include "gui/Dialogs.h"
#include "gui/QuickShareDialog.h"
#include "gui/Text.h"

namespace gw::gwcollect {

RuleCommands::RuleCommands(RuleTree* tree, QWidget* window)
    : QObject(window)
    , m_tree(tree)
    , m_window(window)
    , m_work(new gui::BackgroundTask(this))
{
}

QString RuleCommands::selectedCategory() const
{
    const QTreeWidgetItem* item = m_tree->currentItem();
    // Categories are the items without a parent, so a selected rule gives an empty string here,
    // which editCategory takes as nothing to do.
    return item && !item->parent() ? item->text(0) : QString();
}

// Wraps the name-based category commands. The pair that work returns decides the message: first
// picks the notice or the error box, second is its text. The tree is reloaded after a failure too,
// so it shows what the store really holds.
void RuleCommands::runThenReload(std::function<std::pair<bool, QString>()> work)
{
    m_work->run([this, work]() -> std::function<void()> {
        std::pair<bool, QString> outcome;
        // An exception becomes an ordinary failed outcome, so its text reaches the user by the
        // same path as a refused change.
        try {
            outcome = work();
        } catch (const std::exception& error) {
            outcome = { false, QString::fromStdString(error.what()) };
        }
        return [this, outcome] {
            if (outcome.first)
                gui::Dialogs::notice(m_window, outcome.second);
            else
                gui::Dialogs::error(m_window, outcome.second);
            m_tree->reload();
            emit done();
        };
    });
}

void RuleCommands::newCategory()
{
    const auto name
        = gui::Dialogs::askText(m_window, gui::Ui::tr("请输入新建类型名称"), gui::Ui::tr("请输入新建类型名称:"));
    if (!name || name->trimmed().isEmpty())
        return;
    runThenReload([name = name->trimmed().toStdString()] {
        store::Database db;
        const bool ok = store::RuleStore(db).addCategory(name);
        return std::pair { ok,
                           ok ? gui::Ui::tr("新类别添加成功") : gui::Ui::tr("新建类别出现错误，请检查是否类别重名") };
    });
}

void RuleCommands::editCategory()
{
    const QString old = selectedCategory();
    if (old.isEmpty())
        return;
    const auto name
        = gui::Dialogs::askText(m_window, gui::Ui::tr("请输入新建类型名称"), gui::Ui::tr("请输入修改后的名称:"), old);
    if (!name || name->trimmed().isEmpty() || *name == old)
        return;
    runThenReload([name = name->trimmed().toStdString(), old = old.toStdString()] {
        store::Database db;
        const bool ok = store::RuleStore(db).renameCategory(old, name);
        return std::pair { ok, ok ? gui::Ui::tr("类别名称修改成功") : gui::Ui::tr("类别名称修改错误，请重试") };
    });
}

void RuleCommands::deleteCategory()
{
    const auto name = gui::Dialogs::askText(m_window, gui::Ui::tr("请输入新建类型名称"),
                                            gui::Ui::tr("请输入要删除类别的名称:"), selectedCategory());
    if (!name || name->trimmed().isEmpty())
        return;
    runThenReload([name = name->trimmed().toStdString()] {
        bool ok = true;
        try {
            store::Database db;
            store::RuleStore(db).deleteCategory(name);
        } catch (const store::StoreError&) {
            ok = false;
        }
        return std::pair { ok, ok ? gui::Ui::tr("类别删除成功") : gui::Ui::tr("类别删除错误，请重试") };
    });
}

void RuleCommands::deleteRule()
{
    const int id = m_tree->selectedRuleId();
    if (id == 0)
        return;
    if (!gui::Dialogs::ask(
            m_window,
            gui::Ui::tr("选择删除后该规则的所有信息都将丢失，您确定需要删除这个网站吗？\r\n您当前选中的规则是:")
                + m_tree->selectedTitle()))
        return;
    m_work->run([this, id]() -> std::function<void()> {
        store::Database db;
        store::RuleStore(db).remove(id);
        return [this, id] {
            m_tree->reload();
            emit ruleDeleted(id);
            emit done();
        };
    });
}

void RuleCommands::copyRule()
{
    if (m_tree->selectedRuleId() == 0) {
        gui::Dialogs::error(m_window, gui::Ui::tr("请选中需要复制的规则"));
        return;
    }
    CopyRuleDialog dialog(m_tree->selectedTitle(), m_window);
    if (gui::runDialog(dialog) != QDialog::Accepted)
        return;
    m_work->run([this, source = m_tree->selectedTitle().toStdString(),
                 target = dialog.newName().toStdString()]() -> std::function<void()> {
        store::Database db;
        const bool taken = store::RuleStore(db).exists(target);
        bool ok = false;
        if (!taken) {
            try {
                ok = store::copyRule(db, source, target).ok;
            } catch (const std::exception&) {
                ok = false;
            }
        }
        return [this, taken, ok] {
            if (taken)
                gui::Dialogs::error(m_window, gui::Ui::tr("规则名称冲突，请修改新规则名称"));
            else if (ok)
                gui::Dialogs::notice(m_window,
                                     gui::Ui::tr("规则复制完成，请注意修改新规则的采集地址和发布版块等信息！"));
            else
                gui::Dialogs::error(m_window, gui::Ui::tr("规则复制出现错误，请重试！！！"));
            m_tree->reload();
            emit done();
        };
    });
}

void RuleCommands::exportRule()
{
    if (m_tree->selectedRuleId() == 0) {
        gui::Dialogs::error(m_window, gui::Ui::tr("请选中需要导出的规则"));
        return;
    }
    RuleExportDialog dialog(m_tree->selectedTitle(), m_window);
    gui::runDialog(dialog);
}

void RuleCommands::importRule()
{
    RuleImportDialog dialog(m_window);
    // The tree is read again only after an accepted import, but done is emitted either way.
    if (gui::runDialog(dialog) == QDialog::Accepted)
        m_tree->reload();
    emit done();
}

void RuleCommands::shareRule()
{
    if (m_tree->selectedRuleId() == 0)
        return;
    gui::QuickShareDialog dialog(m_tree->selectedTitle(), false, m_window);
    gui::runDialog(dialog);
}

} // namespace gw::gwcollect
