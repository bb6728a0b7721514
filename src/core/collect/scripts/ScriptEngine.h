#pragma once

#include "core/collect/scripts/ScriptIniPaser.h"

#include <chrono>
#include <string>
#include <vector>

namespace gw::collect {

// The script language of a call, by the names the engine knows ("JScript", "VbScript").
class ScriptEngine
{
public:
    virtual ~ScriptEngine() = default;

    std::string Language;
};

// One call of a script function: the text being processed is argument 0, the parameters
// follow in order; the return value is the result.
class ScriptCall : public ScriptEngine
{
public:
    void ClearParams() { m_params.clear(); }
    void AddParam(const std::string& name, const std::string& value) { m_params.push_back({ name, value }); }
    const std::vector<TaParam>& Params() const { return m_params; }

    // True when the call was made. A runtime error or a missing function leaves an empty
    // result; source that does not load, or a language the host does not know, raises
    // ScriptError. extensionName only names the extension in that error.
    bool Execute(const std::string& extensionName = {});

    int LanguageID = ExtensionManifest::kVBScript;
    std::string FunctionName;
    std::string Source;
    std::string PrimaryInput;
    std::string Result;
    std::string LastError; // why the result is empty after a runtime error
    std::chrono::milliseconds Timeout { 10000 };

private:
    std::vector<TaParam> m_params;
};

} // namespace gw::collect
