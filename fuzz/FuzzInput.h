#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

namespace gw::fuzz {

// The fuzzer's bytes as text, and split in two at the first NUL (a pattern and a subject, a
// base and a link, ...), so one input drives two-argument code.
inline std::string_view asText(const std::uint8_t* data, std::size_t size)
{
    return { reinterpret_cast<const char*>(data), size };
}

inline std::pair<std::string_view, std::string_view> split(std::string_view input)
{
    const auto nul = input.find('\0');
    if (nul == std::string_view::npos)
        return { input, {} };
    return { input.substr(0, nul), input.substr(nul + 1) };
}

} // namespace gw::fuzz
