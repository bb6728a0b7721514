#include "HttpGetPost.h"

#include "core/collect/scripts/ScriptError.h"
#include "core/store/DM_history.h"
#include "core/store/StoreError.h"
#include "core/store/TaskSettings.h"
#include "core/text/RegexError.h"

#include <thread>

namespace gw::collect {

FetchPostTask::FetchPostTask()
{
    store::ApplyTaskSettings(*this);
}

FetchPostTask::~FetchPostTask() = default;

store::TDM_history& FetchPostTask::History()
{
    if (!m_history)
        m_history = std::make_unique<store::TDM_history>();
    return *m_history;
}

void FetchPostTask::DoRequests()
{
    try {
        Prepare();
        // A post the log saw go through counts even when its history row could not be written.
        if (SkipsKnownArticles() && (History().HistoryExists(PageURL) || History().PostedBefore(PageURL))) {
            skipped("数据已存在...");
            return;
        }
        const int claimRule = ClaimRuleID();
        if (claimRule != 0 && !claim(claimRule))
            return;
        try {
            FetchAndPost();
        } catch (...) {
            if (claimRule != 0)
                History().ReleaseClaim(claimRule, PageURL, store::TDM_history::ClaimOwner());
            throw;
        }
        // Completed with the history row when posted; anything else leaves it to the next try.
        if (claimRule != 0)
            History().ReleaseClaim(claimRule, PageURL, store::TDM_history::ClaimOwner());
    } catch (const store::StoreError& e) {
        failed(e.what());
    } catch (const ScriptError& e) {
        failed(e.what());
    } catch (const text::RegexError& e) {
        failed(e.what());
    }
}

void FetchPostTask::skipped(const std::string& status)
{
    SetStatus(status);
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    Succeeded = true;
    if (OnDone)
        OnDone(true, ResponseBody, SlotIndex);
}

bool FetchPostTask::claim(int ruleId)
{
    const auto claim = History().ClaimArticle(ruleId, PageURL, store::TDM_history::ClaimOwner(), store::ClaimTimeout());
    switch (claim.result) {
    case store::ClaimResult::Claimed:
        return true;
    case store::ClaimResult::TakenOver:
        // Its collector stopped without finishing; the post log tells whether it got as far as the forum.
        SetStatus("接手超时未完成的文章（" + claim.previousOwner + "）");
        return true;
    case store::ClaimResult::HeldByOther:
        skipped("其他采集器正在处理");
        return false;
    case store::ClaimResult::Done:
        skipped("数据已存在...");
        return false;
    }
    return false;
}

// An article that a documented error stopped: said so in its row, and not collected.
void FetchPostTask::failed(const std::string& reason)
{
    Succeeded = true;
    SetStatus(net::WithDetail("提交失败(处理)", reason));
    if (OnDone)
        OnDone(false, ResponseBody, SlotIndex);
}

void FetchPostTask::FetchAndPost()
{
    if (!FetchCookies.empty())
        cookies = FetchCookies;
    Referer = PageURL;
    SetStatus("下载中...");
    ActiveProxy = FetchProxy;
    ApplySettings();
    HttpGet(PageURL);
    if (Ending != net::HttpEnding::Answered || ResultCode > 203) {
        SetStatus("下载错误(NET)");
        Succeeded = true;
        return;
    }
    SetStatus("下载完毕");
    if (OnResponse)
        OnResponse(ResponseHeaders, cookies, ResponseBody);
    Tokens.setValue("{CurrentURL}", PageURL);

    if (!BuildPostData(PostLines, PostContentType, ResponseText))
        return;
    if (!PostCookies.empty())
        cookies = PostCookies;
    ActiveProxy = PostProxy;
    if (CollectOnly) {
        Succeeded = true;
        if (OnResponse)
            OnResponse(ResponseHeaders, cookies, ResponseBody);
        return;
    }
    Submit();
    Succeeded = true;
}

} // namespace gw::collect
