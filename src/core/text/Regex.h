#pragma once

#include "RegexError.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

struct pcre2_real_code_8;

namespace gw::text {

// One match: group offsets into the subject it was found in.
class RegexMatch final
{
public:
    static constexpr std::size_t npos = std::string_view::npos;

    std::size_t start() const { return m_offsets.empty() ? npos : m_offsets[0]; }
    std::size_t end() const { return m_offsets.size() < 2 ? npos : m_offsets[1]; }
    std::size_t groupCount() const { return m_offsets.size() / 2; }
    // A group that does not exist or did not take part is empty.
    std::string_view group(std::size_t n) const;

private:
    friend class Regex;
    std::string_view m_subject;
    std::vector<std::size_t> m_offsets;
};

// A compiled pattern of the rule dialect: s and g on, i, m and x off unless the pattern says
// otherwise. On UTF-8 text "." is one character; a subject with invalid bytes is matched byte
// by byte instead, so a damaged page still yields its pieces. Searches take the leftmost
// match; successive searches continue at the end of the previous match, one character
// further after an empty one.
class Regex final
{
public:
    // Throws RegexError.
    explicit Regex(std::string_view pattern);
    ~Regex();
    Regex(const Regex&) = delete;
    Regex& operator=(const Regex&) = delete;

    // A compiled copy from the process-wide cache, compiled on first use. Throws RegexError.
    static std::shared_ptr<const Regex> cached(std::string_view pattern);

    const std::string& pattern() const { return m_pattern; }

    bool search(std::string_view subject, std::size_t from, RegexMatch& match) const;

    // Calls f(const RegexMatch&) for every match, left to right; f returns false to stop.
    template <typename F> void forEachMatch(std::string_view subject, F&& f) const
    {
        forEachMatchWith(codeFor(subject), subject, f);
    }

    // The same for a subject the caller has already found to be valid UTF-8 (one check for a
    // chain of passes over one text). Undefined on anything else.
    template <typename F> void forEachMatchInValid(std::string_view subject, F&& f) const
    {
        forEachMatchWith(m_code, subject, f);
    }

    static std::size_t nextSearchStart(std::string_view subject, const RegexMatch& match);

private:
    template <typename F> void forEachMatchWith(const pcre2_real_code_8* code, std::string_view subject, F& f) const
    {
        RegexMatch match;
        std::size_t from = 0;
        while (from <= subject.size() && searchWith(code, subject, from, match)) {
            if (!f(static_cast<const RegexMatch&>(match)))
                return;
            from = nextSearchStart(subject, match);
        }
    }

    const pcre2_real_code_8* codeFor(std::string_view subject) const;
    bool searchWith(const pcre2_real_code_8* code, std::string_view subject, std::size_t from, RegexMatch& match) const;

    std::string m_pattern;
    std::string m_translated;
    pcre2_real_code_8* m_code = nullptr;
    mutable pcre2_real_code_8* m_byteCode = nullptr;
    mutable std::once_flag m_byteCodeOnce;
    uint32_t m_captureCount = 0;
};

} // namespace gw::text
