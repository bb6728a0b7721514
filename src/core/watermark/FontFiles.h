#pragma once

#include <string>

namespace gw::watermark {

// The font file fontconfig offers for a family name and a text: a face that has the text's
// glyphs wins over the name, so a Windows name such as "宋体", or a Latin family asked for a
// Chinese text, finds a CJK font that stands in for it. "" when the machine has no font.
std::string fontFileFor(const std::string& family, bool bold, bool italic, const std::string& text);

// fontconfig keeps a few allocations of its configuration to the end of the process; they are
// the library's, and the leak checker of sanitized builds is told so.
inline constexpr const char* kLeakSuppressions = "leak:libfontconfig.so\n";
inline constexpr const char* kLeakOptions = "print_suppressions=0";

} // namespace gw::watermark
