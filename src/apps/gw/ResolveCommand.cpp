#include "Commands.h"

#include "Arguments.h"
#include "StreamIo.h"
#include "core/text/UrlResolver.h"

namespace gw::cli {

constexpr std::string_view kResolveUsage
    = "gw resolve BASE REF\n"
      "  Prints REF resolved against BASE as a browser resolves a link, then a newline.\n";

int runResolve(const std::vector<std::string>& args)
{
    const Arguments arguments(args, {}, {});
    arguments.expectPositional(2);
    writeStandardOutput(text::resolveUrl(arguments.positional()[0], arguments.positional()[1]) + "\n");
    return 0;
}

const Command resolveCommand { "resolve", "resolve a link against a page address", kResolveUsage, runResolve };

} // namespace gw::cli
