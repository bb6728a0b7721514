#pragma once

#include "core/html/RssFeed.h"

#include <string>
#include <vector>

namespace gw::forum {

// The online resources: "RssInfo.ini" of the home, one section per category, its key "URL"
// the address of an RSS 2.0 feed.
std::vector<std::string> rssCategories();
// The category's feed, fetched now (the default proxy settings); error says why there is none.
std::vector<html::RssItem> fetchRssCategory(const std::string& category, std::string& error);

} // namespace gw::forum
