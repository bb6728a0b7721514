/*
 * Stores rule samples in two tables, RuleSample and its pages in RuleSamplePage, and keeps the
 * latest check of each rule in RuleCheck. Pages refer to their sample by SampleID, and the methods
 * here keep the tables in step themselves. Each method that writes wraps its statements in one
 * transaction, so a sample is not left with only some of its pages.
 */
#include "RuleSamples.h"

#include "Database.h"
#include "Schema.h"

namespace gw::store {

RuleSamples::RuleSamples(Database& db)
    : m_db(db)
{
}

// The id and created members of the given sample are ignored: the database assigns the first and
// the current time supplies the second. The new ID is returned.
int RuleSamples::add(const RuleSample& sample)
{
    Transaction transaction(m_db);
    Statement(m_db,
              "INSERT INTO RuleSample (SiteID, Kind, URL, ListTitle, Title, Body, Links, Pages, FdateTemp) "
              "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)")
        .bindAll(sample.ruleId, sample.kind, sample.url, sample.listTitle, sample.title, sample.body, sample.links,
                 sample.pagesFollowed, nowText())
        .run();
    // Must be read before the page inserts below, which generate IDs of their own.
    const int id = static_cast<int>(m_db.lastInsertId());
    Statement insert(m_db, "INSERT INTO RuleSamplePage (SampleID, URL, Headers, Page) VALUES (?, ?, ?, ?)");
    for (const auto& page : sample.pages) {
        insert.reset();
        // The page goes in as bytes because it is in the site's charset, not necessarily valid
        // text.
        insert.bindAll(id, page.url, page.headers).bindBytes(4, page.page).run();
    }
    transaction.commit();
    return id;
}

std::vector<RuleSample> RuleSamples::list(int ruleId, bool withPages)
{
    Statement statement(m_db,
                        "SELECT ID, SiteID, Kind, URL, ListTitle, Title, Body, Links, Pages, FdateTemp FROM RuleSample "
                        "WHERE SiteID = ? ORDER BY ID");
    statement.bindAll(ruleId);
    std::vector<RuleSample> samples;
    while (statement.step()) {
        // Filled by position: the SELECT's column order must match the member order of RuleSample,
        // so a new member means changing both.
        samples.push_back({ statement.integer(0),
                            statement.integer(1),
                            statement.text(2),
                            statement.text(3),
                            statement.text(4),
                            statement.text(5),
                            statement.text(6),
                            statement.text(7),
                            statement.text(8),
                            statement.text(9),
                            {} });
    }
    // One prepared statement is reset and run again for each sample. Without pages asked for, the
    // pages member stays empty, which does not mean the sample has none.
    if (withPages) {
        Statement pages(m_db, "SELECT URL, Headers, Page FROM RuleSamplePage WHERE SampleID = ? ORDER BY ID");
        for (auto& sample : samples) {
            pages.reset();
            pages.bindAll(sample.id);
            while (pages.step())
                sample.pages.push_back({ pages.text(0), pages.text(1), pages.bytes(2) });
        }
    }
    return samples;
}

bool RuleSamples::remove(int ruleId, int sampleId)
{
    Transaction transaction(m_db);
    const int removed
        = Statement(m_db, "DELETE FROM RuleSample WHERE ID = ? AND SiteID = ?").bindAll(sampleId, ruleId).run();
    // The pages go only if the sample row went. If sample 7 belongs to rule 3 and is asked for
    // under rule 4, removed is 0, the condition 0 > 0 fails and its pages stay.
    Statement(m_db, "DELETE FROM RuleSamplePage WHERE SampleID = ? AND ? > 0").bindAll(sampleId, removed).run();
    transaction.commit();
    return removed > 0;
}

void RuleSamples::removeAllOf(int ruleId)
{
    Transaction transaction(m_db);
    // Pages first, since the subquery finds them through the sample rows that the next statement
    // deletes.
    Statement(m_db, "DELETE FROM RuleSamplePage WHERE SampleID IN (SELECT ID FROM RuleSample WHERE SiteID = ?)")
        .bindAll(ruleId)
        .run();
    Statement(m_db, "DELETE FROM RuleSample WHERE SiteID = ?").bindAll(ruleId).run();
    Statement(m_db, "DELETE FROM RuleCheck WHERE SiteID = ?").bindAll(ruleId).run();
    transaction.commit();
}

void RuleSamples::saveCheck(int ruleId, CheckVerdict verdict, const std::string& detail)
{
    // Delete and insert together keep one row per rule, as the index on SiteID is not unique;
    // lastChecks relies on this to return a single result for each rule.
    Transaction transaction(m_db);
    Statement(m_db, "DELETE FROM RuleCheck WHERE SiteID = ?").bindAll(ruleId).run();
    Statement(m_db, "INSERT INTO RuleCheck (SiteID, Verdict, Detail, FdateTemp) VALUES (?, ?, ?, ?)")
        .bindAll(ruleId, static_cast<int>(verdict), detail, nowText())
        .run();
    transaction.commit();
}

std::vector<RuleCheckResult> RuleSamples::lastChecks()
{
    Statement statement(m_db, "SELECT SiteID, Verdict, Detail, FdateTemp FROM RuleCheck ORDER BY SiteID");
    std::vector<RuleCheckResult> checks;
    while (statement.step()) {
        // The verdict is stored as its number, so the values of CheckVerdict must not be
        // renumbered.
        checks.push_back({ statement.integer(0), static_cast<CheckVerdict>(statement.integer(1)), statement.text(2),
                           statement.text(3) });
    }
    return checks;
}

} // namespace gw::store
