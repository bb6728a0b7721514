#include "ItemsPage.h"

#include "ItemDialog.h"
#include "ReplacementListEditor.h"
#include "gui/DialogRunner.h"
#include "gui/Dialogs.h"
#include "gui/Text.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMenu>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace gw::gwcollect {

ItemsPage::ItemsPage(QWidget* parent)
    : QWidget(parent)
{
    auto* group = new QGroupBox(gui::Ui::tr("元素列表"));
    m_list = new QTreeWidget;
    m_list->setHeaderLabels({ gui::Ui::tr("元素名称"), gui::Ui::tr("元素类型") });
    m_list->setRootIsDecorated(false);
    m_list->header()->setSectionResizeMode(QHeaderView::Stretch);
    auto* add = new QPushButton(gui::Ui::tr("添加"));
    auto* kinds = new QMenu(add);
    for (const int kind : { ItemDialog::kReplace, ItemDialog::kFilter, ItemDialog::kInsert, ItemDialog::kQuote })
        connect(kinds->addAction(ItemDialog::kindName(kind)), &QAction::triggered, this,
                [this, kind] { addItem(kind); });
    add->setMenu(kinds);
    auto* edit = new QPushButton(gui::Ui::tr("修改"));
    auto* remove = new QPushButton(gui::Ui::tr("删除"));
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(add);
    buttons->addWidget(edit);
    buttons->addWidget(remove);
    buttons->addStretch();
    auto* inner = new QHBoxLayout(group);
    inner->addWidget(m_list, 1);
    inner->addLayout(buttons);
    m_title = new ReplacementListEditor(gui::Ui::tr("文章标题正则表达式替换"));
    m_body = new ReplacementListEditor(gui::Ui::tr("文章正文正则表达式替换"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group, 1);
    layout->addWidget(m_title, 1);
    layout->addWidget(m_body, 1);
    connect(edit, &QPushButton::clicked, this, &ItemsPage::editSelected);
    connect(remove, &QPushButton::clicked, this, &ItemsPage::removeSelected);
    connect(m_list, &QTreeWidget::itemDoubleClicked, this, &ItemsPage::editSelected);
}

void ItemsPage::load(const model::Rule& rule, const model::ProcessingItems& items)
{
    m_items = items;
    m_removed.clear();
    m_title->load(rule.titleReplacements);
    m_body->load(rule.bodyReplacements);
    refill();
}

void ItemsPage::store(model::Rule& rule) const
{
    rule.titleReplacements = m_title->encoded();
    rule.bodyReplacements = m_body->encoded();
}

void ItemsPage::refill()
{
    m_list->clear();
    for (const auto& item : m_items)
        new QTreeWidgetItem(m_list, { QString::fromStdString(item.name), ItemDialog::kindName(item.action) });
}

void ItemsPage::addItem(int kind)
{
    ItemDialog dialog(ItemDialog::newItem(kind), m_postFields, this);
    // The dialog works on its own item, so cancelling leaves m_items and the list untouched.
    if (gui::runDialog(dialog) != QDialog::Accepted)
        return;
    m_items.push_back(dialog.item());
    refill();
    // The new item was appended, so its row is the last one.
    m_list->setCurrentItem(m_list->topLevelItem(m_list->topLevelItemCount() - 1));
}

void ItemsPage::editSelected()
{
    const QTreeWidgetItem* current = m_list->currentItem();
    if (!current) {
        gui::Dialogs::error(this, gui::Ui::tr("请先选中需要修改的元素名称！"));
        return;
    }
    // Known by name: of two items of one name, the first.
    const std::string name = current->text(0).toStdString();
    for (std::size_t i = 0; i < m_items.size(); ++i) {
        if (m_items[i].name == name) {
            edit(static_cast<int>(i));
            return;
        }
    }
}

// index must be a valid position in m_items; it is not checked here.
void ItemsPage::edit(int index)
{
    ItemDialog dialog(m_items[static_cast<std::size_t>(index)], m_postFields, this);
    if (gui::runDialog(dialog) != QDialog::Accepted)
        return;
    m_items[static_cast<std::size_t>(index)] = dialog.item();
    refill();
    m_list->setCurrentItem(m_list->topLevelItem(index));
}

void ItemsPage::removeSelected()
{
    const QTreeWidgetItem* current = m_list->currentItem();
    if (!current)
        return;
    const std::string name = current->text(0).toStdString();
    for (auto it = m_items.begin(); it != m_items.end(); ++it) {
        if (it->name == name) {
            if (it->id > 0)
                m_removed.push_back(name);
            m_items.erase(it);
            break;
        }
    }
    refill();
}

} // namespace gw::gwcollect
