#pragma once

#include <charconv>
#include <string_view>

namespace gw::text {

// The value of an identity given as text, as forms, boards and arguments carry them: 0, which
// no record has, for "0", garbage or nothing.
inline int toId(std::string_view text)
{
    int value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() && end == text.data() + text.size() ? value : 0;
}

} // namespace gw::text
