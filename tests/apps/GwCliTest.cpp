#include "GwRunner.h"

namespace {

using gwtest::gw;

TEST(GwCli, HelpAndUsageErrors)
{
    const auto help = gw({ "--help" });
    EXPECT_EQ(help.status, 0);
    for (const char* command :
         { "resolve",       "cut",           "replace",       "match",     "encode",     "decode",      "convert",
           "charset",       "ubb",           "fixlinks",      "init",      "rules",      "rule",        "forums",
           "forum",         "history",       "items",         "script",    "links",      "login",       "fetch",
           "collect",       "test",          "post",          "demo",      "demo-serve", "export-rule", "import-rule",
           "export-plugin", "import-plugin", "update-plugin", "copy-rule", "packet",     "extensions",  "article",
           "rss",           "settings",      "extract",       "select" }) {
        EXPECT_NE(help.out.find(command), std::string::npos) << command;
        const auto sub = gw({ command, "--help" });
        EXPECT_EQ(sub.status, 0) << command;
        EXPECT_NE(sub.out.find(std::string("gw ") + command), std::string::npos) << sub.out;
    }
    EXPECT_EQ(gw({}).status, 2);
    EXPECT_EQ(gw({ "frobnicate" }).status, 2);
    const auto missing = gw({ "cut", "a" });
    EXPECT_EQ(missing.status, 2);
    EXPECT_NE(missing.err.find("Usage: gw cut"), std::string::npos);
    EXPECT_EQ(gw({ "cut", "a", "b", "--bogus" }).status, 2);
    EXPECT_EQ(gw({ "match", "a", "--group", "x" }).status, 2);
    EXPECT_EQ(gw({ "encode", "--seed", "other", "x" }).status, 2);
    EXPECT_EQ(gw({ "convert", "--from", "gbk" }).status, 2);
    EXPECT_EQ(gw({ "fixlinks" }).status, 2);
}

// The text commands start without the suite's heavy libraries; the others load them with the
// command module (the image library not even then), and a gw without its module says where it
// looked.
TEST(GwCli, TextCommandsStartWithoutTheCommandModule)
{
    const auto dir = std::filesystem::temp_directory_path() / ("gw_alone_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const auto alone = dir / "gw";
    std::filesystem::copy_file(GW_EXECUTABLE, alone);
    const auto run = [&](const std::string& command) {
        const std::string line = "printf 'a[x]b' | LD_DEBUG=files " + command + " 2>" + gwtest::quoted(dir / "err")
            + " >" + gwtest::quoted(dir / "out");
        const int raw = std::system(line.c_str());
        return gwtest::RunResult { WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, gwtest::slurp(dir / "out"),
                                   gwtest::slurp(dir / "err") };
    };
    const auto cut = run(gwtest::quoted(alone) + " cut '[' ']'");
    EXPECT_EQ(cut.status, 0);
    EXPECT_EQ(cut.out, "x");
    for (const char* heavy : { "libcurl", "libxml2", "libsqlite3", "libpq", "Magick", "gw-commands" })
        EXPECT_EQ(cut.err.find(heavy), std::string::npos) << heavy;

    const auto rules = run(gwtest::quoted(alone) + " rules");
    EXPECT_EQ(rules.status, 1);
    EXPECT_NE(rules.err.find("gw: cannot load its commands; looked for gw-commands.so in"), std::string::npos)
        << rules.err;
    EXPECT_NE(rules.err.find((dir / "gw-commands.so").string() + ": not there"), std::string::npos) << rules.err;

    // The image library comes with the first watermark only.
    const auto select = run(gwtest::quoted(GW_EXECUTABLE) + " select css:p");
    EXPECT_NE(select.err.find("gw-commands.so"), std::string::npos);
    EXPECT_EQ(select.err.find("Magick"), std::string::npos);
    std::filesystem::remove_all(dir);
}

TEST(GwCli, TextCommandsPassBytesThroughUnchanged)
{
    EXPECT_EQ(gw({ "resolve", "http://a/b/c/d;p?q", "../g" }).out, "http://a/b/g\n");

    const std::string page = "\xff<TD>one\r\n</td>\xfe<td>two</td>";
    EXPECT_EQ(gw({ "cut", "<td>", "</td>" }, page).out, "one\r\n");
    EXPECT_EQ(gw({ "cut", "<td>", "</td>", "--whole" }, page).out, "<TD>one\r\n</td>");
    EXPECT_EQ(gw({ "cut", "<td>", "</td>", "--all", "--sep", "|" }, page).out, "|one\r\n|two");

    EXPECT_EQ(gw({ "replace", "(\\d+)", "<$1>" }, "a1b22").out, "a<1>b<22>");
    EXPECT_EQ(gw({ "replace", "(\\d+)", "<$1>", "--literal" }, "a1").out, "a<$1>");
    EXPECT_EQ(gw({ "replace", "--", "-", "+" }, "a-b").out, "a+b");
    EXPECT_EQ(gw({ "match", "(\\w)(\\d)", "--group", "2" }, "a1 b2 c").out, "1\n2\n");
    EXPECT_EQ(gw({ "match", "z" }, "abc").out, "");

    const std::string html = "<ul><li><a href=\"a.html\">甲</a></li><li><a href=\"b.html\">乙</a></li></ul>";
    EXPECT_EQ(gw({ "select", "css:li + li a", "--text" }, html).out, "乙\n");
    EXPECT_EQ(gw({ "select", "css:li:first-child a" }, html).out, "<a href=\"a.html\">甲</a>\n");
    EXPECT_EQ(gw({ "select", "xpath://a/@href" }, html).out, "a.html\nb.html\n");
    EXPECT_EQ(gw({ "select", "css:table" }, html).status, 1);
    const auto bad = gw({ "select", "css:li >" }, html);
    EXPECT_NE(bad.err.find("选择器第 9 个字符"), std::string::npos) << bad.err;
}

// Covers line breaks, a multibyte character and a control byte: 9 bytes in UTF-8, so 18 encoded
// characters.
TEST(GwCli, EncodeDecodeRoundTrip)
{
    const std::string text = "a=b\r\n中\x01";
    for (const char* seed : { "rule", "settings" }) {
        const auto encoded = gw({ "encode", "--seed", seed, text });
        ASSERT_EQ(encoded.status, 0);
        EXPECT_EQ(encoded.out.size(), 2 * text.size());
        EXPECT_EQ(gw({ "decode", "--seed", seed, encoded.out }).out, text);
    }
    // The seed must matter: without one, the result differs from that of "settings".
    EXPECT_NE(gw({ "encode", "x" }).out, gw({ "encode", "--seed", "settings", "x" }).out);
    // These are all hexadecimal digits, but an odd number of them cannot form whole bytes.
    const auto bad = gw({ "decode", "ABC" });
    EXPECT_EQ(bad.status, 1);
    EXPECT_NE(bad.err.find("hexadecimal"), std::string::npos);
}

TEST(GwCli, CharsetAndHtmlCommands)
{
    EXPECT_EQ(gw({ "convert", "--from", "gbk", "--to", "local" }, "\xd6\xd0\xce\xc4").out, "中文");
    // Big5 has no code for the simplified character, so the expected bytes are those of its
    // traditional form.
    EXPECT_EQ(gw({ "convert", "--from", "local", "--to", "big5" }, "国").out, "\xb0\xea");
    EXPECT_EQ(gw({ "charset", "-" }, "<META CHARSET=\"utf-8\">").out, "utf-8\n");
    // The page declares nothing here, so the header decides; with neither, the next case expects
    // an empty line.
    EXPECT_EQ(gw({ "charset", "-", "--header", "Content-Type: text/html; charset=big5" }, "<p>").out, "big5\n");
    EXPECT_EQ(gw({ "charset", "-" }, "<p>").out, "\n");
    const auto missing = gw({ "charset", "/nonexistent/page.html" });
    EXPECT_EQ(missing.status, 1);
    EXPECT_NE(missing.err.find("cannot read"), std::string::npos);
    EXPECT_EQ(gw({ "ubb", "--base", "http://h/a/", "--flavour", "1" }, "<strong>s</strong><img src=i.gif>").out,
              "[b]s[/b][img]http://h/a/i.gif[/img]");
    // With these flags the link's tags go and its text stays, while the image address is made
    // absolute and quoted.
    EXPECT_EQ(gw({ "fixlinks", "--base", "http://h/a/", "--flags", "32" }, "<a href=x>t</a><img src=i>").out,
              "t<img src=\"http://h/a/i\">");
}

// Both patterns lack a closing character, so PCRE2's own message has to reach the error output
// with the offset of the fault.
TEST(GwCli, InvalidPatternExitsOneWithThePcre2Message)
{
    for (const std::vector<std::string>& args :
         { std::vector<std::string> { "match", "(ab" }, std::vector<std::string> { "replace", "[x", "y" } }) {
        const auto result = gw(args, "ab");
        EXPECT_EQ(result.status, 1);
        EXPECT_NE(result.err.find("offset"), std::string::npos) << result.err;
        EXPECT_TRUE(result.err.find("missing") != std::string::npos) << result.err;
    }
}

} // namespace
