// The control state: which actions are enabled, visible and checked, which tool bar shows,
// what the player labels, the clocks and the summary say, and the combos' selections. Every
// rule is recomputed from the core at each call.
#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QItemSelectionModel>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QToolBar>

#include <algorithm>
#include <cassert>
#include <sstream>

#include "base/Logger.h"
#include "base/myMessages.h"
#include "base/myQTAppl.h"
#include "engine/externalEngine.h"
#include "engine/levelNames.h"
#include "engine/windowState.h"
#include "remote/myFICSClient.h"
#include "store/gameArchive.h"
#include "store/gameFile.h"
#include "view/widgetBoard.h"
#include "window/mainWindow.h"
#include "window/qtxEnv.h"
#include "window/stoneWidget.h"

namespace {

QString message(int code) { return QString::fromUtf8(mylb::getMessage(code)); }

// Index in the engine combo of the game's chosen engine: 1 + its place in the game's list,
// 0 for the built-in engine.
int engineComboIndex(BaseGame const* g)
{
    if (!g || !g->m_externalEngine)
        return 0;
    for (std::size_t i = 0; i < g->m_engineNames.size(); ++i)
        if (g->m_engineNames[i] == g->m_externalEngine->m_name)
            return static_cast<int>(i) + 1;
    return 0;
}

}  // namespace

void MainWindow::setControls()
{
    assert(zu::isGuiThread());
    // While a worker changes the board and the history nothing here reads them: the update
    // is done again once the worker has left (the 100 ms timer).
    if (zu::isBoardInUse()) {
        m_controlsPending = true;
        return;
    }
    m_controlsPending = false;
    BaseGame* g = zu::currentGame();
    BaseBoard* board = zu::coreBoard();
    XEngine* engine = zu::coreEngine();
    // A board may change its size within a game (a puzzle made, a board size chosen).
    if (m_pBoardWidget)
        m_pBoardWidget->fitLeastSize();
    const GAME_MODE mode = zu::coreMode();
    const bool server = zu::isServerMode(mode);
    if (zu::isServerGameMode(mode))
        m_serverView = true;
    else if (mode != MODE_SERVER_PUZZLE)
        m_serverView = false;

    // Info text.
    // The server counts moves; here each side's turn counts, so two-player games say so.
    QString info = !zu::isServerMode(mode) && g && !g->m_singlePlayer ? "Half-move: " : "Move: ";
    if (zu::isServerGameMode(mode)) {
        if (MyNetClient::m_pNetClient)
            info += QString::number(MyNetClient::m_pNetClient->getMoveNumber());
    } else if (mode != MODE_SERVER_PUZZLE) {
        // Turns, not their parts: a queen move and its arrow are one move.
        info += QString::number(engine ? engine->turnNumber() : 1);
    }
    m_pInfoLabel->setText(info);

    // 2, 3. Players and clocks.
    if (server) {
        m_pGameTimeBox->setTitle(message(262));
        for (int side = 0; side < 2; ++side) {
            // Names come from the server: never read as markup.
            m_pPlayerLabel[side]->setTextFormat(Qt::PlainText);
            m_pPlayerLabel[side]->setText(
                QString::fromUtf8(MyNetClient::m_pNetClient ? MyNetClient::m_pNetClient->getPlayersName(side) : ""));
        }
    } else {
        m_pGameTimeBox->setTitle(message(261));
        updatePlayerLabels();
    }
    showLevelAndPlayers();

    // Enabling outside the server modes.
    for (QAction* a : {m_pShowControlsAction, m_pShowMovesAction, m_pAdviseAction, m_pExplainAction, m_pRestartAction,
                       m_pMenuAction, m_pOpenAction, m_pSaveOpeningAction, m_pBrowseOpeningsAction})
        a->setEnabled(!server);
    m_pNewGameMenu->menuAction()->setEnabled(!server);
    // A one-player puzzle has no controls to show or hide.
    if (!zu::hasOpponent(g))
        m_pShowControlsAction->setEnabled(false);
    if (!(zu::keepsMoveList(g) && zu::allowsMoveTable(g)))
        m_pShowMovesAction->setEnabled(false);

    // Navigation.
    setNavigation();

    // The last applied move is selected in the move table.
    m_moveModel.refresh();
    selectLastMove();

    m_pPropertiesAction->setVisible(zu::hasProperties(g));

    if (g && g->m_handPanels)
        for (WidgetShogiDrops* drops : m_pDrops)
            drops->repaint();

    setGameTime();
    (void)board;
}

