#include "SynonymTable.h"

#include "core/text/Utf8.h"

#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace gw::collect {

namespace {

bool sameByte(char a, char b)
{
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    return a == b || lower(a) == lower(b);
}

bool matchesAt(std::string_view text, std::size_t pos, std::string_view word)
{
    if (pos + word.size() > text.size())
        return false;
    for (std::size_t i = 0; i < word.size(); ++i) {
        if (!sameByte(text[pos + i], word[i]))
            return false;
    }
    return true;
}

// Words are found sixteen places at a time by their first two bytes and their last, then
// compared whole. In Chinese text the first byte of a word starts one character in three,
// and memmem pays a set-up on every call, that is on every hit.
std::size_t findWord(std::string_view text, std::string_view word, std::size_t from)
{
    const std::size_t n = word.size();
    if (n < 3 || text.size() < n || from > text.size() - n)
        return text.find(word, from);
    std::size_t i = from;
#if defined(__SSE2__)
    const __m128i first = _mm_set1_epi8(word[0]);
    const __m128i second = _mm_set1_epi8(word[1]);
    const __m128i last = _mm_set1_epi8(word[n - 1]);
    const auto load
        = [&](std::size_t at) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + at)); };
    for (; i + n - 1 + 16 <= text.size(); i += 16) {
        const __m128i hits
            = _mm_and_si128(_mm_and_si128(_mm_cmpeq_epi8(load(i), first), _mm_cmpeq_epi8(load(i + 1), second)),
                            _mm_cmpeq_epi8(load(i + n - 1), last));
        for (auto mask = static_cast<unsigned>(_mm_movemask_epi8(hits)); mask; mask &= mask - 1) {
            const auto at = i + static_cast<std::size_t>(__builtin_ctz(mask));
            if (text.compare(at + 2, n - 3, word.substr(2, n - 3)) == 0)
                return at;
        }
    }
#endif
    return text.find(word, i);
}

bool hasAsciiLetter(std::string_view word)
{
    for (const char c : word) {
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))
            return true;
    }
    return false;
}

std::string replaceWord(std::string_view text, const store::SynonymPair& pair, bool validUtf8)
{
    // Without letters to fold, a plain search finds the same places; on valid UTF-8 a whole
    // word never matches inside a character.
    if (validUtf8 && !hasAsciiLetter(pair.word)) {
        std::string out;
        out.reserve(text.size());
        std::size_t pos = 0;
        for (auto hit = findWord(text, pair.word, 0); hit != std::string_view::npos;
             hit = findWord(text, pair.word, pos)) {
            out.append(text, pos, hit - pos);
            out += pair.replacement;
            pos = hit + pair.word.size();
        }
        out.append(text, pos);
        return out;
    }
    std::string out;
    out.reserve(text.size());
    std::size_t pos = 0;
    while (pos < text.size()) {
        if (matchesAt(text, pos, pair.word)) {
            out += pair.replacement;
            pos += pair.word.size();
        } else {
            const std::size_t step = text::utf8SequenceLength(text, pos);
            out.append(text, pos, step);
            pos += step;
        }
    }
    return out;
}

} // namespace

SynonymTable::SynonymTable()
    : m_pairs(store::SynonymList::current())
{
}

SynonymTable::SynonymTable(std::shared_ptr<const store::SynonymPairs> pairs)
    : m_pairs(std::move(pairs))
{
}

std::string SynonymTable::applySynonyms(std::string_view text)
{
    m_text = text;
    // Replacing inside valid UTF-8 with valid UTF-8 keeps it valid: one check serves every pair.
    bool valid = text::isValidUtf8(m_text);
    for (const auto& pair : *m_pairs) {
        valid = valid && text::isValidUtf8(pair.replacement);
        m_text = replaceWord(m_text, pair, valid && text::isValidUtf8(pair.word));
    }
    return m_text;
}

std::string applySynonyms(std::string_view text)
{
    return SynonymTable().applySynonyms(text);
}

} // namespace gw::collect
