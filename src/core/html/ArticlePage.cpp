/*
 * Builds a complete HTML page for one article by joining a fixed head of styles, the caller's
 * values and the closing tags into one string. The values pass through escapeHtml, except the
 * body, which goes in as markup.
 */
#include "ArticlePage.h"

#include "HtmlEntities.h"

namespace gw::html {

std::string buildArticlePage(const std::string& title, const std::string& body, const std::string& sourceUrl,
                             const std::string& date)
{
    // Ends with the body tag open; the last append closes it. The spans further down use the class
    // names STYLEtxt and STYLE1, so rename them in both places.
    static const char* const kHead[] = {
        "<html>",
        "<head>",
        "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\">",
        "<STYLE type=text/css>.t9pt {",
        "\tFONT-SIZE: 9pt",
        "}",
        "A {",
        "\tCOLOR: black; FONT-SIZE: 9pt; FONT-STYLE: normal; TEXT-DECORATION: none",
        "}",
        "A:hover {BACKGROUND:#D6D3CE;font-style:normal;text-decoration:none;font-size:9pt;color:red",
        "}",
        "A:active {",
        "\tCOLOR: #00ccff; FONT-SIZE: 9pt; FONT-STYLE: normal; TEXT-DECORATION: underline",
        "}",
        "TABLE {",
        "\tFONT-SIZE: 9pt",
        "}",
        "body {",
        "\tmargin-left: 0px;",
        "\tmargin-top: 0px;",
        "\tmargin-right: 0px;",
        "\tmargin-bottom: 0px;",
        "}",
        ".STYLEtxt {",
        "\tfont-size: 10pt;",
        "\tcolor: #FF0000;",
        "\tleft: 10px;",
        "}",
        ".STYLE1 {",
        "\theight: auto;",
        "\twidth: 100%;",
        "\tfont-size: 12px;",
        "}",
        "</STYLE>",
        "</head>",
        "<body>",
    };
    std::string page;
    for (const char* line : kHead)
        page.append(line).append("\r\n");
    // Escaped once for two uses, the href value and the link's visible text. escapeHtml turns
    // double quotes into entities too, so one in the address can't end the attribute.
    const std::string address = escapeHtml(sourceUrl);
    page += "<span class=\"STYLEtxt\">标题：</span><span class=\"STYLE1\">" + escapeHtml(title) + "</span><br><br>"
        + "<span class=\"STYLEtxt\">内容信息：</span><br><br>"
        + "<span class=\"STYLE1\"><div align=\"left\"><div class=\"STYLE1\">" + body + "<br><br></div></div></span>"
        + "<span class=\"STYLEtxt\">采集日期：" + escapeHtml(date) + "</span><br>"
        + "<span class=\"STYLEtxt\">原始链接：<a href=\"" + address + "\" target=\"_blank\">" + address
        + "</a></span><br><br>\r\n";
    page += "</body></html>";
    return page;
}

} // namespace gw::html
