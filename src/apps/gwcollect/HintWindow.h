#pragma once

#include <QPointer>
#include <QTimer>
#include <QUrl>
#include <QWidget>

class QLabel;
class QPropertyAnimation;

namespace gw::gwcollect {

// The hint that slides in at the bottom right of the screen ("发现新版本程序…"), stays 5 seconds
// and slides out; one at a time, never taking the focus. Where windows cannot be placed
// (Wayland) the desktop's notification says it instead.
class HintWindow final : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kShowMs = 5000;
    static constexpr int kSlideMs = 1000;

    // Shows the hint unless one is showing; a click on the message opens the address. Returns
    // the window, or null when none was opened (one is showing, or a notification said it).
    static HintWindow* showHint(const QString& message, const QUrl& address);
    // Whether this desktop lets a program place its windows.
    static bool canPlaceWindows();

    QLabel* messageLabel() const { return m_message; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    HintWindow(const QString& message, const QUrl& address);
    void slide(bool in);

    QLabel* m_message = nullptr;
    QUrl m_address;
    QTimer m_stay;
    QPropertyAnimation* m_animation = nullptr;
    static inline QPointer<HintWindow> s_showing;
};

} // namespace gw::gwcollect
