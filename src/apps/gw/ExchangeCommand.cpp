#include "Commands.h"

#include "Arguments.h"
#include "StreamIo.h"
#include "core/store/Database.h"
#include "core/store/ExchangeOperations.h"
#include "core/store/Home.h"
#include "core/store/PacketFile.h"

#include <array>
#include <stdexcept>

namespace gw::cli {

namespace {

enum class Kind { ExportRule, ImportRule, ExportPlugin, ImportPlugin, UpdatePlugin, CopyRule, Packet };

// The views point at string literals, so they stay valid for the whole run of the program.
struct Description
{
    std::string_view name;
    std::string_view summary;
    std::string_view usage;
};

// Indexed by the numeric value of the kind, so the entries must stand in the order of its
// enumerators. A new kind needs an entry at the same place, the array size raised and a case in
// run().
constexpr std::array<Description, 7> kDescriptions = { {
    { "export-rule", "write a rule and its items into a .gwr packet",
      "gw export-rule TITLE [FILE]\n  Writes the rule titled TITLE with its processing items into FILE (default "
      "TITLE.gwr).\n"
      "  Passwords are left out.\n" },
    { "import-rule", "import a rule from a .gwr packet",
      "gw import-rule FILE [--title T]\n  Imports the rule of the packet under its own title, or T.\n" },
    { "export-plugin", "write a forum plugin (forum and form fields) into a .gwp packet",
      "gw export-plugin NAME [FILE]\n  Writes the forum NAME with its form fields into FILE (default NAME.gwp). "
      "Accounts,\n"
      "  boards and passwords stay here.\n" },
    { "import-plugin", "import a forum plugin from a .gwp packet",
      "gw import-plugin FILE [--name N]\n  Imports the forum plugin of the packet under its own name, or N "
      "(inactive).\n" },
    { "update-plugin", "replace a forum's form fields from a .gwp packet",
      "gw update-plugin FORUM FILE\n  Replaces the login, post and reply fields of FORUM by the packet's; addresses, "
      "accounts\n"
      "  and boards stay.\n" },
    { "copy-rule", "copy a rule with its items under a new title",
      "gw copy-rule TITLE NEW\n  Copies the rule titled TITLE with its processing items as NEW.\n" },
    { "packet", "list the files of a packet",
      "gw packet FILE\n  Prints each file of the packet with its size, and what it holds.\n" },
} };

// Takes the second positional argument as the file, or builds a name in the current directory:
// exporting a rule titled News with .gwr gives News.gwr.
std::filesystem::path packetPath(const Arguments& arguments, const std::string& name, const char* extension)
{
    return arguments.positional().size() > 1 ? std::filesystem::path(arguments.positional()[1])
                                             : std::filesystem::path(name + extension);
}

// Brings a store result into line with the command rules: a failure becomes an exception and so
// exit status 1, while a success prints its message, if there is one, and returns 0.
int finish(const store::ExchangeResult& result)
{
    if (!result.ok)
        throw std::runtime_error(result.message);
    if (!result.message.empty())
        writeStandardOutput(result.message + "\n");
    return 0;
}

} // namespace

int runExchange(Kind kind, const std::vector<std::string>& args)
{
    const Arguments arguments(args, {}, { "--title", "--name" });
    const auto& positional = arguments.positional();
    const auto expect = [&](std::size_t least, std::size_t most) {
        if (positional.size() < least)
            throw UsageError("missing arguments");
        if (positional.size() > most)
            throw UsageError("unexpected argument " + positional[most]);
    };
    store::Home::ensure();
    store::Database db;
    switch (kind) {
    case Kind::ExportRule:
        expect(1, 2);
        return finish(store::exportRule(db, positional[0], packetPath(arguments, positional[0], ".gwr")));
    case Kind::ImportRule:
        expect(1, 1);
        return finish(store::importRule(db, positional[0], arguments.value("--title").value_or("")));
    case Kind::ExportPlugin:
        expect(1, 2);
        return finish(store::exportPlugin(db, positional[0], packetPath(arguments, positional[0], ".gwp")));
    case Kind::ImportPlugin:
        expect(1, 1);
        return finish(store::importPlugin(db, positional[0], arguments.value("--name").value_or("")));
    case Kind::UpdatePlugin:
        expect(2, 2);
        return finish(store::updatePlugin(db, positional[0], positional[1]));
    case Kind::CopyRule:
        expect(2, 2);
        return finish(store::copyRule(db, positional[0], positional[1]));
    case Kind::Packet: {
        expect(1, 1);
        store::PacketFile file;
        const auto header = file.readPacketHeader(positional[0]);
        std::string out;
        for (std::size_t i = 1; i + 1 < header.size(); i += 2)
            out += header[i + 1] + "\t" + header[i] + " bytes\n";
        const auto info = store::readPacketInfo(db, positional[0]);
        out += std::string(info.plugin ? "plugin: " : "rule: ") + info.name
            + (info.type.empty() ? "" : "  标识：" + info.type) + (info.nameTaken ? "  (name in use here)" : "") + "\n";
        if (!info.remark.empty())
            out += "备注：" + info.remark + "\n";
        writeStandardOutput(out);
        return 0;
    }
    }
    return 2;
}

namespace {

template <Kind kind> int run(const std::vector<std::string>& args)
{
    return runExchange(kind, args);
}

template <Kind kind> constexpr Command command()
{
    const Description& description = kDescriptions[static_cast<std::size_t>(kind)];
    return { description.name, description.summary, description.usage, run<kind> };
}

} // namespace

const Command exportRuleCommand = command<Kind::ExportRule>();
const Command importRuleCommand = command<Kind::ImportRule>();
const Command exportPluginCommand = command<Kind::ExportPlugin>();
const Command importPluginCommand = command<Kind::ImportPlugin>();
const Command updatePluginCommand = command<Kind::UpdatePlugin>();
const Command copyRuleCommand = command<Kind::CopyRule>();
const Command packetCommand = command<Kind::Packet>();

} // namespace gw::cli
