/*
 * Turns the XML of an update manifest into an UpdateManifest and orders version numbers.
 * parseManifest walks the libxml2 tree through the small helpers above it, which accept absent
 * nodes, and gives up at the first bad entry, so a caller gets a whole manifest or none. Each file
 * name must pass isPlainFileName, as the updater later joins it to folder paths. compareVersions
 * stands apart and works on plain text.
 */
#include "UpdateManifest.h"

#include "core/text/AsciiCase.h"
#include "core/text/LineList.h"

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <algorithm>
#include <charconv>
#include <memory>

namespace gw::update {

namespace {

struct DocFree
{
    void operator()(xmlDoc* doc) const { xmlFreeDoc(doc); }
};

bool named(const xmlNode* node, const char* name)
{
    // The type is tested first, so text and comment nodes between elements never match. Names
    // compare case-sensitively.
    return node->type == XML_ELEMENT_NODE && xmlStrcmp(node->name, reinterpret_cast<const xmlChar*>(name)) == 0;
}

// A null parent gives null, so lookups can be chained without a test at each level. Of several
// matches the first wins.
const xmlNode* child(const xmlNode* parent, const char* name)
{
    for (const xmlNode* node = parent ? parent->children : nullptr; node; node = node->next) {
        if (named(node, name))
            return node;
    }
    return nullptr;
}

std::string content(const xmlNode* node)
{
    if (!node)
        return {};
    // libxml2 hands over an allocated copy that must be released with xmlFree, hence the copy into
    // out first.
    xmlChar* text = xmlNodeGetContent(node);
    std::string out = text ? reinterpret_cast<const char*>(text) : "";
    xmlFree(text);
    return std::string(text::trimmed(out));
}

bool isHex64(std::string_view text)
{
    return text.size() == 64
        && std::all_of(text.begin(), text.end(), [](char c) { return std::isxdigit(static_cast<unsigned char>(c)); });
}

} // namespace

bool isPlainFileName(std::string_view name)
{
    if (name.empty() || name == "." || name == ".." || name.front() == '-' || name.size() > 255)
        return false;
    return std::none_of(name.begin(), name.end(), [](char c) {
        // Without the cast, bytes from 0x80 up could be negative where char is signed, and UTF-8
        // names would be refused as control characters.
        return c == '/' || c == '\\' || static_cast<unsigned char>(c) < 0x20 || c == 0x7F;
    });
}

std::optional<UpdateManifest> parseManifest(std::string_view xml, std::string& error)
{
    // No network, no entities expanded, no external subsets: the manifest is data only.
    const std::unique_ptr<xmlDoc, DocFree> doc(
        xmlReadMemory(xml.data(), static_cast<int>(xml.size()), "Updates.xml", nullptr,
                      XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING));
    const xmlNode* root = doc ? xmlDocGetRootElement(doc.get()) : nullptr;
    if (!root || !named(root, "Updates")) {
        error = "the update manifest is not readable";
        return std::nullopt;
    }
    UpdateManifest manifest;
    manifest.version = content(child(child(root, "Details"), "Version"));
    manifest.changeLog = content(child(root, "ChangeLog"));
    if (manifest.version.empty()) {
        error = "the update manifest names no version";
        return std::nullopt;
    }
    // A manifest without Instructions is still accepted, with an empty file list.
    const xmlNode* instructions = child(root, "Instructions");
    for (const xmlNode* node = instructions ? instructions->children : nullptr; node; node = node->next) {
        if (!named(node, "File"))
            continue;
        // The digest is lower-cased here because Updater::download compares it as plain text.
        UpdateManifest::File file { content(child(node, "Name")), text::toAsciiLower(content(child(node, "Sha256"))) };
        if (!isPlainFileName(file.name)) {
            error = "the update manifest names an unsafe file \"" + file.name + "\"";
            return std::nullopt;
        }
        // A missing digest passes at this point; Updater::check refuses it when a public key is
        // set.
        if (!file.sha256.empty() && !isHex64(file.sha256)) {
            error = "the update manifest gives a bad Sha256 for \"" + file.name + "\"";
            return std::nullopt;
        }
        manifest.files.push_back(std::move(file));
    }
    return manifest;
}

int compareVersions(std::string_view a, std::string_view b)
{
    const auto parts = [](std::string_view version) {
        std::vector<long long> numbers;
        std::size_t pos = 0;
        // The bound is inclusive, so an empty version or one ending in "." yields a last empty
        // part, which counts as -1.
        while (pos <= version.size()) {
            const auto end = std::min(version.find('.', pos), version.size());
            const std::string_view part = text::trimmed(version.substr(pos, end - pos));
            long long value = -1;
            const auto [stop, ec] = std::from_chars(part.data(), part.data() + part.size(), value);
            // The whole part must be digits: "2b" stops at "b" and becomes -1, and so does a
            // number too large for long long.
            if (ec != std::errc() || stop != part.data() + part.size() || part.empty())
                value = -1;
            numbers.push_back(value);
            pos = end + 1;
        }
        // "1.2.0" becomes {1, 2}; one number is always kept, so "0.0" becomes {0}.
        while (numbers.size() > 1 && numbers.back() == 0)
            numbers.pop_back();
        return numbers;
    };
    const auto left = parts(a);
    const auto right = parts(b);
    for (std::size_t i = 0; i < std::max(left.size(), right.size()); ++i) {
        // The shorter version is filled up with zeros, so 1.2 against 1.2.1 compares 0 with 1 and
        // is older.
        const long long x = i < left.size() ? left[i] : 0;
        const long long y = i < right.size() ? right[i] : 0;
        if (x != y)
            return x < y ? -1 : 1;
    }
    return 0;
}

} // namespace gw::update
