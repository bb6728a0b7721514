/*
 * Implements VBScript's RegExp object on top of PCRE2, together with the match objects and
 * collections that its methods hand back to a script. Setting a property drops the compiled
 * pattern, and the next Test, Execute or Replace compiles it again through code(). Those three
 * methods go through run(), which yields matches as offset pairs into the subject. Execute cuts
 * the pairs into strings held by Match objects, while Replace uses them to stitch a new string.
 * Property and method names are compared in lower case, so callers must pass them lowered.
 */
#include "VbRegExp.h"

#define PCRE2_CODE_UNIT_WIDTH 16
#include <pcre2.h>

namespace gw::vbscript {

namespace {

struct CodeFree
{
    void operator()(pcre2_code* code) const { pcre2_code_free(code); }
};

struct MatchDataFree
{
    void operator()(pcre2_match_data* data) const { pcre2_match_data_free(data); }
};

// Matches and SubMatches: Count, Item(i), the default item and For Each over their values.
class ValueCollection final : public VbObject
{
public:
    // The items are fixed at construction; no method changes them afterwards. One class serves
    // both collections, with typeName as the difference a script can see.
    ValueCollection(std::string typeName, std::vector<VbValue> items)
        : m_typeName(std::move(typeName))
        , m_items(std::move(items))
    {
    }
    std::string typeName() const override { return m_typeName; }
    VbValue get(const std::string& name, std::vector<VbValue>& args) override
    {
        // Count is an Integer up to 32767 and a Long above that, because Int picks the type by
        // size.
        if (name == "count")
            return VbValue::Int(static_cast<std::int32_t>(m_items.size()));
        if (name == "item")
            return item(args);
        return VbObject::get(name, args);
    }
    // Indexes start at 0 and must stay below Count. The argument goes through toLong, so a numeric
    // string works and 1.5 rounds to 2.
    VbValue item(std::vector<VbValue>& args) override
    {
        if (args.size() != 1)
            throw VbError(450, "Wrong number of arguments");
        const std::int32_t i = toLong(args[0]);
        if (i < 0 || i >= static_cast<std::int32_t>(m_items.size()))
            throw VbError(5, "Invalid procedure call or argument");
        return m_items[static_cast<std::size_t>(i)];
    }
    std::vector<VbValue> elements() const override { return m_items; }

private:
    std::string m_typeName;
    std::vector<VbValue> m_items;
};

// Holds its own copies of the matched text and groups, so it stays valid after the subject and the
// RegExp are gone. The groups sit behind a shared_ptr because a script can keep SubMatches longer
// than the Match itself.
class Match final : public VbObject
{
public:
    Match(VbString value, std::int32_t index, std::vector<VbValue> groups)
        : m_value(std::move(value))
        , m_index(index)
        , m_groups(std::make_shared<ValueCollection>("ISubMatches", std::move(groups)))
    {
    }
    std::string typeName() const override { return "IMatch2"; }
    VbValue get(const std::string& name, std::vector<VbValue>& args) override
    {
        if (name == "value")
            return VbValue::str(m_value);
        // Zero-based and counted in UTF-16 units, like Length, so a character outside the basic
        // plane counts as two.
        if (name == "firstindex")
            return VbValue::Long(m_index);
        if (name == "length")
            return VbValue::Long(static_cast<std::int32_t>(m_value.size()));
        // With an argument, SubMatches(0) goes straight to the first group's value; without one
        // the script receives the collection.
        if (name == "submatches")
            return args.empty() ? VbValue::obj(m_groups) : m_groups->item(args);
        return VbObject::get(name, args);
    }
    // The default value is the matched text, and arguments are ignored.
    VbValue item(std::vector<VbValue>&) override { return VbValue::str(m_value); }

private:
    VbString m_value;
    std::int32_t m_index;
    std::shared_ptr<ValueCollection> m_groups;
};

class RegExp final : public VbObject
{
public:
    std::string typeName() const override { return "IRegExp2"; }

