#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace gw::store {

// A word and the word it becomes.
struct SynonymPair
{
    std::string word;
    std::string replacement;

    bool operator==(const SynonymPair&) const = default;
};
using SynonymPairs = std::vector<SynonymPair>;

// The home's synonym table, synonyms.txt: one "word=replacement" a line, applied in file order.
// A home writes it with the three pairs the suite has always used; a home without the file uses
// them as well.
class SynonymList final
{
public:
    static const SynonymPairs& defaults();
    static std::filesystem::path path();
    // Lines without "=" or with an empty word are passed over.
    static SynonymPairs read(const std::filesystem::path& file);
    // Throws StoreError when it cannot be written; pairs with an empty word or a line break are left out.
    static void write(const std::filesystem::path& file, const SynonymPairs& pairs);
    // The home's table as it stands, read again only when the file changed.
    static std::shared_ptr<const SynonymPairs> current();
    // Writes the defaults when the home has no table yet.
    static void ensure();
};

} // namespace gw::store
