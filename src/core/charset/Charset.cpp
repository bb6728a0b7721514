/*
 * Finds out which charset a page uses and converts text between that charset and the program's
 * local code page. Charset names are sorted into UTF-8, GB18030, BIG5 and GBK, which have their
 * own handling here, and other names iconv knows, which go straight to IconvCodec. toLocal()
 * brings text in, while fromLocal() and fromLocalCounting() send it out, the latter also reporting
 * characters that had to be replaced. Conversions between the GB and Big5 families pass through
 * UTF-8, where the Chinese script is switched as well.
 */
#include "Charset.h"

#include "ChineseScript.h"
#include "GbDecoder.h"
#include "IconvCodec.h"
#include "core/text/AsciiCase.h"
#include "core/text/LineList.h"
#include "core/text/Regex.h"
#include "core/text/TextOps.h"
#include "core/text/Utf8.h"

#include <algorithm>

namespace gw::charset {

namespace {

// iconv names for the code pages: Windows' own tables where glibc has them.
const std::string kIconvGb18030 = "GB18030";
const std::string kIconvGbk = "CP936";
const std::string kIconvBig5 = "CP950";

std::string upper(std::string_view name)
{
    return text::toAsciiUpper(text::trimmed(name));
}

// Expects a name already passed through upper(). The empty name counts as listed, so it takes the
// GBK default of codePageOfCharset() and is not offered to iconv.
bool isListedName(const std::string& upperName)
{
    return upperName.empty() || upperName == "UTF-8" || upperName == "UTF8" || upperName == "GB18030"
        || upperName == "BIG5" || upperName == "GB2312" || upperName == "GBK";
}

// A name beyond the listed ones that iconv can handle (windows-1252, Shift_JIS, ...).
bool isOtherKnownName(std::string_view name)
{
    const std::string u = upper(name);
    return !isListedName(u) && IconvCodec::isKnown(std::string(text::trimmed(name)));
}

} // namespace

// Anything not matched, including GB2312, an empty name and an unknown one, ends up as GBK.
// Callers therefore test isOtherKnownName() first; otherwise Shift_JIS would be treated as GBK.
int codePageOfCharset(std::string_view name)
{
    const std::string u = upper(name);
    if (u == "UTF-8" || u == "UTF8")
        return kCodePageUtf8;
    if (u == "GB18030")
        return kCodePageGb18030;
    if (u == "BIG5")
        return kCodePageBig5;
    return kCodePageGbk;
}

// Returns the name in the case it was written, without quotes: text/html; charset="utf-8" gives
// utf-8. Without a charset the result is empty.
std::string charsetOfContentType(std::string_view contentType)
{
    text::RegexMatch match;
    if (!text::Regex::cached(R"((?i)charset\s*=\s*["']?\s*([^"'\s;,]+))")->search(contentType, 0, match))
        return {};
    return std::string(match.group(1));
}

// Sources are tried in order: byte order mark, meta tag, header, bare name. The first hit wins, so
// a meta tag overrides the header. On false, name is left unchanged.
bool detectCharset(std::string_view page, std::string& name, std::string_view contentType)
{
    if (page.starts_with("\xEF\xBB\xBF")) {
        name = "UTF-8";
        return true;
    }
    text::RegexMatch match;
    // Matches both the short form with a charset attribute and the older one where charset sits
    // inside content, since the lazy part may run over other attributes but not past the closing
    // ">".
    if (text::Regex::cached(R"((?i)<meta\b[^>]*?charset\s*=\s*["']?\s*([^"'\s;/>]+))")->search(page, 0, match)) {
        name = std::string(match.group(1));
        return true;
    }
    if (std::string fromHeader = charsetOfContentType(contentType); !fromHeader.empty()) {
        name = std::move(fromHeader);
        return true;
    }
    // Callers that have read the header already pass the bare name ("utf-8").
    const auto bare = text::trimmed(contentType);
    // The excluded characters keep a plain media type from passing as a charset: "text/html" has a
    // slash and is rejected, "utf-8" is accepted.
    if (!bare.empty() && bare.find_first_of(";= \t/") == std::string_view::npos) {
        name = std::string(bare);
        return true;
    }
    return false;
}

std::string declaredOrLikelyCharset(std::string_view page, std::string_view contentType)
{
    std::string name;
    if (detectCharset(page, name, contentType))
        return name;
    // The bytes are examined only when nothing is declared. Pure ASCII is valid UTF-8 and is
    // reported as such.
    return text::isValidUtf8(page) ? "UTF-8" : "GBK";
}

