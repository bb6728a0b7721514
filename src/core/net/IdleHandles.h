#pragma once

#include <curl/curl.h>

#include <sys/types.h>

#include <mutex>
#include <vector>

namespace gw::net {

// A client is made for every request, and a fresh pair of handles costs more than the
// request: libcurl's set-up and the multi handle's wake-up socket pair. Finished clients leave
// theirs here for the next one.
class IdleHandles final
{
public:
    struct Pair
    {
        CURL* easy = nullptr;
        CURLM* multi = nullptr;
    };

    // Null handles when libcurl could not make them.
    static Pair take();
    static void give(Pair pair);

private:
    static constexpr std::size_t kMaxIdle = 32;

    // Never freed at exit, like the handles in it.
    static inline std::mutex s_mutex;
    static inline std::vector<Pair>* s_idle = nullptr;
    static inline pid_t s_pid = 0;
};

} // namespace gw::net
