#include "GridEditor.h"
#include "gui/Text.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QVBoxLayout>

namespace gw::gwcollect {

namespace {

// Passwords show as dots and are typed into a password box.
class MaskedDelegate final : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QString displayText(const QVariant& value, const QLocale&) const override
    {
        return QString(value.toString().size(), QChar(0x25CF));
    }

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const override
    {
        auto* editor = new QLineEdit(parent);
        editor->setEchoMode(QLineEdit::Password);
        return editor;
    }
};

} // namespace

GridEditor::GridEditor(const QString& title, const QString& first, const QString& second, const QString& reloadHint,
                       QWidget* parent)
    : QGroupBox(title, parent)
{
    m_table = new QTableWidget(0, 2);
    m_table->setHorizontalHeaderLabels({ first, second });
    m_table->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    m_table->verticalHeader()->hide();
    m_table->setContextMenuPolicy(Qt::CustomContextMenu);
    auto* add = new QPushButton(gui::Ui::tr("增加"));
    auto* remove = new QPushButton(gui::Ui::tr("删除"));
    auto* reload = new QPushButton(gui::Ui::tr("已有信息"));
    reload->setToolTip(reloadHint);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(add);
    buttons->addWidget(remove);
    buttons->addWidget(reload);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_table, 1);
    layout->addLayout(buttons);
    auto* menu = new QMenu(this);
    connect(menu->addAction(gui::Ui::tr("增加一行")), &QAction::triggered, this, [this] { addRow(); });
    connect(menu->addAction(gui::Ui::tr("删除选中")), &QAction::triggered, this, &GridEditor::removeCurrent);
    connect(m_table, &QWidget::customContextMenuRequested, this,
            [this, menu](const QPoint& at) { menu->popup(m_table->viewport()->mapToGlobal(at)); });
    connect(add, &QPushButton::clicked, this, [this] { addRow(); });
    connect(remove, &QPushButton::clicked, this, &GridEditor::removeCurrent);
    connect(reload, &QPushButton::clicked, this, &GridEditor::reloadRequested);
}

void GridEditor::setRows(const text::NameValueList& rows)
{
    m_table->setRowCount(0);
    for (std::size_t i = 0; i < rows.size(); ++i)
        addRow(QString::fromStdString(std::string(rows.nameAt(i))),
               QString::fromStdString(std::string(rows.valueAt(i))));
}

text::NameValueList GridEditor::rows() const
{
    text::NameValueList list;
    for (int row = 0; row < m_table->rowCount(); ++row) {
        const auto cell = [&](int column) {
            const QTableWidgetItem* item = m_table->item(row, column);
            return item ? item->data(Qt::EditRole).toString().trimmed().toStdString() : std::string();
        };
        list.append(cell(0), cell(1));
    }
    return list;
}

void GridEditor::addRow(const QString& first, const QString& second)
{
    const int row = m_table->rowCount();
    m_table->insertRow(row);
    m_table->setItem(row, 0, new QTableWidgetItem(first));
    m_table->setItem(row, 1, new QTableWidgetItem(second));
    hideFromAssistiveTools(m_table->item(row, 1));
    m_table->setCurrentCell(row, 0);
}

void GridEditor::maskSecond()
{
    m_table->setItemDelegateForColumn(1, new MaskedDelegate(m_table));
    m_masked = true;
    for (int row = 0; row < m_table->rowCount(); ++row)
        hideFromAssistiveTools(m_table->item(row, 1));
    // Screen readers read a cell's text, not what the delegate paints: a secret gets a name of
    // its own, kept as the cell is edited.
    connect(m_table, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
        if (item->column() == 1)
            hideFromAssistiveTools(item);
    });
}

void GridEditor::hideFromAssistiveTools(QTableWidgetItem* item) const
{
    if (!m_masked || !item)
        return;
    const QString name = QString(item->text().size(), QChar(0x25CF));
    if (item->data(Qt::AccessibleTextRole).toString() != name || !item->data(Qt::AccessibleTextRole).isValid())
        item->setData(Qt::AccessibleTextRole, name);
}

void GridEditor::removeCurrent()
{
    if (m_table->currentRow() >= 0)
        m_table->removeRow(m_table->currentRow());
}

} // namespace gw::gwcollect
