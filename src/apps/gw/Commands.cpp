#include "Commands.h"

#include <algorithm>

namespace gw::cli {

namespace {

const Command* const kCommands[] = {
    &resolveCommand,      &cutCommand,          &selectCommand,     &replaceCommand,    &matchCommand,
    &encodeCommand,       &decodeCommand,       &convertCommand,    &charsetCommand,    &ubbCommand,
    &fixLinksCommand,     &initCommand,         &rulesCommand,      &categoryCommand,   &ruleCommand,
    &forumsCommand,       &forumCommand,        &historyCommand,    &articleCommand,    &rssCommand,
    &settingsCommand,     &cleanCommand,        &compactCommand,    &runningCommand,    &updateCommand,
    &itemsCommand,        &scriptCommand,       &extensionsCommand, &linksCommand,      &loginCommand,
    &fetchCommand,        &collectCommand,      &testCommand,       &extractCommand,    &sampleCommand,
    &checkCommand,        &pluginBoardsCommand, &keyCodeCommand,    &versionCommand,    &newsCommand,
    &discoverCommand,     &accountCommand,      &postCommand,       &monitorCommand,    &queueCommand,
    &watchCommand,        &watermarkCommand,    &exportRuleCommand, &importRuleCommand, &exportPluginCommand,
    &importPluginCommand, &updatePluginCommand, &copyRuleCommand,   &packetCommand,     &demoCommand,
    &demoServeCommand,    &dbCommand,
};

} // namespace

std::span<const Command* const> commands()
{
    return kCommands;
}

const Command* findCommand(std::string_view name)
{
    const auto found = std::find_if(std::begin(kCommands), std::end(kCommands),
                                    [&](const Command* command) { return command->name == name; });
    return found == std::end(kCommands) ? nullptr : *found;
}

} // namespace gw::cli
