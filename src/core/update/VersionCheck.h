#pragma once

#include <string>

namespace gw::store {
struct Settings;
}

namespace gw::update {

struct OfferedVersion
{
    bool ok = false;
    std::string version;
    std::string error;
};

// The version on offer: the "Version" line of the version address ([Update] VersionURL, asked
// with "ver=" the installed version's digits and "meta=BE"), or without one the version of
// Updates.xml at the update address.
OfferedVersion fetchOfferedVersion(const store::Settings& options, const std::string& installed);

// Whether the offer is newer, part by part as numbers ("1.2.10.0" is older than "1.3.0.0").
bool offerIsNewer(const std::string& offered, const std::string& installed);

} // namespace gw::update
