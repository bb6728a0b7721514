#include "QtDispatcher.h"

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
            // A failed exchange reloads seen, so the loop ends once took is stored or a larger
            // value stands.
            for (auto seen = s_slowest.load(); took > seen && !s_slowest.compare_exchange_weak(seen, took);) { }
        },
        Qt::QueuedConnection);
}

} // namespace gw::gui
