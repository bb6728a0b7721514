#pragma once

#include "VbValue.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace gw::vbscript {

// A source that does not compile: what and where.
class VbCompileError final : public std::runtime_error
{
public:
    VbCompileError(int line, const std::string& message)
        : std::runtime_error(message + " (line " + std::to_string(line) + ")")
        , line(line)
    {
    }
    int line;
};

struct Expr;
using ExprPtr = std::unique_ptr<Expr>;

enum class ExprKind { Literal, Name, Member, Call, Unary, Binary, New };

struct Expr
{
    ExprKind kind = ExprKind::Literal;
    int line = 0;
    VbValue literal;
    std::string name; // lower case: a name, a member or the class of New
    std::string op; // lower case: "-", "not", "+", "&", "=", "is", "and", ...
    ExprPtr left; // the operand, the object of a member, the callee
    ExprPtr right;
    std::vector<ExprPtr> args;
};

struct Stmt;
using Block = std::vector<std::unique_ptr<Stmt>>;

enum class StmtKind { Dim, ReDim, Const, Assign, Set, Call, If, For, ForEach, Do, Select, Exit, OnError, Nop };

struct DimVar
{
    std::string name;
    bool isArray = false;
    std::vector<ExprPtr> bounds; // empty with isArray: a dynamic array
};

struct Stmt
{
    StmtKind kind = StmtKind::Nop;
    int line = 0;
    std::vector<DimVar> vars; // Dim, ReDim
    bool preserve = false; // ReDim Preserve
    std::vector<std::pair<std::string, ExprPtr>> constants;
    ExprPtr target; // Assign, Set, Call (the call), For/ForEach (the variable)
    ExprPtr value; // Assign/Set value, For from, ForEach collection, Do/Select subject
    ExprPtr to;
    ExprPtr step;
    std::vector<std::pair<ExprPtr, Block>> branches; // If: condition and block
    std::vector<std::pair<std::vector<ExprPtr>, Block>> cases; // Select
    Block body; // loops; If's and Select's else
    bool hasElse = false;
    bool conditionFirst = true; // Do While/Until … Loop, else Do … Loop While/Until
    bool until = false;
    std::string what; // Exit: "for", "do", "function", "sub"; onError: "resume" or "goto0"
};

struct Param
{
    std::string name;
    bool byRef = true;
};

struct Procedure
{
    std::string name; // lower case
    bool isFunction = false;
    std::vector<Param> params;
    Block body;
    int line = 0;
};

struct Program
{
    bool optionExplicit = false;
    Block main;
    std::vector<std::unique_ptr<Procedure>> procedures;
};

// Parses a whole source; throws VbCompileError.
Program parse(const std::string& source);

} // namespace gw::vbscript
