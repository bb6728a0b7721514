/*
 * Builds a fontconfig pattern from the family, the style and the text's own characters, and
 * remembers the answer for each request. fontFileFor takes its lock, searches its table, and on a
 * miss starts fontconfig and runs lookUp, which therefore runs with the lock held.
 */
#include "FontFiles.h"

#include <fontconfig/fontconfig.h>

#include <map>
#include <mutex>
#include <tuple>

namespace gw::watermark {

namespace {

std::string lookUp(const std::string& family, bool bold, bool italic, const std::string& text)
{
    FcPattern* pattern = FcPatternCreate();
    if (!pattern)
        return {};
    if (FcCharSet* glyphs = FcCharSetCreate()) {
        const auto* bytes = reinterpret_cast<const FcChar8*>(text.data());
        int left = static_cast<int>(text.size());
        FcChar32 c = 0;
        // FcUtf8ToUcs4 gives the bytes it used, or nothing positive at a malformed sequence, so
        // decoding stops there and later characters do not count in the choice.
        for (int used = 0; left > 0 && (used = FcUtf8ToUcs4(bytes, &c, left)) > 0; bytes += used, left -= used)
            FcCharSetAddChar(glyphs, c);
        FcPatternAddCharSet(pattern, FC_CHARSET, glyphs);
        FcCharSetDestroy(glyphs);
    }
    if (!family.empty())
        FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    // Among faces equally good for the text, a Chinese one stands in for a Windows name.
    FcPatternAddString(pattern, FC_LANG, reinterpret_cast<const FcChar8*>("zh-cn"));
    FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    std::string file;
    FcChar8* path = nullptr;
    // The path belongs to match, so it is copied into file before match is destroyed.
    if (match && FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch && path)
        file = reinterpret_cast<const char*>(path);
    if (match)
        FcPatternDestroy(match);
    FcPatternDestroy(pattern);
    return file;
}

} // namespace

std::string fontFileFor(const std::string& family, bool bold, bool italic, const std::string& text)
{
    static std::mutex mutex;
    static std::map<std::tuple<std::string, bool, bool, std::string>, std::string> known;
    const std::lock_guard lock(mutex);
    const auto key = std::make_tuple(family, bold, italic, text);
    if (const auto it = known.find(key); it != known.end())
        return it->second;
    if (!FcInit())
        return {};
    // An empty answer from lookUp is remembered too, while a failed FcInit is not, so the next
    // call tries that again.
    return known[key] = lookUp(family, bold, italic, text);
}

} // namespace gw::watermark
