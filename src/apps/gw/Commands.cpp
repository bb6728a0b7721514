#include "Commands.h"

namespace gw::cli {

namespace {

const Command* const kInModule[] = {
    &selectCommand,       &convertCommand,    &charsetCommand,    &ubbCommand,          &fixLinksCommand,
    &initCommand,         &rulesCommand,      &categoryCommand,   &ruleCommand,         &forumsCommand,
    &forumCommand,        &historyCommand,    &articleCommand,    &rssCommand,          &settingsCommand,
    &cleanCommand,        &compactCommand,    &runningCommand,    &updateCommand,       &itemsCommand,
    &scriptCommand,       &extensionsCommand, &linksCommand,      &loginCommand,        &fetchCommand,
    &collectCommand,      &testCommand,       &extractCommand,    &sampleCommand,       &checkCommand,
    &pluginBoardsCommand, &keyCodeCommand,    &versionCommand,    &newsCommand,         &discoverCommand,
    &accountCommand,      &postCommand,       &monitorCommand,    &queueCommand,        &watchCommand,
    &watermarkCommand,    &exportRuleCommand, &importRuleCommand, &exportPluginCommand, &importPluginCommand,
    &updatePluginCommand, &copyRuleCommand,   &packetCommand,     &demoCommand,         &demoServeCommand,
    &dbCommand,
};

} // namespace

} // namespace gw::cli

extern "C" GW_COMMANDS_EXPORT const gw::cli::Command* const* gw_module_commands(std::size_t* count)
{
    *count = std::size(gw::cli::kInModule);
    return gw::cli::kInModule;
}
