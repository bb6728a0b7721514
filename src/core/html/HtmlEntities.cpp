/*
 * Turns markup and character references into plain UTF-8 text, and plain text into text that can
 * stand in HTML or in a CDATA section. Both functions that strip tags do so before decoding, so an
 * escaped angle bracket stays text. Escaping is one pass driven by a table, with a mask for the
 * place the text goes to. Nothing is kept between calls.
 */
#include "HtmlEntities.h"

#include "core/text/Regex.h"
#include "core/text/TextOps.h"

#include <libxml/HTMLparser.h>

#include <array>
#include <cstdint>

namespace gw::html {

namespace {

// Encodes one code point in one to four bytes. U+00A0 takes the second branch: 0xA0 >> 6 is 2,
// giving 0xC2, and the low six bits, 0x20, give 0xA0. The range isn't checked here; for numeric
// references the caller's lookup has done it.
void appendUtf8(std::string& out, std::uint32_t c)
{
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// The character a reference body ("amp", "#38", "#x26") names; 0 for none.
std::uint32_t referenced(std::string_view body)
{
    if (body.size() > 1 && body[0] == '#') {
        const bool hex = body[1] == 'x' || body[1] == 'X';
        const std::string_view digits = body.substr(hex ? 2 : 1);
        // Seven digits are enough for the largest code point in decimal, 1114111, and keep the
        // value within 32 bits: seven hex digits reach at most 0xFFFFFFF.
        if (digits.empty() || digits.size() > 7)
            return 0;
        std::uint32_t value = 0;
        for (const char c : digits) {
            int digit = -1;
            if (c >= '0' && c <= '9')
                digit = c - '0';
            else if (hex && c >= 'a' && c <= 'f')
                digit = c - 'a' + 10;
            else if (hex && c >= 'A' && c <= 'F')
                digit = c - 'A' + 10;
            if (digit < 0)
                return 0;
            value = value * (hex ? 16 : 10) + static_cast<std::uint32_t>(digit);
        }
        // No NUL, no surrogate halves, nothing past Unicode.
        if (value == 0 || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF))
            return 0;
        return value;
    }
    if (body.empty() || body.size() > 32)
        return 0;
    // The lookup needs a terminated string, which a view into the text isn't.
    const std::string name(body);
    const htmlEntityDesc* entity = htmlEntityLookup(reinterpret_cast<const xmlChar*>(name.c_str()));
    return entity ? entity->value : 0;
}

} // namespace

std::string decodeEntities(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    std::size_t pos = 0;
    while (pos < text.size()) {
        const std::size_t amp = text.find('&', pos);
        if (amp == std::string_view::npos)
            break;
        out.append(text, pos, amp - pos);
        const std::size_t semicolon = text.find(';', amp + 1);
        const std::uint32_t c = semicolon == std::string_view::npos || semicolon - amp > 34
            ? 0
            : referenced(text.substr(amp + 1, semicolon - amp - 1));
        // Just the ampersand is passed over, so a reference that starts before the semicolon is
        // still found: in "&x&amp;" the body "x&amp" names nothing, then "&amp;" decodes, giving
        // "&x&".
        if (c == 0) {
            out += '&';
            pos = amp + 1;
            continue;
        }
        appendUtf8(out, c);
        pos = semicolon + 1;
    }
    out.append(text, pos);
    return out;
}

std::string stripTags(std::string_view markup)
{
    // Only a "<" that a ">" closes is a tag: "1 < 2" keeps its text.
    std::string text = text::regexReplace("<[^>]*?>", markup, "", false);
    // Has to run before decoding, which would turn the reference into U+00A0 and keep it.
    text::plainReplaceIn(text, "&nbsp;", "", false);
    return decodeEntities(text);
}

std::string textLine(std::string_view markup)
{
    const std::string text = decodeEntities(text::regexReplace("<[^>]*?>", markup, "", false));
    std::string line;
    line.reserve(text.size());
    bool space = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const bool noBreak = text.compare(i, 2, "\xC2\xA0") == 0;
        if (noBreak || text[i] == ' ' || text[i] == '\t' || text[i] == '\r' || text[i] == '\n') {
            // A blank is remembered and written before the next visible character, so leading and
            // trailing blanks don't reach the line.
            space = !line.empty();
            i += noBreak ? 1 : 0;
            continue;
        }
        if (space)
            line += ' ';
        space = false;
        line += text[i];
    }
    return line;
}

void appendEscaped(std::string& out, std::string_view text, EscapeFor where)
{
    // Text runs between the characters that need escaping are copied whole.
    static constexpr auto kSpecial = [] {
        // Bit 1 marks text, bit 2 attribute values, bit 4 the combined case. 0xC2 lacks bit 4, so
        // escapeHtml leaves no-break spaces as they are.
        std::array<std::uint8_t, 256> table {};
        table['&'] = 1 | 2 | 4;
        table['<'] = table['>'] = 1 | 4;
        table['"'] = 2 | 4;
        table[0xC2] = 1 | 2; // the lead byte of U+00A0
        return table;
    }();
    const std::uint8_t mask = where == EscapeFor::Text ? 1 : where == EscapeFor::Attribute ? 2 : 4;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t i = start;
        while (i < text.size() && !(kSpecial[static_cast<unsigned char>(text[i])] & mask))
            ++i;
        if (i == text.size())
            break;
        out.append(text, start, i - start);
        start = i + 1;
        switch (text[i]) {
        case '&':
            out += "&amp;";
            break;
        case '"':
            out += "&quot;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        default: // a lead byte: only U+00A0 is written as an entity
            // U+00A9 is C2 A9: its lead byte is copied here and A9 goes out with the next run. For
            // C2 A0 the extra step skips the second byte.
            if (i + 1 < text.size() && text[i + 1] == '\xA0') {
                out += "&nbsp;";
                ++start;
            } else {
                out += text[i];
            }
        }
    }
    out.append(text, start);
}

std::string escapeHtml(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    appendEscaped(out, text, EscapeFor::TextOrAttribute);
    return out;
}

std::string cdataSection(std::string_view text)
{
    std::string out = "<![CDATA[";
    std::size_t pos = 0;
    // The cut falls between "]]" and ">", so neither section holds the full end mark.
    for (auto hit = text.find("]]>"); hit != std::string_view::npos; hit = text.find("]]>", pos)) {
        out.append(text, pos, hit - pos);
        out += "]]]]><![CDATA[>";
        pos = hit + 3;
    }
    out.append(text, pos);
    return out + "]]>";
}

} // namespace gw::html
