// Walking through the move history, and the end of a game: results, texts, sounds, notes
// and storing the finished game.
#include <algorithm>
#include <mutex>

#include "base/myMessages.h"
#include "engine/baseBoard.h"
#include "engine/baseGame.h"
#include "engine/gameStore.h"
#include "engine/myEnv.h"
#include "engine/myNetClient.h"
#include "engine/opening.h"
#include "engine/puzzle.h"
#include "engine/xbase.h"
#include "engine/xengine.h"

namespace {

// While records are replayed nobody is the computer, so no computer move becomes due.
class PersonsOnly {
public:
    explicit PersonsOnly(BaseBoard& board) : m_board(board)
    {
        for (int i = 0; i < 2; ++i) {
            m_kinds[i] = board.m_players[i].m_isComputer;
            board.m_players[i].m_isComputer = 0;
        }
    }
    ~PersonsOnly()
    {
        for (int i = 0; i < 2; ++i)
            m_board.m_players[i].m_isComputer = m_kinds[i];
    }
    PersonsOnly(PersonsOnly const&) = delete;
    PersonsOnly& operator=(PersonsOnly const&) = delete;

private:
    BaseBoard& m_board;
    int m_kinds[2];
};

// The result code of a player kind: 0 a person -> 1, 1 the computer -> 0, 2 the computer
// with the second weights -> 4.
WIN_PLAYER winCode(int kind) { return kind == 0 ? 1 : kind == 2 ? 4 : 0; }

// A jump through the history leaves no piece chosen: a selection made in the position left
// would stand for a cell of another position. Without a word to the person the game still
// takes back the marks of the dropped selection.
void dropSelection(BaseGame& game, BaseBoard& board, STONE side, bool notify)
{
    const bool selected = board.m_from || board.m_to;
    board.m_from = board.m_to = nullptr;
    if (selected && !notify)
        game.onSelectCell(nullptr, side);
}

// Whether there is a game with a move to take back; at its start the board says so when
// `say` is set.
bool canStepBack(XEngine const& engine, bool say)
{
    if (!engine.m_game || !engine.m_board)
        return false;
    if (engine.m_moveIndex == 0) {
        if (say)
            engine.m_board->setPrompt(MSG_BEGIN_GAME, true, 0);
        return false;
    }
    return true;
}

// Plays one record of the history again.
MoveCode replayRecord(XEngine& engine, BaseGame& game, BaseBoard& board, XMoveH const& r)
{
    engine.m_promotionType = r.type;
    game.beforeMove(MOVE_REPLAY);
    return engine.doMove(MOVE_REPLAY, board.cell(r.to), r.from >= 0 ? board.cell(r.from) : nullptr);
}

}  // namespace

bool XEngine::takeBackAll(bool notify)
{
    if (!canStepBack(*this, notify))
        return false;
    BaseGame* game = m_game;
    BaseBoard* board = m_board;
    {
        PersonsOnly persons(*board);
        startNewGame(true);
        board->refresh();
        board->resetAnimation();
    }
    dropSelection(*game, *board, m_side, notify);
    if (notify)
        game->onSelectCell(nullptr, m_side);
    return true;
}

bool XEngine::forward(bool notify, int count)
{
    BaseGame* game = m_game;
    BaseBoard* board = m_board;
    if (!game || !board)
        return false;
    for (;;) {
        if (m_moveIndex >= m_moveCount || m_moveIndex >= HISTORY_USED)
            return false;
        MoveCode code;
        {
            PersonsOnly persons(*board);
            code = replayRecord(*this, *game, *board, m_history[m_moveIndex]);
            board->refresh();
        }
        dropSelection(*game, *board, m_side, notify);
        if (notify)
            game->onSelectCell(nullptr, m_side);
        // A count of 0 or less replays to the end.
        if (code == MOVE_REJECTED)
            return false;
        if (--count == 0)
            return true;
    }
}

namespace {

// Restarts the game (history kept) and replays records 0 .. target - 1.
void replayTo(XEngine& engine, BaseGame& game, BaseBoard& board, int target)
{
    engine.startNewGame(true);
    for (int i = 0; i < target; ++i)
        if (replayRecord(engine, game, board, engine.m_history[i]) == MOVE_REJECTED)
            break;
}

}  // namespace

bool XEngine::back(bool notify, int count)
{
    if (!canStepBack(*this, true))
        return false;
    replayHistory(std::max(m_moveIndex - count, 0));
    dropSelection(*m_game, *m_board, m_side, notify);
    if (notify)
        m_game->onSelectCell(nullptr, m_side);
    return true;
}

void XEngine::replayHistory(int applied)
{
    BaseGame* game = m_game;
    BaseBoard* board = m_board;
    if (!game || !board)
        return;
    const bool interactive = m_interactive.exchange(false);
    replayTo(*this, *game, *board, std::clamp(applied, 0, m_moveCount));
    board->refresh();
    m_interactive = interactive;
}

