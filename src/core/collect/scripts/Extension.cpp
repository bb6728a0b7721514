/*
 * Runs named extensions over a text. loadExtension() reads settings and source into the object;
 * runExtension() copies them into the inherited ScriptCall members, builds the parameters and
 * executes. runScriptList() reuses one Extension for a whole list and feeds each result to the
 * next. Call runExtension() only after a load that returned true: a failed one can leave the new
 * settings beside the previous source.
 */
#include "Extension.h"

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

bool Extension::loadExtension(const std::string& name)
{
    const auto settingsFile = m_folder / (name + ".ini");
    const auto scriptFile = m_folder / (name + ".script");
    // Names come with rules from other people: they must name a file in the folder, nothing else.
    if (name.empty() || name == "." || name == ".." || name.find_first_of("/\\") != std::string::npos
        || !std::filesystem::exists(settingsFile))
        return false;
    // Starts from a fresh manifest because the object is reused and read() leaves the fields alone
    // when there is no file.
    m_settings = ExtensionManifest {};
    m_settings.read(settingsFile);
    std::ifstream in(scriptFile, std::ios::binary);
    if (!in)
        return false;
    m_source.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    m_name = name;
    return !text::isBlank(m_source);
}

bool Extension::runExtension()
{
    languageId = m_settings.languageId;
    functionName = m_settings.functionName;
    source = m_source;
    primaryInput = inputText;
    // Parameters stay in the ScriptCall between calls; without this the second extension of a list
    // would also receive those of the first.
    clearParams();
    // The order sets the positions the script sees: the text is argument 0, then the private
    // values, then the public ones.
    for (const auto* section : { &m_settings.privateArguments, &m_settings.publicArguments }) {
        for (std::size_t i = 0; i < section->size(); ++i) {
            const std::string name(section->nameAt(i));
            const std::string value(section->valueAt(i));
            // The whole value must equal a token's name, ignoring case, and the first match wins.
            // With a token "title", the value "Title" passes the token's text, while "Title: x" is
            // passed as written.
            const std::string* token = nullptr;
            for (const auto& [tokenName, tokenValue] : tokens.tokens()) {
                if (text::equalsNoCase(tokenName, value)) {
                    token = &tokenValue;
                    break;
                }
            }
            addParam(name, token ? *token : value);
        }
    }
    // A runtime error in the script still returns true here, with an empty result, so resultText
    // becomes empty as well.
    if (!execute(m_name))
        return false;
    resultText = result;
    return true;
}

std::chrono::milliseconds scriptTimeout()
{
    const int seconds = store::IniFile::load(store::Home::settingsPath()).readInteger("SysConf", "ScriptTimeout", 10);
    // Zero or a negative setting falls back to 10 seconds, so a call is not left without time to
    // run.
    return std::chrono::seconds(seconds > 0 ? seconds : 10);
}

std::string runScriptList(const std::string& text, const std::string& names, const text::TokenList& tokens)
{
    if (text::isBlank(names))
        return text;
    Extension controller(store::Home::extensionsPath());
    controller.timeout = scriptTimeout();
    std::string current = text;
    for (const auto& line : text::splitLines(names)) {
        controller.inputText = current;
        if (!controller.loadExtension(std::string(text::trimmed(line))))
            continue;
        // Each extension gets the caller's tokens as they came; only the input text carries the
        // work of the ones before.
        controller.tokens = tokens;
        if (controller.runExtension())
            current = controller.resultText;
    }
    return current;
}

} // namespace gw::collect
