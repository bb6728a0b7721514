#include "Commands.h"

#include "Arguments.h"
#include "StreamIo.h"
#include "core/text/TextOps.h"

namespace gw::cli {

constexpr std::string_view kReplaceUsage
    = "gw replace PATTERN REPLACEMENT [--literal]\n"
      "  Reads standard input and replaces every match of PATTERN. The replacement may use\n"
      "  $n or ${n} (group n, 0 to 14), $& (the whole match) and \\ before a literal character.\n"
      "  --literal    insert REPLACEMENT exactly as written\n";

int runReplace(const std::vector<std::string>& args)
{
    const Arguments arguments(args, { "--literal" }, {});
    arguments.expectPositional(2);
    const std::string input = readStandardInput();
    writeStandardOutput(
        text::regexReplace(arguments.positional()[0], input, arguments.positional()[1], !arguments.has("--literal")));
    return 0;
}

const Command replaceCommand { "replace", "replace every match of a regular expression", kReplaceUsage, runReplace };

} // namespace gw::cli
