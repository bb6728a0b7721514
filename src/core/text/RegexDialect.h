#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace gw::text {

// Rules are written in the TRegExpr dialect: Perl syntax plus a "g" modifier that, when
// switched off, makes every quantifier lazy, and unknown letter escapes taken literally.
// PCRE2 handles i, m, s and x itself; this turns the rest into PCRE2 syntax.
struct TranslatedPattern
{
    std::string pattern;
    // For every byte of the translated pattern, the offset of the byte it came from.
    std::vector<std::size_t> sourceOffsets;
    std::size_t sourceLength = 0;

    std::size_t sourceOffset(std::size_t translatedOffset) const;
};

TranslatedPattern translateDialect(std::string_view pattern);

} // namespace gw::text
