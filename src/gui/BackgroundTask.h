#pragma once

#include <QObject>

#include <atomic>
#include <functional>
#include <thread>

namespace gw::gui {

// Runs one piece of work (database, network, script) off the user-interface thread and
// delivers what it returns to that thread: the work returns the step that shows its result.
// One at a time; the owner waits for it when destroyed, so no thread outlives its window.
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

signals:
    void finished();

private:
    std::thread m_thread;
    std::atomic<bool> m_busy { false };
};

} // namespace gw::gui
