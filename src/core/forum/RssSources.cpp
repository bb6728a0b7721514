#include "RssSources.h"

#include "WebForms.h"
#include "core/store/Home.h"
#include "core/store/IniFile.h"

namespace gw::forum {

namespace {

std::filesystem::path rssFile()
{
    return store::Home::path() / "RssInfo.ini";
}

} // namespace

std::vector<std::string> rssCategories()
{
    return store::IniFile::load(rssFile()).sections();
}

std::vector<html::RssItem> fetchRssCategory(const std::string& category, std::string& error)
{
    const auto url = store::IniFile::load(rssFile()).read(category, "URL");
    if (!url || url->empty()) {
        error = "no feed address for the category \"" + category + "\" in RssInfo.ini";
        return {};
    }
    const FetchedPage page = fetchPage(*url, "", {}, true);
    if (!page.ok) {
        error = page.error;
        return {};
    }
    auto items = html::parseRss(page.page);
    if (items.empty())
        error = "no feed items at " + *url;
    return items;
}

} // namespace gw::forum
