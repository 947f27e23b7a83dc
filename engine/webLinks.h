// The program's web addresses, all in one place. Opening one goes through mylb::openUrl.
#pragma once

namespace zu {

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
// web page name and ".php", at most 255 characters, in a buffer of the calling thread that
// its next call overwrites. Empty when no game is current.
char const* urlForGameInfo();

}  // namespace zu
