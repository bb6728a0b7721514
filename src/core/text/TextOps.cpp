#include "TextOps.h"

#include "AsciiCase.h"

#include "AsciiSearch.h"
#include "FieldCodec.h"
#include "LineList.h"
#include "Markers.h"
#include "NameValueList.h"
#include "Regex.h"
#include "TagUnwrap.h"
#include "Utf8.h"

#include <array>
#include <optional>
#include <utility>

namespace gw::text {

namespace {

constexpr std::size_t kMaxGroup = 14;

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

std::size_t findFrom(std::string_view text, std::string_view find, std::size_t from, bool caseSensitive)
{
    return caseSensitive || find.empty() ? text.find(find, from) : findAsciiNoCase(text, find, from);
}

// A group number after "$" or "${"; sets pos past it. Numbers too large to be a group name none.
std::size_t readGroupNumber(std::string_view s, std::size_t& pos)
{
    std::size_t n = 0;
    while (pos < s.size() && isDigit(s[pos])) {
        if (n <= kMaxGroup)
            n = n * 10 + static_cast<std::size_t>(s[pos] - '0');
        ++pos;
    }
    return n;
}

void appendGroup(std::string& out, const RegexMatch& match, std::size_t n)
{
    if (n <= kMaxGroup)
        out += match.group(n);
}

} // namespace

std::string expandReplacement(std::string_view replacement, const RegexMatch& match)
{
    std::string out;
    std::size_t i = 0;
    while (i < replacement.size()) {
        const char c = replacement[i];
        if (c == '\\' && i + 1 < replacement.size()) {
            out += replacement[i + 1];
            i += 2;
            continue;
        }
        if (c != '$' || i + 1 >= replacement.size()) {
            out += c;
            ++i;
            continue;
        }
        const char next = replacement[i + 1];
        if (isDigit(next)) {
            std::size_t pos = i + 1;
            appendGroup(out, match, readGroupNumber(replacement, pos));
            i = pos;
        } else if (next == '&') {
            appendGroup(out, match, 0);
            i += 2;
        } else if (next == '{' && i + 2 < replacement.size() && replacement[i + 2] == '&' && i + 3 < replacement.size()
                   && replacement[i + 3] == '}') {
            appendGroup(out, match, 0);
            i += 4;
        } else if (next == '{' && i + 2 < replacement.size() && isDigit(replacement[i + 2])) {
            std::size_t pos = i + 2;
            const std::size_t n = readGroupNumber(replacement, pos);
            if (pos < replacement.size() && replacement[pos] == '}') {
                appendGroup(out, match, n);
                i = pos + 1;
            } else {
                out += c;
                ++i;
            }
        } else {
            out += c;
            ++i;
        }
    }
    return out;
}

namespace {

// Markers without a wildcard whose letters fold only to ASCII letters ("k" and "s" also match
// signs outside ASCII in a caseless regex; Chinese and Japanese characters have no case) can
// be found by a plain search: the pair regex would scan the piece between them one character
// at a time, and pieces are whole articles.
bool isPlainMarker(std::string_view marker)
{
    if (marker.empty() || marker.find("{*}") != std::string_view::npos)
        return false;
    for (std::size_t i = 0; i < marker.size(); ++i) {
        const auto c = static_cast<unsigned char>(marker[i]);
        if (c < 0x80) {
            const char lower = asciiLower(static_cast<char>(c));
            if (lower == 'k' || lower == 's')
                return false;
            continue;
        }
        if (c < 0xE3 || c > 0xE9 || utf8SequenceLength(marker, i) != 3)
            return false; // only U+3000 to U+9FFF
        i += 2;
    }
    return true;
}

// The next pair from `from`: where the piece starts and ends, and where the end marker ends.
struct PairHit
{
    std::size_t start;
    std::size_t pieceStart;
    std::size_t pieceEnd;
    std::size_t end;
};

std::optional<PairHit> findPair(std::string_view text, std::string_view start, std::string_view end, std::size_t from)
{
    const std::size_t at = findFrom(text, start, from, false);
    if (at == std::string_view::npos)
        return std::nullopt;
    // With no end after the first start, none follows a later one either.
    const std::size_t close = findFrom(text, end, at + start.size(), false);
    if (close == std::string_view::npos)
        return std::nullopt;
    return PairHit { at, at + start.size(), close, close + end.size() };
}

} // namespace

std::string cutBetween(std::string_view text, std::string_view start, std::string_view end, bool whole)
{
    if (isPlainMarker(start) && isPlainMarker(end)) {
        const auto hit = findPair(text, start, end, 0);
        if (!hit)
            return {};
        return whole ? std::string(text.substr(hit->start, hit->end - hit->start))
                     : std::string(text.substr(hit->pieceStart, hit->pieceEnd - hit->pieceStart));
    }
    RegexMatch match;
    if (!Regex::cached(pairPattern(start, end))->search(text, 0, match))
        return {};
    return std::string(match.group(whole ? 0 : 1));
}

std::string cutAll(std::string_view text, std::string_view start, std::string_view end, bool all,
                   std::string_view separator)
{
    if (!all)
        return cutBetween(text, start, end, false);
    std::string out;
    if (isPlainMarker(start) && isPlainMarker(end)) {
        for (auto hit = findPair(text, start, end, 0); hit; hit = findPair(text, start, end, hit->end)) {
            out += separator;
            out.append(text, hit->pieceStart, hit->pieceEnd - hit->pieceStart);
        }
        return out;
    }
    Regex::cached(pairPattern(start, end))->forEachMatch(text, [&](const RegexMatch& match) {
        out += separator;
        out += match.group(1);
        return true;
    });
    return out;
}

namespace {

// Writes the replaced text into out only once a match is found; false when there was none.
bool regexReplaceInto(std::string& out, std::string_view pattern, std::string_view text, std::string_view replacement,
                      bool substitute, bool knownValidUtf8)
{
    std::size_t copied = 0;
    bool any = false;
    const auto regex = Regex::cached(pattern);
    const auto each = [&](const RegexMatch& match) {
        // A match ending before it starts (\K after a lookahead) has nothing to replace.
        if (match.start() < copied || match.end() < match.start())
            return true;
        if (!any) {
            out.reserve(text.size() + text.size() / 8);
            any = true;
        }
        out.append(text, copied, match.start() - copied);
        if (substitute)
            out += expandReplacement(replacement, match);
        else
            out += replacement;
        copied = match.end();
        return true;
    };
    if (knownValidUtf8)
        regex->forEachMatchInValid(text, each);
    else
        regex->forEachMatch(text, each);
    if (any)
        out.append(text, copied);
    return any;
}

bool plainReplaceInto(std::string& out, std::string_view text, std::string_view find, std::string_view replacement,
                      bool caseSensitive)
{
    if (find.empty())
        return false;
    std::size_t pos = 0;
    bool any = false;
    for (auto hit = findFrom(text, find, 0, caseSensitive); hit != std::string_view::npos;
         hit = findFrom(text, find, pos, caseSensitive)) {
        if (!any) {
            out.reserve(text.size() + (replacement.size() > find.size() ? text.size() / 8 : 0));
            any = true;
        }
        out.append(text, pos, hit - pos);
        out += replacement;
        pos = hit + find.size();
    }
    if (any)
        out.append(text, pos);
    return any;
}

} // namespace

std::string regexReplace(std::string_view pattern, std::string_view text, std::string_view replacement, bool substitute,
                         bool knownValidUtf8)
{
    std::string out;
    if (!regexReplaceInto(out, pattern, text, replacement, substitute, knownValidUtf8))
        return std::string(text);
    return out;
}

void regexReplaceIn(std::string& text, std::string_view pattern, std::string_view replacement, bool substitute,
                    bool knownValidUtf8)
{
    std::string out;
    if (regexReplaceInto(out, pattern, text, replacement, substitute, knownValidUtf8))
        text = std::move(out);
}

std::string plainReplace(std::string_view text, std::string_view find, std::string_view replacement, bool caseSensitive)
{
    std::string out;
    if (!plainReplaceInto(out, text, find, replacement, caseSensitive))
        return std::string(text);
    return out;
}

void plainReplaceIn(std::string& text, std::string_view find, std::string_view replacement, bool caseSensitive)
{
    std::string out;
    if (plainReplaceInto(out, text, find, replacement, caseSensitive))
        text = std::move(out);
}

std::string applyReplacementList(std::string_view text, std::string_view list)
{
    const FieldCodec codec = FieldCodec::rules();
    const NameValueList lines = NameValueList::fromText(list);
    std::string result(text);
    // Replacing inside valid UTF-8 by valid UTF-8 keeps it valid: the page is checked once.
    bool valid = isValidUtf8(result);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string pattern = codec.decode(lines.nameAt(i));
        if (pattern.empty())
            continue;
        const std::string replacement = codec.decode(lines.valueAt(i));
        // \C may match half a character; a later pass then checks again.
        valid = valid && isValidUtf8(replacement) && pattern.find("\\C") == std::string::npos;
        regexReplaceIn(result, pattern, replacement, true, valid);
    }
    return isBlank(result) ? std::string(text) : result;
}

