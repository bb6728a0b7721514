/*
 * Runs a parsed VBScript program by walking its syntax tree. The constructor parses the source and
 * indexes the procedures; runGlobal then executes the top-level statements, and call enters a
 * procedure by name. Statements go through execBlock and exec, which report Exit statements as a
 * Flow value, while expressions go through eval and come back as VbValue. Variables live in a
 * Frame per procedure call, with m_global as the fallback, and script errors travel as VbError
 * until a frame with resumeNext set takes them into the shared m_err. Run runGlobal before call if
 * the procedures rely on global variables or constants that the script sets up.
 */
#include "VbInterpreter.h"

#include <cmath>

namespace gw::vbscript {

namespace {

// Script calls recurse on the native stack, so callProcedure turns the 201st nested call into a
// script error instead of letting the process overflow.
constexpr int kMaxDepth = 200;

// Storing a value without this would leave two variables sharing one VbArray, and a write through
// one would show in the other. Objects keep their pointer and stay shared.
VbValue copyOf(VbValue value)
{
    // Arrays are values in VBScript: an assignment copies them.
    if (value.type == VbType::Array && value.array)
        value.array = std::make_shared<VbArray>(*value.array);
    return value;
}

bool isNull(const VbValue& v)
{
    return v.type == VbType::Null;
}

// Gives whole results back as integers, so 1.5 + 1.5 yields the integer 3, while 2147483648 stays
// a double. The range test must come before the cast, because converting an out-of-range double is
// undefined.
VbValue numberResult(double value)
{
    if (value == std::floor(value) && value >= -2147483648.0 && value <= 2147483647.0)
        return VbValue::Int(static_cast<std::int32_t>(value));
    return VbValue::dbl(value);
}

} // namespace

Interpreter::Interpreter(const std::string& source, Limits limits)
    : m_program(parse(source))
    , m_limits(limits)
    , m_err(std::make_shared<ErrObject>())
{
    // The map holds plain pointers to procedures that m_program owns, so m_program must not change
    // afterwards. If a name is defined twice, the later definition wins.
    for (const auto& procedure : m_program.procedures)
        m_procedures[procedure->name] = procedure.get();
}

Interpreter::~Interpreter() = default;

void Interpreter::countStep()
{
    // Reads the clock once in 1024 steps to keep the check cheap, so a script can run slightly
    // past its deadline before it is stopped.
    if ((++m_steps & 1023) == 0 && std::chrono::steady_clock::now() > m_limits.deadline)
        throw VbAbort("Script ran past its time limit");
}

// Call this before building a string, so that an oversized result is refused before its memory is
// taken.
void Interpreter::checkLength(std::size_t units) const
{
    if (units > m_limits.maxStringUnits)
        throw VbAbort("Out of memory: a string of " + std::to_string(units) + " characters");
}

void Interpreter::runGlobal()
{
    // The returned flow is dropped, so an Exit at the top level just ends the run. Variables stay
    // in m_global for later calls.
    execBlock(m_program.main, m_global);
}

bool Interpreter::hasProcedure(const std::string& name) const
{
    std::string lower;
    for (const char c : name)
        lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // The map is searched with a lower-case key, so the host may pass the name in any case, as in
    // call.
    return m_procedures.count(lower) != 0;
}

VbValue Interpreter::call(const std::string& name, std::vector<VbValue> args)
{
    std::string lower;
    for (const char c : name)
        lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    const auto found = m_procedures.find(lower);
    if (found == m_procedures.end())
        throw VbError(13, "Type mismatch: '" + name + "'");
    // Ready values are passed instead of argument expressions, so even ByRef parameters become
    // locals here and changes to them do not reach the host.
    return callProcedure(*found->second, nullptr, std::move(args), m_global);
}

// Searches locals, then ByRef parameters, then globals, so a local hides a global of the same
// name. Returns null when the name has no slot. The pointer leads straight to the map entry, and
// refs keeps such pointers for the length of a call, so entries must stay in place while other
// names are added.
VbValue* Interpreter::lookup(const std::string& name, Frame& frame)
{
    if (auto it = frame.locals.find(name); it != frame.locals.end())
        return &it->second;
    if (auto it = frame.refs.find(name); it != frame.refs.end())
        return it->second;
    if (&frame != &m_global) {
        if (auto it = m_global.locals.find(name); it != m_global.locals.end())
            return &it->second;
    }
    return nullptr;
}

// Creates the entry as Empty, or returns the existing one if the name is already declared in this
// frame.
VbValue& Interpreter::declare(const std::string& name, Frame& frame)
{
    return frame.locals[name];
}

// Runs statements in order and stops at the first flow that is not Normal, handing it to the
// enclosing loop or procedure. With resumeNext set, a failed statement is recorded in m_err and
// the next one in this same block runs. An error in an If condition therefore resumes after the
// whole If.
Interpreter::Flow Interpreter::execBlock(const Block& block, Frame& frame)
{
    for (const auto& stmt : block) {
        countStep();
        m_line = stmt->line;
        try {
            const Flow flow = exec(*stmt, frame);
            if (flow != Flow::Normal)
                return flow;
        } catch (VbError& e) {
            // The innermost block sets the line first. Outer blocks see it filled in and leave it,
            // so the error keeps the line where it arose.
            if (e.line == 0)
                e.line = stmt->line;
            // The flag belongs to one frame. An error in a procedure without it leaves that
            // procedure and is caught at the caller's statement, if the caller has it set.
            if (!frame.resumeNext)
                throw;
            m_err->number = e.number;
            m_err->description = fromUtf8(e.what());
        }
    }
    return Flow::Normal;
}

Interpreter::Flow Interpreter::exec(const Stmt& stmt, Frame& frame)
{
    switch (stmt.kind) {
    case StmtKind::Dim:
    case StmtKind::ReDim:
        execDim(stmt, frame);
        return Flow::Normal;
    case StmtKind::Const:
        // Constants at global level go to m_constants, which assign checks before it writes to a
        // name.
        for (const auto& [name, value] : stmt.constants)
            (&frame == &m_global ? m_constants[name] : declare(name, frame)) = eval(*value, frame);
        return Flow::Normal;
    case StmtKind::Assign:
        assign(*stmt.target, eval(*stmt.value, frame), frame, false);
        return Flow::Normal;
    case StmtKind::Set: {
        VbValue value = eval(*stmt.value, frame);
        // Just the type is tested, so an Object value with a null pointer can be assigned too.
        if (value.type != VbType::Object)
            throw VbError(424, "Object required");
        assign(*stmt.target, std::move(value), frame, true);
        return Flow::Normal;
    }
    case StmtKind::Call:
        if (stmt.target->kind == ExprKind::Name || stmt.target->kind == ExprKind::Member
            || stmt.target->kind == ExprKind::Call)
            eval(*stmt.target, frame);
        else
            throw VbError(13, "Type mismatch");
        return Flow::Normal;
    case StmtKind::If:
        return execIf(stmt, frame);
    case StmtKind::For:
        return execFor(stmt, frame);
    case StmtKind::ForEach:
        return execForEach(stmt, frame);
    case StmtKind::Do:
        return execDo(stmt, frame);
    case StmtKind::Select:
        return execSelect(stmt, frame);
    case StmtKind::Exit:
        if (stmt.what == "for")
            return Flow::ExitFor;
        if (stmt.what == "do")
            return Flow::ExitDo;
        // Loops pass this flow on because it is not their own, so it climbs through nested blocks
        // until callProcedure ends the call.
        return Flow::ExitProcedure;
    case StmtKind::OnError:
        // Both forms of the statement clear m_err. The setting goes away with the frame when the
        // procedure returns.
        frame.resumeNext = stmt.what == "resume";
        m_err->clear();
        return Flow::Normal;
    case StmtKind::Nop:
        break;
    }
    return Flow::Normal;
}

void Interpreter::execDim(const Stmt& stmt, Frame& frame)
{
    for (const auto& var : stmt.vars) {
        // ReDim reuses a variable that lookup can see, so a procedure can resize a global array.
        // Dim works on the current frame.
        VbValue* slot = stmt.kind == StmtKind::ReDim ? lookup(var.name, frame) : nullptr;
        if (!slot)
            slot = &declare(var.name, frame);
        if (!var.isArray) {
            *slot = {};
            continue;
        }
        std::vector<int> bounds;
        for (const auto& bound : var.bounds)
            bounds.push_back(toLong(eval(*bound, frame)));
        // Preserve resizes the existing array in place. If the variable holds no array yet, the
        // code falls through and creates a new one.
        if (stmt.kind == StmtKind::ReDim && stmt.preserve && slot->type == VbType::Array && slot->array) {
            slot->array->resize(std::move(bounds), true);
            continue;
        }
        VbValue array;
        array.type = VbType::Array;
        array.array = std::make_shared<VbArray>();
        // Dim a() has no bounds and leaves the array unsized until a later ReDim; a ReDim sizes it
        // here in each case.
        if (!var.bounds.empty() || stmt.kind == StmtKind::ReDim)
            array.array->resize(std::move(bounds), false);
        *slot = std::move(array);
    }
}

// Stores an evaluated value in a variable, an array element or an object property. isSet keeps an
// object as it is; without it the object is replaced by its default value. For Each passes true
// for that reason, so its loop variable can hold objects.
void Interpreter::assign(const Expr& target, VbValue value, Frame& frame, bool isSet)
{
    if (!isSet && value.type == VbType::Object && value.object) {
        // Let assignment of an object takes its default value.
        std::vector<VbValue> none;
        value = value.object->item(none);
    }
    switch (target.kind) {
    case ExprKind::Name: {
        if (m_constants.count(target.name))
            throw VbError(501, "Illegal assignment: '" + target.name + "'");
        VbValue* slot = lookup(target.name, frame);
        if (!slot) {
            if (m_program.optionExplicit)
                throw VbError(500, "Variable is undefined: '" + target.name + "'");
            // Without Option Explicit, an unknown name is created in the current frame, so inside
            // a procedure it becomes a local and not a global.
            slot = &declare(target.name, frame);
        }
        *slot = copyOf(std::move(value));
        return;
    }
    case ExprKind::Call: {
        // An array element must be written through its slot. Evaluating the name first would give
        // a VbValue to work on instead of the variable itself.
        if (target.left->kind == ExprKind::Name) {
            VbValue* slot = lookup(target.left->name, frame);
            if (slot && slot->type == VbType::Array && slot->array) {
                std::vector<int> at;
                for (const auto& arg : target.args)
                    at.push_back(toLong(eval(*arg, frame)));
                slot->array->items[slot->array->index(at)] = copyOf(std::move(value));
                return;
            }
        }
        VbValue object = eval(*target.left, frame);
        if (object.type == VbType::Object && object.object) {
            auto args = evalArgs(target.args, frame);
            args.push_back(std::move(value));
            object.object->set("item", args.back());
            return;
        }
        throw VbError(13, "Type mismatch");
    }
    case ExprKind::Member: {
        VbValue object = eval(*target.left, frame);
        if (object.type != VbType::Object || !object.object)
            throw VbError(424, "Object required");
        object.object->set(target.name, value);
        return;
    }
    default:
        throw VbError(13, "Type mismatch: cannot assign to an expression");
    }
}

Interpreter::Flow Interpreter::execIf(const Stmt& stmt, Frame& frame)
{
    for (const auto& [condition, block] : stmt.branches) {
        const VbValue value = eval(*condition, frame);
        // Null counts as false and is tested first, so toBool is not asked to convert it. The
        // search then moves on to the next branch.
        if (!isNull(value) && toBool(value))
            return execBlock(block, frame);
    }
    return stmt.hasElse ? execBlock(stmt.body, frame) : Flow::Normal;
}

// The limits and step are evaluated once, but the counter is read back from its variable on each
// pass, so changes made by the body count. For i = 1 To 10 Step 4 runs with 1, 5 and 9 and leaves
// i at 13. If the range is empty, the body is skipped but the counter still holds the start value.
Interpreter::Flow Interpreter::execFor(const Stmt& stmt, Frame& frame)
{
    const double from = toDouble(eval(*stmt.value, frame));
    const double to = toDouble(eval(*stmt.to, frame));
    const double step = stmt.step ? toDouble(eval(*stmt.step, frame)) : 1;
    assign(*stmt.target, numberResult(from), frame, false);
    for (;;) {
        VbValue* counter = lookup(stmt.target->name, frame);
        const double current = counter ? toDouble(*counter) : from;
        if ((step >= 0 && current > to) || (step < 0 && current < to))
            break;
        const Flow flow = execBlock(stmt.body, frame);
        if (flow == Flow::ExitFor)
            break;
        if (flow != Flow::Normal)
            return flow;
        counter = lookup(stmt.target->name, frame);
        assign(*stmt.target, numberResult(toDouble(counter ? *counter : VbValue {}) + step), frame, false);
        // Counts the pass itself, so a loop with an empty body, or with a step of 0, still meets
        // the time limit.
        countStep();
    }
    return Flow::Normal;
}

Interpreter::Flow Interpreter::execForEach(const Stmt& stmt, Frame& frame)
{
    const VbValue collection = eval(*stmt.value, frame);
    std::vector<VbValue> items;
    // Works on a copy of the elements, so the body may resize or overwrite the array without
    // disturbing the walk.
    if (collection.type == VbType::Array && collection.array)
        items = collection.array->items;
    else if (collection.type == VbType::Object && collection.object)
        items = collection.object->elements();
    else
        throw VbError(451, "Object not a collection");
    for (auto& item : items) {
        assign(*stmt.target, std::move(item), frame, true);
        const Flow flow = execBlock(stmt.body, frame);
        if (flow == Flow::ExitFor)
            break;
        if (flow != Flow::Normal)
            return flow;
    }
    return Flow::Normal;
}

Interpreter::Flow Interpreter::execDo(const Stmt& stmt, Frame& frame)
{
    const auto holds = [&] {
        // A Do without a condition counts as true, so it runs until an Exit or an error leaves it.
        if (!stmt.value)
            return true;
        const VbValue value = eval(*stmt.value, frame);
        // Null counts as not true: it ends a While loop but keeps an Until loop going.
        const bool truth = !isNull(value) && toBool(value);
        return stmt.until ? !truth : truth;
    };
    for (;;) {
        if (stmt.conditionFirst && !holds())
            break;
        const Flow flow = execBlock(stmt.body, frame);
        if (flow == Flow::ExitDo)
            break;
        if (flow != Flow::Normal)
            return flow;
        if (!stmt.conditionFirst && !holds())
            break;
        countStep();
    }
    return Flow::Normal;
}

// The subject is evaluated once. Case values are evaluated in order up to the first match, so
// later ones have no side effects. Null matches nothing, not even another Null, and strings must
// match in case.
Interpreter::Flow Interpreter::execSelect(const Stmt& stmt, Frame& frame)
{
    const VbValue subject = eval(*stmt.value, frame);
    for (const auto& [values, block] : stmt.cases) {
        for (const auto& value : values) {
            const VbValue candidate = eval(*value, frame);
            if (!isNull(subject) && !isNull(candidate) && compare(subject, candidate, false) == 0)
                return execBlock(block, frame);
        }
    }
    return stmt.hasElse ? execBlock(stmt.body, frame) : Flow::Normal;
}

std::vector<VbValue> Interpreter::evalArgs(const std::vector<ExprPtr>& args, Frame& frame)
{
    std::vector<VbValue> values;
    values.reserve(args.size());
    // A null entry is an argument left out of the call, and it is passed as Empty.
    for (const auto& arg : args)
        values.push_back(arg ? eval(*arg, frame) : VbValue {});
    return values;
}

VbValue Interpreter::eval(const Expr& expr, Frame& frame)
{
    switch (expr.kind) {
    case ExprKind::Literal:
        return expr.literal;
    case ExprKind::Name:
        return evalName(expr, frame);
    case ExprKind::Call:
        return evalCall(expr, frame);
    case ExprKind::Member: {
        const VbValue object = eval(*expr.left, frame);
        if (object.type != VbType::Object || !object.object)
            throw VbError(424, "Object required: '" + expr.name + "'");
        std::vector<VbValue> none;
        return object.object->get(expr.name, none);
    }
    case ExprKind::New:
        return VbValue::obj(newObject(expr.name));
    case ExprKind::Unary: {
        const VbValue operand = eval(*expr.left, frame);
        if (isNull(operand))
            return operand;
        if (expr.op == "not") {
            if (operand.type == VbType::Boolean)
                return VbValue::Bool(!operand.boolean);
            // Numbers are inverted bit by bit, so Not 5 is -6, while a Boolean stays a Boolean.
            return VbValue::Int(~toLong(operand));
        }
        if (expr.op == "+")
            return operand;
        if (operand.type == VbType::Integer || operand.type == VbType::Long)
            return numberResult(-static_cast<double>(operand.integer));
        return VbValue::dbl(-toDouble(operand));
    }
    case ExprKind::Binary:
        return evalBinary(expr, frame);
    }
    return {};
}

// Resolves a bare name in a fixed order: variables, global constants, script procedures, Err, then
// built-in constants and functions. Names defined by the script therefore hide the built-in ones.
// Inside a function its own name finds the result variable, so reading it does not start another
// call.
VbValue Interpreter::evalName(const Expr& expr, Frame& frame)
{
    if (VbValue* slot = lookup(expr.name, frame))
        return *slot;
    if (auto it = m_constants.find(expr.name); it != m_constants.end())
        return it->second;
    if (auto it = m_procedures.find(expr.name); it != m_procedures.end())
        return callProcedure(*it->second, nullptr, {}, frame);
    if (expr.name == "err")
        return VbValue::obj(m_err);
    const auto& constants = builtinConstants();
    if (auto it = constants.find(expr.name); it != constants.end())
        return it->second;
    const auto& table = builtins();
    if (auto it = table.find(expr.name); it != table.end()) {
        std::vector<VbValue> none;
        return it->second(*this, none);
    }
    if (m_program.optionExplicit)
        throw VbError(500, "Variable is undefined: '" + expr.name + "'");
    // Reading an unknown name gives Empty and does not create a variable.
    return {};
}

// The same parentheses can mean an index, a default item or a call, so the value of the callee
// decides. A variable comes before a procedure of the same name, and procedures come before
// built-ins.
VbValue Interpreter::evalCall(const Expr& expr, Frame& frame)
{
    const Expr& callee = *expr.left;
    if (callee.kind == ExprKind::Name) {
        VbValue* slot = lookup(callee.name, frame);
        // Inside a function its name is its result; with arguments it is a call again.
        if (slot && frame.procedure && frame.procedure->isFunction && callee.name == frame.procedure->name
            && slot->type != VbType::Array && slot->type != VbType::Object)
            slot = nullptr;
        if (slot) {
            if (slot->type == VbType::Array && slot->array) {
                std::vector<int> at;
                for (const auto& arg : expr.args)
                    at.push_back(toLong(arg ? eval(*arg, frame) : VbValue {}));
                return slot->array->items[slot->array->index(at)];
            }
            if (slot->type == VbType::Object && slot->object) {
                auto args = evalArgs(expr.args, frame);
                return slot->object->item(args);
            }
            throw VbError(13, "Type mismatch: '" + callee.name + "'");
        }
        // Passes the expressions unevaluated, because callProcedure needs the variable names to
        // bind ByRef parameters.
        if (auto it = m_procedures.find(callee.name); it != m_procedures.end())
            return callProcedure(*it->second, &expr.args, {}, frame);
        if (callee.name == "err") {
            auto args = evalArgs(expr.args, frame);
            return m_err->item(args);
        }
        const auto& table = builtins();
        if (auto it = table.find(callee.name); it != table.end()) {
            auto args = evalArgs(expr.args, frame);
            return it->second(*this, args);
        }
        // Reached when no variable, procedure or built-in has this name.
        if (callee.name == "createobject" || callee.name == "getobject")
            throw VbError(429, "ActiveX component can't create object");
        throw VbError(13, "Type mismatch: '" + callee.name + "'");
    }
    if (callee.kind == ExprKind::Member) {
        const VbValue object = eval(*callee.left, frame);
        if (object.type != VbType::Object || !object.object)
            throw VbError(424, "Object required: '" + callee.name + "'");
        auto args = evalArgs(expr.args, frame);
        return object.object->get(callee.name, args);
    }
    // Covers chained forms such as a(1)(2): the callee a(1) is evaluated first, then its value is
    // indexed.
    const VbValue value = eval(callee, frame);
    if (value.type == VbType::Object && value.object) {
        auto args = evalArgs(expr.args, frame);
        return value.object->item(args);
    }
    if (value.type == VbType::Array && value.array) {
        std::vector<int> at;
        for (const auto& arg : expr.args)
            at.push_back(toLong(arg ? eval(*arg, frame) : VbValue {}));
        return value.array->items[value.array->index(at)];
    }
    throw VbError(13, "Type mismatch");
}

// Arguments arrive either as expressions, to be evaluated in the caller's frame, or as ready
// values when argExprs is null. The count must match the parameters exactly, and this is checked
// before the depth is raised.
VbValue Interpreter::callProcedure(const Procedure& procedure, const std::vector<ExprPtr>* argExprs,
                                   std::vector<VbValue> values, Frame& caller)
{
    const std::size_t given = argExprs ? argExprs->size() : values.size();
    if (given != procedure.params.size())
        throw VbError(450, "Wrong number of arguments or invalid property assignment: '" + procedure.name + "'");
    if (++m_depth > kMaxDepth) {
        // The guard below does not exist yet, so the count is put back by hand. After that the
        // guard lowers it on return and on exceptions alike.
        --m_depth;
        throw VbError(28, "Out of stack space");
    }
    struct DepthGuard
    {
        int& depth;
        ~DepthGuard() { --depth; }
    } guard { m_depth };
    Frame frame;
    frame.procedure = &procedure;
    for (std::size_t i = 0; i < procedure.params.size(); ++i) {
        const Param& param = procedure.params[i];
        if (argExprs) {
            const Expr* arg = (*argExprs)[i].get();
            // ByRef binds when the argument is a plain name with a slot; other arguments become
            // local copies. If the caller's variable is itself a reference, lookup returns its
            // target, so a chain of calls still writes to the first variable.
            VbValue* slot = arg && param.byRef && arg->kind == ExprKind::Name ? lookup(arg->name, caller) : nullptr;
            if (slot)
                frame.refs[param.name] = slot;
            else
                frame.locals[param.name] = copyOf(arg ? eval(*arg, caller) : VbValue {});
        } else {
            frame.locals[param.name] = copyOf(std::move(values[i]));
        }
    }
    if (procedure.isFunction)
        frame.locals.try_emplace(procedure.name);
    // Restores the caller's line after the call, since the body has overwritten m_line with its
    // own.
    const int line = m_line;
    execBlock(procedure.body, frame);
    m_line = line;
    if (!procedure.isFunction)
        return {};
    VbValue* result = lookup(procedure.name, frame);
    return result ? *result : VbValue {};
}

// Both operands are evaluated before the operator is looked at, so And and Or do not
// short-circuit: x <> 0 And 1 / x > 2 still divides when x is 0.
VbValue Interpreter::evalBinary(const Expr& expr, Frame& frame)
{
    const std::string& op = expr.op;
    VbValue a = eval(*expr.left, frame);
    VbValue b = eval(*expr.right, frame);
    if (op == "is") {
        if (a.type != VbType::Object || b.type != VbType::Object)
            throw VbError(424, "Object required");
        // Compares identity, so two separate objects with equal contents are not the same.
        return VbValue::Bool(a.object == b.object);
    }
    if (op == "&") {
        if (isNull(a) && isNull(b))
            return VbValue::null();
        VbString text = toText(a);
        const VbString right = toText(b);
        checkLength(text.size() + right.size());
        text += right;
        return VbValue::str(std::move(text));
    }
    if (op == "and" || op == "or" || op == "xor" || op == "eqv" || op == "imp") {
        // Decides the result type: two Booleans, or a Boolean and Null, give a Boolean; other
        // operands work on bits and give an integer, so 6 And 3 is 2.
        const bool booleans = (a.type == VbType::Boolean || isNull(a)) && (b.type == VbType::Boolean || isNull(b));
        if (isNull(a) || isNull(b)) {
            // Null And False is False, Null Or True is True; otherwise Null.
            const VbValue& known = isNull(a) ? b : a;
            if (!isNull(known)) {
                if (op == "and" && !toBool(known))
                    return booleans ? VbValue::Bool(false) : VbValue::Int(0);
                if (op == "or" && toBool(known))
                    return known;
            }
            return VbValue::null();
        }
        const std::int32_t x = toLong(a);
        const std::int32_t y = toLong(b);
        std::int32_t r = 0;
        if (op == "and")
            r = x & y;
        else if (op == "or")
            r = x | y;
        else if (op == "xor")
            r = x ^ y;
        else if (op == "eqv")
            r = ~(x ^ y);
        else
            r = ~x | y;
        return booleans ? VbValue::Bool(r != 0) : VbValue::Int(r);
    }
    if (op == "=" || op == "<>" || op == "<" || op == ">" || op == "<=" || op == ">=") {
        // Comparing with Null gives Null rather than False. execIf and execDo then treat that as
        // not true.
        if (isNull(a) || isNull(b))
            return VbValue::null();
        const int c = compare(a, b, false);
        const bool result = op == "=" ? c == 0
            : op == "<>"              ? c != 0
            : op == "<"               ? c < 0
            : op == ">"               ? c > 0
            : op == "<="              ? c <= 0
                                      : c >= 0;
        return VbValue::Bool(result);
    }
    if (isNull(a) || isNull(b))
        return VbValue::null();
    if (op == "+") {
        // Two strings join; a string and a number add (the string must read as one).
        if (a.type == VbType::String && b.type == VbType::String) {
            checkLength(a.text.size() + b.text.size());
            return VbValue::str(a.text + b.text);
        }
        // Empty adds nothing to a string, so the string comes back as it is, without being read as
        // a number.
        if (a.type == VbType::Empty && b.type == VbType::String)
            return b;
        if (b.type == VbType::Empty && a.type == VbType::String)
            return a;
        return numberResult(toDouble(a) + toDouble(b));
    }
    if (op == "-")
        return numberResult(toDouble(a) - toDouble(b));
    if (op == "*")
        return numberResult(toDouble(a) * toDouble(b));
    if (op == "/") {
        const double divisor = toDouble(b);
        if (divisor == 0)
            throw VbError(11, "Division by zero");
        // Division gives a double even when the result is whole, unlike the other arithmetic
        // above, which goes through numberResult.
        return VbValue::dbl(toDouble(a) / divisor);
    }
    if (op == "\\" || op == "mod") {
        const std::int32_t x = toLong(a);
        const std::int32_t y = toLong(b);
        if (y == 0)
            throw VbError(11, "Division by zero");
        return VbValue::Int(op == "mod" ? x % y : x / y);
    }
    if (op == "^")
        return VbValue::dbl(std::pow(toDouble(a), toDouble(b)));
    throw VbError(5, "Invalid procedure call or argument: " + op);
}

// Lowers A to Z and the Latin-1 capitals, whose small forms lie 32 higher: U+00C9 becomes U+00E9.
// U+00D7 is the multiplication sign and is left out. Other characters stay as they are, and the
// length does not change, which lets sameText compare sizes first.
VbString lowerText(const VbString& text)
{
    VbString out = text;
    for (char16_t& c : out) {
        if ((c >= u'A' && c <= u'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7))
            c = static_cast<char16_t>(c + 32);
    }
    return out;
}

bool sameText(const VbString& a, const VbString& b)
{
    return a.size() == b.size() && lowerText(a) == lowerText(b);
}

// Returns -1, 0 or 1 for a against b. Here "numeric" means anything but a string, so callers in
// the interpreter filter out Null first. With text set, strings are compared without case;
// otherwise by code unit, where "B" sorts before "a".
int compare(const VbValue& a, const VbValue& b, bool text)
{
    const bool aNumeric = a.type != VbType::String;
    const bool bNumeric = b.type != VbType::String;
    if (a.type == VbType::Object || b.type == VbType::Object || a.type == VbType::Array || b.type == VbType::Array)
        throw VbError(13, "Type mismatch");
    if (aNumeric && bNumeric) {
        const double x = toDouble(a);
        const double y = toDouble(b);
        return x < y ? -1 : x > y ? 1 : 0;
    }
    if (!aNumeric && !bNumeric) {
        const VbString x = text ? lowerText(a.text) : a.text;
        const VbString y = text ? lowerText(b.text) : b.text;
        return x < y ? -1 : x > y ? 1 : 0;
    }
    // A number and a string: compared as numbers when the string reads as one, else the
    // number is the smaller.
    const VbValue& numeric = aNumeric ? a : b;
    const VbValue& str = aNumeric ? b : a;
    if (numeric.type == VbType::Empty)
        return compare(VbValue::str({}), str, text) * (aNumeric ? 1 : -1);
    double n = 0;
    if (parseNumber(str.text, n)) {
        const double x = toDouble(numeric);
        const int c = x < n ? -1 : x > n ? 1 : 0;
        // c is the number against the string, so it is negated when the string is on the left: for
        // "10" and 9, c is -1 and the result is 1.
        return aNumeric ? c : -c;
    }
    return aNumeric ? -1 : 1;
}

// Serves the properties and methods of Err, matching names in lower case and leaving unknown ones
// to VbObject.
VbValue ErrObject::get(const std::string& name, std::vector<VbValue>& args)
{
    if (name == "number")
        return VbValue::Long(number);
    if (name == "description")
        return VbValue::str(description);
    if (name == "source")
        return VbValue::str(source);
    if (name == "clear") {
        clear();
        return {};
    }
    if (name == "raise") {
        if (args.empty())
            throw VbError(450, "Wrong number of arguments or invalid property assignment: 'Raise'");
        const std::int32_t number = toLong(args[0]);
        const std::string description = args.size() > 2 ? toUtf8(toText(args[2])) : "Unknown runtime error";
        // The source is stored before the throw, because execBlock copies just the number and
        // description from the error it catches.
        if (args.size() > 1)
            source = toText(args[1]);
        throw VbError(number, description);
    }
    return VbObject::get(name, args);
}

// Converts the value to the field's type. Setting the number this way records it without raising
// an error.
void ErrObject::set(const std::string& name, const VbValue& value)
{
    if (name == "number")
        number = toLong(value);
    else if (name == "description")
        description = toText(value);
    else if (name == "source")
        source = toText(value);
    else
        VbObject::set(name, value);
}

} // namespace gw::vbscript
