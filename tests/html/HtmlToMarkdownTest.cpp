/*
 * Runs a table of HTML snippets through htmlToMarkdown and compares each result with the exact
 * Markdown expected. The rows cover block separation, inline marks, links and images, lists,
 * quotes, code, tables, dropped script content and the escaping of plain text. Each result is
 * compared as one whole string, so a stray blank line or a trailing newline fails its row.
 */
#include "core/html/HtmlToMarkdown.h"

#include <gtest/gtest.h>

namespace {

TEST(HtmlToMarkdown, ConvertsWhatArticlesAreMadeOf)
{
    const struct
    {
        const char* html;
        const char* markdown;
    } cases[] = {
        { "<p>一段</p><p>二段</p>", "一段\n\n二段" },
        { "第一行<br>第二行<br><br>新段", "第一行\n第二行\n\n新段" },
        { "<p>很<b>重要</b>，<em>真的</em>，<strong>非常</strong></p>", "很**重要**，*真的*，**非常**" },
        { "<a href=\"http://s/a b(1).html\">链接</a>", "[链接](http://s/a%20b%281%29.html)" },
        { "<a href=\"javascript:void(0)\">点我</a>", "点我" },
        { "<img src=\"http://s/p.png\" alt=\"图\">", "![图](http://s/p.png)" },
        { "<ul><li>一</li><li>二</li></ul>", "- 一\n- 二" },
        { "<ol><li>一</li><li>二</li></ol>", "1. 一\n2. 二" },
        { "<blockquote><p>甲</p><p>乙</p></blockquote>", "> 甲\n>\n> 乙" },
        { "<h2>标题</h2><p>正文</p>", "## 标题\n\n正文" },
        { "<pre>int a = 1;\n  b();</pre>", "```\nint a = 1;\n  b();\n```" },
        { "用 <code>gw init</code> 开始", "用 `gw init` 开始" },
        { "<p>上</p><hr><p>下</p>", "上\n\n---\n\n下" },
        // Text that would be read as markup shows as it stood.
        { "2 * 3 = 6，a_b，[注]，&lt;b&gt; &amp; 乙", "2 \\* 3 = 6，a\\_b，\\[注\\]，&lt;b> &amp; 乙" },
        { "<p># 不是标题</p><p>- 不是列表</p>", "\\# 不是标题\n\n\\- 不是列表" },
        { "<p>  多个   空格\n换行 </p>", "多个 空格 换行" },
        { "<script>alert(1)</script><style>p{}</style><p>留下</p>", "留下" },
        { "<div><span>甲</span><font color=red>乙</font></div>", "甲乙" },
        { "<table><tr><td>一</td><td>二</td></tr><tr><td>三</td></tr></table>", "一 二\n三" },
        { "", "" },
    };
    // EXPECT_EQ lets the loop go on after a mismatch, so the input is printed to tell the failing
    // rows apart.
    for (const auto& c : cases)
        EXPECT_EQ(gw::html::htmlToMarkdown(c.html), c.markdown) << c.html;
}

} // namespace