    VbValue get(const std::string& name, std::vector<VbValue>& args) override
    {
        if (name == "pattern")
            return VbValue::str(m_pattern);
        if (name == "global")
            return VbValue::Bool(m_global);
        if (name == "ignorecase")
            return VbValue::Bool(m_ignoreCase);
        if (name == "multiline")
            return VbValue::Bool(m_multiline);
        // One match is enough for an answer, so Global plays no part here.
        if (name == "test") {
            need(args, 1);
            return VbValue::Bool(!run(toText(args[0]), false).empty());
        }
        if (name == "execute") {
            need(args, 1);
            // The spans from run() are offsets into this string, so it has to live until every
            // substring has been cut.
            const VbString subject = toText(args[0]);
            std::vector<VbValue> items;
            for (const auto& found : run(subject, m_global)) {
                std::vector<VbValue> groups;
                // Group 0 is the whole match, so capture groups start at 1 and SubMatches(0) is
                // group 1. A group that took no part in the match becomes Empty, which keeps the
                // later groups at their own indexes.
                for (std::size_t g = 1; g < found.size(); ++g)
                    groups.push_back(
                        found[g].first == PCRE2_UNSET
                            ? VbValue {}
                            : VbValue::str(subject.substr(found[g].first, found[g].second - found[g].first)));
                items.push_back(VbValue::obj(
                    std::make_shared<Match>(subject.substr(found[0].first, found[0].second - found[0].first),
                                            static_cast<std::int32_t>(found[0].first), std::move(groups))));
            }
            return VbValue::obj(std::make_shared<ValueCollection>("IMatchCollection2", std::move(items)));
        }
        if (name == "replace") {
            need(args, 2);
            return VbValue::str(replace(toText(args[0]), toText(args[1])));
        }
        return VbObject::get(name, args);
    }

    // Values are converted before being stored, so a failed conversion leaves both the old setting
    // and its compiled pattern in place.
    void set(const std::string& name, const VbValue& value) override
    {
        if (name == "pattern")
            m_pattern = toText(value);
        else if (name == "global")
            m_global = toBool(value);
        else if (name == "ignorecase")
            m_ignoreCase = toBool(value);
        else if (name == "multiline")
            m_multiline = toBool(value);
        else
            VbObject::set(name, value);
        // Pattern, IgnoreCase and Multiline are baked into the compiled code, which would
        // otherwise go on matching with the old settings. Global is not, so setting it only costs
        // one recompile.
        m_code.reset();
    }

private:
    using Span = std::pair<PCRE2_SIZE, PCRE2_SIZE>;

    static void need(const std::vector<VbValue>& args, std::size_t count)
    {
        if (args.size() != count)
            throw VbError(450, "Wrong number of arguments or invalid property assignment");
    }

    // Compiles on first use and caches the result until set() clears it. A bad pattern is
    // therefore reported by the first method that runs it, not by the assignment. The returned
    // pointer stays owned by m_code.
    pcre2_code* code()
    {
        if (m_code)
            return m_code.get();
        std::uint32_t options = PCRE2_UTF | PCRE2_ALT_BSUX | PCRE2_DOLLAR_ENDONLY;
        if (m_ignoreCase)
            options |= PCRE2_CASELESS;
        if (m_multiline)
            options = (options | PCRE2_MULTILINE) & ~PCRE2_DOLLAR_ENDONLY;
        int error = 0;
        PCRE2_SIZE offset = 0;
        m_code.reset(pcre2_compile(reinterpret_cast<PCRE2_SPTR>(m_pattern.data()), m_pattern.size(), options, &error,
                                   &offset, nullptr));
        if (!m_code)
            throw VbError(5017, "Syntax error in regular expression");
        pcre2_jit_compile(m_code.get(), PCRE2_JIT_COMPLETE); // the interpreter runs it where there is no JIT
        return m_code.get();
    }

