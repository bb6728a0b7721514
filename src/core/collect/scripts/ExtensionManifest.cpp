/*
 * Reads the ini file that describes an extension, and lists the extensions of a folder. read()
 * goes through the file twice: IniFile supplies the single values of ScriptInfo, then the raw
 * lines pass through readSection() for the two argument lists, whose order decides the position at
 * which a script gets each value. listExtensions() calls read() for each ini file with a script
 * beside it.
 */
#include "ExtensionManifest.h"

#include <algorithm>

#include "core/store/IniFile.h"
#include "core/text/AsciiCase.h"
#include "core/text/LineList.h"

#include <fstream>
#include <iterator>

namespace gw::collect {

namespace {

// The keys of one section in file order, first occurrence of each, empty values dropped.
text::NameValueList readSection(const std::vector<std::string>& lines, std::string_view section)
{
    text::NameValueList list;
    bool inside = false;
    bool seen = false;
    std::vector<std::string> names;
    for (const auto& raw : lines) {
        const std::string_view line = text::trimmed(raw);
        // A header needs both brackets, and text after the closing one is ignored: "[Private] x"
        // opens Private.
        if (line.starts_with('[') && line.find(']') != std::string_view::npos) {
            const auto name = text::trimmed(line.substr(1, line.find(']') - 1));
            // Only the first section of that name is read. At a second one seen is already true,
            // so inside turns false and its keys are passed over.
            inside = !seen && text::equalsNoCase(name, section);
            seen = seen || inside;
            continue;
        }
        // The split is at the first equals sign, so "a=b=c" gives the key "a" and the value "b=c".
        const auto eq = line.find('=');
        if (!inside || eq == std::string_view::npos)
            continue;
        const std::string key(text::trimmed(line.substr(0, eq)));
        const std::string value(text::trimmed(line.substr(eq + 1)));
        bool repeated = false;
        for (const auto& known : names)
            repeated = repeated || text::equalsNoCase(known, key);
        // The key is noted even when its value is empty, so "a=" followed by "A=1" yields no
        // argument: the first occurrence decides, and case does not count.
        names.push_back(key);
        if (!repeated && !key.empty() && !value.empty())
            list.append(key, value);
    }
    return list;
}

} // namespace

void ExtensionManifest::read(const std::filesystem::path& file)
{
    if (!std::filesystem::exists(file))
        return;
    const store::IniFile ini = store::IniFile::load(file);
    // Settings that name no language are taken as VBScript.
    languageId = ini.readInteger("ScriptInfo", "LanguageID", kVBScript);
    functionName = ini.readString("ScriptInfo", "FunctionName", "");
    primaryParam = ini.readString("ScriptInfo", "PrimaryParam", "");
    remark = ini.readString("ScriptInfo", "Remark", "");

    std::ifstream in(file, std::ios::binary);
    const std::string data { std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>() };
    const auto lines = text::splitLines(data);
    privateArguments = readSection(lines, "Private");
    publicArguments = readSection(lines, "Public");
}

std::vector<ExtensionInfo> listExtensions(const std::filesystem::path& folder)
{
    std::vector<ExtensionInfo> list;
    // With the error code, a folder that cannot be opened gives an empty list instead of an
    // exception.
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        const auto& path = entry.path();
        // The extension is compared with case, so "X.INI" is passed over, as is an ini file
        // without its script.
        if (path.extension() != ".ini"
            || !std::filesystem::exists(path.parent_path() / (path.stem().string() + ".script")))
            continue;
        ExtensionManifest settings;
        settings.read(path);
        list.push_back({ path.stem().string(), settings.languageId, settings.functionName, settings.remark });
    }
    // Directory order is unspecified, so the list is sorted to come out the same each time. The
    // comparison is by character code: "B" comes before "a".
    std::sort(list.begin(), list.end(), [](const auto& a, const auto& b) { return a.name < b.name; });
    return list;
}

std::string languageName(int languageId)
{
    if (languageId == ExtensionManifest::kJScript)
        return "JScript";
    if (languageId == ExtensionManifest::kVBScript)
        return "VBScript";
    return "unknown (" + std::to_string(languageId) + ")";
}

} // namespace gw::collect
