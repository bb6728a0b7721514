#include "Commands.h"

#include "Arguments.h"
#include "StoredRule.h"
#include "StreamIo.h"
#include "core/collect/run/ArticleWords.h"
#include "core/collect/run/RuleTrial.h"
#include "core/forum/Publisher.h"
#include "core/store/AccountStore.h"
#include "core/store/ForumStore.h"
#include "core/store/Home.h"
#include "core/store/RuleStore.h"
#include "core/text/Identity.h"
#include "core/text/LineList.h"

#include <fstream>
#include <iterator>
#include <stdexcept>

namespace gw::cli {

constexpr std::string_view kTestUsage
    = "gw test RULE URL [--title T] [--no-forum]\n"
      "  Runs the rule titled RULE on the article at URL as a collection would and prints the title,\n"
      "  the body and the fields that would be submitted (\"name : value\"). Nothing is posted or\n"
      "  recorded.\n"
      "  --title T     the article's title as a list page shows it\n"
      "  --no-forum    title and body only, without the target forum\n";

int runTest(const std::vector<std::string>& args)
{
    const Arguments arguments(args, { "--no-forum" }, { "--title" });
    arguments.expectPositional(2);
    store::Home::ensure();
    store::Database db;
    const std::string& title = arguments.positional()[0];
    const model::Rule rule = loadRule(db, title);
    std::optional<collect::TrialForum> target;
    if (!arguments.has("--no-forum")) {
        store::ForumStore forums(db);
        // A rule whose forum is gone is still tried with a forum, as one without fields.
        target = collect::TrialForum {};
        if (auto forum = forums.find(rule.forumId)) {
            target->accounts = store::AccountStore(db).of(forum->id);
            target->postFields = forums.postFields(forum->id);
            target->forum = std::move(*forum);
        }
    }
    collect::RuleTrial test(rule, store::RuleStore(db).itemsOf(rule.id), std::move(target));
    std::string statuses;
    const collect::TrialResult result
        = test.run({ arguments.positional()[1], arguments.value("--title").value_or(""), {} },
                   [&](const collect::ArticleProgress& progress) {
                       statuses += collect::wordsFor(progress, outputLanguage()) + "\n";
                   });
    if (!result.fetched) {
        writeStandardOutput(statuses
                            + (result.failure ? collect::wordsFor(*result.failure, outputLanguage()) + "\n" : ""));
        return 1;
    }
    std::string out = "标题：" + result.article.title + "\n内容：\n" + result.article.body + "\n";
    if (!result.postFields.empty())
        out += "\n提交字段：\n";
    for (const auto& field : result.postFields)
        out += field.name + " : " + field.value + "\n";
    writeStandardOutput(out);
    return 0;
}

constexpr std::string_view kPostUsage
    = "gw post FORUM BOARD --title T --content FILE [--account NAME]\n"
      "  Posts an article to the board BOARD (its name or number) of the forum FORUM, as one of its accounts (a\n"
      "  random one unless --account), and prints the posting task's status texts.\n"
      "  --content FILE  the body as it is to be posted (UBB or HTML), - for standard input\n";

int runPost(const std::vector<std::string>& args)
{
    const Arguments arguments(args, {}, { "--title", "--content", "--account" });
    arguments.expectPositional(2);
    const auto title = arguments.value("--title");
    const auto contentFile = arguments.value("--content");
    if (!title || !contentFile)
        throw UsageError("--title and --content are needed");
    std::string content;
    if (*contentFile == "-") {
        content = readStandardInput();
    } else {
        std::ifstream in(*contentFile, std::ios::binary);
        if (!in)
            throw std::runtime_error("cannot read " + *contentFile);
        content.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    if (text::isBlank(*title) || text::isBlank(content))
        throw std::runtime_error("请正确填写文章标题及内容！");
    store::Home::ensure();
    store::Database db;
    model::Forum forum = loadForum(db, arguments.positional()[0]);
    const std::string& boardArgument = arguments.positional()[1];
    store::ForumStore forums(db);
    // A board's number names it as well as its name does.
    auto board = forums.boardId(forum.id, boardArgument);
    if (!board && forums.boardName(forum.id, boardArgument))
        board = boardArgument;
    if (!board)
        throw std::runtime_error("no board named or numbered \"" + boardArgument + "\"");
    store::AccountStore accountStore(db);
    model::Accounts accounts;
    if (const auto account = arguments.value("--account")) {
        auto found = accountStore.find(forum.id, *account);
        if (!found)
            throw std::runtime_error("no account named \"" + *account + "\"");
        accounts.push_back(std::move(*found));
    } else {
        accounts = accountStore.of(forum.id);
    }
    const forum::Publication result = forum::postArticle(
        accounts, forum, forums.postFields(forum.id), content, *title, *board,
        [](forum::PostStage stage, const std::string& detail) {
            writeStandardOutput(collect::wordsFor(collect::progressOf(stage, detail), outputLanguage()) + "\n");
        });
    const collect::ArticleReport report = collect::reportOf(result);
    writeStandardOutput(collect::wordsFor(report, outputLanguage()) + "\n");
    writeStandardOutput(report.posted() ? std::string("当前文章内容提交完成！\n")
                                        : "当前文章内容提交失败：" + result.message + "\n");
    return report.posted() ? 0 : 1;
}

const Command testCommand { "test", "show what a rule extracts from one article", kTestUsage, runTest };

const Command postCommand { "post", "post an article to a forum board", kPostUsage, runPost };

} // namespace gw::cli
