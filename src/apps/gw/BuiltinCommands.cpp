#include "Commands.h"

namespace gw::cli {

namespace {

// They need nothing beyond the C++ runtime and PCRE2, so a shell pipeline starts them without
// loading the network, database and image libraries.
const Command* const kBuiltin[] = {
    &resolveCommand, &cutCommand, &replaceCommand, &matchCommand, &encodeCommand, &decodeCommand,
};

} // namespace

std::span<const Command* const> builtinCommands()
{
    return kBuiltin;
}

} // namespace gw::cli
