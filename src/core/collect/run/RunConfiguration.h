#pragma once

#include "core/forum/AccountPool.h"
#include "core/forum/PostTries.h"
#include "core/model/Forum.h"
#include "core/model/ForumRecords.h"
#include "core/model/ProcessingItem.h"
#include "core/model/Rule.h"
#include "core/net/Browser.h"
#include "core/net/HttpSession.h"

#include <chrono>
#include <memory>
#include <string>

namespace gw::collect {

// What every article of a run shares, read once when the run starts and not changed after.
struct RunConfiguration
{
    model::Rule rule;
    model::Forum forum;
    model::ProcessingItems items;
    model::FormFields postFields; // the forum's, as configured
    std::shared_ptr<forum::AccountPool> accounts; // shared by the run's workers
    std::shared_ptr<forum::UnsettledPosts> unsettled = std::make_shared<forum::UnsettledPosts>();
    net::RequestLimits limits; // of the settings file
    int postDelay = 0; // seconds before each post
    // How long another collector's claim on an article holds (the settings file's).
    std::chrono::seconds claimTimeout { 600 };
    // Where near copies are looked for, when the rule skips them.
    int similarBits = 7;
    int similarDays = 7;
    // The run's one browser, for a rule that renders pages; its tabs are the workers'.
    std::shared_ptr<net::Browser> browser;
};

// One article as its list page gave it.
struct ArticleInput
{
    std::string url;
    std::string listTitle;
    std::string cookies; // the list page's jar
};

} // namespace gw::collect
