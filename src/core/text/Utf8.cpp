/*
 * Checks, repairs and counts UTF-8 text. utf8SequenceLength holds the rules for one character; the
 * scalar check and toValidUtf8 both step through text with it. isValidUtf8 picks the path: on
 * x86-64 with SSSE3 a fresh Ssse3Validator takes sixteen bytes at a time and carries its state
 * from block to block, elsewhere the scalar loop runs. Both paths must accept the same texts,
 * since toValidUtf8 returns its input unchanged when the check passes and otherwise repairs it by
 * the scalar rules.
 */
#include "Utf8.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <initializer_list>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace gw::text {

// Needs pos < s.size(), as the lead byte is read unchecked. A result of 1 means either an ASCII
// byte or a malformed one, so callers tell them apart by the byte's high bit.
std::size_t utf8SequenceLength(std::string_view s, std::size_t pos)
{
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
    const unsigned char lead = byte(pos);
    if (lead < 0x80)
        return 1;
    std::size_t len = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    // C0 and C1 are left out because they could only begin overlong forms of ASCII.
    if (lead >= 0xC2 && lead <= 0xDF) {
        len = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        len = 3;
        // Only the second byte has a range that depends on the lead. After E0 it starts at A0, as
        // E0 80..9F would be overlong; after ED it stops at 9F, as ED A0 would begin the
        // surrogates at U+D800.
        low = lead == 0xE0 ? 0xA0 : 0x80;
        high = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        len = 4;
        // F0 needs 90 or more to reach U+10000, and F4 allows at most 8F, which ends at U+10FFFF.
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
        return 1;
    }
    // The size test comes first, so the reads after it stay inside s.
    if (pos + len > s.size() || byte(pos + 1) < low || byte(pos + 1) > high)
        return 1;
    for (std::size_t i = 2; i < len; ++i) {
        if ((byte(pos + i) & 0xC0) != 0x80)
            return 1;
    }
    return len;
}