bool XEngine::undo(bool notify)
{
    if (!canStepBack(*this, true))
        return false;
    BaseGame* game = m_game;
    BaseBoard* board = m_board;
    const bool interactive = m_interactive.exchange(false);
    for (int i = 0; i < 2; ++i)
        replayTo(*this, *game, *board, std::min(std::max(m_moveIndex - 1, 0), m_moveCount));
    board->refresh();
    m_interactive = interactive;
    dropSelection(*game, *board, m_side, notify);
    if (notify)
        game->onSelectCell(nullptr, m_side);
    return true;
}

bool XEngine::toLastMove()
{
    if (!m_game || !m_board)
        return false;
    const bool interactive = m_interactive.exchange(false);
    const bool first = forward(false, 1);
    if (first)
        while (forward(false, 1)) {
        }
    m_interactive = interactive;
    m_game->onSelectCell(nullptr, m_side);
    return first;
}

double XEngine::getPlayerGameTime(STONE side) const
{
    double total = 0.0;
    const int n = std::min(m_moveCount, HISTORY_SIZE);
    for (int i = 0; i < n; ++i)
        if (m_history[i].side == side)
            total += m_history[i].seconds;
    return total;
}

// ---------------------------------------------------------------------------------------
// Whole turns

namespace {

// The records a turn can be walked over: those recorded, within the history's size.
int recorded(XEngine const& e) { return std::clamp(e.m_moveCount, 0, XEngine::HISTORY_SIZE); }

// A game whose side moves again in parts of one turn (not a single-player puzzle, and not
// a game in which moving again means the other side passes).
bool movesInParts(BaseGame const* game) { return game && !game->m_singlePlayer && !game->m_againIsPass; }

}  // namespace

bool XEngine::joinsTurn(int record) const
{
    if (!movesInParts(m_game) || record < 0 || record + 1 >= recorded(*this))
        return false;
    return m_history[record].side == m_history[record + 1].side;
}

int XEngine::turnStart(int record) const
{
    while (record > 0 && joinsTurn(record - 1))
        --record;
    return record;
}

int XEngine::turnEnd(int record) const
{
    while (joinsTurn(record))
        ++record;
    return record;
}

int XEngine::turnNumber() const
{
    const int applied = std::clamp(m_moveIndex, 0, recorded(*this));
    int started = 0;
    for (int r = 0; r < applied; ++r)
        if (r == 0 || !joinsTurn(r - 1))
            ++started;
    // Moves played beyond a full history are not recorded: one turn each.
    started += std::max(m_moveIndex - applied, 0);
    // The turn of the last applied record goes on: with the next record, or, at the end of
    // the history, with the same side still to move.
    // The final position of a finished game waits for no further turn: its number is the
    // last one played.
    if (applied > 0 && applied == m_moveIndex && applied == recorded(*this) && m_game && m_game->m_gameOver)
        return started;
    bool goesOn = false;
    if (applied > 0 && applied == m_moveIndex) {
        if (applied < recorded(*this))
            goesOn = joinsTurn(applied - 1);
        else
            goesOn = movesInParts(m_game) && m_history[applied - 1].side == m_side && !m_game->m_gameOver;
    }
    return started + (goesOn ? 0 : 1);
}

bool XEngine::goToRecord(int applied, bool notify)
{
    applied = std::clamp(applied, 0, m_moveCount);
    if (applied < m_moveIndex)
        return back(notify, m_moveIndex - applied);
    if (applied > m_moveIndex)
        return forward(notify, applied - m_moveIndex);
    return false;
}

bool XEngine::backTurn(bool notify)
{
    if (m_moveIndex <= 0 || m_moveIndex > recorded(*this))
        return back(notify, 1);
    return back(notify, m_moveIndex - turnStart(m_moveIndex - 1));
}

bool XEngine::forwardTurn(bool notify)
{
    if (m_moveIndex >= recorded(*this))
        return forward(notify, 1);
    return forward(notify, turnEnd(m_moveIndex) + 1 - m_moveIndex);
}

bool XEngine::isOponentHuman() const { return m_board && m_board->m_players[m_side == 1 ? 1 : 0].m_isComputer == 0; }

// ---------------------------------------------------------------------------------------
// Game end

std::string const& XEngine::playerName(int side) const
{
    static const std::string none;
    return m_fileGame.players && (side == 0 || side == 1) ? m_fileGame.names[side] : none;
}

bool XEngine::playedByComputer(int side) const
{
    if (side != 0 && side != 1)
        return false;
    if (m_fileGame.players)
        return m_fileGame.computer[side];
    return m_board && m_board->m_players[side].m_isComputer != 0;
}

