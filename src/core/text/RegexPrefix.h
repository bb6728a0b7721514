#pragma once

#include <string>
#include <string_view>

namespace gw::text {

// The literal text every match of a PCRE2 pattern begins with, when the pattern is plain
// enough to tell: leading option groups, then literal characters, and no alternative at the
// top level. Empty when there is none or it is shorter than two characters; anything
// quantified ends it.
struct RequiredPrefix
{
    std::string text;
    bool caseless = false;

    // Where the text next occurs at or after from, as the pattern would match it: ASCII letters
    // in any case when caseless, and in UTF-8 also the long s (U+017F) for "s" and the Kelvin
    // sign (U+212A) for "k", which caseless matching takes for them. npos when nowhere.
    std::size_t find(std::string_view subject, std::size_t from, bool utf) const;
};

RequiredPrefix requiredPrefix(std::string_view pattern);

} // namespace gw::text
