#include "Commands.h"

#include "Arguments.h"
#include "StreamIo.h"
#include "core/charset/Charset.h"

namespace gw::cli {

namespace {

int codePageOf(const std::string& name)
{
    return name == "local" ? charset::kLocalCodePage : charset::codePageOfCharset(name);
}

} // namespace

constexpr std::string_view kConvertUsage
    = "gw convert --from NAME --to NAME\n"
      "  Converts standard input between character sets as the collector does. NAME is one of\n"
      "  UTF-8, GB2312, GBK, GB18030, BIG5, or local (the suite's own text, UTF-8); other names\n"
      "  count as GBK. BIG5 becomes Simplified when read and Traditional when written.\n";

int runConvert(const std::vector<std::string>& args)
{
    const Arguments arguments(args, {}, { "--from", "--to" });
    arguments.expectPositional(0);
    const auto from = arguments.value("--from");
    const auto to = arguments.value("--to");
    if (!from || !to)
        throw UsageError("both --from and --to are needed");
    writeStandardOutput(charset::convertCodePage(readStandardInput(), codePageOf(*from), codePageOf(*to)));
    return 0;
}

const Command convertCommand { "convert", "convert text between character sets", kConvertUsage, runConvert };

} // namespace gw::cli
