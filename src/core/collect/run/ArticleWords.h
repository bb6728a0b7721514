#pragma once

#include "ArticleReport.h"
#include "core/text/Language.h"

#include <string>

namespace gw::collect {

// The words the programs show for an article's progress and end: one table per language for the
// collector's window, the monitor's site watch and `gw`.
std::string wordsFor(const ArticleProgress& progress, text::Language language = text::Language::Chinese);
std::string wordsFor(const ArticleReport& report, text::Language language = text::Language::Chinese);

} // namespace gw::collect
