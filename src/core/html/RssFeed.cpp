#include "RssFeed.h"

#include "HtmlEntities.h"

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <array>
#include <cstdio>
#include <memory>
#include <sstream>

namespace gw::html {

namespace {

struct DocumentFree
{
    void operator()(xmlDoc* document) const { xmlFreeDoc(document); }
};

std::string textOf(xmlNode* node)
{
    // libxml2 hands back an allocated copy, which is the caller's to release with xmlFree once it
    // is in the string.
    xmlChar* content = xmlNodeGetContent(node);
    std::string text = content ? reinterpret_cast<const char*>(content) : "";
    xmlFree(content);
    return text;
}

bool named(xmlNode* node, const char* name)
{
    // Line breaks and indentation between elements are nodes of their own in the tree, so the type
    // is tested before the name.
    return node->type == XML_ELEMENT_NODE && xmlStrcmp(node->name, reinterpret_cast<const xmlChar*>(name)) == 0;
}

int monthOf(const std::string& name)
{
    static constexpr std::array<const char*, 12> kMonths
        = { "jan", "feb", "mar", "apr", "may", "jun", "jul", "aug", "sep", "oct", "nov", "dec" };
    std::string lower;
    // Three letters decide, so "Dec" and "December" both give 12. Anything unknown gives 0, which
    // RssDate takes as unreadable.
    for (const char c : name.substr(0, 3))
        lower += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    for (std::size_t i = 0; i < kMonths.size(); ++i) {
        if (lower == kMonths[i])
            return static_cast<int>(i) + 1;
    }
    return 0;
}

} // namespace

std::string rssDate(std::string_view text)
{
    std::string rest(text);
    // The weekday, when there is one, ends with a comma.
    if (const auto comma = rest.find(','); comma != std::string::npos)
        rest.erase(0, comma + 1);
    std::istringstream in(rest);
    int day = 0;
    std::string month;
    int year = 0;
    std::string time;
    if (!(in >> day >> month >> year >> time))
        return {};
    int hour = 0;
    int minute = 0;
    int second = 0;
    char extra = 0;
    const int fields = std::sscanf(time.c_str(), "%d:%d:%d%c", &hour, &minute, &second, &extra);
    if (fields < 2 || fields > 3)
        return {};
    if (year < 100)
        year += year < 50 ? 2000 : 1900; // RFC 822's two-digit years
    const int monthNumber = monthOf(month);
    if (monthNumber == 0 || day < 1 || day > 31 || hour > 23 || minute > 59 || second > 60 || hour < 0 || minute < 0
        || second < 0)
        return {};
    if (year < 1 || year > 9999)
        return {};
    // Room for any int in every field: the compiler cannot bound them, and says so.
    char out[80];
    std::snprintf(out, sizeof out, "%04d-%02d-%02d %02d:%02d:%02d", year, monthNumber, day, hour, minute, second);
    return out;
}

std::string rssPlainText(std::string_view html)
{
    return stripTags(html);
}

std::vector<RssItem> parseRss(std::string_view xml)
{
    // No network, no entity expansion, no DTD: a feed from the web reaches nothing else.
    const std::unique_ptr<xmlDoc, DocumentFree> document(
        xmlReadMemory(xml.data(), static_cast<int>(xml.size()), nullptr, nullptr,
                      XML_PARSE_NONET | XML_PARSE_RECOVER | XML_PARSE_NOERROR | XML_PARSE_NOWARNING));
    std::vector<RssItem> items;
    if (!document)
        return items;
    xmlNode* root = xmlDocGetRootElement(document.get());
    if (!root || !named(root, "rss"))
        return items;
    for (xmlNode* channel = root->children; channel; channel = channel->next) {
        if (!named(channel, "channel"))
            continue;
        for (xmlNode* node = channel->children; node; node = node->next) {
            if (!named(node, "item"))
                continue;
            RssItem item;
            for (xmlNode* field = node->children; field; field = field->next) {
                if (named(field, "title"))
                    item.title = textOf(field);
                else if (named(field, "author"))
                    item.author = textOf(field);
                else if (named(field, "pubDate"))
                    item.date = rssDate(textOf(field));
                else if (named(field, "link"))
                    item.link = textOf(field);
                else if (named(field, "description"))
                    item.description = rssPlainText(textOf(field));
            }
            items.push_back(std::move(item));
        }
    }
    return items;
}

} // namespace gw::html
