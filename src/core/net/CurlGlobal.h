#pragma once

namespace gw::net {

// libcurl's process-wide set-up, once, before the first handle of any kind is made.
void ensureCurlGlobalInit();

} // namespace gw::net
