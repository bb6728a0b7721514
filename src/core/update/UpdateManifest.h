#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace gw::update {

// Updates.xml: the version on offer and the files to install, in document order. Besides
// Name, a File may carry Sha256 (64 hexadecimal digits): the file must then have that digest.
//   <Updates><Details><Version>1.2.0</Version>...</Details><ChangeLog>...</ChangeLog>
//     <Instructions><File><Name>gwcollect</Name><Sha256>…</Sha256></File>...</Instructions></Updates>
struct UpdateManifest
{
    struct File
    {
        std::string name;
        std::string sha256; // lower case, empty when the manifest gives none
    };
    std::string version;
    std::string changeLog;
    std::vector<File> files;
};

// Parses a manifest; empty with error set when the document is no manifest or names a file
// that is not a plain name inside the program folder (no "/", "\", "..", leading "-" or control
// characters): such a manifest is refused whole.
std::optional<UpdateManifest> parseManifest(std::string_view xml, std::string& error);

// Part by part as numbers: 1.10.0 is newer than 1.9.3, 1.2 equals 1.2.0. Negative, zero or
// positive as a is older, the same or newer than b; a part that is no number sorts first.
int compareVersions(std::string_view a, std::string_view b);

// Whether a name may be installed: a plain file name, as above.
bool isPlainFileName(std::string_view name);

} // namespace gw::update