namespace {

bool isValidUtf8Scalar(const unsigned char* data, std::size_t size)
{
    const std::string_view s(reinterpret_cast<const char*>(data), size);
    for (std::size_t i = 0; i < size;) {
        if (data[i] < 0x80) {
            ++i;
            continue;
        }
        const std::size_t len = utf8SequenceLength(s, i);
        // The byte is known to be 0x80 or above here, so a length of 1 can only mean malformed.
        if (len == 1)
            return false;
        i += len;
    }
    return true;
}

#if defined(__x86_64__)

// Sixteen bytes at a time by nibble lookup tables (Keiser and Lemire, "Validating UTF-8 in less
// than one instruction per byte"): each pair of neighbouring bytes is classified by the high and
// low nibble of the first and the high nibble of the second; a bit left set in all three lookups
// is an error. Every regex pass checks its subject, and article pages are mostly CJK.
namespace lookup {

constexpr std::uint8_t kTooShort = 1 << 0;
constexpr std::uint8_t kTooLong = 1 << 1;
constexpr std::uint8_t kOverlong3 = 1 << 2;
constexpr std::uint8_t kTooLarge = 1 << 3;
constexpr std::uint8_t kSurrogate = 1 << 4;
constexpr std::uint8_t kOverlong2 = 1 << 5;
constexpr std::uint8_t kTooLarge1000 = 1 << 6;
// Shares its bit with kTooLarge1000. No clash arises: with a second byte of 80..8F, low nibble 0
// (F0) means overlong and low nibbles 5 to F mean too large.
constexpr std::uint8_t kOverlong4 = 1 << 6;
// Must stay the top bit: check() cancels it by XOR against a mask that holds only 0x80.
constexpr std::uint8_t kTwoConts = 1 << 7;
// Errors that do not depend on the first byte's low nibble, so every entry of m_byte1Low carries
// them.
constexpr std::uint8_t kCarry = kTooShort | kTooLong | kTwoConts;

} // namespace lookup

class Ssse3Validator
{
public:
    // The target attribute lets these methods use SSSE3 whatever the rest is built for, so an
    // object may only be made once the CPU is known to have it.
    __attribute__((target("ssse3"))) Ssse3Validator()
    {
        using namespace lookup;
        m_byte1High
            = table({ kTooLong, kTooLong, kTooLong, kTooLong, kTooLong, kTooLong, kTooLong, kTooLong, kTwoConts,
                      kTwoConts, kTwoConts, kTwoConts, kTooShort | kOverlong2, kTooShort,
                      kTooShort | kOverlong3 | kSurrogate, kTooShort | kTooLarge | kTooLarge1000 | kOverlong4 });
        m_byte1Low = table({ kCarry | kOverlong3 | kOverlong2 | kOverlong4, kCarry | kOverlong2, kCarry, kCarry,
                             kCarry | kTooLarge, kCarry | kTooLarge | kTooLarge1000, kCarry | kTooLarge | kTooLarge1000,
                             kCarry | kTooLarge | kTooLarge1000, kCarry | kTooLarge | kTooLarge1000,
                             kCarry | kTooLarge | kTooLarge1000, kCarry | kTooLarge | kTooLarge1000,
                             kCarry | kTooLarge | kTooLarge1000, kCarry | kTooLarge | kTooLarge1000,
                             kCarry | kTooLarge | kTooLarge1000 | kSurrogate, kCarry | kTooLarge | kTooLarge1000,
                             kCarry | kTooLarge | kTooLarge1000 });
        // Indexed by the second byte's high nibble. E0 80 leaves kOverlong3 set in all three
        // tables and fails; E0 A0 reads entry A, which lacks that bit, and passes.
        m_byte2High = table({ kTooShort, kTooShort, kTooShort, kTooShort, kTooShort, kTooShort, kTooShort, kTooShort,
                              kTooLong | kOverlong2 | kTwoConts | kOverlong3 | kTooLarge1000 | kOverlong4,
                              kTooLong | kOverlong2 | kTwoConts | kOverlong3 | kTooLarge,
                              kTooLong | kOverlong2 | kTwoConts | kSurrogate | kTooLarge,
                              kTooLong | kOverlong2 | kTwoConts | kSurrogate | kTooLarge, kTooShort, kTooShort,
                              kTooShort, kTooShort });
        // Lead bytes in the last three places start a character the next block must finish.
        m_incompleteAbove
            = _mm_setr_epi8(-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, static_cast<char>(0xF0 - 1),
                            static_cast<char>(0xE0 - 1), static_cast<char>(0xC0 - 1));
    }

    // Good for one text per object, because m_error and the carried block are never reset. An
    // empty text is valid.
    __attribute__((target("ssse3"))) bool valid(const unsigned char* data, std::size_t size)
    {
        std::size_t i = 0;
        for (; i + 16 <= size; i += 16)
            check(_mm_loadu_si128(reinterpret_cast<const __m128i*>(data + i)));
        if (i < size) {
            // Zero padding reads as ASCII, so a character cut short at the end is caught.
            alignas(16) unsigned char tail[16] = {};
            std::memcpy(tail, data + i, size - i);
            check(_mm_load_si128(reinterpret_cast<const __m128i*>(tail)));
        }
        // A text whose size is a multiple of 16 has no padded tail, so a character left open by
        // its last block shows only here.
        m_error = _mm_or_si128(m_error, m_previousIncomplete);
        return _mm_movemask_epi8(_mm_cmpeq_epi8(m_error, _mm_setzero_si128())) == 0xFFFF;
    }

private:
    // The list must hold exactly sixteen entries, one for each nibble value.
    __attribute__((target("ssse3"))) static __m128i table(std::initializer_list<std::uint8_t> bytes)
    {
        alignas(16) std::uint8_t values[16];
        std::copy(bytes.begin(), bytes.end(), values);
        return _mm_load_si128(reinterpret_cast<const __m128i*>(values));
    }

    __attribute__((target("ssse3"))) static __m128i highNibbles(__m128i v)
    {
        // The shift works on 16-bit lanes and drags in bits of the neighbouring byte. The mask
        // drops them and keeps the index within 0..15, as the shuffle gives zero for an index with
        // its top bit set.
        return _mm_and_si128(_mm_srli_epi16(v, 4), _mm_set1_epi8(0x0F));
    }

