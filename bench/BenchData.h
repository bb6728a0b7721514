#pragma once

#include <string>

namespace gw::bench {

// Realistic generated inputs, the same on every run.

// An article page of about `bytes` of GBK-encoded HTML: nested tables, 40 images, 60 links, a flash
// object, scripts and hidden spans around a body between "<!--正文开始-->" and "<!--正文结束-->".
std::string articlePageGbk(std::size_t bytes);

// HTML text of about `bytes` for the scaling runs.
std::string htmlBody(std::size_t bytes);

// Runs the registered benchmarks with the heap set up as the programs set it
// (see keepPageSizedBlocks).
int runPageBenchmarks(int argc, char** argv);

} // namespace gw::bench
