#include "UbbCommand.h"

#include "Arguments.h"
#include "StreamIo.h"
#include "core/html/HtmlToUbb.h"

namespace gw::cli {

std::string_view UbbCommand::usage() const
{
    return "gw ubb [--flavour N] [--base URL]\n"
           "  Converts the HTML on standard input to UBB.\n"
           "  --flavour N  0 PhpWind (default), 1 Discuz\n"
           "  --base URL   address of the page the HTML came from, for relative links\n";
}

int UbbCommand::run(const std::vector<std::string>& args)
{
    const Arguments arguments(args, {}, { "--flavour", "--base" });
    arguments.expectPositional(0);
    const int flavour = static_cast<int>(arguments.number("--flavour").value_or(0));
    writeStandardOutput(html::htmlToUbb(readStandardInput(), flavour, arguments.value("--base").value_or("")));
    return 0;
}

} // namespace gw::cli
