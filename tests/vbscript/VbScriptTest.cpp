/*
 * Runs small VBScript sources through the script host and checks the text they return or the way
 * they fail. Most tests are tables of cases: function() wraps statements and a result expression
 * into a function F, run() calls F with a text, and expectAll() compares the answers. The others
 * pass whole sources to run(), for several procedures or for errors. Each call goes through the
 * host of the current thread, so the last test can also show that a stopped script does not spoil
 * the next one.
 */
#include "core/collect/scripts/ScriptHost.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

using gw::collect::ScriptHost;

namespace {

// Loads the source and calls its function F; other procedures are reached only through F. By
// default F gets one empty string, which suits scripts that ignore their input, and ten seconds to
// finish.
ScriptHost::Result run(const std::string& source, const std::vector<std::string>& args = { "" },
                       std::chrono::milliseconds limit = std::chrono::seconds(10))
{
    return ScriptHost::forThisThread().call(ScriptHost::Language::VBScript, source, "F", args, limit);
}

// F(t) = the expression, with the given statements before it.
std::string function(const std::string& body, const std::string& result)
{
    // VBScript ends a statement at the line end, so the body sits on lines of its own. An empty
    // body just leaves a blank line. Assigning to the function's name sets what it returns.
    return "Function F(t)\r\n" + body + "\r\nF = " + result + "\r\nEnd Function\r\n";
}

// One table row: body holds the statements, result the expression F returns, input the argument t,
// and expected the result as text.
struct Case
{
    const char* body;
    const char* result;
    const char* input;
    const char* expected;
};

// Uses EXPECT, so one failing row does not hide those after it. The messages quote body and result
// because rows have no names.
void expectAll(const std::vector<Case>& cases)
{
    for (const auto& c : cases) {
        const auto r = run(function(c.body, c.result), { c.input });
        EXPECT_EQ(r.outcome, ScriptHost::Outcome::Ok) << c.body << " / " << c.result << ": " << r.text;
        EXPECT_EQ(r.text, c.expected) << c.body << " / " << c.result;
    }
}

} // namespace

// In a one-line If the statements joined by a colon all belong to their branch, so the empty input
// sets both r and s and gives 12. The loop from 10 by -3 stops after 1, as -2 is past the end. The
// While loop ends at 8, the first value not below 7, and the Do loop runs 10, 6, 2, -2 because it
// tests after its body.
TEST(VbScript, StatementForms)
{
    // Dim a(2) names the highest index, not the size, so a(0) to a(2) exist and UBound is 2.
    // Assigning an array copies it: b(0) = 5 leaves a(0) at 1, which gives 15. ReDim Preserve
    // keeps a(1) while the array grows. Names ignore case, so K and k are one constant.
    expectAll({
        { "If t = \"a\" Then\r\n r = \"A\"\r\nElseIf t = \"b\" Then\r\n r = \"B\"\r\nElse\r\n r = \"?\"\r\nEnd If", "r",
          "b", "B" },
        { "If Len(t) > 2 Then r = \"long\" Else r = \"short\"", "r", "abcd", "long" },
        { "If t = \"\" Then r = 1 : s = 2 Else r = 3", "r & s", "", "12" },
        { "For i = 10 To 1 Step -3 : r = r & i & \",\" : Next", "r", "", "10,7,4,1," },
        { "For i = 1 To 10\r\n If i = 4 Then Exit For\r\n r = r & i\r\nNext", "r", "", "123" },
        { "For Each w In Split(t, \" \")\r\n r = UCase(w) & r\r\nNext", "r", "a b c", "CBA" },
        { "i = 0\r\nDo While i < 3\r\n i = i + 1\r\nLoop", "i", "", "3" },
        { "i = 10\r\nDo\r\n i = i - 4\r\nLoop Until i < 0", "i", "", "-2" },
        { "i = 0\r\nDo\r\n i = i + 1\r\n If i = 5 Then Exit Do\r\nLoop", "i", "", "5" },
        { "i = 0\r\nWhile i < 7\r\n i = i + 2\r\nWend", "i", "", "8" },
        { "Select Case t\r\nCase \"x\", \"y\"\r\n r = 1\r\nCase \"z\"\r\n r = 2\r\nCase Else\r\n r = 3\r\nEnd Select",
          "r", "y", "1" },
        { "Select Case Len(t)\r\nCase 1\r\n r = \"one\"\r\nCase Else\r\n r = \"many\"\r\nEnd Select", "r", "abc",
          "many" },
        { "Dim a(2)\r\na(0) = \"x\" : a(2) = \"z\"", "a(0) & UBound(a) & a(2)", "", "x2z" },
        { "Dim a()\r\nReDim a(1)\r\na(1) = \"k\"\r\nReDim Preserve a(3)\r\na(3) = \"m\"", "a(1) & a(3) & UBound(a)", "",
          "km3" },
        { "Dim g(1, 2)\r\ng(1, 2) = 9", "g(1, 2) & UBound(g, 1) & UBound(g, 2)", "", "912" },
        { "a = Array(1, 2)\r\nb = a\r\nb(0) = 5", "a(0) & b(0)", "", "15" },
        { "Const K = \"c\"", "K & k", "", "cc" },
        { "x = 1 + _\r\n  2 ' comment\r\nRem another", "x", "", "3" },
        { "MyVar = 4", "myvar * MYVAR", "", "16" },
        { "Set re = New RegExp\r\nSet same = re", "TypeName(re) & (re Is same)", "", "IRegExp2True" },
        { "x = Empty", "IsEmpty(x) & IsNull(Null) & (Nothing Is Nothing)", "", "TrueTrueTrue" },
    });
}