std::string cleanTags(std::string_view text, ClearTagOptions options)
{
    static constexpr std::array<std::string_view, 6> kAlwaysRemoved = {
        R"((?igmx)on(load|click|dbclick|mouseover|mousedown|mouseup)="[^"]+")",
        R"((?igmx)<script[^>]*?>(.*?)<\/script>)",
        R"((?igmx)<script>(.*?)<\/script>)",
        R"((?ig)<span[^>]*?display\s*?:\s*?none[^>]*?>(.*?)<\/span>)",
        R"((?ig)<span[^>]*?font\s*?-\s*?size\s*?:\s*(0px|0pt)[^>]*?>(.*?)<\/span>)",
        R"((?ig)<font([^>]+)(0px|0pt)+([^>]*)>(.*?)<\/font>)",
    };
    // The space after a name is lost to the x modifier, so "<tr " also takes "<tr>" and "<track>".
    static constexpr std::array<std::pair<ClearTagOption, std::string_view>, 8> kUnwrapped = { {
        { frTD, "td" },
        { frTR, "tr" },
        { frDIV, "div" },
        { frSPAN, "span" },
        { frTable, "table" },
        { frP, "p" },
        { frTBODY, "tbody" },
        { frFont, "font" },
    } };

    std::string out(text);
    // Removing matches or keeping their groups leaves valid UTF-8 valid: check once.
    const bool valid = isValidUtf8(out);
    for (const auto pattern : kAlwaysRemoved)
        regexReplaceIn(out, pattern, "", false, valid);
    for (const auto& [option, name] : kUnwrapped) {
        if (!(options & option))
            continue;
        // Case-insensitive matching in UTF-8 also takes "ſ" (U+017F) for "s", which only the
        // regex knows; the other names have no such letters.
        if (name == "span")
            regexReplaceIn(out, "(?igmx)<span [^<]*>(.*?)</span>", "$1", true, valid);
        else
            out = unwrapElements(out, name);
    }
    return out;
}

std::string normalizeBreaks(std::string_view text)
{
    return regexReplace(R"(\n\s*\r)", text, "\r\n", false);
}

} // namespace gw::text
