#include "Commands.h"

#include "Arguments.h"
#include "StreamIo.h"
#include "core/collect/scripts/Extension.h"
#include "core/collect/scripts/ExtensionManifest.h"
#include "core/store/Home.h"

#include <stdexcept>

namespace gw::cli {

constexpr std::string_view kScriptUsage
    = "gw script NAME [--token NAME=VALUE ...]\n"
      "  Runs the extension NAME (extensions/NAME.ini and NAME.script in the home folder) on the\n"
      "  text on standard input, as a rule would, and writes the result. JScript and VBScript\n"
      "  extensions both run (gw extensions lists them).\n"
      "  --token NAME=VALUE  a token the extension may use, such as {CurrentURL}=http://...\n";

int runScript(const std::vector<std::string>& args)
{
    const Arguments arguments(args, {}, { "--token" });
    arguments.expectPositional(1);
    text::TokenList tokens;
    for (const auto& token : arguments.values("--token")) {
        const auto eq = token.find('=');
        if (eq == std::string::npos || eq == 0)
            throw UsageError("--token needs NAME=VALUE, not \"" + token + "\"");
        tokens.setValue(token.substr(0, eq), token.substr(eq + 1));
    }
    store::Home::ensure();
    const std::string& name = arguments.positional()[0];
    collect::Extension probe(store::Home::extensionsPath());
    if (!probe.loadExtension(name))
        throw std::runtime_error("no usable extension \"" + name + "\" in " + store::Home::extensionsPath().string());
    writeStandardOutput(collect::runScriptList(readStandardInput(), name, tokens));
    return 0;
}

constexpr std::string_view kExtensionsUsage
    = "gw extensions\n"
      "  The script extensions of the home folder, a line each: name, language (JScript or\n"
      "  VBScript), function and remark, separated by tabs.\n";

int runExtensions(const std::vector<std::string>& args)
{
    const Arguments arguments(args, {}, {});
    arguments.expectPositional(0);
    store::Home::ensure();
    std::string out;
    for (const auto& extension : collect::listExtensions(store::Home::extensionsPath()))
        out += extension.name + "\t" + collect::languageName(extension.languageId) + "\t" + extension.functionName
            + "\t" + extension.remark + "\n";
    writeStandardOutput(out);
    return 0;
}

const Command scriptCommand { "script", "run a script extension on standard input", kScriptUsage, runScript };

const Command extensionsCommand { "extensions", "list the script extensions of the home", kExtensionsUsage,
                                  runExtensions };

} // namespace gw::cli