TEST(VbScript, ProceduresPassByReferenceUnlessByVal)
{
    const auto r = run("Sub Inc(x)\r\n x = x + 1\r\nEnd Sub\r\n"
                       "Sub IncV(ByVal x)\r\n x = x + 1\r\nEnd Sub\r\n"
                       "Function Twice(ByRef s)\r\n Twice = s & s\r\n If s = \"\" Then Exit Function\r\n"
                       " s = \"changed\"\r\nEnd Function\r\n"
                       "Function F(t)\r\n n = 1\r\n Inc n\r\n Call Inc(n)\r\n IncV n\r\n"
                       // A lone argument in parentheses is an expression: its value goes, not n.
                       " Inc (n)\r\n Inc(n)\r\n"
                       " u = t\r\n d = Twice(u)\r\n F = n & \"|\" & d & \"|\" & u\r\nEnd Function\r\n",
                       { "ab" });
    // n goes from 1 to 3 through the first two calls; IncV and the parenthesised calls change only
    // a copy. Twice gets u by reference: it returns abab and leaves "changed" in u.
    EXPECT_EQ(r.text, "3|abab|changed");
}

TEST(VbScript, AFunctionCallsItselfByName)
{
    // Inside Fact the bare name on the left sets the result, while the name with an argument on
    // the right is a call. From 8! = 40320 on the product exceeds 32767, the largest Integer, so
    // the arithmetic has to widen by itself.
    const auto r
        = run("Function Fact(n)\r\n If n <= 1 Then\r\n  Fact = 1\r\n Else\r\n  Fact = n * Fact(n - 1)\r\n End If\r\n"
              "End Function\r\nFunction F(t)\r\n F = Fact(CInt(t))\r\nEnd Function\r\n",
              { "10" });
    EXPECT_EQ(r.text, "3628800") << r.text;
}

