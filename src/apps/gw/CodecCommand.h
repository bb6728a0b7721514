#pragma once

#include "Command.h"

namespace gw::cli {

// "encode" and "decode": the field encoding of replacement lists, tokens and settings.
class CodecCommand final : public Command
{
public:
    enum class Direction { Encode, Decode };
    explicit CodecCommand(Direction direction)
        : m_direction(direction)
    {
    }

    std::string_view name() const override;
    std::string_view summary() const override;
    std::string_view usage() const override;
    int run(const std::vector<std::string>& args) override;

private:
    Direction m_direction;
};

} // namespace gw::cli
