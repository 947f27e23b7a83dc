// The program's web addresses, all in one place. Opening one goes through mylb::openUrl.
// Each address is a setting of the section "application" of the settings file (keys below);
// without one the built-in default holds. The texts lie in a buffer of the calling thread
// that the next call of the same function overwrites.
#pragma once

class BaseGame;

namespace zu {

// Settings keys (section "application").
extern char const* const KEY_APPL_URL;          // "appl_url": the product page
extern char const* const KEY_WINDOWS_URL;       // "windows_url"
extern char const* const KEY_ANDROID_URL;       // "android_url"
extern char const* const KEY_ENCYCLOPEDIA_URL;  // "encyclopedia_url": the encyclopedia's home
extern char const* const KEY_SEARCH_URL;        // "search_url": the web search engine's home

// The application's product page on the maker's site (the desktop edition).
char const* urlForAppl();
char const* urlForMac();
// The maker's page of the Windows edition.
char const* urlForWindows();
// The store page of the maker's mobile edition.
char const* urlForAndroid();
// There is no iOS edition: null.
char const* urlForiOS();
// The current game's information page: the application's web site, "/zu/", the game's
// web page name (where it sets none, the name of its help page) and ".php", at most 255
// characters. Empty when no game is current.
char const* urlForGameInfo();
// The same for any game; empty for null.
char const* urlForGameInfo(BaseGame const* game);
// The home of the English edition of the encyclopedia, ending in "/"; articles lie under
// "wiki/" there.
char const* urlForEncyclopedia();
// The home of the web search engine, ending in "/"; its result pages are "search?q=...".
char const* urlForWebSearch();

}  // namespace zu