void MainWindow::showLevelAndPlayers()
{
    // The level and the players as the core has them, whichever way they were chosen (the
    // in-board menu, the chat, a stored game).
    BaseGame* g = zu::currentGame();
    if (g && g->m_level >= 0 && g->m_level < m_pLevelCombo->count() && m_pLevelCombo->currentIndex() != g->m_level)
        m_pLevelCombo->setCurrentIndex(g->m_level);
    if (BaseBoard* board = zu::coreBoard()) {
        const bool first = board->m_players[0].m_isComputer != 0;
        const bool second = board->m_players[1].m_isComputer != 0;
        const int players = !first && second ? 1 : first && !second ? 2 : 0;
        if (m_pPlayerCombo->currentIndex() != players)
            m_pPlayerCombo->setCurrentIndex(players);
    }
}

void MainWindow::updatePlayerLabels()
{
    XEngine* engine = zu::coreEngine();
    for (int side = 0; side < 2; ++side) {
        const bool computer = engine && engine->playedByComputer(side);
        // A game from a file names its own players: never read as markup, and cut to the
        // width of the players box.
        const QString name = engine ? QString::fromStdString(engine->playerName(side)) : QString();
        QLabel* label = m_pPlayerLabel[side];
        label->setTextFormat(Qt::RichText);
        if (name.isEmpty()) {
            label->setText(computer ? "Computer" : "Man");
            label->setToolTip(QString());
        } else {
            const int room = std::max(m_pPlayerCombo->sizeHint().width(), 60);
            label->setText(label->fontMetrics().elidedText(name, Qt::ElideRight, room).toHtmlEscaped());
            label->setToolTip(name);
        }
    }
    setStrongerSide();
}

void MainWindow::setStrongerSide()
{
    BaseGame* g = zu::currentGame();
    XEngine* engine = zu::coreEngine();
    if (!engine || engine->m_moveIndex <= 0 || engine->m_moveIndex > XEngine::HISTORY_SIZE || !zu::hasOpponent(g) ||
        !zu::showsStrongerSide(g))
        return;
    XMoveH const& last = engine->m_history[engine->m_moveIndex - 1];
    if (last.value == 0.0)
        return;
    const int mover = last.side == 1 ? 1 : 0;
    const int stronger = last.value > 0.0 ? mover : 1 - mover;
    QLabel* label = m_pPlayerLabel[stronger];
    label->setText(label->text() + "  <img src=\":/images/star.png\">");
    label->setToolTip("Has stronger position");
}

void MainWindow::setNavigation()
{
    BaseGame* g = zu::currentGame();
    XEngine* engine = zu::coreEngine();
    const GAME_MODE mode = zu::coreMode();
    const bool navigation = zu::isServerGameMode(mode)   ? false
                            : mode == MODE_SERVER_PUZZLE ? true
                                                         : zu::keepsMoveList(g);
    const bool first = zu::keepsMoveList(g) || zu::showsFirst(g);
    m_pFirstAction->setVisible(first);
    for (QAction* a : {m_pPrevAction, m_pNextAction, m_pLastAction})
        a->setVisible(navigation);
    if (!engine || !(navigation || first))
        return;
    const int index = engine->m_moveIndex;
    const bool back = index != zu::firstHistoryIndex(g);
    m_pFirstAction->setEnabled(back);
    if (navigation) {
        m_pPrevAction->setEnabled(back);
        const bool forward = engine->m_moveCount != index;
        m_pNextAction->setEnabled(forward);
        m_pLastAction->setEnabled(forward);
    }
}

void MainWindow::selectLastMove()
{
    XEngine* engine = zu::coreEngine();
    QItemSelectionModel* selection = m_pMoveTable->selectionModel();
    if (!selection)
        return;
    int row = -1, col = -1;
    if (!engine || engine->m_moveIndex < 1 ||
        !m_moveModel.moveGrid().getCellOfMove(engine->m_moveIndex - 1, row, col)) {
        // No move played: no cell of the table is marked, not even as the current one, and
        // the list shows its first moves.
        selection->clearSelection();
        selection->clearCurrentIndex();
        m_pMoveTable->scrollToTop();
        return;
    }
    const QModelIndex cell = m_moveModel.index(row, col);
    selection->select(cell, QItemSelectionModel::ClearAndSelect);
    selection->setCurrentIndex(cell, QItemSelectionModel::NoUpdate);
    m_pMoveTable->scrollTo(cell);
}

void MainWindow::setSummaryControls()
{
    BaseGame* g = zu::currentGame();
    if (!g || zu::isPuzzle(g)) {
        m_pSummaryBox->hide();
        return;
    }
    m_pSummaryBox->show();
    zu::GameSummary summary;
    zu::getGameSummary(*g, summary);
    int const values[5] = {summary.nGames, summary.xWin, summary.oWin, summary.mWin, summary.cWin};
    for (int i = 0; i < 5; ++i)
        m_pSummaryLabel[i]->setText(QString("<b>%1</b>").arg(values[i]));
}

