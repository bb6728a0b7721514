#include "Regex.h"

#include "RegexDialect.h"
#include "Utf8.h"

#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

#include <algorithm>
#include <unordered_map>

namespace gw::text {

namespace {

constexpr uint32_t kCompileOptions = PCRE2_DOTALL | PCRE2_DOLLAR_ENDONLY | PCRE2_NEVER_BACKSLASH_C;
constexpr std::size_t kCacheLimit = 256;
constexpr uint32_t kSharedPairs = 64;

struct StringHash
{
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view> {}(s); }
};

// Per-thread match resources: a JIT stack larger than the default, so long pages do not
// run out of it on patterns with nested groups.
class MatchResources final
{
public:
    MatchResources()
    {
        m_context = pcre2_match_context_create(nullptr);
        m_jitStack = pcre2_jit_stack_create(32 * 1024, 4 * 1024 * 1024, nullptr);
        if (m_context && m_jitStack)
            pcre2_jit_stack_assign(m_context, nullptr, m_jitStack);
    }
    ~MatchResources()
    {
        pcre2_match_data_free(m_data);
        pcre2_jit_stack_free(m_jitStack);
        pcre2_match_context_free(m_context);
    }
    MatchResources(const MatchResources&) = delete;
    MatchResources& operator=(const MatchResources&) = delete;

    pcre2_match_context* context() const { return m_context; }

    // Reused across searches: creating match data per search costs an allocation per match.
    pcre2_match_data* matchData(uint32_t captures)
    {
        if (captures + 1 > kSharedPairs)
            return nullptr;
        if (!m_data)
            m_data = pcre2_match_data_create(kSharedPairs, nullptr);
        return m_data;
    }

private:
    pcre2_match_context* m_context = nullptr;
    pcre2_jit_stack* m_jitStack = nullptr;
    pcre2_match_data* m_data = nullptr;
};

MatchResources& matchResources()
{
    thread_local MatchResources resources;
    return resources;
}

pcre2_code* compile(const std::string& pattern, uint32_t options, int& errorCode, PCRE2_SIZE& errorOffset)
{
    pcre2_compile_context* context = pcre2_compile_context_create(nullptr);
    pcre2_set_newline(context, PCRE2_NEWLINE_ANYCRLF);
    pcre2_code* code = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(pattern.data()), pattern.size(),
                                     kCompileOptions | options, &errorCode, &errorOffset, context);
    pcre2_compile_context_free(context);
    // Without JIT (unsupported platform) the interpreter gives the same results.
    if (code)
        pcre2_jit_compile(code, PCRE2_JIT_COMPLETE);
    return code;
}

} // namespace

std::string_view RegexMatch::group(std::size_t n) const
{
    if (2 * n + 1 >= m_offsets.size())
        return {};
    const std::size_t b = m_offsets[2 * n];
    const std::size_t e = m_offsets[2 * n + 1];
    if (b == PCRE2_UNSET || e == PCRE2_UNSET || e < b)
        return {};
    return m_subject.substr(b, e - b);
}

Regex::Regex(std::string_view pattern)
    : m_pattern(pattern)
{
    const TranslatedPattern translated = translateDialect(pattern);
    m_translated = translated.pattern;
    int errorCode = 0;
    PCRE2_SIZE errorOffset = 0;
    m_code = compile(m_translated, PCRE2_UTF, errorCode, errorOffset);
    if (!m_code) {
        PCRE2_UCHAR message[256];
        pcre2_get_error_message(errorCode, message, sizeof message);
        throw RegexError(m_pattern, reinterpret_cast<const char*>(message), translated.sourceOffset(errorOffset));
    }
    // The byte-wise copy compiles the same pattern, so it has the same groups.
    pcre2_pattern_info(m_code, PCRE2_INFO_CAPTURECOUNT, &m_captureCount);
}

Regex::~Regex()
{
    pcre2_code_free(m_byteCode);
    pcre2_code_free(m_code);
}

std::shared_ptr<const Regex> Regex::cached(std::string_view pattern)
{
    // Shared by all threads: collector workers live for one list page, and compiling every
    // pattern again in each of them cost more than the lock.
    static std::mutex mutex;
    static std::unordered_map<std::string, std::shared_ptr<const Regex>, StringHash, std::equal_to<>> cache;
    {
        const std::lock_guard lock(mutex);
        if (const auto it = cache.find(pattern); it != cache.end())
            return it->second;
    }
    auto regex = std::make_shared<const Regex>(pattern);
    const std::lock_guard lock(mutex);
    if (cache.size() >= kCacheLimit)
        cache.clear();
    cache.emplace(std::string(pattern), regex);
    return regex;
}

const pcre2_code* Regex::codeFor(std::string_view subject) const
{
    if (isValidUtf8(subject))
        return m_code;
    std::call_once(m_byteCodeOnce, [this] {
        int errorCode = 0;
        PCRE2_SIZE errorOffset = 0;
        m_byteCode = compile(m_translated, 0, errorCode, errorOffset);
    });
    // A pattern valid as UTF-8 may still be refused byte-wise (a multi-byte character in a range).
    return m_byteCode;
}

bool Regex::search(std::string_view subject, std::size_t from, RegexMatch& match) const
{
    const pcre2_code* code = codeFor(subject);
    // Never start inside a character of UTF-8 text.
    while (code == m_code && from < subject.size() && (static_cast<unsigned char>(subject[from]) & 0xC0) == 0x80)
        ++from;
    return searchWith(code, subject, from, match);
}

bool Regex::searchWith(const pcre2_code* code, std::string_view subject, std::size_t from, RegexMatch& match) const
{
    if (!code || from > subject.size())
        return false;
    MatchResources& resources = matchResources();
    pcre2_match_data* shared = resources.matchData(m_captureCount);
    pcre2_match_data* data = shared ? shared : pcre2_match_data_create_from_pattern(code, nullptr);
    const uint32_t options = code == m_code ? PCRE2_NO_UTF_CHECK : 0;
    const int rc = pcre2_match(code, reinterpret_cast<PCRE2_SPTR>(subject.data()), subject.size(), from, options, data,
                               resources.context());
    // Resource limits on a pathological page count as no match rather than a failed rule.
    const bool found = rc >= 0;
    if (found) {
        const uint32_t pairs = std::min(m_captureCount + 1, pcre2_get_ovector_count(data));
        const PCRE2_SIZE* ovector = pcre2_get_ovector_pointer(data);
        match.m_subject = subject;
        match.m_offsets.assign(ovector, ovector + 2 * pairs);
    }
    if (!shared)
        pcre2_match_data_free(data);
    return found;
}

std::size_t Regex::nextSearchStart(std::string_view subject, const RegexMatch& match)
{
    if (match.end() > match.start())
        return match.end();
    return match.end() < subject.size() ? match.end() + utf8SequenceLength(subject, match.end()) : subject.size() + 1;
}

} // namespace gw::text
