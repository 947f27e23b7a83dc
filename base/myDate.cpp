/*
 * Does date arithmetic on the Gregorian calendar, finds the movable feasts around Easter, and
 * turns dates into text and back. A date is stored as year, month and day, and moving it means
 * converting these to a running day number, shifting that number and converting back. Changes of
 * date go through set, which recalculates the weekday and the day of the year; now fills them from
 * the C library instead. Stored months start at _firstMonthIndex while the tables start at 0, so
 * the offset is taken off before a lookup and put back before storing. That offset and the
 * lock-guarded default format are shared by all dates.
 */
#include "base/myDate.h"

#include "base/myString.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <strings.h>
#include <vector>

namespace mylb {

const char* const g_dayNames[7] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
const char* const g_monthes[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
const char* const g_monthFullName[12] = {"January", "February", "March",     "April",   "May",      "June",
                                         "July",    "August",   "September", "October", "November", "December"};
// February holds its longest length here; monthLength answers for February itself and reads the
// table for the other months.
const int g_daysInMonth[12] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
const int g_daysBeforeMonth[12] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};

// The number that January has in m_month. _february and _december have to move with it, which
// setFirstMonthIndex sees to.
int MyDate::_firstMonthIndex = 0;
int MyDate::_february = 1;
int MyDate::_december = 11;

namespace {

// Guards g_defaultFormat. Readers get a copy made under the lock, so a later change of the format
// cannot touch text they are still using.
std::mutex g_formatLock;
std::string g_defaultFormat = "yyyy-mon-dd";

// Rounds towards minus infinity, where plain division rounds towards zero: -30 / 1440 is 0, but
// floorDiv gives -1. The remainder a - q * b therefore stays in 0..b-1 for positive b, which the
// code for early years and backward steps relies on.
long long floorDiv(long long a, long long b)
{
    long long q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0)))
        --q;
    return q;
}

int mod7(long long v) { return static_cast<int>(((v % 7) + 7) % 7); }

// Keeps a table index within 0..11, so a month out of range is treated as January or December
// instead of reading past the table.
int clampMonth(int monthIndex) { return std::max(0, std::min(11, monthIndex)); }

int monthLength(int monthIndex, int year)
{
    const int mi = clampMonth(monthIndex);
    if (mi == 1)
        return isLeapYear(year) ? 29 : 28;
    return g_daysInMonth[mi];
}

int daysBefore(int monthIndex, int year)
{
    const int mi = clampMonth(monthIndex);
    // The leap day counts only from March on: March 2024 gives 59 + 1 = 60, while February stays
    // at 31.
    return g_daysBeforeMonth[mi] + (mi > 1 && isLeapYear(year) ? 1 : 0);
}

