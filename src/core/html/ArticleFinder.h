#pragma once

#include <string>
#include <string_view>

namespace gw::html {

// An article found without markers.
struct FoundArticle
{
    std::string title;
    std::string html; // the body's elements, pictures and captions kept
    std::string text; // the body as plain text, a paragraph a line

    bool found() const { return !text.empty(); }
};

// Finds the article of a page (UTF-8) by its shape alone: blocks are scored by how much
// sentence-like text they hold against their links, by punctuation (CJK punctuation counts),
// paragraph structure, the hints in their class and id and where they stand; navigation, share
// bars, related lists, comments, ads and footers fall away. No script is run.
FoundArticle findArticle(std::string_view page);

} // namespace gw::html
