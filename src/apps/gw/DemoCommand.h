#pragma once

#include "Command.h"

namespace gw::store {
class Database;
}

namespace gw::cli {

// "gw demo": the whole road of an article on this machine.
class DemoCommand final : public Command
{
public:
    std::string_view name() const override { return "demo"; }
    std::string_view summary() const override
    {
        return "collect, post and monitor demo articles end to end on this machine";
    }
    std::string_view usage() const override;
    int run(const std::vector<std::string>& args) override;

private:
    // The monitor's part of the road: the queued attachments downloaded, stamped and uploaded.
    static bool runMonitor(store::Database& db);
};

// "gw demo-serve": the demo site and forum, until interrupted.
class DemoServeCommand final : public Command
{
public:
    std::string_view name() const override { return "demo-serve"; }
    std::string_view summary() const override { return "serve the demo source site and forum on 127.0.0.1"; }
    std::string_view usage() const override;
    int run(const std::vector<std::string>& args) override;
};

} // namespace gw::cli
