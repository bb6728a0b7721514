#pragma once

#include <QObject>

#include <atomic>
#include <functional>
#include <memory>
#include <thread>

namespace gw::net {
class Cancellation;
}

namespace gw::gui {

// Runs one piece of work (database, network, script) off the user-interface thread and
// delivers what it returns to that thread: the work returns the step that shows its result.
// One at a time; destroyed with its window, it stops the work's requests and waits for it, so no
// thread outlives its window and closing never waits on a silent server.
class BackgroundTask final : public QObject
{
    Q_OBJECT

public:
    explicit BackgroundTask(QObject* parent = nullptr)
        : QObject(parent)
    {
    }
    ~BackgroundTask() override;
    BackgroundTask(const BackgroundTask&) = delete;
    BackgroundTask& operator=(const BackgroundTask&) = delete;

    // False (nothing started) while earlier work still runs.
    bool run(std::function<std::function<void()>()> work);
    bool busy() const { return m_busy; }
    // Ends the requests of the work under way (it then finishes as their failure says).
    void stop();

signals:
    void finished();

private:
    std::thread m_thread;
    std::shared_ptr<net::Cancellation> m_cancellation;
    std::atomic<bool> m_busy { false };
};

} // namespace gw::gui
