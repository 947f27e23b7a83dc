/*
 * Checks MyDate and the free calendar functions of mylb against tables of known dates, against
 * QDate over many centuries, and against Easter formulas written out here. MyDate counts months
 * from 0 and Sunday as 0, while QDate counts months from 1 and Sunday as 7, so comparisons convert
 * first. Some tests change process-wide state (the default format, the first month index, the TZ
 * variable) and put it back before they end, because other tests count on the usual values. Loops
 * over long ranges use ASSERT, so one wrong day ends the test instead of flooding the output.
 */
#include <gtest/gtest.h>

#include "base/myDate.h"

#include <QDate>
#include <QFile>

#include <cstdlib>
#include <thread>

using namespace mylb;

namespace {

// Valid only while the first month index is 0; with index 1 the added month would be one too many.
QDate toQ(const MyDate& d) { return QDate(d.m_year, d.m_month + 1, d.m_day); }

// The month is given as MyDate stores it, so 1 means February. EXPECT lets one call report several
// wrong fields and does not stop the calling test.
void expectDate(const MyDate& d, int y, int m, int day)
{
    EXPECT_EQ(y, d.m_year);
    EXPECT_EQ(m, d.m_month);
    EXPECT_EQ(day, d.m_day);
}

// Knuth's Easter (TAOCP 1.3.2 ex. 14), an epact computation independent of the library's.
void knuthEaster(int y, int& month, int& day)
{
    // g is the year's place in the 19-year moon cycle and c the century; x and z correct for
    // dropped leap days and the moon's drift. For 2024: g = 11, c = 21, x = 3, z = 1, and d = 2530
    // - 3 - 10 = 2517.
    const int g = y % 19 + 1;
    const int c = y / 100 + 1;
    const int x = 3 * c / 4 - 12;
    const int z = (8 * c + 5) / 25 - 5;
    const int d = 5 * y / 4 - x - 10;
    // For 2024 this is (121 + 20 + 1 - 3) % 30 = 19. In the years tested the sum stays positive,
    // so the remainder cannot be negative.
    int e = (11 * g + 20 + z - x) % 30;
    // The exception matters in 1954: g = 17 and e = 25 becomes 26, which leads to 18 April.
    // Without the step the result would be 25 April, a week late.
    if ((e == 25 && g > 11) || e == 24)
        ++e;
    // n is the full moon as a day of March, possibly beyond 31. One before the 21st is too early,
    // so the next moon, 30 days on, is taken. For 2024: 44 - 19 = 25.
    int n = 44 - e;
    if (n < 21)
        n += 30;
    // Goes on to the Sunday strictly after the full moon; a moon that falls on a Sunday moves a
    // whole week. For 2024: (2517 + 25) % 7 = 1, so 25 + 7 - 1 = 31 March.
    n = n + 7 - (d + n) % 7;
    if (n > 31) {
        month = 4;
        day = n - 31;
    } else {
        month = 3;
        day = n;
    }
}

// Meeus' Julian Easter moved onto the Gregorian calendar (13 days in 1900-2099).
QDate meeusOrthodox(int y)
{
    const int a = y % 4, b = y % 7, c = y % 19;
    const int d = (19 * c + 15) % 30;
    // d is at most 29, so adding 34 keeps the sum from going negative. For 2024: d = 25, e = 13 %
    // 7 = 6, and 145 splits into month 4, day 22, which 13 days later is 5 May.
    const int e = (2 * a + 4 * b - d + 34) % 7;
    const int month = (d + e + 114) / 31;
    const int day = (d + e + 114) % 31 + 1;
    // QDate takes the Julian day and month as a Gregorian date. That does no harm, because March
    // and April have the same length in both calendars.
    return QDate(y, month, day).addDays(13);
}

}  // namespace

