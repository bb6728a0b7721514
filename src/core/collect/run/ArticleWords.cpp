#include "ArticleWords.h"

namespace gw::collect {

namespace {

// "text" followed by "：" and the detail, when there is one.
std::string withDetail(const std::string& text, const std::string& detail)
{
    return detail.empty() ? text : text + "：" + detail;
}

} // namespace

std::string wordsFor(const ArticleProgress& progress)
{
    switch (progress.stage) {
    case ArticleStage::TakingOver:
        return "接手超时未完成的文章（" + progress.detail + "）";
    case ArticleStage::Fetching:
        return "下载中...";
    case ArticleStage::Fetched:
        return "下载完毕";
    case ArticleStage::Paging:
        return "提取分页...";
    case ArticleStage::Analysing:
        return "分析数据...";
    case ArticleStage::AnalysisFailed:
        return "分析错误";
    case ArticleStage::CheckingEarlierTry:
        return "核对上次提交...";
    case ArticleStage::Delaying:
        return "延时等待";
    case ArticleStage::Preparing:
        return "处理数据...";
    case ArticleStage::Account:
        return progress.detail;
    case ArticleStage::Submitting:
        return "提交数据...";
    case ArticleStage::TooFast:
        return withDetail("发帖过快，稍后重试", progress.detail);
    }
    return {};
}

std::string wordsFor(const ArticleReport& report)
{
    switch (report.end) {
    case ArticleEnd::Posted:
        return report.replaced == 0
            ? std::string("提交完成")
            : "提交完成（" + std::to_string(report.replaced) + " 个字符论坛的字符集里没有，已改写）";
    case ArticleEnd::PostedNotRecorded:
        return withDetail("提交完成，记录失败", report.detail);
    case ArticleEnd::AlreadyKnown:
        return "数据已存在...";
    case ArticleEnd::HeldByOther:
        return "其他采集器正在处理";
    case ArticleEnd::Similar:
        return "相似文章已发布：" + report.detail;
    case ArticleEnd::FetchFailed:
        return "下载错误(NET)";
    case ArticleEnd::RenderFailed:
        return withDetail("渲染失败", report.detail);
    case ArticleEnd::Empty:
        return "内容为空";
    case ArticleEnd::ExtractionFailed:
        return "分析错误";
    case ArticleEnd::ProcessingFailed:
        return withDetail("提交失败(处理)", report.detail);
    case ArticleEnd::AssemblyFailed:
        return "元素匹配错误";
    case ArticleEnd::PostPageFailed:
        return withDetail("提交失败(发帖页)", report.detail);
    case ArticleEnd::LogFailed:
        return withDetail("提交失败(记录)", report.detail);
    case ArticleEnd::NotSent:
        return withDetail("提交失败(NET)", report.detail);
    case ArticleEnd::RefusedStatus:
        return "提交失败(NET" + std::to_string(report.httpStatus) + ")";
    case ArticleEnd::Refused:
        return withDetail("提交失败(检测)", report.detail);
    case ArticleEnd::Undecided:
        return withDetail("提交失败(未决)", report.detail);
    case ArticleEnd::Collected:
        return "采集完成";
    }
    return {};
}

} // namespace gw::collect
