/*
 * Finds out which version is on offer without installing anything. A version address, when set,
 * takes precedence and is asked for a short name-value answer; otherwise Updater::check() reads
 * the full manifest. Both ways end in one OfferedVersion, which offerIsNewer can then weigh
 * against the installed version.
 */
#include "VersionCheck.h"

#include "Updater.h"
#include "core/forum/WebForms.h"
#include "core/store/Settings.h"
#include "core/text/LineList.h"
#include "core/text/NameValueList.h"

#include <algorithm>

namespace gw::update {

OfferedVersion fetchOfferedVersion(const store::Settings& options, const std::string& installed)
{
    OfferedVersion result;
    if (options.versionUrl.empty()) {
        if (options.updateUrl.empty()) {
            result.error = "no version address and no update address are set ([Update] VersionURL, BaseURL)";
            return result;
        }
        // The program folder stays empty because check() never uses it.
        Updater updater({ options.updateUrl, options.updatePublicKey, options.updateCaFile, {}, installed });
        const auto check = updater.check();
        // An equal or older version also counts as a good answer.
        result.ok = check.offer != Updater::Offer::Failed;
        result.version = check.manifest.version;
        result.error = check.message;
        return result;
    }
    // "1.2.0" is sent as ver=120.
    std::string digits = installed;
    std::erase(digits, '.');
    // An address that already has a query gets the parameters appended with "&".
    const char joint = options.versionUrl.find('?') == std::string::npos ? '?' : '&';
    const auto answer = forum::fetchPage(options.versionUrl + joint + "ver=" + digits + "&meta=BE", {}, {}, true);
    if (!answer.ok) {
        result.error = answer.error;
        return result;
    }
    result.version = std::string(text::trimmed(text::NameValueList::fromText(answer.page).value("Version")));
    result.ok = !result.version.empty();
    if (!result.ok)
        result.error = "the answer names no version";
    return result;
}

bool offerIsNewer(const std::string& offered, const std::string& installed)
{
    // An empty version means none was offered.
    return !offered.empty() && compareVersions(offered, installed) > 0;
}

} // namespace gw::update
