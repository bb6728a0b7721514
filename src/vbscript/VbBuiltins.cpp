/*
 * Supplies the interpreter with the language's built-in functions, its named constants and the
 * objects a script can create. Functions sit in a table keyed by lower-case name; each takes the
 * interpreter and its argument list and returns a value, and failures are thrown as VbError with
 * the runtime's error number. Most entries check the argument count, deal with Null, convert the
 * arguments and then do the work with the small helpers above the table. Positions are 1-based for
 * scripts and 0-based inside, so many entries shift by one on the way in and out. Both tables are
 * built on first use and then shared.
 */
#include "VbDates.h"
#include "VbInterpreter.h"
#include "VbRegExp.h"

#include <chrono>
#include <cmath>
#include <cstdio>

namespace gw::vbscript {

namespace {

using Args = std::vector<VbValue>;

// Runs before an entry indexes its arguments: the bounds given here are what makes a[0], a[1] and
// so on valid, and what tells the entry which later ones need a size test. Both bounds are
// inclusive.
void count(const Args& args, std::size_t least, std::size_t most, const char* name)
{
    if (args.size() < least || args.size() > most)
        throw VbError(450, std::string("Wrong number of arguments or invalid property assignment: '") + name + "'");
}

// Looks at the first upTo arguments and stops at the end of a shorter list, so optional arguments
// after them are not examined.
bool anyNull(const Args& args, std::size_t upTo)
{
    for (std::size_t i = 0; i < std::min(upTo, args.size()); ++i) {
        if (args[i].type == VbType::Null)
            return true;
    }
    return false;
}

// Reads an optional number. An argument that is absent and one that is Empty both give the
// fallback, so a caller can skip one in the middle of the list.
std::int32_t num(const Args& args, std::size_t i, std::int32_t fallback)
{
    return i < args.size() && args[i].type != VbType::Empty ? toLong(args[i]) : fallback;
}

// The compare argument: 1 asks for a comparison that ignores case, while any other number, or
// none, means an exact one.
bool textCompare(const Args& args, std::size_t i)
{
    return num(args, i, 0) == 1;
}

// Searches from a 0-based position and returns one, or npos. The position found in the lowered
// copy is used on the original text, so lowerText has to keep the length unchanged.
std::size_t find(const VbString& in, const VbString& what, std::size_t from, bool text)
{
    if (!text)
        return in.find(what, from);
    return lowerText(in).find(lowerText(what), from);
}

// Builds a one-dimensional array whose upper bound is the item count less one: three items give 2,
// and an empty list gives -1, which is what UBound then reports.
VbValue makeArray(std::vector<VbValue> items)
{
    VbValue v;
    v.type = VbType::Array;
    v.array = std::make_shared<VbArray>();
    v.array->upper = { static_cast<int>(items.size()) - 1 };
    v.array->items = std::move(items);
    return v;
}

// The reference points into the array the value shares, so it is good only while something still
// holds that array.
const VbArray& arrayOf(const VbValue& value)
{
    if (value.type != VbType::Array || !value.array)
        throw VbError(13, "Type mismatch: an array was expected");
    return *value.array;
}

// Gives a date as a count of days, with the time of day as the fraction. Text has to parse as a
// date or error 13 follows; other values are converted to a number and taken as days.
double dateOf(const VbValue& value)
{
    if (value.type == VbType::Date)
        return value.number;
    if (value.type == VbType::String) {
        double days = 0;
        if (parseDate(toUtf8(value.text), days))
            return days;
        throw VbError(13, "Type mismatch: '" + toUtf8(value.text) + "'");
    }
    return toDouble(value);
}

// Null as the first argument gives Null without calling f, so the conversions inside f do not run
// on it. The other arguments are not looked at here.
VbValue keepNull(const Args& args, const std::function<VbValue()>& f)
{
    return !args.empty() && args[0].type == VbType::Null ? VbValue::null() : f();
}

// Strips the space character alone; tabs and line breaks stay. The start < end tests stop both
// loops on a text made of nothing but spaces, which gives an empty text.
VbString trimmed(const VbString& s, bool left, bool right)
{
    std::size_t start = 0;
    std::size_t end = s.size();
    while (left && start < end && s[start] == u' ')
        ++start;
    while (right && end > start && s[end - 1] == u' ')
        --end;
    return s.substr(start, end - start);
}

VbString radix(std::int32_t value, int base, bool integer)
{
    std::uint32_t bits = static_cast<std::uint32_t>(value);
    // A negative Integer is shown in 16 bits and a Long in 32: Hex of -1 is FFFF for the first and
    // FFFFFFFF for the second.
    if (integer && value < 0)
        bits &= 0xFFFF;
    std::string out;
    // Digits come out lowest first and are put in front. The loop tests at its end so that zero
    // still gives one digit, "0".
    do {
        out.insert(out.begin(), "0123456789ABCDEF"[bits % base]);
        bits /= base;
    } while (bits != 0);
    return ascii(out);
}

// Writes text as plain ASCII: letters, digits and the kept signs stay, other characters below 256
// become %XX and the rest %uXXXX. So é (E9) gives "%E9" and 中 (4E2D) gives "%u4E2D". The longest
// form takes six characters and its end mark, which fits the buffer.
VbString escape(const VbString& text)
{
    static const std::string kKept = "@*_+-./";
    std::string out;
    char buffer[8];
    for (const char16_t c : text) {
        if (c < 0x80 && (std::isalnum(static_cast<int>(c)) || kKept.find(static_cast<char>(c)) != std::string::npos)) {
            out += static_cast<char>(c);
        } else if (c < 0x100) {
            std::snprintf(buffer, sizeof buffer, "%%%02X", static_cast<unsigned>(c));
            out += buffer;
        } else {
            std::snprintf(buffer, sizeof buffer, "%%u%04X", static_cast<unsigned>(c));
            out += buffer;
        }
    }
    return ascii(out);
}

VbString unescape(const VbString& text)
{
    VbString out;
    // Reads exactly length hex digits of either case. It fails when the text ends too soon or
    // another character turns up, and the caller then keeps the percent sign as ordinary text.
    const auto hex = [&](std::size_t at, std::size_t length, unsigned& value) {
        if (at + length > text.size())
            return false;
        value = 0;
        for (std::size_t i = at; i < at + length; ++i) {
            const char16_t c = text[i];
            const int digit = c >= u'0' && c <= u'9' ? c - u'0'
                : c >= u'a' && c <= u'f'             ? c - u'a' + 10
                : c >= u'A' && c <= u'F'             ? c - u'A' + 10
                                                     : -1;
            if (digit < 0)
                return false;
            value = value * 16 + static_cast<unsigned>(digit);
        }
        return true;
    };
    for (std::size_t i = 0; i < text.size(); ++i) {
        unsigned value = 0;
        // The four-digit form is tried first. When either form is malformed, as in "100%", the
        // percent sign is copied and scanning goes on with the next character.
        if (text[i] == u'%' && i + 1 < text.size() && text[i + 1] == u'u' && hex(i + 2, 4, value)) {
            out += static_cast<char16_t>(value);
            // Five here and one from the loop step over the six characters of "%uXXXX"; the
            // two-digit form below skips three in the same way.
            i += 5;
        } else if (text[i] == u'%' && hex(i + 1, 2, value)) {
            out += static_cast<char16_t>(value);
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

// Formats the size of the number and adds the sign at the end, so that grouping does not have to
// step around a minus. With two digits and grouping, -1234567.891 becomes "-1,234,567.89".
VbString formatNumber(double value, int digits, bool group)
{
    char buffer[400];
    // The longest double has 309 digits before the point; with the point and at most 30 decimals
    // it still fits the buffer.
    std::snprintf(buffer, sizeof buffer, "%.*f", std::clamp(digits, 0, 30), std::fabs(value));
    std::string text = buffer;
    std::string whole = text.substr(0, text.find('.'));
    const std::string rest = text.find('.') == std::string::npos ? "" : text.substr(text.find('.'));
    if (group) {
        // Commas go in from the right, so the positions still to come are not shifted. "1234567"
        // gets one at 4 and then one at 1; stopping above 0 avoids a leading comma.
        for (int at = static_cast<int>(whole.size()) - 3; at > 0; at -= 3)
            whole.insert(static_cast<std::size_t>(at), ",");
    }
    // The rounded text is read back so that a value rounding to nothing shows no minus: -0.001
    // with two digits is "0.00".
    const bool negative = value < 0 && std::strtod(buffer, nullptr) != 0;
    return ascii((negative ? "-" : "") + whole + rest);
}

double dateAdd(const std::string& interval, double amount, double date)
{
    const Civil c = civilFromDays(date);
    // Taken against the floor, the time of day is a fraction from 0 up to 1 for days before the
    // zero date as well.
    const double time = date - std::floor(date);
    // Fractions of an interval are dropped toward zero: 1.9 adds 1 and -1.9 takes away 1.
    const int n = static_cast<int>(std::trunc(amount));
    const auto withMonths = [&](int months) {
        int day = c.day;
        // The month may lie outside 1 to 12 here, for example 13 for December plus one; this
        // relies on daysFromCivil carrying it into the year. last is the length of the target
        // month, from its first day to the next month's first.
        const double first = daysFromCivil(c.year, c.month + months, 1);
        const Civil target = civilFromDays(first);
        const int last = static_cast<int>(daysFromCivil(target.year, target.month + 1, 1) - first);
        day = std::min(day, last); // Jan 31 + 1 month is the last day of February
        return first + day - 1 + time;
    };
    if (interval == "yyyy")
        return withMonths(12 * n);
    if (interval == "q")
        return withMonths(3 * n);
    if (interval == "m")
        return withMonths(n);
    if (interval == "d" || interval == "y" || interval == "w")
        return date + n;
    if (interval == "ww")
        return date + 7 * n;
    if (interval == "h")
        return date + n / 24.0;
    if (interval == "n")
        return date + n / 1440.0;
    if (interval == "s")
        return date + n / 86400.0;
    throw VbError(5, "Invalid procedure call or argument: '" + interval + "'");
}

double dateDiff(const std::string& interval, double a, double b)
{
    const Civil x = civilFromDays(a);
    const Civil y = civilFromDays(b);
    // Years, quarters and months count calendar boundaries, not elapsed time. From 31 December
    // 2023 to 1 January 2024 each of the three gives 1; for quarters that is 2024 * 4 + 0 less
    // 2023 * 4 + 3. An earlier second date gives a negative result.
    if (interval == "yyyy")
        return y.year - x.year;
    if (interval == "q")
        return (y.year * 4 + (y.month - 1) / 3) - (x.year * 4 + (x.month - 1) / 3);
    if (interval == "m")
        return (y.year * 12 + y.month) - (x.year * 12 + x.month);
    // Taking the floor of both dates first leaves the time of day out, so 23:00 to 01:00 the next
    // day is one day.
    if (interval == "d" || interval == "y")
        return std::floor(b) - std::floor(a);
    if (interval == "w" || interval == "ww")
        return std::trunc((std::floor(b) - std::floor(a)) / 7);
    // A second is 1/86400 of a day and has no exact binary form. Rounding to whole seconds first
    // keeps the truncations below from losing a unit to that error.
    const double seconds = std::round((b - a) * 86400);
    if (interval == "h")
        return std::trunc(seconds / 3600);
    if (interval == "n")
        return std::trunc(seconds / 60);
    if (interval == "s")
        return seconds;
    throw VbError(5, "Invalid procedure call or argument: '" + interval + "'");
}

// Prepares an interval name for comparison. A character outside ASCII becomes a question mark,
// which matches none of the intervals, so dateAdd and dateDiff answer it with error 5.
std::string lowerAscii(const VbString& s)
{
    std::string out;
    for (const char16_t c : s)
        out += static_cast<char>(c < 0x80 ? std::tolower(static_cast<int>(c)) : '?');
    return out;
}

// Fills the function table. The keys must be lower case, as the lookup finds exact names; the name
// given to count is the spelling that error messages show.
std::unordered_map<std::string, Builtin> makeBuiltins()
{
    std::unordered_map<std::string, Builtin> b;
    b["len"] = [](Interpreter&, Args& a) {
        count(a, 1, 1, "Len");
        return keepNull(a, [&] { return VbValue::Long(static_cast<std::int32_t>(toStr(a[0]).size())); });
    };
    b["left"] = [](Interpreter&, Args& a) {
        count(a, 2, 2, "Left");
        return keepNull(a, [&] {
            const std::int32_t n = toLong(a[1]);
            if (n < 0)
                throw VbError(5, "Invalid procedure call or argument: 'Left'");
            // substr stops at the end of the text, so a count beyond the length gives the whole
            // text.
            return VbValue::str(toStr(a[0]).substr(0, static_cast<std::size_t>(n)));
        });
    };
    b["right"] = [](Interpreter&, Args& a) {
        count(a, 2, 2, "Right");
        return keepNull(a, [&] {
            const VbString s = toStr(a[0]);
            const std::int32_t n = toLong(a[1]);
            if (n < 0)
                throw VbError(5, "Invalid procedure call or argument: 'Right'");
            // Limiting the count to the length first keeps the subtraction below from wrapping
            // around.
            const std::size_t keep = std::min(s.size(), static_cast<std::size_t>(n));
            return VbValue::str(s.substr(s.size() - keep));
        });
    };
    b["mid"] = [](Interpreter&, Args& a) {
        count(a, 2, 3, "Mid");
        return keepNull(a, [&] {
            const VbString s = toStr(a[0]);
            const std::int32_t start = toLong(a[1]);
            // Without a length the size of the whole text is used, which reaches the end from any
            // start. Mid("hello", 2, 3) takes three characters from index 1, "ell".
            const std::int32_t length = a.size() > 2 ? toLong(a[2]) : static_cast<std::int32_t>(s.size());
            if (start < 1 || length < 0)
                throw VbError(5, "Invalid procedure call or argument: 'Mid'");
            if (static_cast<std::size_t>(start) > s.size())
                return VbValue::str({});
            return VbValue::str(s.substr(static_cast<std::size_t>(start - 1), static_cast<std::size_t>(length)));
        });
    };
    b["instr"] = [](Interpreter&, Args& a) {
        count(a, 2, 4, "InStr");
        // Three or more arguments mean that the first is the start position, so a compare mode can
        // be given only together with a start.
        const bool withStart = a.size() >= 3;
        const std::size_t first = withStart ? 1 : 0;
        if (withStart && a[0].type == VbType::Null)
            throw VbError(94, "Invalid use of Null");
        if (a[first].type == VbType::Null || a[first + 1].type == VbType::Null)
            return VbValue::null();
        const std::int32_t start = withStart ? toLong(a[0]) : 1;
        if (start < 1)
            throw VbError(5, "Invalid procedure call or argument: 'InStr'");
        const VbString in = toStr(a[first]);
        const VbString what = toStr(a[first + 1]);
        // A start past the end finds nothing. This holds for an empty text too, where even an
        // empty search text gives 0.
        if (static_cast<std::size_t>(start) > in.size())
            return VbValue::Long(0);
        const std::size_t at = find(in, what, static_cast<std::size_t>(start - 1), textCompare(a, 3));
        return VbValue::Long(at == VbString::npos ? 0 : static_cast<std::int32_t>(at + 1));
    };
    b["instrrev"] = [](Interpreter&, Args& a) {
        count(a, 2, 4, "InStrRev");
        if (anyNull(a, 2))
            return VbValue::null();
        VbString in = toStr(a[0]);
        VbString what = toStr(a[1]);
        const std::int32_t start = num(a, 2, -1);
        if (start == 0 || start < -1)
            throw VbError(5, "Invalid procedure call or argument: 'InStrRev'");
        if (textCompare(a, 3)) {
            in = lowerText(in);
            what = lowerText(what);
        }
        if (start != -1 && static_cast<std::size_t>(start) > in.size())
            return VbValue::Long(0);
        const std::size_t last = start == -1 ? in.size() : static_cast<std::size_t>(start);
        if (what.size() > last)
            return VbValue::Long(0);
        // A match has to lie wholly within the first last characters, hence the search starts
        // what.size() before that end. For "an" in "banana" the whole text gives 4, while a start
        // of 4 lets the search begin at index 2 and gives 2.
        const std::size_t at = in.rfind(what, last - what.size());
        return VbValue::Long(at == VbString::npos ? 0 : static_cast<std::int32_t>(at + 1));
    };
    b["replace"] = [](Interpreter& vm, Args& a) {
        count(a, 3, 6, "Replace");
        if (anyNull(a, 3))
            return VbValue::null();
        const VbString in = toStr(a[0]);
        const VbString what = toStr(a[1]);
        const VbString with = toStr(a[2]);
        const std::int32_t start = num(a, 3, 1);
        std::int32_t left = num(a, 4, -1);
        if (start < 1 || left < -1)
            throw VbError(5, "Invalid procedure call or argument: 'Replace'");
        // The result begins at start: what comes before it is dropped, as VBScript does.
        if (static_cast<std::size_t>(start) > in.size())
            return VbValue::str({});
        const VbString from = in.substr(static_cast<std::size_t>(start - 1));
        // An empty search text would match at each position without moving on, so it has to leave
        // before the loop. A count of 0 asks for no replacement.
        if (what.empty() || left == 0)
            return VbValue::str(from);
        const bool text = textCompare(a, 5);
        // Matches are looked for in the lowered copies, but the pieces between them are taken from
        // the original, which keeps its case.
        const VbString haystack = text ? lowerText(from) : from;
        const VbString needle = text ? lowerText(what) : what;
        VbString out;
        std::size_t done = 0;
        for (std::size_t at = haystack.find(needle); at != VbString::npos && left != 0;
             at = haystack.find(needle, done)) {
            // done is the end of the last match in the original. The next search starts there, so
            // replaced text is not searched again.
            out.append(from, done, at - done);
            out += with;
            done = at + needle.size();
            // A count of -1 stays as it is and so sets no limit.
            if (left > 0)
                --left;
            // Checked while the text grows, so that a long replacement is stopped on the way and
            // not after the whole result is built.
            vm.checkLength(out.size());
        }
        out.append(from, done, VbString::npos);
        vm.checkLength(out.size());
        return VbValue::str(std::move(out));
    };
    b["split"] = [](Interpreter&, Args& a) {
        count(a, 1, 4, "Split");
        if (anyNull(a, 1))
            return VbValue::null();
        const VbString in = toStr(a[0]);
        const VbString delimiter = a.size() > 1 && a[1].type != VbType::Empty ? toStr(a[1]) : VbString(u" ");
        std::int32_t limit = num(a, 2, -1);
        std::vector<VbValue> items;
        if (in.empty())
            return makeArray({});
        // An empty delimiter would be found again at the same place for ever; the whole text comes
        // back as the one item instead.
        if (delimiter.empty() || limit == 1)
            return makeArray({ VbValue::str(in) });
        const bool text = textCompare(a, 3);
        std::size_t done = 0;
        for (std::size_t at = find(in, delimiter, 0, text); at != VbString::npos;
             at = find(in, delimiter, done, text)) {
            // The last allowed item takes the rest undivided: "a,b,c" with a limit of 2 gives "a"
            // and "b,c". Zero or a negative limit sets none.
            if (limit > 0 && static_cast<std::int32_t>(items.size()) == limit - 1)
                break;
            items.push_back(VbValue::str(in.substr(done, at - done)));
            done = at + delimiter.size();
        }
        // What follows the last delimiter is an item too, so a text ending in a delimiter ends
        // with an empty item.
        items.push_back(VbValue::str(in.substr(done)));
        return makeArray(std::move(items));
    };
    b["join"] = [](Interpreter& vm, Args& a) {
        count(a, 1, 2, "Join");
        const VbArray& array = arrayOf(a[0]);
        const VbString delimiter = a.size() > 1 ? toStr(a[1]) : VbString(u" ");
        VbString out;
        for (std::size_t i = 0; i < array.items.size(); ++i) {
            if (i > 0)
                out += delimiter;
            out += toText(array.items[i]);
            vm.checkLength(out.size());
        }
        return VbValue::str(std::move(out));
    };
    b["filter"] = [](Interpreter&, Args& a) {
        count(a, 2, 4, "Filter");
        const VbArray& array = arrayOf(a[0]);
        const VbString what = toStr(a[1]);
        const bool include = a.size() > 2 ? toBool(a[2]) : true;
        const bool text = textCompare(a, 3);
        std::vector<VbValue> kept;
        for (const auto& item : array.items) {
            // Items are kept when the result of the search equals include, so False for include
            // returns those without the text. The kept items come back as text, whatever their
            // type was.
            const bool has = find(toText(item), what, 0, text) != VbString::npos;
            if (has == include)
                kept.push_back(VbValue::str(toText(item)));
        }
        return makeArray(std::move(kept));
    };
    b["ubound"] = [](Interpreter&, Args& a) {
        count(a, 1, 2, "UBound");
        const VbArray& array = arrayOf(a[0]);
        const std::int32_t dimension = num(a, 1, 1);
        // An array that has no dimensions yet gives -1, so a loop from 0 to UBound does not run at
        // all.
        if (array.upper.empty())
            return VbValue::Long(-1);
        if (dimension < 1 || static_cast<std::size_t>(dimension) > array.upper.size())
            throw VbError(9, "Subscript out of range");
        return VbValue::Long(array.upper[static_cast<std::size_t>(dimension - 1)]);
    };
    b["lbound"] = [](Interpreter&, Args& a) {
        count(a, 1, 2, "LBound");
        // Called for its check alone: a value that is no array is an error, and the lower bound is
        // always 0.
        arrayOf(a[0]);
        return VbValue::Long(0);
    };
    b["lcase"] = [](Interpreter&, Args& a) {
        count(a, 1, 1, "LCase");
        return keepNull(a, [&] { return VbValue::str(lowerText(toStr(a[0]))); });
    };
    b["ucase"] = [](Interpreter&, Args& a) {
        count(a, 1, 1, "UCase");
        return keepNull(a, [&] {
            VbString s = toStr(a[0]);
            for (char16_t& c : s) {
                // Covers a to z and the accented Latin letters E0 to FE, whose capitals lie 32
                // below. F7 is the division sign and has no capital; characters of other ranges
                // pass unchanged.
                if ((c >= u'a' && c <= u'z') || (c >= 0xE0 && c <= 0xFE && c != 0xF7))
                    c = static_cast<char16_t>(c - 32);
            }
            return VbValue::str(std::move(s));
        });
    };
    b["trim"] = [](Interpreter&, Args& a) {
        count(a, 1, 1, "Trim");
        return keepNull(a, [&] { return VbValue::str(trimmed(toStr(a[0]), true, true)); });
    };
    b["ltrim"] = [](Interpreter&, Args& a) {
        count(a, 1, 1, "LTrim");
        return keepNull(a, [&] { return VbValue::str(trimmed(toStr(a[0]), true, false)); });
    };
    b["rtrim"] = [](Interpreter&, Args& a) {
        count(a, 1, 1, "RTrim");
        return keepNull(a, [&] { return VbValue::str(trimmed(toStr(a[0]), false, true)); });
    };
    b["space"] = [](Interpreter& vm, Args& a) {
        count(a, 1, 1, "Space");
        const std::int32_t n = toLong(a[0]);
        if (n < 0)
            throw VbError(5, "Invalid procedure call or argument: 'Space'");
        // The length is checked before the text is made, so a huge count fails without taking the
        // memory.
        vm.checkLength(static_cast<std::size_t>(n));
        return VbValue::str(VbString(static_cast<std::size_t>(n), u' '));
    };
    b["string"] = [](Interpreter& vm, Args& a) {
        count(a, 2, 2, "String");
        if (anyNull(a, 2))
            return VbValue::null();
        const std::int32_t n = toLong(a[0]);
        if (n < 0)
            throw VbError(5, "Invalid procedure call or argument: 'String'");
        char16_t c = 0;
        if (a[1].type == VbType::String) {
            if (a[1].text.empty())
                throw VbError(5, "Invalid procedure call or argument: 'String'");
            c = a[1].text[0];
        } else {
            // A number is a character code, cut to 16 bits: String(3, 65) gives "AAA". Text gives
            // its first character instead.
            c = static_cast<char16_t>(toLong(a[1]) & 0xFFFF);
        }
        vm.checkLength(static_cast<std::size_t>(n));
        return VbValue::str(VbString(static_cast<std::size_t>(n), c));
    };
    b["strreverse"] = [](Interpreter&, Args& a) {
        count(a, 1, 1, "StrReverse");
        VbString s = toText(a[0]);
        std::reverse(s.begin(), s.end());
        return VbValue::str(std::move(s));
    };
    b["strcomp"] = [](Interpreter&, Args& a) {
        count(a, 2, 3, "StrComp");
        if (anyNull(a, 2))
            return VbValue::null();
        // Both sides become text first, so the numbers 9 and 10 are compared as "9" and "10",
        // character by character.
        return VbValue::Int(compare(VbValue::str(toStr(a[0])), VbValue::str(toStr(a[1])), textCompare(a, 2)));
    };
    const Builtin chr = [](Interpreter&, Args& a) {
        count(a, 1, 1, "Chr");
        const std::int32_t code = toLong(a[0]);
        // Negative codes are the signed 16-bit way of writing the upper half: -1 and 65535 give
        // the same character.
        if (code < -32768 || code > 65535)
            throw VbError(5, "Invalid procedure call or argument: 'Chr'");
        return VbValue::str(VbString(1, static_cast<char16_t>(code & 0xFFFF)));
    };
    b["chr"] = chr;
    b["chrw"] = chr;
    const Builtin asc = [](Interpreter&, Args& a) {
        count(a, 1, 1, "Asc");
        const VbString s = toStr(a[0]);
        if (s.empty())
            throw VbError(5, "Invalid procedure call or argument: 'Asc'");
        // Gives the first UTF-16 unit of the text, which is what Chr takes back.
        return VbValue::Long(s[0]);
    };
    b["asc"] = asc;
    b["ascw"] = asc;
    b["cstr"] = [](Interpreter&, Args& a) {
        count(a, 1, 1, "CStr");
        return VbValue::str(toStr(a[0]));
    };
    b["cint"] = [](Interpreter&, Args& a) {
        count(a, 1, 1, "CInt");
        VbValue v = VbValue::Int(toInteger(a[0]));
        // Sets the type outright, so the result is an Integer whatever type the factory gave it;
        // Hex and Oct depend on that type.
        v.type = VbType::Integer;
        return v;
    };
    b["clng"] = [](Interpreter&, Args& a) {
        count(a, 1, 1, "CLng");
        return VbValue::Long(toLong(a[0]));
    };
    b["cbyte"] = [](Interpreter&, Args& a) {
        count(a, 1, 1, "CByte");
        const std::int32_t v = toLong(a[0]);
        if (v < 0 || v > 255)
            throw VbError(6, "Overflow");
        return VbValue::Int(v);
    };
    // Single and currency conversions share this entry and yield a double.
    const Builtin cdbl = [](Interpreter&, Args& a) {
        count(a, 1, 1, "CDbl");
        return VbValue::dbl(toDouble(a[0]));
    };
    b["cdbl"] = cdbl;
    b["csng"] = cdbl;
    b["ccur"] = cdbl;
    b["cbool"] = [](Interpreter&, Args& a) {
        count(a, 1, 1, "CBool");
        return VbValue::Bool(toBool(a[0]));
    };
    b["cdate"] = [](Interpreter&, Args& a) {
        count(a, 1, 1, "CDate");
        return VbValue::date(dateOf(a[0]));
    };
    b["int"] = [](Interpreter&, Args& a) {
        count(a, 1, 1, "Int");
        return keepNull(a, [&] {
            if (a[0].type == VbType::Integer || a[0].type == VbType::Long)
                return a[0];
            // Int goes down and Fix goes toward zero: -2.5 gives -3 here and -2 there.
            // Whole-number types come back as they are and keep their type.
            return VbValue::dbl(std::floor(toDouble(a[0])));
        });
    };
    b["fix"] = [](Interpreter&, Args& a) {
        count(a, 1, 1, "Fix");
        return keepNull(a, [&] {
            if (a[0].type == VbType::Integer || a[0].type == VbType::Long)
                return a[0];
            return VbValue::dbl(std::trunc(toDouble(a[0])));
        });
    };
    b["abs"] = [](Interpreter&, Args& a) {
        count(a, 1, 1, "Abs");
        return keepNull(a, [&] {
            if (a[0].type == VbType::Integer || a[0].type == VbType::Long)
                return VbValue::Int(std::abs(a[0].integer));
            return VbValue::dbl(std::fabs(toDouble(a[0])));
        });
    };
    b["round"] = [](Interpreter&, Args& a) {
        count(a, 1, 2, "Round");
        return keepNull(a, [&] {
            const std::int32_t digits = num(a, 1, 0);
            if (digits < 0)
                throw VbError(5, "Invalid procedure call or argument: 'Round'");
            const double scale = std::pow(10.0, digits);
            // Halves go to the even neighbour: Round(2.5) is 2, and 0.125 to two digits becomes
            // 12.5, then 12, then 0.12.
            const double value = roundEven(toDouble(a[0]) * scale) / scale;
            if (a[0].type == VbType::Integer || a[0].type == VbType::Long)
                return a[0];
            return VbValue::dbl(value);
        });
    };
    b["sgn"] = [](Interpreter&, Args& a) {
        count(a, 1, 1, "Sgn");
        const double v = toDouble(a[0]);
        return VbValue::Int(v > 0 ? 1 : v < 0 ? -1 : 0);
    };
    b["sqr"] = [](Interpreter&, Args& a) {
        count(a, 1, 1, "Sqr");
        const double v = toDouble(a[0]);
        if (v < 0)
            throw VbError(5, "Invalid procedure call or argument: 'Sqr'");
        return VbValue::dbl(std::sqrt(v));
    };
    b["hex"] = [](Interpreter&, Args& a) {
        count(a, 1, 1, "Hex");
        return keepNull(a, [&] { return VbValue::str(radix(toLong(a[0]), 16, a[0].type == VbType::Integer)); });
    };
    b["oct"] = [](Interpreter&, Args& a) {
        count(a, 1, 1, "Oct");
        return keepNull(a, [&] { return VbValue::str(radix(toLong(a[0]), 8, a[0].type == VbType::Integer)); });
    };
    b["isnumeric"] = [](Interpreter&, Args& a) {
        count(a, 1, 1, "IsNumeric");
        double n = 0;
        const VbValue& v = a[0];
        // Dates are excluded by name, since they are stored as numbers; text counts when the whole
        // parser accepts it, and the number it yields is not used.
        return VbValue::Bool((v.type != VbType::Date && v.isNumeric())
                             || (v.type == VbType::String && parseNumber(v.text, n)));
    };
    b["isempty"] = [](Interpreter&, Args& a) {
        count(a, 1, 1, "IsEmpty");
        return VbValue::Bool(a[0].type == VbType::Empty);
    };
    b["isnull"] = [](Interpreter&, Args& a) {
        count(a, 1, 1, "IsNull");
        return VbValue::Bool(a[0].type == VbType::Null);
    };
    b["isarray"] = [](Interpreter&, Args& a) {
        count(a, 1, 1, "IsArray");
        return VbValue::Bool(a[0].type == VbType::Array);
    };
    b["isobject"] = [](Interpreter&, Args& a) {
        count(a, 1, 1, "IsObject");
        return VbValue::Bool(a[0].type == VbType::Object);
    };
    b["isdate"] = [](Interpreter&, Args& a) {
        count(a, 1, 1, "IsDate");
        double days = 0;
        return VbValue::Bool(a[0].type == VbType::Date
                             || (a[0].type == VbType::String && parseDate(toUtf8(a[0].text), days)));
    };
    b["typename"] = [](Interpreter&, Args& a) {
        count(a, 1, 1, "TypeName");
        return VbValue::str(ascii(typeName(a[0])));
    };
    b["vartype"] = [](Interpreter&, Args& a) {
        count(a, 1, 1, "VarType");
        return VbValue::Int(varType(a[0]));
    };
    b["now"] = [](Interpreter&, Args& a) {
        count(a, 0, 0, "Now");
        return VbValue::date(nowDays());
    };
    b["date"] = [](Interpreter&, Args& a) {
        count(a, 0, 0, "Date");
        return VbValue::date(std::floor(nowDays()));
    };
    b["time"] = [](Interpreter&, Args& a) {
        count(a, 0, 0, "Time");
        const double now = nowDays();
        return VbValue::date(now - std::floor(now));
    };
    b["timer"] = [](Interpreter&, Args& a) {
        count(a, 0, 0, "Timer");
        const double now = nowDays();
        // The fraction of the day times 86400 gives the seconds since midnight, so the value
        // starts again from 0 each day.
        return VbValue::dbl((now - std::floor(now)) * 86400.0);
    };
    // Makes one entry per date field from a pointer to that field, so the six functions below
    // differ only in what they pick from the same split of the date.
    const auto part = [](int Civil::*field, const char* name) {
        return [field, name](Interpreter&, Args& a) {
            count(a, 1, 1, name);
            return keepNull(a, [&] { return VbValue::Int(civilFromDays(dateOf(a[0])).*field); });
        };
    };
    b["year"] = part(&Civil::year, "Year");
    b["month"] = part(&Civil::month, "Month");
    b["day"] = part(&Civil::day, "Day");
    b["hour"] = part(&Civil::hour, "Hour");
    b["minute"] = part(&Civil::minute, "Minute");
    b["second"] = part(&Civil::second, "Second");
    b["weekday"] = [](Interpreter&, Args& a) {
        count(a, 1, 2, "Weekday");
        const std::int32_t first = num(a, 1, 1);
        // 1899-12-30 was a Saturday (7 with Sunday first).
        const long long day = static_cast<long long>(std::floor(dateOf(a[0])));
        // The second remainder brings days before the zero date back into 0 to 6, as % keeps the
        // sign. Day 0 gives 7 and day 1 gives 1, a Sunday.
        const int sundayFirst = static_cast<int>(((day + 6) % 7 + 7) % 7) + 1;
        // Renumbers the week from the chosen first day: a Saturday, 7, with Monday as 2 gives 12 %
        // 7 + 1 = 6.
        return VbValue::Int((sundayFirst - first + 7) % 7 + 1);
    };
    b["dateserial"] = [](Interpreter&, Args& a) {
        count(a, 3, 3, "DateSerial");
        return VbValue::date(daysFromCivil(toLong(a[0]), toLong(a[1]), toLong(a[2])));
    };
    b["timeserial"] = [](Interpreter&, Args& a) {
        count(a, 3, 3, "TimeSerial");
        // Adding up in seconds lets minutes or seconds above 59 carry over by themselves.
        // TimeSerial(1, 30, 0) is 5400 / 86400 = 0.0625. The factors are doubles, so large hours
        // do not overflow an integer.
        return VbValue::date((toLong(a[0]) * 3600.0 + toLong(a[1]) * 60.0 + toLong(a[2])) / 86400.0);
    };
    b["dateadd"] = [](Interpreter&, Args& a) {
        count(a, 3, 3, "DateAdd");
        return VbValue::date(dateAdd(lowerAscii(toStr(a[0])), toDouble(a[1]), dateOf(a[2])));
    };
    b["datediff"] = [](Interpreter&, Args& a) {
        count(a, 3, 5, "DateDiff");
        return VbValue::Long(static_cast<std::int32_t>(dateDiff(lowerAscii(toStr(a[0])), dateOf(a[1]), dateOf(a[2]))));
    };
    b["formatnumber"] = [](Interpreter&, Args& a) {
        count(a, 1, 5, "FormatNumber");
        return keepNull(a, [&] {
            const std::int32_t digits = num(a, 1, -1);
            // Grouping is on unless the fifth argument is 0, so vbUseDefault (-2) groups as well.
            // Negative digits mean the default of two decimals.
            const bool group = a.size() > 4 && a[4].type != VbType::Empty ? toLong(a[4]) != 0 : true;
            return VbValue::str(formatNumber(toDouble(a[0]), digits < 0 ? 2 : digits, group));
        });
    };
    // Takes any number of arguments, none included, so it has no count check.
    b["array"] = [](Interpreter&, Args& a) { return makeArray(a); };
    b["escape"] = [](Interpreter&, Args& a) {
        count(a, 1, 1, "Escape");
        return keepNull(a, [&] { return VbValue::str(escape(toStr(a[0]))); });
    };
    b["unescape"] = [](Interpreter&, Args& a) {
        count(a, 1, 1, "Unescape");
        return keepNull(a, [&] { return VbValue::str(unescape(toStr(a[0]))); });
    };
    b["msgbox"] = [](Interpreter&, Args& a) {
        count(a, 1, 5, "MsgBox");
        return VbValue::Int(1); // vbOK: nobody is there to answer
    };
    b["inputbox"] = [](Interpreter&, Args& a) {
        count(a, 1, 7, "InputBox");
        // Nobody can type an answer, so the third argument, the default text, is returned as if it
        // had been accepted; without it the answer is empty.
        return VbValue::str(a.size() > 2 ? toText(a[2]) : VbString());
    };
    b["rgb"] = [](Interpreter&, Args& a) {
        count(a, 3, 3, "RGB");
        // Red is the lowest byte, then green, then blue: RGB(255, 128, 0) is 255 + 128 * 256 =
        // 33023.
        return VbValue::Long(toLong(a[0]) | (toLong(a[1]) << 8) | (toLong(a[2]) << 16));
    };
    return b;
}

// Fills the constant table, again under lower-case names. The values have to agree with what the
// functions test for, such as 1 for a text comparison.
std::unordered_map<std::string, VbValue> makeConstants()
{
    std::unordered_map<std::string, VbValue> c;
    c["vbcrlf"] = VbValue::str(u"\r\n");
    c["vbnewline"] = VbValue::str(u"\r\n");
    c["vbcr"] = VbValue::str(u"\r");
    c["vblf"] = VbValue::str(u"\n");
    c["vbtab"] = VbValue::str(u"\t");
    c["vbnullstring"] = VbValue::str(u"");
    c["vbnullchar"] = VbValue::str(VbString(1, u'\0'));
    c["vbbinarycompare"] = VbValue::Int(0);
    c["vbtextcompare"] = VbValue::Int(1);
    c["vbtrue"] = VbValue::Int(-1);
    c["vbfalse"] = VbValue::Int(0);
    c["vbusedefault"] = VbValue::Int(-2);
    c["vbobjecterror"] = VbValue::Long(-2147221504);
    c["vbok"] = VbValue::Int(1);
    c["vbokonly"] = VbValue::Int(0);
    // The place in this list is the value: vbempty is 0, vbstring 8 and vbvariant 12. Reordering
    // the names changes what scripts see, and the loop's bound has to match the number of names.
    const char* const varTypes[]
        = { "vbempty", "vbnull",   "vbinteger", "vblong",  "vbsingle",  "vbdouble", "vbcurrency",
            "vbdate",  "vbstring", "vbobject",  "vberror", "vbboolean", "vbvariant" };
    for (int i = 0; i < 13; ++i)
        c[varTypes[i]] = VbValue::Int(i);
    c["vbarray"] = VbValue::Int(8192);
    const char* const days[]
        = { "vbsunday", "vbmonday", "vbtuesday", "vbwednesday", "vbthursday", "vbfriday", "vbsaturday" };
    // Sunday is 1 and Saturday 7, the numbering Weekday uses when no first day is given.
    for (int i = 0; i < 7; ++i)
        c[days[i]] = VbValue::Int(i + 1);
    return c;
}

} // namespace

// The table is made on the first call, which C++ runs once even with several threads, and the
// reference stays good until the program ends.
const std::unordered_map<std::string, Builtin>& builtins()
{
    static const auto builtins = makeBuiltins();
    return builtins;
}

const std::unordered_map<std::string, VbValue>& builtinConstants()
{
    static const auto constants = makeConstants();
    return constants;
}

// Creates an object by class name. The comparison is exact, so the name has to arrive in lower
// case; regexp is the one class there is, and other names end in error 429.
std::shared_ptr<VbObject> newObject(const std::string& className)
{
    if (className == "regexp")
        return newRegExp();
    throw VbError(429, "ActiveX component can't create object: '" + className + "'");
}

} // namespace gw::vbscript