TEST(Dates, PublishedWeekdaysAndLeapYears)
{
    // Months count from 0 here, so {1582, 9, 15, 5} is 15 October 1582, the first Gregorian day, a
    // Friday. The year 1 row needs the Gregorian rules carried on backwards.
    struct Case {
        int y, m, d, weekday;
    } cases[] = {
        {2024, 0, 1, 1}, {1900, 0, 1, 1},   {2000, 0, 1, 6},  {2000, 1, 29, 2}, {2100, 0, 1, 5},
        {1776, 6, 4, 4}, {1918, 10, 11, 1}, {1969, 6, 20, 0}, {1582, 9, 15, 5}, {1, 0, 1, 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.weekday, dayOfWeek(c.y, c.m, c.d)) << c.y << "-" << c.m + 1 << "-" << c.d;
        EXPECT_EQ(c.weekday, MyDate(c.y, c.m, c.d).m_weekDay);
    }
    EXPECT_FALSE(isLeapYear(1900));
    EXPECT_TRUE(isLeapYear(2000));
    EXPECT_FALSE(isLeapYear(2100));
    EXPECT_TRUE(isLeapYear(2024));
    EXPECT_FALSE(isLeapYear(2023));
    EXPECT_TRUE(isLeapYear(1600));
    EXPECT_EQ(1, countOfFeb29(1));  // year 0
    // The given year's own leap day is not counted: years 1 to 2023 give 505 - 20 + 5 = 490, and
    // year 0 makes 491.
    EXPECT_EQ(491, countOfFeb29(2024));

    MyDate feb(2024, 1, 29);
    EXPECT_EQ(4, feb.m_weekDay);
    EXPECT_EQ(60, feb.m_dayOfYear);
    EXPECT_EQ(29, feb.getTotalDaysInMonth());
    EXPECT_EQ(28, MyDate(2100, 1, 1).getTotalDaysInMonth());
    EXPECT_EQ(28, MyDate(1900, 1, 1).getTotalDaysInMonth());
    EXPECT_EQ(29, MyDate(2000, 1, 1).getTotalDaysInMonth());
}

TEST(Dates, DayByDayAgainstQDate)
{
    // Forward over 1599..2402 (two 400-year cycles), then back again; every day checked.
    MyDate d(1599, 0, 1);
    QDate q(1599, 1, 1);
    while (q.year() < 2403) {
        ASSERT_EQ(q, toQ(d));
        // The remainder turns QDate's Sunday from 7 into 0 and leaves Monday to Saturday at 1 to
        // 6.
        ASSERT_EQ(q.dayOfWeek() % 7, d.m_weekDay) << q.toString(Qt::ISODate).toStdString();
        ASSERT_EQ(q.dayOfYear(), d.m_dayOfYear) << q.toString(Qt::ISODate).toStdString();
        // Works the weekday out from the date alone, whereas m_weekDay has been carried along by
        // next(), so a mismatch shows which of the two went wrong.
        ASSERT_EQ(q.dayOfWeek() % 7, dayOfWeek(d.m_year, d.m_month, d.m_day));
        d.next();
        q = q.addDays(1);
    }
    // Both dates still stand on 1 January 2403, where the first loop stopped, so prev() has to
    // undo the whole walk.
    while (q.year() >= 1599) {
        ASSERT_EQ(q, toQ(d));
        ASSERT_EQ(q.dayOfYear(), d.m_dayOfYear);
        ASSERT_EQ(q.dayOfWeek() % 7, d.m_weekDay);
        d.prev();
        q = q.addDays(-1);
    }

    // Crossing the year must restart the day of the year at 1, and going back must give 365, since
    // 2023 is a common year.
    MyDate n(2023, 11, 31);
    n.next();
    expectDate(n, 2024, 0, 1);
    EXPECT_EQ(1, n.m_dayOfYear);
    EXPECT_EQ(1, n.m_weekDay);
    n.prev();
    expectDate(n, 2023, 11, 31);
    EXPECT_EQ(365, n.m_dayOfYear);
    MyDate m(2024, 2, 1);
    m.prev();
    expectDate(m, 2024, 1, 29);
    EXPECT_EQ(60, m.m_dayOfYear);

    // Long jumps land where QDate lands; the time of day stays.
    MyDate j(2024, 4, 17);
    j.m_hour = 13;
    for (long step : {1L, -1L, 400L, -73049L, 1000000L, -1000000L}) {
        // Taken before j moves. The steps add up, because j is not reset between them.
        const QDate want = toQ(j).addDays(step);
        j.addDays(step);
        EXPECT_EQ(want, toQ(j)) << step;
        EXPECT_EQ(want.dayOfWeek() % 7, j.m_weekDay);
        EXPECT_EQ(13, j.m_hour);
    }
}

