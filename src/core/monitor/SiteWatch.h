#pragma once

#include "MonitorEvents.h"
#include "QueueThread.h"

#include <vector>

namespace gw::monitor {

// The site watch: every scanInterval after the end of the last pass, visits the watched rules
// in order, fetches each one's first list page, drops the articles the history holds and has
// the rest collected and posted by one worker without posting delay, exactly as a collection
// run posts them. One site at a time; its progress restarts for each. A rule that is gone, or
// whose list page gives no links, is skipped without a word.
class SiteWatch final : public QueueThread
{
public:
    static constexpr const char* kNothingNew = "未发现更新";
    // What a row says when its site has nothing new, in the language of the status texts.
    static const char* nothingNew(text::Language language)
    {
        return language == text::Language::English ? "No updates found" : kNothingNew;
    }

    SiteWatch(tasks::Dispatcher& dispatcher, std::vector<int> ruleIds, WatchEvents events);
    ~SiteWatch() override;

protected:
    void runPass(bool once) override;

private:
    void watchSite(int row, int ruleId);

    std::vector<int> m_ruleIds;
    WatchEvents m_events;
};

} // namespace gw::monitor
