#pragma once

#include "ArticleReport.h"

#include <string>

namespace gw::collect {

// The words the programs show for an article's progress and end: one table for the collector's
// window, the monitor's site watch and `gw`, and the place where another language goes.
std::string wordsFor(const ArticleProgress& progress);
std::string wordsFor(const ArticleReport& report);

} // namespace gw::collect
