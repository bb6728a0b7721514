/*
 * Converts between calendar fields and VBScript day counts, and reads dates from text. Both
 * directions of the conversion use a year that starts in March, so the leap day falls at its end
 * and month lengths follow one formula. parseDate and nowDays collect the fields, pass the date
 * part to daysFromCivil and add the time as a fraction of 86400 seconds; civilFromDays goes the
 * other way. The functions share no state.
 */
#include "VbDates.h"

#include <cctype>
#include <cmath>
#include <ctime>
#include <sstream>
#include <vector>

namespace gw::vbscript {

namespace {

// Expects a month from 1 to 12 and returns days since 1970-01-01. That date itself becomes year
// 1969, era 4, yoe 369, doy 306 and doe 135080, and 4 * 146097 + 135080 - 719468 is 0.
long long daysFromEpoch(long long y, long long m, long long d)
{
    y -= m <= 2 ? 1 : 0;
    // Division truncates toward zero, so negative years are shifted first: year -1 must land in
    // era -1 with yoe 399, not in era 0.
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const long long yoe = y - era * 400;
    const long long doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const long long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

// Expects lower case and compares three letters, so "dec" and "december" both give 12. The 0 for
// no match doubles as false in parseDate.
int monthOf(const std::string& name)
{
    static const char* const kMonths[]
        = { "jan", "feb", "mar", "apr", "may", "jun", "jul", "aug", "sep", "oct", "nov", "dec" };
    for (int i = 0; i < 12; ++i) {
        if (name.compare(0, 3, kMonths[i]) == 0)
            return i + 1;
    }
    return 0;
}

} // namespace

double daysFromCivil(int year, int month, int day)
{
    // Months roll over into years first, then days add on.
    long long y = year;
    long long m = month - 1;
    // Floors the division for negative months too: month 0 of 2026 gives m = -1, which becomes
    // December 2025, and month 14 becomes February 2027.
    y += m >= 0 ? m / 12 : (m - 11) / 12;
    m = ((m % 12) + 12) % 12 + 1;
    return static_cast<double>(daysFromEpoch(y, m, 1) + (day - 1) + 25569);
}

Civil civilFromDays(double days)
{
    const double whole = std::floor(days);
    long long seconds = std::llround((days - whole) * 86400.0);
    long long z = static_cast<long long>(whole) - 25569 + 719468;
    // Rounding to whole seconds can reach a full day: a fraction of 0.9999999 gives 86400, which
    // must become 00:00:00 of the next day rather than hour 24.
    if (seconds >= 86400) {
        seconds -= 86400;
        ++z;
    }
    const long long era = (z >= 0 ? z : z - 146096) / 146097;
    const long long doe = z - era * 146097;
    const long long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const long long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const long long mp = (5 * doy + 2) / 153;
    Civil c;
    c.day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    // mp counts from March as 0, so 10 and 11 are January and February. They belong to the next
    // calendar year, hence the extra 1 below.
    c.month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    c.year = static_cast<int>(yoe + era * 400 + (c.month <= 2 ? 1 : 0));
    c.hour = static_cast<int>(seconds / 3600);
    c.minute = static_cast<int>(seconds / 60 % 60);
    c.second = static_cast<int>(seconds % 60);
    return c;
}

double nowDays()
{
    const std::time_t now = std::time(nullptr);
    std::tm local {};
    localtime_r(&now, &local);
    return daysFromCivil(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday)
        + (local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec) / 86400.0;
}

// Writes days just before returning true, so a failed parse leaves the caller's value alone.
bool parseDate(const std::string& text, double& days)
{
    // Split into numbers and words; the shape decides what they are.
    std::vector<std::string> parts;
    std::string part;
    int timeStart = -1;
    for (const char c : text) {
        if (std::isalnum(static_cast<unsigned char>(c))) {
            part += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            continue;
        }
        if (!part.empty()) {
            parts.push_back(part);
            part.clear();
        }
        // The first colon marks the time. The hour before it has just been pushed, so its index is
        // size - 1: 3 for "2026-12-14 08:30".
        if (c == ':' && timeStart < 0)
            timeStart = static_cast<int>(parts.size()) - 1;
    }
    if (!part.empty())
        parts.push_back(part);
    if (parts.empty())
        return false;
    std::vector<std::string> date(parts.begin(), timeStart < 0 ? parts.end() : parts.begin() + timeStart);
    std::vector<std::string> time(timeStart < 0 ? parts.end() : parts.begin() + timeStart, parts.end());
    const auto number = [](const std::string& s, int& out) {
        // The limit of four digits also keeps std::stoi within range.
        if (s.empty() || s.size() > 4)
            return false;
        for (const char c : s) {
            if (!std::isdigit(static_cast<unsigned char>(c)))
                return false;
        }
        out = std::stoi(s);
        return true;
    };
    int y = 1899, m = 12, d = 30;
    if (!date.empty()) {
        // Drop a weekday and "am"/"pm" words we do not need.
        std::vector<std::string> kept;
        for (const auto& p : date) {
            if (!(std::isalpha(static_cast<unsigned char>(p[0])) && monthOf(p) == 0))
                kept.push_back(p);
        }
        if (kept.size() != 3)
            return false;
        int a = 0, b = 0, c = 0;
        if (monthOf(kept[1]) && number(kept[0], a) && number(kept[2], c)) {
            d = a, m = monthOf(kept[1]), y = c; // 14 Dec 2026
        } else if (monthOf(kept[0]) && number(kept[1], b) && number(kept[2], c)) {
            m = monthOf(kept[0]), d = b, y = c; // Dec 14 2026
        } else if (number(kept[0], a) && number(kept[1], b) && number(kept[2], c)) {
            if (kept[0].size() == 4)
                y = a, m = b, d = c; // 2026-12-14
            else
                m = a, d = b, y = c; // 12/14/2026
        } else {
            return false;
        }
        // Short years pivot at 30: 29 means 2029 and 30 means 1930.
        if (y < 100)
            y += y < 30 ? 2000 : 1900;
        if (m < 1 || m > 12 || d < 1 || d > 31)
            return false;
    }
    int h = 0, mi = 0, s = 0;
    if (!time.empty()) {
        bool pm = false;
        bool am = false;
        if (time.back() == "pm" || time.back() == "am") {
            pm = time.back() == "pm";
            am = !pm;
            time.pop_back();
        }
        if (time.size() < 2 || time.size() > 3 || !number(time[0], h) || !number(time[1], mi)
            || (time.size() == 3 && !number(time[2], s)))
            return false;
        // Noon and midnight are the odd cases: 12 pm stays 12, while 12 am becomes 0.
        if (pm && h < 12)
            h += 12;
        if (am && h == 12)
            h = 0;
        if (h > 23 || mi > 59 || s > 59)
            return false;
    }
    // A time alone has no day part, so "06:00:00" gives 0.25.
    days = (date.empty() ? 0 : daysFromCivil(y, m, d)) + (h * 3600 + mi * 60 + s) / 86400.0;
    return true;
}

} // namespace gw::vbscript
