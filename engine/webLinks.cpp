#include "engine/webLinks.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <string>

#include "base/myApplBase.h"
#include "base/myINIFile.h"
#include "engine/baseGame.h"
#include "engine/xbase.h"

namespace zu {

char const* const KEY_APPL_URL = "appl_url";
char const* const KEY_WINDOWS_URL = "windows_url";
char const* const KEY_ANDROID_URL = "android_url";
char const* const KEY_ENCYCLOPEDIA_URL = "encyclopedia_url";
char const* const KEY_SEARCH_URL = "search_url";

namespace {
constexpr char PRODUCT_PAGE[] = "https://pellworth.example/zuvel/";
constexpr char WINDOWS_PAGE[] = "https://pellworth.example/zuvel/windows/";
constexpr char MOBILE_PAGE[] = "https://pellworth.example/zuvel/mobile/";
constexpr char ENCYCLOPEDIA_HOME[] = "https://en.wikipedia.org/";
constexpr char SEARCH_HOME[] = "https://www.google.com/";
constexpr std::size_t GAME_INFO_MAX = 255;

// The setting when it is not empty, else the default, copied into `buffer`.
char const* addressSetting(std::string& buffer, char const* key, char const* fallback)
{
    const std::string& value = mylb::g_serviceBase.getValue(mylb::MyApplBase::SEC_APP, key);
    buffer = value.empty() ? fallback : value;
    return buffer.c_str();
}

// The same for an address under which the program appends paths: it ends in "/".
char const* homeSetting(std::string& buffer, char const* key, char const* fallback)
{
    addressSetting(buffer, key, fallback);
    if (buffer.empty() || buffer.back() != '/')
        buffer += '/';
    return buffer.c_str();
}

// The game's page name on the maker's site: its own, else the name its help page has,
// else its name in lower case with "_" for what is not a letter or digit.
std::string webPageName(BaseGame const& game)
{
    if (!game.m_webPage.empty())
        return game.m_webPage;
    if (!game.m_helpOverride.empty())
        return game.m_helpOverride;
    if (!game.m_helpPage.empty())
        return game.m_helpPage;
    std::string name = game.m_displayName ? game.m_displayName : "";
    for (char& c : name)
        c = std::isalnum(static_cast<unsigned char>(c)) ? static_cast<char>(std::tolower(static_cast<unsigned char>(c)))
                                                        : '_';
    return name;
}
}  // namespace

char const* urlForAppl()
{
    thread_local std::string buffer;
    return addressSetting(buffer, KEY_APPL_URL, PRODUCT_PAGE);
}
char const* urlForMac() { return urlForAppl(); }
char const* urlForWindows()
{
    thread_local std::string buffer;
    return addressSetting(buffer, KEY_WINDOWS_URL, WINDOWS_PAGE);
}
char const* urlForAndroid()
{
    thread_local std::string buffer;
    return addressSetting(buffer, KEY_ANDROID_URL, MOBILE_PAGE);
}
char const* urlForiOS() { return nullptr; }
char const* urlForEncyclopedia()
{
    thread_local std::string buffer;
    return homeSetting(buffer, KEY_ENCYCLOPEDIA_URL, ENCYCLOPEDIA_HOME);
}
char const* urlForWebSearch()
{
    thread_local std::string buffer;
    return homeSetting(buffer, KEY_SEARCH_URL, SEARCH_HOME);
}

char const* urlForGameInfo()
{
    XBase const* core = XBase::me();
    return urlForGameInfo(core ? core->getGame() : nullptr);
}

char const* urlForGameInfo(BaseGame const* game)
{
    thread_local char buffer[GAME_INFO_MAX + 1];
    buffer[0] = '\0';
    if (!game)
        return buffer;
    std::string site;
    if (mylb::MyApplBase const* appl = mylb::MyApplBase::_current)
        site = appl->m_webSite;
    // The site may be written with or without its closing "/".
    while (!site.empty() && site.back() == '/')
        site.pop_back();
    const std::string url = site + "/zu/" + webPageName(*game) + ".php";
    const std::size_t n = std::min(url.size(), GAME_INFO_MAX);
    std::memcpy(buffer, url.data(), n);
    buffer[n] = '\0';
    return buffer;
}

}  // namespace zu
