// The main window's commands that lead outside the board: help pages in the help browser,
// the about box, the encyclopedia article, the web-search phrase, and the check for a newer
// version with the installer download. The window keeps the objects (help browser, about
// box, download) and hands its pointers in; each is made on first use.
#pragma once

#include <QString>
#include <QUrl>

#include <string>

#include "remote/versionCheck.h"

class BaseGame;
class DownloadFileHandler;
class FileDownloader;
class MyWebBrowser;
class QObject;
class myabout;

namespace zu {

// The help page of a game: its help-page override, else its help page id, else its page
// on the maker's site.
std::string helpPageName(const BaseGame& game);
// The text of the game's title message, or its display name when it has none.
QString gameTitleText(const BaseGame& game);
// "qrc:///help/" + page + ".htm".
std::string helpPageUrl(const std::string& page);

// Shows the help page `page` with `title` as the browser's title; the browser is made
// (without a parent) when `browser` is null.
void openResourceHtml(MyWebBrowser*& browser, const char* page, const char* title);
// Shows the address as it is; the browser keeps its title.
void showHelp(MyWebBrowser*& browser, const char* url);
// "&Help": the game's help page under its title. Nothing without a game.
void showGameHelp(MyWebBrowser*& browser, const BaseGame* game);
// "&Product Info".
void showProductInfo(MyWebBrowser*& browser);

// "&About": makes the about box on first use (without a parent) and shows it.
void showAbout(myabout*& box);

// The game's encyclopedia article: "wiki/" and its encyclopedia title (its display name when
// it has none) under the encyclopedia's home. Empty when the game has neither.
QUrl encyclopediaUrl(const BaseGame& game);
// "Wikipedia": opens the article through the URL seam; false when nothing was opened.
bool openEncyclopedia(const BaseGame* game);
// What the web-search box starts with: the game's search phrase, else its title text.
QString webSearchPhrase(const BaseGame& game);

// "&Check for Updates". Reads what `downloader` fetched at start-up and tells the user
// through the application base's message box. When a newer version is offered, the
// installer download into the user's downloads folder starts after the box is closed, and
// `download` takes it (the previous one is deleted; one that still runs is kept and no
// second is started). When the fetch has failed it is sent again, so a later check can
// succeed. The new download's parent is `parent`.
UpdateCheck checkVersion(FileDownloader& downloader, DownloadFileHandler*& download, QObject* parent);

}  // namespace zu
