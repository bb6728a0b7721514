#pragma once

#include "AccountPool.h"
#include "core/net/HttpSubmit.h"
#include "core/store/DM_history.h"

#include <functional>
#include <string>

namespace gw::forum {

// The post log of one article's tries: an intent written before each request goes out, settled
// once the answer is known. A try whose intent cannot be written must not go out: if its answer
// were lost, nothing would tell a later run that the forum may have the article.
class PostTries final
{
public:
    explicit PostTries(std::function<store::TDM_history&()> history)
        : m_history(std::move(history))
    {
    }

    struct Try
    {
        int ruleId = 0;
        std::string url;
        std::string title;
        int forumId = 0;
        std::string boardId;
        std::string account;
    };
    // False with reason set when the intent could not be written.
    bool begin(const Try& attempt, std::string& reason);
    // Settles the open intent, if any; the post log only paces accounts and lists failures, so a
    // write that fails here loses nothing the history needs.
    void settle(store::PostState state, const std::string& message);
    // Settles a success; throws StoreError when that could not be written.
    void settleDone();

    // How a failed try leaves its account.
    static AccountPool::Outcome outcomeOf(net::PostVerdict verdict)
    {
        return verdict == net::PostVerdict::TooFast ? AccountPool::Outcome::TooFast : AccountPool::Outcome::Other;
    }

private:
    std::function<store::TDM_history&()> m_history;
    int m_entry = 0;
};

} // namespace gw::forum
