#pragma once

#include "Command.h"

#include <cstddef>
#include <span>
#include <string_view>

namespace gw::cli {

// Every command of gw, each defined beside what it runs.
extern const Command accountCommand;
extern const Command articleCommand;
extern const Command categoryCommand;
extern const Command charsetCommand;
extern const Command checkCommand;
extern const Command cleanCommand;
extern const Command collectCommand;
extern const Command compactCommand;
extern const Command convertCommand;
extern const Command copyRuleCommand;
extern const Command cutCommand;
extern const Command selectCommand;
extern const Command dbCommand;
extern const Command decodeCommand;
extern const Command demoCommand;
extern const Command demoServeCommand;
extern const Command discoverCommand;
extern const Command encodeCommand;
extern const Command exportPluginCommand;
extern const Command exportRuleCommand;
extern const Command extensionsCommand;
extern const Command extractCommand;
extern const Command fetchCommand;
extern const Command fixLinksCommand;
extern const Command forumCommand;
extern const Command forumsCommand;
extern const Command historyCommand;
extern const Command importPluginCommand;
extern const Command importRuleCommand;
extern const Command initCommand;
extern const Command itemsCommand;
extern const Command keyCodeCommand;
extern const Command linksCommand;
extern const Command loginCommand;
extern const Command matchCommand;
extern const Command monitorCommand;
extern const Command newsCommand;
extern const Command packetCommand;
extern const Command pluginBoardsCommand;
extern const Command postCommand;
extern const Command queueCommand;
extern const Command replaceCommand;
extern const Command resolveCommand;
extern const Command rssCommand;
extern const Command ruleCommand;
extern const Command rulesCommand;
extern const Command runningCommand;
extern const Command sampleCommand;
extern const Command scriptCommand;
extern const Command settingsCommand;
extern const Command testCommand;
extern const Command ubbCommand;
extern const Command updateCommand;
extern const Command updatePluginCommand;
extern const Command versionCommand;
extern const Command watchCommand;
extern const Command watermarkCommand;

// The commands gw runs itself; the others are in its command module (CommandModule.h).
std::span<const Command* const> builtinCommands();

} // namespace gw::cli

// The command module's one entry point: the commands it holds, in the order "gw --help" lists
// them.
#define GW_COMMANDS_EXPORT __attribute__((visibility("default")))
extern "C" GW_COMMANDS_EXPORT const gw::cli::Command* const* gw_module_commands(std::size_t* count);
