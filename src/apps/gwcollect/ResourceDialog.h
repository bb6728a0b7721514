#pragma once

#include "core/html/RssFeed.h"

#include <QDialog>

#include <vector>

class QListWidget;
class QTreeWidget;

namespace gw::gui {
class BackgroundTask;
}

namespace gw::gwcollect {

// "资源在线": the categories of RssInfo.ini; a double click fetches the category's feed off the
// user-interface thread and lists its items; a double click on an item opens its link.
class ResourceDialog final : public QDialog
{
    Q_OBJECT

public:
    explicit ResourceDialog(QWidget* parent = nullptr);

    void loadCategory(const QString& category);
    bool busy() const;
    QListWidget* categories() const { return m_categories; }
    QTreeWidget* items() const { return m_items; }

signals:
    void itemsShown();

private:
    QListWidget* m_categories = nullptr;
    QTreeWidget* m_items = nullptr;
    gui::BackgroundTask* m_work = nullptr;
};

} // namespace gw::gwcollect
