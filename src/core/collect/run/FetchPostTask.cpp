#include "FetchPostTask.h"

#include "core/collect/scripts/ScriptError.h"
#include "core/forum/RequestSettings.h"
#include "core/store/Claims.h"
#include "core/store/History.h"
#include "core/store/PostLog.h"
#include "core/store/StoreError.h"
#include "core/text/RegexError.h"

#include <thread>

namespace gw::collect {

FetchPostTask::FetchPostTask()
{
    forum::applyRequestSettings(*this, store::requestSettings());
}

FetchPostTask::~FetchPostTask() = default;

store::Database& FetchPostTask::database()
{
    if (!m_database)
        m_database = std::make_unique<store::Database>();
    return *m_database;
}

void FetchPostTask::doRequests()
{
    try {
        prepare();
        // A post the log saw go through counts even when its history row could not be written.
        if (skipsKnownArticles()
            && (store::History(database()).contains(pageUrl) || store::PostLog(database()).postedBefore(pageUrl))) {
            skipped("数据已存在...");
            return;
        }
        const int claimRule = claimRuleId();
        if (claimRule != 0 && !claim(claimRule))
            return;
        try {
            fetchAndPost();
        } catch (...) {
            if (claimRule != 0)
                store::Claims(database()).release(claimRule, pageUrl, store::Claims::owner());
            throw;
        }
        // Completed with the history row when posted; anything else leaves it to the next try.
        if (claimRule != 0)
            store::Claims(database()).release(claimRule, pageUrl, store::Claims::owner());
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
    setStatus(status);
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    succeeded = true;
    if (onDone)
        onDone(true, responseBody, slotIndex);
}

bool FetchPostTask::claim(int ruleId)
{
    const auto claim = store::Claims(database()).claim(ruleId, pageUrl, store::Claims::owner(), store::claimTimeout());
    switch (claim.result) {
    case store::ClaimResult::Claimed:
        return true;
    case store::ClaimResult::TakenOver:
        // Its collector stopped without finishing; the post log tells whether it got as far as the forum.
        setStatus("接手超时未完成的文章（" + claim.previousOwner + "）");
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
    succeeded = true;
    setStatus(net::withDetail("提交失败(处理)", reason));
    if (onDone)
        onDone(false, responseBody, slotIndex);
}

void FetchPostTask::fetchAndPost()
{
    if (!fetchCookies.empty())
        cookies = fetchCookies;
    referer = pageUrl;
    setStatus("下载中...");
    activeProxy = fetchProxy;
    applySettings();
    httpGet(pageUrl);
    if (ending != net::HttpEnding::Answered || resultCode > 203) {
        setStatus("下载错误(NET)");
        succeeded = true;
        return;
    }
    setStatus("下载完毕");
    if (onResponse)
        onResponse(responseHeaders, cookies, responseBody);
    tokens.setValue("{CurrentURL}", pageUrl);

    if (!buildPostData(postLines, postContentType, responseText))
        return;
    if (!postCookies.empty())
        cookies = postCookies;
    activeProxy = postProxy;
    if (collectOnly) {
        succeeded = true;
        if (onResponse)
            onResponse(responseHeaders, cookies, responseBody);
        return;
    }
    submit();
    succeeded = true;
}

} // namespace gw::collect