// + adds as soon as one side is a number and joins two strings, while & always joins. Null makes a
// sum Null, which comes back as empty text, but & treats it as an empty string. ^ binds tighter
// than the minus sign, so -2 ^ 2 is -4. And and Or work on bits when given numbers: 6 And 3 is 2,
// 6 Or 3 is 7.
TEST(VbScript, OperatorsAndConversions)
{
    // A half is rounded to the even neighbour: 2.5 gives 2, 3.5 gives 4 and 0.125 to two places
    // gives 0.12. Int goes down to -3 where Fix cuts to -2. The VarType row is three numbers run
    // together: 8 for a string, 1 for Null, 8204 for an array. Hex(-1) has four digits because -1
    // is a 16-bit Integer.
    expectAll({
        { "", "\"1\" + 2", "", "3" },
        { "", "\"1\" & 2", "", "12" },
        { "", "\"a\" + \"b\"", "", "ab" },
        { "", "Null & \"x\"", "", "x" },
        { "", "Null + 1", "", "" },
        { "", "IsNull(Null + 1)", "", "True" },
        { "", "7 \\ 2 & \" \" & 7 Mod 3 & \" \" & 2 ^ 10 & \" \" & -2 ^ 2", "", "3 1 1024 -4" },
        { "", "1 / 4 & \" \" & 10 / 4", "", "0.25 2.5" },
        { "", "(1 < 2) & (\"b\" > \"a\") & (3 = \"3\")", "", "TrueTrueTrue" },
        { "", "(True And False) & (True Or False) & (True Xor True) & (Not False)", "", "FalseTrueFalseTrue" },
        { "", "(6 And 3) & \" \" & (6 Or 3) & \" \" & (False Eqv False) & \" \" & (True Imp False)", "",
          "2 7 True False" },
        { "", "CInt(2.5) & CInt(3.5) & CInt(\"-2.5\")", "", "24-2" },
        { "", "Round(2.5) & \" \" & Round(3.5) & \" \" & Round(0.125, 2) & \" \" & Int(-2.5) & \" \" & Fix(-2.5)", "",
          "2 4 0.12 -3 -2" },
        { "", "CStr(True) & \" \" & CStr(0.1) & \" \" & CDbl(\"1e3\") & \" \" & CLng(\"12\")", "", "True 0.1 1000 12" },
        { "", "CBool(\"true\") & CBool(0) & CBool(2)", "", "TrueFalseTrue" },
        { "", "TypeName(1) & TypeName(100000) & TypeName(1.5) & TypeName(\"x\") & TypeName(Empty)", "",
          "IntegerLongDoubleStringEmpty" },
        { "", "VarType(\"x\") & VarType(Null) & VarType(Array())", "", "818204" },
        { "", "IsNumeric(\"12.5\") & IsNumeric(\"abc\") & IsNumeric(\" 3 \")", "", "TrueFalseTrue" },
        { "", "Hex(255) & \" \" & Hex(-1) & \" \" & Oct(8) & \" \" & &HFF", "", "FF FFFF 10 255" },
    });
}

// Lengths and positions count characters, not UTF-8 bytes: the three Chinese characters give Len
// 3. InStr gives 0 for no match, so 36205 reads as 3, 6, 2, 0 and 5; InStrRev searches from the
// end but still counts from the front.
TEST(VbScript, StringBuiltinsCountCharactersFromOne)
{
    // Mid past the end gives an empty string, and too large a length is cut to what is there. A
    // limit of 2 makes Split leave the rest whole, "b,c", and splitting an empty string gives an
    // array whose UBound is -1. Comparison is by character code unless text mode is asked for, so
    // a sorts after B, yet equals A in text mode.
    expectAll({
        { "", "Mid(t, 3) & \"|\" & Mid(t, 9) & \"|\" & Mid(t, 2, 10) & \"|\" & Left(t, 10) & \"|\" & Right(t, 2)",
          "abcdef", "cdef||bcdef|abcdef|ef" },
        { "", "Len(t) & Mid(t, 2, 1) & Left(t, 1)", "中文字", "3文中" },
        { "", "InStr(t, \"c\") & InStr(4, t, \"c\") & InStr(1, t, \"B\", 1) & InStr(t, \"z\") & InStrRev(t, \"b\")",
          "abcabc", "36205" },
        // The result of Replace begins at start.
        { "", "Replace(t, \"X\", \"-\", 3)", "aXbXcX", "b-c-" },
        { "", "Replace(t, \"X\", \"-\", 1, 2)", "aXbXcX", "a-b-cX" },
        { "", "Replace(t, \"x\", \"-\", 1, -1, vbTextCompare)", "AxBX", "A-B-" },
        { "", "Replace(t, \"x\", \"-\")", "AxBX", "A-BX" },
        { "a = Split(t, \",\")", "UBound(a) & \"[\" & a(2) & \"]\"", "a,b,,c", "3[]" },
        { "a = Split(t, \",\", 2)", "UBound(a) & a(1)", "a,b,c", "1b,c" },
        { "a = Split(\"\")", "UBound(a)", "", "-1" },
        { "", "Join(Split(t), \"-\")", "a b c", "a-b-c" },
        { "", "Join(Filter(Array(\"ab\", \"cd\", \"abc\"), \"ab\"), \"|\")", "", "ab|abc" },
        { "", "UCase(t) & LCase(\"ÀB\") & \"[\" & Trim(\"  x \") & \"]\" & StrReverse(\"abc\")", "ab", "ABàb[x]cba" },
        { "", "StrComp(\"a\", \"B\") & StrComp(\"a\", \"A\", 1) & \"[\" & Space(2) & \"]\" & String(3, \"ab\")", "",
          "10[  ]aaa" },
        { "", "Chr(65) & Asc(\"A\") & ChrW(20013) & AscW(\"中\")", "", "A65中20013" },
        { "", "Escape(\"a b&中\") & \" \" & Unescape(\"%u4E2D%41\")", "", "a%20b%26%u4E2D 中A" },
        { "", "vbCrLf = Chr(13) & Chr(10)", "", "True" },
        { "", "FormatNumber(1234.5) & \" \" & FormatNumber(1234.567, 1)", "", "1,234.50 1,234.6" },
    });
}

