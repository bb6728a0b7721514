#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace gw::text {

// What two articles are compared by: each CJK character, and each run of letters or digits
// (ASCII in lower case, full-width forms as ASCII). Punctuation, spacing and symbols are not
// compared: a repost that changes them is the same text.
using TextUnits = std::vector<std::string>;
TextUnits comparisonUnits(std::string_view text);

// A 64-bit SimHash of the units' shingles (kShingle units in a row): near texts give
// fingerprints a few bits apart.
std::uint64_t simHash(const TextUnits& units);
int hammingDistance(std::uint64_t a, std::uint64_t b);

// Whether two texts tell the same story: one is the other with light edits — a line or a
// paragraph added or dropped, a prefix or boilerplate around it — not a different story from
// the same template (other places, numbers, topics) nor a follow-up that repeats part of an
// earlier one. Texts shorter than kMinimumUnits are the same only when their units are.
bool sameStory(const TextUnits& a, const TextUnits& b);

// Chosen by measurement on real article bodies and template-made local news (bench/similar_measure.py).
constexpr int kShingle = 2;
constexpr std::size_t kMinimumUnits = 60;
// How much of the longer text the other must share, and in how many places at most they may
// differ; a number replaced by another is a different story.
constexpr double kSharedShare = 0.8;
constexpr int kMaxDifferences = 3;

} // namespace gw::text
