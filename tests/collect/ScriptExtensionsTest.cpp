/*
 * Checks the extension scripts that rewrite a text. Each extension is a pair of files in the
 * extensions folder of a temporary home: an .ini with language, function name and arguments, and a
 * .script with the code. runScriptList() takes a text, extension names one per line and a token
 * list, and passes the result of each script on to the next. The tests cover chaining, arguments,
 * failures, the time limit, extensions found without being written here, and quote items that send
 * their value through a script.
 */
#include "../store/TempHome.h"
#include "core/collect/items/QuoteAction.h"
#include "core/collect/scripts/Extension.h"
#include "core/collect/scripts/ExtensionManifest.h"
#include "core/collect/scripts/ScriptError.h"
#include "core/store/Home.h"
#include "core/store/IniFile.h"

#include <gtest/gtest.h>

#include <fstream>

using namespace gw::collect;
using gw::text::TokenList;

namespace {

class ScriptExtensions : public testing::Test
{
protected:
    // An empty script writes the .ini alone, which sets up the case of a missing script file.
    // Binary mode keeps the CRLFs as given, and each temporary stream closes at the end of its
    // statement, so the files are complete before a script runs.
    void extension(const std::string& name, const std::string& ini, const std::string& script)
    {
        std::ofstream(gw::store::Home::extensionsPath() / (name + ".ini"), std::ios::binary) << ini;
        if (!script.empty())
            std::ofstream(gw::store::Home::extensionsPath() / (name + ".script"), std::ios::binary) << script;
    }

    // LanguageID 0 selects JScript. Further sections, such as the argument lists, are appended
    // after the function name.
    static std::string jscript(const std::string& function, const std::string& sections = {})
    {
        return "[ScriptInfo]\r\nLanguageID=0\r\nFunctionName=" + function + "\r\n" + sections;
    }