// Weekday counts from Sunday as 1, so 2 is a Monday. Adding a month to 31 January stops at the
// last day of February instead of running into March. A date without a time prints without one,
// and Second gives 5, not 05.
TEST(VbScript, Dates)
{
    expectAll({
        { "d = DateSerial(2026, 12, 14)", "Year(d) & \"-\" & Month(d) & \"-\" & Day(d) & \" \" & Weekday(d)", "",
          "2026-12-14 2" },
        { "d = DateAdd(\"m\", 1, DateSerial(2026, 1, 31))", "CStr(d)", "", "2026-02-28" },
        { "", "DateDiff(\"d\", DateSerial(2026, 1, 1), DateSerial(2026, 12, 31))", "", "364" },
        { "d = CDate(\"2026-12-14 08:30:05\")", "Hour(d) & \":\" & Minute(d) & \":\" & Second(d)", "", "8:30:5" },
        { "", "IsDate(\"2026-12-14\") & IsDate(\"soon\")", "", "TrueFalse" },
        { "", "Year(Now) > 2000", "", "True" },
        { "d = #2026-12-14 08:30:00#", "Day(d) & \" \" & Hour(d) & \" \" & (d > #2026-01-01#)", "", "14 8 True" },
    });
}

TEST(VbScript, RegExpWithSubmatchesAndGlobalReplace)
{
    expectAll({
        { "Set re = New RegExp\r\nre.Pattern = \"(\\w+)@(\\w+)\\.com\"\r\nre.Global = True\r\n"
          "Set ms = re.Execute(t)",
          "ms.Count & \"|\" & ms(1).SubMatches(0) & \"|\" & ms.Item(0).SubMatches(1) & \"|\" & ms(1).FirstIndex & \"|\""
          " & ms(0).Length",
          "a@b.com, cc@dd.com", "2|cc|b|9|7" },
        { "Set re = New RegExp\r\nre.Pattern = \"(\\w+)@(\\w+)\"\r\nre.Global = True", "re.Replace(t, \"$2 at $1\")",
          "a@b c@d", "b at a d at c" },
        { "Set re = New RegExp\r\nre.Pattern = \"o\"", "re.Replace(t, \"0\")", "foo", "f0o" },
        { "Set re = New RegExp\r\nre.Pattern = \"^ab\"\r\nre.IgnoreCase = True", "re.Test(t) & re.Test(\"xab\")", "ABC",
          "TrueFalse" },
        { "Set re = New RegExp\r\nre.Pattern = \"^\\d+$\"\r\nre.Multiline = True\r\nre.Global = True\r\n"
          "For Each m In re.Execute(t)\r\n r = r & m.Value & \";\"\r\nNext",
          "r", "12\nab\n34", "12;34;" },
        { "Set re = New RegExp\r\nre.Pattern = \"中(.)\"\r\nre.Global = True", "re.Replace(t, \"[$1]\")", "一中文中字",
          "一[文][字]" },
        { "Set re = New RegExp\r\nre.Pattern = \"x*\"\r\nre.Global = True", "re.Replace(t, \"-\")", "ab", "-a-b-" },
    });
}

