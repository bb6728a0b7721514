#pragma once

#include "core/tasks/Dispatcher.h"

#include <QObject>

#include <atomic>
#include <chrono>
#include <cstdint>

namespace gw::gui {

// The core's dispatcher on Qt: calls reach the user-interface thread as queued invocations, so
// core tasks report to windows exactly as they report to gw.
class QtDispatcher final : public QObject, public tasks::Dispatcher
{
    Q_OBJECT

public:
    explicit QtDispatcher(QObject* parent = nullptr);

    void post(std::function<void()> f) override;

    // The longest any call took on the user-interface thread since the last reset: what a
    // window's responsiveness is measured by.
    static std::chrono::microseconds slowestCall() { return std::chrono::microseconds(s_slowest.load()); }
    static void resetSlowestCall() { s_slowest = 0; }

private:
    static inline std::atomic<std::int64_t> s_slowest { 0 };
};

} // namespace gw::gui
