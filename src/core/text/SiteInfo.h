/*
 * Holds one collection rule as a plain value: public members with defaults, memberwise equality, a
 * helper that gathers the proxy settings, and a static field table for code that handles members
 * by column name. A new member also needs an entry in the table in SiteInfo.cpp, at the same place
 * in the order.
 */
#pragma once

#include "FieldTable.h"
#include "ProxyInfos.h"

#include <span>
#include <string>

namespace gw::text {

// A collection rule: one row of SiteList. Fields keep their column names and declared order.
struct TSiteInfo
{
    // Takes part in operator==, so two rules with equal settings but different IDs compare
    // unequal.
    int ID = 0;
    std::string Title;
    std::string SURL;
    bool Logon = false;
    std::string LogonURL;
    bool IECookies = false;
    std::string CharSet;
    int UrlType = 0;
    std::string FrameNameOfList;
    std::string ProxyHost;
    // Text rather than a number, as is FtpPort below.
    std::string ProxyPort;
    std::string ProxyUser;
    std::string ProxyPassword;
    int SiteTypeID = 0;
    int TargetForum = 0;
    int TargetFID = 0;
    std::string Remark;
    std::string ListStartStr;
    std::string ListEndtStr;
    std::string URLinclude;
    std::string URLexclude;
    std::string JavaABSUrl;
    std::string JavaUrlStart;
    std::string JavaUrlEnd;
    int ListPageType = 0;
    std::string ListNextPageStartCode;
    std::string ListNextPageEndCode;
    std::string ListURLBachAppendURL;
    std::string ListURLBachAppendStartCode;
    std::string ListURLBachAppendEndCode;
    std::string HMURLBach;
    std::string CTitleStart;
    std::string CTitleEnd;
    std::string CTextStart;
    std::string CTextEnd;
    int CArticalUBBCode = 0;
    bool CTextMatchNum = false;
    std::string CTextLinkSign;
    int CPageType = 0;
    std::string CTextNextPageStartCode;
    std::string CTextNextPageEndCode;
    std::string CBaseURL;
    std::string CTextPageURlwPars;
    std::string CTextPageFrom;
    std::string CTextPageTo;
    std::string CTextPageListBatch;
    std::string CAttachUrlInclude;
    std::string CAttachMimeType;
    std::string CAttachSavePath;
    std::string FtpIP;
    std::string FtpPort;
    std::string FtpUser;
    std::string FtpPassword;
    std::string FtpSavePath;
    std::string CorrURL;
    std::string LogOnPostUrl;
    std::string LogOnInfo;
    int UbbType = 0;
    bool UseUrlTitle = false;
    // Kept as text. Inside this struct the name means this string, not the bit set type of the
    // same name in SetText.h; the same goes for CLocalAttachTypes.
    std::string ClearTagOptions;
    std::string CLocalAttachTypes;
    std::string CTitleRegReplace;
    std::string CContentRegReplace;
    std::string ListURLRegReplace;
    std::string TitleScript;
    std::string ContentScript;
    bool FK = false;
    // Synonyms are replaced unless the rule switches them off.
    bool SkipSynonyms = false;

    // Filled by position from four strings, so a changed order here or in TproxyInfos would still
    // compile and mix up the values.
    TproxyInfos proxy() const { return { ProxyHost, ProxyPort, ProxyUser, ProxyPassword }; }
    bool operator==(const TSiteInfo&) const = default;

    // Every field above, in declared order.
    static std::span<const FieldDesc<TSiteInfo>> fields();
};

} // namespace gw::text
