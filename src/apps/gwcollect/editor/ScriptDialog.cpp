#include "ScriptDialog.h"

#include "core/text/LineList.h"
#include "gui/DialogButtons.h"
#include "gui/Text.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace gw::gwcollect {

ScriptDialog::ScriptDialog(std::vector<collect::ExtensionInfo> extensions, const std::string& queued, QWidget* parent)
    : QDialog(parent)
    , m_extensions(std::move(extensions))
{
    setWindowTitle(gui::Ui::tr("脚本处理设置"));
    m_available = new QListWidget;
    m_queued = new QListWidget;
    QStringList inQueue;
    for (const auto& line : text::splitLines(queued)) {
        if (!text::isBlank(line))
            inQueue << QString::fromStdString(std::string(text::trimmed(line)));
    }
    m_queued->addItems(inQueue);
    for (const auto& extension : m_extensions) {
        const QString name = QString::fromStdString(extension.name);
        if (!inQueue.contains(name))
            m_available->addItem(name);
    }
    auto* left = new QGroupBox(gui::Ui::tr("已有脚本列表"));
    (new QVBoxLayout(left))->addWidget(m_available);
    auto* right = new QGroupBox(gui::Ui::tr("已加入处理队列的脚本"));
    (new QVBoxLayout(right))->addWidget(m_queued);
    auto* moves = new QVBoxLayout;
    const auto button = [&](const QString& text, auto slot) {
        auto* b = new QPushButton(text);
        b->setFixedWidth(40);
        connect(b, &QPushButton::clicked, this, slot);
        moves->addWidget(b);
    };
    moves->addStretch();
    button(QStringLiteral("→"), [this] { enqueue(); });
    button(QStringLiteral("←"), [this] { dequeue(); });
    button(QStringLiteral("↑"), [this] { move(-1); });
    button(QStringLiteral("↓"), [this] { move(1); });
    moves->addStretch();
    auto* lists = new QHBoxLayout;
    lists->addWidget(left, 1);
    lists->addLayout(moves);
    lists->addWidget(right, 1);
    auto* about = new QGroupBox(gui::Ui::tr("脚本说明"));
    m_description = new QLabel;
    m_description->setWordWrap(true);
    m_description->setMinimumHeight(48);
    (new QVBoxLayout(about))->addWidget(m_description);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(lists, 1);
    layout->addWidget(about);
    layout->addWidget(gui::closingButtons(this));
    for (QListWidget* list : { m_available, m_queued }) {
        connect(list, &QListWidget::currentTextChanged, this, &ScriptDialog::describe);
    }
    resize(520, 360);
}

std::string ScriptDialog::queue() const
{
    std::vector<std::string> names;
    // The order of the rows from top to bottom is the order of the stored lines.
    for (int i = 0; i < m_queued->count(); ++i)
        names.push_back(m_queued->item(i)->text().toStdString());
    return text::joinLines(names);
}

void ScriptDialog::enqueue()
{
    // takeItem() gives up ownership and addItem() passes it to the other list, so the item itself
    // moves. Without a current item nothing happens.
    if (QListWidgetItem* item = m_available->currentItem())
        m_queued->addItem(m_available->takeItem(m_available->row(item)));
}

void ScriptDialog::dequeue()
{
    // The item goes to the end of the left list, not back to its earlier place.
    if (QListWidgetItem* item = m_queued->currentItem())
        m_available->addItem(m_queued->takeItem(m_queued->row(item)));
}

void ScriptDialog::move(int by)
{
    const int row = m_queued->currentRow();
    const int to = row + by;
    // Checked before anything is taken out: no selection gives row -1, the first row cannot go up
    // and the last cannot go down.
    if (row < 0 || to < 0 || to >= m_queued->count())
        return;
    // The item is taken out before the insertion, so the target counts in the shortened list. With
    // A, B, C, moving B down takes row 1, leaves A, C and inserts at 2, giving A, C, B.
    m_queued->insertItem(to, m_queued->takeItem(row));
    // The selection follows the item, so repeated clicks keep moving the same script.
    m_queued->setCurrentRow(to);
}

void ScriptDialog::describe(const QString& name)
{
    for (const auto& extension : m_extensions) {
        if (QString::fromStdString(extension.name) == name) {
            m_description->setText(QString::fromStdString(collect::languageName(extension.languageId))
                                   + gui::Ui::tr("：") + QString::fromStdString(extension.remark));
            return;
        }
    }
    m_description->setText(gui::Ui::tr("（没有这个脚本）"));
}

} // namespace gw::gwcollect