TEST(VbScript, ErrorsResumeNextAndErrObject)
{
    // The results run error numbers together. In the first row 11 is division by zero, and the 0
    // at its end shows that Err.Clear reset the number. In the last row 13 is the type mismatch,
    // and On Error GoTo 0 has also cleared Err, hence 130.
    expectAll({
        { "On Error Resume Next\r\nx = 1 / 0\r\nr = Err.Number & \" \" & Err.Description\r\nErr.Clear",
          "r & Err.Number", "", "11 Division by zero0" },
        { "On Error Resume Next\r\nErr.Raise 1000, \"me\", \"mine\"", "Err.Number & Err.Source & Err.Description", "",
          "1000memine" },
        { "On Error Resume Next\r\nx = CInt(\"abc\")\r\nr = Err.Number\r\nOn Error GoTo 0", "r & Err.Number", "",
          "130" },
    });
    // A runtime error ends the call; its message names the line.
    const auto failed = run("Function F(t)\r\n x = 1\r\n y = x / 0\r\n F = y\r\nEnd Function\r\n");
    EXPECT_EQ(failed.outcome, ScriptHost::Outcome::RuntimeError);
    // Lines count from 1 at the top of the source, and the division is on the third.
    EXPECT_NE(failed.text.find("line 3"), std::string::npos) << failed.text;
    EXPECT_NE(failed.text.find("Division by zero"), std::string::npos) << failed.text;
    // Option Explicit turns the undeclared name into an error, but only when the line runs, so the
    // outcome is a runtime error and not a load error.
    const auto undefined = run("Option Explicit\r\nFunction F(t)\r\n F = nope\r\nEnd Function\r\n");
    EXPECT_EQ(undefined.outcome, ScriptHost::Outcome::RuntimeError);
    EXPECT_NE(undefined.text.find("Variable is undefined"), std::string::npos) << undefined.text;
    // The source loads, but there is no F to call, and that counts as a runtime error too.
    EXPECT_EQ(run("Function G(t)\r\nEnd Function\r\n").outcome, ScriptHost::Outcome::RuntimeError);
    // CreateObject fails inside the script, so the script does not get hold of the file system
    // object.
    const auto object = run(function("Set o = CreateObject(\"Scripting.FileSystemObject\")", "1"));
    EXPECT_EQ(object.outcome, ScriptHost::Outcome::RuntimeError);
    EXPECT_NE(object.text.find("can't create object"), std::string::npos) << object.text;
}

TEST(VbScript, SourceThatDoesNotCompileIsALoadError)
{
    // In order: an expression broken off, an If block without End If, the Case forms with To and
    // with Is, which VBScript does not have, and a string left open.
    for (const char* source : {
             "Function F(t)\r\n F = (1 + \r\nEnd Function\r\n",
             "Function F(t)\r\n If t Then\r\n F = 1\r\nEnd Function\r\n",
             "Function F(t)\r\nSelect Case t\r\nCase 1 To 5\r\n F = 1\r\nEnd Select\r\nEnd Function\r\n",
             "Function F(t)\r\nSelect Case t\r\nCase Is > 5\r\n F = 1\r\nEnd Select\r\nEnd Function\r\n",
             "Function F(t)\r\n F = \"open\r\nEnd Function\r\n",
         }) {
        const auto r = run(source);
        EXPECT_EQ(r.outcome, ScriptHost::Outcome::LoadError) << source << ": " << r.text;
        EXPECT_NE(r.text.find("line"), std::string::npos) << r.text;
    }
}

TEST(VbScript, RunawayAndMemoryBombsAreStoppedAndTheNextCallWorks)
{
    // The loop has no exit and no error, so only the time limit can end it. One second keeps the
    // test short.
    const auto forever = run("Function F(t)\r\nDo\r\nLoop\r\nEnd Function\r\n", { "" }, std::chrono::seconds(1));
    EXPECT_EQ(forever.outcome, ScriptHost::Outcome::RuntimeError);
    // s doubles in each round, so about thirty rounds would reach a thousand million characters.
    // On Error Resume Next is there to show that the script cannot swallow the memory error and
    // carry on.
    const auto bomb
        = run("Function F(t)\r\nOn Error Resume Next\r\ns = \"x\"\r\nDo\r\n s = s & s\r\nLoop\r\nEnd Function\r\n",
              { "" }, std::chrono::seconds(30)); // the memory cap ends it long before, even on a loaded machine
    EXPECT_EQ(bomb.outcome, ScriptHost::Outcome::RuntimeError);
    // The word in the message tells this stop from one by the time limit, which has the same
    // outcome.
    EXPECT_NE(bomb.text.find("memory"), std::string::npos) << bomb.text;
    // Recursion without an end has to come back as a runtime error instead of overflowing the
    // stack of the test process.
    const auto deep
        = run("Function R(n)\r\n R = R(n + 1)\r\nEnd Function\r\nFunction F(t)\r\n F = R(1)\r\nEnd Function\r\n");
    EXPECT_EQ(deep.outcome, ScriptHost::Outcome::RuntimeError);
    // Runs on the same thread, and so on the same host, as the three stopped scripts.
    EXPECT_EQ(run(function("", "t & \"!\""), { "ok" }).text, "ok!");
}
