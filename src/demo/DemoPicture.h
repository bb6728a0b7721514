#pragma once

#include <string>

namespace gw::demo {

// The demo article's picture: a real JPEG, so that the watermark has something to stamp.
std::string demoPicture();

} // namespace gw::demo