TEST(Dates, DayNumbersAndComparisons)
{
    // 1 January 1800 is day 1 when the last argument is 0, and with base 1800 the day before it is
    // day 0, so the numbers run on without a gap.
    EXPECT_EQ(1, dateToDays(1, 0, 1800, 0));
    EXPECT_EQ(366, dateToDays(1, 0, 1801, 1800));  // 1800 is a common year
    EXPECT_EQ(0, dateToDays(31, 11, 1799, 1800));

    // Differences of day numbers equal QDate's, on both sides of 1800.
    srand(7);
    // The seed is fixed, so a failing pair comes up again on the next run. The offsets reach from
    // 1500 to about 2595.
    for (int i = 0; i < 2000; ++i) {
        const QDate a = QDate(1500, 1, 1).addDays(rand() % 400000);
        const QDate b = QDate(1500, 1, 1).addDays(rand() % 400000);
        const MyDate ma(a.year(), a.month() - 1, a.day()), mb(b.year(), b.month() - 1, b.day());
        // dateDiff gives its own date minus the argument, hence b.daysTo(a) and not the reverse.
        ASSERT_EQ(b.daysTo(a), static_cast<long>(ma.dateDiff('d', mb)));
        const int want = a < b ? -1 : (a > b ? 1 : 0);
        ASSERT_EQ(want, ma.compareYMD(mb))
            << a.toString(Qt::ISODate).toStdString() << " " << b.toString(Qt::ISODate).toStdString();
    }

    // Before 1800 the year counts too.
    EXPECT_EQ(-1, MyDate(1750, 5, 1).compareYMD(MyDate(1760, 2, 1)));
    EXPECT_EQ(1, MyDate(1799, 0, 1).compareYMD(MyDate(1650, 11, 31)));
    EXPECT_EQ(-1, MyDate(1799, 11, 31).compare(MyDate(1800, 0, 1)));

    MyDate t1(2024, 2, 5), t2(2024, 2, 5);
    t1.m_hour = 10;
    t2.m_hour = 10;
    t2.m_second = 1;
    // compare looks at the time too, so one second decides, while isTheSameDate below ignores it.
    // The argument may be a reference or a pointer.
    EXPECT_EQ(-1, t1.compare(t2));
    EXPECT_EQ(1, t2.compare(&t1));
    EXPECT_EQ(0, t1.compare(t1));
    EXPECT_TRUE(t1.isTheSameDate(t2));
}

TEST(Dates, DateDiff)
{
    const MyDate jun2024(2024, 5, 1);
    EXPECT_EQ(4, jun2024.dateDiff('y', MyDate(2020, 2, 1)));
    EXPECT_EQ(3, jun2024.dateDiff('y', MyDate(2020, 8, 1)));
    EXPECT_EQ(4, jun2024.dateDiff('y', MyDate(2020, 5, 1)));
    EXPECT_EQ(3, jun2024.dateDiff('y', MyDate(2020, 5, 2)));
    // Whole years are cut towards zero: 2020-09-01 lies three full years and some months before
    // 2024-06-01, which gives -3 and not -4.
    EXPECT_EQ(-3, MyDate(2020, 8, 1).dateDiff('y', jun2024));
    // 28 February does not complete a year begun on 29 February.
    EXPECT_EQ(0, MyDate(2025, 1, 28).dateDiff('y', MyDate(2024, 1, 29)));
    EXPECT_EQ(50, MyDate(1750, 0, 1).dateDiff('y', MyDate(1700, 0, 1)));

    MyDate a(2024, 2, 2), b(2024, 2, 1);
    a.m_hour = 1;
    b.m_hour = 23;
    b.m_minute = 30;
    // 'd' counts calendar days and ignores the clock, so 23:30 to 1:00 is a full day. The other
    // units measure the 1.5 hours that really passed.
    EXPECT_DOUBLE_EQ(1.0, a.dateDiff('d', b));
    EXPECT_DOUBLE_EQ(1.5 * 3600, a.dateDiff('s', b));
    EXPECT_DOUBLE_EQ(90.0, a.dateDiff('m', b));
    EXPECT_DOUBLE_EQ(1.5, a.dateDiff('h', b));
}

