#pragma once

#include "core/text/Language.h"

#include <string>
#include <string_view>

namespace gw::cli {

// Raw bytes in and out: the text commands add nothing and translate nothing.
std::string readStandardInput();
void writeStandardOutput(std::string_view bytes);
// A whole file's bytes; throws "cannot read PATH".
std::string readWholeFile(const std::string& path);
// The language of the status words gw prints: the locale's (Chinese unless it asks for English).
inline text::Language outputLanguage()
{
    return text::environmentLanguage(text::processEnvironment);
}

} // namespace gw::cli
