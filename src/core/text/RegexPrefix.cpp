/*
 * Reads a pattern without compiling it to learn which literal text its matches begin with, and
 * looks that text up in a subject. The parser takes leading options first, gives up on a top-level
 * alternative, and then gathers literals until it meets something it cannot count on. An empty
 * text therefore means that nothing is known about the start, not that the pattern cannot match.
 * The case setting found on the way is stored with the text and decides how the lookup compares.
 */
#include "RegexPrefix.h"

#include "AsciiSearch.h"

#include <cstring>

namespace gw::text {

namespace {

bool isAsciiAlnum(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

// Skips one character class starting at "["; returns the position after its "]".
std::size_t skipClass(std::string_view p, std::size_t i)
{
    // For an unclosed class the returned position lies past the end, so callers must compare it
    // with the size before indexing.
    ++i;
    if (i < p.size() && p[i] == '^')
        ++i;
    if (i < p.size() && p[i] == ']')
        ++i;
    while (i < p.size() && p[i] != ']') {
        if (p[i] == '\\')
            i += 2;
        else if (p.substr(i, 2) == "[:" && p.find(":]", i + 2) != std::string_view::npos)
            i = p.find(":]", i + 2) + 2;
        else
            ++i;
    }
    return i + 1;
}

// In "ab|cd" a match may start with either branch, so no single text is required. A "|" inside a
// group, a class, an escape or a quoted run does not count.
bool hasTopLevelAlternative(std::string_view p, std::size_t i)
{
    int depth = 0;
    while (i < p.size()) {
        const char c = p[i];
        if (c == '\\') {
            if (p.substr(i, 2) == "\\Q") {
                const auto end = p.find("\\E", i + 2);
                i = end == std::string_view::npos ? p.size() : end + 2;
            } else {
                i += 2;
            }
        } else if (c == '[') {
            i = skipClass(p, i);
        } else {
            if (c == '(')
                ++depth;
            else if (c == ')')
                --depth;
            else if (c == '|' && depth <= 0)
                return true;
            ++i;
        }
    }
    return false;
}

} // namespace

RequiredPrefix requiredPrefix(std::string_view p)
{
    bool caseless = false;
    bool extended = false;
    std::size_t i = 0;
    // Leading option settings such as "(?is)" or "(?i-x)".
    while (p.substr(i, 2) == "(?") {
        std::size_t j = i + 2;
        bool on = true;
        bool flags = true;
        for (; j < p.size() && p[j] != ')'; ++j) {
            if (p[j] == '-')
                on = false;
            else if (p[j] == 'i')
                caseless = on;
            else if (p[j] == 'x')
                extended = on;
            else if (!(p[j] >= 'a' && p[j] <= 'z') && !(p[j] >= 'A' && p[j] <= 'Z'))
                flags = false;
        }
        // Anything but plain option letters, such as "(?:" or "(?=", opens a real group, and no
        // prefix is derived from it.
        if (!flags || j >= p.size() || j == i + 2)
            return {};
        i = j + 1;
    }
    if (hasTopLevelAlternative(p, i))
        return {};

    // In extended mode blanks and comments between items mean nothing.
    const auto significant = [&](std::size_t k) {
        while (extended && k < p.size() && (isBlank(p[k]) || p[k] == '#')) {
            if (p[k] == '#')
                while (k < p.size() && p[k] != '\n')
                    ++k;
            else
                ++k;
        }
        return k;
    };
    RequiredPrefix prefix;
    prefix.caseless = caseless;
    for (i = significant(i); i < p.size();) {
        char literal = p[i];
        std::size_t next = i + 1;
        if (literal == '\\') {
            // An escaped sign stands for itself, so "\." adds a dot, while a letter or digit after
            // the backslash ends the text.
            if (i + 1 >= p.size() || isAsciiAlnum(p[i + 1]))
                break; // a class, an anchor, a reference or the like
            literal = p[i + 1];
            next = i + 2;
        } else if (std::string_view(".^$*+?()[]{}|").find(literal) != std::string_view::npos) {
            break;
        }
        // The text stays pure ASCII, so one byte is one character when a quantifier follows.
        if (static_cast<unsigned char>(literal) >= 0x80)
            break;
        // Letters other scripts fold to are found from the first character, which must be none.
        if (caseless && std::string_view("kKsS").find(literal) != std::string_view::npos && prefix.text.empty())
            break;
        // In extended mode a quantifier may stand behind blanks, so it is looked for past them.
        next = significant(next);
        const char after = next < p.size() ? p[next] : '\0';
        // The character before such a quantifier is left out: "abc*d" yields "ab".
        if (after == '*' || after == '?' || after == '{')
            break; // may occur no times
        prefix.text += literal;
        // One occurrence is certain, so it is kept, but more may follow before the next item:
        // "ab+c" yields "ab".
        if (after == '+')
            break;
        i = next;
    }
    if (prefix.text.size() < 2)
        return {};
    return prefix;
}

std::size_t RequiredPrefix::find(std::string_view subject, std::size_t from, bool utf) const
{
    if (!caseless)
        return subject.find(text, from);
    // Only "k" and "s" have non-ASCII partners to consider here, and only when the subject is
    // matched as UTF-8.
    const bool foldsBeyondAscii = utf && text.find_first_of("kKsS") != std::string::npos;
    if (!foldsBeyondAscii)
        return findAsciiNoCase(subject, text, from);
    // The first character is no letter (see above): candidates start where it stands.
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    // The position advances by the bytes the subject uses, which may be more than the text has:
    // "<s" against "<" and a long s consumes three bytes for two characters.
    const auto matchesAt = [&](std::size_t at) {
        for (const char c : text) {
            const char l = lower(c);
            if (at < subject.size() && lower(subject[at]) == l) {
                ++at;
            } else if (l == 's' && subject.substr(at, 2) == "\xC5\xBF") {
                at += 2;
            } else if (l == 'k' && subject.substr(at, 3) == "\xE2\x84\xAA") {
                at += 3;
            } else {
                return false;
            }
        }
        return true;
    };
    for (std::size_t at = subject.find(text[0], from); at != std::string_view::npos;
         at = subject.find(text[0], at + 1)) {
        if (matchesAt(at))
            return at;
    }
    return std::string_view::npos;
}

} // namespace gw::text