TEST(Dates, TimeArithmetic)
{
    MyDate d(2024, 2, 1);
    d.m_hour = 0;
    d.m_minute = 5;
    d.m_second = 9;
    // 00:05:09 less ten minutes crosses midnight and the month's start, landing on the leap day at
    // 23:55:09 with the seconds untouched.
    d.addMinutes(-10);
    expectDate(d, 2024, 1, 29);
    EXPECT_EQ(23, d.m_hour);
    EXPECT_EQ(55, d.m_minute);
    EXPECT_EQ(9, d.m_second);
    d.addHours(49);
    expectDate(d, 2024, 2, 3);
    EXPECT_EQ(0, d.m_hour);
    EXPECT_EQ(55, d.m_minute);
    // Three days back from 3 March 00:55 is 29 February 00:55; another 56 minutes reach 23:59 the
    // day before.
    d.addMinutes(-3 * 1440 - 56);
    expectDate(d, 2024, 1, 28);
    EXPECT_EQ(23, d.m_hour);
    EXPECT_EQ(59, d.m_minute);

    EXPECT_EQ(4, MyDate(2024, 1, 29).getWeekNo());  // Saturdays 3, 10, 17, 24
    for (int day = 1; day <= 31; ++day) {
        MyDate m(2024, 2, day);
        for (int wd = 0; wd < 7; ++wd) {
            // Counts weekday wd from the 1st up to and including day, the slow way, as the
            // reference for getWeekDaysCount.
            int naive = 0;
            for (int k = 1; k <= day; ++k)
                naive += dayOfWeek(2024, 2, k) == wd;
            ASSERT_EQ(naive, m.getWeekDaysCount(wd)) << day << " " << wd;
        }
    }
    // Day 0 comes before the 1st, so even Friday, the weekday of 1 March 2024, counts zero times.
    MyDate zero(2024, 2, 0);
    EXPECT_EQ(0, zero.getWeekDaysCount(5));
}

TEST(Dates, LocalTimeKeepsSummerTime)
{
    if (!QFile::exists("/usr/share/zoneinfo/Europe/Berlin"))
        GTEST_SKIP() << "no time zone data";
    const char* old = getenv("TZ");
    // Copied at once, because the pointer from getenv may no longer hold after setenv.
    const std::string saved = old ? old : "";
    setenv("TZ", "Europe/Berlin", 1);
    tzset();
    MyDate summer(2024, 6, 15), winter(2024, 0, 15);
    summer.m_hour = winter.m_hour = 12;
    const time_t s = summer.get_time_t(), w = winter.get_time_t();
    // The zone is restored before the checks, so a failure cannot leave the process on Berlin
    // time.
    if (old)
        setenv("TZ", saved.c_str(), 1);
    else
        unsetenv("TZ");
    tzset();
    EXPECT_EQ(1721037600, s);  // 10:00 UTC
    EXPECT_EQ(1705316400, w);  // 11:00 UTC
}

TEST(Dates, Formatting)
{
    MyDate d(2024, 2, 5);
    d.m_hour = 9;
    d.m_minute = 3;
    d.m_second = 7;
    char buf[64];
    // Numbers are written without leading zeros. When writing, mm is the minute and mmm the month
    // number, whereas fromString below reads mm as the month.
    struct Case {
        const char* format;
        const char* want;
    } cases[] = {
        {"dd.mmm.yy", "5.3.24"},
        {"yyyy-mon-dd hh:mm:ss", "2024-March-5 9:3:7"},
        {"yyyy, mon dd", "2024, March 5"},
        {"wd mn dd", "Tue Mar 5"},
        {"hh:mm:ss", "9:3:7"},
        {"plain", "plain"},
    };
    for (const Case& c : cases)
        EXPECT_STREQ(c.want, d.toString(buf, sizeof buf, c.format)) << c.format;

    EXPECT_STREQ("2024-March-5", d.toString());
    MyDate::setDefaultFormat("dd/mmm/yyyy");
    EXPECT_STREQ("5/3/2024", d.toString());
    EXPECT_EQ("5/3/2024", d.toStdString());
    // The default format is shared by all dates, and the reading test passes nullptr to rely on
    // it.
    MyDate::setDefaultFormat("yyyy-mon-dd");

    std::stringstream out;
    out << "at ";
    d.toString(out, "hh:mm");
    EXPECT_EQ("at 9:3", out.str());

    // Room for four characters and the terminator: the text is cut, not overrun.
    char small[5];
    EXPECT_STREQ("2024", d.toString(small, sizeof small, "yyyy-mon-dd"));

    // A date whose month was set out of range formats without reading past the name tables.
    MyDate bad(2024, 0, 1);
    bad.m_month = 40;
    EXPECT_STREQ("2024--1", bad.toString(buf, sizeof buf, "yyyy-mon-dd"));

    // The buffer without an argument is per thread.
    std::thread other([] {
        MyDate x(1999, 11, 31);
        const char* s = x.toString();
        MyDate(2000, 0, 1).toString();  // overwrites only this thread's buffer
        EXPECT_STREQ("2000-January-1", s);
    });
    const char* mine = d.toString();
    // The other thread must have finished writing before mine is compared, or the check would
    // prove nothing.
    other.join();
    EXPECT_STREQ("2024-March-5", mine);

    EXPECT_STREQ("Sun", getDayFullName(0));
    EXPECT_STREQ("Sat", getDayShortName(6));
    // An index outside the table gives an empty string, not a null pointer.
    EXPECT_STREQ("", getDayShortName(7));
    EXPECT_STREQ("December", getMonthFullName(11));
    EXPECT_STREQ("Jan", getMonthShortName(0));
    EXPECT_STREQ("", getMonthFullName(-1));
}

