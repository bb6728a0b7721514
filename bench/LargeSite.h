#pragma once

#include "FixtureServer.h"

#include <atomic>
#include <string>

namespace gw::store {
class Database;
}

namespace gw::bench {

// A grown GBK news site under /big/: list_1.html … list_N.html, each linking its articles and
// the next list page; articles of about 30 KB with three pictures each, or — small — of about
// half a kilobyte without pictures (the fixed cost per article shows there).
class LargeSite
{
public:
    static constexpr const char* kListStart = "<!--列表开始-->";
    static constexpr const char* kListEnd = "<!--列表结束-->";
    static constexpr const char* kBodyStart = "<!--正文开始-->";
    static constexpr const char* kBodyEnd = "<!--正文结束-->";

    LargeSite(demo::FixtureServer& server, int listPages, int articlesPerPage, bool small = false);
    int articles() const { return m_listPages * m_articlesPerPage; }
    int pictureRequests() const { return m_pictures; }

private:
    int m_listPages;
    int m_articlesPerPage;
    bool m_small;
    std::atomic<int> m_pictures { 0 };
};

// The rule that collects the grown site: title and body, a processing item, the pictures as
// attachments, into board 7 of the given forum.
void storeLargeSiteRule(store::Database& db, int forumId, const std::string& siteUrl, const std::string& title);

} // namespace gw::bench