void XEngine::nameWinner()
{
    BaseGame const* game = m_game;
    BaseBoard const* board = m_board;
    if (!game || !board || game->m_singlePlayer || (m_winner != 0 && m_winner != 1))
        return;
    // A game from a file has its own players; the computer of a file played with the
    // first set of weights.
    const int p0 = m_fileGame.players ? int(m_fileGame.computer[0]) : board->m_players[0].m_isComputer;
    const int p1 = m_fileGame.players ? int(m_fileGame.computer[1]) : board->m_players[1].m_isComputer;
    const STONE w = m_winner;
    const int winnerKind = w == 0 ? p0 : p1;
    const int loserKind = w == 0 ? p1 : p0;
    m_winPlayer = winCode(winnerKind);
    m_losePlayer = winCode(loserKind);
    if (!playerName(w).empty())
        m_status = playerName(w) + " has won";
    else if (p0 == 0 && p1 == 0)
        m_status = mylb::getMessage(w == 0 ? MSG_FIRST_PLAYER_WINNER : MSG_SECOND_PLAYER_WINNER);
    else if (winnerKind == 0 && loserKind != 0)
        m_status = mylb::getMessage(MSG_YOU_ARE_WINNER);
    else if (winnerKind != 0 && loserKind == 0)
        m_status = mylb::getMessage(MSG_COMPUTER_IS_WINNER);
    else
        m_status.clear();
}

void XEngine::onEnd(MoveCode code, STONE side)
{
    BaseGame* game = m_game;
    BaseBoard* board = m_board;
    XBase* core = XBase::me();
    if (!game || !board)
        return;
    // A chess server's board ends no game here: the server says how its games end.
    if (MyNetClient::isSyncing())
        return;

    // A stored game being replayed only changes the mode.
    if (!m_endHandling) {
        if (core)
            core->setMode(MODE_WAIT_NEW_GAME);
        return;
    }

    game->m_gameOver = true;
    MyEnv* e = env();

    if (core && core->m_puzzle && core->m_puzzle->solvedSteps() == core->m_puzzle->m_stepCount && e)
        e->note("Solved", 5);

    const bool interactive = m_interactive.load();
    const int p0 = board->m_players[0].m_isComputer;
    const int p1 = board->m_players[1].m_isComputer;
    auto sound = [&](xSound s) {
        if (interactive && core)
            core->sound(s);
    };
    Opening* opening = nullptr;
    if (code == MOVE_DRAWN) {
        game->m_result = 2;
        m_status = mylb::getMessage(MSG_NULL_GAME);
        m_winner = m_winPlayer = m_losePlayer = 2;
        sound(5);
    } else if (game->m_singlePlayer) {
        m_winPlayer = m_losePlayer = 1;
        if (code == MOVE_WON) {
            game->m_result = m_winner = side;
            m_status = mylb::getMessage(MSG_YOU_ARE_WINNER);
            sound(3);
        } else {
            game->m_result = m_winner = side == 0 ? 1 : 0;
            m_status = mylb::getMessage(MSG_YOU_ARE_LOSER);
            sound(4);
        }
    } else {
        const STONE w = code == MOVE_WON ? side : (side == 0 ? 1 : 0);
        m_winner = w;
        game->m_result = w;
        // The opening this game followed counts the win, whichever side's move ended it.
        if (Opening* used = game->m_openingInUse) {
            std::lock_guard<std::recursive_mutex> lock(zu::storeMutex());
            ++(w == 0 ? used->m_xWin : used->m_oWin);
            opening = used;
        }
        nameWinner();
        const std::string reason = game->endReason();
        if (!reason.empty())
            m_status = m_status.empty() ? reason : m_status + ". " + reason;
    }

    // The games of an optimiser job end silently.
    if (isOptimizing())
        return;

    // A game observed on a chess server is never the user's: nothing is told or stored.
    const bool observed = core && core->m_mode.load() == MODE_SERVER_OBSERVE;
    if (interactive && !observed) {
        if (code == MOVE_DRAWN) {
            if (e)
                e->postNote("Draw", 2);
        } else if (m_winPlayer == 0 && m_losePlayer == 1) {
            if (e)
                e->postNote("You just lost the game", 2);
            sound(4);
        } else if (m_winPlayer == 1 && m_losePlayer != 1) {
            sound(3);
            if (e)
                e->postNote("Victory", 2);
        }
        game->saveGame();
        if (opening)
            zu::gameStore().updateOpening(*opening);
        zu::gameStore().saveEndedGame(*game, game->m_result, p0, p1, m_winPlayer);
        game->onGameEnd();
        if (e)
            e->onGameOver();
    }

    // A server game stays in its mode until the server ends it.
    if (core && !observed && !MyNetClient::isPlaying())
        core->setMode(MODE_GAME_OVER);
}
