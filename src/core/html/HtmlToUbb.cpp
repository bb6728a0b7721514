#include "HtmlToUbb.h"

#include "HtmlDocument.h"
#include "HtmlEntities.h"
#include "core/text/AsciiCase.h"
#include "core/text/LineList.h"
#include "core/text/LiteralReplacer.h"
#include "core/text/Regex.h"
#include "core/text/TextOps.h"
#include "core/text/UrlResolver.h"
#include "core/text/Utf8.h"

#include <algorithm>
#include <cctype>
#include <iterator>

namespace gw::html {

namespace {

using text::plainReplace;
using text::plainReplaceIn;
using text::regexReplace;
using text::regexReplaceIn;

// Links read through a design-mode document carry "about:" prefixes; they are cut away before
// resolving. Links and images name the second prefix differently, and both forms are kept.
std::string cleanAddress(std::string address, std::string_view secondPrefix)
{
    for (const std::string_view prefix : { std::string_view("about:blank"), secondPrefix, std::string_view("about:") })
        address = plainReplace(address, prefix, "", true);
    return address;
}

bool containsNoCase(std::string_view haystack, std::string_view needle)
{
    return std::search(haystack.begin(), haystack.end(), needle.begin(), needle.end(),
                       [](char a, char b) { return text::asciiLower(a) == text::asciiLower(b); })
        != haystack.end();
}

enum class MediaKind { None, Flash, RealMedia, WindowsMedia };

// Class ids are compared without regard to case: pages write them either way.
MediaKind mediaKind(const HtmlElement& object)
{
    const std::string classId = object.attribute("classid");
    // Flash is tested first, so a codebase naming macromedia decides the kind even when the class
    // id matches one of the others. Missing attributes read as empty and match nothing.
    if (containsNoCase(classId, "444553540000") || containsNoCase(object.attribute("codebase"), "macromedia"))
        return MediaKind::Flash;
    if (containsNoCase(classId, "0020AFBBCCFA"))
        return MediaKind::RealMedia;
    if (containsNoCase(classId, "00C04F79FAA6"))
        return MediaKind::WindowsMedia;
    return MediaKind::None;
}

std::string mediaUbb(MediaKind kind, int flavour, const std::string& address, const std::string& width,
                     const std::string& height)
{
    // A missing width or height leaves its side of the comma empty, as in ",398".
    const std::string size = width + "," + height;
    switch (flavour) {
    case UbbPhpWind:
        if (kind == MediaKind::Flash)
            return "[flash=" + size + "]" + address + "[/flash]";
        if (kind == MediaKind::RealMedia)
            return "[rm]" + address + "[/rm]";
        // Only WindowsMedia is left at this point, since objectToUbb removes objects of kind None
        // before calling here.
        return "[wmv]" + address + "[/wmv]";
    case UbbDiscuz:
        if (kind == MediaKind::Flash)
            return "[flash]" + address + "[/flash]";
        if (kind == MediaKind::RealMedia)
            return "[rm=" + size + ",0]" + address + "[/rm]";
        return "[wmv=" + size + ",0]" + address + "[/wmv]";
    default:
        // Other flavours get the bare address without a tag.
        return address;
    }
}

void objectToUbb(HtmlElement& object, std::string_view baseUrl, int flavour)
{
    const MediaKind kind = mediaKind(object);
    // The address is read out of serialised HTML, so its entities are undone before use.
    const std::string address
        = kind == MediaKind::None ? std::string() : decodeEntities(flashParamUrl(object.outerHtml()));
    if (text::isBlank(address)) {
        object.remove();
        return;
    }
    object.replaceWithText(mediaUbb(kind, flavour, text::resolveUrl(baseUrl, address), object.attribute("width"),
                                    object.attribute("height")));
}

void fontToUbb(HtmlElement& font)
{
    std::string open;
    std::string close;
    for (const char* name : { "face", "color", "size" }) {
        const std::string value = font.attribute(name);
        if (value.empty())
            continue;
        // The face attribute becomes the font tag; color and size keep their names, so color="red"
        // opens with [color=red].
        const std::string tag = std::string(name) == "face" ? "font" : name;
        open += "[" + tag + "=" + value + "]";
        close += "[/" + tag + "]";
    }
    // A font element with none of the three attributes simply gives way to its content.
    font.replaceWithChildren(open, close);
}

// Elements that stand as blocks of their own on a page: their start and end are line ends.
bool isBlockTag(std::string_view name)
{
    static constexpr std::string_view kBlocks[]
        = { "p",   "div", "h1", "h2", "h3",      "h4",      "h5",     "h6",     "tr",     "table",   "blockquote",
            "pre", "dl",  "dd", "dt", "section", "article", "header", "footer", "center", "address", "hr" };
    return std::find(std::begin(kBlocks), std::end(kBlocks), name) != std::end(kBlocks);
}

// A page written without line breaks between its paragraphs must not post as one line: each
// block boundary that has no line break of the source there becomes one, placed at the boundary
// (not inside the markup of the text that follows). A <br> is a line end already.
std::string withBlockBreaks(std::string_view html)
{
    std::string out;
    out.reserve(html.size() + html.size() / 32);
    bool lineStart = true; // nothing but markup and blanks since the last line end
    std::size_t pendingAt = std::string::npos; // where a line end is owed
    for (std::size_t i = 0; i < html.size();) {
        const char c = html[i];
        if (c == '<') {
            const std::size_t close = html.find('>', i);
            if (close == std::string_view::npos) {
                out.append(html.substr(i));
                break;
            }
            const std::string_view tag = html.substr(i, close + 1 - i);
            std::size_t nameStart = tag.size() > 1 && tag[1] == '/' ? 2 : 1;
            std::size_t nameEnd = nameStart;
            while (nameEnd < tag.size() && std::isalnum(static_cast<unsigned char>(tag[nameEnd])))
                ++nameEnd;
            const std::string name = text::toAsciiLower(std::string(tag.substr(nameStart, nameEnd - nameStart)));
            if (name == "br") {
                lineStart = true;
                pendingAt = std::string::npos;
            } else if (!lineStart && pendingAt == std::string::npos && isBlockTag(name)) {
                pendingAt = nameStart == 2 ? out.size() + tag.size() : out.size();
            }
            out.append(tag);
            i = close + 1;
            continue;
        }
        if (c == '\r' || c == '\n') {
            lineStart = true;
            pendingAt = std::string::npos;
        } else if (c != ' ' && c != '\t') {
            if (pendingAt != std::string::npos)
                out.insert(pendingAt, "\r\n");
            pendingAt = std::string::npos;
            lineStart = false;
        }
        out += c;
        ++i;
    }
    return out;
}

} // namespace

std::string domToUbb(std::string_view html, std::string_view baseUrl, int flavour)
{
    const auto document = HtmlDocument::loadFragment(html);
    if (!document)
        return std::string(html);
    auto elements = document->bodyElements();
    const text::UrlResolver resolver(baseUrl);
    // Last element first: descendants are rewritten before the element that holds them.
    for (auto it = elements.rbegin(); it != elements.rend(); ++it) {
        HtmlElement& element = *it;
        const std::string tag = element.tagName();
        if (tag == "A") {
            // An anchor without an address is no link: only its content stays.
            if (!element.hasAttribute("href")) {
                element.replaceWithChildren();
                continue;
            }
            const std::string address = resolver.resolve(cleanAddress(element.attribute("href"), "about:tab"));
            element.replaceWithChildren("[url=" + address + "]", "[/url]");
        } else if (tag == "IMG") {
            const std::string address = resolver.resolve(cleanAddress(element.attribute("src"), "about:tab"));
            element.replaceWithText("[img]" + address + "[/img]");
        } else if (tag == "OBJECT") {
            objectToUbb(element, baseUrl, flavour);
        } else if (tag == "FONT") {
            fontToUbb(element);
        }
    }
    return document->bodyInnerHtml();
}

std::string flashParamUrl(std::string_view objectHtml)
{
    std::string address;
    std::string flashVars;
    bool haveFlashVars = false;
    text::Regex::cached(R"((?ig)<param[^>]+name=["](.*?)["][^>]+value=["]?([^"]+)["][^>]*>)")
        ->forEachMatch(objectHtml, [&](const text::RegexMatch& match) {
            const std::string name = text::toAsciiUpper(std::string(match.group(1)));
            if (name == "MOVIE" || name == "URL" || name == "SRC") {
                address = match.group(2);
            } else if (name == "FLASHVARS") {
                flashVars = match.group(2);
                haveFlashVars = true;
            }
            return true;
        });
    if (haveFlashVars)
        address += "?" + flashVars;
    return address;
}

std::string absolutizeFlashUrLs(std::string_view input, std::string_view baseUrl)
{
    if (baseUrl.empty())
        return std::string(input);
    // Both tag forms feed one table applied in one pass, so no address is resolved twice.
    text::LiteralReplacer replacer;
    const auto record = [&](std::string_view address) {
        const std::string resolved = text::resolveUrl(baseUrl, address);
        if (resolved != address)
            replacer.add(address, resolved);
    };
    text::Regex::cached(R"(\[flash=(.*?)](.*?)\[/flash])")->forEachMatch(input, [&](const text::RegexMatch& m) {
        record(m.group(2));
        return true;
    });
    text::Regex::cached(R"(\[flash](.*?)\[/flash])")->forEachMatch(input, [&](const text::RegexMatch& m) {
        record(m.group(1));
        return true;
    });
    return replacer.apply(input);
}

std::string htmlToUbb(std::string_view html, int flavour, std::string_view baseUrl)
{
    std::string s(html);
    // Checked once for the whole chain: replacing inside valid UTF-8 with these texts keeps it valid.
    bool valid = text::isValidUtf8(s);
    regexReplaceIn(s, R"((?igmx)on(load|click|dbclick|mouseover|mousedown|mouseup)="[^"]+")", "", false, valid);
    regexReplaceIn(s, R"((?igmx)<script[^>]*?>(.*?)<\/script>)", "", false, valid);
    regexReplaceIn(s, R"((?igmx)<script>(.*?)<\/script>)", "", false, valid);
    // References stay as they are until the end: decoded here, "&lt;b&gt;" would become a tag and
    // "&amp;lt;" would be decoded twice. The document pass keeps text escaped.
    regexReplaceIn(s, R"((?ig)<span[^>]*?display\s*?:\s*?none[^>]*?>(.*?)<\/span>)", "", false, valid);
    regexReplaceIn(s, R"((?ig)<span[^>]*?font\s*?-\s*?size\s*?:\s*(0px|0pt)[^>]*?>(.*?)<\/span>)", "", false, valid);
    regexReplaceIn(s, R"((?ig)<font([^>]+)(0px|0pt)+([^>]*)>(.*?)<\/font>)", "", false, valid);
    s = withBlockBreaks(domToUbb(s, baseUrl, flavour));
    valid = text::isValidUtf8(s);
    regexReplaceIn(s, R"((?igmx)<p[^>]+align=['"]?(center|left|right)[^>]*>(.*?)<\/p>)", "[align=$1]$2[/align]", true,
                   valid);
    if (flavour == UbbPhpWind || flavour == UbbDiscuz) {
        const char* flash = flavour == UbbPhpWind ? "[flash=450,398]$1[/flash]" : "[flash]$1[/flash]";
        regexReplaceIn(
            s, R"((?ig)<embed[^>]*type=["]?application\/x\-shockwave\-flash["]?[^>]*src=[" ]?([^"|^ ]+)[" ]?[^>]*>)",
            flash, true, valid);
        regexReplaceIn(
            s, R"((?ig)<embed[^>]*src=["]?([^"|^ ]+)["]?[^>]*type=["]?application\/x\-shockwave\-flash["]?[^>]*>)",
            flash, true, valid);
    }
    regexReplaceIn(s, R"((?ig)<([/]?)(b|strong)>)", "[$1b]", true, valid);
    regexReplaceIn(s, R"((?ig)<([/]?)(i|em)>)", "[$1i]", true, valid);
    regexReplaceIn(s, R"((?ig)<([/]?)u>)", "[$1u]", true, valid);
    regexReplaceIn(s, R"((?ig)<(textarea|TEXTAREA)[^>]*>(.+)</(textarea|TEXTAREA)>)", "[code]$2[/code]", true, valid);
    regexReplaceIn(s, R"((?ig)<\/(ol|ul)>)", "[/list]", false, valid);
    plainReplaceIn(s, "<ol>", "[list=1]", true);
    plainReplaceIn(s, "<ul>", "[list]", true);
    plainReplaceIn(s, "<li>", "[li]", true);
    for (const char* br : { "<br>", "<BR>", "<br />", "<BR />" })
        plainReplaceIn(s, br, "\r\n", true);
    regexReplaceIn(s, "<[^>]*?>", "", false, valid);
    // UBB is plain text to the forum: references left by the document pass become characters,
    // and the line breaks around an article's markup are no blank first or last lines.
    s = decodeEntities(s);
    s.erase(0, s.find_first_not_of(" \t\r\n"));
    s.erase(s.find_last_not_of(" \t\r\n") + 1);
    return absolutizeFlashUrLs(s, baseUrl);
}

