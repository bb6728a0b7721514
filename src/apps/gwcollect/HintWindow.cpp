#include "HintWindow.h"
#include "gui/Text.h"

#include <QApplication>
#include <QDesktopServices>
#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <QPropertyAnimation>
#include <QScreen>
#include <QSystemTrayIcon>
#include <QVBoxLayout>

#include <cmath>

namespace gw::gwcollect {

namespace {

constexpr int kWidth = 240;
constexpr int kHeight = 210;

} // namespace

// Qt's Wayland plugins have names such as "wayland" and "wayland-egl", so the prefix is tested,
// not the whole name.
bool HintWindow::canPlaceWindows()
{
    return !QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

HintWindow* HintWindow::showHint(const QString& message, const QUrl& address)
{
    if (s_showing)
        return nullptr; // one hint at a time
    if (!canPlaceWindows() && QSystemTrayIcon::isSystemTrayAvailable()) {
        auto* icon = new QSystemTrayIcon(QApplication::windowIcon(), qApp);
        icon->show();
        icon->showMessage(gui::Ui::tr("提示："), message, QSystemTrayIcon::Information, kShowMs);
        QObject::connect(icon, &QSystemTrayIcon::messageClicked, icon,
                         [address] { QDesktopServices::openUrl(address); });
        QTimer::singleShot(kShowMs + kSlideMs, icon, &QObject::deleteLater);
        return nullptr;
    }
    auto* hint = new HintWindow(message, address);
    s_showing = hint;
    hint->slide(true);
    return hint;
}

HintWindow::HintWindow(const QString& message, const QUrl& address)
    : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint)
    , m_address(address)
{
    setWindowTitle(QStringLiteral("FmHintUpdate"));
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(kWidth, kHeight);
    auto* heading = new QLabel(gui::Ui::tr("提示："));
    QFont bold = heading->font();
    bold.setBold(true);
    heading->setFont(bold);
    m_message = new QLabel(message);
    m_message->setWordWrap(true);
    m_message->setCursor(Qt::PointingHandCursor);
    m_message->installEventFilter(this);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(heading);
    layout->addWidget(m_message);
    layout->addStretch();
    m_stay.setSingleShot(true);
    connect(&m_stay, &QTimer::timeout, this, [this] { slide(false); });
}

void HintWindow::slide(bool in)
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QRect area = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
    // QRect::right() is left + width - 1, hence the + 1. With the 1024 x 768 fallback, x = 1023 -
    // 240 + 1 = 784 and y = 767 - 210 + 1 = 558; the hidden place is at y = 768, just below the
    // area.
    const QPoint shown(area.right() - kWidth + 1, area.bottom() - kHeight + 1);
    const QPoint hidden(shown.x(), area.bottom() + 1);
    m_animation = new QPropertyAnimation(this, "pos", this);
    m_animation->setDuration(kSlideMs);
    m_animation->setStartValue(in ? hidden : shown);
    m_animation->setEndValue(in ? shown : hidden);
    if (in) {
        // Moved before it is shown, or it would appear for a moment at a default place.
        move(hidden);
        show();
        connect(m_animation, &QPropertyAnimation::finished, this, [this] { m_stay.start(kShowMs); });
    } else {
        connect(m_animation, &QPropertyAnimation::finished, this, &QWidget::close);
    }
    // The animation deletes itself at its end, so m_animation is good for the current slide alone.
    m_animation->start(QAbstractAnimation::DeleteWhenStopped);
}

void HintWindow::closeEvent(QCloseEvent* event)
{
    if (s_showing == this)
        s_showing = nullptr; // the next hint may come while this one is being deleted
    QWidget::closeEvent(event);
}

void HintWindow::paintEvent(QPaintEvent*)
{
    // From blue (0, 128, 255) at the top to white at the bottom, row by row.
    QPainter painter(this);
    const int rows = height();
    for (int r = 0; r < rows; ++r) {
        // Dividing by rows - 1 makes the last row exactly white: of 210 rows, row 209 gives t = 1
        // and row 104 gives about (127, 191, 255). A single row would divide by zero, so it takes
        // t = 0.
        const double t = rows > 1 ? static_cast<double>(r) / (rows - 1) : 0;
        painter.setPen(
            QColor(static_cast<int>(std::lround(0 + t * 255)), static_cast<int>(std::lround(128 + t * 127)), 255));
        painter.drawLine(0, r, width() - 1, r);
    }
}

bool HintWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_message) {
        QFont font = m_message->font();
        switch (event->type()) {
        case QEvent::Enter:
            font.setUnderline(true);
            m_message->setFont(font);
            m_message->setStyleSheet(QStringLiteral("color: red"));
            break;
        case QEvent::Leave:
            font.setUnderline(false);
            m_message->setFont(font);
            m_message->setStyleSheet(QString());
            break;
        case QEvent::MouseButtonRelease:
            if (m_address.isValid())
                QDesktopServices::openUrl(m_address);
            break;
        default:
            break;
        }
    }
    // The base class returns false, so the label still receives the events looked at here.
    return QWidget::eventFilter(watched, event);
}

} // namespace gw::gwcollect
