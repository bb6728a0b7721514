#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace gw::text {

// Tag-clearing options: bit n is the n-th name of the set text, frTD first.
enum ClearTagOption : std::uint16_t {
    frTD = 1u << 0,
    frTR = 1u << 1,
    frDIV = 1u << 2,
    frTable = 1u << 3,
    frIMG = 1u << 4,
    frURL = 1u << 5,
    frSPAN = 1u << 6,
    frFont = 1u << 7,
    frP = 1u << 8,
    frTBODY = 1u << 9,
};
using ClearTagOptions = std::uint16_t;

// Media kinds downloaded from an article body.
enum LocalAttachType : std::uint16_t {
    attIMG = 1u << 0,
    attSWF = 1u << 1,
    attWMV = 1u << 2,
    attRM = 1u << 3,
};
using CLocalAttachTypes = std::uint16_t;

// Set texts are read by a case-sensitive substring test per member name, so order,
// blanks and brackets do not matter; they are written as "[a,b]".
ClearTagOptions readClearTagOptions(std::string_view text);
std::string writeClearTagOptions(ClearTagOptions set);

// A text of 4 characters or fewer (such as "[]") reads as the empty set.
CLocalAttachTypes readLocalAttachTypes(std::string_view text);
std::string writeLocalAttachTypes(CLocalAttachTypes set);

// The body's media pass runs for any text longer than 4 characters, even one naming no member.
bool localAttachPassEnabled(std::string_view text);

} // namespace gw::text
