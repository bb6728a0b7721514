/*
 * Keeps links in order of arrival in a vector, with a map from the upper-cased address to the
 * position in it. Every change to the vector has to keep those positions right.
 */
#include "LinkList.h"

#include "core/text/AsciiCase.h"

#include <algorithm>

namespace gw::collect {

namespace {

std::string key(const std::string& address)
{
    return text::toAsciiUpper(address);
}

} // namespace

// The pointer is good only until the vector next grows or is cleared.
LinkList::Link* LinkList::find(const std::string& address)
{
    const auto it = m_index.find(key(address));
    return it == m_index.end() ? nullptr : &m_links[it->second];
}

void LinkList::addKeepingLongerText(const std::string& address, const std::string& text)
{
    if (Link* link = find(address)) {
        if (text.size() > link->text.size())
            link->text = text;
        return;
    }
    // The index entry is made before the push, while size() is still the new link's position: 2
    // when two links are held.
    m_index.emplace(key(address), m_links.size());
    m_links.push_back({ address, text });
}

void LinkList::addKeepingLaterText(const std::string& address, const std::string& text)
{
    if (Link* link = find(address)) {
        link->text = text;
        return;
    }
    m_index.emplace(key(address), m_links.size());
    m_links.push_back({ address, text });
}

void LinkList::clear()
{
    m_links.clear();
    m_index.clear();
}

std::size_t LinkList::removeIf(const std::function<bool(const Link&)>& test)
{
    const std::size_t removed = std::erase_if(m_links, test);
    // Erasing shifts the later links down, so the positions are rebuilt: with the first of three
    // gone, the old 1 and 2 become 0 and 1.
    m_index.clear();
    for (std::size_t i = 0; i < m_links.size(); ++i)
        m_index.emplace(key(m_links[i].address), i);
    return removed;
}

std::string LinkList::text() const
{
    std::string out;
    for (const auto& link : m_links)
        out += link.address + "`" + link.text + "\r\n";
    return out;
}

} // namespace gw::collect
