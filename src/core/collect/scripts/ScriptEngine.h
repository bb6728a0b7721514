#pragma once

#include "core/collect/scripts/ExtensionManifest.h"

#include <chrono>
#include <string>
#include <vector>

namespace gw::collect {

// The script language of a call, by the names the engine knows ("JScript", "VbScript").
class ScriptEngine
{
public:
    virtual ~ScriptEngine() = default;

    std::string language;
};

// One call of a script function: the text being processed is argument 0, the parameters
// follow in order; the return value is the result.
class ScriptCall : public ScriptEngine
{
public:
    void clearParams() { m_params.clear(); }
    void addParam(const std::string& name, const std::string& value) { m_params.push_back({ name, value }); }
    const std::vector<TaParam>& params() const { return m_params; }

    // True when the call was made. A runtime error or a missing function leaves an empty
    // result; source that does not load, or a language the host does not know, raises
    // ScriptError. extensionName only names the extension in that error.
    bool execute(const std::string& extensionName = {});

    int languageId = ExtensionManifest::kVBScript;
    std::string functionName;
    std::string source;
    std::string primaryInput;
    std::string result;
    std::string lastError; // why the result is empty after a runtime error
    std::chrono::milliseconds timeout { 10000 };

private:
    std::vector<TaParam> m_params;
};

} // namespace gw::collect
