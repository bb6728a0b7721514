/*
 * Keeps cookies as name and value pairs in the order they were first set, and writes them as text
 * lines or as a Cookie header. m_entries holds the order and m_index maps a name to its position
 * there; fromText and applySetCookie both go through set, which keeps the two and m_count in step.
 * A removed entry stays in the vector with a mark, because erasing it would shift the positions
 * the index holds.
 */
#include "CookieJar.h"

#include "core/text/AsciiCase.h"
#include "core/text/LineList.h"

#include <curl/curl.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>

namespace gw::net {

CookieJar CookieJar::fromText(std::string_view lines)
{
    CookieJar jar;
    for (const auto& line : text::splitLines(lines)) {
        const auto eq = line.find('=');
        if (eq == std::string::npos || eq == 0)
            continue;
        // Only the first "=" divides, so "a=b=c" stores "b=c" under "a". A later line "a=" has an
        // empty value and removes the cookie again.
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
    // An empty value means removal, and removing an unknown name does nothing. A cookie set again
    // after its removal gets a new entry at the end, since its old one is no longer indexed.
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
    m_entries.push_back({ key, std::string(value) });
    ++m_count;
}

namespace {

bool hasControl(std::string_view text)
{
    // The cast keeps bytes from 0x80 up, such as UTF-8 text, from turning negative and passing for
    // control characters.
    return std::any_of(text.begin(), text.end(),
                       [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; });
}

// A cookie the server sends already expired is its way of deleting it.
bool expired(std::string_view attributes)
{
    std::size_t pos = 0;
    while (pos < attributes.size()) {
        // The last attribute has no semicolon: npos is cut to the size, and the next pos then lies
        // past the end and stops the loop.
        const auto end = std::min(attributes.find(';', pos), attributes.size());
        const std::string_view attribute = text::trimmed(attributes.substr(pos, end - pos));
        pos = end + 1;
        const auto eq = attribute.find('=');
        const std::string_view name = text::trimmed(attribute.substr(0, eq));
        const std::string value(eq == std::string_view::npos ? std::string_view()
                                                             : text::trimmed(attribute.substr(eq + 1)));
        if (text::equalsNoCase(name, "max-age")) {
            char* rest = nullptr;
            const long long seconds = std::strtoll(value.c_str(), &rest, 10);
            // Counts only when the whole value is a number: "0" and "-1" mean expired, "3600"
            // means live, while "10s" is passed over.
            if (rest != value.c_str() && *rest == '\0')
                return seconds <= 0;
        } else if (text::equalsNoCase(name, "expires")) {
            const std::time_t when = curl_getdate(value.c_str(), nullptr);
            // A date that curl cannot read gives -1 and is ignored, so the cookie is kept.
            if (when != -1 && when <= std::time(nullptr))
                return true;
        }
    }
    return false;
}

} // namespace

// Of the attributes, only Max-Age and Expires have an effect. "sid=abc; Path=/; Max-Age=0" ends as
// set with an empty value, which removes sid.
void CookieJar::applySetCookie(std::string_view headerValue)
{
    const auto semicolon = headerValue.find(';');
    const std::string_view pair = text::trimmed(headerValue.substr(0, semicolon));
    const auto eq = pair.find('=');
    if (eq == std::string_view::npos || eq == 0)
        return;
    const std::string_view name = text::trimmed(pair.substr(0, eq));
    const std::string_view value = text::trimmed(pair.substr(eq + 1));
    // A control character would split the jar's lines into cookies nobody sent.
    if (hasControl(name) || hasControl(value))
        return;
    // Without a semicolon there are no attributes; npos + 1 would wrap to 0 and the cookie itself
    // would be read as one.
    const bool gone = semicolon != std::string_view::npos && expired(headerValue.substr(semicolon + 1));
    set(name, gone ? std::string_view() : value);
}

std::string CookieJar::value(std::string_view name) const
{
    const auto it = m_index.find(std::string(name));
    // An unknown or removed name gives an empty string, which no held cookie can have as its
    // value.
    return it == m_index.end() ? std::string() : m_entries[it->second].value;
}

} // namespace gw::net
