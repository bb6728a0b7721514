#include "Commands.h"

#include "Arguments.h"
#include "StreamIo.h"
#include "core/store/Home.h"
#include "core/store/ProgramFiles.h"
#include "core/store/Settings.h"
#include "core/text/Version.h"
#include "core/update/Updater.h"

#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <unistd.h>

namespace gw::cli {

namespace {

std::filesystem::path programFolder()
{
    const auto folder = store::programFolder();
    return folder.empty() ? std::filesystem::current_path() : folder;
}

// Runs the install script on its own, so it can wait for the programs (and outlive gw).
void startDetached(const std::filesystem::path& script)
{
    // Forks twice: the first child starts a new session and exits at once, and the second runs the
    // script, cut off from gw and its terminal session. Both children leave through _exit, so
    // output buffered in the parent is not flushed again from their copies. 127 is the shell's
    // usual status for a command that could not be run.
    const pid_t child = ::fork();
    if (child == 0) {
        ::setsid();
        if (::fork() == 0) {
            ::execl("/bin/sh", "sh", script.c_str(), static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::_exit(0);
    }
    // Only the parent gets here, since the child branch ends in _exit; a negative value means the
    // first fork failed.
    if (child < 0)
        throw std::runtime_error("cannot start " + script.string());
}

} // namespace

constexpr std::string_view kUpdateUsage
    = "gw update [--check]\n"
      "  Reads Updates.xml at the [Update] BaseURL setting. --check prints the installed and the\n"
      "  offered version. Without it, a newer version is fetched beside the programs (every\n"
      "  file checked against its Sha256, the manifest against [Update] PublicKey when set) and\n"
      "  installed as soon as no program of the suite runs. Only a newer version installs.\n";

int runUpdate(const std::vector<std::string>& args)
{
    const Arguments arguments(args, { "--check" }, {});
    arguments.expectPositional(0);
    store::Home::ensure();
    store::Settings options;
    store::loadOptions(options, store::Home::settingsPath());
    update::Updater updater(
        { options.updateUrl, options.updatePublicKey, options.updateCaFile, programFolder(), gw::kVersion });
    const auto check = updater.check();
    if (check.offer == update::Updater::Offer::Failed)
        throw std::runtime_error(check.message);
    if (arguments.has("--check")) {
        writeStandardOutput(std::string("installed ") + gw::kVersion + "\noffered " + check.manifest.version + "\n");
        return 0;
    }
    if (check.offer == update::Updater::Offer::Same) {
        writeStandardOutput("ＧＷ当前已是最新版本\n");
        return 0;
    }
    if (check.offer == update::Updater::Offer::Older)
        throw std::runtime_error("the offered version " + check.manifest.version + " is older than the installed "
                                 + gw::kVersion + "; nothing changed");
    if (check.manifest.files.empty()) {
        writeStandardOutput("the update lists no files\n");
        return 0;
    }
    const bool terminal = ::isatty(STDERR_FILENO);
    updater.onFile = [](std::size_t index, std::size_t count, const std::string& name) {
        std::fprintf(stderr, "\n[%zu/%zu] %s\n", index + 1, count, name.c_str());
    };
    updater.onProgress = [terminal](std::int64_t received, std::int64_t total) {
        if (terminal && total > 0)
            std::fprintf(stderr, "\r%3d%%  %lld / %lld bytes", static_cast<int>(received * 100 / total),
                         static_cast<long long>(received), static_cast<long long>(total));
    };
    std::string message;
    if (!updater.download(check.manifest, message))
        throw std::runtime_error(message);
    startDetached(updater.writeScript(check.manifest));
    writeStandardOutput("\nversion " + check.manifest.version
                        + " fetched; it is installed as soon as no program of the suite runs\n");
    return 0;
}

const Command updateCommand { "update", "check for and install a newer version of the suite", kUpdateUsage, runUpdate };

} // namespace gw::cli
