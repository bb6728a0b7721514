#pragma once

#include "SetText.h"

#include <string>
#include <string_view>

namespace gw::text {

// The text operations rules are written in. Pattern arguments are in the rule dialect (see
// Regex); a pattern that does not compile throws RegexError out of every one of them.

// The first piece between the markers (or the whole match, markers included); empty when none.
std::string cutBetween(std::string_view text, std::string_view start, std::string_view end, bool whole);

// With all: every piece in order, each preceded by the separator; else the first piece.
std::string cutAll(std::string_view text, std::string_view start, std::string_view end, bool all,
                   std::string_view separator);

// Replaces every match; with substitute the replacement may use $n, ${n}, $& and backslash escapes.
// knownValidUtf8 skips the UTF-8 check of text for a caller that has made it already; it must be
// true only for text that is valid UTF-8.
std::string regexReplace(std::string_view pattern, std::string_view text, std::string_view replacement, bool substitute,
                         bool knownValidUtf8 = false);

// The same on a text of the caller's, which is left untouched (not copied) when nothing matches:
// chains of passes over a whole page mostly find nothing.
void regexReplaceIn(std::string& text, std::string_view pattern, std::string_view replacement, bool substitute,
                    bool knownValidUtf8 = false);

// Every occurrence of find, scanning on after the inserted text. ASCII letters compare without case
// unless caseSensitive.
std::string plainReplace(std::string_view text, std::string_view find, std::string_view replacement,
                         bool caseSensitive = false);

void plainReplaceIn(std::string& text, std::string_view find, std::string_view replacement, bool caseSensitive = false);

// Applies an encoded replacement list in order; a blank result gives back the input.
std::string applyReplacementList(std::string_view text, std::string_view list);

// Removes event handlers, scripts and invisible text, then unwraps the tags the set names.
std::string cleanTags(std::string_view text, ClearTagOptions options);

// Collapses blank lines between a LF and the next CR into one CR LF.
std::string normalizeBreaks(std::string_view text);

// Expands a replacement template for one match: $n and ${n} (groups 0 to 14), $& and ${&},
// a backslash makes the next character literal, any other "$" is copied.
class RegexMatch;
std::string expandReplacement(std::string_view replacement, const RegexMatch& match);

} // namespace gw::text
