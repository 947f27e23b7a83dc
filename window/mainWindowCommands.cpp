// The window's commands: game navigation, menus, cancel, the move table's clicks, the text
// zoom, the web pages and leaving the program.
#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QLineEdit>
#include <QTableView>
#include <QToolBar>
#include <QUrl>

#include <memory>

#include "base/myLineEdit.h"
#include "base/myMessages.h"
#include "base/myQTAppl.h"
#include "base/myUrl.h"
#include "engine/puzzle.h"
#include "engine/webLinks.h"
#include "engine/windowState.h"
#include "remote/fileDownloader.h"
#include "remote/webAddresses.h"
#include "store/gameArchive.h"
#include "view/widgetBoard.h"
#include "window/applBoxes.h"
#include "window/mainWindow.h"
#include "window/myWebBrowser.h"
#include "window/myabout.h"
#include "window/searchBox.h"
#include "window/webCommands.h"

namespace {

// Core command codes of the window's commands.
constexpr int CMD_RESTART = 237;
constexpr int CMD_FIRST = 263;
constexpr int CMD_PREV = 276;
constexpr int CMD_NEXT = 145;
constexpr int CMD_LAST = 264;

void openWeb(QString const& url) { mylb::openWebPage(QUrl(url)); }

}  // namespace

void MainWindow::runCoreCommand(int code)
{
    if (XBase* core = zu::core())
        if (core->onCommand(code) == XBase::HANDLED)
            setControls();
}

void MainWindow::restart() { runCoreCommand(CMD_RESTART); }

void MainWindow::askRestart()
{
    // A game in progress is not dropped by one click: its player is asked first.
    XBase const* core = zu::core();
    if (core && core->isGameInProgress() && !zu::askBox(tr("Start the game again? The moves played so far are lost.")))
        return;
    restart();
}
void MainWindow::first() { runCoreCommand(CMD_FIRST); }
void MainWindow::prev() { runCoreCommand(CMD_PREV); }
void MainWindow::next() { runCoreCommand(CMD_NEXT); }
void MainWindow::last() { runCoreCommand(CMD_LAST); }

void MainWindow::advise()
{
    if (XBase* core = zu::core())
        core->advise();
}

void MainWindow::setGame(int code)
{
    if (XBase* core = zu::core())
        core->setGameForCode(code);
}

void MainWindow::runMenu()
{
    if (XBase* core = zu::core())
        core->selectMenu(0);
    repaint();
}

void MainWindow::property()
{
    if (XBase* core = zu::core())
        core->selectMenuProperty(true);
    repaint();
}

void MainWindow::clear()
{
    if (BaseBoard* board = zu::coreBoard()) {
        board->setBoardTo(STONE_FREE);
        board->refresh();
    }
    if (m_pBoardWidget)
        m_pBoardWidget->update();
}

void MainWindow::cancel()
{
    XBase* core = zu::core();
    BaseBoard* board = zu::coreBoard();
    if (!core)
        return;
    const GAME_MODE mode = zu::coreMode();
    if (mode == MODE_SERVER_PUZZLE) {
        // Only a connected server client can stop its puzzle bot; then the solution shows.
        if (m_ficsClient.isConnected()) {
            m_ficsClient.puzzleStop();
            if (mylb::MyQTAppl* appl = mylb::MyQTAppl::m_pMyQtAppl)
                appl->note(core->m_puzzle ? core->m_puzzle->m_solution.c_str() : "", 5);
        }
        return;
    }
    if (board && board->m_setupState == 1) {
        if (!zu::isServerMode(mode)) {
            m_pFileToolBar->show();
            m_pSetupToolBar->hide();
        }
        // The game as it stood before set-up comes back.
        board->cancelSetupMode();
        return;
    }
    MyMenuP::s_textCode.clear();
    MyMenuP::s_text.clear();
    BaseGame* g = zu::currentGame();
    if (g && g->m_gameOver)
        core->setMode(MODE_WAIT_NEW_GAME);
    else if (mode != MODE_PLAY)
        core->setMode(MODE_PLAY);
    else
        onNewMode(MODE_PLAY);
}

