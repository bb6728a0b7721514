#pragma once

#include "Command.h"

#include <span>

namespace gw::cli {

// The commands that use the network, the store, images or scripts live in a module of their own
// (gw-commands.so), loaded only when one of them is asked for: a text command in a pipeline then
// starts without the dozens of libraries they bring. Loaded once and kept till the end; throws
// std::runtime_error naming where it looked when the module cannot be loaded.
std::span<const Command* const> moduleCommands();

} // namespace gw::cli
