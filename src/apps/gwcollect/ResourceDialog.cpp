#include "ResourceDialog.h"

#include "core/forum/RssSources.h"
#include "gui/BackgroundTask.h"
#include "gui/Dialogs.h"
#include "gui/Text.h"

#include <QDesktopServices>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTreeWidget>
#include <QUrl>

namespace gw::gwcollect {

namespace {

// Qt::UserRole is the first role Qt leaves to applications, so the link does not disturb the text
// shown.
constexpr int kLinkRole = Qt::UserRole;

} // namespace

ResourceDialog::ResourceDialog(QWidget* parent)
    : QDialog(parent)
    , m_work(new gui::BackgroundTask(this))
{
    setWindowTitle(gui::Ui::tr("资源在线"));
    m_categories = new QListWidget;
    m_categories->setFixedWidth(140);
    m_items = new QTreeWidget;
    m_items->setRootIsDecorated(false);
    m_items->setHeaderLabels({ gui::Ui::tr("资源名称"), gui::Ui::tr("资源作者"), gui::Ui::tr("发布日期") });
    m_items->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    m_items->header()->setStretchLastSection(false);
    m_items->setColumnWidth(1, 100);
    m_items->setColumnWidth(2, 140);
    auto* quit = new QPushButton(gui::Ui::tr("退出"));
    connect(quit, &QPushButton::clicked, this, &QDialog::accept);

    auto* layout = new QGridLayout(this);
    layout->addWidget(new QLabel(gui::Ui::tr("资源分类")), 0, 0);
    layout->addWidget(new QLabel(gui::Ui::tr("资源列表")), 0, 1);
    layout->addWidget(m_categories, 1, 0);
    layout->addWidget(m_items, 1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(quit);
    layout->addLayout(buttons, 2, 0, 1, 2);
    resize(680, 400);

    for (const auto& category : forum::rssCategories())
        m_categories->addItem(QString::fromStdString(category));
    connect(m_categories, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem* item) { loadCategory(item->text()); });
    connect(m_items, &QTreeWidget::itemDoubleClicked, this, [](QTreeWidgetItem* item) {
        const QString link = item->data(0, kLinkRole).toString();
        if (!link.isEmpty())
            QDesktopServices::openUrl(QUrl(link));
    });
}

void ResourceDialog::loadCategory(const QString& category)
{
    m_work->run([this, category]() -> std::function<void()> {
        std::string error;
        const auto items = forum::fetchRssCategory(category.toStdString(), error);
        return [this, items, error] {
            m_items->clear();
            for (const auto& item : items) {
                auto* row
                    = new QTreeWidgetItem({ QString::fromStdString(item.title), QString::fromStdString(item.author),
                                            QString::fromStdString(item.date) });
                row->setData(0, kLinkRole, QString::fromStdString(item.link));
                // The description shows where the row is, as its hint.
                for (int column = 0; column < 3; ++column)
                    row->setToolTip(column, QString::fromStdString(item.description));
                m_items->addTopLevelItem(row);
            }
            if (items.empty() && !error.empty())
                gui::Dialogs::error(this, QString::fromStdString(error));
            emit itemsShown();
        };
    });
}

bool ResourceDialog::busy() const
{
    return m_work->busy();
}

} // namespace gw::gwcollect
