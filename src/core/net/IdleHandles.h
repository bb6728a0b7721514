#pragma once

#include <curl/curl.h>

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
};

} // namespace gw::net
