/*
 * Builds the benchmark inputs from fixed text and counters, with nothing random, and starts the
 * benchmark library. The article page is joined from pieces already converted to GBK, so the sizes
 * it compares are final bytes; the plain HTML body stays unconverted and grows block by block
 * until it is large enough. A benchmark program hands its main to runPageBenchmarks, which
 * prepares the heap before a benchmark runs.
 */
#include "BenchData.h"

#include "core/charset/Charset.h"
#include "core/text/PageMemory.h"

#include <benchmark/benchmark.h>

namespace gw::bench {

namespace {

const char* const kSentence
    = "国外的记者报道了自己的见闻，这是一段用于测试的正文内容，包含各种常见的标点符号和数字2026，";

const char* const kParagraph = "<p>国外的记者报道了自己的见闻，这是一段用于测试的正文内容，包含<b>加粗</b>和"
                               "<a href=\"/news/%d.html\">相关链接%d</a>以及<img src=\"../img/%d.jpg\">图片。</p>\r\n";

std::string paragraph(int n)
{
    // The text with its three numbers filled in has to stay below 512 bytes, or snprintf cuts it
    // off.
    char buffer[512];
    std::snprintf(buffer, sizeof buffer, kParagraph, n, n, n);
    return buffer;
}

constexpr int kBodyLinks = 40; // with the 20 navigation links: 60 in all
constexpr int kImages = 40;

std::string gbk(const std::string& text)
{
    return charset::fromLocal(text, "GBK");
}

} // namespace

std::string articlePageGbk(std::size_t bytes)
{
    std::string page = "<html><head><meta charset=\"gbk\"><title>标题</title><script>var a = 1;</script></head><body>"
                       "<table><tbody><tr><td><div class=nav>";
    for (int i = 0; i < 20; ++i)
        page += "<a href=\"/list/" + std::to_string(i) + ".html\">栏目" + std::to_string(i) + "</a> ";
    page += "</div></td></tr></tbody></table><h1>测试文章的标题</h1><p>来源：<span class=src>新华社</span></p>"
            "<!--正文开始--><table><tbody><tr><td><div class=content>";
    const std::string tail
        = "</div></td></tr></tbody></table><!--正文结束--><div class=footer>版权所有</div></body></html>";
    std::string out = gbk(page);
    const std::size_t tailSize = gbk(tail).size();

    // Paragraphs are sized so that the links and pictures spread over the whole body.
    const std::size_t paragraphs = 100;
    // For 150 KiB the head and tail take about 1 KB, which leaves each paragraph roughly 1,525
    // bytes. The subtraction is unsigned, so bytes has to exceed head and tail together.
    const std::size_t perParagraph = (bytes - out.size() - tailSize) / paragraphs;
    for (std::size_t n = 0; n < paragraphs; ++n) {
        const std::string id = std::to_string(n);
        std::string p = "<table><tr><td><p>";
        if (n < kImages)
            p += "<img src=\"../img/" + id + ".jpg\">";
        // Ten paragraphs get the hidden span and the advertisement: 3, 13, 23 and so on up to 93.
        if (n % 10 == 3)
            p += "<span style=\"display:none\">隐藏的广告</span><div class=ad>广告内容</div>";
        if (n % 25 == 7)
            p += "<script type=\"text/javascript\">document.write('x');</script>";
        if (n == 5)
            p += "<object classid=\"clsid:D27CDB6E-AE6D-11cf-96B8-444553540000\" width=400 height=300>"
                 "<param name=\"movie\" value=\"/flash/a.swf\"></object>";
        p += "<b>第" + id + "段</b>";
        const std::string link = n < kBodyLinks ? "<a href=\"/news/" + id + ".html\">相关链接" + id + "</a>" : "";
        std::string converted = gbk(p);
        const std::string closing = gbk(link + "。</p></td></tr></table>\r\n");
        const std::string sentence = gbk(kSentence);
        // The closing part is counted in, so filler stops before the paragraph passes its share.
        while (converted.size() + closing.size() + sentence.size() <= perParagraph)
            converted += sentence;
        out += converted + closing;
    }
    return out + gbk(tail);
}

std::string htmlBody(std::size_t bytes)
{
    std::string body;
    int n = 0;
    // Whole blocks only: the result reaches bytes or overshoots by less than one block, and 0
    // gives an empty string.
    while (body.size() < bytes) {
        body += "<div class=x><font color=red>" + paragraph(n) + "</font><span>文字</span><br></div>";
        ++n;
    }
    return body;
}

int runPageBenchmarks(int argc, char** argv)
{
    text::keepPageSizedBlocks();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

} // namespace gw::bench
