/*
 * Rewrites a pattern in one pass from left to right, copying most bytes as they are. The main loop
 * looks at the next character and hands escapes, classes, groups and quantifiers to helpers, which
 * move the shared position past what they consume. A stack of flags follows the nesting of
 * parentheses, so a modifier set inside a group ends with it. Every output byte is stored with its
 * source offset, so that an error position in the translated text can be mapped back.
 */
#include "RegexDialect.h"

#include <cstring>

namespace gw::text {

namespace {

// The modifiers that change the translation itself. The stack holds one entry per open group,
// above one for the top level.
struct Flags
{
    bool greedy = true;
    bool extended = false;
};

bool isAsciiLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Letter escapes PCRE2 gives a meaning; any other letter after a backslash is the letter itself.
bool isKnownLetterEscape(char c)
{
    return std::strchr("aAbBdDeEfgGhHkKnNopPQrRsStvVwWxXzZ", c) != nullptr;
}

class Translator
{
public:
    explicit Translator(std::string_view source)
        : m_src(source)
    {
    }

    TranslatedPattern run()
    {
        m_stack.push_back(Flags {});
        while (m_pos < m_src.size()) {
            const char c = m_src[m_pos];
            const Flags& flags = m_stack.back();
            if (flags.extended && (c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v')) {
                copy(1);
            } else if (flags.extended && c == '#') {
                // The comment is copied whole, so a parenthesis or quantifier character in it
                // neither touches the stack nor gains a lazy mark.
                copyUntilAfter('\n');
            } else if (c == '\\') {
                escape(false);
            } else if (c == '[') {
                characterClass();
            } else if (c == '(') {
                openGroup();
            } else if (c == ')') {
                // The bottom entry survives a surplus ")", because the loop reads the top of the
                // stack on every turn.
                if (m_stack.size() > 1)
                    m_stack.pop_back();
                copy(1);
            } else if (c == '*' || c == '+' || c == '?') {
                copy(1);
                quantifierSuffix();
            } else if (const auto len = braceQuantifierLength(); len > 0) {
                copy(len);
                quantifierSuffix();
            } else {
                copy(1);
            }
        }
        m_out.sourceLength = m_src.size();
        return std::move(m_out);
    }

private:
    void put(char c, std::size_t from)
    {
        m_out.pattern += c;
        m_out.sourceOffsets.push_back(from);
    }

    void copy(std::size_t count)
    {
        for (std::size_t i = 0; i < count && m_pos < m_src.size(); ++i, ++m_pos)
            put(m_src[m_pos], m_pos);
    }

    void copyUntilAfter(char last)
    {
        while (m_pos < m_src.size()) {
            const bool done = m_src[m_pos] == last;
            copy(1);
            if (done)
                return;
        }
    }

    // A lazy or possessive mark already there is kept; otherwise ungreedy mode adds the lazy one.
    void quantifierSuffix()
    {
        // With greedy off, "a+" becomes "a+?", while "a+?" and "a++" stay as they are.
        if (m_pos < m_src.size() && (m_src[m_pos] == '?' || m_src[m_pos] == '+'))
            copy(1);
        else if (!m_stack.back().greedy)
            put('?', m_pos);
    }

    // "{n}", "{n,}" or "{n,m}" at the current position; anything else is a literal brace.
    std::size_t braceQuantifierLength() const
    {
        if (m_src[m_pos] != '{')
            return 0;
        std::size_t i = m_pos + 1;
        const std::size_t digitsStart = i;
        while (i < m_src.size() && isDigit(m_src[i]))
            ++i;
        // A digit must come first: "{2,5}" gives length 5, but "{,5}" gives 0 and is copied
        // without a lazy mark.
        if (i == digitsStart)
            return 0;
        if (i < m_src.size() && m_src[i] == ',') {
            ++i;
            while (i < m_src.size() && isDigit(m_src[i]))
                ++i;
        }
        return i < m_src.size() && m_src[i] == '}' ? i + 1 - m_pos : 0;
    }

    void escape(bool inClass)
    {
        if (m_pos + 1 >= m_src.size()) {
            copy(1); // PCRE2 reports the dangling backslash
            return;
        }
        const char e = m_src[m_pos + 1];
        if (e == 'Q' && !inClass) {
            copy(2);
            // Nothing inside the quoted run is translated. If "\E" is missing, the loop stops at
            // the end of the source and the last copy adds nothing.
            while (m_pos < m_src.size()
                   && !(m_src[m_pos] == '\\' && m_pos + 1 < m_src.size() && m_src[m_pos + 1] == 'E'))
                copy(1);
            copy(2);
        } else if (isAsciiLetter(e) && !isKnownLetterEscape(e)) {
            ++m_pos;
            copy(1);
        } else if (e == 'x' && m_pos + 2 < m_src.size() && m_src[m_pos + 2] == '{') {
            // Taken in one piece, or the "{41}" of "\x{41}" would pass for a quantifier and get a
            // lazy mark in ungreedy mode.
            copyUntilAfter('}');
        } else {
            copy(2);
        }
    }

    void characterClass()
    {
        copy(1);
        if (m_pos < m_src.size() && m_src[m_pos] == '^')
            copy(1);
        // A "]" in first place, also after "^", is a member of the class and does not close it.
        if (m_pos < m_src.size() && m_src[m_pos] == ']')
            copy(1);
        while (m_pos < m_src.size() && m_src[m_pos] != ']') {
            if (m_src[m_pos] == '\\') {
                escape(true);
            } else if (m_src[m_pos] == '[' && m_pos + 1 < m_src.size() && m_src[m_pos + 1] == ':') {
                // A name such as "[:alpha:]" is copied whole, since its own "]" would otherwise
                // end the class early.
                const auto end = m_src.find(":]", m_pos + 2);
                copy(end == std::string_view::npos ? 1 : end + 2 - m_pos);
            } else {
                copy(1);
            }
        }
        copy(1);
    }

    void openGroup()
    {
        if (m_pos + 1 >= m_src.size() || m_src[m_pos + 1] != '?') {
            m_stack.push_back(m_stack.back());
            copy(1);
            return;
        }
        if (m_pos + 2 < m_src.size() && m_src[m_pos + 2] == '#') {
            // No stack entry is pushed, because the closing ")" is consumed here as well.
            copyUntilAfter(')');
            return;
        }
        std::size_t end = m_pos + 2;
        // strchr also finds the terminating zero, so a zero byte in the pattern needs its own
        // test.
        while (end < m_src.size() && std::strchr("imsxgr-", m_src[end]) != nullptr && m_src[end] != '\0')
            ++end;
        const bool modifierGroup = end > m_pos + 2 && end < m_src.size() && (m_src[end] == ')' || m_src[end] == ':');
        // Forms such as "(?:" and "(?=" open a group that inherits the current flags. Copying "(?"
        // together keeps the "?" from being read as a quantifier.
        if (!modifierGroup) {
            m_stack.push_back(m_stack.back());
            copy(2);
            return;
        }

        Flags flags = m_stack.back();
        const std::size_t start = m_pos;
        std::string kept;
        bool on = true;
        for (std::size_t i = m_pos + 2; i < end; ++i) {
            const char letter = m_src[i];
            if (letter == '-')
                on = false;
            else if (letter == 'g')
                flags.greedy = on;
            else if (letter == 'x')
                flags.extended = on;
            if (letter != 'g' && letter != 'r')
                kept += letter;
        }
        // Dropping "g" can leave a minus with nothing after it: "(?i-g)" is kept as "i", and
        // "(?-g)" as nothing.
        while (!kept.empty() && kept.back() == '-')
            kept.pop_back();

        // The ":" form gets its own entry, which its ")" pops later; the ")" form changes the
        // enclosing group from here to its end.
        const bool scoped = m_src[end] == ':';
        if (scoped)
            m_stack.push_back(flags);
        else
            m_stack.back() = flags;
        // A scoped group is written even without letters, since its ")" is still to come:
        // "(?-g:a+)" becomes "(?:a+?)".
        if (scoped || !kept.empty()) {
            put('(', start);
            put('?', start);
            for (const char letter : kept)
                put(letter, start);
            put(m_src[end], end);
        }
        m_pos = end + 1;
    }

    std::string_view m_src;
    std::size_t m_pos = 0;
    std::vector<Flags> m_stack;
    TranslatedPattern m_out;
};

} // namespace

std::size_t TranslatedPattern::sourceOffset(std::size_t translatedOffset) const
{
    // An error at the very end of the pattern lies one past the last recorded byte and maps to the
    // source length.
    if (translatedOffset < sourceOffsets.size())
        return sourceOffsets[translatedOffset];
    return sourceLength;
}

TranslatedPattern translateDialect(std::string_view pattern)
{
    return Translator(pattern).run();
}

} // namespace gw::text