// Days since 1 January 1970 of a proleptic Gregorian date (month 0..11), and back.
long long daysFromCivil(long long y, int monthIndex, int d)
{
    // The year is taken to begin in March, which puts the leap day at its very end, so month
    // lengths follow one formula. January and February therefore belong to the year before. For 1
    // January 1970, y becomes 1969, era 4, yoe 369, doy 306 and doe 135080; 4 * 146097 + 135080 -
    // 719468 is 0.
    const int m = clampMonth(monthIndex) + 1;
    y -= m <= 2;
    const long long era = floorDiv(y, 400);
    const long long yoe = y - era * 400;
    const long long doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const long long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

void civilFromDays(long long z, int& year, int& monthIndex, int& day)
{
    // Exact inverse of daysFromCivil: the shift makes day 0 fall on 1 March of year 0, and an era
    // is the 146097 days of 400 years.
    z += 719468;
    const long long era = floorDiv(z, 146097);
    const long long doe = z - era * 146097;
    // Taking out the leap days before dividing by 365 keeps the last day of a leap year from
    // spilling into the next one.
    const long long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const long long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    // mp counts months from March, 0 to 11. A doy of 306 gives mp 10, so m is 1 and day is 306 -
    // 306 + 1 = 1, which is 1 January; the year is then raised by one because January belongs to
    // the March-based year before.
    const long long mp = (5 * doy + 2) / 153;
    day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    const int m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    year = static_cast<int>(yoe + era * 400 + (m <= 2));
    monthIndex = m - 1;
}

// Case-blind month name of g_monthes: its number 1..12, else 0.
int shortMonthNumber(const char* piece)
{
    // The whole piece has to match. Numbers start at 1 so that 0 can mean "not a month name",
    // which fromString tests directly.
    for (int i = 0; i < 12; ++i) {
        if (strcasecmp(piece, g_monthes[i]) == 0)
            return i + 1;
    }
    return 0;
}

std::vector<std::string> splitSkippingEmpty(const std::string& text, char sep)
{
    std::vector<std::string> pieces;
    size_t start = 0;
    // Runs of separators and separators at either end yield no piece: "2024--05-" gives "2024" and
    // "05". When no separator is left, end is the text size, so start passes it and the loop
    // stops.
    while (start <= text.size()) {
        size_t end = text.find(sep, start);
        if (end == std::string::npos)
            end = text.size();
        if (end > start)
            pieces.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return pieces;
}

// A whole piece of decimal digits (with an optional sign); false otherwise.
bool readNumber(const std::string& piece, long& value)
{
    if (piece.empty())
        return false;
    char* end = nullptr;
    // value is written even when the piece turns out not to be a number, so callers may use it
    // only after a true result.
    value = strtol(piece.c_str(), &end, 10);
    return end && end != piece.c_str() && *end == '\0';
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Free functions

void createDateMessages() {}

const char* getDayShortName(int i) { return i >= 0 && i < 7 ? g_dayNames[i] : ""; }

const char* getDayFullName(int i) { return getDayShortName(i); }

const char* getMonthShortName(int i) { return i >= 0 && i < 12 ? g_monthes[i] : ""; }

const char* getMonthFullName(int i) { return i >= 0 && i < 12 ? g_monthFullName[i] : ""; }

bool isLeapYear(int year) { return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0); }

int countOfFeb29(int year)
{
    // Counts the leap days of the years 0 to year - 1; the final 1 is year 0 itself. The given
    // year is left out because daysBefore adds its leap day from March on. For 2024 this is 505 -
    // 20 + 5 + 1 = 491.
    const long long y = static_cast<long long>(year) - 1;
    return static_cast<int>(floorDiv(y, 4) - floorDiv(y, 100) + floorDiv(y, 400) + 1);
}

int dayOfWeek(int year, int month, int day)
{
    const int mi = month - MyDate::_firstMonthIndex;
    // 365 days are 52 weeks and one day, so each year moves the weekday by one and each leap day
    // by one more; 19 aligns the result with 0 for Sunday. For 1 January 1970: 1970 + 478 + 0 + 1
    // + 19 = 2468, which leaves 4, Thursday.
    return mod7(static_cast<long long>(year) + countOfFeb29(year) + daysBefore(mi, year) + day + 19);
}

long dateToDays(int day, int month, int year, int fromYear)
{
    // 0 selects 1800 as the base year. The count starts at 1, for 1 January of the base year, so
    // results are comparable only when they share the same base.
    if (fromYear == 0)
        fromYear = 1800;
    const long long years = static_cast<long long>(year) - fromYear;
    const long long leapDays = static_cast<long long>(countOfFeb29(year)) - countOfFeb29(fromYear);
    return static_cast<long>(years * 365 + leapDays + daysBefore(month - MyDate::_firstMonthIndex, year) + day);
}

int easter(int year, int& month, int& day)
{
    // The well-known anonymous Gregorian computus, in integers only. h is the distance of the full
    // moon from 21 March, l leads on to the Sunday, and m corrects the rare late cases. For 2024,
    // h is 4, l is 5 and m is 0, so n is 123: 123 / 31 = 3 is March and 123 % 31 + 1 = 31 is the
    // day.
    const int a = year % 19;
    const int b = year / 100;
    const int c = year % 100;
    const int d = b / 4;
    const int e = b % 4;
    const int f = (b + 8) / 25;
    const int g = (b - f + 1) / 3;
    const int h = (19 * a + b - d - g + 15) % 30;
    const int i = c / 4;
    const int k = c % 4;
    const int l = (32 + 2 * e + 2 * i - h - k) % 7;
    const int m = (a + 11 * h + 22 * l) / 451;
    const int n = h + l - 7 * m + 114;
    month = n / 31 - 1 + MyDate::_firstMonthIndex;
    day = n % 31 + 1;
    return day;
}

// ---------------------------------------------------------------------------------------------
// MyDate

void MyDate::setFirstMonthIndex(int i)
{
    // Dates that already exist keep the month number they stored, and would be read as another
    // month afterwards, so this has to be called before dates are made.
    _firstMonthIndex = i;
    _february = i + 1;
    _december = i + 11;
}

void MyDate::setDefaultFormat(const std::string& format)
{
    std::lock_guard<std::mutex> guard(g_formatLock);
    g_defaultFormat = format;
}

std::string MyDate::getDefaultFormat()
{
    std::lock_guard<std::mutex> guard(g_formatLock);
    return g_defaultFormat;
}

void MyDate::set(int year, int month, int day)
{
    // Nothing is range-checked and the time of day stays as it was. The fields must be assigned
    // before updateValues, which reads them.
    m_year = year;
    m_month = month;
    m_day = day;
    updateValues();
}

void MyDate::now()
{
    const time_t t = time(nullptr);
    struct tm local;
    localtime_r(&t, &local);
    // The C library counts years from 1900 and days of the year from 0. It also supplies the
    // weekday, so updateValues is not needed here.
    m_year = local.tm_year + 1900;
    m_month = local.tm_mon + _firstMonthIndex;
    m_day = local.tm_mday;
    m_weekDay = local.tm_wday;
    m_dayOfYear = local.tm_yday + 1;
    m_hour = local.tm_hour;
    m_minute = local.tm_min;
    m_second = local.tm_sec;
}

void MyDate::copyTime(const MyDate& other)
{
    m_hour = other.m_hour;
    m_minute = other.m_minute;
    m_second = other.m_second;
}

int MyDate::getTotalDaysInMonth() const { return monthLength(monthIndex(), m_year); }

int MyDate::getWeekDaysCount(int weekday) const
{
    if (m_day < 1 || weekday < 0 || weekday > 6)
        return 0;
    // Counts how often the weekday has occurred from the 1st up to and including m_day. If the 1st
    // is a Thursday (4) and Sundays are asked for, offset is 3 and the first is day 4; on the
    // 18th, (18 - 3 - 1) / 7 + 1 = 3, for days 4, 11 and 18.
    const int first = dayOfWeek(m_year, m_month, 1);
    const int offset = (weekday - first + 7) % 7;  // day 1 + offset is the first such day
    return m_day <= offset ? 0 : (m_day - offset - 1) / 7 + 1;
}

void MyDate::updateValues()
{
    m_weekDay = dayOfWeek(m_year, m_month, m_day);
    m_dayOfYear = m_day + daysBefore(monthIndex(), m_year);
}

bool MyDate::isTheSameDate(const MyDate& other) const
{
    return m_year == other.m_year && m_month == other.m_month && m_day == other.m_day;
}

int MyDate::compareYMD(const MyDate& other) const
{
    // Compares day numbers rather than fields, so the order holds across months and years without
    // separate cases.
    const long a = dateToDays(m_day, m_month, m_year, 1800);
    const long b = dateToDays(other.m_day, other.m_month, other.m_year, 1800);
    return a < b ? -1 : (a > b ? 1 : 0);
}

int MyDate::compare(const MyDate& other) const
{
    if (!isTheSameDate(other))
        return compareYMD(other);
    const int a = (m_hour * 60 + m_minute) * 60 + m_second;
    const int b = (other.m_hour * 60 + other.m_minute) * 60 + other.m_second;
    return a < b ? -1 : (a > b ? 1 : 0);
}

time_t MyDate::get_time_t() const
{
    struct tm t;
    memset(&t, 0, sizeof t);
    // The fields are taken as local time. mktime returns -1 when it cannot represent the time.
    t.tm_year = m_year - 1900;
    t.tm_mon = monthIndex();
    t.tm_mday = m_day;
    t.tm_hour = m_hour;
    t.tm_min = m_minute;
    t.tm_sec = m_second;
    t.tm_isdst = -1;  // let the C library decide whether summer time applies
    return mktime(&t);
}

double MyDate::dateDiff(char unit, const MyDate& other) const
{
    // Swapping the dates when this one is earlier makes the result symmetrical, and the swapped
    // call cannot swap again. From 2 March 2020 to 1 March 2024 is 4 - 1 = 3 years. The time of
    // day plays no part.
    if (unit == 'y') {
        if (compareYMD(other) < 0)
            return -other.dateDiff('y', *this);
        // Whole years: one less when this date's day in the year comes before other's.
        int years = m_year - other.m_year;
        const int mi = monthIndex(), omi = other.monthIndex();
        if (mi < omi || (mi == omi && m_day < other.m_day))
            --years;
        return years;
    }
    const double days = static_cast<double>(dateToDays(m_day, m_month, m_year, 1800)) -
                        static_cast<double>(dateToDays(other.m_day, other.m_month, other.m_year, 1800));
    if (unit == 'd')
        return days;
    const int a = (m_hour * 60 + m_minute) * 60 + m_second;
    const int b = (other.m_hour * 60 + other.m_minute) * 60 + other.m_second;
    // Each day counts as 86400 seconds, so changes to summer time are ignored. The unit 'm' means
    // minutes, not months, and a letter other than those tested gives seconds.
    const double seconds = days * 86400.0 + (a - b);
    if (unit == 'm')
        return seconds / 60.0;
    if (unit == 'h')
        return seconds / 3600.0;
    return seconds;
}

void MyDate::next() { addDays(1); }

void MyDate::prev() { addDays(-1); }

void MyDate::addDays(long n)
{
    if (n == 0)
        return;
    // The day number carries over month and year ends in both directions: 31 January plus 1
    // becomes 1 February. The time of day is kept.
    const long long z = daysFromCivil(m_year, monthIndex(), m_day) + n;
    int year = 0, mi = 0, day = 1;
    civilFromDays(z, year, mi, day);
    set(year, mi + _firstMonthIndex, day);
}

void MyDate::addHours(long n) { addMinutes(n * 60); }

void MyDate::addMinutes(long n)
{
    const long long total = static_cast<long long>(m_hour) * 60 + m_minute + n;
    // Rounding down makes negative steps borrow a day: 00:30 minus 60 minutes gives total -30,
    // days -1 and inDay 1410, which is 23:30 of the day before. Seconds are kept.
    const long long days = floorDiv(total, 1440);
    const long long inDay = total - days * 1440;
    m_hour = static_cast<int>(inDay / 60);
    m_minute = static_cast<int>(inDay % 60);
    addDays(static_cast<long>(days));
}

char* MyDate::toString(char* buf, size_t size, const char* format) const
{
    if (!buf || size == 0)
        return buf;
    std::string text = format ? std::string(format) : getDefaultFormat();
    const std::string year = std::to_string(m_year);
    const int mi = monthIndex();
    const bool monthOk = mi >= 0 && mi < 12;
    // Longer marks must be replaced before the shorter ones they contain: "yy" first would break
    // up "yyyy", and "mm" first would turn "mmm" into minutes and a stray m. Numbers are written
    // without leading zeros.
    replace(text, "yyyy", year, 100);
    replace(text, "yy", year.size() > 2 ? year.substr(2) : year, 100);
    replace(text, "mmm", std::to_string(mi + 1), 100);
    replace(text, "mon", monthOk ? g_monthFullName[mi] : "", 100);
    replace(text, "mn", monthOk ? g_monthes[mi] : "", 100);
    replace(text, "dd", std::to_string(m_day), 100);
    replace(text, "hh", std::to_string(m_hour), 100);
    replace(text, "mm", std::to_string(m_minute), 100);
    replace(text, "ss", std::to_string(m_second), 100);
    replace(text, "wd", getDayShortName(m_weekDay), 100);
    // Text that does not fit is cut, leaving room for the terminator.
    const size_t n = std::min(text.size(), size - 1);
    memcpy(buf, text.data(), n);
    buf[n] = '\0';
    return buf;
}

// The result lies in the shared g_temp_buf, so a later call can overwrite it; toStdString returns
// a text of its own.
char* MyDate::toString() const { return toString(g_temp_buf, TEMP_BUF_SIZE, nullptr); }

void MyDate::toString(std::stringstream& out, const char* format) const { out << toStdString(format); }

std::string MyDate::toStdString(const char* format) const
{
    char buf[TEMP_BUF_SIZE];
    return toString(buf, sizeof buf, format);
}

bool MyDate::fromString(const std::string& text, const char* format)
{
    // The other overload takes a writable char*, hence the copy; text beyond 256 characters is
    // dropped. Passing the array selects that overload, so this does not call itself.
    char buf[257];
    const size_t n = std::min<size_t>(text.size(), 256);
    memcpy(buf, text.data(), n);
    buf[n] = '\0';
    return fromString(buf, format);
}

bool MyDate::fromString(char* text, const char* format)
{
    if (!text)
        return false;
    // Date part and time part.
    const std::string whole(text);
    const size_t blank = whole.find(' ');
    const std::string datePart = whole.substr(0, blank);
    const std::string timePart = blank == std::string::npos ? std::string() : whole.substr(blank + 1);
    // The format is split at the same separator as the text. "5/Mar/2024" read with "yyyy-mon-dd"
    // leaves the format in one unmatched piece, so the month name and the size of the numbers
    // decide.
    const char sep = datePart.find('-') != std::string::npos ? '-' : '/';

    // Three values; a month name marks the month position.
    const std::vector<std::string> pieces = splitSkippingEmpty(datePart, sep);
    if (pieces.size() < 3)
        return false;
    long v[3];
    int monthPos = -1, yearPos = -1, dayPos = -1;
    bool twoDigitYear = false;
    for (int i = 0; i < 3; ++i) {
        if (const int m = shortMonthNumber(pieces[static_cast<size_t>(i)].c_str())) {
            v[i] = m;
            monthPos = i;
        } else {
            v[i] = atol(pieces[static_cast<size_t>(i)].c_str());
        }
        // atol gives 0 for a piece that does not begin with a number, so words other than month
        // names are refused here along with zero and negative values.
        if (v[i] < 1)
            return false;
    }

    // Positions from the format's date part.
    std::string fmt = format ? std::string(format) : getDefaultFormat();
    fmt = fmt.substr(0, 100);
    fmt = fmt.substr(0, fmt.find(' '));
    const std::vector<std::string> fpieces = splitSkippingEmpty(fmt, sep);
    for (size_t i = 0; i < fpieces.size(); ++i) {
        const char* p = fpieces[i].c_str();
        const int pos = static_cast<int>(i);
        // In the date part "mm" means the month, although toString writes minutes for it. A month
        // position given by the format replaces the one found from a month name.
        if (!strcasecmp(p, "mmm") || !strcasecmp(p, "mm") || !strcasecmp(p, "mon")) {
            monthPos = pos;
        } else if (!strcasecmp(p, "dd")) {
            dayPos = pos;
        } else if (!strcasecmp(p, "yy")) {
            yearPos = pos;
            twoDigitYear = true;
        } else if (!strcasecmp(p, "yyyy")) {
            yearPos = pos;
        }
    }

    // Year and day from the remaining two values.
    if (monthPos < 0 || monthPos > 2)
        return false;
    const long A = v[0], B = v[1], C = v[2];
    long year = 0, day = 0;
    // Tells year and day apart when the format does not: a value of 32 or more cannot be a day.
    // With 5 and 2024 the year is 2024; with 5 and 12 neither qualifies and the text is refused.
    auto byMagnitude = [&](long first, long second) {
        if (first >= 32) {
            year = first;
            day = second;
        } else if (second >= 32) {
            year = second;
            day = first;
        } else {
            return false;
        }
        return true;
    };
    // Once the month's place is known, the place of either the year or the day settles both.
    // "3/25/2024" with "mm/dd/yyyy" has the month at 0 and the year at 2, so the year is C and the
    // day is B.
    if (monthPos == 0) {
        if (yearPos == 1) {
            year = B;
            day = C;
        } else if (yearPos == 2) {
            year = C;
            day = B;
        } else if (dayPos == 2) {
            year = B;
            day = C;
        } else if (dayPos == 1) {
            year = C;
            day = B;
        } else if (!byMagnitude(B, C))
            return false;
    } else if (monthPos == 1) {
        if (yearPos == 0) {
            year = A;
            day = C;
        } else if (dayPos == 2) {
            year = A;
            day = C;
        } else if (dayPos == 0) {
            year = C;
            day = A;
        } else if (!byMagnitude(A, C))
            return false;
    } else {
        if (yearPos == 0) {
            year = A;
            day = B;
        } else if (dayPos == 1) {
            year = A;
            day = B;
        } else if (dayPos == 0) {
            year = B;
            day = A;
        } else if (!byMagnitude(A, B))
            return false;
    }

    // The date, which must exist.
    if (twoDigitYear)
        year += 2000;
    const long month = v[monthPos];
    // The month is checked before monthLength uses it, and the limit on the year keeps the casts
    // to int in range. The date is not changed until these checks have passed, so a false result
    // leaves it as it was.
    if (month < 1 || month > 12 || year > 1000000)
        return false;
    if (day < 1 || day > monthLength(static_cast<int>(month) - 1, static_cast<int>(year)))
        return false;
    set(static_cast<int>(year), static_cast<int>(month) - 1 + _firstMonthIndex, static_cast<int>(day));

    // The time of day.
    if (blank == std::string::npos) {
        m_hour = m_minute = m_second = 0;
        return true;
    }
    // Hours, minutes and seconds are taken in that order; a part that is absent or not a whole
    // number leaves its field unchanged.
    const std::vector<std::string> parts = splitSkippingEmpty(timePart, ':');
    int* fields[3] = {&m_hour, &m_minute, &m_second};
    for (size_t i = 0; i < 3 && i < parts.size(); ++i) {
        long value = 0;
        if (readNumber(parts[i], value))
            *fields[i] = static_cast<int>(value);
    }
    return true;
}

void MyDate::easterSunday(int year)
{
    // A negative year stands for the year this date already has; palmSunday and goodFriday pass it
    // on. easter returns the month with the offset included, so set takes it as it is.
    if (year < 0)
        year = m_year;
    int month = 0, day = 0;
    easter(year, month, day);
    set(year, month, day);
}

void MyDate::palmSunday(int year)
{
    easterSunday(year);
    // Easter is itself a Sunday, so one step must come before the test; from 31 March 2024 this
    // ends at 24 March. prev refreshes m_weekDay, without which the loop would not end.
    do {
        prev();
    } while (m_weekDay != 0);
}

void MyDate::goodFriday(int year)
{
    easterSunday(year);
    while (m_weekDay != 5)
        prev();
}

void MyDate::orthodoxEasterSunday(int year)
{
    const int y = year < 0 ? m_year : year;
    // Finds Easter by the Julian reckoning and gives its Gregorian date; y / 100 - y / 400 - 2 is
    // the gap between the calendars, 13 days in 2024. x counts days from 21 March, so 11 is 1
    // April and 41 is 1 May. For 2024, a is 26 and b is 6, so x is 45, which is 5 May.
    const int a = (19 * (y % 19) + 16) % 30;
    const int b = (4 * (y % 7) + 2 * (y % 4) + 6 * a) % 7;
    const int x = b + (y / 100 - y / 400 - 2) + a;
    int mi = 0, day = 0;
    if (x >= 41) {
        mi = 4;
        day = x - 40;
    } else if (x < 11) {
        mi = 2;
        day = x + 21;
    } else {
        mi = 3;
        day = x - 10;
    }
    set(y, mi + _firstMonthIndex, day);
}

}  // namespace mylb
