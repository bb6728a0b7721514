#include "RuleTree.h"

#include "core/store/RuleSamples.h"
#include "core/store/RuleStore.h"
#include "gui/BackgroundTask.h"
#include "gui/Dialogs.h"
#include "gui/Text.h"

#include <QApplication>
#include <QColor>
#include <QMenu>
#include <QStyle>

#include <map>
#include <utility>
#include <vector>

namespace gw::gwcollect {

namespace {

// Plain data passed from the worker to the widget's thread, as tree items must not be built on the
// worker. Each rule is its ID and its title.
struct Category
{
    QString name;
    std::vector<std::pair<int, QString>> rules;
};

// The last check of a rule that found it broken, by rule.
using BrokenRules = std::map<int, QString>;

// Keeps a node to one line: "A\r\nB" becomes "AB", with no space put in. The node's text, and so
// selectedTitle(), is this form.
QString withoutLineBreaks(QString title)
{
    return title.remove(QLatin1Char('\r')).remove(QLatin1Char('\n'));
}

} // namespace

RuleTree::RuleTree(QWidget* parent)
    : QTreeWidget(parent)
    , m_work(new gui::BackgroundTask(this))
{
    setHeaderHidden(true);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setContextMenuPolicy(Qt::CustomContextMenu);
    m_menu = new QMenu(this);
    m_collect = addCommand(gui::Ui::tr("在线采集"));
    m_offline = addCommand(gui::Ui::tr("离线浏览"));
    m_menu->addSeparator();
    m_newCategory = addCommand(gui::Ui::tr("新建分类"), true);
    m_editCategory = addCommand(gui::Ui::tr("修改分类"), true);
    m_deleteCategory = addCommand(gui::Ui::tr("删除分类"), true);
    m_menu->addSeparator();
    addCommand(gui::Ui::tr("新建规则"), true);
    m_editRule = addCommand(gui::Ui::tr("修改规则"), true);
    addCommand(gui::Ui::tr("复制规则"), true);
    m_delete = addCommand(gui::Ui::tr("删除规则"));
    m_share = addCommand(gui::Ui::tr("加入快享"), true);
    m_export = addCommand(gui::Ui::tr("导出规则"), true);
    m_menu->addSeparator();
    m_refresh = addCommand(gui::Ui::tr("刷新列表"));

    connect(m_collect, &QAction::triggered, this, [this] {
        if (const int id = selectedRuleId())
            emit collectRequested(id, selectedTitle());
    });
    connect(m_offline, &QAction::triggered, this, [this] {
        if (const int id = selectedRuleId())
            emit offlineRequested(id, selectedTitle());
    });
    connect(m_delete, &QAction::triggered, this, &RuleTree::deleteSelected);
    connect(m_refresh, &QAction::triggered, this, &RuleTree::reload);
    connect(this, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        if (QTreeWidgetItem* item = itemAt(at))
            setCurrentItem(item); // a right click selects
        updateMenu();
        (m_popup ? m_popup : m_menu)->popup(viewport()->mapToGlobal(at));
    });
    connect(this, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item) {
        if (item->parent())
            m_collect->trigger();
    });
    connect(this, &QTreeWidget::itemExpanded, this, [](QTreeWidgetItem* item) {
        item->setIcon(0, QApplication::style()->standardIcon(QStyle::SP_DirOpenIcon));
    });
    connect(this, &QTreeWidget::itemCollapsed, this, [](QTreeWidgetItem* item) {
        item->setIcon(0, QApplication::style()->standardIcon(QStyle::SP_DirClosedIcon));
    });
    connect(m_work, &gui::BackgroundTask::finished, this, [this] {
        if (std::exchange(m_reloadAgain, false))
            reload();
    });
}

// Adds an entry at the end of the menu. One marked later starts out invisible and is put on the
// list from which it can be found and shown.
QAction* RuleTree::addCommand(const QString& text, bool later)
{
    QAction* action = m_menu->addAction(text);
    if (later) {
        action->setVisible(false);
        m_later.append(action);
    }
    return action;
}

