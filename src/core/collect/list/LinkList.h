#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace gw::collect {

// The links of a list page in order: absolute address and link text. Addresses are unique
// without regard to letter case. Written as lines "address`text" (addresses hold "=").
class LinkList final
{
public:
    struct Link
    {
        std::string address;
        std::string text;
    };

    // A repeated address keeps its place; the longer text wins.
    void addKeepingLongerText(const std::string& address, const std::string& text);
    // A repeated address keeps its place; the later text wins.
    void addKeepingLaterText(const std::string& address, const std::string& text);

    const std::vector<Link>& links() const { return m_links; }
    std::size_t size() const { return m_links.size(); }
    bool empty() const { return m_links.empty(); }
    void clear();
    // Drops the links the test holds for, keeping the order of the rest; returns how many.
    std::size_t removeIf(const std::function<bool(const Link&)>& test);
    std::string text() const;

private:
    Link* find(const std::string& address);

    std::vector<Link> m_links;
    std::unordered_map<std::string, std::size_t> m_index;
};

} // namespace gw::collect
