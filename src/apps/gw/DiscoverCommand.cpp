#include "Commands.h"

#include "Arguments.h"
#include "StoredRule.h"
#include "StreamIo.h"
#include "core/forum/Discovery.h"
#include "core/store/AccountStore.h"
#include "core/store/ForumStore.h"
#include "core/store/Home.h"
#include "core/text/TextOps.h"

#include <stdexcept>

namespace gw::cli {

namespace {

std::string firstAccount(store::Database& db, int forumId)
{
    const auto names = store::AccountStore(db).userNames(forumId);
    return names.empty() ? std::string() : names.front();
}

int printFields(store::Database& db, const model::Forum& forum, const forum::DiscoveredPage& page, int formType,
                bool save, bool all)
{
    if (!page.ok)
        throw std::runtime_error(page.error.empty() ? "no page" : page.error);
    std::string out
        = "# " + page.url + "  charset " + page.charset + "  form " + forum::mainForm(page, formType) + "\n";
    int stored = 0;
    for (const auto& field : all ? page.fields : forum::mainFormFields(page, formType)) {
        const auto [kind, value] = forum::suggestedValue(field, formType);
        out += field.name + "\t" + field.type + "\t" + field.pageValue + "\t" + std::to_string(kind) + "\t" + value
            + "\n";
        if (save) {
            if (!store::ForumStore(db).saveField(forum.id, formType, field.name, kind, value))
                throw std::runtime_error("cannot store the field \"" + field.name + "\"");
            ++stored;
        }
    }
    writeStandardOutput(out);
    if (save && stored == 0)
        throw std::runtime_error("nothing stored: the page has no form fields");
    if (save)
        writeStandardOutput("stored " + std::to_string(stored) + " fields\n");
    return 0;
}

} // namespace

constexpr std::string_view kDiscoverUsage
    = "gw discover login FORUM [--save | --all]\n"
      "gw discover boards FORUM [--user U] [--url LIST] [--keyword PATTERN] [--start S] [--end E] [--save]\n"
      "gw discover post FORUM [--user U] [--fid N] [--save]\n"
      "gw discover reply FORUM [--user U] (--url REPLY | --fid N --tid N) [--save]\n"
      "  Fetches the forum's own page (logged in as U, by default its first account, for boards,\n"
      "  post and reply) and lists the fields of the form used there (the one with the password\n"
      "  box for a login, with the text area for a post; --all: every form), a line each: name, type, the\n"
      "  page's value, the suggested value kind and value ({username}, {password}, {ttitle},\n"
      "  {tcontent}, {parsdefault} for hidden tokens and form addresses, the page's value for\n"
      "  the rest). boards lists \"id<TAB>name\" for every link of the board list page (BBSUrl +\n"
      "  BBSindex unless --url) matching --keyword (default \"fid=\"), the id cut between --start\n"
      "  (default \"fid=\") and --end (default \"\\\"\"). --save stores what was listed.\n";

int runDiscover(const std::vector<std::string>& args)
{
    const Arguments arguments(args, { "--save", "--all" },
                              { "--user", "--fid", "--tid", "--url", "--keyword", "--start", "--end" });
    arguments.expectPositional(2);
    const std::string& what = arguments.positional()[0];
    store::Home::ensure();
    store::Database db;
    model::Forum forum = loadForum(db, arguments.positional()[1]);
    const std::string user = arguments.value("--user").value_or(firstAccount(db, forum.id));
    const bool save = arguments.has("--save");
    const bool all = arguments.has("--all");
    if (save && all)
        throw UsageError("--save stores the fields of the form the page is used with; not with --all");
    if (what == "login")
        return printFields(db, forum, forum::discoverLoginFields(db, forum), model::FormLogin, save, all);
    if (what == "post") {
        std::string fid = arguments.value("--fid").value_or("");
        if (fid.empty()) {
            const auto boards = store::ForumStore(db).boards(forum.id);
            if (boards.empty())
                throw UsageError("the forum has no boards: give --fid");
            fid = boards.front().id;
        }
        return printFields(db, forum, forum::discoverPostFields(db, forum, user, fid), model::FormPost, save, all);
    }
    if (what == "reply") {
        std::string url = arguments.value("--url").value_or("");
        if (url.empty()) {
            const auto fid = arguments.value("--fid");
            const auto tid = arguments.value("--tid");
            if (!fid || !tid)
                throw UsageError("reply needs --url, or --fid and --tid");
            url = text::plainReplace(text::plainReplace(forum.url + forum.replyPage, "{fid}", *fid, true), "{tid}",
                                     *tid, true);
        }
        return printFields(db, forum, forum::discoverReplyFields(db, forum, user, url), model::FormReply, save, all);
    }
    if (what == "boards") {
        const auto found = forum::discoverBoards(
            db, forum, user, arguments.value("--url").value_or(forum.url + forum.indexPage),
            arguments.value("--keyword").value_or("fid="), arguments.value("--start").value_or("fid="),
            arguments.value("--end").value_or("\""));
        if (!found.ok)
            throw std::runtime_error(found.error);
        std::string out;
        int stored = 0;
        for (const auto& [id, name] : found.boards) {
            out += id + "\t" + name + "\n";
            if (save && !id.empty() && store::ForumStore(db).saveBoard(forum.id, { id, name }))
                ++stored;
        }
        writeStandardOutput(out);
        if (save && stored == 0)
            throw std::runtime_error("nothing stored: no board with an id was found");
        if (save)
            writeStandardOutput("stored " + std::to_string(stored) + " boards\n");
        return 0;
    }
    throw UsageError("discover login, boards, post or reply");
}

const Command discoverCommand { "discover", "describe a forum from its own pages: login, boards, post and reply forms",
                                kDiscoverUsage, runDiscover };

} // namespace gw::cli
