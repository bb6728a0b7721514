#include "Commands.h"

#include "Arguments.h"
#include "StreamIo.h"
#include "core/text/TextOps.h"

namespace gw::cli {

constexpr std::string_view kCutUsage
    = "gw cut START END [--whole]\n"
      "gw cut START END --all [--sep SEP]\n"
      "  Reads standard input and writes the first piece between the markers START and END\n"
      "  (\"{*}\" in a marker matches anything; letters match in any case).\n"
      "  --whole      write the whole match, markers included\n"
      "  --all        write every piece, each preceded by SEP\n"
      "  --sep SEP    separator for --all (default: none)\n";

int runCut(const std::vector<std::string>& args)
{
    const Arguments arguments(args, { "--whole", "--all" }, { "--sep" });
    arguments.expectPositional(2);
    if (arguments.has("--whole") && arguments.has("--all"))
        throw UsageError("--whole and --all do not go together");
    if (arguments.has("--sep") && !arguments.has("--all"))
        throw UsageError("--sep needs --all");
    const std::string& start = arguments.positional()[0];
    const std::string& end = arguments.positional()[1];
    const std::string input = readStandardInput();
    if (arguments.has("--all"))
        writeStandardOutput(text::cutAll(input, start, end, true, arguments.value("--sep").value_or("")));
    else
        writeStandardOutput(text::cutBetween(input, start, end, arguments.has("--whole")));
    return 0;
}

const Command cutCommand { "cut", "cut text between two markers", kCutUsage, runCut };

} // namespace gw::cli