std::string fixLinksAndImages(std::string_view html, std::string_view baseUrl, text::ClearTagOptions flags)
{
    const auto document = HtmlDocument::loadFragment(html);
    if (!document)
        return std::string(html);
    auto elements = document->bodyElements();
    const text::UrlResolver resolver(baseUrl);
    for (auto it = elements.rbegin(); it != elements.rend(); ++it) {
        HtmlElement& element = *it;
        const std::string tag = element.tagName();
        if (tag == "A") {
            if (flags & text::frURL)
                element.replaceWithChildren();
            else if (element.hasAttribute("href"))
                element.setAttribute("href", resolver.resolve(cleanAddress(element.attribute("href"), "about:tabs")));
        } else if (tag == "IMG") {
            if (flags & text::frIMG)
                element.remove();
            else if (element.hasAttribute("src"))
                element.setAttribute("src", resolver.resolve(cleanAddress(element.attribute("src"), "about:tab")));
        }
    }
    return document->bodyInnerHtml();
}

ClipboardUbb clipboardToUbb(int flavour, std::string_view clipboardHtml, std::string_view clipboardText)
{
    ClipboardUbb result;
    std::string content(clipboardText);
    if (!clipboardHtml.empty()) {
        result.html = text::toValidUtf8(clipboardHtml);
        const std::string& html = result.html;
        // The Windows clipboard header names the page; other platforms send bare HTML.
        for (const auto& line : text::splitLines(html.substr(0, html.find('<')))) {
            if (line.starts_with("SourceURL:"))
                result.sourceUrl = text::trimmed(std::string_view(line).substr(10));
        }
        text::RegexMatch match;
        if (text::Regex::cached("(?ig)<title(.*?)>(.*?)</title>")->search(html, 0, match))
            result.title = match.group(2);

        constexpr std::string_view kStart = "<!--StartFragment-->";
        constexpr std::string_view kEnd = "<!--EndFragment-->";
        const auto start = html.find(kStart);
        const auto end = start == std::string::npos ? std::string::npos : html.find(kEnd, start + kStart.size());
        if (start == std::string::npos && html.find("<!--StartFragment") == std::string::npos) {
            content = html; // no fragment markers at all: the whole HTML is what was copied
        } else if (end != std::string::npos && end > start + kStart.size()) {
            content = html.substr(start + kStart.size(), end - start - kStart.size());
        } else {
            result.sourceUrl.clear();
        }
    }
    const text::ClearTagOptions kClipboardClear = text::frTD | text::frTR | text::frDIV | text::frTable | text::frSPAN;
    result.ubb = htmlToUbb(text::cleanTags(content, kClipboardClear), flavour, result.sourceUrl);
    return result;
}

} // namespace gw::html
