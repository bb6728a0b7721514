#pragma once

#include "core/collect/run/ArticleJob.h"

#include <functional>

namespace gw::collect {

// Runs the collect-and-post sequence on one article and shows the result instead of posting:
// title, body, the post fields that would be submitted and the pre-conversion body.
class RuleTrial : public ArticleJob
{
public:
    RuleTrial() { collectOnly = true; }

    std::function<void(const std::string& title, const std::string& body, const model::FormFields& fields,
                       const std::string& preConversionBody, const std::string& sameAgain)>
        onTestResult;

protected:
    bool buildPostData(std::vector<std::string>& lines, std::string& contentType, const std::string& page) override;
    net::PostVerdict checkPostResult() override { return net::PostVerdict::Refused; }
    bool skipsKnownArticles() const override { return false; }
    bool afterPosted() override { return false; }

    virtual bool withForum() const { return true; }
};

// The rule editor's test: title and body only, no forum.
class RuleTrialWithoutForum final : public RuleTrial
{
protected:
    bool withForum() const override { return false; }
};

} // namespace gw::collect
