/*
 * Fetches an update and prepares its installation. The calls go in order: check() gets and
 * verifies the manifest, download() fills a new staging folder, and writeScript() writes the
 * script that moves those files into place. All transfers run through fetch(), which publishes its
 * client in m_client so that abort() can reach it from another thread. The script does the
 * installing itself, outside this process.
 */
#include "Updater.h"

#include "UpdateSignature.h"
#include "core/net/HttpClient.h"
#include "core/text/Digest.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <ctime>
#include <fstream>
#include <iterator>

namespace gw::update {

namespace {

// Bounds the manifest and its signature alike, both of which are held in memory.
constexpr std::size_t kMaxManifestBytes = 1024 * 1024;

// A text as one single-quoted shell word.
std::string quoted(const std::string& text)
{
    // Within single quotes the shell takes everything literally except the quote itself, so each
    // one closes the word, adds an escaped quote and opens it again: it's becomes 'it'\''s'.
    std::string out = "'";
    for (const char c : text)
        out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

// A file name as one segment of an address.
std::string pathSegment(const std::string& name)
{
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (const char c : name) {
        // Works on bytes, so a UTF-8 "é" becomes %C3%A9 and a blank %20. The unsigned value is
        // needed for isalnum and for the table index.
        const auto b = static_cast<unsigned char>(c);
        if (std::isalnum(b) || c == '-' || c == '.' || c == '_' || c == '~') {
            out += c;
        } else {
            out += '%';
            out += kHex[b >> 4];
            out += kHex[b & 0x0F];
        }
    }
    return out;
}

// Gives an empty string when the file cannot be opened.
std::string readFile(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return { std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>() };
}

} // namespace

Updater::Updater(Settings settings)
    : m_settings(std::move(settings))
{
}

void Updater::abort()
{
    // Set before the lock is taken, so even a transfer that completes is refused by the second
    // test in fetch(). The flag is never cleared: an aborted Updater fetches nothing more.
    m_aborted = true;
    const std::lock_guard lock(m_clientMutex);
    if (m_client)
        m_client->abort();
}

// What sink received counts only when this returns true, since the status is judged after the
// transfer.
bool Updater::fetch(const std::string& url, const std::function<bool(std::string_view)>& sink, std::string& message)
{
    if (m_aborted) {
        message = "the update was stopped";
        return false;
    }
    net::HttpClient client;
    client.timeout = std::chrono::milliseconds(90000);
    client.caFile = m_settings.caFile;
    client.bodySink = sink;
    client.onProgress = [this](std::int64_t total, std::int64_t received) {
        // The client reports the total first, while onProgress takes the received count first.
        if (onProgress)
            onProgress(received, total);
    };
    {
        // The lock covers only the pointer, not the transfer; held during perform(), it would make
        // abort() wait for the end.
        const std::lock_guard lock(m_clientMutex);
        m_client = &client;
    }
    const bool answered = client.perform("GET", url);
    {
        // client is a local, so the pointer is withdrawn under the lock before it dies and abort()
        // cannot reach a destroyed object.
        const std::lock_guard lock(m_clientMutex);
        m_client = nullptr;
    }
    // Tested before the other failures, so a stopped transfer is not reported as an unreachable
    // server.
    if (m_aborted) {
        message = "the update was stopped";
        return false;
    }
    if (!answered) {
        message = url + " is not reachable: " + client.error;
        return false;
    }
    if (client.resultCode != 200) {
        message = url + " answered HTTP " + std::to_string(client.resultCode);
        return false;
    }
    return true;
}

bool Updater::fetchText(const std::string& url, std::string& text, std::string& message)
{
    text.clear();
    return fetch(
        url,
        [&](std::string_view chunk) {
            text.append(chunk);
            return text.size() <= kMaxManifestBytes;
        },
        message);
}

Updater::Check Updater::check()
{
    // offer starts as Failed and changes only at the end, so each early return reports a failure.
    Check result;
    if (m_settings.baseUrl.empty()) {
        result.message = "no update address is set ([Update] BaseURL)";
        return result;
    }
    std::string xml;
    if (!fetchText(m_settings.baseUrl + "Updates.xml", xml, result.message)) {
        result.message = "the update manifest: " + result.message;
        return result;
    }
    if (!m_settings.publicKey.empty()) {
        std::string signature;
        if (!fetchText(m_settings.baseUrl + "Updates.xml.sig", signature, result.message)) {
            result.message = "the update manifest is not signed: " + result.message;
            return result;
        }
        // The signature is checked over the text as received and before parsing, so with a key set
        // no unverified manifest reaches the parser.
        if (!verifyManifestSignature(m_settings.publicKey, xml, signature, result.message))
            return result;
    }
    auto manifest = parseManifest(xml, result.message);
    if (!manifest)
        return result;
    if (!m_settings.publicKey.empty()) {
        // The signature covers the manifest alone. The digests in it extend that cover to the
        // files, so none may be absent.
        for (const auto& file : manifest->files) {
            if (file.sha256.empty()) {
                result.message = "the signed manifest gives no Sha256 for \"" + file.name + "\"";
                return result;
            }
        }
    }
    result.manifest = std::move(*manifest);
    const int order = compareVersions(result.manifest.version, m_settings.installedVersion);
    result.offer = order > 0 ? Offer::Newer : order == 0 ? Offer::Same : Offer::Older;
    return result;
}

bool Updater::download(const UpdateManifest& manifest, std::string& message)
{
    const auto stamp
        = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
              .count();
    // The time in milliseconds gives each download its own folder. writeScript() relies on
    // m_staging as set here.
    m_staging = m_settings.programFolder / (".update-" + std::to_string(stamp));
    std::error_code ec;
    std::filesystem::create_directories(m_staging, ec);
    if (ec) {
        message = "cannot make " + m_staging.string() + ": " + ec.message();
        return false;
    }
    // Clears the staging folder and returns false, so each failure below can leave in one
    // statement. ec keeps a failed removal from throwing.
    const auto fail = [&](const std::string& why) {
        message = why;
        std::filesystem::remove_all(m_staging, ec);
        return false;
    };
    for (std::size_t i = 0; i < manifest.files.size(); ++i) {
        const auto& file = manifest.files[i];
        if (onFile)
            onFile(i, manifest.files.size(), file.name);
        const auto target = m_staging / file.name;
        {
            std::ofstream out(target, std::ios::binary | std::ios::trunc);
            std::string why;
            const bool fetched = fetch(
                m_settings.baseUrl + pathSegment(file.name),
                [&](std::string_view chunk) {
                    out.write(chunk.data(), static_cast<std::streamsize>(chunk.size()));
                    // A failed write makes the sink answer false.
                    return static_cast<bool>(out);
                },
                why);
            if (!fetched)
                return fail("\"" + file.name + "\": " + why);
            // Closing flushes the last buffered bytes, so a full disk may show only now.
            out.close();
            if (!out)
                return fail("cannot write " + target.string());
        }
        // Read back after closing, so the digest covers what is on disk. A file without a digest
        // is accepted unchecked, which check() rules out when a key is set.
        if (!file.sha256.empty() && text::sha256Hex(readFile(target)) != file.sha256)
            return fail("\"" + file.name + "\" does not match its Sha256 in the manifest");
    }
    return true;
}

// Call after download() has succeeded: the script expects the named files in m_staging.
std::filesystem::path Updater::writeScript(const UpdateManifest& manifest) const
{
    // A name listed twice is installed once.
    std::vector<std::string> names;
    for (const auto& file : manifest.files) {
        if (std::find(names.begin(), names.end(), file.name) == names.end())
            names.push_back(file.name);
    }
    std::string words;
    for (const auto& name : names)
        words += " " + quoted(name);
    std::string programs;
    for (const char* program : kSuitePrograms)
        programs += std::string(" ") + program;
    // The loop waits while "gw running" exits with 0. If the third of three moves fails, the first
    // loop has already put that file's old copy back and installed is 2, so the second loop
    // restores just the first two. Downloaded files carry no execute bit, so it is taken over from
    // the old file. The staging folder, script included, is removed only after success.
    const std::string script = "#!/bin/sh\n"
                               "# Installs the files freshen fetched, once no program of the suite runs.\n"
                               "set -u\n"
                               "P="
        + quoted(m_settings.programFolder.string()) + "\nW=" + quoted(m_staging.string()) + "\nwhile \"$P/gw\" running"
        + programs + " >/dev/null 2>&1; do sleep 1; done\n" + "set --" + words + R"(
# The old files step aside and come back if any move fails: the suite always works.
installed=0
failed=0
for n in "$@"; do
    if [ -e "$P/$n" ]; then
        mv -f "$P/$n" "$W/$n.old" || { failed=1; break; }
    fi
    if ! mv -f "$W/$n" "$P/$n"; then
        [ -e "$W/$n.old" ] && mv -f "$W/$n.old" "$P/$n"
        failed=1
        break
    fi
    if [ -x "$W/$n.old" ]; then chmod +x "$P/$n"; fi
    installed=$((installed + 1))
done
if [ "$failed" = 1 ]; then
    i=0
    for n in "$@"; do
        [ "$i" -ge "$installed" ] && break
        rm -f "$P/$n"
        [ -e "$W/$n.old" ] && mv -f "$W/$n.old" "$P/$n"
        i=$((i + 1))
    done
    echo "update: the files could not be installed; the old ones are back" >&2
    exit 1
fi
"$P/gw" init >/dev/null
rm -rf "$W"
)";
    const auto path = m_staging / "update.sh";
    // The temporary stream closes at the end of this statement, so the script is complete before
    // it is made executable.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << script;
    std::filesystem::permissions(path, std::filesystem::perms::owner_all, std::filesystem::perm_options::add);
    return path;
}

} // namespace gw::update
