#include "BenchData.h"

namespace gw::bench {

namespace {

const char* const kParagraph = "<p>国外的记者报道了自己的见闻，这是一段用于测试的正文内容，包含<b>加粗</b>和"
                               "<a href=\"/news/%d.html\">相关链接%d</a>以及<img src=\"../img/%d.jpg\">图片。</p>\r\n";

std::string paragraph(int n)
{
    char buffer[512];
    std::snprintf(buffer, sizeof buffer, kParagraph, n, n, n);
    return buffer;
}

} // namespace

std::string ArticlePage(std::size_t bytes)
{
    std::string page = "<html><head><meta charset=\"gbk\"><title>标题</title><script>var a = 1;</script></head><body>"
                       "<table><tbody><tr><td><div class=nav>";
    for (int i = 0; i < 20; ++i)
        page += "<a href=\"/list/" + std::to_string(i) + ".html\">栏目" + std::to_string(i) + "</a> ";
    page += "</div></td></tr></tbody></table><h1>测试文章的标题</h1><p>来源：<span class=src>新华社</span></p>"
            "<!--正文开始--><table><tbody><tr><td><div class=content>";
    int n = 0;
    while (page.size() + 2000 < bytes) {
        page += "<table><tr><td>" + paragraph(n) + "</td></tr></table>";
        if (n % 10 == 3)
            page += "<span style=\"display:none\">隐藏的广告</span><div class=ad>广告内容</div>";
        if (n % 25 == 7)
            page += "<script type=\"text/javascript\">document.write('x');</script>";
        if (n == 5)
            page += "<object classid=\"clsid:D27CDB6E-AE6D-11cf-96B8-444553540000\" width=400 height=300>"
                    "<param name=\"movie\" value=\"/flash/a.swf\"></object>";
        ++n;
    }
    page += "</div></td></tr></tbody></table><!--正文结束--><div class=footer>版权所有</div></body></html>";
    return page;
}

std::string HtmlBody(std::size_t bytes)
{
    std::string body;
    int n = 0;
    while (body.size() < bytes) {
        body += "<div class=x><font color=red>" + paragraph(n) + "</font><span>文字</span><br></div>";
        ++n;
    }
    return body;
}

} // namespace gw::bench
