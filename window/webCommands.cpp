/*
 * Carries out the commands that open help, the about box, web pages and updates. The help commands
 * meet in openResourceHtml or showHelp, which share one browser created through the caller's
 * pointer. Titles and addresses are worked out by small functions taking the game, and
 * checkVersion joins the version answer to the installer download.
 */
#include "window/webCommands.h"

#include <QByteArray>
#include <QDir>

#include "base/myApplBase.h"
#include "base/myMessages.h"
#include "base/myUrl.h"
#include "engine/baseGame.h"
#include "engine/webLinks.h"
#include "remote/downloadFileHandler.h"
#include "remote/fileDownloader.h"
#include "remote/webAddresses.h"
#include "window/myWebBrowser.h"
#include "window/myabout.h"

namespace zu {

namespace {

const char* const HELP_FOLDER = "qrc:///help/";
const char* const HELP_SUFFIX = ".htm";
const char* const PRODUCT_PAGE = "prodinfo";
const char* const PRODUCT_TITLE = "Product Information";

// Takes the pointer by reference, so a browser made here is stored with the caller and reused by
// the next command.
MyWebBrowser& browserFor(MyWebBrowser*& browser)
{
    if (!browser)
        browser = new MyWebBrowser();
    return *browser;
}

void showFront(QWidget& widget)
{
    widget.show();
    widget.raise();
}

}  // namespace

std::string helpPageName(const BaseGame& game)
{
    if (!game.m_helpOverride.empty())
        return game.m_helpOverride;
    if (!game.m_helpPage.empty())
        return game.m_helpPage;
    return game.m_webPage;
}

QString gameTitleText(const BaseGame& game)
{
    // A negative m_name means no message, and a message with empty text also falls back to the
    // display name.
    if (game.m_name >= 0) {
        const QString title = QString::fromUtf8(mylb::getMessage(game.m_name));
        if (!title.isEmpty())
            return title;
    }
    return QString::fromUtf8(game.m_displayName ? game.m_displayName : "");
}

std::string helpPageUrl(const std::string& page) { return HELP_FOLDER + page + HELP_SUFFIX; }

void openResourceHtml(MyWebBrowser*& browser, const char* page, const char* title)
{
    MyWebBrowser& viewer = browserFor(browser);
    viewer.setWindowTitle(QString::fromUtf8(title ? title : ""));
    // The address is a temporary string whose characters last only until setURL returns.
    viewer.setURL(helpPageUrl(page ? page : "").c_str());
    showFront(viewer);
}

void showHelp(MyWebBrowser*& browser, const char* url)
{
    MyWebBrowser& viewer = browserFor(browser);
    viewer.setURL(url);
    showFront(viewer);
}

void showGameHelp(MyWebBrowser*& browser, const BaseGame* game)
{
    if (!game)
        return;
    const std::string page = helpPageName(*game);
    // Kept in a variable because the pointer passed on below must outlive the conversion.
    const QByteArray title = gameTitleText(*game).toUtf8();
    openResourceHtml(browser, page.c_str(), title.constData());
}

void showProductInfo(MyWebBrowser*& browser) { openResourceHtml(browser, PRODUCT_PAGE, PRODUCT_TITLE); }

void showAbout(myabout*& box)
{
    if (!box)
        box = new myabout(nullptr);
    showFront(*box);
}

QUrl encyclopediaUrl(const BaseGame& game)
{
    QString title = QString::fromStdString(game.m_wikiPage);
    if (title.isEmpty())
        title = QString::fromUtf8(game.m_displayName ? game.m_displayName : "");
    // A title of blanks alone counts as none; openEncyclopedia then returns false without opening
    // a page.
    if (title.trimmed().isEmpty())
        return QUrl();
    // "wiki/" is joined straight to the home address's path, so that path has to end with a slash.
    QUrl url(QString::fromUtf8(urlForEncyclopedia()));
    // Taken as decoded text, so that blanks, "?" and "#" of a title stay in the path.
    url.setPath(url.path() + QStringLiteral("wiki/") + title, QUrl::DecodedMode);
    return url;
}

bool openEncyclopedia(const BaseGame* game)
{
    if (!game)
        return false;
    const QUrl url = encyclopediaUrl(*game);
    return !url.isEmpty() && mylb::openWebPage(url);
}

QString webSearchPhrase(const BaseGame& game)
{
    if (!game.m_webSearch.empty())
        return QString::fromStdString(game.m_webSearch);
    return gameTitleText(game);
}

UpdateCheck checkVersion(FileDownloader& downloader, DownloadFileHandler*& download, QObject* parent)
{
    mylb::MyApplBase* appl = mylb::MyApplBase::_current;
    if (!appl)
        return UpdateCheck();

    // What the description fetched at start-up says, told as it is.
    const UpdateCheck check = checkForUpdate(downloader.downloadedData(), *appl);
    appl->message(check.text(), nullptr);
    // The check above was made from the data already held, so a repeated fetch does not change
    // this call's answer.
    if (downloader.status() == FileDownloader::Status::Failed)
        downloader.fetch();
    if (check.status != UpdateStatus::UpdateNeeded)
        return check;

    // The installer, unless the last check's download still runs.
    if (download && download->isRunning())
        return check;
    std::string folder;
    mylb::getDownloadFolder(folder);
    // On failure the previous download object is still in place, because it is deleted only after
    // this test.
    if (folder.empty() || !mylb::createFolder(folder)) {
        const std::string text = "Cannot create the downloads folder " + folder;
        appl->warning(text.c_str(), nullptr);
        return check;
    }
    // The pointer must be null or point to a live object. It is replaced at once, so the caller is
    // not left with the deleted one.
    delete download;
    download = new DownloadFileHandler(installerUrl(), QDir(QString::fromStdString(folder)),
                                       QByteArray::fromStdString(check.sha256), true, parent);
    return check;
}

}  // namespace zu
