#pragma once

#include <QTimer>
#include <QWidget>

class QTextBrowser;

namespace gw::gui {
class BackgroundTask;
}

namespace gw::gwmon {

// "GW资源展示": the home's resource page (the ResourcePage setting, "miniindex.htm"), shown once,
// some time after the monitor started, on top but without taking the focus from what the user
// is doing. Links open in the system's browser. No page, no window.
class ResourceWindow final : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kDelayMs = 600000;

    explicit ResourceWindow(QWidget* parent = nullptr);

    // Reads the page off the user-interface thread; once it is read, the clock starts.
    void start(int delayMs = kDelayMs);
    bool pageRead() const { return m_read; }
    QTextBrowser* browser() const { return m_browser; }

signals:
    void pageLoaded();

private:
    QTextBrowser* m_browser = nullptr;
    QTimer m_timer;
    gui::BackgroundTask* m_work = nullptr;
    bool m_read = false;
};

} // namespace gw::gwmon
