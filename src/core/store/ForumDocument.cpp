#include "ForumDocument.h"

#include "AccountStore.h"
#include "Database.h"
#include "ForumStore.h"
#include "Home.h"
#include "core/model/RecordJson.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <stdexcept>

namespace gw::store {

namespace {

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

nlohmann::json parsed(const std::string& text)
{
    try {
        return nlohmann::json::parse(text);
    } catch (const nlohmann::json::parse_error& e) {
        throw std::runtime_error("not valid JSON: " + std::string(e.what()));
    }
}

std::string fileText(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot read " + file.string());
    return { std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>() };
}

std::filesystem::path presetFolder()
{
    return Home::path() / "forums";
}

SavedForum saveDocument(Database& db, const nlohmann::json& document)
{
    checkKeys(document, { "forum", "fields", "boards", "accounts" }, "document");
    model::Forum forum;
    model::jsonToRecord(document.value("forum", nlohmann::json::object()), forum, model::Forum::fields());
    if (forum.name.empty())
        throw std::runtime_error("the forum needs a \"BBSNAME\"");

    model::FormFields fields;
    for (const auto& object : arrayOf(document, "fields")) {
        checkKeys(object, { "ID", "Index", "Name", "TPVAR", "Type", "VARType" }, "field");
        fields.push_back({ 0, model::textValue(object, "Name", "field"), model::textValue(object, "TPVAR", "field"),
                           intValue(object, "Type", "field"), intValue(object, "VARType", "field") });
    }
    model::Boards boards;
    for (const auto& object : arrayOf(document, "boards")) {
        checkKeys(object, { "Fid", "FCaption", "BbsIndex" }, "board");
        const auto fid = object.find("Fid");
        const std::string number = fid != object.end() && fid->is_number_integer()
            ? std::to_string(fid->get<long long>())
            : model::textValue(object, "Fid", "board");
        boards.push_back({ number, model::textValue(object, "FCaption", "board") });
    }
    struct Account
    {
        std::string name, password, cookies;
    };
    std::vector<Account> accounts;
    for (const auto& object : arrayOf(document, "accounts")) {
        checkKeys(object, { "ID", "UserName", "PassWd", "Cookies", "BBSIN" }, "account");
        accounts.push_back({ model::textValue(object, "UserName", "account"),
                             model::textValue(object, "PassWd", "account"),
                             model::textValue(object, "Cookies", "account") });
    }

    Transaction transaction(db);
    ForumStore forums(db);
    AccountStore accountStore(db);
    const auto stored = forums.findByName(forum.name);
    if (forum.proxyPassword == model::kMaskedSecret)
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
        if (account.password == model::kMaskedSecret)
            account.password = old != byName.end() ? old->second.password : "";
        // A document without cookies keeps the ones the accounts' last login stored.
        if (account.cookies == model::kMaskedSecret || account.cookies.empty())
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
    return { id, forum.name };
}

} // namespace

std::vector<ForumPreset> forumPresets()
{
    std::vector<ForumPreset> presets;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(presetFolder(), ec)) {
        if (entry.path().extension() != ".json")
            continue;
        try {
            const nlohmann::json forum = parsed(fileText(entry.path())).at("forum");
            presets.push_back(
                { entry.path().stem().string(), forum.value("BBSNAME", ""), forum.value("BbsLetters", "") });
        } catch (const std::exception&) {
            // Not a preset: the folder is the user's too.
        }
    }
    std::sort(presets.begin(), presets.end(), [](const auto& a, const auto& b) { return a.file < b.file; });
    return presets;
}

SavedForum saveForumDocument(Database& db, const std::string& json)
{
    return saveDocument(db, parsed(json));
}

SavedForum forumFromPreset(Database& db, const std::string& preset, const std::string& url, const std::string& name)
{
    if (preset.empty() || preset.find('/') != std::string::npos || preset.find("..") != std::string::npos)
        throw std::runtime_error("a preset is named by a file of the home's forums/ folder, without .json");
    const auto file = presetFolder() / (preset + ".json");
    if (!std::filesystem::exists(file))
        throw std::runtime_error("no preset \"" + preset + "\" in " + presetFolder().string());
    nlohmann::json document = parsed(fileText(file));
    document["forum"]["BBSUrl"] = url.ends_with('/') ? url : url + "/";
    if (!name.empty())
        document["forum"]["BBSNAME"] = name;
    const std::string taken = document["forum"].value("BBSNAME", "");
    if (ForumStore(db).idOf(taken))
        throw std::runtime_error("a forum named \"" + taken + "\" exists already");
    document["accounts"] = nlohmann::json::array();
    document["boards"] = nlohmann::json::array();
    return saveDocument(db, document);
}

} // namespace gw::store
