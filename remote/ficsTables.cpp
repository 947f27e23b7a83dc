/*
 * Holds the fixed data of the chess server connection and the order of its game and player lists.
 * Commands and game kinds are plain arrays closed by an empty row; the finders walk them from the
 * top and give a pointer into the array, or null. The host record is built in two steps, at
 * program start and in initFICSHosts(), and its address and port can be replaced by the user's
 * settings. The two compare() methods return a negative, zero or positive number for the column
 * and direction currently chosen.
 */
#include "remote/ficsTables.h"

#include <cstring>

#include "base/myApplBase.h"
#include "base/myINIFile.h"

// The first row has an empty name, not a null one, so it does not end the searches; the last row
// does. A search by code stops at the first hit, so the order of rows counts where two share a
// code.
FICSCmd const g_commands[] = {
    {"", nullptr, 0, 1},         {"abort", nullptr, 10, 0},         {"adjourn", nullptr, 13, 0},
    {"accept", nullptr, 11, 0},  {"best", nullptr, 18, 1},          {"cshout", nullptr, 31, 0},
    {"decline", nullptr, 33, 0}, {"date", nullptr, 32, 0},          {"draw", nullptr, 34, 0},
    {"eco", nullptr, 35, 1},     {"finger", nullptr, 37, 1},        {"games", nullptr, 43, 0},
    {"help", nullptr, 50, 0},    {"match", nullptr, 73, 0},         {"news", nullptr, 78, 1},
    {"observe", nullptr, 80, 0}, {"open", "set open true", 109, 1}, {"pause", nullptr, 86, 0},
    {"rank", nullptr, 98, 1},    {"refresh", nullptr, 101, 1},      {"rematch", nullptr, 102, 0},
    {"resign", nullptr, 103, 0}, {"quit", nullptr, 97, 1},          {"seek", nullptr, 155, 1},
    {"set", nullptr, 109, 0},    {"sought", nullptr, 157, 0},       {"Server Statistics", "statistics", 126, 1},
    {"switch", nullptr, 130, 0}, {"tell", nullptr, 132, 0},         {"time", nullptr, 133, 0},
    {"vars", nullptr, 143, 1},   {"unobserve", nullptr, 138, 0},    {"unpause", nullptr, 139, 0},
    {"unseek", nullptr, 156, 1}, {"who", nullptr, 146, 0},          {"xtell", nullptr, 150, 0},
    {nullptr, nullptr, 0, 0},
};

// Letters differ by case: 'b' is blitz and 'B' Bughouse. Searches by name are case-sensitive too.
// Letter 0 closes the table, so it cannot be used for a kind.
FICSGameType const g_gameTypes[] = {
    {'b', "blitz", 1},    {'l', "lightning", 1}, {'u', "untimed", 1}, {'e', "examined game", 0},
    {'s', "standard", 1}, {'w', "wild", 0},      {'x', "atomic", 0},  {'z', "crazyhouse", 0},
    {'B', "Bughouse", 0}, {'L', "losers", 0},    {'S', "Suicide", 0}, {'n', "nonstandard", 0},
    {0, nullptr, 0},
};

FICSCmd const* findFICSCommandByCommand(char const* text)
{
    if (!text)
        return nullptr;
    for (FICSCmd const* row = g_commands; row->name; ++row)
        if (std::strcmp(row->text(), text) == 0)
            return row;
    return nullptr;
}

FICSCmd const* findFICSCommandByCode(int code)
{
    for (FICSCmd const* row = g_commands; row->name; ++row)
        if (row->code == code)
            return row;
    return nullptr;
}

char const* ficsCommandText(int code)
{
    FICSCmd const* row = findFICSCommandByCode(code);
    // An unknown code gives an empty text, so callers get a valid pointer either way.
    return row ? row->text() : "";
}

FICSGameType const* findFICSGameType(char letter)
{
    if (!letter)
        return nullptr;
    for (FICSGameType const* row = g_gameTypes; row->letter; ++row)
        if (row->letter == letter)
            return row;
    return nullptr;
}

