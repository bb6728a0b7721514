/*
 * Shows the watched sites with address and status, the progress of one site, and the buttons.
 * showWatchList() looks the addresses up on a background task and then rebuilds the rows; a list
 * that arrives while the task is busy waits in m_pending and is read when the task finishes.
 * Status updates address rows by position, so they rely on the rows having the order of the
 * entries last shown. Opening a page is left to the owner through openRequested.
 */
#include "WatchPage.h"

#include "core/store/RuleStore.h"
#include "gui/BackgroundTask.h"
#include "gui/FieldLabel.h"
#include "gui/Text.h"

#include <QAction>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QProgressBar>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace gw::gwmon {

WatchPage::WatchPage(QWidget* parent)
    : QWidget(parent)
    , m_work(new gui::BackgroundTask(this))
{
    auto* listBox = new QGroupBox(gui::Ui::tr("任务列表"));
    auto* listLayout = new QVBoxLayout(listBox);
    m_sites = new QTreeWidget;
    m_sites->setRootIsDecorated(false);
    m_sites->setHeaderLabels({ gui::Ui::tr("网站名称"), gui::Ui::tr("监视地址"), gui::Ui::tr("当前状态") });
    m_sites->header()->setSectionResizeMode(1, QHeaderView::Stretch);
    m_sites->header()->setStretchLastSection(false);
    m_sites->setColumnWidth(0, 150);
    m_sites->setColumnWidth(2, 150);
    // With this policy Qt builds the context menu from the actions added to the tree below.
    m_sites->setContextMenuPolicy(Qt::ActionsContextMenu);
    listLayout->addWidget(m_sites);

    auto* progressRow = new QHBoxLayout;
    m_progress = new QProgressBar;
    progressRow->addWidget(gui::fieldLabel(gui::Ui::tr("当前项目进度："), m_progress));
    progressRow->addWidget(m_progress, 1);
    progressRow->addWidget(m_progressText = new QLabel(QStringLiteral("0 / 0")));
    // Not 0 to 0, which Qt draws as an endless busy bar.
    m_progress->setRange(0, 1);
    m_progress->setValue(0);
    m_progress->setTextVisible(false);
    listLayout->addLayout(progressRow);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    m_addRemove = PageButtons::make(buttons, gui::Ui::tr("增加/删除"), gui::Ui::tr("添加或删除监视任务"));
    const QString tip = gui::Ui::tr("停止监视任务");
    m_toggle = PageButtons::make(buttons, gui::Ui::tr(kStart), tip);
    m_buttons.hide = PageButtons::make(buttons, gui::Ui::tr("隐藏"), gui::Ui::tr("将程序放至任务栏"));
    m_buttons.settings = PageButtons::make(buttons, gui::Ui::tr("系统设置"), gui::Ui::tr("修改网站监视参数"));
    m_buttons.exit = PageButtons::make(buttons, gui::Ui::tr("退出程序"));

    m_open = new QAction(gui::Ui::tr("打开页面"), m_sites);
    auto* addRemove = new QAction(gui::Ui::tr("增加/删除"), m_sites);
    m_sites->addAction(m_open);
    m_sites->addAction(addRemove);
    // Shared by the menu action and the double click. A row without an address, as when its rule
    // was not found, opens nothing.
    const auto openCurrent = [this] {
        if (auto* item = m_sites->currentItem(); item && !item->text(1).isEmpty())
            emit openRequested(item->text(1));
    };
    connect(m_open, &QAction::triggered, this, openCurrent);
    connect(m_sites, &QTreeWidget::itemDoubleClicked, this, openCurrent);
    // Goes through the button, so one handler on the button serves both ways in.
    connect(addRemove, &QAction::triggered, m_addRemove, &QPushButton::click);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(listBox, 1);
    layout->addLayout(buttons);

    connect(m_work, &gui::BackgroundTask::finished, this, [this] {
        if (m_refreshAgain) {
            // Cleared before the call, because showWatchList() sets it again if the task refuses
            // to start.
            m_refreshAgain = false;
            showWatchList(m_pending);
        }
    });
}

void WatchPage::showWatchList(const std::vector<monitor::WatchEntry>& entries)
{
    // Only the newest list is kept. If B and then C arrive while A is being read, both are
    // refused, m_pending ends as C, and B is never read. On the repeat call entries is m_pending
    // itself; assigning a vector to itself leaves it unchanged, and the task works on its own
    // copy.
    m_pending = entries;
    const bool started = m_work->run([this, entries]() -> std::function<void()> {
        std::vector<QString> addresses;
        store::Database db;
        store::RuleStore rules(db);
        for (const auto& entry : entries) {
            const auto rule = rules.find(entry.ruleId);
            // A missing rule still adds an empty address, which keeps addresses and entries in
            // step for the index loop below.
            addresses.push_back(QString::fromStdString(rule ? rule->listUrl : std::string()));
        }
        return [this, entries, addresses] {
            // The old rows stay visible until the new ones are ready. Rebuilding sets each status
            // back to waiting, even one reported during the read.
            m_sites->clear();
            for (std::size_t i = 0; i < entries.size(); ++i)
                m_sites->addTopLevelItem(new QTreeWidgetItem(
                    { QString::fromStdString(entries[i].title), addresses[i], gui::Ui::tr(kWaiting) }));
        };
    });
    if (!started)
        m_refreshAgain = true;
}

void WatchPage::showStatus(int row, const QString& status)
{
    // topLevelItem() gives null for a row out of range, so a status for a row no longer there is
    // dropped.
    if (auto* item = m_sites->topLevelItem(row))
        item->setText(2, status);
}

void WatchPage::showProgress(int total, int posted)
{
    // The range comes first because QProgressBar ignores a value outside it. A total of 0 gives
    // the range 0 to 1 with an empty bar; 7 posted of 5 gives a full bar, while the text still
    // says "7 / 5".
    m_progress->setRange(0, std::max(total, 1));
    m_progress->setValue(std::min(posted, std::max(total, 1)));
    m_progressText->setText(QStringLiteral("%1 / %2").arg(posted).arg(total));
}

void WatchPage::showWatching(bool watching)
{
    // The caption names what the next click does, not the present state.
    m_toggle->setText(gui::Ui::tr(watching ? kStop : kStart));
}

} // namespace gw::gwmon