    // Each match as its group spans; every match when all, else the first.
    std::vector<std::vector<Span>> run(const VbString& subject, bool all)
    {
        pcre2_code* compiled = code();
        // Sized from the pattern, so there is a slot for every capture group plus the whole match.
        const std::unique_ptr<pcre2_match_data, MatchDataFree> data(
            pcre2_match_data_create_from_pattern(compiled, nullptr));
        std::vector<std::vector<Span>> found;
        PCRE2_SIZE start = 0;
        std::uint32_t options = 0; // the subject's UTF-16 is checked on the first call only
        // The bound includes size() so that an empty match at the very end is found. With a* on
        // "ba" the matches are 0-0, 1-2 and 2-2, and then start becomes 3 and the loop ends.
        while (start <= subject.size()) {
            const int rc = pcre2_match(compiled, reinterpret_cast<PCRE2_SPTR>(subject.data()), subject.size(), start,
                                       options, data.get(), nullptr);
            if (rc == PCRE2_ERROR_NOMATCH)
                break;
            if (rc < 0)
                throw VbError(5020,
                              rc <= PCRE2_ERROR_UTF16_ERR1 && rc >= PCRE2_ERROR_UTF16_ERR3
                                  ? "Regular expression match failed: a lone surrogate in the text"
                                  : "Regular expression match failed");
            options = PCRE2_NO_UTF_CHECK;
            const PCRE2_SIZE* vector = pcre2_get_ovector_pointer(data.get());
            // Taking the slot count rather than rc keeps trailing groups that did not take part;
            // they come through as PCRE2_UNSET, so every match has the same number of spans.
            const std::uint32_t groups = pcre2_get_ovector_count(data.get());
            std::vector<Span> spans;
            for (std::uint32_t g = 0; g < groups; ++g)
                spans.emplace_back(vector[2 * g], vector[2 * g + 1]);
            found.push_back(std::move(spans));
            // The size test caps the work and memory that one Global call can use.
            if (!all || found.size() > 1000000)
                break;
            // An empty match moves on by one unit, as JavaScript does.
            start = vector[1] > vector[0] ? vector[1] : vector[1] + 1;
        }
        return found;
    }

    // Copies the text between matches unchanged and expands the $ codes of the replacement for
    // each match. Without Global only the first match is replaced; with no match the result equals
    // the subject.
    VbString replace(const VbString& subject, const VbString& with)
    {
        VbString out;
        // End of the previous match, and so the start of the text still to be copied.
        PCRE2_SIZE done = 0;
        for (const auto& spans : run(subject, m_global)) {
            out.append(subject, done, spans[0].first - done);
            for (std::size_t i = 0; i < with.size(); ++i) {
                const char16_t c = with[i];
                // A $ at the very end has nothing to combine with and is kept as it is.
                if (c != u'$' || i + 1 >= with.size()) {
                    out += c;
                    continue;
                }
                const char16_t n = with[i + 1];
                if (n == u'$') {
                    out += u'$';
                    ++i;
                } else if (n == u'&') {
                    out.append(subject, spans[0].first, spans[0].second - spans[0].first);
                    ++i;
                } else if (n == u'`') {
                    out.append(subject, 0, spans[0].first);
                    ++i;
                } else if (n == u'\'') {
                    out.append(subject, spans[0].second, VbString::npos);
                    ++i;
                } else if (n >= u'0' && n <= u'9') {
                    // $1..$99: two digits when that group exists.
                    std::size_t group = n - u'0';
                    std::size_t used = 1;
                    if (i + 2 < with.size() && with[i + 2] >= u'0' && with[i + 2] <= u'9') {
                        const std::size_t two = group * 10 + (with[i + 2] - u'0');
                        // With a single group, $12 means group 1 followed by a literal 2, since 12
                        // is not below spans.size(), here 2. $01 is read as group 1 with both
                        // digits used.
                        if (two > 0 && two < spans.size()) {
                            group = two;
                            used = 2;
                        }
                    }
                    // For an unknown group the $ is written out and the digits follow as plain
                    // text on the next turns, so $0 stays $0.
                    if (group == 0 || group >= spans.size()) {
                        out += c;
                        continue;
                    }
                    // An unset group contributes nothing, but its reference is still consumed.
                    if (spans[group].first != PCRE2_UNSET)
                        out.append(subject, spans[group].first, spans[group].second - spans[group].first);
                    i += used;
                } else {
                    out += c;
                }
            }
            done = spans[0].second;
        }
        out.append(subject, done, VbString::npos);
        return out;
    }

    VbString m_pattern;
    bool m_global = false;
    bool m_ignoreCase = false;
    bool m_multiline = false;
    std::unique_ptr<pcre2_code, CodeFree> m_code;
};

} // namespace

std::shared_ptr<VbObject> newRegExp()
{
    return std::make_shared<RegExp>();
}

} // namespace gw::vbscript
