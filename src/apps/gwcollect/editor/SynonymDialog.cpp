#include "SynonymDialog.h"

#include "core/store/StoreError.h"
#include "gui/DialogButtons.h"
#include "gui/Dialogs.h"
#include "gui/Text.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace gw::gwcollect {

SynonymDialog::SynonymDialog(QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(gui::Ui::tr("同义词表"));
    auto* layout = new QVBoxLayout(this);
    auto* intro = new QLabel(gui::Ui::tr("规则打开“同义词替换”时，标题和正文里的词语按下表依次替换，"
                                         "使转帖与原文不完全相同。替换后的文字不再参加同一行的替换。"));
    intro->setWordWrap(true);
    layout->addWidget(intro);
    m_table = new QTableWidget(0, 2);
    m_table->setHorizontalHeaderLabels({ gui::Ui::tr("原词"), gui::Ui::tr("替换为") });
    m_table->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    m_table->setAccessibleName(gui::Ui::tr("同义词表"));
    layout->addWidget(m_table, 1);
    auto* buttons = new QHBoxLayout;
    auto* add = new QPushButton(gui::Ui::tr("添加"));
    auto* remove = new QPushButton(gui::Ui::tr("删除"));
    buttons->addWidget(add);
    buttons->addWidget(remove);
    buttons->addStretch();
    buttons->addWidget(gui::closingButtons(this, gui::Ui::tr("确定"), gui::Ui::tr("取消"), [this] { save(); }));
    layout->addLayout(buttons);
    connect(add, &QPushButton::clicked, this, [this] {
        addRow({});
        m_table->editItem(m_table->item(m_table->rowCount() - 1, 0));
    });
    connect(remove, &QPushButton::clicked, this, [this] {
        if (m_table->currentRow() >= 0)
            m_table->removeRow(m_table->currentRow());
    });
    // A table of a few lines in the home: read as it opens.
    for (const auto& pair : store::SynonymList::read(store::SynonymList::path()))
        addRow(pair);
    resize(420, 360);
}

void SynonymDialog::addRow(const store::SynonymPair& pair)
{
    const int row = m_table->rowCount();
    m_table->insertRow(row);
    m_table->setItem(row, 0, new QTableWidgetItem(QString::fromStdString(pair.word)));
    m_table->setItem(row, 1, new QTableWidgetItem(QString::fromStdString(pair.replacement)));
}

store::SynonymPairs SynonymDialog::pairs() const
{
    store::SynonymPairs pairs;
    for (int row = 0; row < m_table->rowCount(); ++row) {
        const auto text = [&](int column) {
            const auto* item = m_table->item(row, column);
            return item ? item->text().toStdString() : std::string();
        };
        if (!text(0).empty())
            pairs.push_back({ text(0), text(1) });
    }
    return pairs;
}

void SynonymDialog::save()
{
    try {
        store::SynonymList::write(store::SynonymList::path(), pairs());
        accept();
    } catch (const store::StoreError& error) {
        gui::Dialogs::error(this, QString::fromUtf8(error.what()));
    }
}

} // namespace gw::gwcollect
