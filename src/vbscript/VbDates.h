#pragma once

#include <string>

namespace gw::vbscript {

// VBScript dates are days since 1899-12-30, the time as the fraction.
struct Civil
{
    int year = 1899;
    int month = 12;
    int day = 30;
    int hour = 0;
    int minute = 0;
    int second = 0;
};

double daysFromCivil(int year, int month, int day); // months and days out of range roll over
Civil civilFromDays(double days);
double nowDays(); // local time
// "2026-12-14", "2026/12/14 08:30:00", "14 Dec 2026 8:30", "08:30:00"; false when unreadable.
bool parseDate(const std::string& text, double& days);

} // namespace gw::vbscript
