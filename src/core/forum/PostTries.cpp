/*
 * Keeps at most one open log entry, whose number is m_entry; 0 means none. begin opens it, and
 * either settle call closes it.
 */
#include "PostTries.h"

#include "core/store/StoreError.h"

namespace gw::forum {

bool PostTries::begin(const Try& attempt, std::string& reason)
{
    try {
        m_entry = m_history().AddPostIntent(attempt.ruleId, attempt.url, attempt.title, attempt.forumId,
                                            attempt.boardId, attempt.account);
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
        m_history().SettlePost(m_entry, state, message);
    } catch (const store::StoreError&) {
    }
    // Cleared even after a failed write, so the same try is not settled twice.
    m_entry = 0;
}

void PostTries::settleDone()
{
    // If this throws, m_entry stays set and a later settle can still close the entry.
    if (m_entry != 0)
        m_history().SettlePost(m_entry, store::PostDone, "");
    m_entry = 0;
}

} // namespace gw::forum
