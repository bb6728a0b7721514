#include "ReplacementListEditor.h"

#include "PairDialog.h"
#include "core/text/ReplacementList.h"
#include "gui/DialogRunner.h"
#include "gui/Dialogs.h"
#include "gui/Text.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace gw::gwcollect {

ReplacementListEditor::ReplacementListEditor(const QString& title, QWidget* parent)
    : QWidget(parent)
{
    auto* group = new QGroupBox(title);
    m_list = new QTreeWidget;
    m_list->setHeaderLabels({ gui::Ui::tr("匹配表达式"), gui::Ui::tr("替换表达式") });
    m_list->setRootIsDecorated(false);
    m_list->header()->setSectionResizeMode(QHeaderView::Stretch);
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(m_add = new QPushButton(gui::Ui::tr("添加")));
    buttons->addWidget(m_edit = new QPushButton(gui::Ui::tr("修改")));
    buttons->addWidget(m_remove = new QPushButton(gui::Ui::tr("删除")));
    buttons->addStretch();
    auto* inner = new QHBoxLayout(group);
    inner->addWidget(m_list, 1);
    inner->addLayout(buttons);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(group);

    connect(m_add, &QPushButton::clicked, this, [this] { editRow(-1); });
    connect(m_edit, &QPushButton::clicked, this, [this] {
        const int row = m_list->indexOfTopLevelItem(m_list->currentItem());
        if (row < 0)
            gui::Dialogs::error(this, gui::Ui::tr("请首先选中需要修改的条目"));
        else
            editRow(row);
    });
    connect(m_remove, &QPushButton::clicked, this, [this] {
        if (QTreeWidgetItem* item = m_list->currentItem())
            delete item;
        else
            gui::Dialogs::error(this, gui::Ui::tr("请首先选中需要删除的条目"));
    });
    connect(m_list, &QTreeWidget::itemDoubleClicked, this,
            [this](QTreeWidgetItem* item) { editRow(m_list->indexOfTopLevelItem(item)); });
}

void ReplacementListEditor::load(const std::string& encoded)
{
    m_list->clear();
    for (const auto& pair : text::readReplacementList(encoded))
        new QTreeWidgetItem(m_list, { QString::fromStdString(pair.pattern), QString::fromStdString(pair.replacement) });
}

std::string ReplacementListEditor::encoded() const
{
    std::vector<model::Replacement> pairs;
    for (int i = 0; i < m_list->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* item = m_list->topLevelItem(i);
        pairs.push_back({ 0, item->text(0).toStdString(), item->text(1).toStdString() });
    }
    return text::writeReplacementList(pairs);
}

void ReplacementListEditor::editRow(int row)
{
    QTreeWidgetItem* item = row >= 0 ? m_list->topLevelItem(row) : nullptr;
    PairDialog dialog(item ? item->text(0) : QString(), item ? item->text(1) : QString(), this);
    if (sample)
        dialog.setSample(sample());
    // The stored list keeps one replacement per pattern: a second row would vanish unseen.
    dialog.setTakenCheck([this, row](const QString& pattern) {
        for (int i = 0; i < m_list->topLevelItemCount(); ++i) {
            if (i != row && m_list->topLevelItem(i)->text(0) == pattern)
                return true;
        }
        return false;
    });
    if (gui::runDialog(dialog) != QDialog::Accepted)
        return;
    if (!item)
        item = new QTreeWidgetItem(m_list);
    item->setText(0, dialog.pattern());
    item->setText(1, dialog.replacement());
    m_list->setCurrentItem(item);
}

} // namespace gw::gwcollect
