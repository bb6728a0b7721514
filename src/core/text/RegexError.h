#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>

namespace gw::text {

// Raised when a pattern does not compile. Callers decide what a broken user pattern means.
class RegexError final : public std::runtime_error
{
public:
    RegexError(std::string pattern, std::string message, std::size_t offset)
        : std::runtime_error("regular expression error at offset " + std::to_string(offset) + ": " + message)
        , m_pattern(std::move(pattern))
        , m_message(std::move(message))
        , m_offset(offset)
    {
    }

    const std::string& pattern() const { return m_pattern; }
    const std::string& message() const { return m_message; }
    // Byte offset in the pattern as the user wrote it.
    std::size_t offset() const { return m_offset; }

private:
    std::string m_pattern;
    std::string m_message;
    std::size_t m_offset;
};

} // namespace gw::text
