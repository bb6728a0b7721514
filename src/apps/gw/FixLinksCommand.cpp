#include "Commands.h"

#include "Arguments.h"
#include "StreamIo.h"
#include "core/html/HtmlToUbb.h"

namespace gw::cli {

constexpr std::string_view kFixLinksUsage
    = "gw fixlinks --base URL [--flags N]\n"
      "  Resolves the links and images of the HTML on standard input against URL.\n"
      "  --flags N    clear-tag mask: 16 removes images, 32 keeps only the text of links\n";

int runFixLinks(const std::vector<std::string>& args)
{
    const Arguments arguments(args, {}, { "--base", "--flags" });
    arguments.expectPositional(0);
    const auto base = arguments.value("--base");
    if (!base)
        throw UsageError("--base is needed");
    const unsigned flags = arguments.number("--flags").value_or(0);
    if (flags > 0xFFFF)
        throw UsageError("--flags must be a 16-bit mask");
    writeStandardOutput(html::fixLinksAndImages(readStandardInput(), *base, static_cast<text::ClearTagOptions>(flags)));
    return 0;
}

const Command fixLinksCommand { "fixlinks", "make links and images absolute, or drop them", kFixLinksUsage,
                                runFixLinks };

} // namespace gw::cli