void MainWindow::setGameTime()
{
    BaseGame* g = zu::currentGame();
    // The server's clocks while its game is shown, the local game's otherwise.
    const bool server = zu::isServerMode(zu::coreMode()) && MyFICSClient::toMe && MyFICSClient::toMe->isConnected();
    for (int side = 0; side < 2; ++side) {
        const double seconds = !g ? 0.0 : server ? g->m_timeLimit[side] : g->m_clocks[side];
        std::ostringstream out;
        writeTimeText(out, seconds > 0.0 ? static_cast<int>(seconds) : 0);
        m_pGameTimeLabel[side]->setText(QString::fromStdString(out.str()));
    }
}

void MainWindow::writeTimeText(std::ostream& out, int seconds)
{
    if (seconds < 0)
        seconds = 0;
    const int hours = seconds / 3600;
    const int minutes = seconds % 3600 / 60;
    const int rest = seconds % 60;
    auto two = [&out](int n) {
        if (n < 10)
            out << '0';
        out << n;
    };
    if (seconds >= 3600) {
        two(hours);
        out << ':';
    }
    two(minutes);
    out << ':';
    two(rest);
}

void MainWindow::onNewMode(GAME_MODE mode)
{
    BaseGame* g = zu::currentGame();
    BaseBoard* board = zu::coreBoard();
    // The size to keep through this change; one still waiting for the timer (the size from
    // before a server's game) stays.
    if (!zu::isServerGameMode(mode) && m_restoreSize.isEmpty())
        m_restoreSize = size();
    if (zu::isServerMode(mode) && !m_beforeServer.kept) {
        m_beforeServer.kept = true;
        m_beforeServer.size = size();
        for (int side = 0; side < 2; ++side)
            m_beforeServer.players[side] = board ? board->m_players[side].m_isComputer : 0;
        m_beforeServer.playerBox = m_pPlayerCombo->currentIndex();
    } else if (!zu::isServerMode(mode) && m_beforeServer.kept) {
        endServerView();
    }

    bool controls = true;
    bool drops = false;
    bool cancel = false;
    if (mode == MODE_GAME_OVER || mode == MODE_MENU) {
        cancel = true;
        m_pFileToolBar->hide();
    } else if (mode == MODE_SERVER_PUZZLE) {
        cancel = true;
        controls = false;
        if (board)
            board->m_players[0].m_isComputer = board->m_players[1].m_isComputer = 0;
    } else if (zu::isServerGameMode(mode)) {
        cancel = m_cancelWanted;
        controls = false;
        if (board)
            board->m_players[0].m_isComputer = board->m_players[1].m_isComputer = 0;
        m_pPlayerCombo->setCurrentIndex(0);
    } else if (zu::isTextShown()) {
        cancel = true;
        m_pFileToolBar->hide();
    } else if (board && board->m_setupState == 1) {
        m_pFileToolBar->hide();
    } else {
        m_pFileToolBar->show();
        drops = g && g->m_handPanels;
    }
    m_cancelWanted = cancel;
    placeCancelBars();

    m_pPlayerCombo->setEnabled(controls);
    m_pLevelCombo->setEnabled(controls);
    // The panels that go are hidden before those that come are shown: showing one lays the
    // window out at once, and with both the window would grow (the server's panel and the
    // controls are taller than a screen together).
    const std::pair<QWidget*, bool> panels[] = {
        {m_pDrops[0], drops},
        {m_pDrops[1], drops},
        {m_pTimePerMoveBox, controls},
        {m_pSummaryBox, controls},
        {m_pNetInfoBox, !controls && zu::isServerMode(mode)},
        {m_pMoveTable, !zu::isServerGameMode(mode) && m_showMoves && zu::keepsMoveList(g) && zu::allowsMoveTable(g)}};
    for (bool show : {false, true})
        for (auto const& panel : panels)
            if (panel.second == show)
                panel.first->setVisible(show);
    m_pShowMovesAction->setChecked(m_showMoves);

    setControls();

    if (mode == MODE_MENU || size() == m_restoreSize)
        m_restoreSize = QSize(0, 0);
}

void MainWindow::keepLocalGame()
{
    if (m_localGame.kept)
        return;
    XEngine* engine = zu::coreEngine();
    m_localGame.kept = true;
    m_localGame.text = zu::gameFileText();
    m_localGame.place = engine ? engine->m_moveIndex : -1;
}

