/*
 * Passes a text through a chain of named scripts. RunScriptList() drives one Extension through
 * three steps for each line: set InputText, load the files, then run and take over ResultText.
 * LoadExtension() fills the private members and RunExtension() moves them into the members that
 * Execute() works with, so the load has to come first and succeed. A name that does not load is
 * skipped, and the text goes on unchanged.
 */
#include "ScriptEngineCtrler.h"

#include "core/store/Home.h"
#include "core/store/IniFile.h"
#include "core/text/AsciiCase.h"
#include "core/text/LineList.h"
#include "core/text/NameValueList.h"

#include <fstream>
#include <iterator>

namespace gw::collect {

namespace {

} // namespace

Extension::Extension(std::filesystem::path extensionsFolder)
    : m_folder(std::move(extensionsFolder))
{
}

bool Extension::LoadExtension(const std::string& name)
{
    const auto settingsFile = m_folder / (name + ".ini");
    const auto scriptFile = m_folder / (name + ".script");
    // Names come with rules from other people: they must name a file in the folder, nothing else.
    if (name.empty() || name == "." || name == ".." || name.find_first_of("/\\") != std::string::npos
        || !std::filesystem::exists(settingsFile))
        return false;
    // Replaced as a whole, so that no setting of the extension loaded before can remain.
    m_settings = ExtensionManifest {};
    m_settings.Read(settingsFile);
    std::ifstream in(scriptFile, std::ios::binary);
    if (!in)
        return false;
    m_source.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    m_name = name;
    // A file of nothing but blanks counts as not loaded, although m_source and m_name have been
    // replaced by then.
    return !text::isBlank(m_source);
}

bool Extension::RunExtension()
{
    LanguageID = m_settings.LanguageID;
    FunctionName = m_settings.FunctionName;
    Source = m_source;
    PrimaryInput = InputText;
    // The same object serves a whole list, so the parameters are built anew for each run.
    ClearParams();
    // Private values are added before public ones, each list in its own order; changing this would
    // change the order in which parameters are added.
    for (const auto* section : { &m_settings.Private, &m_settings.Public }) {
        for (std::size_t i = 0; i < section->size(); ++i) {
            const std::string name(section->nameAt(i));
            const std::string value(section->valueAt(i));
            // Stays null when the value names no token, and the value itself is then passed. Names
            // are compared without case: "URL" finds a token "url", but "url=" does not.
            const std::string* token = nullptr;
            for (const auto& [tokenName, tokenValue] : Tokens.tokens()) {
                if (text::equalsNoCase(tokenName, value)) {
                    token = &tokenValue;
                    break;
                }
            }
            AddParam(name, token ? *token : value);
        }
    }
    // ResultText is set only after Execute() returns true; otherwise it keeps its earlier value,
    // which is why the caller must check the return.
    if (!Execute(m_name))
        return false;
    ResultText = Result;
    return true;
}

std::chrono::milliseconds ScriptTimeout()
{
    const int seconds = store::IniFile::load(store::Home::settingsPath()).readInteger("SysConf", "ScriptTimeout", 10);
    // A setting of 0 or -5 gives 10 seconds, the same as no setting; 30 gives 30.
    return std::chrono::seconds(seconds > 0 ? seconds : 10);
}

std::string RunScriptList(const std::string& text, const std::string& names, const text::TokenList& tokens)
{
    if (text::isBlank(names))
        return text;
    Extension controller(store::Home::extensionsPath());
    controller.Timeout = ScriptTimeout();
    std::string current = text;
    for (const auto& line : text::splitLines(names)) {
        // Set for each line from the latest text, so with two extensions the second works on what
        // the first returned.
        controller.InputText = current;
        if (!controller.LoadExtension(std::string(text::trimmed(line))))
            continue;
        // Assigned from the parameter for each extension, so all of them start from the same
        // tokens.
        controller.Tokens = tokens;
        if (controller.RunExtension())
            current = controller.ResultText;
    }
    return current;
}

} // namespace gw::collect
