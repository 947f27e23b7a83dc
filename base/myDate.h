// Dates and times of day on the proleptic Gregorian calendar.
#pragma once

#include <ctime>
#include <sstream>
#include <string>

namespace mylb {

extern const char* const g_dayNames[7];
extern const char* const g_monthes[12];
extern const char* const g_monthFullName[12];
// February with its leap-year length.
extern const int g_daysInMonth[12];
// Days before each month in a common year.
extern const int g_daysBeforeMonth[12];

// Month numbers count from MyDate::_firstMonthIndex (the application sets 0).
class MyDate {
public:
    int m_year = 0;
    int m_month = 0;
    int m_day = 1;
    int m_dayOfYear = 1;
    int m_weekDay = 0;
    int m_hour = 0;
    int m_minute = 0;
    int m_second = 0;

    static int _firstMonthIndex;
    static int _february;
    static int _december;

    MyDate() = default;
    MyDate(int year, int month, int day) { set(year, month, day); }

    static void setFirstMonthIndex(int i);
    static void init() {}
    // The default format when none is given ("yyyy-mon-dd" until the application sets one).
    static void setDefaultFormat(const std::string& format);
    static std::string getDefaultFormat();

    void set(int year, int month, int day);
    void now();
    void copy(const MyDate& other) { *this = other; }
    void copyTime(const MyDate& other);

    int getTotalDaysInMonth() const;
    int getWeekDaysCount(int weekday) const;
    int getWeekNo() const { return getWeekDaysCount(6); }
    void updateValues();
    bool isTheSameDate(const MyDate& other) const;
    int compareYMD(const MyDate& other) const;
    int compare(const MyDate& other) const;
    int compare(const MyDate* other) const { return other ? compare(*other) : 1; }
    time_t get_time_t() const;
    // This date minus other: 'y' whole years, 'd' days, 'h' hours, 'm' minutes, else seconds.
    double dateDiff(char unit, const MyDate& other) const;

    void next();
    void prev();
    void addDays(long n);
    void addHours(long n);
    void addMinutes(long n);

    // Tokens, replaced in this order: yyyy, yy, mmm (month from 1), mon (full month name),
    // mn (short month name), dd, hh, mm (minute), ss, wd (short weekday name); numbers unpadded.
    // A null format is the default format. `buf` holds `size` bytes; the text is cut to fit.
    char* toString(char* buf, size_t size, const char* format) const;
    // Into this thread's scratch buffer (mylb::g_temp_buf), with the default format.
    char* toString() const;
    void toString(std::stringstream& out, const char* format) const;
    std::string toStdString(const char* format = nullptr) const;

    // Reads a date ("2024-03-05 12:30:15", "05/Mar/2024") guided by a format; false on a text
    // that does not give a valid date.
    bool fromString(const std::string& text, const char* format);
    bool fromString(char* text, const char* format);

    void easterSunday(int year);
    void palmSunday(int year);
    void goodFriday(int year);
    void orthodoxEasterSunday(int year);

private:
    int monthIndex() const { return m_month - _firstMonthIndex; }
};

void createDateMessages();

const char* getDayShortName(int i);
const char* getDayFullName(int i);
const char* getMonthShortName(int i);
const char* getMonthFullName(int i);

bool isLeapYear(int year);
// The number of 29 Februaries of the years 0 to year - 1 (negative before year 0).
int countOfFeb29(int year);
// 0 = Sunday.
int dayOfWeek(int year, int month, int day);
// Days from 1 January of fromYear (0 means 1800) to the date, that day counting 1;
// negative or zero for dates before fromYear.
long dateToDays(int day, int month, int year, int fromYear);
// Gregorian Easter Sunday; returns the day.
int easter(int year, int& month, int& day);

}  // namespace mylb