void MainWindow::endServerView()
{
    // The server game's clocks go first; then the players and the size from before, and
    // the local game as it was (with its own clocks), which the move log held all along
    // and now gets whole; the marks of a piece picked up in the server's game go.
    XBase* core = zu::core();
    if (BaseGame* chess = core ? core->getGame(CODE_CHESS) : nullptr)
        for (int side = 0; side < 2; ++side)
            chess->m_clocks[side] = chess->m_timeLimit[side] = 0.0;
    m_beforeServer.kept = false;
    BaseBoard* board = zu::coreBoard();
    if (board)
        for (int side = 0; side < 2; ++side)
            board->m_players[side].m_isComputer = m_beforeServer.players[side];
    m_pPlayerCombo->setCurrentIndex(m_beforeServer.playerBox);
    m_restoreSize = m_beforeServer.size;
    if (m_localGame.kept && !zu::isServerMode(zu::coreMode())) {
        m_localGame.kept = false;
        if (zu::restoreGameText(m_localGame.text, m_localGame.place))
            QTXEnv::writeMoveLog();
        else if (mylb::Logger::pMe)
            mylb::Logger::pMe->print("The local game could not be put back after the server's game", nullptr);
        m_localGame.text.clear();
    }
    BaseGame* g = zu::currentGame();
    XEngine* engine = zu::coreEngine();
    if (g && board && engine) {
        board->m_to = board->m_from = nullptr;
        g->onSelectCell(nullptr, engine->m_side);
    }
    if (m_pBoardWidget)
        m_pBoardWidget->update();
}

void MainWindow::loadGameLevels()
{
    m_pLevelCombo->clear();
    BaseGame* g = zu::currentGame();
    if (!g)
        return;
    for (int i = 0; i < g->m_levelCount; ++i)
        m_pLevelCombo->addItem(QString("%1-%2").arg(i + 1).arg(QString::fromUtf8(zu::getLevelName(*g, i))));
    m_pLevelCombo->setCurrentIndex(g->m_level);
}

void MainWindow::setForExternalEngine() { m_pEngineCombo->setCurrentIndex(engineComboIndex(zu::currentGame())); }

void MainWindow::levelSelectionChanged(int index)
{
    BaseGame* g = zu::currentGame();
    if (!g || zu::isSearching())
        return;
    if (!g->setLevel(index))
        m_pLevelCombo->setCurrentIndex(g->m_level);
}

void MainWindow::playerSelectionChanged(int index)
{
    BaseBoard* board = zu::coreBoard();
    XEngine* engine = zu::coreEngine();
    if (!board || !engine || zu::isSearching() || index < 0 || index > 2)
        return;
    board->m_players[0].m_isComputer = index == 2 ? 1 : 0;
    board->m_players[1].m_isComputer = index == 1 ? 1 : 0;
    setControls();
    const int toMove = engine->m_side == 1 ? 1 : 0;
    if (board->m_players[toMove].m_isComputer != 0 && zu::currentGame() && !zu::currentGame()->m_gameOver)
        engine->runComputer(MOVE_REAL);
}

void MainWindow::cmtimeSelectionChanged(int index)
{
    XEngine* engine = zu::coreEngine();
    if (!engine || zu::isSearching() || index < 0 || index >= TIME_ENTRIES)
        return;
    engine->m_timeLimit = s_thinkingSeconds[index];
}

void MainWindow::engineSelectionChanged(int index)
{
    BaseGame* g = zu::currentGame();
    if (!g)
        return;
    ExternalEngine* chosen = nullptr;
    if (index > 0 && static_cast<std::size_t>(index) <= g->m_engineNames.size())
        chosen = ExternalEngine::findByName(g->m_engineNames[static_cast<std::size_t>(index) - 1], g);
    // An engine whose program is missing is refused with a message; the combo shows the
    // choice that stands.
    if (!ExternalEngine::choose(*g, chosen))
        setForExternalEngine();
}

void MainWindow::done()
{
    if (BaseBoard* board = zu::coreBoard())
        board->setSetupMode(2);
}

void MainWindow::giveUp()
{
    mylb::MyApplBase* appl = mylb::MyApplBase::_current;
    if (BaseGame* g = zu::currentGame())
        if (appl && appl->ask("Are you sure you want to give up?", nullptr))
            g->giveUp();
}

void MainWindow::changePlayer()
{
    if (XBase* core = zu::core())
        core->onCommand(MSG_CHANGE_PLAYER);
    repaint();
}

void MainWindow::setShowMoves(bool show)
{
    BaseGame* g = zu::currentGame();
    m_showMoves = show;
    m_pMoveTable->setVisible(!zu::isServerGameMode(zu::coreMode()) && show && zu::keepsMoveList(g) &&
                             zu::allowsMoveTable(g));
    m_pShowMovesAction->setChecked(m_showMoves);
}

void MainWindow::showHideMoves() { setShowMoves(!m_showMoves); }

void MainWindow::showHideControls()
{
    m_pControls->setVisible(m_pControls->isHidden());
    m_showControls = !m_pControls->isHidden();
    m_pShowControlsAction->setChecked(m_showControls);
}
