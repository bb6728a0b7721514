#pragma once

#include "core/text/NameValueList.h"

#include <filesystem>
#include <string>
#include <vector>

namespace gw::collect {

// One argument of a script call: its name in the extension's settings and the value passed.
struct TaParam
{
    std::string name;
    std::string value;
};

// An extension's settings file (NAME.ini): language, function, remark and the "Private" and
// "Public" argument lists. A key repeated in a section counts once, at its first place with its
// first value; keys with empty values pass no argument.
class ExtensionManifest final
{
public:
    static constexpr int kJScript = 0;
    static constexpr int kVBScript = 1;

    // Nothing is read when the file does not exist.
    void read(const std::filesystem::path& file);

    int languageId = kVBScript;
    std::string functionName;
    std::string primaryParam;
    std::string remark;
    text::NameValueList privateArguments;
    text::NameValueList publicArguments;
};

// One extension of a folder, as the lists of them show it.
struct ExtensionInfo
{
    std::string name;
    int languageId = ExtensionManifest::kVBScript;
    std::string functionName;
    std::string remark;
};

// Every extension of the folder (a NAME.ini with its NAME.script), by name.
std::vector<ExtensionInfo> listExtensions(const std::filesystem::path& folder);
// "JScript", "VBScript", or "unknown (N)".
std::string languageName(int languageId);

} // namespace gw::collect
