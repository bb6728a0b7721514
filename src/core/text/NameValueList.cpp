/*
 * Holds the items as whole text lines and splits a line at the separator when its name or value is
 * read, so the vector of lines is the only content to keep right. Lookup by name is a linear scan,
 * and the index it returns drives the value read, the in-place replacement and the removal.
 * Removing a line shifts the later ones, so indexes taken before are stale.
 */
#include "NameValueList.h"

#include "LineList.h"

namespace gw::text {

NameValueList NameValueList::fromText(std::string_view text, char separator)
{
    NameValueList list(separator);
    list.m_lines = splitLines(text);
    return list;
}

std::string NameValueList::text() const
{
    return joinLines(m_lines);
}

std::string_view NameValueList::nameAt(std::size_t index) const
{
    // The result points into the stored line and dies when that line changes. Without a separator
    // the whole line is the name.
    const std::string_view line = m_lines.at(index);
    return line.substr(0, line.find(m_separator));
}

std::string_view NameValueList::valueAt(std::size_t index) const
{
    const std::string_view line = m_lines.at(index);
    const auto pos = line.find(m_separator);
    return pos == std::string_view::npos ? std::string_view() : line.substr(pos + 1);
}

std::optional<std::size_t> NameValueList::indexOfName(std::string_view name) const
{
    for (std::size_t i = 0; i < m_lines.size(); ++i) {
        const std::string_view line = m_lines[i];
        // The separator must follow directly: "ab" does not find "abc=1", and a line without a
        // separator is not found either.
        if (line.size() > name.size() && line[name.size()] == m_separator && line.starts_with(name))
            return i;
    }
    return std::nullopt;
}

std::string NameValueList::value(std::string_view name) const
{
    const auto index = indexOfName(name);
    return index ? std::string(valueAt(*index)) : std::string();
}

void NameValueList::setValue(std::string_view name, std::string_view value)
{
    const auto index = indexOfName(name);
    if (value.empty()) {
        // Only the first line of that name goes; a duplicate added by append stays.
        if (index)
            m_lines.erase(m_lines.begin() + static_cast<std::ptrdiff_t>(*index));
        return;
    }
    std::string line = std::string(name) + m_separator + std::string(value);
    if (index)
        m_lines[*index] = std::move(line);
    else
        m_lines.push_back(std::move(line));
}

void NameValueList::append(std::string_view name, std::string_view value)
{
    m_lines.push_back(std::string(name) + m_separator + std::string(value));
}

} // namespace gw::text

namespace gw::text {

void NameValueList::removeAt(std::size_t index)
{
    m_lines.erase(m_lines.begin() + static_cast<std::ptrdiff_t>(index));
}

} // namespace gw::text
