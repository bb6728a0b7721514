#pragma once

#include "core/collect/run/RunTally.h"

#include <string>

namespace gw::cli {

// The automatic run shared by "gw collect" and "gw demo": prints one line per status change and
// a summary; returns true when the run ended normally (not stopped by Ctrl+C).
bool runCollection(const std::string& rule, int pages, int threads, int delay, bool reverse, const std::string& forum,
                   const std::string& board, collect::RunTally& tally);

} // namespace gw::cli
