#include "NearCopy.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace gw::text {

namespace {

// The code point at pos and its length; an invalid byte counts as itself.
std::pair<char32_t, std::size_t> codePointAt(std::string_view s, std::size_t pos)
{
    const auto byte = static_cast<unsigned char>(s[pos]);
    std::size_t length = byte < 0x80 ? 1 : byte >> 5 == 0x6 ? 2 : byte >> 4 == 0xE ? 3 : byte >> 3 == 0x1E ? 4 : 1;
    if (pos + length > s.size())
        length = 1;
    if (length == 1)
        return { byte, 1 };
    char32_t value = byte & (0x7F >> length);
    for (std::size_t i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(s[pos + i]);
        if ((next & 0xC0) != 0x80)
            return { byte, 1 };
        value = (value << 6) | (next & 0x3F);
    }
    return { value, length };
}

bool isCjk(char32_t c)
{
    return (c >= 0x3040 && c <= 0x30FF) || (c >= 0x3400 && c <= 0x4DBF) || (c >= 0x4E00 && c <= 0x9FFF)
        || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) || (c >= 0x20000 && c <= 0x2FFFF);
}

// Adds the code point (raw: its bytes) to the word when it is a letter or digit of one: ASCII in
// lower case, full-width forms as ASCII, the Latin, Greek and Cyrillic letters beyond ASCII as
// they are; false for anything else.
bool appendWordCharacter(char32_t c, std::string_view raw, std::string& word)
{
    if ((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z')) {
        word += static_cast<char>(c);
        return true;
    }
    if (c >= 'A' && c <= 'Z') {
        word += static_cast<char>(c - 'A' + 'a');
        return true;
    }
    if ((c >= 0xFF10 && c <= 0xFF19) || (c >= 0xFF21 && c <= 0xFF3A) || (c >= 0xFF41 && c <= 0xFF5A)) {
        const char32_t ascii = c - 0xFEE0;
        word += static_cast<char>(ascii >= 'A' && ascii <= 'Z' ? ascii - 'A' + 'a' : ascii);
        return true;
    }
    if ((c >= 0xC0 && c <= 0x24F && c != 0xD7 && c != 0xF7) || (c >= 0x370 && c <= 0x52F)) {
        word.append(raw);
        return true;
    }
    return false;
}

std::uint64_t fnv1a(std::string_view bytes, std::uint64_t hash = 0xcbf29ce484222325ULL)
{
    for (const char c : bytes) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 0x100000001b3ULL;
    }
    return hash;
}

// FNV's low bits vary little between near inputs: mixed, every bit of a shingle's hash counts.
std::uint64_t mixed(std::uint64_t h)
{
    h ^= h >> 33;
    h *= 0xff51afd7ed558ccdULL;
    h ^= h >> 33;
    h *= 0xc4ceb9fe1a85ec53ULL;
    h ^= h >> 33;
    return h;
}

// The way back through Myers's rounds keeps about its square in memory.
constexpr std::size_t kMaxEdits = 3000;

