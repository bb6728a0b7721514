#include "VbAst.h"
#include "VbDates.h"

#include <cctype>
#include <cstdlib>

namespace gw::vbscript {

namespace {

// Date literals travel as Number and bracketed names as Ident, since the parser treats them alike.
// Line ends are tokens because they close statements.
enum class Tok { Ident, Number, String, Op, Newline, End };

struct Token
{
    Tok type = Tok::End;
    std::string text; // identifiers lower case; operators as written
    VbValue value;
    int line = 0;
};

// Folding names here lets the parser and the interpreter compare them with plain equality. The
// cast to unsigned char is needed because tolower is undefined for negative values.
std::string lower(std::string text)
{
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// Bytes from 0x80 up count as letters, so UTF-8 names pass through whole without being decoded. An
// underscore cannot start a name, which leaves it free to mark a continued line.
bool identStart(char c)
{
    return std::isalpha(static_cast<unsigned char>(c)) || static_cast<unsigned char>(c) >= 0x80;
}

bool identChar(char c)
{
    return identStart(c) || std::isdigit(static_cast<unsigned char>(c)) || c == '_';
}

std::vector<Token> tokenize(const std::string& source)
{
    std::vector<Token> tokens;
    int line = 1;
    std::size_t i = 0;
    const auto push = [&](Tok type, std::string text, VbValue value = {}) {
        tokens.push_back({ type, std::move(text), std::move(value), line });
    };
    const auto atStatementStart = [&] {
        return tokens.empty() || tokens.back().type == Tok::Newline
            || (tokens.back().type == Tok::Op && tokens.back().text == ":");
    };
    while (i < source.size()) {
        const char c = source[i];
        if (c == ' ' || c == '\t' || c == '\r') {
            ++i;
        } else if (c == '\n') {
            push(Tok::Newline, "\n");
            ++line;
            ++i;
        } else if (c == '\'') {
            while (i < source.size() && source[i] != '\n')
                ++i;
        } else if (c == '_'
                   && (i + 1 >= source.size() || source.find_first_not_of(" \t\r", i + 1) == std::string::npos
                       || source[source.find_first_not_of(" \t\r", i + 1)] == '\n')) {
            // A line continued: the break does not end the statement.
            i = source.find('\n', i);
            if (i == std::string::npos)
                i = source.size();
            else {
                ++line;
                ++i;
            }
        } else if (c == '"') {
            std::string text;
            ++i;
            for (;;) {
                if (i >= source.size() || source[i] == '\n')
                    throw VbCompileError(line, "Unterminated string constant");
                if (source[i] == '"') {
                    if (i + 1 < source.size() && source[i + 1] == '"') {
                        text += '"';
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                text += source[i++];
            }
            push(Tok::String, text, VbValue::str(fromUtf8(text)));
        } else if (std::isdigit(static_cast<unsigned char>(c))
                   || (c == '.' && i + 1 < source.size() && std::isdigit(static_cast<unsigned char>(source[i + 1])))) {
            const std::size_t start = i;
            while (i < source.size() && std::isdigit(static_cast<unsigned char>(source[i])))
                ++i;
            bool real = false;
            if (i < source.size() && source[i] == '.') {
                real = true;
                ++i;
                while (i < source.size() && std::isdigit(static_cast<unsigned char>(source[i])))
                    ++i;
            }
            if (i < source.size() && (source[i] == 'e' || source[i] == 'E')) {
                std::size_t j = i + 1;
                if (j < source.size() && (source[j] == '+' || source[j] == '-'))
                    ++j;
                if (j < source.size() && std::isdigit(static_cast<unsigned char>(source[j]))) {
                    real = true;
                    i = j;
                    while (i < source.size() && std::isdigit(static_cast<unsigned char>(source[i])))
                        ++i;
                }
            }
            const std::string text = source.substr(start, i - start);
            const double number = std::strtod(text.c_str(), nullptr);
            if (!real && number <= 2147483647.0)
                push(Tok::Number, text, VbValue::Int(static_cast<std::int32_t>(number)));
            else
                push(Tok::Number, text, VbValue::dbl(number));
        } else if (c == '&' && i + 1 < source.size()
                   && (source[i + 1] == 'h' || source[i + 1] == 'H' || source[i + 1] == 'o' || source[i + 1] == 'O')) {
            const bool hex = source[i + 1] == 'h' || source[i + 1] == 'H';
            std::size_t j = i + 2;
            while (j < source.size() && std::isxdigit(static_cast<unsigned char>(source[j])))
                ++j;
            const std::string digits = source.substr(i + 2, j - i - 2);
            if (digits.empty())
                throw VbCompileError(line, "Expected literal");
            const long long value = std::strtoll(digits.c_str(), nullptr, hex ? 16 : 8);
            i = j < source.size() && source[j] == '&' ? j + 1 : j;
            // &HFFFF is -1 (an Integer), &HFFFFFFFF too (a Long), as VBScript reads them.
            std::int32_t v = static_cast<std::int32_t>(value);
            if (digits.size() <= 4 && value > 32767)
                v = static_cast<std::int32_t>(value - 65536);
            push(Tok::Number, digits, VbValue::Int(v));
        } else if (identStart(c)) {
            const std::size_t start = i;
            while (i < source.size() && identChar(source[i]))
                ++i;
            std::string word = lower(source.substr(start, i - start));
            if (word == "rem" && atStatementStart()) {
                while (i < source.size() && source[i] != '\n')
                    ++i;
                continue;
            }
            push(Tok::Ident, word);
        } else if (c == '#') {
            // A date literal: #2026-12-14#, #12/14/2026 08:30#
            const std::size_t end = source.find('#', i + 1);
            double days = 0;
            if (end == std::string::npos || source.find('\n', i) < end
                || !parseDate(source.substr(i + 1, end - i - 1), days))
                throw VbCompileError(line, "Syntax error in date literal");
            push(Tok::Number, source.substr(i, end - i + 1), VbValue::date(days));
            i = end + 1;
        } else if (c == '[') {
            // [name with spaces]
            const std::size_t end = source.find(']', i);
            if (end == std::string::npos)
                throw VbCompileError(line, "Expected ']'");
            push(Tok::Ident, lower(source.substr(i + 1, end - i - 1)));
            i = end + 1;
        } else {
            static const char* const kTwo[] = { "<>", "<=", ">=" };
            std::string op(1, c);
            for (const char* two : kTwo) {
                if (source.compare(i, 2, two) == 0)
                    op = two;
            }
            if (op.size() == 1 && std::string("+-*/\\^&=<>(),.:").find(c) == std::string::npos)
                throw VbCompileError(line, std::string("Invalid character '") + c + "'");
            i += op.size();
            push(Tok::Op, op);
        }
    }
    push(Tok::Newline, "\n");
    push(Tok::End, "");
    return tokens;
}

class Parser
{
public:
    explicit Parser(std::vector<Token> tokens)
        : m_t(std::move(tokens))
    {
    }

    // Procedures are collected apart from the global statements, so a script can call a function
    // that is defined further down. They are recognised just at this level; inside a block,
    // statement() rejects them.
    Program program()
    {
        Program program;
        skipSeparators();
        while (!at(Tok::End)) {
            if (word("option")) {
                next();
                expectWord("explicit");
                program.optionExplicit = true;
            } else if (word("function") || word("sub")) {
                program.procedures.push_back(procedure());
            } else if ((word("private") || word("public")) && (peekWord(1, "function") || peekWord(1, "sub"))) {
                // Private and Public before a procedure are skipped without effect. Before a name
                // they declare variables, which statement() handles.
                next();
                program.procedures.push_back(procedure());
            } else {
                statementInto(program.main);
            }
            // Two statements on one line need a colon between them, and this check enforces it.
            endOfStatement();
            skipSeparators();
        }
        return program;
    }

private:
    const Token& cur() const { return m_t[m_pos]; }
    bool at(Tok type) const { return cur().type == type; }
    bool op(const char* text) const { return cur().type == Tok::Op && cur().text == text; }
    bool word(const char* text) const { return cur().type == Tok::Ident && cur().text == text; }
    bool peekWord(std::size_t ahead, const char* text) const
    {
        return m_pos + ahead < m_t.size() && m_t[m_pos + ahead].type == Tok::Ident && m_t[m_pos + ahead].text == text;
    }
    // The reference stays valid after the position has moved, because the token list does not
    // change during parsing.
    const Token& next() { return m_t[m_pos++]; }
    [[noreturn]] void fail(const std::string& message) const { throw VbCompileError(cur().line, message); }
    void expectOp(const char* text)
    {
        if (!op(text))
            fail(std::string("Expected '") + text + "'");
        next();
    }
    void expectWord(const char* text)
    {
        if (!word(text))
            fail(std::string("Expected '") + text + "'");
        next();
    }
    std::string identifier()
    {
        if (!at(Tok::Ident) || reserved(cur().text))
            fail("Expected identifier");
        return next().text;
    }
    // These words cannot be names, because expressions have to stop in front of them. Words such
    // as error, resume and explicit are recognised by their place in a statement and remain usable
    // as names.
    static bool reserved(const std::string& w)
    {
        static const char* const kWords[]
            = { "if",    "then",     "else", "elseif", "end",  "for",    "to",     "step", "next", "each",
                "in",    "do",       "loop", "while",  "wend", "until",  "select", "case", "dim",  "redim",
                "const", "function", "sub",  "exit",   "call", "set",    "and",    "or",   "not",  "xor",
                "eqv",   "imp",      "mod",  "is",     "new",  "option", "on" };
        for (const char* k : kWords) {
            if (w == k)
                return true;
        }
        return false;
    }
    // End counts as a separator here, but skipSeparators does not step over it, so loops that wait
    // for End still find it.
    bool separator() const { return at(Tok::Newline) || op(":") || at(Tok::End); }
    void skipSeparators()
    {
        while (at(Tok::Newline) || op(":"))
            next();
    }
    void endOfStatement()
    {
        if (!separator())
            fail("Expected end of statement");
    }

    std::unique_ptr<Procedure> procedure()
    {
        auto proc = std::make_unique<Procedure>();
        // The line and the kind are read before next() moves off the keyword. The parameter list
        // after the name may be left out.
        proc->line = cur().line;
        proc->isFunction = word("function");
        next();
        proc->name = identifier();
        if (op("(")) {
            next();
            while (!op(")")) {
                Param param;
                if (word("byval")) {
                    // ByRef leaves the default of Param as it is. callProcedure uses the flag to
                    // choose between binding the caller's variable and copying its value.
                    param.byRef = false;
                    next();
                } else if (word("byref")) {
                    next();
                }
                param.name = identifier();
                if (op("(")) { // an array parameter: name()
                    next();
                    expectOp(")");
                }
                proc->params.push_back(param);
                if (!op(","))
                    break;
                next();
            }
            expectOp(")");
        }
        const char* kind = proc->isFunction ? "function" : "sub";
        // Nested statements consume their own End If and End Select, so the first End left at the
        // start of a statement closes this procedure. The word after it must match, so a Function
        // cannot close with End Sub.
        proc->body = block({ "end" });
        expectWord("end");
        expectWord(kind);
        return proc;
    }

    // Statements until one of the stop words (not consumed).
    Block block(std::initializer_list<const char*> stops)
    {
        Block body;
        for (;;) {
            // Separators are skipped first so that a stop word is tested at the start of a
            // statement, before statement() could reject it. The caller consumes it and checks
            // what follows.
            skipSeparators();
            // Running out of tokens here means the block was not closed.
            if (at(Tok::End))
                fail("Expected 'End'");
            for (const char* stop : stops) {
                if (word(stop))
                    return body;
            }
            statementInto(body);
            endOfStatement();
        }
    }

    void statementInto(Block& body)
    {
        auto stmt = statement();
        // Some statements yield no node. Leaving them out keeps null pointers out of the block,
        // whose entries execBlock dereferences unchecked.
        if (stmt)
            body.push_back(std::move(stmt));
    }

    // Takes the line of the current token, so call it before moving past the statement's first
    // word if that line matters.
    std::unique_ptr<Stmt> make(StmtKind kind)
    {
        auto stmt = std::make_unique<Stmt>();
        stmt->kind = kind;
        stmt->line = cur().line;
        return stmt;
    }

    // The first word picks the form, and what matches no keyword is an assignment or a call. A
    // null result means there is nothing to run.
    std::unique_ptr<Stmt> statement()
    {
        if (word("dim") || ((word("private") || word("public")) && !peekWord(1, "function") && !peekWord(1, "sub")))
            return dim(false);
        if (word("redim"))
            return dim(true);
        if (word("const"))
            return constant();
        if (word("if"))
            return ifStatement();
        if (word("for"))
            return forStatement();
        if (word("do"))
            return doStatement();
        if (word("while"))
            return whileStatement();
        if (word("select"))
            return selectStatement();
        if (word("exit")) {
            auto stmt = make(StmtKind::Exit);
            next();
            if (!word("for") && !word("do") && !word("function") && !word("sub"))
                fail("Expected 'For', 'Do', 'Function' or 'Sub'");
            stmt->what = next().text;
            return stmt;
        }
        if (word("on")) {
            auto stmt = make(StmtKind::OnError);
            next();
            expectWord("error");
            if (word("resume")) {
                next();
                expectWord("next");
                stmt->what = "resume";
            } else {
                expectWord("goto");
                // Zero is the one accepted target, so jumps to labels are refused when the script
                // is compiled.
                if (!at(Tok::Number) || cur().text != "0")
                    fail("Expected '0'");
                next();
                stmt->what = "goto0";
            }
            return stmt;
        }
        if (word("set")) {
            auto stmt = make(StmtKind::Set);
            next();
            // postfix() reads the target because expression() would take the = as a comparison.
            stmt->target = postfix();
            expectOp("=");
            stmt->value = expression();
            return stmt;
        }
        if (word("call")) {
            auto stmt = make(StmtKind::Call);
            next();
            stmt->target = postfix();
            return stmt;
        }
        if (word("randomize") || word("erase")) {
            next();
            while (!separator() && !word("else"))
                next();
            return nullptr;
        }
        // block() has already taken the closing words it was waiting for, so one that arrives here
        // has no matching opener.
        if (word("function") || word("sub") || word("end") || word("next") || word("loop") || word("wend")
            || word("else") || word("elseif") || word("case"))
            fail("Unexpected '" + cur().text + "'");
        return assignmentOrCall();
    }

    // An argument in parentheses of its own: its value, never the variable.
    ExprPtr byValue(ExprPtr argument)
    {
        auto value = node(ExprKind::Unary);
        value->op = "+";
        value->left = std::move(argument);
        return value;
    }

    std::unique_ptr<Stmt> assignmentOrCall()
    {
        const int line = cur().line;
        auto target = postfix();
        if (op("=")) {
            auto stmt = make(StmtKind::Assign);
            stmt->line = line;
            next();
            stmt->target = std::move(target);
            stmt->value = expression();
            return stmt;
        }
        auto stmt = make(StmtKind::Call);
        stmt->line = line;
        if (separator() || word("else")) {
            // "Foo (a)" and "Foo(a)" call Foo with the expression "(a)": passed by value. Only
            // "Call Foo(a)" and "Foo a" pass a variable by reference.
            if (target->kind == ExprKind::Call && target->args.size() == 1 && target->args[0])
                target->args[0] = byValue(std::move(target->args[0]));
            stmt->target = std::move(target);
            return stmt;
        }
        // "Foo a, b": the arguments follow without parentheses ("Foo (a), b" too).
        auto call = std::make_unique<Expr>();
        call->kind = ExprKind::Call;
        call->line = line;
        if (target->kind == ExprKind::Call && op(",") && target->args.size() == 1) {
            call->left = std::move(target->left);
            call->args.push_back(byValue(std::move(target->args[0])));
            next();
        } else {
            call->left = std::move(target);
        }
        for (;;) {
            call->args.push_back(expression());
            if (!op(","))
                break;
            next();
        }
        stmt->target = std::move(call);
        return stmt;
    }

    // Serves Dim, ReDim, Private and Public. Bounds are kept as expressions and evaluated when the
    // statement runs, so they may depend on variables. Empty parentheses mark an array without
    // bounds.
    std::unique_ptr<Stmt> dim(bool redim)
    {
        auto stmt = make(redim ? StmtKind::ReDim : StmtKind::Dim);
        next();
        if (redim && word("preserve")) {
            stmt->preserve = true;
            next();
        }
        for (;;) {
            DimVar var;
            var.name = identifier();
            if (op("(")) {
                next();
                var.isArray = true;
                while (!op(")")) {
                    var.bounds.push_back(expression());
                    if (!op(","))
                        break;
                    next();
                }
                expectOp(")");
            }
            // ReDim applies to arrays, so a name without parentheses is refused here and execDim
            // does not meet one.
            if (redim && !var.isArray)
                fail("Expected '('");
            stmt->vars.push_back(std::move(var));
            if (!op(","))
                break;
            next();
        }
        return stmt;
    }

    std::unique_ptr<Stmt> constant()
    {
        auto stmt = make(StmtKind::Const);
        next();
        for (;;) {
            std::string name = identifier();
            expectOp("=");
            // The value stays an expression until the statement runs, so it may use constants
            // defined before it.
            stmt->constants.emplace_back(std::move(name), expression());
            if (!op(","))
                break;
            next();
        }
        return stmt;
    }

    std::unique_ptr<Stmt> ifStatement()
    {
        auto stmt = make(StmtKind::If);
        next();
        auto condition = expression();
        expectWord("then");
        // A line break right after Then selects the block form. An apostrophe comment gives no
        // token, so one after Then does not change the choice.
        if (!at(Tok::Newline)) {
            // One line: If c Then a : b Else c : d
            Block then;
            // Else ends the list and stays for the test below. In If a Then If b Then x Else y the
            // inner If reads the Else first, so it belongs to the nearest If.
            while (!at(Tok::Newline) && !at(Tok::End) && !word("else")) {
                statementInto(then);
                if (op(":"))
                    next();
                else if (!at(Tok::Newline) && !at(Tok::End) && !word("else"))
                    fail("Expected end of statement");
            }
            stmt->branches.emplace_back(std::move(condition), std::move(then));
            if (word("else")) {
                next();
                stmt->hasElse = true;
                while (!at(Tok::Newline) && !at(Tok::End) && !word("end")) {
                    statementInto(stmt->body);
                    if (op(":"))
                        next();
                    else if (!at(Tok::Newline) && !at(Tok::End) && !word("end"))
                        fail("Expected end of statement");
                }
            }
            // End If is optional on a single line; both words are consumed when present.
            if (word("end") && peekWord(1, "if")) {
                next();
                next();
            }
            return stmt;
        }
        // block() leaves the word that stopped it in place, and the code below finds out which of
        // the three it was. Branches stay in source order, which execIf relies on to pick the
        // first true one.
        stmt->branches.emplace_back(std::move(condition), block({ "elseif", "else", "end" }));
        while (word("elseif")) {
            next();
            auto more = expression();
            expectWord("then");
            stmt->branches.emplace_back(std::move(more), block({ "elseif", "else", "end" }));
        }
        if (word("else")) {
            next();
            stmt->hasElse = true;
            stmt->body = block({ "end" });
        }
        expectWord("end");
        expectWord("if");
        return stmt;
    }

    std::unique_ptr<Stmt> forStatement()
    {
        next();
        if (word("each")) {
            auto stmt = make(StmtKind::ForEach);
            next();
            // name() admits a plain variable and nothing else, so assign finds an ordinary name as
            // its target.
            stmt->target = name();
            expectWord("in");
            stmt->value = expression();
            stmt->body = block({ "next" });
            next();
            // The variable's name after Next is optional and is skipped.
            if (at(Tok::Ident) && !reserved(cur().text))
                next();
            return stmt;
        }
        auto stmt = make(StmtKind::For);
        // A plain name is required, because execFor looks the counter up by target->name on each
        // pass.
        stmt->target = name();
        expectOp("=");
        stmt->value = expression();
        expectWord("to");
        stmt->to = expression();
        // Without Step the pointer stays null and execFor counts by 1.
        if (word("step")) {
            next();
            stmt->step = expression();
        }
        stmt->body = block({ "next" });
        next();
        if (at(Tok::Ident) && !reserved(cur().text))
            next();
        return stmt;
    }

    std::unique_ptr<Stmt> doStatement()
    {
        auto stmt = make(StmtKind::Do);
        next();
        if (word("while") || word("until")) {
            stmt->until = word("until");
            next();
            stmt->value = expression();
        }
        stmt->body = block({ "loop" });
        next();
        if (word("while") || word("until")) {
            // The condition may stand at the top or at the bottom, not at both. For the bottom one
            // conditionFirst is cleared, so the body runs once before the first test. With
            // neither, value stays null and the loop needs an exit.
            if (stmt->value)
                fail("Expected end of statement");
            stmt->conditionFirst = false;
            stmt->until = word("until");
            next();
            stmt->value = expression();
        }
        return stmt;
    }

    std::unique_ptr<Stmt> whileStatement()
    {
        // While is stored as a Do node, so execDo runs both and needs no separate code for Wend.
        auto stmt = make(StmtKind::Do);
        next();
        stmt->value = expression();
        stmt->body = block({ "wend" });
        next();
        return stmt;
    }

    std::unique_ptr<Stmt> selectStatement()
    {
        auto stmt = make(StmtKind::Select);
        next();
        expectWord("case");
        stmt->value = expression();
        // Blank lines may stand between the subject and the first Case.
        skipSeparators();
        while (word("case")) {
            next();
            // Case Else has to be the last part: after its block the loop ends and End Select must
            // follow.
            if (word("else")) {
                next();
                stmt->hasElse = true;
                stmt->body = block({ "end" });
                break;
            }
            // One Case may list several values, as in Case 1, 2. They share a block, and
            // execSelect tries them from left to right.
            std::vector<ExprPtr> values;
            for (;;) {
                values.push_back(expression());
                if (!op(","))
                    break;
                next();
            }
            endOfStatement();
            stmt->cases.emplace_back(std::move(values), block({ "case", "end" }));
        }
        expectWord("end");
        expectWord("select");
        return stmt;
    }

    // Records the line of the current token, so it is called before that token is consumed.
    ExprPtr node(ExprKind kind)
    {
        auto e = std::make_unique<Expr>();
        e->kind = kind;
        e->line = cur().line;
        return e;
    }

    ExprPtr name()
    {
        auto e = node(ExprKind::Name);
        e->name = identifier();
        return e;
    }

    ExprPtr binary(std::string op, ExprPtr left, ExprPtr right)
    {
        auto e = std::make_unique<Expr>();
        e->kind = ExprKind::Binary;
        // The position is already past the right operand, so the line is taken from the left one.
        e->line = left->line;
        e->op = std::move(op);
        e->left = std::move(left);
        e->right = std::move(right);
        return e;
    }

    // Lowest to highest: Imp, Eqv, Xor, Or, And, Not, comparisons, &, + -, Mod, \, * /, unary -, ^.
    ExprPtr expression() { return logical(0); }

    // One method serves the five word operators, with level 0 the weakest. For a Or b And c, level
    // 3 reads a, sees or, and asks level 4 for the right side, which returns b And c as one node.
    // The loop groups equal operators from the left.
    ExprPtr logical(int level)
    {
        static const char* const kLevels[] = { "imp", "eqv", "xor", "or", "and" };
        if (level == 5)
            return notExpr();
        auto left = logical(level + 1);
        while (word(kLevels[level])) {
            next();
            left = binary(kLevels[level], std::move(left), logical(level + 1));
        }
        return left;
    }

    // Not covers a whole comparison, so Not a = b means Not (a = b). Calling itself allows Not Not
    // a.
    ExprPtr notExpr()
    {
        if (word("not")) {
            auto e = node(ExprKind::Unary);
            next();
            e->op = "not";
            e->left = notExpr();
            return e;
        }
        return comparison();
    }

    // An = met here tests equality, since assignmentOrCall has consumed the one that assigns: x =
    // a = b stores the result of a = b.
    ExprPtr comparison()
    {
        auto left = concat();
        while (op("=") || op("<>") || op("<") || op(">") || op("<=") || op(">=") || word("is")) {
            const std::string o = next().text;
            left = binary(o, std::move(left), concat());
        }
        return left;
    }

    // Weaker than + and -, so "a" & 1 + 2 adds first and gives a3.
    ExprPtr concat()
    {
        auto left = additive();
        while (op("&")) {
            next();
            left = binary("&", std::move(left), additive());
        }
        return left;
    }

    // Equal operators group from the left: 10 - 4 - 3 is 6 - 3 = 3, not 10 - 1.
    ExprPtr additive()
    {
        auto left = modulo();
        while (op("+") || op("-")) {
            const std::string o = next().text;
            left = binary(o, std::move(left), modulo());
        }
        return left;
    }

    ExprPtr modulo()
    {
        auto left = intDivision();
        while (word("mod")) {
            next();
            left = binary("mod", std::move(left), intDivision());
        }
        return left;
    }

    ExprPtr intDivision()
    {
        auto left = multiplicative();
        while (op("\\")) {
            next();
            left = binary("\\", std::move(left), multiplicative());
        }
        return left;
    }

    ExprPtr multiplicative()
    {
        auto left = unary();
        while (op("*") || op("/")) {
            const std::string o = next().text;
            left = binary(o, std::move(left), unary());
        }
        return left;
    }

    // The sign covers a whole power: -2 ^ 2 is -(2 ^ 2) = -4. As the operands of * and / are read
    // through here, 2 * -3 needs no parentheses.
    ExprPtr unary()
    {
        if (op("-") || op("+")) {
            const bool minus = op("-");
            auto e = node(ExprKind::Unary);
            next();
            e->op = minus ? "-" : "+";
            e->left = unary();
            return e;
        }
        return power();
    }

    // Powers group from the left: 2 ^ 3 ^ 2 is 8 ^ 2 = 64.
    ExprPtr power()
    {
        auto left = postfix();
        while (op("^")) {
            next();
            // -2 after ^ binds to the exponent
            ExprPtr right;
            // postfix() and not unary() reads the exponent, so the minus does not swallow a
            // further power: 2 ^ -1 ^ 2 is (2 ^ -1) ^ 2 = 0.25.
            if (op("-")) {
                auto e = node(ExprKind::Unary);
                next();
                e->op = "-";
                e->left = postfix();
                right = std::move(e);
            } else {
                right = postfix();
            }
            left = binary("^", std::move(left), std::move(right));
        }
        return left;
    }

    // Extends a primary from left to right, with the result so far becoming the left child:
    // a.b(1).c is member c of the call of a.b. Whether parentheses mean a call or an array index
    // is left to evalCall, which can see the variables.
    ExprPtr postfix()
    {
        ExprPtr e = primary();
        for (;;) {
            if (op("(")) {
                auto call = node(ExprKind::Call);
                next();
                call->left = std::move(e);
                while (!op(")")) {
                    if (op(",")) { // a missing argument
                        // The null keeps the place of the argument: f(1,,3) stores 1, null and 3,
                        // and the interpreter passes Empty for the null.
                        call->args.push_back(nullptr);
                        next();
                        continue;
                    }
                    call->args.push_back(expression());
                    if (!op(","))
                        break;
                    next();
                }
                expectOp(")");
                e = std::move(call);
            } else if (op(".")) {
                auto member = node(ExprKind::Member);
                next();
                if (!at(Tok::Ident))
                    fail("Expected identifier");
                // Reserved words are accepted after a dot, so a member may be named next or end.
                member->name = next().text;
                member->left = std::move(e);
                e = std::move(member);
            } else {
                return e;
            }
        }
    }

    ExprPtr primary()
    {
        if (at(Tok::Number) || at(Tok::String)) {
            auto e = node(ExprKind::Literal);
            e->literal = next().value;
            return e;
        }
        if (op("(")) {
            next();
            auto e = expression();
            expectOp(")");
            return e;
        }
        if (word("true") || word("false")) {
            auto e = node(ExprKind::Literal);
            e->literal = VbValue::Bool(next().text == "true");
            return e;
        }
        if (word("empty") || word("null") || word("nothing")) {
            auto e = node(ExprKind::Literal);
            const std::string w = next().text;
            e->literal = w == "null" ? VbValue::null() : w == "nothing" ? VbValue::nothing() : VbValue {};
            return e;
        }
        if (word("new")) {
            auto e = node(ExprKind::New);
            next();
            e->name = identifier();
            return e;
        }
        if (at(Tok::Ident) && !reserved(cur().text))
            return name();
        fail(at(Tok::Newline) || at(Tok::End) ? "Expected expression" : "Syntax error near '" + cur().text + "'");
    }

    std::vector<Token> m_t;
    std::size_t m_pos = 0;
};

} // namespace

Program parse(const std::string& source)
{
    return Parser(tokenize(source)).program();
}

} // namespace gw::vbscript
