/*
 * Finds out which version the server offers and whether it beats the installed one. The version
 * address is asked when it is set, otherwise the manifest is read through Updater; failures found
 * on the way are reported in the result's error text.
 */
#include "VersionCheck.h"

#include "Updater.h"
#include "core/forum/WebForms.h"
#include "core/store/IniOptions.h"
#include "core/text/LineList.h"
#include "core/text/NameValueList.h"

#include <algorithm>

namespace gw::update {

OfferedVersion FetchOfferedVersion(const store::TIniOptions& options, const std::string& installed)
{
    OfferedVersion result;
    if (options.VersionURL.empty()) {
        if (options.UpdateURL.empty()) {
            result.error = "no version address and no update address are set ([Update] VersionURL, BaseURL)";
            return result;
        }
        Updater updater({ options.UpdateURL, options.UpdatePublicKey, options.UpdateCAFile, {}, installed });
        const auto check = updater.check();
        // Same and Older are successes too: ok only says that an answer came.
        result.ok = check.offer != Updater::Offer::Failed;
        result.version = check.manifest.version;
        result.error = check.message;
        return result;
    }
    std::string digits = installed;
    std::erase(digits, '.');
    const char joint = options.VersionURL.find('?') == std::string::npos ? '?' : '&';
    const auto answer = forum::FetchPage(options.VersionURL + joint + "ver=" + digits + "&meta=BE", {}, {}, true);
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

bool OfferIsNewer(const std::string& offered, const std::string& installed)
{
    // An empty offer counts as not newer, without being compared.
    return !offered.empty() && CompareVersions(offered, installed) > 0;
}

} // namespace gw::update