FICSGameType const* findFICSGameType(char const* name)
{
    if (!name)
        return nullptr;
    for (FICSGameType const* row = g_gameTypes; row->letter; ++row)
        if (std::strcmp(row->name, name) == 0)
            return row;
    return nullptr;
}

char const* const KEY_FICS_HOST = "fics_host";
char const* const KEY_FICS_PORT = "fics_port";
char const* const DEFAULT_FICS_HOST = "freechess.org";

MyFICSHost g_FICS = [] {
    MyFICSHost host;
    host.m_name = "FICS";
    host.m_login = "guest";
    host.m_hostName = DEFAULT_FICS_HOST;
    host.m_guest = true;
    return host;
}();
MyFICSHost* g_FICSHosts[] = {&g_FICS, nullptr};

void initFICSHosts()
{
    // The session marker doubles as the sign that this has run, so repeated calls change nothing.
    // Before the first call the prompt is not set here.
    if (!g_FICS.m_sessionMarker.empty())
        return;
    g_FICS.m_webPage = "https://www.freechess.org";
    g_FICS.m_sessionMarker = "**** Starting FICS session as ";
    g_FICS.m_prompt = "fics%";
    g_FICS.m_id = 0;
    g_FICS.m_blockMode = 1;
}

std::string MyFICSHost::address() const
{
    // The setting applies to the host with id 0; an empty one leaves the built-in name in force.
    if (m_id == 0) {
        const std::string& value = mylb::g_serviceBase.getValue(mylb::MyApplBase::SEC_APP, KEY_FICS_HOST);
        if (!value.empty())
            return value;
    }
    return m_hostName;
}

int MyFICSHost::port() const
{
    if (m_id == 0) {
        const std::string& value = mylb::g_serviceBase.getValue(mylb::MyApplBase::SEC_APP, KEY_FICS_PORT);
        // atoi() gives 0 for an empty or non-numeric setting, which the range test rejects
        // together with values such as 70000; m_port is used then.
        const int n = std::atoi(value.c_str());
        if (n > 0 && n < 65536)
            return n;
    }
    return m_port;
}

namespace {
// Compares instead of subtracting, which could overflow for distant values.
int signOf(int a, int b) { return a < b ? -1 : a > b ? 1 : 0; }
}  // namespace

int FICSGame::compare(FICSGame const& other) const
{
    int c = 0;
    switch (COL_SORT) {
    case 0:
        c = signOf(m_number, other.m_number);
        break;
    case 1:
        c = std::strcmp(m_white.m_name.c_str(), other.m_white.m_name.c_str());
        break;
    case 2:
        c = std::strcmp(m_black.m_name.c_str(), other.m_black.m_name.c_str());
        break;
    case 3: {
        FICSGameType const* a = findFICSGameType(m_type);
        FICSGameType const* b = findFICSGameType(other.m_type);
        // Kinds sort by their shown names when both are known, otherwise by letter. The cast fixes
        // the sign of the letter, as plain char is unsigned on some platforms.
        c = a && b ? std::strcmp(a->name, b->name)
                   : signOf(static_cast<signed char>(m_type), static_cast<signed char>(other.m_type));
        break;
    }
    default:
        return 0;
    }
    // Descending order flips the sign. An unknown column returned 0 above, which makes all rows
    // equal.
    return SORT_ASC ? c : -c;
}

int FICSGamePlay::compare(FICSGamePlay const& other) const
{
    int c = 0;
    switch (COL_SORT) {
    case 0:
        c = signOf(m_rating, other.m_rating);
        break;
    case 1:
        c = m_name.compare(other.m_name);
        break;
    case 2:
        c = m_gameKind.compare(other.m_gameKind);
        break;
    case 3:
        c = signOf(m_kind, other.m_kind);
        break;
    default:
        return 0;
    }
    return SORT_ASC ? c : -c;
}
