#include "Commands.h"

#include "Arguments.h"
#include "StreamIo.h"
#include "core/forum/WebForms.h"
#include "core/html/RssFeed.h"
#include "core/store/Home.h"
#include "core/store/Settings.h"

#include <stdexcept>

namespace gw::cli {

constexpr std::string_view kNewsUsage
    = "gw news\n"
      "  The items of the news feed the collector's ticker shows ([Collector] NewsFeed, an RSS\n"
      "  2.0 address), a line each: title, author, link.\n";

int runNews(const std::vector<std::string>& args)
{
    const Arguments arguments(args, {}, {});
    arguments.expectPositional(0);
    store::Home::ensure();
    store::Settings options;
    store::loadOptions(options, store::Home::settingsPath());
    if (options.newsFeed.empty())
        throw std::runtime_error("no news feed is set ([Collector] NewsFeed)");
    const auto fetched = forum::fetchPage(options.newsFeed, {}, {}, true);
    if (!fetched.ok)
        throw std::runtime_error("no feed at " + options.newsFeed + ": " + fetched.error);
    std::string out;
    for (const auto& item : html::parseRss(fetched.page))
        out += item.title + "\t" + item.author + "\t" + item.link + "\n";
    writeStandardOutput(out);
    return 0;
}

const Command newsCommand { "news", "the items of the news feed", kNewsUsage, runNews };

} // namespace gw::cli
