#pragma once

#include "core/store/SynonymList.h"

#include <memory>
#include <string>
#include <string_view>

namespace gw::collect {

// Rewords an article slightly with the home's table of word pairs (synonyms.txt), so that a post
// does not repeat its source word for word. The pairs apply in order, each over the whole text;
// matches start only at character starts; ASCII letters compare without case; the scan goes on
// after the matched input, so a replacement is never matched again by its own pair.
class SynonymTable final
{
public:
    SynonymTable();
    explicit SynonymTable(std::shared_ptr<const store::SynonymPairs> pairs);
    std::string applySynonyms(std::string_view text);

private:
    std::shared_ptr<const store::SynonymPairs> m_pairs;
    std::string m_text;
};

std::string applySynonyms(std::string_view text);

} // namespace gw::collect
