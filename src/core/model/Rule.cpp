#include "Rule.h"

#include <array>

namespace gw::model {

namespace {

using F = FieldDesc<Rule>;
const std::array kFields = {
    F { "ID", &Rule::id },
    F { "Title", &Rule::title },
    F { "SURL", &Rule::listUrl },
    F { "Logon", &Rule::needsLogin },
    F { "LogonURL", &Rule::loginUrl },
    F { "IECookies", &Rule::browserCookies },
    F { "CharSet", &Rule::charset },
    F { "UrlType", &Rule::urlType },
    F { "FrameNameOfList", &Rule::listFrameName },
    F { "ProxyHost", &Rule::proxyHost },
    F { "ProxyPort", &Rule::proxyPort },
    F { "ProxyUser", &Rule::proxyUser },
    F { "ProxyPassword", &Rule::proxyPassword },
    F { "SiteTypeID", &Rule::categoryId },
    F { "TargetForum", &Rule::forumId },
    F { "TargetFID", &Rule::boardId },
    F { "Remark", &Rule::remark },
    F { "ListStartStr", &Rule::listStart },
    F { "ListEndtStr", &Rule::listEnd },
    F { "URLinclude", &Rule::linkMustContain },
    F { "URLexclude", &Rule::linkMustNotContain },
    F { "JavaABSUrl", &Rule::scriptLinkBase },
    F { "JavaUrlStart", &Rule::scriptLinkStart },
    F { "JavaUrlEnd", &Rule::scriptLinkEnd },
    F { "ListPageType", &Rule::listPaging },
    F { "ListNextPageStartCode", &Rule::listNextStart },
    F { "ListNextPageEndCode", &Rule::listNextEnd },
    F { "ListURLBachAppendURL", &Rule::listBatchUrl },
    F { "ListURLBachAppendStartCode", &Rule::listBatchFrom },
    F { "ListURLBachAppendEndCode", &Rule::listBatchTo },
    F { "HMURLBach", &Rule::listAddresses },
    F { "CTitleStart", &Rule::titleStart },
    F { "CTitleEnd", &Rule::titleEnd },
    F { "CTextStart", &Rule::bodyStart },
    F { "CTextEnd", &Rule::bodyEnd },
    F { "CArticalUBBCode", &Rule::bodyFormat },
    F { "CTextMatchNum", &Rule::bodyRepeats },
    F { "CTextLinkSign", &Rule::bodyJoiner },
    F { "CPageType", &Rule::articlePaging },
    F { "CTextNextPageStartCode", &Rule::articleNextStart },
    F { "CTextNextPageEndCode", &Rule::articleNextEnd },
    F { "CBaseURL", &Rule::articleBatchBase },
    F { "CTextPageURlwPars", &Rule::pageUrlPattern },
    F { "CTextPageFrom", &Rule::articlePageFrom },
    F { "CTextPageTo", &Rule::articlePageTo },
    F { "CTextPageListBatch", &Rule::articlePageList },
    F { "CAttachUrlInclude", &Rule::attachmentLinkContains },
    F { "CAttachMimeType", &Rule::attachmentTypes },
    F { "CAttachSavePath", &Rule::attachmentFolder },
    F { "FtpIP", &Rule::ftpHost },
    F { "FtpPort", &Rule::ftpPort },
    F { "FtpUser", &Rule::ftpUser },
    F { "FtpPassword", &Rule::ftpPassword },
    F { "FtpSavePath", &Rule::ftpFolder },
    F { "CorrURL", &Rule::publishUrl },
    F { "LogOnPostUrl", &Rule::loginPostUrl },
    F { "LogOnInfo", &Rule::loginFields },
    F { "UbbType", &Rule::ubbFlavour },
    F { "UseUrlTitle", &Rule::titleFromList },
    F { "ClearTagOptions", &Rule::clearTags },
    F { "CLocalAttachTypes", &Rule::localAttachmentTypes },
    F { "CTitleRegReplace", &Rule::titleReplacements },
    F { "CContentRegReplace", &Rule::bodyReplacements },
    F { "ListURLRegReplace", &Rule::linkReplacements },
    F { "TitleScript", &Rule::titleScripts },
    F { "ContentScript", &Rule::bodyScripts },
    F { "FK", &Rule::makeOriginal },
    F { "SkipSynonyms", &Rule::skipSynonyms },
    F { "AutoContent", &Rule::autoContent },
    F { "SkipSimilar", &Rule::skipSimilar },
    F { "Render", &Rule::render },
    F { "RenderWait", &Rule::renderWait },
    F { "RenderTimeout", &Rule::renderTimeout },
};

} // namespace

std::span<const FieldDesc<Rule>> Rule::fields()
{
    return kFields;
}

} // namespace gw::model
