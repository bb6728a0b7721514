#include "BackgroundTask.h"

#include "core/net/Cancellation.h"

#include <exception>

namespace gw::gui {

BackgroundTask::~BackgroundTask()
{
    stop();
    if (m_thread.joinable())
        m_thread.join();
}

void BackgroundTask::stop()
{
    if (m_cancellation)
        m_cancellation->cancel();
}

bool BackgroundTask::run(std::function<std::function<void()>()> work)
{
    bool idle = false;
    if (!m_busy.compare_exchange_strong(idle, true))
        return false;
    if (m_thread.joinable())
        m_thread.join();
    m_cancellation = std::make_shared<net::Cancellation>();
    m_thread = std::thread([this, work = std::move(work), cancellation = m_cancellation] {
        const net::CancellationScope scope(cancellation);
        std::function<void()> show;
        try {
            show = work();
        } catch (const std::exception& e) {
            const QString what = QString::fromUtf8(e.what());
            show = [what] { qWarning("gleanwell: background work failed: %s", qUtf8Printable(what)); };
        }
        QMetaObject::invokeMethod(
            this,
            [this, show = std::move(show)] {
                m_busy = false;
                if (show)
                    show();
                emit finished();
            },
            Qt::QueuedConnection);
    });
    return true;
}

} // namespace gw::gui
