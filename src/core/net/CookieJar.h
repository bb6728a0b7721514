#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace gw::net {

// The cookie jar of a task: ordered name=value pairs, as lines of text. Set-Cookie answers
// update it in order (an empty value removes the cookie); requests send it as one Cookie
// header joined by "; ". Lookups are indexed so that a flood of Set-Cookie lines stays cheap.
class CookieJar final
{
public:
    static CookieJar fromText(std::string_view lines);
    std::string text() const;
    // "a=1; b=2", empty when the jar is empty.
    std::string headerValue() const;

    void set(std::string_view name, std::string_view value);
    // Applies one Set-Cookie header value ("name=value; Path=/; ...").
    void applySetCookie(std::string_view headerValue);
    std::string value(std::string_view name) const;
    std::size_t size() const { return m_count; }
    bool empty() const { return m_count == 0; }

private:
    struct Entry
    {
        std::string name;
        std::string value;
        bool removed = false;
    };
    std::vector<Entry> m_entries;
    std::unordered_map<std::string, std::size_t> m_index;
    std::size_t m_count = 0;
};

} // namespace gw::net
