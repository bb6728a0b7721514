#pragma once

#include "core/html/RssFeed.h"

#include <QTimer>
#include <QWidget>

#include <vector>

namespace gw::gwcollect {

// The news ticker: the feed's items, "title   作者：author", scrolling upwards, stopped while
// the mouse is over it; a click opens the item's link in the system's browser. Texts are drawn
// as plain text, never read as markup.
class NewsTicker final : public QWidget
{
    Q_OBJECT

public:
    explicit NewsTicker(QWidget* parent = nullptr);

    void setItems(std::vector<html::RssItem> items);
    const std::vector<html::RssItem>& items() const { return m_items; }
    bool scrolling() const { return m_timer.isActive(); }
    // The item under a point of the widget, or -1.
    int itemAt(const QPoint& point) const;
    QSize sizeHint() const override;

signals:
    void linkOpened(const QString& link);

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    int lineHeight() const;

    std::vector<html::RssItem> m_items;
    QTimer m_timer;
    int m_offset = 0;
};

} // namespace gw::gwcollect
