#pragma once

#include "FieldTable.h"
#include "ProxyInfos.h"

#include <span>
#include <string>

// The forum records live beside the rule records, below everything that reads or writes them;
// they keep the forum namespace of the code that uses them.
namespace gw::forum {

// One target forum: a row of BBsConfig. Fields keep their column names and order.
struct TBBSconfig
{
    int ID = 0;
    std::string BBSNAME;
    std::string BBSUrl;
    std::string BBSindex;
    std::string BBSloginURL;
    std::string BBSlogoutURL;
    std::string BBSreplyURL;
    std::string BBSregURL;
    std::string BBSpostURL;
    std::string BBSCharSet;
    std::string ProxyName;
    std::string ProxyPort;
    std::string ProxyUser;
    std::string ProxyPassword;
    std::string BbsType;
    std::string BbsLetters;
    bool IsAvalid = false;
    int FmPostType = 0;
    std::string LoginOKinfo;
    std::string PostOKinfo;
    bool UseServerPlugin = false;
    std::string KeyCode;
    // How posting and login treat this forum beyond its markers (all off or empty by default).
    bool EmptyPostOK = false; // an empty post answer that no redirect followed is a success
    int PostInterval = 0; // seconds between two posts of one account
    int DailyQuota = 0; // posts per account and day, 0 for no limit
    std::string FloodInfo; // marker lines of a "posting too fast" refusal: retried later
    bool AutoLogin = false; // accounts without cookies are logged in before they post
    std::string LoginNextPattern; // a continuation link in the login answer to follow (regex)
    std::string PostCheckURL; // a page listing a board's threads ({fid}): did a post arrive?

    text::TproxyInfos proxy() const { return { ProxyName, ProxyPort, ProxyUser, ProxyPassword }; }
    // BBSUrl ending with one "/": what the forum's relative addresses resolve against.
    std::string baseUrl() const { return BBSUrl.ends_with('/') ? BBSUrl : BBSUrl + "/"; }
    bool operator==(const TBBSconfig&) const = default;

    static std::span<const text::FieldDesc<TBBSconfig>> fields();
};

} // namespace gw::forum
