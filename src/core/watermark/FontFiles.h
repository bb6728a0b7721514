#pragma once

#include <string>

namespace gw::watermark {

// The font file fontconfig offers for a family name and a text: a face that has the text's
// glyphs wins over the name, so a Windows name such as "宋体", or a Latin family asked for a
// Chinese text, finds a CJK font that stands in for it. "" when the machine has no font.
std::string fontFileFor(const std::string& family, bool bold, bool italic, const std::string& text);

} // namespace gw::watermark
