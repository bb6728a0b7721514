#pragma once

#include <string_view>

namespace gw::forum {

// Judges a forum's answer by success marker lines: no markers, or an empty answer (a redirect),
// pass; otherwise any non-blank marker line, compared as written, must occur in the answer.
bool markerTest(std::string_view markers, std::string_view answer);

} // namespace gw::forum
