#pragma once

#include <string>
#include <string_view>

namespace gw::collect {

// Rewords an article slightly with a fixed table of word pairs, so that a post does not repeat
// its source word for word. Matches start only at character starts; ASCII letters compare
// without case; the scan goes on after the matched input.
class TTongyiciPaser final
{
public:
    std::string ApplySynonyms(std::string_view text);

private:
    std::string m_text;
};

std::string ApplySynonyms(std::string_view text);

} // namespace gw::collect
