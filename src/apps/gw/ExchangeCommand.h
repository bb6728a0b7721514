#pragma once

#include "Command.h"

namespace gw::cli {

// The packet commands: export-rule, import-rule, export-plugin, import-plugin, update-plugin,
// copy-rule and packet.
class ExchangeCommand final : public Command
{
public:
    enum class Kind { ExportRule, ImportRule, ExportPlugin, ImportPlugin, UpdatePlugin, CopyRule, Packet };
    explicit ExchangeCommand(Kind kind)
        : m_kind(kind)
    {
    }

    std::string_view name() const override;
    std::string_view summary() const override;
    std::string_view usage() const override;
    int run(const std::vector<std::string>& args) override;

private:
    Kind m_kind;
};

} // namespace gw::cli