void RuleTree::reload()
{
    const bool started = m_work->run([this]() -> std::function<void()> {
        store::Database db;
        store::RuleStore rules(db);
        BrokenRules broken;
        for (const auto& check : store::RuleSamples(db).lastChecks()) {
            if (check.verdict == store::CheckVerdict::Broken)
                broken[check.ruleId] = QString::fromStdString(check.checked + "\n" + check.detail);
        }
        std::vector<Category> categories;
        for (const auto& name : rules.categories()) {
            Category category { QString::fromStdString(name), {} };
            for (const auto& [id, title] : rules.rulesIn(name))
                category.rules.emplace_back(id, withoutLineBreaks(QString::fromStdString(title)));
            categories.push_back(std::move(category));
        }
        return [this, categories, broken] {
            setUpdatesEnabled(false);
            clear();
            const QIcon folder = QApplication::style()->standardIcon(QStyle::SP_DirClosedIcon);
            const QIcon file = QApplication::style()->standardIcon(QStyle::SP_FileIcon);
            for (const auto& category : categories) {
                auto* node = new QTreeWidgetItem(this, { category.name });
                node->setIcon(0, folder);
                node->setData(0, kRuleIdRole, 0);
                for (const auto& [id, title] : category.rules) {
                    auto* rule = new QTreeWidgetItem(node, { title });
                    rule->setIcon(0, file);
                    rule->setData(0, kRuleIdRole, id);
                    if (const auto found = broken.find(id); found != broken.end()) {
                        // A mark the user sees before posts stop: the last sample check failed.
                        rule->setIcon(0, QApplication::style()->standardIcon(QStyle::SP_MessageBoxWarning));
                        rule->setForeground(0, QColor(0xb0, 0x00, 0x20));
                        rule->setToolTip(0, gui::Ui::tr("规则检查失败：") + found->second);
                        rule->setData(0, kBrokenRole, true);
                    }
                }
            }
            setUpdatesEnabled(true);
            emit reloaded();
        };
    });
    if (!started)
        m_reloadAgain = true;
}

// Counts a waiting reload as well, so the answer doesn't turn false between two reads while a
// newer one is due.
bool RuleTree::loading() const
{
    return m_work->busy() || m_reloadAgain;
}

int RuleTree::selectedRuleId() const
{
    const QTreeWidgetItem* item = currentItem();
    return item && item->parent() ? item->data(0, kRuleIdRole).toInt() : 0;
}

// Gives a category's name when a category is selected, so callers that need a rule check
// selectedRuleId() first.
QString RuleTree::selectedTitle() const
{
    const QTreeWidgetItem* item = currentItem();
    return item ? item->text(0) : QString();
}

// Compares only the children of categories, in tree order, and returns the first match; null when
// the ID is unknown or the tree isn't filled yet.
QTreeWidgetItem* RuleTree::findRule(int ruleId) const
{
    for (int i = 0; i < topLevelItemCount(); ++i) {
        QTreeWidgetItem* category = topLevelItem(i);
        for (int j = 0; j < category->childCount(); ++j) {
            if (category->child(j)->data(0, kRuleIdRole).toInt() == ruleId)
                return category->child(j);
        }
    }
    return nullptr;
}

// Category commands and rule commands exclude each other: on a rule, the three category entries
// are off and the five rule entries on. Without a selection only collecting is switched off.
void RuleTree::updateMenu()
{
    const QTreeWidgetItem* item = currentItem();
    m_collect->setEnabled(item && item->parent());
    if (!item)
        return; // the others keep their last state
    const bool rule = item->parent() != nullptr;
    for (QAction* action : { m_newCategory, m_editCategory, m_deleteCategory })
        action->setEnabled(!rule);
    for (QAction* action : { m_offline, m_editRule, m_share, m_export, m_delete })
        action->setEnabled(rule);
}

void RuleTree::deleteSelected()
{
    const int id = selectedRuleId();
    if (id == 0)
        return;
    if (!gui::Dialogs::ask(this, gui::Ui::tr("选择删除后该网站的所有信息都将丢失，您确定需要删除这个网站吗？"),
                           QString()))
        return;
    // By the node's own rule: two rules of one title stay apart.
    const bool started = m_work->run([this, id]() -> std::function<void()> {
        store::Database db;
        store::RuleStore(db).remove(id);
        return [this] { m_reloadAgain = true; };
    });
    if (!started)
        gui::Dialogs::notice(this, gui::Ui::tr("正在读取规则列表，请稍后再试。"));
}

} // namespace gw::gwcollect
