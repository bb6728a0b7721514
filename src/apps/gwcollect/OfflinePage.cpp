#include "OfflinePage.h"

#include "core/store/History.h"
#include "gui/BackgroundTask.h"
#include "gui/Dialogs.h"
#include "gui/Text.h"

#include <QAction>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace gw::gwcollect {

OfflinePage::OfflinePage(QWidget* parent)
    : QWidget(parent)
    , m_work(new gui::BackgroundTask(this))
{
    m_caption = new QLabel;
    m_list = new QTreeWidget;
    m_list->setRootIsDecorated(false);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setHeaderLabels({ gui::Ui::tr("序号"), gui::Ui::tr("标题"), gui::Ui::tr("采集时间") });
    m_list->header()->setSectionResizeMode(1, QHeaderView::Stretch);
    m_list->header()->setStretchLastSection(false);
    m_list->setColumnWidth(0, 70);
    m_list->setColumnWidth(2, 150);
    m_list->setContextMenuPolicy(Qt::ActionsContextMenu);
    auto* open = new QAction(gui::Ui::tr("打开"), m_list);
    auto* remove = new QAction(gui::Ui::tr("删除"), m_list);
    m_list->addAction(open);
    m_list->addAction(remove);
    open->setEnabled(false);
    remove->setEnabled(false);
    connect(m_list, &QTreeWidget::itemSelectionChanged, this, [this, open, remove] {
        const bool selected = !m_list->selectedItems().isEmpty();
        open->setEnabled(selected);
        remove->setEnabled(selected);
    });
    const auto openSelected = [this] {
        if (auto* item = m_list->currentItem())
            emit openRequested(item->text(0).toInt());
    };
    connect(open, &QAction::triggered, this, openSelected);
    connect(m_list, &QTreeWidget::itemDoubleClicked, this, openSelected);
    connect(remove, &QAction::triggered, this, &OfflinePage::deleteSelected);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_previous = new QPushButton(gui::Ui::tr("上一页")));
    buttons->addWidget(m_next = new QPushButton(gui::Ui::tr("下一页")));
    buttons->addWidget(m_close = new QPushButton(gui::Ui::tr("关闭列表")));
    connect(m_previous, &QPushButton::clicked, this, &OfflinePage::previousPage);
    connect(m_next, &QPushButton::clicked, this, &OfflinePage::nextPage);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_caption);
    layout->addWidget(m_list, 1);
    layout->addLayout(buttons);
}

void OfflinePage::showRule(int ruleId, const QString& title)
{
    m_ruleId = ruleId;
    m_caption->setText(gui::Ui::tr("离线资料：") + title);
    m_list->clear();
    load(0, 0);
}

void OfflinePage::nextPage()
{
    // If the last row has ID 30, the next page is what follows 30. A page past the end comes back
    // empty and clears the list.
    const int count = m_list->topLevelItemCount();
    // An empty list starts again from the first page.
    load(count > 0 ? m_list->topLevelItem(count - 1)->text(0).toInt() : 0, 0);
}

void OfflinePage::previousPage()
{
    if (m_list->topLevelItemCount() == 0)
        return;
    load(m_list->topLevelItem(0)->text(0).toInt(), 1);
}

bool OfflinePage::busy() const
{
    return m_work->busy();
}

void OfflinePage::load(int boundary, int direction)
{
    m_work->run([this, rule = m_ruleId, boundary, direction]() -> std::function<void()> {
        store::Database db;
        const auto page = store::History(db).page(rule, boundary, kPageSize, direction);
        return [this, page, boundary, direction] {
            const bool first = boundary == 0 && direction == 0;
            // Past an end the rows stay as they are and the way on closes.
            if (page.empty() && !first) {
                (direction == 0 ? m_next : m_previous)->setEnabled(false);
                return;
            }
            m_list->clear();
            QList<QTreeWidgetItem*> rows;
            for (const auto& entry : page)
                rows.append(new QTreeWidgetItem({ QString::number(entry.id), QString::fromStdString(entry.title),
                                                  QString::fromStdString(entry.date) }));
            m_list->addTopLevelItems(rows);
            const bool full = static_cast<int>(page.size()) >= kPageSize;
            if (direction == 0) {
                m_next->setEnabled(full);
                m_previous->setEnabled(!first);
            } else {
                m_previous->setEnabled(full);
                m_next->setEnabled(true);
            }
        };
    });
}

void OfflinePage::deleteSelected()
{
    QTreeWidgetItem* item = m_list->currentItem();
    if (!item)
        return;
    if (!gui::Dialogs::ask(this, gui::Ui::tr("确定要删除“%1”吗？删除后不能恢复。").arg(item->text(1))))
        return;
    const int id = item->text(0).toInt();
    m_work->run([this, id]() -> std::function<void()> {
        store::Database db;
        store::History(db).remove(id);
        const bool deleted = true;
        return [this, id, deleted] {
            if (!deleted)
                return;
            for (int row = 0; row < m_list->topLevelItemCount(); ++row) {
                if (m_list->topLevelItem(row)->text(0).toInt() == id)
                    delete m_list->takeTopLevelItem(row);
            }
            gui::Dialogs::notice(this, gui::Ui::tr("数据删除成功"));
        };
    });
}

} // namespace gw::gwcollect
