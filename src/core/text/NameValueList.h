#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace gw::text {

// A line list of name<sep>value items, split at the first separator. Names are compared
// exactly. Setting a name to an empty value removes its line.
class NameValueList final
{
public:
    NameValueList() = default;
    explicit NameValueList(char separator)
        : m_separator(separator)
    {
    }
    static NameValueList fromText(std::string_view text, char separator = '=');

    std::string text() const;
    const std::vector<std::string>& lines() const { return m_lines; }
    std::size_t size() const { return m_lines.size(); }

    std::string_view nameAt(std::size_t index) const;
    std::string_view valueAt(std::size_t index) const;
    std::optional<std::size_t> indexOfName(std::string_view name) const;

    // Empty when the name has no line.
    std::string value(std::string_view name) const;
    // Replaces the value in place when the name has a line, else appends one.
    void setValue(std::string_view name, std::string_view value);
    void append(std::string_view name, std::string_view value);
    void removeAt(std::size_t index);

private:
    char m_separator = '=';
    std::vector<std::string> m_lines;
};

} // namespace gw::text
