#include "ArticleWords.h"

namespace gw::collect {

using text::Language;

namespace {

// "text" followed by "：" (": " in English) and the detail, when there is one.
std::string withDetail(const std::string& text, const std::string& detail, Language language)
{
    if (detail.empty())
        return text;
    return text + (language == Language::English ? ": " : "：") + detail;
}

// The same words in both languages; a detail follows some of them.
struct Words
{
    const char* chinese;
    const char* english;

    std::string in(Language language) const { return language == Language::English ? english : chinese; }
};

} // namespace

std::string wordsFor(const ArticleProgress& progress, Language language)
{
    const auto say = [language](Words words) { return words.in(language); };
    switch (progress.stage) {
    case ArticleStage::TakingOver:
        return language == Language::English ? "Taking over an article left unfinished (" + progress.detail + ")"
                                             : "接手超时未完成的文章（" + progress.detail + "）";
    case ArticleStage::Fetching:
        return say({ "下载中...", "Downloading..." });
    case ArticleStage::Fetched:
        return say({ "下载完毕", "Downloaded" });
    case ArticleStage::Paging:
        return say({ "提取分页...", "Reading the pages..." });
    case ArticleStage::Analysing:
        return say({ "分析数据...", "Analysing..." });
    case ArticleStage::AnalysisFailed:
        return say({ "分析错误", "Analysis failed" });
    case ArticleStage::CheckingEarlierTry:
        return say({ "核对上次提交...", "Checking the last submission..." });
    case ArticleStage::Delaying:
        return say({ "延时等待", "Waiting" });
    case ArticleStage::Preparing:
        return say({ "处理数据...", "Processing..." });
    case ArticleStage::Account:
        return progress.detail;
    case ArticleStage::Submitting:
        return say({ "提交数据...", "Submitting..." });
    case ArticleStage::TooFast:
        return withDetail(say({ "发帖过快，稍后重试", "Posting too fast, trying again later" }), progress.detail,
                          language);
    }
    return {};
}

std::string wordsFor(const ArticleReport& report, Language language)
{
    const auto say = [language](Words words) { return words.in(language); };
    const auto sayWithDetail = [&](Words words) { return withDetail(words.in(language), report.detail, language); };
    switch (report.end) {
    case ArticleEnd::Posted:
        if (report.replaced == 0)
            return say({ "提交完成", "Posted" });
        return language == Language::English
            ? "Posted (" + std::to_string(report.replaced)
                + " characters the forum's character set lacks were rewritten)"
            : "提交完成（" + std::to_string(report.replaced) + " 个字符论坛的字符集里没有，已改写）";
    case ArticleEnd::PostedNotRecorded:
        return sayWithDetail({ "提交完成，记录失败", "Posted, not recorded" });
    case ArticleEnd::AlreadyKnown:
        return say({ "数据已存在...", "Already collected..." });
    case ArticleEnd::HeldByOther:
        return say({ "其他采集器正在处理", "Another collector is working on it" });
    case ArticleEnd::Similar:
        return say({ "相似文章已发布：", "A similar article was posted: " }) + report.detail;
    case ArticleEnd::FetchFailed:
        return say({ "下载错误(NET)", "Download failed (NET)" });
    case ArticleEnd::RenderFailed:
        return sayWithDetail({ "渲染失败", "Rendering failed" });
    case ArticleEnd::Empty:
        return say({ "内容为空", "Empty content" });
    case ArticleEnd::ExtractionFailed:
        return say({ "分析错误", "Analysis failed" });
    case ArticleEnd::ProcessingFailed:
        return sayWithDetail({ "提交失败(处理)", "Not posted (processing)" });
    case ArticleEnd::AssemblyFailed:
        return say({ "元素匹配错误", "Elements did not match" });
    case ArticleEnd::PostPageFailed:
        return sayWithDetail({ "提交失败(发帖页)", "Not posted (posting page)" });
    case ArticleEnd::LogFailed:
        return sayWithDetail({ "提交失败(记录)", "Not posted (log)" });
    case ArticleEnd::NotSent:
        return sayWithDetail({ "提交失败(NET)", "Not posted (NET)" });
    case ArticleEnd::RefusedStatus:
        return say({ "提交失败(NET", "Not posted (NET" }) + std::to_string(report.httpStatus) + ")";
    case ArticleEnd::Refused:
        return sayWithDetail({ "提交失败(检测)", "Not posted (refused)" });
    case ArticleEnd::Undecided:
        return sayWithDetail({ "提交失败(未决)", "Not posted (undecided)" });
    case ArticleEnd::Collected:
        return say({ "采集完成", "Collected" });
    }
    return {};
}

} // namespace gw::collect