TEST(Dates, Reading)
{
    MyDate d;
    ASSERT_TRUE(d.fromString(std::string("2024-03-05 12:30:15"), "yyyy-mm-dd"));
    expectDate(d, 2024, 2, 5);
    EXPECT_EQ(12, d.m_hour);
    EXPECT_EQ(30, d.m_minute);
    EXPECT_EQ(15, d.m_second);
    EXPECT_EQ(2, d.m_weekDay);

    ASSERT_TRUE(d.fromString(std::string("05/Mar/2024"), "yyyy-mon-dd"));
    expectDate(d, 2024, 2, 5);
    // The hour was 12 from the text before; a text without a time sets it back to 0.
    EXPECT_EQ(0, d.m_hour);

    struct Case {
        const char* text;
        const char* format;
        int y, m, day;
    } good[] = {
        {"3/5/24", "mm/dd/yy", 2024, 2, 5},
        {"5/3/24", "dd/mm/yy", 2024, 2, 5},
        {"2024-dec-31", nullptr, 2024, 11, 31},  // the default format, month by name
        {"31-12-1999", "dd-mm-yyyy", 1999, 11, 31},
        {"12/31/1999", "mm/dd/yyyy", 1999, 11, 31},
        {"2024-02-29", "yyyy-mm-dd hh:mm", 2024, 1, 29},
        {"1750-6-1", "yyyy-mm-dd", 1750, 5, 1},
    };
    for (const Case& c : good) {
        MyDate r;
        ASSERT_TRUE(r.fromString(std::string(c.text), c.format)) << c.text;
        expectDate(r, c.y, c.m, c.day);
        EXPECT_EQ(QDate(c.y, c.m + 1, c.day).dayOfWeek() % 7, r.m_weekDay) << c.text;
    }

    // Bad texts: false, and the date keeps its value.
    const char* bad[][2] = {
        {"2024-03", "yyyy-mm-dd"},    {"2024-00-05", "yyyy-mm-dd"}, {"2024-13-05", "yyyy-mm-dd"},
        {"2023-02-29", "yyyy-mm-dd"}, {"2024-04-31", "yyyy-mm-dd"}, {"5/6/7", "x/y/z"},
        {"", "yyyy-mm-dd"},           {"a-b-c", "yyyy-mm-dd"},      {"2024-03-05", "yyyy-dd"},
    };
    // Starts from a valid date unlike those in the table, so a partly stored result would show.
    MyDate keep(2001, 8, 11);
    for (auto& b : bad) {
        EXPECT_FALSE(keep.fromString(std::string(b[0]), b[1])) << b[0];
        expectDate(keep, 2001, 8, 11);
    }

    // Time fields without a number keep their value.
    MyDate t(2024, 0, 1);
    t.m_minute = 44;
    t.m_second = 12;
    ASSERT_TRUE(t.fromString(std::string("2024-01-02 7"), "yyyy-mm-dd"));
    EXPECT_EQ(7, t.m_hour);
    EXPECT_EQ(44, t.m_minute);
    EXPECT_EQ(12, t.m_second);

    // Only the first 256 characters are read.
    EXPECT_TRUE(d.fromString(std::string("2024-03-05 1:2:3") + std::string(1000, 'x'), "yyyy-mm-dd"));
}

