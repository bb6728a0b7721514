#include "PostTries.h"

#include "core/store/Database.h"
#include "core/store/StoreError.h"

namespace gw::forum {

bool PostTries::begin(const Try& attempt, std::string& reason)
{
    try {
        m_entry = store::PostLog(m_database())
                      .addIntent(attempt.ruleId, attempt.url, attempt.title, attempt.forumId, attempt.boardId,
                                 attempt.account);
        return true;
    } catch (const store::StoreError& e) {
        reason = e.what();
        return false;
    }
}

void PostTries::settle(store::PostState state, const std::string& message)
{
    if (m_entry == 0)
        return;
    try {
        store::PostLog(m_database()).settle(m_entry, state, message);
    } catch (const store::StoreError&) {
    }
    m_entry = 0;
}

void PostTries::settleDone(const std::function<void()>& record)
{
    store::Database& db = m_database();
    store::withTransaction(db, [&] {
        if (m_entry != 0)
            store::PostLog(db).settle(m_entry, store::PostState::Done, "");
        if (record)
            record();
    });
    m_entry = 0;
}

void PostTries::settleFailure(PostVerdict verdict, const std::string& message, const Try& attempt)
{
    if (m_entry != 0) {
        if (verdict == PostVerdict::Unknown && unsettled)
            unsettled->add(m_entry);
        settle(stateOf(verdict), message);
        return;
    }
    try {
        store::PostLog(m_database())
            .addFailure(attempt.ruleId, attempt.url, attempt.title, attempt.forumId, attempt.boardId, attempt.account,
                        message);
    } catch (const store::StoreError&) {
        // The article's row in the run says why; the list of failures only misses it.
    }
}

store::PostState PostTries::stateOf(PostVerdict verdict)
{
    switch (verdict) {
    case PostVerdict::Posted:
        return store::PostState::Done;
    case PostVerdict::NotSent:
        return store::PostState::NotSent;
    case PostVerdict::Unknown:
        return store::PostState::Unknown;
    case PostVerdict::Refused:
    case PostVerdict::TooFast:
        break;
    }
    return store::PostState::Refused;
}

} // namespace gw::forum
