#include "Commands.h"

#include "Arguments.h"
#include "StreamIo.h"
#include "core/store/Home.h"
#include "core/store/Settings.h"
#include "core/text/Version.h"
#include "core/update/VersionCheck.h"

#include <stdexcept>

namespace gw::cli {

constexpr std::string_view kVersionUsage
    = "gw version\n"
      "  The installed version and the one on offer ([Update] VersionURL, or Updates.xml at\n"
      "  [Update] BaseURL), and whether the offer is newer (compared part by part as numbers).\n"
      "  Exit status 1 when no offer could be read.\n";

int runVersion(const std::vector<std::string>& args)
{
    const Arguments arguments(args, {}, {});
    arguments.expectPositional(0);
    store::Home::ensure();
    store::Settings options;
    store::loadOptions(options, store::Home::settingsPath());
    const auto offered = update::fetchOfferedVersion(options, kVersionFour);
    std::string out = std::string("installed\t") + kVersionFour + "\n";
    if (!offered.ok) {
        writeStandardOutput(out);
        throw std::runtime_error("no version on offer: " + offered.error);
    }
    out += "offered\t" + offered.version + "\n";
    out += update::offerIsNewer(offered.version, kVersionFour) ? "newer\tyes\n" : "newer\tno\n";
    writeStandardOutput(out);
    return 0;
}

const Command versionCommand { "version", "the installed version and the one on offer", kVersionUsage, runVersion };

} // namespace gw::cli
