#pragma once

#include <filesystem>
#include <string>

namespace gw::store {

class Database;

// The work of the rule and plugin import/export dialogs, without the dialogs. The working
// exchange files in the home folder are removed afterwards, on success and on failure.
struct ExchangeResult
{
    bool ok = false;
    std::string message; // the system's own text, for the user
};

struct PacketInfo
{
    bool plugin = false; // a forum plugin (.gwp) rather than a rule (.gwr)
    std::string name; // the rule's Title or the forum's BBSNAME
    std::string type; // BbsType of a plugin
    std::string remark; // Remark of a rule, BbsLetters of a plugin
    bool nameTaken = false;
};

ExchangeResult exportRule(Database& db, const std::string& title, const std::filesystem::path& packet);
ExchangeResult exportPlugin(Database& db, const std::string& forumName, const std::filesystem::path& packet);
// Reads what a packet holds. Throws StoreError for a file that is no packet.
PacketInfo readPacketInfo(Database& db, const std::filesystem::path& packet);
// Imports under the given name (the packet's own when empty); a name already in use is refused.
ExchangeResult importRule(Database& db, const std::filesystem::path& packet, std::string title = {});
ExchangeResult importPlugin(Database& db, const std::filesystem::path& packet, std::string name = {});
// Replaces a forum's form fields by those of a plugin packet; its row, accounts and boards stay.
ExchangeResult updatePlugin(Database& db, const std::string& forumName, const std::filesystem::path& packet);
// The rule editor's copy: the rule with its items under a new title, passwords kept protected.
ExchangeResult copyRule(Database& db, const std::string& title, const std::string& newTitle);

} // namespace gw::store
