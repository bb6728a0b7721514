#pragma once

#include <string>
#include <vector>

namespace gw::store {

class Database;

// One page of a sample, as it came from the site (bytes in the site's charset).
struct SamplePage
{
    std::string url;
    std::string headers;
    std::string page;
};

// What a rule extracted from a page when the user kept it as a sample. A content sample holds
// the article's pages; a list sample the list page and the links.
struct RuleSample
{
    int id = 0;
    int ruleId = 0;
    std::string kind; // "content" or "list"
    std::string url;
    std::string listTitle;
    std::string title;
    std::string body;
    std::string links; // "address`text" lines
    std::string pagesFollowed; // one address per line
    std::string created;
    std::vector<SamplePage> pages;
};

enum class CheckVerdict { Unchanged = 0, Changed = 1, Broken = 2 };

struct RuleCheckResult
{
    int ruleId = 0;
    CheckVerdict verdict = CheckVerdict::Unchanged;
    std::string detail;
    std::string checked;
};

// The samples of rules and the last check of each rule, in the configuration database.
class RuleSamples final
{
public:
    explicit RuleSamples(Database& db);

    int add(const RuleSample& sample);
    // The rule's samples, oldest first; pages only when asked.
    std::vector<RuleSample> list(int ruleId, bool withPages);
    // False when the rule has no such sample.
    bool remove(int ruleId, int sampleId);
    void removeAllOf(int ruleId);

    void saveCheck(int ruleId, CheckVerdict verdict, const std::string& detail);
    // Rules never checked are absent.
    std::vector<RuleCheckResult> lastChecks();

private:
    Database& m_db;
};

} // namespace gw::store
