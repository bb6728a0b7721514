/*
 * Moves a rule between the database and a JSON document with a "rule" object and an "items" array,
 * and deletes rules by title. run checks the arguments, opens the database and hands over to show
 * or save; delete is handled in place. save reads and checks the whole document before its first
 * write, then stores the rule and replaces its items inside one transaction. The Title is the key
 * throughout: it finds the rule to show, to overwrite or to delete.
 */
#include "RuleCommand.h"

#include "Arguments.h"
#include "RecordJson.h"
#include "StoredRule.h"
#include "StreamIo.h"
#include "core/store/DM_DB.h"
#include "core/store/Home.h"

#include <stdexcept>

namespace gw::cli {

namespace {

using text::TResInfLib;
using text::TSiteInfo;

int show(store::TDM_DB& db, const std::string& title, bool withSecrets)
{
    const TSiteInfo rule = loadRule(db, title);
    nlohmann::ordered_json document;
    // The set names the columns to mask, so an empty set prints the passwords as stored.
    document["rule"]
        = recordToJson(rule, TSiteInfo::fields(), withSecrets ? std::set<std::string> {} : secretsOf("SiteList"));
    // Set up front so that a rule without items still prints an empty array.
    document["items"] = nlohmann::ordered_json::array();
    for (const auto& item : db.GetAllResLibInfosByASiteID(rule.ID))
        document["items"].push_back(recordToJson(item, TResInfLib::fields()));
    writeStandardOutput(document.dump(2) + "\n");
    return 0;
}

int save(store::TDM_DB& db, const std::string& path)
{
    const nlohmann::json document = readJsonDocument(path);
    if (!document.is_object())
        throw std::runtime_error("expected an object with \"rule\" and \"items\"");
    // Both keys are optional, so a misspelt "items" would otherwise count as an empty list and
    // cost the rule its stored items.
    for (const auto& [key, value] : document.items()) {
        if (key != "rule" && key != "items")
            throw std::runtime_error("unknown key \"" + key + "\"");
    }
    TSiteInfo rule;
    const nlohmann::json ruleObject = document.value("rule", nlohmann::json::object());
    // The two names in the last argument are resolved by hand below, into SiteTypeID and
    // TargetForum.
    jsonToRecord(ruleObject, rule, TSiteInfo::fields(), { "SiteType", "TargetForumName" });
    if (rule.Title.empty())
        throw std::runtime_error("the rule needs a \"Title\"");
    // A category given by name replaces the SiteTypeID set so far; an absent or empty name leaves
    // it alone. An ID of 0 means the lookup found nothing.
    if (const std::string category = textValue(ruleObject, "SiteType", "rule"); !category.empty()) {
        rule.SiteTypeID = store::toId(db.GetSiteTypeID(category));
        if (rule.SiteTypeID == 0)
            throw std::runtime_error("no category named \"" + category + "\"");
    }
    if (const std::string forum = textValue(ruleObject, "TargetForumName", "rule"); !forum.empty()) {
        rule.TargetForum = store::toId(db.GetBBsID(forum));
        if (rule.TargetForum == 0)
            throw std::runtime_error("no forum named \"" + forum + "\"");
    }

    std::vector<TResInfLib> items;
    // Without "items" the array is empty, and the rule ends up with no items.
    const nlohmann::json itemArray = document.value("items", nlohmann::json::array());
    if (!itemArray.is_array())
        throw std::runtime_error("\"items\" must be an array");
    for (const auto& object : itemArray) {
        TResInfLib item;
        jsonToRecord(object, item, TResInfLib::fields());
        if (item.Name.empty())
            throw std::runtime_error("every item needs a \"Name\"");
        items.push_back(std::move(item));
    }

    // The old items are deleted before the new ones go in, so all writes share one transaction,
    // committed only after the last item is stored.
    store::Transaction transaction(db.database());
    const TSiteInfo stored = db.GetTSiteInfo(rule.Title, false);
    // The stored ID wins over one from the document. It is 0 for a new Title.
    rule.ID = stored.ID;
    // A masked password from `show` stands for the one already stored.
    if (rule.FtpPassword == kMaskedSecret)
        rule.FtpPassword = stored.FtpPassword;
    if (rule.ProxyPassword == kMaskedSecret)
        rule.ProxyPassword = stored.ProxyPassword;
    // A new rule gets its ID here, and the item steps below need it.
    rule.ID = db.SaveBaseInfo(rule);
    db.SavedetailInfo(rule);
    db.SaveImportedColumns(rule);
    for (const auto& old : db.GetAllResLibInfosByASiteID(rule.ID))
        db.DeleteAResLibInf(rule.ID, old.Name);
    for (auto& item : items) {
        // An ID carried over from the document is dropped, and TypeIndex ties the item to this
        // rule, even if the document came from another one.
        item.ID = 0;
        item.TypeIndex = rule.ID;
        if (!db.SaveResLibInf(item))
            throw std::runtime_error("cannot store the item \"" + item.Name + "\"");
    }
    transaction.commit();
    writeStandardOutput("saved rule \"" + rule.Title + "\" (" + std::to_string(items.size()) + " items)\n");
    return 0;
}

} // namespace

std::string_view RuleCommand::usage() const
{
    return "gw rule show TITLE [--with-secrets]\n"
           "gw rule save FILE\n"
           "gw rule delete TITLE\n"
           "  show    prints {\"rule\": {...}, \"items\": [...]} keyed by column names; passwords are\n"
           "          masked unless --with-secrets\n"
           "  save    inserts or updates the rule of that Title from FILE (- for standard input) and\n"
           "          replaces its items; \"SiteType\" and \"TargetForumName\" may name the category\n"
           "          and the forum\n"
           "  delete  deletes the rule with its items, history and queued attachments\n";
}

int RuleCommand::run(const std::vector<std::string>& args)
{
    const Arguments arguments(args, { "--with-secrets" }, {});
    arguments.expectPositional(2);
    const std::string& action = arguments.positional()[0];
    const std::string& target = arguments.positional()[1];
    store::Home::ensure();
    store::TDM_DB db;
    if (action == "show")
        return show(db, target, arguments.has("--with-secrets"));
    // Reached only for actions other than show, which has returned above.
    if (arguments.has("--with-secrets"))
        throw UsageError("--with-secrets goes with show");
    if (action == "save")
        return save(db, target);
    if (action == "delete") {
        // Checked first so that a mistyped title is reported as an error and not as a deletion.
        if (!db.SiteExists(target))
            throw std::runtime_error("no rule named \"" + target + "\"");
        db.DeleteASite(target, false);
        writeStandardOutput("deleted rule \"" + target + "\"\n");
        return 0;
    }
    throw UsageError("unknown action \"" + action + "\" (show, save or delete)");
}

} // namespace gw::cli
