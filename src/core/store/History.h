#pragma once

#include "Database.h"

#include <optional>
#include <string>
#include <vector>

namespace gw::store {

// One entry of the offline list.
struct HistoryEntry
{
    int id = 0;
    std::string title;
    std::string date;
};

struct StoredArticle
{
    std::string title;
    std::string date;
    std::string url;
    std::string content;
    int ruleId = 0; // the rule that collected it
};

// The collection history: the articles collected, by address, for the duplicate test, the
// offline list and the clean-up; over a connection of the owner's. Every error of the store
// reaches the caller as StoreError.
class History final
{
public:
    explicit History(Database& db)
        : m_db(db)
    {
    }

    void add(int ruleId, const std::string& url, bool attached, const std::string& content, const std::string& title);
    // Any rule's article counts; addresses compare without regard to letter case.
    bool contains(const std::string& url);
    std::optional<StoredArticle> find(int articleId);
    void remove(int articleId);
    // Direction 0: the page after boundaryId; 1: the page before it. Entries in ascending ID
    // order.
    std::vector<HistoryEntry> page(int ruleId, int boundaryId, int pageSize, int direction);
    // Deletes the articles stored between the two times (both included), of one rule or of
    // all (ruleId 0). Times are "YYYY-MM-DD HH:MM:SS". Returns the number deleted.
    int removeBetween(int ruleId, const std::string& first, const std::string& last);

private:
    Database& m_db;
};

} // namespace gw::store
