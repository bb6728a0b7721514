#pragma once

#include "Database.h"

#include <filesystem>
#include <string>

namespace gw::store {

// A rule with its items, or a forum with its form fields, as table extracts in the home
// folder ("SiteList.cfg", "ResLib.cfg", "BBsConfig.cfg", "BbsElementLib.cfg"): what packets
// carry. Files for packets carry no passwords and no login values; the rule copy keeps them
// protected. Throws StoreError for a missing or damaged file.
class ExchangeFiles final
{
public:
    explicit ExchangeFiles(Database& db)
        : m_db(db)
    {
    }

    static std::filesystem::path path(const char* name);

    // False when there is no rule or forum of that name (or, for fields, none to write).
    bool writeRule(const std::string& title, bool forPacket = true);
    void writeItems(int ruleId);
    bool writeForum(const std::string& name, bool forPacket = true);
    bool writeFields(int forumId);

    // Merge the files into the database as a new rule or forum, in one transaction. readRule is
    // false, and reads nothing, when the rule file does not fit this database (a newer program
    // wrote it, or it is no rule file).
    bool readRule(const std::string& newTitle);
    void readForum(const std::string& newName);

private:
    Database& m_db;
};

} // namespace gw::store
