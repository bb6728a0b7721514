/*
 * Converts between set texts such as "[frTR,frP]" and bit masks. One pair of templates serves both
 * name tables, and the public functions choose the table; a length test decides whether an
 * attachment text is read at all.
 */
#include "SetText.h"

#include <array>

namespace gw::text {

namespace {

// A name's index is its bit, so the order must match ClearTagOption: "[frTR,frP]" sets bits 1 and
// 8, giving 258. No name is contained in another, which the substring test in readSet relies on.
constexpr std::array<std::string_view, 10> kClearTagNames = {
    "frTD", "frTR", "frDIV", "frTable", "frIMG", "frURL", "frSPAN", "frFont", "frP", "frTBODY",
};
constexpr std::array<std::string_view, 4> kLocalAttachNames = { "attIMG", "attSWF", "attWMV", "attRM" };

template <std::size_t N> std::uint16_t readSet(std::string_view text, const std::array<std::string_view, N>& names)
{
    std::uint16_t set = 0;
    for (std::size_t bit = 0; bit < N; ++bit) {
        if (text.find(names[bit]) != std::string_view::npos)
            set |= static_cast<std::uint16_t>(1u << bit);
    }
    return set;
}

template <std::size_t N> std::string writeSet(std::uint16_t set, const std::array<std::string_view, N>& names)
{
    std::string text = "[";
    for (std::size_t bit = 0; bit < N; ++bit) {
        if (!(set & (1u << bit)))
            continue;
        if (text.size() > 1)
            text += ',';
        text += names[bit];
    }
    return text + "]";
}

} // namespace

ClearTagOptions readClearTagOptions(std::string_view text)
{
    return readSet(text, kClearTagNames);
}

std::string writeClearTagOptions(ClearTagOptions set)
{
    return writeSet(set, kClearTagNames);
}

CLocalAttachTypes readLocalAttachTypes(std::string_view text)
{
    // The shortest name, attRM, has 5 characters, so the length test cannot drop a named member.
    return localAttachPassEnabled(text) ? readSet(text, kLocalAttachNames) : 0;
}

std::string writeLocalAttachTypes(CLocalAttachTypes set)
{
    return writeSet(set, kLocalAttachNames);
}

bool localAttachPassEnabled(std::string_view text)
{
    return text.size() > 4;
}

} // namespace gw::text
