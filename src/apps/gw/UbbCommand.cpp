#include "Commands.h"

#include "Arguments.h"
#include "StreamIo.h"
#include "core/html/HtmlToUbb.h"

namespace gw::cli {

constexpr std::string_view kUbbUsage = "gw ubb [--flavour N] [--base URL]\n"
                                       "  Converts the HTML on standard input to UBB.\n"
                                       "  --flavour N  0 PhpWind (default), 1 Discuz\n"
                                       "  --base URL   address of the page the HTML came from, for relative links\n";

int runUbb(const std::vector<std::string>& args)
{
    const Arguments arguments(args, {}, { "--flavour", "--base" });
    arguments.expectPositional(0);
    const int flavour = static_cast<int>(arguments.number("--flavour").value_or(0));
    writeStandardOutput(html::htmlToUbb(readStandardInput(), flavour, arguments.value("--base").value_or("")));
    return 0;
}

const Command ubbCommand { "ubb", "convert HTML to forum UBB mark-up", kUbbUsage, runUbb };

} // namespace gw::cli
