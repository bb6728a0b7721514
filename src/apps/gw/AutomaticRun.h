#pragma once

#include <string>

namespace gw::cli {

// The automatic run shared by "gw collect" and "gw demo": prints one line per status change and
// a summary; returns true when the run ended normally.
struct CollectSummary
{
    int queued = 0;
    int posted = 0;
    int skipped = 0;
    int failed = 0;
    bool stopped = false;
};
bool runCollection(const std::string& rule, int pages, int threads, int delay, bool reverse, const std::string& forum,
                   const std::string& board, CollectSummary& summary);

} // namespace gw::cli
