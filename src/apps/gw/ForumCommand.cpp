#include "Commands.h"

#include "Arguments.h"
#include "RecordJson.h"
#include "StreamIo.h"
#include "core/store/AccountStore.h"
#include "core/store/ForumStore.h"
#include "core/store/Home.h"
#include "core/store/Schema.h"
#include "core/text/Identity.h"

#include <map>
#include <stdexcept>

namespace gw::cli {

namespace {

using model::Forum;

std::string masked(const char* column, const std::string& value, bool withSecrets)
{
    return withSecrets || value.empty() || !store::Schema::isSecret(column) ? value : kMaskedSecret;
}

void checkKeys(const nlohmann::json& object, const std::set<std::string>& allowed, const std::string& context)
{
    if (!object.is_object())
        throw std::runtime_error(context + ": expected a JSON object");
    for (const auto& [key, value] : object.items()) {
        if (!allowed.contains(key))
            throw std::runtime_error(context + ": unknown key \"" + key + "\"");
    }
}

int intValue(const nlohmann::json& object, const std::string& key, const std::string& context)
{
    const auto it = object.find(key);
    if (it == object.end())
        return 0;
    if (!it->is_number_integer())
        throw std::runtime_error(context + ": \"" + key + "\" must be a whole number");
    return it->get<int>();
}

const nlohmann::json& arrayOf(const nlohmann::json& document, const char* key)
{
    static const nlohmann::json empty = nlohmann::json::array();
    const auto it = document.find(key);
    if (it == document.end())
        return empty;
    if (!it->is_array())
        throw std::runtime_error(std::string("\"") + key + "\" must be an array");
    return *it;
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

int saveDocument(store::Database& db, const nlohmann::json& document);

int save(store::Database& db, const std::string& path)
{
    return saveDocument(db, readJsonDocument(path));
}

// A forum made from a preset of the home's forums/ folder: its fields and markers, the given
// address and name, no accounts and no boards (they are discovered or added).
int fromPreset(store::Database& db, const std::string& preset, const std::string& url, const std::string& name)
{
    if (preset.empty() || preset.find('/') != std::string::npos || preset.find("..") != std::string::npos)
        throw UsageError("--preset names a file of the home's forums/ folder, without .json");
    const auto file = store::Home::path() / "forums" / (preset + ".json");
    if (!std::filesystem::exists(file))
        throw std::runtime_error("no preset \"" + preset + "\" in " + (store::Home::path() / "forums").string());
    nlohmann::json document = readJsonDocument(file.string());
    document["forum"]["BBSUrl"] = url.ends_with('/') ? url : url + "/";
    if (!name.empty())
        document["forum"]["BBSNAME"] = name;
    if (store::ForumStore(db).idOf(document["forum"]["BBSNAME"].get<std::string>()))
        throw std::runtime_error("a forum named \"" + document["forum"]["BBSNAME"].get<std::string>()
                                 + "\" exists already (--name another)");
    document["accounts"] = nlohmann::json::array();
    document["boards"] = nlohmann::json::array();
    return saveDocument(db, document);
}

int saveDocument(store::Database& db, const nlohmann::json& document)
{
    checkKeys(document, { "forum", "fields", "boards", "accounts" }, "document");
    model::Forum forum;
    jsonToRecord(document.value("forum", nlohmann::json::object()), forum, model::Forum::fields());
    if (forum.name.empty())
        throw std::runtime_error("the forum needs a \"BBSNAME\"");

    model::FormFields fields;
    for (const auto& object : arrayOf(document, "fields")) {
        checkKeys(object, { "ID", "Index", "Name", "TPVAR", "Type", "VARType" }, "field");
        fields.push_back({ 0, textValue(object, "Name", "field"), textValue(object, "TPVAR", "field"),
                           intValue(object, "Type", "field"), intValue(object, "VARType", "field") });
    }
    model::Boards boards;
    for (const auto& object : arrayOf(document, "boards")) {
        checkKeys(object, { "Fid", "FCaption", "BbsIndex" }, "board");
        const auto fid = object.find("Fid");
        const std::string number = fid != object.end() && fid->is_number_integer()
            ? std::to_string(fid->get<long long>())
            : textValue(object, "Fid", "board");
        boards.push_back({ number, textValue(object, "FCaption", "board") });
    }
    struct Account
    {
        std::string name, password, cookies;
    };
    std::vector<Account> accounts;
    for (const auto& object : arrayOf(document, "accounts")) {
        checkKeys(object, { "ID", "UserName", "PassWd", "Cookies", "BBSIN" }, "account");
        accounts.push_back({ textValue(object, "UserName", "account"), textValue(object, "PassWd", "account"),
                             textValue(object, "Cookies", "account") });
    }

    store::Transaction transaction(db);
    store::ForumStore forums(db);
    store::AccountStore accountStore(db);
    const auto stored = forums.findByName(forum.name);
    if (forum.proxyPassword == kMaskedSecret)
        forum.proxyPassword = stored ? stored->proxyPassword : "";
    int id = stored ? stored->id : 0;
    if (id == 0) {
        if (!forums.add(forum))
            throw std::runtime_error("cannot store the forum \"" + forum.name + "\"");
        id = forums.idOf(forum.name).value_or(0);
    }
    forum.id = id;
    // Also stores the reply address, which adding leaves out.
    if (!forums.update(forum))
        throw std::runtime_error("cannot store the forum \"" + forum.name + "\"");

    if (!forums.deleteFields(id))
        throw std::runtime_error("cannot replace the form fields");
    for (const auto& field : fields) {
        if (!forums.saveField(id, field.type, field.name, field.varType, field.value))
            throw std::runtime_error("cannot store the field \"" + field.name + "\"");
    }
    if (!forums.saveBoards(id, boards))
        throw std::runtime_error("cannot store the boards");

    // Masked passwords and cookies from `show` stand for the stored ones.
    std::map<std::string, model::Account> byName;
    for (const auto& user : accountStore.of(id))
        byName.try_emplace(user.userName, user);
    text::NameValueList list;
    for (auto& account : accounts) {
        const auto old = byName.find(account.name);
        if (account.password == kMaskedSecret)
            account.password = old != byName.end() ? old->second.password : "";
        // A document without cookies keeps the ones the accounts' last login stored.
        if (account.cookies == kMaskedSecret || account.cookies.empty())
            account.cookies = old != byName.end() ? old->second.cookies : "";
        list.append(account.name, account.password);
    }
    if (!accountStore.saveAll(id, list))
        throw std::runtime_error("cannot store the accounts");
    for (const auto& account : accounts) {
        if (!account.cookies.empty())
            accountStore.saveCookies(id, account.name, account.cookies);
    }
    transaction.commit();
    writeStandardOutput("saved forum \"" + forum.name + "\"\n");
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
        return fromPreset(db, *arguments.value("--preset"), *url, arguments.value("--name").value_or(""));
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
