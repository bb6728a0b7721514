#pragma once

#include <string>

namespace gw::store {
class Database;
}

namespace gw::demo {

// Stores (or refreshes) "演示论坛", the forum DemoForum serves under forumUrl: accounts alice and
// bob, boards 7 and 8, and the fields of its login and post forms. Returns the forum's id.
int storeDemoForum(store::Database& db, const std::string& forumUrl);

// Stores (or refreshes) "演示规则", the rule for the site DemoSource serves under siteUrl: list
// paging, article paging, every kind of processing item, regex replacements, clear-tag options,
// UBB, synonyms and attachments. Returns the rule's id.
int storeDemoRule(store::Database& db, int forumId, const std::string& siteUrl);
inline constexpr const char* kDemoCategory = "演示分类";

} // namespace gw::demo
