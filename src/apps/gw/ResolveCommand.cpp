#include "ResolveCommand.h"

#include "Arguments.h"
#include "StreamIo.h"
#include "core/text/UrlResolver.h"

namespace gw::cli {

std::string_view ResolveCommand::usage() const
{
    return "gw resolve BASE REF\n"
           "  Prints REF resolved against BASE as a browser resolves a link, then a newline.\n";
}

int ResolveCommand::run(const std::vector<std::string>& args)
{
    const Arguments arguments(args, {}, {});
    arguments.expectPositional(2);
    writeStandardOutput(text::resolveUrl(arguments.positional()[0], arguments.positional()[1]) + "\n");
    return 0;
}

} // namespace gw::cli