TEST(Dates, GregorianEaster)
{
    struct Case {
        int y, m, d;
    } published[] = {
        {1818, 3, 22}, {1886, 4, 25}, {1943, 4, 25}, {1954, 4, 18}, {1961, 4, 2},  {2000, 4, 23}, {2008, 3, 23},
        {2011, 4, 24}, {2016, 3, 27}, {2019, 4, 21}, {2024, 3, 31}, {2025, 4, 20}, {2038, 4, 25}, {2285, 3, 22},
    };
    for (const Case& c : published) {
        int month = 0, day = 0;
        // The return value repeats the day; month comes back counted from 0.
        EXPECT_EQ(c.d, easter(c.y, month, day));
        EXPECT_EQ(c.m - 1, month) << c.y;
        EXPECT_EQ(c.d, day) << c.y;
    }
    for (int y = 1583; y <= 4099; ++y) {
        int km = 0, kd = 0, month = 0, day = 0;
        knuthEaster(y, km, kd);
        easter(y, month, day);
        ASSERT_EQ(km - 1, month) << y;
        ASSERT_EQ(kd, day) << y;
        MyDate e;
        e.easterSunday(y);
        ASSERT_EQ(0, e.m_weekDay) << y;
    }

    MyDate d(2024, 6, 1);
    // A negative year stands for the year the date already holds, here 2024.
    d.easterSunday(-1);  // the date's own year
    expectDate(d, 2024, 2, 31);
    // Two days before Easter, and Palm Sunday seven; the date itself is moved.
    d.goodFriday(2024);
    expectDate(d, 2024, 2, 29);
    EXPECT_EQ(5, d.m_weekDay);
    d.palmSunday(2024);
    expectDate(d, 2024, 2, 24);
    EXPECT_EQ(0, d.m_weekDay);
    d.goodFriday(2008);
    expectDate(d, 2008, 2, 21);
}

TEST(Dates, OrthodoxEaster)
{
    struct Case {
        int y, m, d;
    } published[] = {
        {2000, 4, 30}, {2010, 4, 4},  {2016, 5, 1},  {2017, 4, 16}, {2018, 4, 8},  {2019, 4, 28}, {2020, 4, 19},
        {2021, 5, 2},  {2022, 4, 24}, {2023, 4, 16}, {2024, 5, 5},  {2025, 4, 20}, {2026, 4, 12}, {2027, 5, 2},
    };
    MyDate d;
    for (const Case& c : published) {
        d.orthodoxEasterSunday(c.y);
        expectDate(d, c.y, c.m - 1, c.d);
    }
    // The reference adds a fixed 13 days, which limits the range to these two centuries.
    for (int y = 1900; y <= 2099; ++y) {
        d.orthodoxEasterSunday(y);
        ASSERT_EQ(meeusOrthodox(y), toQ(d)) << y;
        ASSERT_EQ(0, d.m_weekDay) << y;
    }
    MyDate own(2024, 0, 1);
    own.orthodoxEasterSunday(-5);
    expectDate(own, 2024, 4, 5);
}

TEST(Dates, OtherFirstMonthIndex)
{
    MyDate::setFirstMonthIndex(1);
    MyDate d(2024, 3, 5);  // March
    char buf[40];
    EXPECT_EQ(2, d.m_weekDay);
    EXPECT_STREQ("March 3", d.toString(buf, sizeof buf, "mon mmm"));
    int month = 0, day = 0;
    easter(2024, month, day);
    EXPECT_EQ(3, month);
    MyDate r;
    const bool ok = r.fromString(std::string("2024-03-05"), "yyyy-mm-dd");
    const int readMonth = r.m_month;
    // Reset before the remaining checks. Those above use EXPECT, so a failure there still reaches
    // this line; an ASSERT could return first and leave later tests with months counted from 1.
    MyDate::setFirstMonthIndex(0);
    EXPECT_TRUE(ok);
    EXPECT_EQ(3, readMonth);
    EXPECT_EQ(1, MyDate::_february);
    EXPECT_EQ(11, MyDate::_december);
}
