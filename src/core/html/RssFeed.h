#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace gw::html {

// One item of an RSS 2.0 feed, as the resource list shows it.
struct RssItem
{
    std::string title;
    std::string author;
    std::string date; // "yyyy-mm-dd hh:mm:ss" as written in the feed; "" when unreadable
    std::string link;
    std::string description; // plain text
};

// The items of a feed, in order. The document is read as XML without fetching or expanding
// anything it declares; a document that is no feed gives no items.
std::vector<RssItem> parseRss(std::string_view xml);

// An RFC 822/2822 date ("Mon, 14 Dec 2026 08:30:00 +0800", "14 Dec 2026 08:30 GMT", with or
// without weekday and zone) as "yyyy-mm-dd hh:mm:ss", the time as written (the zone dropped);
// "" when it cannot be read.
std::string rssDate(std::string_view text);

// A feed description as plain text: tags dropped, "&nbsp;" removed, the basic entities read.
std::string rssPlainText(std::string_view html);

} // namespace gw::html
