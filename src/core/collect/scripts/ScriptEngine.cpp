/*
 * Makes one script call: execute() turns languageId into a language, lines up the arguments, hands
 * the source to the current thread's ScriptHost and stores the answer. Callers set the public
 * members and parameters first and read result after. An unknown language or source that does not
 * load throws; other failures return true with the reason in lastError.
 */
#include "ScriptEngine.h"

#include "core/collect/scripts/ScriptError.h"
#include "core/collect/scripts/ScriptHost.h"

namespace gw::collect {

bool ScriptCall::execute(const std::string& extensionName)
{
    // Every call names its own language: an unknown one is refused each time, never run as the
    // language of the call before.
    language.clear();
    if (languageId == ExtensionManifest::kJScript)
        language = "JScript";
    else if (languageId == ExtensionManifest::kVBScript)
        language = "VbScript";
    const std::string who = extensionName.empty() ? std::string("script") : "extension \"" + extensionName + "\"";
    if (language.empty())
        throw ScriptError(who + ": unknown script language (LanguageID " + std::to_string(languageId)
                          + "; 0 is JScript, 1 VBScript)");

    std::vector<std::string> args;
    args.reserve(m_params.size() + 1);
    // Only values are passed, so a script tells its arguments apart by position: two parameters
    // make three arguments.
    args.push_back(primaryInput);
    for (const auto& param : m_params)
        args.push_back(param.value);

    const auto kind = language == "JScript" ? ScriptHost::Language::JScript : ScriptHost::Language::VBScript;
    const auto answer = ScriptHost::forThisThread().call(kind, source, functionName, args, timeout);
    if (answer.outcome == ScriptHost::Outcome::LoadError)
        throw ScriptError(who + " does not compile: " + answer.text);
    // Both fields are written together, so neither keeps a value from an earlier call. After a
    // throw above they are unchanged.
    result = answer.outcome == ScriptHost::Outcome::Ok ? answer.text : std::string();
    lastError = answer.outcome == ScriptHost::Outcome::Ok ? std::string() : answer.text;
    return true;
}

} // namespace gw::collect