// Equal code pages, or two of the GB family, return the bytes unchanged. A pair that no branch
// handles gives an empty string.
std::string convertCodePage(std::string_view text, int from, int to)
{
    const auto isGb = [](int cp) { return cp == kCodePageGbk || cp == kCodePageGb18030; };
    if (from == to || (isGb(from) && isGb(to)))
        return std::string(text);
    if (isGb(from)) {
        const std::string utf8 = GbDecoder::decode(text);
        if (to == kCodePageUtf8)
            return utf8;
        if (to == kCodePageBig5)
            return IconvCodec::encode(toTraditional(utf8), kIconvBig5);
    } else if (from == kCodePageBig5) {
        // Simplifies even when the target is UTF-8, so Big5 text arrives in simplified characters
        // on either route.
        const std::string utf8 = big5ToGb(text, true);
        if (to == kCodePageUtf8)
            return utf8;
        if (isGb(to))
            return IconvCodec::encode(utf8, to == kCodePageGbk ? kIconvGbk : kIconvGb18030);
    } else if (from == kCodePageUtf8) {
        if (to == kCodePageGbk)
            return IconvCodec::encode(text, kIconvGbk);
        if (to == kCodePageGb18030)
            return IconvCodec::encode(text, kIconvGb18030);
        // Malformed bytes are repaired before the script conversion, which works on UTF-8 text.
        if (to == kCodePageBig5)
            return IconvCodec::encode(toTraditional(text::toValidUtf8(text)), kIconvBig5);
    }
    return {};
}

std::string big5ToGb(std::string_view text, bool simplify)
{
    std::string utf8 = IconvCodec::decode(text, kIconvBig5);
    return simplify ? toSimplified(utf8) : utf8;
}

std::string toLocal(std::string_view text, std::string_view charsetName)
{
    if (isOtherKnownName(charsetName))
        return IconvCodec::decode(text, std::string(text::trimmed(charsetName)));
    const int from = codePageOfCharset(charsetName);
    // A UTF-8 page is taken as it is, but damaged bytes must not reach the engine.
    if (from == kLocalCodePage)
        return text::toValidUtf8(text);
    return convertCodePage(text, from, kLocalCodePage);
}

// This function does not zero replaced, so the caller sets its starting value. With references
// true, a missing character becomes a numeric reference, otherwise a question mark.
std::string fromLocalCounting(std::string_view text, std::string_view charsetName, bool references,
                              std::size_t& replaced)
{
    const auto reference = references ? IconvCodec::Stand::Reference : IconvCodec::Stand::Question;
    if (isOtherKnownName(charsetName))
        return IconvCodec::encode(text, std::string(text::trimmed(charsetName)), reference, &replaced);
    switch (codePageOfCharset(charsetName)) {
    case kCodePageGbk: {
        // iconv's GBK is code page 936, which has the euro sign at 0x80; GBK as forums' databases
        // and PHP know it has not, so it stands in like any other missing character.
        std::string gbk = text::plainReplace(text, "\xC2\xA0", " ");
        constexpr std::string_view kEuro = "\xE2\x82\xAC";
        for (auto at = gbk.find(kEuro); at != std::string::npos; at = gbk.find(kEuro, at)) {
            gbk.replace(at, kEuro.size(), references ? "&#8364;" : "?");
            ++replaced;
        }
        return IconvCodec::encode(gbk, kIconvGbk, reference, &replaced);
    }
    case kCodePageGb18030:
        return IconvCodec::encode(text, kIconvGb18030, reference, &replaced);
    case kCodePageBig5:
        // Non-breaking spaces become plain spaces first and so are not counted as replaced.
        return IconvCodec::encode(toTraditional(text::toValidUtf8(text::plainReplace(text, "\xC2\xA0", " "))),
                                  kIconvBig5, reference, &replaced);
    default:
        return std::string(text); // UTF-8 has every character
    }
}

std::string fromLocal(std::string_view text, std::string_view charsetName)
{
    if (isOtherKnownName(charsetName))
        return IconvCodec::encode(text, std::string(text::trimmed(charsetName)));
    const int codePage = codePageOfCharset(charsetName);
    // GBK and BIG5 have no non-breaking space: a space, not a "?", stands in for it.
    if ((codePage == kCodePageGbk || codePage == kCodePageBig5) && text.find("\xC2\xA0") != std::string_view::npos)
        return convertCodePage(text::plainReplace(text, "\xC2\xA0", " "), kLocalCodePage, codePage);
    // For a UTF-8 target both code pages are the same, and the text comes back as a plain copy.
    return convertCodePage(text, kLocalCodePage, codePage);
}

} // namespace gw::charset
