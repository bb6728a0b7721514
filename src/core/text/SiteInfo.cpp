/*
 * Lets generic code visit a TSiteInfo one field at a time. A constant table pairs each column name
 * with a pointer to the member that holds it, and fields() returns a view of that table. The table
 * holds no rule data, so one copy serves every TSiteInfo object; a caller combines an entry with
 * an object of its own to reach a value.
 */
#include "SiteInfo.h"

#include <array>

namespace gw::text {

namespace {

using F = FieldDesc<TSiteInfo>;
// Names are spelled exactly as the members are, odd spellings such as ListEndtStr and
// CTextPageURlwPars included, because they stand for column names. The length is deduced, so a
// member added to the struct without an entry here still compiles but is absent from fields(),
// although operator== already compares it. A removed or renamed member does stop the build, since
// its member pointer no longer resolves.
const std::array kFields = {
    F { "ID", &TSiteInfo::ID },
    F { "Title", &TSiteInfo::Title },
    F { "SURL", &TSiteInfo::SURL },
    F { "Logon", &TSiteInfo::Logon },
    F { "LogonURL", &TSiteInfo::LogonURL },
    F { "IECookies", &TSiteInfo::IECookies },
    F { "CharSet", &TSiteInfo::CharSet },
    F { "UrlType", &TSiteInfo::UrlType },
    F { "FrameNameOfList", &TSiteInfo::FrameNameOfList },
    F { "ProxyHost", &TSiteInfo::ProxyHost },
    F { "ProxyPort", &TSiteInfo::ProxyPort },
    F { "ProxyUser", &TSiteInfo::ProxyUser },
    F { "ProxyPassword", &TSiteInfo::ProxyPassword },
    F { "SiteTypeID", &TSiteInfo::SiteTypeID },
    F { "TargetForum", &TSiteInfo::TargetForum },
    F { "TargetFID", &TSiteInfo::TargetFID },
    F { "Remark", &TSiteInfo::Remark },
    F { "ListStartStr", &TSiteInfo::ListStartStr },
    F { "ListEndtStr", &TSiteInfo::ListEndtStr },
    F { "URLinclude", &TSiteInfo::URLinclude },
    F { "URLexclude", &TSiteInfo::URLexclude },
    F { "JavaABSUrl", &TSiteInfo::JavaABSUrl },
    F { "JavaUrlStart", &TSiteInfo::JavaUrlStart },
    F { "JavaUrlEnd", &TSiteInfo::JavaUrlEnd },
    F { "ListPageType", &TSiteInfo::ListPageType },
    F { "ListNextPageStartCode", &TSiteInfo::ListNextPageStartCode },
    F { "ListNextPageEndCode", &TSiteInfo::ListNextPageEndCode },
    F { "ListURLBachAppendURL", &TSiteInfo::ListURLBachAppendURL },
    F { "ListURLBachAppendStartCode", &TSiteInfo::ListURLBachAppendStartCode },
    F { "ListURLBachAppendEndCode", &TSiteInfo::ListURLBachAppendEndCode },
    F { "HMURLBach", &TSiteInfo::HMURLBach },
    F { "CTitleStart", &TSiteInfo::CTitleStart },
    F { "CTitleEnd", &TSiteInfo::CTitleEnd },
    F { "CTextStart", &TSiteInfo::CTextStart },
    F { "CTextEnd", &TSiteInfo::CTextEnd },
    F { "CArticalUBBCode", &TSiteInfo::CArticalUBBCode },
    F { "CTextMatchNum", &TSiteInfo::CTextMatchNum },
    F { "CTextLinkSign", &TSiteInfo::CTextLinkSign },
    F { "CPageType", &TSiteInfo::CPageType },
    F { "CTextNextPageStartCode", &TSiteInfo::CTextNextPageStartCode },
    F { "CTextNextPageEndCode", &TSiteInfo::CTextNextPageEndCode },
    F { "CBaseURL", &TSiteInfo::CBaseURL },
    F { "CTextPageURlwPars", &TSiteInfo::CTextPageURlwPars },
    F { "CTextPageFrom", &TSiteInfo::CTextPageFrom },
    F { "CTextPageTo", &TSiteInfo::CTextPageTo },
    F { "CTextPageListBatch", &TSiteInfo::CTextPageListBatch },
    F { "CAttachUrlInclude", &TSiteInfo::CAttachUrlInclude },
    F { "CAttachMimeType", &TSiteInfo::CAttachMimeType },
    F { "CAttachSavePath", &TSiteInfo::CAttachSavePath },
    F { "FtpIP", &TSiteInfo::FtpIP },
    F { "FtpPort", &TSiteInfo::FtpPort },
    F { "FtpUser", &TSiteInfo::FtpUser },
    F { "FtpPassword", &TSiteInfo::FtpPassword },
    F { "FtpSavePath", &TSiteInfo::FtpSavePath },
    F { "CorrURL", &TSiteInfo::CorrURL },
    F { "LogOnPostUrl", &TSiteInfo::LogOnPostUrl },
    F { "LogOnInfo", &TSiteInfo::LogOnInfo },
    F { "UbbType", &TSiteInfo::UbbType },
    F { "UseUrlTitle", &TSiteInfo::UseUrlTitle },
    F { "ClearTagOptions", &TSiteInfo::ClearTagOptions },
    F { "CLocalAttachTypes", &TSiteInfo::CLocalAttachTypes },
    F { "CTitleRegReplace", &TSiteInfo::CTitleRegReplace },
    F { "CContentRegReplace", &TSiteInfo::CContentRegReplace },
    F { "ListURLRegReplace", &TSiteInfo::ListURLRegReplace },
    F { "TitleScript", &TSiteInfo::TitleScript },
    F { "ContentScript", &TSiteInfo::ContentScript },
    F { "FK", &TSiteInfo::FK },
    F { "SkipSynonyms", &TSiteInfo::SkipSynonyms },
};

} // namespace

std::span<const FieldDesc<TSiteInfo>> TSiteInfo::fields()
{
    // The span refers to kFields without copying it. The table lives until the program ends, so a
    // caller may keep the span, and the const elements cannot be changed through it.
    return kFields;
}

} // namespace gw::text
