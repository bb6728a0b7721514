#include "Commands.h"

#include "Arguments.h"
#include "RecordJson.h"
#include "StreamIo.h"
#include "core/store/AccountStore.h"
#include "core/store/ForumDocument.h"
#include "core/store/ForumStore.h"
#include "core/store/Home.h"
#include "core/store/Schema.h"
#include "core/text/Identity.h"

#include <map>
#include <stdexcept>

namespace gw::cli {

namespace {

using model::Forum;

// Empty values pass through unmasked, so a reader of the document can tell a password that is not
// set from one that is hidden.
std::string masked(const char* column, const std::string& value, bool withSecrets)
{
    return withSecrets || value.empty() || !store::Schema::isSecret(column) ? value : kMaskedSecret;
}

int show(store::Database& db, const std::string& name, bool withSecrets)
{
    store::ForumStore forums(db);
    const auto found = forums.findByName(name);
    if (!found)
        throw std::runtime_error("no forum named \"" + name + "\"");
    const model::Forum& forum = *found;
    const int id = forum.id;
    nlohmann::ordered_json document;
    document["forum"]
        = recordToJson(forum, model::Forum::fields(), withSecrets ? std::set<std::string> {} : secretsOf("BBsConfig"));
    document["fields"] = nlohmann::ordered_json::array();
    for (const auto& field : forums.fields(id))
        document["fields"].push_back(
            { { "Name", field.name }, { "TPVAR", field.value }, { "Type", field.type }, { "VARType", field.varType } });
    document["boards"] = nlohmann::ordered_json::array();
    for (const auto& board : forums.boards(id))
        document["boards"].push_back({ { "Fid", board.id }, { "FCaption", board.name } });
    document["accounts"] = nlohmann::ordered_json::array();
    for (const auto& account : store::AccountStore(db).of(id))
        document["accounts"].push_back({ { "UserName", account.userName },
                                         { "PassWd", masked("PassWd", account.password, withSecrets) },
                                         { "Cookies", masked("Cookies", account.cookies, withSecrets) } });
    writeStandardOutput(document.dump(2) + "\n");
    return 0;
}

int save(store::Database& db, const std::string& path)
{
    const auto saved = store::saveForumDocument(db, readDocumentText(path));
    writeStandardOutput("saved forum \"" + saved.name + "\"\n");
    return 0;
}

} // namespace

constexpr std::string_view kForumUsage
    = "gw forum show NAME [--with-secrets]\n"
      "gw forum save FILE\n"
      "gw forum new --preset PRESET --url URL [--name NAME]\n"
      "gw forum delete NAME\n"
      "  show    prints {\"forum\": {...}, \"fields\": [...], \"boards\": [...], \"accounts\": [...]};\n"
      "          passwords and cookies are masked unless --with-secrets\n"
      "  save    inserts or updates the forum of that BBSNAME from FILE (- for standard input)\n"
      "          and replaces its fields, boards and accounts; an account without \"Cookies\"\n"
      "          keeps the cookies it has\n"
      "  delete  deletes the forum with its accounts, boards and fields\n"
      "  new     a forum from a preset of the home's forums/ folder (discuzx35, phpwind9) at URL,\n"
      "          with the preset's fields and markers, no accounts and no boards\n";

int runForum(const std::vector<std::string>& args)
{
    const Arguments arguments(args, { "--with-secrets" }, { "--preset", "--url", "--name" });
    if (!arguments.positional().empty() && arguments.positional()[0] == "new") {
        arguments.expectPositional(1);
        const auto url = arguments.value("--url");
        if (!url || url->empty() || !arguments.value("--preset"))
            throw UsageError("new needs --preset and --url");
        store::Home::ensure();
        store::Database db;
        const std::string preset = *arguments.value("--preset");
        if (preset.empty() || preset.find('/') != std::string::npos || preset.find("..") != std::string::npos)
            throw UsageError("--preset names a file of the home's forums/ folder, without .json");
        const auto saved = store::forumFromPreset(db, preset, *url, arguments.value("--name").value_or(""));
        writeStandardOutput("saved forum \"" + saved.name + "\"\n");
        return 0;
    }
    arguments.expectPositional(2);
    const std::string& action = arguments.positional()[0];
    const std::string& target = arguments.positional()[1];
    store::Home::ensure();
    store::Database db;
    if (action == "show")
        return show(db, target, arguments.has("--with-secrets"));
    if (arguments.has("--with-secrets"))
        throw UsageError("--with-secrets goes with show");
    if (action == "save")
        return save(db, target);
    if (action == "delete") {
        store::ForumStore forums(db);
        if (!forums.idOf(target))
            throw std::runtime_error("no forum named \"" + target + "\"");
        if (!forums.removeByName(target))
            throw std::runtime_error("cannot delete the forum \"" + target + "\"");
        writeStandardOutput("deleted forum \"" + target + "\"\n");
        return 0;
    }
    throw UsageError("unknown action \"" + action + "\" (show, save or delete)");
}

const Command forumCommand { "forum", "show, save or delete a target forum (JSON)", kForumUsage, runForum };

} // namespace gw::cli
