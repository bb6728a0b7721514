/*
 * Turns one text into its field encoding or back, serving both the encode and the decode command.
 * The direction fixed at construction picks the name, the help text and the branch of run(), while
 * --seed picks which of two codecs does the work. The result goes to standard output, and bad
 * arguments raise UsageError.
 */
#include "CodecCommand.h"

#include "Arguments.h"
#include "StreamIo.h"
#include "core/text/FieldCodec.h"

#include <stdexcept>

namespace gw::cli {

std::string_view CodecCommand::name() const
{
    return m_direction == Direction::Encode ? "encode" : "decode";
}

std::string_view CodecCommand::summary() const
{
    return m_direction == Direction::Encode ? "field-encode a text" : "decode a field-encoded text";
}

std::string_view CodecCommand::usage() const
{
    if (m_direction == Direction::Encode)
        return "gw encode [--seed rule|settings] TEXT\n"
               "  Writes TEXT field-encoded (upper-case hexadecimal), as rules and settings store it.\n"
               "  --seed       rule (default) or settings\n";
    return "gw decode [--seed rule|settings] HEX\n"
           "  Writes the text that HEX encodes.\n"
           "  --seed       rule (default) or settings\n";
}

int CodecCommand::run(const std::vector<std::string>& args)
{
    const Arguments arguments(args, {}, { "--seed" });
    arguments.expectPositional(1);
    const std::string seed = arguments.value("--seed").value_or("rule");
    if (seed != "rule" && seed != "settings")
        throw UsageError("--seed must be rule or settings, not \"" + seed + "\"");
    // Only the two accepted words get past the check above, so anything that is not rule is
    // settings here.
    const text::FieldCodec codec = seed == "rule" ? text::FieldCodec::rules() : text::FieldCodec::settings();
    const std::string& input = arguments.positional()[0];
    if (m_direction == Direction::Encode) {
        writeStandardOutput(codec.encode(input));
        return 0;
    }
    // tryDecode() reports bad input as an empty result, which becomes an exception and so exit
    // status 1.
    const auto plain = codec.tryDecode(input);
    if (!plain)
        throw std::runtime_error("not an encoded text: expected pairs of hexadecimal digits");
    writeStandardOutput(*plain);
    return 0;
}

} // namespace gw::cli
