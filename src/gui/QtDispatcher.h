#pragma once

#include "core/net/Dispatcher.h"

#include <QObject>

namespace gw::gui {

// The core's dispatcher on Qt: calls reach the user-interface thread as queued invocations, so
// core tasks report to windows exactly as they report to gw.
class QtDispatcher final : public QObject, public net::Dispatcher
{
    Q_OBJECT

public:
    explicit QtDispatcher(QObject* parent = nullptr);

    void post(std::function<void()> f) override;
    void postAndWait(std::function<void()> f, std::function<bool()> giveUp = {}) override;
};

} // namespace gw::gui
