#include "Commands.h"

#include "Arguments.h"
#include "StreamIo.h"
#include "core/text/Regex.h"

namespace gw::cli {

constexpr std::string_view kMatchUsage
    = "gw match PATTERN [--group N]\n"
      "  Reads standard input and writes every match of PATTERN, left to right, one per line.\n"
      "  --group N    write group N of each match instead of the whole match\n";

int runMatch(const std::vector<std::string>& args)
{
    const Arguments arguments(args, {}, { "--group" });
    arguments.expectPositional(1);
    const unsigned group = arguments.number("--group").value_or(0);
    const auto regex = text::Regex::cached(arguments.positional()[0]);
    const std::string input = readStandardInput();
    std::string out;
    regex->forEachMatch(input, [&](const text::RegexMatch& match) {
        out += match.group(group);
        out += '\n';
        return true;
    });
    writeStandardOutput(out);
    return 0;
}

const Command matchCommand { "match", "list every match of a regular expression", kMatchUsage, runMatch };

} // namespace gw::cli
