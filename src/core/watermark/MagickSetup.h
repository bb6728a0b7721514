#pragma once

namespace gw::watermark {

// Starts the picture library once per process, with limits that keep a hostile picture (a few
// bytes announcing an enormous size) from taking the machine's memory or disk.
void ensureMagick();

} // namespace gw::watermark
