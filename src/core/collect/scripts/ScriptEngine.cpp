#include "ScriptEngine.h"

#include "core/collect/scripts/ScriptError.h"
#include "core/collect/scripts/ScriptHost.h"

namespace gw::collect {

bool ScriptCall::Execute(const std::string& extensionName)
{
    // Every call names its own language: an unknown one is refused each time, never run as the
    // language of the call before.
    Language.clear();
    if (LanguageID == ExtensionManifest::kJScript)
        Language = "JScript";
    else if (LanguageID == ExtensionManifest::kVBScript)
        Language = "VbScript";
    const std::string who = extensionName.empty() ? std::string("script") : "extension \"" + extensionName + "\"";
    if (Language.empty())
        throw ScriptError(who + ": unknown script language (LanguageID " + std::to_string(LanguageID)
                          + "; 0 is JScript, 1 VBScript)");

    std::vector<std::string> args;
    args.reserve(m_params.size() + 1);
    args.push_back(PrimaryInput);
    for (const auto& param : m_params)
        args.push_back(param.value);

    const auto language = Language == "JScript" ? ScriptHost::Language::JScript : ScriptHost::Language::VBScript;
    const auto result = ScriptHost::forThisThread().call(language, Source, FunctionName, args, Timeout);
    if (result.outcome == ScriptHost::Outcome::LoadError)
        throw ScriptError(who + " does not compile: " + result.text);
    Result = result.outcome == ScriptHost::Outcome::Ok ? result.text : std::string();
    LastError = result.outcome == ScriptHost::Outcome::Ok ? std::string() : result.text;
    return true;
}

} // namespace gw::collect