void MainWindow::onTableMoveClicked(QModelIndex const& index)
{
    XEngine* engine = zu::coreEngine();
    if (!engine || !index.isValid() || index.row() < 0 || index.column() < 0)
        return;
    const int move = m_moveModel.moveGrid().getMoveNo(index.row(), index.column());
    if (move < 0)
        return;
    // The position after the clicked turn (the move number is its last record).
    if (XBase* core = zu::core())
        core->clearPrompt();
    engine->goToRecord(move + 1, false);
    setControls();
    if (m_pBoardWidget)
        m_pBoardWidget->update();
}

void MainWindow::clearSummary()
{
    mylb::MyApplBase* appl = mylb::MyApplBase::_current;
    BaseGame* g = zu::currentGame();
    if (!g || !appl || !appl->ask("Clear the summary of this game?", "Zuvel"))
        return;
    zu::clearGameSummary(*g);
    setSummaryControls();
}

void MainWindow::onNewBoardMode(BoardMode mode)
{
    m_textPage = mode == BOARD_MODE_TEXT;
    placeCancelBars();
}

void MainWindow::placeCancelBars()
{
    // A text page has Cancel in its own tool bar (with the zoom): one Cancel at a time.
    m_pTextModeToolBar->setVisible(m_textPage);
    m_pCancelToolBar->setVisible(m_cancelWanted && !m_textPage);
}

void MainWindow::engineManager()
{
    m_engineManager.start(zu::currentGame());
    m_engineManager.raise();
}

void MainWindow::forAndroid() { openWeb(QString::fromUtf8(zu::urlForAndroid())); }
void MainWindow::applWebInfo() { openWeb(QString::fromUtf8(zu::urlForAppl())); }
void MainWindow::applGameInfo() { openWeb(QString::fromUtf8(zu::urlForGameInfo())); }

void MainWindow::wikipedia() { zu::openEncyclopedia(zu::currentGame()); }
void MainWindow::help() { zu::showGameHelp(m_pHelpBrowser, zu::currentGame()); }
void MainWindow::helpProductInfo() { zu::showProductInfo(m_pHelpBrowser); }
void MainWindow::about() { zu::showAbout(m_pAbout); }

void MainWindow::checkVersion()
{
    if (!m_pDownloader) {
        // The first check of a run without the start-up request: answered once the
        // description has arrived (or failed to).
        m_pDownloader = new FileDownloader(zu::padFileUrl(), this);
        auto once = std::make_shared<QMetaObject::Connection>();
        *once = connect(m_pDownloader, &FileDownloader::downloaded, this, [this, once]() {
            disconnect(*once);
            zu::checkVersion(*m_pDownloader, m_pDownload, this);
        });
        return;
    }
    zu::checkVersion(*m_pDownloader, m_pDownload, this);
}

void MainWindow::saveInDB()
{
    // A game the archive holds already (a finished game is archived as it ends) is said so
    // before any name is asked for.
    BaseGame* game = zu::currentGame();
    XEngine* engine = zu::coreEngine();
    if (game && engine && !engine->isBusy()) {
        game->saveGame();
        if (zu::isGameInArchive(*game) == 1) {
            zu::messageBox(tr("This game is in the archive already."));
            return;
        }
    }
    // Names for the game on the board now, unless the dialog is still open.
    if (!m_databaseGame.isVisible())
        m_databaseGame.proposeNames();
    m_databaseGame.show();
    m_databaseGame.raise();
}

void MainWindow::browseOpening()
{
    m_openings.loadOpenings();
    m_openings.show();
}

void MainWindow::browseDB()
{
    m_dbDialog.refresh();
    m_dbDialog.show();
}

// A new search box each time, filled with the current game's phrase; it deletes itself
// when closed.
SearchBox* MainWindow::googleSearch()
{
    auto* box = new SearchBox(nullptr);
    box->setAttribute(Qt::WA_DeleteOnClose);
    if (BaseGame* game = zu::currentGame())
        box->editor()->setText(zu::webSearchPhrase(*game));
    box->show();
    return box;
}

void MainWindow::exit()
{
    stopThreads();
    if (mylb::MyQTAppl* appl = mylb::MyQTAppl::m_pMyQtAppl)
        appl->onExit();
    QCoreApplication::quit();
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    // A search that runs now ends with its best move so far, before anything is saved.
    stopThreads();
    if (mylb::MyQTAppl* appl = mylb::MyQTAppl::m_pMyQtAppl)
        appl->onExit();
    QMainWindow::closeEvent(event);
}
