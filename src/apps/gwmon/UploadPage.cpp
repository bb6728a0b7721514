/*
 * A passive view of the upload queue: outside code pushes the rules, the current file, the log
 * lines and the running state into it. showRules() has to come before showRuleProgress(), which
 * finds its row through the rule id stored there. The page connects none of its buttons; they are
 * handed out through accessors for the owner to wire up.
 */
#include "UploadPage.h"
#include "gui/Text.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace gw::gwmon {

namespace {

// The log's limit in text blocks; beyond it the oldest lines drop out, so a long transfer cannot
// grow the log without end.
constexpr int kLogLines = 2000;

} // namespace

UploadPage::UploadPage(QWidget* parent)
    : QWidget(parent)
{
    auto* fileForm = new QFormLayout;
    fileForm->addRow(gui::Ui::tr("文件路径："), m_folder = new QLineEdit);
    fileForm->addRow(gui::Ui::tr("文件名称："), m_file = new QLineEdit);
    m_folder->setReadOnly(true);
    m_file->setReadOnly(true);

    auto* progressBox = new QGroupBox(gui::Ui::tr("进度信息"));
    auto* progressLayout = new QVBoxLayout(progressBox);
    m_log = new QPlainTextEdit;
    m_log->setReadOnly(true);
    m_log->setMaximumBlockCount(kLogLines);
    m_log->setLineWrapMode(QPlainTextEdit::NoWrap);
    progressLayout->addWidget(m_log);

    m_rules = new QTreeWidget;
    m_rules->setRootIsDecorated(false);
    m_rules->setHeaderLabels({ gui::Ui::tr("附件分类"), gui::Ui::tr("附件总数"), gui::Ui::tr("已上传") });
    m_rules->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    m_rules->header()->setStretchLastSection(false);
    m_rules->setMinimumHeight(80);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    m_start = PageButtons::make(buttons, gui::Ui::tr("开始上传"));
    m_stop = PageButtons::make(buttons, gui::Ui::tr("停止上传"));
    m_buttons.hide = PageButtons::make(buttons, gui::Ui::tr("隐藏"), gui::Ui::tr("将程序放至任务栏"));
    m_buttons.settings = PageButtons::make(buttons, gui::Ui::tr("系统设置"));
    m_buttons.exit = PageButtons::make(buttons, gui::Ui::tr("退出程序"));
    // The same button state as showState(false, false), for the time before the first call.
    m_stop->setEnabled(false);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fileForm);
    layout->addWidget(progressBox, 2);
    layout->addWidget(m_rules, 1);
    layout->addLayout(buttons);
}

// Replaces all rows. The two count columns stay blank until progress for the rule arrives, and the
// id goes into column 0's user data because titles need not be unique.
void UploadPage::showRules(const std::vector<std::pair<int, std::string>>& rules)
{
    m_rules->clear();
    for (const auto& [id, title] : rules) {
        auto* item = new QTreeWidgetItem({ QString::fromStdString(title), QString(), QString() });
        item->setData(0, Qt::UserRole, id);
        m_rules->addTopLevelItem(item);
    }
}

// Looks through every row for the id and does not stop at the first match. An id that is not
// listed changes nothing, so late progress for a removed rule is harmless.
void UploadPage::showRuleProgress(int ruleId, int total, int handled)
{
    for (int i = 0; i < m_rules->topLevelItemCount(); ++i) {
        auto* item = m_rules->topLevelItem(i);
        if (item->data(0, Qt::UserRole).toInt() == ruleId) {
            item->setText(1, QString::number(total));
            item->setText(2, QString::number(handled));
        }
    }
}

void UploadPage::showFile(const QString& folder, const QString& fileName)
{
    m_folder->setText(folder);
    m_file->setText(fileName);
    m_log->clear();
}

void UploadPage::appendLog(const QString& line)
{
    // Added as plain text, so angle brackets in a line appear as they are and are not read as
    // markup.
    m_log->appendPlainText(line);
}

void UploadPage::showState(bool running, bool ending)
{
    // Start needs both flags off, while stop follows running alone. To disable both buttons during
    // the wind-down, the caller passes running = false and ending = true.
    m_start->setEnabled(!running && !ending);
    m_stop->setEnabled(running);
}

} // namespace gw::gwmon
