#pragma once

#include "VbAst.h"

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace gw::vbscript {

// Ends a script regardless of On Error Resume Next: past its time, or out of its memory.
class VbAbort final : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

class ErrObject;
class Interpreter;

struct VbLimits
{
    std::chrono::steady_clock::time_point deadline = std::chrono::steady_clock::time_point::max();
    std::size_t maxStringUnits = 32u * 1024 * 1024; // one string's length
};

using Builtin = std::function<VbValue(Interpreter&, std::vector<VbValue>&)>;

// Runs one VBScript source: its global code, then calls of its functions. Names are case
// blind; the language is what text-processing extensions use, without classes, files,
// processes or COM objects.
class Interpreter final
{
public:
    using Limits = VbLimits;

    // Compiles the source; throws VbCompileError.
    explicit Interpreter(const std::string& source, Limits limits = {});
    ~Interpreter();

    // The global code; runtime errors throw VbError (with Line), VbAbort.
    void runGlobal();
    bool hasProcedure(const std::string& name) const;
    VbValue call(const std::string& name, std::vector<VbValue> args);

    // For the built-ins.
    ErrObject& err() { return *m_err; }
    void checkLength(std::size_t units) const;
    void countStep();

private:
    struct Frame
    {
        std::unordered_map<std::string, VbValue> locals;
        std::unordered_map<std::string, VbValue*> refs;
        bool resumeNext = false;
        const Procedure* procedure = nullptr;
    };
    enum class Flow { Normal, ExitFor, ExitDo, ExitProcedure };

    Flow execBlock(const Block& block, Frame& frame);
    Flow exec(const Stmt& stmt, Frame& frame);
    Flow execIf(const Stmt& stmt, Frame& frame);
    Flow execFor(const Stmt& stmt, Frame& frame);
    Flow execForEach(const Stmt& stmt, Frame& frame);
    Flow execDo(const Stmt& stmt, Frame& frame);
    Flow execSelect(const Stmt& stmt, Frame& frame);
    void execDim(const Stmt& stmt, Frame& frame);
    void assign(const Expr& target, VbValue value, Frame& frame, bool isSet);

    VbValue eval(const Expr& expr, Frame& frame);
    VbValue evalName(const Expr& expr, Frame& frame);
    VbValue evalCall(const Expr& expr, Frame& frame);
    VbValue evalBinary(const Expr& expr, Frame& frame);
    std::vector<VbValue> evalArgs(const std::vector<ExprPtr>& args, Frame& frame);
    VbValue callProcedure(const Procedure& procedure, const std::vector<ExprPtr>* argExprs, std::vector<VbValue> values,
                          Frame& caller);

    VbValue* lookup(const std::string& name, Frame& frame);
    VbValue& declare(const std::string& name, Frame& frame);

    Program m_program;
    Limits m_limits;
    std::unordered_map<std::string, const Procedure*> m_procedures;
    std::unordered_map<std::string, VbValue> m_constants;
    Frame m_global;
    std::shared_ptr<ErrObject> m_err;
    std::size_t m_steps = 0;
    int m_depth = 0;
    int m_line = 0;
};

// The built-in functions and constants by lower-case name.
const std::unordered_map<std::string, Builtin>& builtins();
const std::unordered_map<std::string, VbValue>& builtinConstants();
std::shared_ptr<VbObject> newObject(const std::string& className);

// The Err object.
class ErrObject final : public VbObject
{
public:
    std::string typeName() const override { return "Object"; }
    VbValue get(const std::string& name, std::vector<VbValue>& args) override;
    void set(const std::string& name, const VbValue& value) override;
    VbValue item(std::vector<VbValue>&) override { return VbValue::Long(number); }

    void clear()
    {
        number = 0;
        description.clear();
        source.clear();
    }

    std::int32_t number = 0;
    VbString description;
    VbString source;
};

// Comparison and arithmetic as VBScript does them.
int compare(const VbValue& a, const VbValue& b, bool text); // -1, 0, 1
bool sameText(const VbString& a, const VbString& b);
VbString lowerText(const VbString& text);

} // namespace gw::vbscript
