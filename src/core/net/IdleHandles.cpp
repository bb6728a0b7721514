#include "IdleHandles.h"

#include <unistd.h>

namespace gw::net {

IdleHandles::Pair IdleHandles::take()
{
    {
        const std::lock_guard lock(s_mutex);
        // A forked child leaves its parent's handles alone.
        if (s_idle && s_pid == ::getpid() && !s_idle->empty()) {
            const Pair pair = s_idle->back();
            s_idle->pop_back();
            return pair;
        }
    }
    return { curl_easy_init(), curl_multi_init() };
}

void IdleHandles::give(Pair pair)
{
    if (pair.easy && pair.multi) {
        const std::lock_guard lock(s_mutex);
        if (!s_idle || s_pid != ::getpid()) {
            s_idle = new std::vector<Pair>;
            s_pid = ::getpid();
        }
        if (s_idle->size() < kMaxIdle) {
            s_idle->push_back(pair);
            return;
        }
    }
    curl_multi_cleanup(pair.multi);
    curl_easy_cleanup(pair.easy);
}

} // namespace gw::net
