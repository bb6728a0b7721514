#include "QtDispatcher.h"

#include <QThread>

#include <condition_variable>
#include <memory>
#include <mutex>

namespace gw::gui {

QtDispatcher::QtDispatcher(QObject* parent)
    : QObject(parent)
{
}

void QtDispatcher::post(std::function<void()> f)
{
    QMetaObject::invokeMethod(
        this,
        [f = std::move(f)] {
            const auto start = std::chrono::steady_clock::now();
            f();
            const auto took
                = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start)
                      .count();
            for (auto seen = s_slowest.load(); took > seen && !s_slowest.compare_exchange_weak(seen, took);) { }
        },
        Qt::QueuedConnection);
}

void QtDispatcher::postAndWait(std::function<void()> f, std::function<bool()> giveUp)
{
    if (QThread::currentThread() == thread()) {
        f();
        return;
    }
    // Not a blocking queued call: a task being stopped must be able to give up waiting on a
    // window that is waiting for it.
    struct Call
    {
        std::mutex mutex;
        std::condition_variable finished;
        std::function<void()> f;
        bool done = false;
        bool abandoned = false;
    };
    auto call = std::make_shared<Call>();
    call->f = std::move(f);
    post([call] {
        std::unique_lock lock(call->mutex);
        if (call->abandoned)
            return;
        struct Release
        {
            Call& call;
            ~Release()
            {
                call.done = true;
                call.finished.notify_all();
            }
        } release { *call };
        call->f();
    });
    std::unique_lock lock(call->mutex);
    while (!call->finished.wait_for(lock, std::chrono::milliseconds(50), [&] { return call->done; })) {
        if (giveUp && giveUp()) {
            call->abandoned = true;
            return;
        }
    }
}

} // namespace gw::gui
