#include "CookieJar.h"

#include "core/text/LineList.h"

namespace gw::net {

CookieJar CookieJar::fromText(std::string_view lines)
{
    CookieJar jar;
    for (const auto& line : text::splitLines(lines)) {
        const auto eq = line.find('=');
        if (eq == std::string::npos || eq == 0)
            continue;
        jar.set(line.substr(0, eq), std::string_view(line).substr(eq + 1));
    }
    return jar;
}

std::string CookieJar::text() const
{
    std::string out;
    for (const auto& entry : m_entries) {
        if (!entry.removed)
            out += entry.name + "=" + entry.value + "\r\n";
    }
    return out;
}

std::string CookieJar::headerValue() const
{
    std::string out;
    for (const auto& entry : m_entries) {
        if (entry.removed)
            continue;
        if (!out.empty())
            out += "; ";
        out += entry.name + "=" + entry.value;
    }
    return out;
}

void CookieJar::set(std::string_view name, std::string_view value)
{
    const std::string key(name);
    const auto it = m_index.find(key);
    if (value.empty()) {
        if (it != m_index.end()) {
            m_entries[it->second].removed = true;
            m_index.erase(it);
            --m_count;
        }
        return;
    }
    if (it != m_index.end()) {
        m_entries[it->second].value = value;
        return;
    }
    m_index.emplace(key, m_entries.size());
    m_entries.push_back({key, std::string(value)});
    ++m_count;
}

void CookieJar::applySetCookie(std::string_view headerValue)
{
    const std::string_view pair = text::trimmed(headerValue.substr(0, headerValue.find(';')));
    const auto eq = pair.find('=');
    if (eq == std::string_view::npos || eq == 0)
        return;
    set(text::trimmed(pair.substr(0, eq)), text::trimmed(pair.substr(eq + 1)));
}

std::string CookieJar::value(std::string_view name) const
{
    const auto it = m_index.find(std::string(name));
    return it == m_index.end() ? std::string() : m_entries[it->second].value;
}

} // namespace gw::net
