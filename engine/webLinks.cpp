#include "engine/webLinks.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "base/myApplBase.h"
#include "engine/baseGame.h"
#include "engine/xbase.h"

namespace zu {

namespace {
constexpr char PRODUCT_PAGE[] = "https://pellworth.example/zuvel/";
constexpr char WINDOWS_PAGE[] = "https://pellworth.example/zuvel/windows/";
constexpr char MOBILE_PAGE[] = "https://pellworth.example/zuvel/mobile/";
constexpr std::size_t GAME_INFO_MAX = 255;
}  // namespace

char const* urlForAppl() { return PRODUCT_PAGE; }
char const* urlForMac() { return PRODUCT_PAGE; }
char const* urlForWindows() { return WINDOWS_PAGE; }
char const* urlForAndroid() { return MOBILE_PAGE; }
char const* urlForiOS() { return nullptr; }

char const* urlForGameInfo()
{
    thread_local char buffer[GAME_INFO_MAX + 1];
    buffer[0] = '\0';
    XBase const* core = XBase::me();
    BaseGame const* game = core ? core->getGame() : nullptr;
    if (!game)
        return buffer;
    std::string site;
    if (mylb::MyApplBase const* appl = mylb::MyApplBase::_current)
        site = appl->m_webSite;
    // The site may be written with or without its closing "/".
    while (!site.empty() && site.back() == '/')
        site.pop_back();
    const std::string url = site + "/zu/" + game->m_webPage + ".php";
    const std::size_t n = std::min(url.size(), GAME_INFO_MAX);
    std::memcpy(buffer, url.data(), n);
    buffer[n] = '\0';
    return buffer;
}

}  // namespace zu
