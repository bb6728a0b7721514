#include "ExtractCommand.h"

#include "Arguments.h"
#include "StoredRule.h"
#include "StreamIo.h"
#include "core/collect/run/RuleTest.h"
#include "core/store/DM_DB.h"
#include "core/store/Home.h"
#include "core/text/UrlResolver.h"

#include <nlohmann/json.hpp>

namespace gw::cli {

std::string_view ExtractCommand::usage() const
{
    return "gw extract RULE --url URL [--title T]\n"
           "  The rule editor's content test on the article at URL: fetches it (and its further pages)\n"
           "  as a collection would, and prints one JSON object: \"title\", \"body\" (after the\n"
           "  processing items, synonyms and scripts; the forum's UBB conversion comes when posting),\n"
           "  \"extracted\" (the body as cut from the pages), \"pages\" (the further pages followed),\n"
           "  \"attachments\" (file, source address, publish address) and \"status\" (the task's status\n"
           "  texts). Nothing is posted or recorded. Exit status 1 when nothing could be extracted.\n"
           "  --title T  the article's title as a list page shows it\n";
}

int ExtractCommand::run(const std::vector<std::string>& args)
{
    const Arguments arguments(args, {}, { "--url", "--title" });
    arguments.expectPositional(1);
    const auto url = arguments.value("--url");
    if (!url || url->empty())
        throw UsageError("--url is needed");
    store::Home::ensure();
    store::TDM_DB db;
    collect::TRuleTestNoSubmitINfo test;
    test.Rule = loadRule(db, arguments.positional()[0]);
    test.Items = db.GetAllResLibInfosByASiteID(test.Rule.ID);
    test.PageURL = *url;
    test.ListTitle = arguments.value("--title").value_or("");
    nlohmann::json status = nlohmann::json::array();
    test.OnStatus = [&](const std::string& text, int, bool, int, net::TAdvThreadTask&) { status.push_back(text); };
    nlohmann::json result = nlohmann::json::object();
    test.OnTestResult = [&](const std::string& title, const std::string& body, const forum::TPostInfo&,
                            const std::string& html, const std::string&) {
        result["title"] = title;
        result["body"] = body;
        result["extracted"] = html;
    };
    test.Start();
    test.Join();
    const bool extracted = result.contains("title");
    if (!extracted) {
        result["title"] = "";
        result["body"] = "";
        result["extracted"] = "";
    }
    result["pages"] = test.PagesFollowed;
    nlohmann::json attachments = nlohmann::json::array();
    for (std::size_t i = 0; i < test.AttachmentsFound.size(); ++i) {
        const std::string file(test.AttachmentsFound.nameAt(i));
        attachments.push_back({ { "file", file },
                                { "source", std::string(test.AttachmentsFound.valueAt(i)) },
                                { "publish", text::ResolveURL(test.Rule.CorrURL, file) } });
    }
    result["attachments"] = attachments;
    result["status"] = status;
    writeStandardOutput(result.dump(2) + "\n");
    return extracted ? 0 : 1;
}

} // namespace gw::cli