    __attribute__((target("ssse3"))) void check(__m128i input)
    {
        // An all-ASCII block can only be wrong by following an unfinished character, so the
        // lookups are skipped.
        if (_mm_movemask_epi8(input) == 0) {
            m_error = _mm_or_si128(m_error, m_previousIncomplete);
            m_previous = input;
            m_previousIncomplete = _mm_setzero_si128();
            return;
        }
        // Each place now holds the byte before it, the first one taken from the end of the
        // previous block.
        const __m128i prev1 = _mm_alignr_epi8(input, m_previous, 15);
        const __m128i special
            = _mm_and_si128(_mm_and_si128(_mm_shuffle_epi8(m_byte1High, highNibbles(prev1)),
                                          _mm_shuffle_epi8(m_byte1Low, _mm_and_si128(prev1, _mm_set1_epi8(0x0F)))),
                            _mm_shuffle_epi8(m_byte2High, highNibbles(input)));
        // The third and fourth bytes of a character must be continuations, and only there may
        // one continuation follow another.
        const __m128i prev2 = _mm_alignr_epi8(input, m_previous, 14);
        const __m128i prev3 = _mm_alignr_epi8(input, m_previous, 13);
        // Saturating subtraction sets the top bit only for leads long enough: E4 - 60 = 84 two
        // places back, while DF - 60 = 7F does not.
        const __m128i must23 = _mm_or_si128(_mm_subs_epu8(prev2, _mm_set1_epi8(static_cast<char>(0xE0 - 0x80))),
                                            _mm_subs_epu8(prev3, _mm_set1_epi8(static_cast<char>(0xF0 - 0x80))));
        const __m128i must23High = _mm_and_si128(must23, _mm_set1_epi8(static_cast<char>(0x80)));
        // The two must agree. In E4 B8 AD, the pair B8 AD sets kTwoConts and E4 two places back
        // demands it, so the XOR gives 0. A stray or a missing continuation leaves a bit set.
        m_error = _mm_or_si128(m_error, _mm_xor_si128(must23High, special));
        m_previous = input;
        m_previousIncomplete = _mm_subs_epu8(input, m_incompleteAbove);
    }

    __m128i m_byte1High;
    __m128i m_byte1Low;
    __m128i m_byte2High;
    __m128i m_incompleteAbove;
    __m128i m_error = _mm_setzero_si128();
    // Zeros stand for ASCII before the text, so a text that opens with a continuation byte is
    // caught as kTooLong.
    __m128i m_previous = _mm_setzero_si128();
    __m128i m_previousIncomplete = _mm_setzero_si128();
};

#endif

} // namespace

bool isValidUtf8(std::string_view s)
{
    const auto* data = reinterpret_cast<const unsigned char*>(s.data());
#if defined(__x86_64__)
    // The CPU is asked once, at the first call.
    static const bool ssse3 = __builtin_cpu_supports("ssse3");
    if (ssse3)
        return Ssse3Validator().valid(data, s.size());
#endif
    return isValidUtf8Scalar(data, s.size());
}

std::string toValidUtf8(std::string_view s)
{
    if (isValidUtf8(s))
        return std::string(s);
    std::string out;
    // A replacement takes three bytes for one, so the spare sixteen cover eight bad bytes before
    // the string must grow.
    out.reserve(s.size() + 16);
    for (std::size_t i = 0; i < s.size();) {
        const std::size_t len = utf8SequenceLength(s, i);
        // Bytes are replaced one by one: 61 E4 B8 62 becomes "a", two U+FFFD and "b".
        if (len == 1 && static_cast<unsigned char>(s[i]) >= 0x80)
            out += "\xEF\xBF\xBD";
        else
            out.append(s, i, len);
        i += len;
    }
    return out;
}

std::size_t utf8Length(std::string_view s)
{
    std::size_t count = 0;
    // Counts all bytes but continuations, without checking validity: a 1-, a 2- and a 3-byte
    // character give 3.
    for (const char c : s)
        count += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
    return count;
}

} // namespace gw::text
