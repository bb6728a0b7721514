#include "DownloadPage.h"

#include "core/store/AttachmentQueue.h"
#include "gui/BackgroundTask.h"
#include "gui/Dialogs.h"
#include "gui/Text.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <limits>

namespace gw::gwmon {

namespace {

// Passed to the queue as its limit. Failed uploads are dropped after that, so the list can show
// fewer.
constexpr int kFailuresShown = 200;

QLineEdit* readOnly()
{
    auto* edit = new QLineEdit;
    edit->setReadOnly(true);
    return edit;
}

// A number and "字节" after it.
QWidget* bytesField(QLabel* value)
{
    auto* field = new QWidget;
    auto* row = new QHBoxLayout(field);
    row->setContentsMargins(0, 0, 0, 0);
    // Room for a size in the gigabytes, so that the unit does not jump about.
    value->setMinimumWidth(value->fontMetrics().horizontalAdvance(QStringLiteral("0000000000000")));
    value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    row->addWidget(value);
    row->addWidget(new QLabel(gui::Ui::tr("字节")));
    row->addStretch();
    return field;
}

QString text(const std::string& value)
{
    return QString::fromStdString(value);
}

} // namespace

DownloadPage::DownloadPage(QWidget* parent)
    : QWidget(parent)
    , m_work(new gui::BackgroundTask(this))
{
    auto* current = new QGroupBox(gui::Ui::tr("当前文件信息"));
    auto* currentForm = new QFormLayout(current);
    currentForm->addRow(gui::Ui::tr("文件地址："), m_url = readOnly());
    currentForm->addRow(gui::Ui::tr("本地名称："), m_local = readOnly());
    currentForm->addRow(gui::Ui::tr("发布地址："), m_publish = readOnly());

    auto* progressBox = new QGroupBox(gui::Ui::tr("进度信息"));
    auto* progressForm = new QFormLayout(progressBox);
    progressForm->addRow(gui::Ui::tr("文件大小："), bytesField(m_size = new QLabel(QStringLiteral("0"))));
    progressForm->addRow(gui::Ui::tr("已下载："), bytesField(m_received = new QLabel(QStringLiteral("0"))));
    progressForm->addRow(m_progress = new QProgressBar);
    m_progress->setRange(0, 100);
    m_progress->setValue(0);

    auto* failedBox = new QGroupBox(gui::Ui::tr("下载失败的附件"));
    auto* failedLayout = new QVBoxLayout(failedBox);
    m_failures = new QTreeWidget;
    m_failures->setRootIsDecorated(false);
    m_failures->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_failures->setHeaderLabels({ gui::Ui::tr("附件分类"), gui::Ui::tr("文件地址"), gui::Ui::tr("尝试次数"),
                                  gui::Ui::tr("最后错误"), gui::Ui::tr("下次重试") });
    m_failures->header()->setStretchLastSection(false);
    m_failures->header()->setSectionResizeMode(1, QHeaderView::Stretch);
    m_failures->setMinimumHeight(90);
    failedLayout->addWidget(m_failures);
    auto* retryRow = new QHBoxLayout;
    retryRow->addStretch();
    m_retry = PageButtons::make(retryRow, gui::Ui::tr("重试所选"), gui::Ui::tr("让所选附件重新排队下载"));
    m_retryAll = PageButtons::make(retryRow, gui::Ui::tr("全部重试"), gui::Ui::tr("让所有失败的附件重新排队下载"));
    failedLayout->addLayout(retryRow);
    m_retry->setEnabled(false);
    m_retryAll->setEnabled(false);
    connect(m_failures, &QTreeWidget::itemSelectionChanged, this,
            [this] { m_retry->setEnabled(!m_failures->selectedItems().isEmpty()); });
    connect(m_retry, &QPushButton::clicked, this, [this] {
        for (auto* item : m_failures->selectedItems())
            retry(item->data(0, Qt::UserRole).toInt());
    });
    connect(m_retryAll, &QPushButton::clicked, this, [this] { retry(0); });

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    const QString tip = gui::Ui::tr("停止下载任务");
    m_toggle = PageButtons::make(buttons, gui::Ui::tr(kStart), tip);
    m_buttons.settings = PageButtons::make(buttons, gui::Ui::tr("系统设置"));
    m_buttons.hide = PageButtons::make(buttons, gui::Ui::tr("隐藏"), gui::Ui::tr("将程序放至任务栏"));
    m_buttons.exit = PageButtons::make(buttons, gui::Ui::tr("退出程序"));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(current);
    layout->addWidget(progressBox);
    layout->addWidget(failedBox, 1);
    layout->addLayout(buttons);

    connect(m_work, &gui::BackgroundTask::finished, this, [this] {
        if (m_refreshAgain) {
            m_refreshAgain = false;
            refreshFailures();
        }
    });
}

// Resets the progress along with the names, so the previous file's numbers do not stay. The total
// of 0 gives the bar the range 0 to 0, which Qt draws as busy until a size is reported.
void DownloadPage::showFile(const QString& url, const QString& localFile, const QString& publishUrl)
{
    m_url->setText(url);
    m_local->setText(localFile);
    m_publish->setText(publishUrl);
    showProgress(0, 0);
}

// A negative total means that the size is unknown: the label shows 0 and the bar runs as busy.
void DownloadPage::showProgress(std::int64_t total, std::int64_t received)
{
    m_size->setText(QString::number(std::max<std::int64_t>(total, 0)));
    m_received->setText(QString::number(received));
    if (total < 0) {
        m_progress->setRange(0, 0); // size unknown: busy
        return;
    }
    // The bar counts in ints: a file beyond their range is shown in thousandths.
    const bool scaled = total > std::numeric_limits<int>::max();
    // The range is set before the value, as the bar ignores a value outside its range. For
    // 5,000,000,000 bytes with 1,250,000,000 received, the range is 1000 and the value 250.
    m_progress->setRange(0, scaled ? 1000 : static_cast<int>(total));
    m_progress->setValue(scaled ? static_cast<int>(received * 1000 / total) : static_cast<int>(received));
}

void DownloadPage::showPaused(bool paused)
{
    m_toggle->setText(gui::Ui::tr(paused ? kStart : kStop));
}

void DownloadPage::refreshFailures()
{
    const bool started = m_work->run([this]() -> std::function<void()> {
        store::Database db;
        const auto failures = store::AttachmentQueue(db).failures(kFailuresShown);
        return [this, failures] {
            m_failures->clear();
            for (const auto& failure : failures) {
                if (failure.downloaded)
                    continue; // an upload that failed is retried on the next pass anyway
                auto* item = new QTreeWidgetItem({ text(failure.title), text(failure.url),
                                                   QString::number(failure.tries), text(failure.lastError),
                                                   failure.gaveUp ? gui::Ui::tr("已放弃") : text(failure.retryAt) });
                item->setData(0, Qt::UserRole, failure.id);
                item->setToolTip(3, text(failure.lastError));
                m_failures->addTopLevelItem(item);
            }
            m_retryAll->setEnabled(m_failures->topLevelItemCount() > 0);
            m_retry->setEnabled(!m_failures->selectedItems().isEmpty());
        };
    });
    if (!started)
        m_refreshAgain = true;
}

void DownloadPage::retry(int attachmentId)
{
    const bool started = m_work->run([this, attachmentId]() -> std::function<void()> {
        store::Database db;
        store::AttachmentQueue(db).retry(attachmentId);
        return [this] { m_refreshAgain = true; };
    });
    if (!started)
        gui::Dialogs::notice(this, gui::Ui::tr("正在读取失败的附件，请稍后再试。"));
}

} // namespace gw::gwmon
