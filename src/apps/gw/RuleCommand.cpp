#include "Commands.h"

#include "Arguments.h"
#include "RecordJson.h"
#include "StoredRule.h"
#include "StreamIo.h"
#include "core/collect/article/RuleSelectors.h"
#include "core/store/ForumStore.h"
#include "core/store/Home.h"
#include "core/store/RuleStore.h"
#include "core/text/Identity.h"

#include <stdexcept>

namespace gw::cli {

namespace {

using model::ProcessingItem;
using model::Rule;

int show(store::Database& db, const std::string& title, bool withSecrets)
{
    const model::Rule rule = loadRule(db, title);
    nlohmann::ordered_json document;
    document["rule"]
        = recordToJson(rule, model::Rule::fields(), withSecrets ? std::set<std::string> {} : secretsOf("SiteList"));
    document["items"] = nlohmann::ordered_json::array();
    for (const auto& item : store::RuleStore(db).itemsOf(rule.id))
        document["items"].push_back(recordToJson(item, model::ProcessingItem::fields()));
    writeStandardOutput(document.dump(2) + "\n");
    return 0;
}

int save(store::Database& db, const std::string& path)
{
    const nlohmann::json document = readJsonDocument(path);
    if (!document.is_object())
        throw std::runtime_error("expected an object with \"rule\" and \"items\"");
    for (const auto& [key, value] : document.items()) {
        if (key != "rule" && key != "items")
            throw std::runtime_error("unknown key \"" + key + "\"");
    }
    model::Rule rule;
    const nlohmann::json ruleObject = document.value("rule", nlohmann::json::object());
    jsonToRecord(ruleObject, rule, model::Rule::fields(), { "SiteType", "TargetForumName" });
    if (rule.title.empty())
        throw std::runtime_error("the rule needs a \"Title\"");
    if (const std::string category = textValue(ruleObject, "SiteType", "rule"); !category.empty()) {
        rule.categoryId = store::RuleStore(db).categoryId(category).value_or(0);
        if (rule.categoryId == 0)
            throw std::runtime_error("no category named \"" + category + "\"");
    }
    if (const std::string forum = textValue(ruleObject, "TargetForumName", "rule"); !forum.empty()) {
        rule.forumId = store::ForumStore(db).idOf(forum).value_or(0);
        if (rule.forumId == 0)
            throw std::runtime_error("no forum named \"" + forum + "\"");
    }

    std::vector<model::ProcessingItem> items;
    const nlohmann::json itemArray = document.value("items", nlohmann::json::array());
    if (!itemArray.is_array())
        throw std::runtime_error("\"items\" must be an array");
    for (const auto& object : itemArray) {
        model::ProcessingItem item;
        jsonToRecord(object, item, model::ProcessingItem::fields());
        if (item.name.empty())
            throw std::runtime_error("every item needs a \"Name\"");
        items.push_back(std::move(item));
    }

    if (const auto problem = collect::selectorProblem(rule))
        throw std::runtime_error(*problem);

    store::Transaction transaction(db);
    store::RuleStore rules(db);
    const model::Rule stored = rules.findByTitle(rule.title).value_or(model::Rule {});
    rule.id = stored.id;
    // A masked password from `show` stands for the one already stored.
    if (rule.ftpPassword == kMaskedSecret)
        rule.ftpPassword = stored.ftpPassword;
    if (rule.proxyPassword == kMaskedSecret)
        rule.proxyPassword = stored.proxyPassword;
    rule.id = rules.saveBasics(rule);
    rules.saveDetails(rule);
    rules.saveImportedColumns(rule);
    for (const auto& old : rules.itemsOf(rule.id))
        rules.deleteItem(rule.id, old.name);
    for (auto& item : items) {
        item.id = 0;
        item.ruleId = rule.id;
        if (!rules.saveItem(item))
            throw std::runtime_error("cannot store the item \"" + item.name + "\"");
    }
    transaction.commit();
    writeStandardOutput("saved rule \"" + rule.title + "\" (" + std::to_string(items.size()) + " items)\n");
    return 0;
}

} // namespace

constexpr std::string_view kRuleUsage
    = "gw rule show TITLE [--with-secrets]\n"
      "gw rule save FILE\n"
      "gw rule delete TITLE\n"
      "  show    prints {\"rule\": {...}, \"items\": [...]} keyed by column names; passwords are\n"
      "          masked unless --with-secrets\n"
      "  save    inserts or updates the rule of that Title from FILE (- for standard input) and\n"
      "          replaces its items; \"SiteType\" and \"TargetForumName\" may name the category\n"
      "          and the forum\n"
      "  delete  deletes the rule with its items, history and queued attachments\n";

int runRule(const std::vector<std::string>& args)
{
    const Arguments arguments(args, { "--with-secrets" }, {});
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
        store::RuleStore rules(db);
        const auto id = rules.idOf(target);
        if (!id)
            throw std::runtime_error("no rule named \"" + target + "\"");
        rules.remove(*id);
        writeStandardOutput("deleted rule \"" + target + "\"\n");
        return 0;
    }
    throw UsageError("unknown action \"" + action + "\" (show, save or delete)");
}

const Command ruleCommand { "rule", "show, save or delete a collection rule (JSON)", kRuleUsage, runRule };

} // namespace gw::cli
