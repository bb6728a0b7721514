#include "NewsTicker.h"
#include "gui/Text.h"

#include <QDesktopServices>
#include <QMouseEvent>
#include <QPainter>
#include <QUrl>

namespace gw::gwcollect {

namespace {

constexpr int kStepMs = 180; // the old marquee's scroll delay
constexpr int kStepPixels = 2;

QString lineOf(const html::RssItem& item)
{
    return QString::fromStdString(item.title) + gui::Ui::tr("   作者：") + QString::fromStdString(item.author);
}

} // namespace

NewsTicker::NewsTicker(QWidget* parent)
    : QWidget(parent)
{
    setCursor(Qt::PointingHandCursor);
    setMouseTracking(true);
    m_timer.setInterval(kStepMs);
    connect(&m_timer, &QTimer::timeout, this, [this] {
        // A cycle is the list plus one widget height. With 3 items of 20 pixels and a height of 40
        // it is 100: at offset 0 the list is just below the bottom edge, at 40 its first line is
        // at the top, and at 98 two pixels are left.
        const int cycle = static_cast<int>(m_items.size()) * lineHeight() + height();
        m_offset = cycle > 0 ? (m_offset + kStepPixels) % cycle : 0;
        update();
    });
    hide();
}

QSize NewsTicker::sizeHint() const
{
    return { 320, lineHeight() * 2 };
}

int NewsTicker::lineHeight() const
{
    return fontMetrics().height() + 2;
}

void NewsTicker::setItems(std::vector<html::RssItem> items)
{
    m_items = std::move(items);
    m_offset = height(); // the first item starts at the top

    setVisible(!m_items.empty());
    if (m_items.empty())
        m_timer.stop();
    else
        m_timer.start();
    update();
}

int NewsTicker::itemAt(const QPoint& point) const
{
    const int y = point.y() + m_offset - height();
    // Tested before dividing, because integer division rounds towards zero and would turn -1 into
    // item 0.
    if (y < 0)
        return -1;
    const int index = y / lineHeight();
    return index < static_cast<int>(m_items.size()) ? index : -1;
}

void NewsTicker::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().window());
    const int top = height() - m_offset;
    for (std::size_t i = 0; i < m_items.size(); ++i) {
        const int y = top + static_cast<int>(i) * lineHeight();
        if (y + lineHeight() < 0 || y > height())
            continue;
        painter.setPen(palette().color(QPalette::WindowText));
        painter.drawText(QRect(4, y, width() - 8, lineHeight()), Qt::AlignVCenter | Qt::TextSingleLine,
                         fontMetrics().elidedText(lineOf(m_items[i]), Qt::ElideRight, width() - 8));
    }
}

void NewsTicker::enterEvent(QEnterEvent*)
{
    m_timer.stop();
}

void NewsTicker::leaveEvent(QEvent*)
{
    if (!m_items.empty())
        m_timer.start();
}

void NewsTicker::mouseReleaseEvent(QMouseEvent* event)
{
    const int index = itemAt(event->position().toPoint());
    if (index < 0)
        return;
    const QString link = QString::fromStdString(m_items[static_cast<std::size_t>(index)].link);
    if (link.startsWith(QLatin1String("http://")) || link.startsWith(QLatin1String("https://"))) {
        emit linkOpened(link);
        QDesktopServices::openUrl(QUrl(link));
    }
}

} // namespace gw::gwcollect
