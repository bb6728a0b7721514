#include "Commands.h"

#include "Arguments.h"
#include "StoredRule.h"
#include "StreamIo.h"
#include "core/charset/Charset.h"
#include "core/collect/article/Extraction.h"
#include "core/collect/health/ArticleReplay.h"
#include "core/collect/run/ArticleWords.h"
#include "core/collect/run/RuleTrial.h"
#include "core/forum/RequestLimits.h"
#include "core/html/ArticleFinder.h"
#include "core/html/HtmlToUbb.h"
#include "core/net/HttpSession.h"
#include "core/store/Home.h"
#include "core/store/RuleStore.h"
#include "core/text/LineList.h"
#include "core/text/UrlResolver.h"

#include <nlohmann/json.hpp>

namespace gw::cli {

namespace {

// The body as the forum would get it: UBB of the rule's flavour, or the HTML itself.
std::string ubbOf(const model::Rule& rule, const std::string& body, const std::string& url)
{
    return rule.bodyFormat == 0 ? html::htmlToUbb(body, rule.ubbFlavour, url) : body;
}

int fromFile(const model::Rule& rule, store::Database& db, const std::string& url, const std::string& file,
             const std::string& listTitle)
{
    const store::SamplePage page { url, {}, readWholeFile(file) };
    const auto article = collect::extractArticle(rule, store::RuleStore(db).itemsOf(rule.id), page, {},
                                                 collect::replayOptions(listTitle));
    nlohmann::json result = nlohmann::json::object();
    result["title"] = article.title;
    result["body"] = article.body;
    result["pages"] = article.pagesFollowed;
    result["attachments"] = nlohmann::json::array();
    result["ubb"] = ubbOf(rule, article.body, url);
    result["synonyms"] = !rule.skipSynonyms;
    result["status"] = nlohmann::json::array();
    if (!article.ok())
        result["status"].push_back("分析错误：" + article.error);
    writeStandardOutput(result.dump(2) + "\n");
    return article.ok() && !text::isBlank(article.title + article.body) ? 0 : 1;
}

// An article found without markers, from a saved page or fetched through a rule's settings.
int automatic(const Arguments& arguments)
{
    std::string page;
    std::string charsetName;
    if (const auto file = arguments.value("--file")) {
        if (!arguments.positional().empty())
            throw UsageError("--auto --file takes no RULE");
        page = readWholeFile(*file);
        charsetName = charset::declaredOrLikelyCharset(page);
    } else {
        arguments.expectPositional(1);
        const auto url = arguments.value("--url");
        if (!url || url->empty())
            throw UsageError("--url is needed");
        store::Home::ensure();
        store::Database db;
        const model::Rule rule = loadRule(db, arguments.positional()[0]);
        net::HttpSession session(forum::requestLimits());
        const net::HttpResponse answer = session.get(*url, rule.proxy());
        if (!answer.answered() || answer.status > 203)
            throw std::runtime_error("the page did not come: "
                                     + (answer.error.empty() ? "HTTP " + std::to_string(answer.status) : answer.error));
        page = answer.body;
        charsetName = collect::pageCharset(rule, { *url, answer.headers, page });
    }
    const html::FoundArticle article = html::findArticle(charset::toLocal(page, charsetName));
    nlohmann::json result = nlohmann::json::object();
    result["title"] = article.title;
    result["body"] = arguments.has("--text") ? article.text : article.html;
    writeStandardOutput(result.dump(2) + "\n");
    return article.found() ? 0 : 1;
}

} // namespace

constexpr std::string_view kExtractUsage
    = "gw extract RULE --url URL [--title T] [--file PAGE]\n"
      "  The rule editor's content test on the article at URL: fetches it (and its further pages)\n"
      "  as a collection would, and prints one JSON object: \"title\", \"body\" (after the\n"
      "  processing items, synonyms and scripts; the forum's UBB conversion comes when posting),\n"
      "  \"extracted\" (the body as cut from the pages), \"pages\" (the further pages followed),\n"
      "  \"attachments\" (file, source address, publish address), \"ubb\" (the body as the rule's UBB\n"
      "  flavour writes it), \"synonyms\" (whether the rule's 同义词替换 applied the home's synonyms.txt\n"
      "  to the body; the title gets them when posted) and \"status\" (the task's status texts).\n"
      "  Nothing is posted or recorded.\n"
      "  Exit status 1 when nothing could be extracted.\n"
      "  --title T     the article's title as a list page shows it\n"
      "  --file PAGE   extract from this saved page (as the site sent it) instead of fetching URL;\n"
      "                further pages are not fetched and attachments are left as linked\n"
      "gw extract --auto [--text] (--file PAGE | RULE --url URL)\n"
      "  The article found without markers, by the shape of the page: {\"title\", \"body\"}.\n"
      "  --text        the body as plain text, a paragraph a line, no markup\n";

int runExtract(const std::vector<std::string>& args)
{
    const Arguments arguments(args, { "--auto", "--text" }, { "--url", "--title", "--file" });
    if (arguments.has("--auto"))
        return automatic(arguments);
    if (arguments.has("--text"))
        throw UsageError("--text goes with --auto");
    arguments.expectPositional(1);
    const auto url = arguments.value("--url");
    if (!url || url->empty())
        throw UsageError("--url is needed");
    store::Home::ensure();
    store::Database db;
    if (const auto file = arguments.value("--file"))
        return fromFile(loadRule(db, arguments.positional()[0]), db, *url, *file,
                        arguments.value("--title").value_or(""));
    const model::Rule rule = loadRule(db, arguments.positional()[0]);
    collect::RuleTrial test(rule, store::RuleStore(db).itemsOf(rule.id));
    nlohmann::json status = nlohmann::json::array();
    const collect::TrialResult trial = test.run({ *url, arguments.value("--title").value_or(""), {} },
                                                [&](const collect::ArticleProgress& progress) {
                                                    status.push_back(collect::wordsFor(progress, outputLanguage()));
                                                });
    if (trial.failure)
        status.push_back(collect::wordsFor(*trial.failure, outputLanguage()));
    const bool extracted = trial.fetched;
    const collect::ExtractedArticle& article = trial.article;
    nlohmann::json result = nlohmann::json::object();
    result["title"] = article.title;
    result["body"] = article.body;
    result["extracted"] = article.preConversionBody;
    result["pages"] = article.pagesFollowed;
    nlohmann::json attachments = nlohmann::json::array();
    for (std::size_t i = 0; i < article.attachments.size(); ++i) {
        const std::string file(article.attachments.nameAt(i));
        attachments.push_back({ { "file", file },
                                { "source", std::string(article.attachments.valueAt(i)) },
                                { "publish", text::resolveUrl(rule.publishUrl, file) } });
    }
    result["attachments"] = attachments;
    result["ubb"] = ubbOf(rule, article.body, *url);
    result["synonyms"] = !rule.skipSynonyms;
    result["status"] = status;
    writeStandardOutput(result.dump(2) + "\n");
    return extracted ? 0 : 1;
}

const Command extractCommand { "extract", "the content test of a rule on one page, as JSON", kExtractUsage,
                               runExtract };

} // namespace gw::cli
