#pragma once

#include "core/collect/scripts/ScriptEngine.h"
#include "core/text/TokenList.h"

#include <filesystem>
#include <string>

namespace gw::collect {

// Runs one extension by name from the home folder's extensions/: NAME.ini and NAME.script.
class Extension final : public ScriptCall
{
public:
    explicit Extension(std::filesystem::path extensionsFolder);

    // True when both files exist and the source is not blank.
    bool loadExtension(const std::string& name);
    // Passes each "Private" then "Public" value, or the decoded token it names; true when the
    // call was made. Throws ScriptError as Execute does.
    bool runExtension();

    std::string inputText;
    text::TokenList tokens;
    std::string resultText;

private:
    std::filesystem::path m_folder;
    std::string m_name;
    ExtensionManifest m_settings;
    std::string m_source;
};

// Runs the extensions named in a line list, in order, each on the previous result. Blank
// lists and extensions whose files are missing change nothing. Throws ScriptError.
std::string runScriptList(const std::string& text, const std::string& names, const text::TokenList& tokens);

// How long one script call may run: [SysConf] scriptTimeout in seconds, 10 by default.
std::chrono::milliseconds scriptTimeout();

} // namespace gw::collect
