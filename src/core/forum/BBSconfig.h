#pragma once

#include "core/text/FieldTable.h"
#include "core/text/ProxyInfos.h"

#include <span>
#include <string>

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

    text::TproxyInfos proxy() const { return {ProxyName, ProxyPort, ProxyUser, ProxyPassword}; }
    bool operator==(const TBBSconfig&) const = default;

    static std::span<const text::FieldDesc<TBBSconfig>> fields();
};

} // namespace gw::forum