    TempHome m_home;
    // Declared after m_home so that the temporary home exists before ensure() runs; members are
    // initialised in declaration order.
    std::filesystem::path m_homePath = gw::store::Home::ensure();
};

TEST_F(ScriptExtensions, ChainsExtensionsAndSkipsMissingOnes)
{
    extension("Upper", jscript("up"), "function up(t) { return t.toUpperCase(); }");
    extension("Wrap", jscript("wrap"), "function wrap(t) { return '[' + t + ']'; }");
    // An extension without a script file and one whose script is only white space are skipped like
    // an unknown name: the text passes through unchanged, and Wrap still gets "abc".
    extension("NoScript", jscript("x"), "");
    extension("Blank", jscript("x"), "  \r\n ");
    const TokenList tokens;
    EXPECT_EQ(runScriptList("abc", "", tokens), "abc");
    EXPECT_EQ(runScriptList("abc", " \r\n", tokens), "abc");
    EXPECT_EQ(runScriptList("abc", "Upper\r\nWrap", tokens), "[ABC]");
    EXPECT_EQ(runScriptList("abc", "Missing\r\nNoScript\r\nBlank\r\nWrap", tokens), "[abc]");
    // Names only name files in the extensions folder.
    extension("../Escaped", jscript("wrap"), "function wrap(t) { return 'escaped'; }");
    EXPECT_EQ(runScriptList("abc", "../Escaped", tokens), "abc");
}

TEST_F(ScriptExtensions, PassesPrivateThenPublicValuesAndDecodedTokens)
{
    // The script receives the text first, then the private values, then the public ones, although
    // the public section comes first in the file. The second "plain" and the empty value are
    // dropped, which leaves four arguments.
    extension("Args",
              jscript("args",
                      "[Public]\r\nlast={CurrentURL}\r\n[Private]\r\nsite={sitename}\r\nplain=literal\r\n"
                      "plain=again\r\nempty=\r\n"),
              "function args() { return Array.prototype.slice.call(arguments).join('|'); }");
    TokenList tokens;
    // The token is found although the .ini spells it in lower case, and the equals sign inside the
    // value reaches the script intact.
    tokens.setValue("{SiteName}", "规则=一");
    tokens.setValue("{CurrentURL}", "http://a/?x=1");
    EXPECT_EQ(runScriptList("正文", "Args", tokens), "正文|规则=一|literal|http://a/?x=1");

    ExtensionManifest settings;
    settings.read(gw::store::Home::extensionsPath() / "Args.ini");
    // The manifest keeps the tokens unreplaced; the values are filled in when the script is run.
    EXPECT_EQ(settings.privateArguments.text(), "site={sitename}\r\nplain=literal\r\n");
    EXPECT_EQ(settings.languageId, ExtensionManifest::kJScript);
}

TEST_F(ScriptExtensions, RuntimeFailuresGiveEmptyTextAndLoadFailuresRaise)
{
    extension("Throws", jscript("f"), "function f(t) { throw new Error('boom'); }");
    extension("NoFunction", jscript("missing"), "function f(t) { return t; }");
    extension("Nothing", jscript("f"), "function f(t) { }");
    extension("Number", jscript("f"), "function f(t) { return 6 * 7; }");
    extension("Broken", jscript("f"), "function f(t) { return (; }");
    extension("Vb", "[ScriptInfo]\r\nFunctionName=f\r\n", "Function f(t)\r\n f = t\r\nEnd Function\r\n");
    extension("Odd", "[ScriptInfo]\r\nLanguageID=7\r\nFunctionName=f\r\n", "function f(t) { return t; }");
    const TokenList tokens;
    // A script that throws, lacks its function or returns nothing gives an empty text, not the
    // original one. Text put through such a script is lost to the caller.
    EXPECT_EQ(runScriptList("abc", "Throws", tokens), "");
    EXPECT_EQ(runScriptList("abc", "NoFunction", tokens), "");
    EXPECT_EQ(runScriptList("abc", "Nothing", tokens), "");
    EXPECT_EQ(runScriptList("abc", "Number", tokens), "42");
    // A script that does not compile raises instead. The error is caught by hand because its
    // message must also name the extension.
    try {
        runScriptList("abc", "Broken", tokens);
        FAIL() << "a script that does not compile ran";
    } catch (const ScriptError& e) {
        EXPECT_NE(std::string(e.what()).find("Broken"), std::string::npos) << e.what();
    }
    // No languageId is VBScript; an unknown one is refused every time, after any other language.
    EXPECT_EQ(runScriptList("abc", "Vb", tokens), "abc");
    EXPECT_THROW(runScriptList("abc", "Odd", tokens), ScriptError);
    EXPECT_EQ(runScriptList("abc", "Number", tokens), "42");
    EXPECT_THROW(runScriptList("abc", "Odd", tokens), ScriptError);
}

TEST_F(ScriptExtensions, ARunawayScriptIsStoppedAndTheNextCallWorks)
{
    // The limit is read from the settings file, so it is saved there before the first script runs.
    auto settings = gw::store::IniFile::load(gw::store::Home::settingsPath());
    settings.writeInteger("SysConf", "ScriptTimeout", 1);
    settings.save(gw::store::Home::settingsPath());
    extension("Forever", jscript("f"), "function f(t) { while (true) {} }");
    // Doubles its string on each turn, so it grows in memory as well as running on. Echo is called
    // after each stopped script to show that the next call starts clean.
    extension("Greedy", jscript("f"), "function f(t) { var s = 'x'; while (true) s = s + s; }");
    extension("Echo", jscript("f"), "function f(t) { return t + '!'; }");
    const TokenList tokens;
    EXPECT_EQ(runScriptList("abc", "Forever", tokens), "");
    EXPECT_EQ(runScriptList("abc", "Echo", tokens), "abc!");
    EXPECT_EQ(runScriptList("abc", "Greedy", tokens), "");
    EXPECT_EQ(runScriptList("中文", "Echo", tokens), "中文!");
}

TEST_F(ScriptExtensions, ShippedExamplesAndQuoteItems)
{
    TokenList tokens;
    tokens.setValue("{CurrentURL}", "http://a/1.html");
    tokens.setValue("{SiteName}", "演示");
    // The four extensions used from here on are not written by this test; they have to be found in
    // the home as the fixture sets it up.
    EXPECT_EQ(runScriptList("正文\r\n-- \r\n签名", "StripSignature", tokens), "正文");
    EXPECT_EQ(runScriptList("正文", "AddSourceLink", tokens), "正文\r\n\r\n来源：[url=http://a/1.html]演示[/url]");
    // Leading and trailing blank lines and the indents go, and the run of blank lines between a
    // and b shrinks to one.
    EXPECT_EQ(runScriptList("\r\n  a  \r\n\r\n\r\n\tb\r\n\r\n", "TidyLines", tokens), "a\r\n\r\nb");
    EXPECT_EQ(runScriptList("gleanwell 是开源的 (c.f.)", "MarkKeywords", tokens),
              "[b]gleanwell[/b] 是[b]开源[/b]的 (c.f.)");

    extension("Wrap", jscript("wrap"), "function wrap(t) { return '<<' + t + '>>'; }");
    // The markers cut "v" out of the page, and quoteScript then runs on that value before it
    // reaches the field.
    gw::model::ProcessingItem item {
        .name = "q", .start = "<b>", .end = "</b>", .action = 3, .fieldName = "f", .quoteScript = "Wrap"
    };
    std::string field;
    QuoteAction quote(item, "<b>v</b>", tokens, "http://a/1.html");
    quote.apply(field);
    EXPECT_EQ(field, "<<v>>");

    // A value holding "]]>" stays whole inside the fragment.
    extension("Cdata", jscript("f"), "function f(t) { return 'a]]>b'; }");
    item.quoteScript = "Cdata";
    QuoteAction cdata(item, "<b>v</b>", tokens, "");
    cdata.apply(field);
    // The sequence would end the CDATA section early, so it is split after the two brackets: one
    // section holds a]] and the next starts with the > sign. A parser joins them to the original
    // value.
    EXPECT_EQ(cdata.xmlFragment(), "<q><![CDATA[a]]]]><![CDATA[>b]]></q>");
}

} // namespace
