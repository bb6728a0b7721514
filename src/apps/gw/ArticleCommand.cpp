#include "Commands.h"

#include "Arguments.h"
#include "StreamIo.h"
#include "core/forum/RssSources.h"
#include "core/html/ArticlePage.h"
#include "core/store/History.h"
#include "core/store/Home.h"
#include "core/store/Settings.h"
#include "core/text/Identity.h"

#include <stdexcept>

namespace gw::cli {

constexpr std::string_view kArticleUsage
    = "gw article ID [--html]\n"
      "  Shows the collected article ID (gw history lists them): its title, date, address and body.\n"
      "  --html  the page the collector's offline reader shows instead\n";

int runArticle(const std::vector<std::string>& args)
{
    const Arguments arguments(args, { "--html" }, {});
    arguments.expectPositional(1);
    const int id = text::toId(arguments.positional()[0]);
    if (id <= 0)
        throw UsageError("an article ID is a positive number");
    store::Home::ensure();
    store::Database db;
    const auto found = store::History(db).find(id);
    if (!found)
        throw std::runtime_error("no collected article with ID " + arguments.positional()[0]);
    const store::StoredArticle& article = *found;
    if (arguments.has("--html")) {
        writeStandardOutput(html::buildArticlePage(article.title, article.content, article.url, article.date));
        return 0;
    }
    writeStandardOutput("标题：" + article.title + "\n采集日期：" + article.date + "\n原始链接：" + article.url + "\n\n"
                        + article.content + "\n");
    return 0;
}

constexpr std::string_view kRssUsage
    = "gw rss [CATEGORY]\n"
      "  Without CATEGORY, the categories of RssInfo.ini in the home, a line each. With one, fetches\n"
      "  its feed and prints its items: date, title, author and link separated by tabs.\n";

int runRss(const std::vector<std::string>& args)
{
    const Arguments arguments(args, {}, {});
    if (arguments.positional().size() > 1)
        throw UsageError("one category at most");
    store::Home::ensure();
    std::string out;
    if (arguments.positional().empty()) {
        for (const auto& category : forum::rssCategories())
            out += category + "\n";
        writeStandardOutput(out);
        return 0;
    }
    std::string error;
    const auto items = forum::fetchRssCategory(arguments.positional()[0], error);
    if (items.empty() && !error.empty())
        throw std::runtime_error(error);
    for (const auto& item : items)
        out += item.date + "\t" + item.title + "\t" + item.author + "\t" + item.link + "\n";
    writeStandardOutput(out);
    return 0;
}

constexpr std::string_view kSettingsUsage
    = "gw settings show\n"
      "gw settings set SECTION.KEY VALUE\n"
      "  show: every key of SysConfig.ini with its value (passwords as ****).\n"
      "  set: writes one key, checked against its kind (a number, 0/1/true/false, or text), and\n"
      "  leaves every other key of the file as it is. An unknown key is refused.\n";

int runSettings(const std::vector<std::string>& args)
{
    const Arguments arguments(args, {}, {});
    const auto& words = arguments.positional();
    if (words.empty())
        throw UsageError("show or set");
    store::Home::ensure();
    if (words[0] == "show" && words.size() == 1) {
        store::Settings options;
        store::loadOptions(options, store::Home::settingsPath());
        std::string out;
        for (const auto& [name, value] : store::describeOptions(options))
            out += name + "=" + value + "\n";
        writeStandardOutput(out);
        return 0;
    }
    if (words[0] == "set" && words.size() == 3) {
        try {
            store::setOption(store::Home::settingsPath(), words[1], words[2]);
        } catch (const std::invalid_argument& e) {
            throw UsageError(e.what());
        }
        writeStandardOutput(words[1] + " set\n"); // the value may be a password: not echoed
        return 0;
    }
    throw UsageError("show, or set SECTION.KEY VALUE");
}

const Command articleCommand { "article", "show one collected article as the offline reader does", kArticleUsage,
                               runArticle };

const Command rssCommand { "rss", "list the online resource categories or a category's items", kRssUsage, runRss };

const Command settingsCommand { "settings", "show the settings or set one key", kSettingsUsage, runSettings };

} // namespace gw::cli
