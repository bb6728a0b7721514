#include "Commands.h"

#include "Arguments.h"
#include "StreamIo.h"
#include "core/text/FieldCodec.h"

#include <stdexcept>

namespace gw::cli {

namespace {

enum class Direction { Encode, Decode };

int runCodec(Direction direction, const std::vector<std::string>& args)
{
    const Arguments arguments(args, {}, { "--seed" });
    arguments.expectPositional(1);
    const std::string seed = arguments.value("--seed").value_or("rule");
    if (seed != "rule" && seed != "settings")
        throw UsageError("--seed must be rule or settings, not \"" + seed + "\"");
    const text::FieldCodec codec = seed == "rule" ? text::FieldCodec::rules() : text::FieldCodec::settings();
    const std::string& input = arguments.positional()[0];
    if (direction == Direction::Encode) {
        writeStandardOutput(codec.encode(input));
        return 0;
    }
    const auto plain = codec.tryDecode(input);
    if (!plain)
        throw std::runtime_error("not an encoded text: expected pairs of hexadecimal digits");
    writeStandardOutput(*plain);
    return 0;
}

int runEncode(const std::vector<std::string>& args)
{
    return runCodec(Direction::Encode, args);
}

int runDecode(const std::vector<std::string>& args)
{
    return runCodec(Direction::Decode, args);
}

} // namespace

// The field encoding of replacement lists, tokens and settings.
const Command encodeCommand { "encode", "field-encode a text",
                              "gw encode [--seed rule|settings] TEXT\n"
                              "  Writes TEXT field-encoded (upper-case hexadecimal), as rules and settings store it.\n"
                              "  --seed       rule (default) or settings\n",
                              runEncode };
const Command decodeCommand { "decode", "decode a field-encoded text",
                              "gw decode [--seed rule|settings] HEX\n"
                              "  Writes the text that HEX encodes.\n"
                              "  --seed       rule (default) or settings\n",
                              runDecode };

} // namespace gw::cli