bool isNumber(const std::string& unit)
{
    return !unit.empty() && std::all_of(unit.begin(), unit.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// One step of an edit script between two unit sequences.
enum class Step : char { Same, Dropped, Added };

// Myers's shortest edit script, or empty when it needs more than maxEdits steps. Each round
// keeps the furthest points of its diagonals only, for the way back.
std::vector<Step> editScript(const TextUnits& a, const TextUnits& b, int maxEdits)
{
    const int n = static_cast<int>(a.size());
    const int m = static_cast<int>(b.size());
    std::vector<int> v(static_cast<std::size_t>(2 * maxEdits + 3), 0);
    const int offset = maxEdits + 1;
    const auto at = [&](int k) -> int& { return v[static_cast<std::size_t>(k + offset)]; };
    std::vector<std::vector<int>> rounds; // rounds[d][k + d]: the furthest x of diagonal k after round d
    int found = -1;
    for (int d = 0; d <= maxEdits && found < 0; ++d) {
        for (int k = -d; k <= d; k += 2) {
            int x = (k == -d || (k != d && at(k - 1) < at(k + 1))) ? at(k + 1) : at(k - 1) + 1;
            int y = x - k;
            while (x < n && y < m && a[static_cast<std::size_t>(x)] == b[static_cast<std::size_t>(y)]) {
                ++x;
                ++y;
            }
            at(k) = x;
            if (x >= n && y >= m) {
                found = d;
                break;
            }
        }
        rounds.emplace_back(v.begin() + (offset - d), v.begin() + (offset + d + 1));
    }
    if (found < 0)
        return {};
    std::vector<Step> steps;
    int x = n, y = m;
    for (int d = found; d > 0; --d) {
        const std::vector<int>& before = rounds[static_cast<std::size_t>(d - 1)];
        const auto previous = [&](int k) { return before[static_cast<std::size_t>(k + d - 1)]; };
        const int k = x - y;
        const bool down = k == -d || (k != d && previous(k - 1) < previous(k + 1));
        const int previousK = down ? k + 1 : k - 1;
        const int previousX = previous(previousK);
        const int previousY = previousX - previousK;
        const int startX = down ? previousX : previousX + 1;
        for (; x > startX; --x, --y)
            steps.push_back(Step::Same);
        steps.push_back(down ? Step::Added : Step::Dropped);
        x = previousX;
        y = previousY;
    }
    for (; x > 0; --x)
        steps.push_back(Step::Same);
    std::reverse(steps.begin(), steps.end());
    return steps;
}

} // namespace

TextUnits comparisonUnits(std::string_view text)
{
    TextUnits units;
    std::string word;
    const auto endWord = [&] {
        if (!word.empty())
            units.push_back(std::move(word));
        word.clear();
    };
    for (std::size_t pos = 0; pos < text.size();) {
        const auto [c, length] = codePointAt(text, pos);
        if (isCjk(c)) {
            endWord();
            units.emplace_back(text.substr(pos, length));
        } else if (!appendWordCharacter(c, text.substr(pos, length), word)) {
            endWord();
        }
        pos += length;
    }
    endWord();
    return units;
}

std::uint64_t simHash(const TextUnits& units)
{
    // How many shingle hashes have each bit set, counted eight bits at a time: a byte of the hash
    // spread into eight byte lanes of 0 or 1 (lane j holds bit 7 - j) and added to that byte's
    // lanes, emptied into the counts before a lane can overflow. A long article's fingerprint
    // is taken for every post, so this costs an eighth of a bit-by-bit loop.
    std::uint32_t ones[64] = {};
    std::uint64_t lanes[8] = {};
    int inLanes = 0;
    const auto empty = [&] {
        for (int byte = 0; byte < 8; ++byte) {
            for (int lane = 0; lane < 8; ++lane)
                ones[byte * 8 + 7 - lane] += static_cast<std::uint32_t>((lanes[byte] >> (8 * lane)) & 0xff);
            lanes[byte] = 0;
        }
        inLanes = 0;
    };
    const std::size_t shingles = units.size() >= kShingle ? units.size() - kShingle + 1 : (units.empty() ? 0 : 1);
    for (std::size_t i = 0; i < shingles; ++i) {
        std::uint64_t hash = 0xcbf29ce484222325ULL;
        for (std::size_t j = i; j < std::min(units.size(), i + kShingle); ++j)
            hash = fnv1a("\x1f", fnv1a(units[j], hash));
        hash = mixed(hash);
        for (int byte = 0; byte < 8; ++byte)
            lanes[byte] += (((hash >> (8 * byte)) & 0xff) * 0x8040201008040201ULL >> 7) & 0x0101010101010101ULL;
        if (++inLanes == 255)
            empty();
    }
    empty();
    std::uint64_t fingerprint = 0;
    for (int bit = 0; bit < 64; ++bit) {
        // More shingles with the bit than without.
        if (2 * static_cast<std::uint64_t>(ones[bit]) > shingles)
            fingerprint |= std::uint64_t(1) << bit;
    }
    return fingerprint;
}

int hammingDistance(std::uint64_t a, std::uint64_t b)
{
    return std::popcount(a ^ b);
}

bool sameStory(const TextUnits& a, const TextUnits& b)
{
    if (std::min(a.size(), b.size()) < kMinimumUnits)
        return a == b;
    const std::size_t longer = std::max(a.size(), b.size());
    const auto shared = static_cast<std::size_t>(std::ceil(kSharedShare * static_cast<double>(longer)));
    if (std::min(a.size(), b.size()) < shared)
        return false;
    // Every unit not shared is one step of the script: more steps leave too little shared. Very
    // long texts that differ by more than a few pages are taken as different stories.
    const std::size_t maxEdits = std::min<std::size_t>(a.size() + b.size() - 2 * shared, kMaxEdits);
    const std::vector<Step> steps = editScript(a, b, static_cast<int>(maxEdits));
    if (steps.empty())
        return false;
    int differences = 0;
    std::size_t i = 0, j = 0;
    for (std::size_t s = 0; s < steps.size();) {
        if (steps[s] == Step::Same) {
            ++i, ++j, ++s;
            continue;
        }
        // One place where the texts differ: what one has there and the other has instead.
        bool dropped = false, added = false, numbers = false;
        for (; s < steps.size() && steps[s] != Step::Same; ++s) {
            if (steps[s] == Step::Dropped) {
                dropped = true;
                numbers = numbers || isNumber(a[i]);
                ++i;
            } else {
                added = true;
                numbers = numbers || isNumber(b[j]);
                ++j;
            }
        }
        if (dropped && added && numbers)
            return false;
        if (++differences > kMaxDifferences)
            return false;
    }
    return true;
}

} // namespace gw::text
