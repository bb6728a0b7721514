#include "IdleHandles.h"

#include "CurlGlobal.h"
#include "core/tasks/IdlePool.h"

namespace gw::net {

namespace {

constexpr std::size_t kMaxIdle = 32;

// Never freed at exit, like the handles in it.
tasks::IdlePool<IdleHandles::Pair>& pool()
{
    static auto* const idle = new tasks::IdlePool<IdleHandles::Pair>(kMaxIdle);
    return *idle;
}

} // namespace

IdleHandles::Pair IdleHandles::take()
{
    if (auto pair = pool().take([](const Pair&) { return true; }))
        return *pair;
    ensureCurlGlobalInit();
    Pair pair { curl_easy_init(), curl_multi_init() };
    if (!pair.easy || !pair.multi) {
        curl_multi_cleanup(pair.multi);
        curl_easy_cleanup(pair.easy);
        return {};
    }
    return pair;
}

void IdleHandles::give(Pair pair)
{
    if (!pair.easy || !pair.multi)
        return;
    // A pair that comes back was not kept by the pool, so it is freed here.
    if (const auto rest = pool().give(pair)) {
        curl_multi_cleanup(rest->multi);
        curl_easy_cleanup(rest->easy);
    }
}

} // namespace gw::net
