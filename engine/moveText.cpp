// Move-list texts: writing the engine's history, replaying a text on the current game,
// and the small checks shared with the openings and the puzzles.
#include "engine/moveText.h"

#include <algorithm>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "base/myApplBase.h"
#include "engine/baseBoard.h"
#include "engine/baseGame.h"
#include "engine/cell.h"
#include "engine/puzzle.h"
#include "engine/xbase.h"
#include "engine/xengine.h"

// ---------------------------------------------------------------------------------------
// Writing

void XBase::movesToString(std::string& text) const
{
    // Cleared before the checks, so a missing board or game gives an empty text rather than the
    // old one.
    text.clear();
    if (!m_pBoard || !m_pGame)
        return;
    std::stringstream out;
    // Counts the recorded moves, not the applied ones, so moves that were stepped back over are
    // written too. The clamp keeps the loop inside the history array when the count runs past it.
    const int count = std::min(m_engine.m_moveCount, XEngine::HISTORY_SIZE);
    for (int i = 0; i < count; ++i) {
        if (i > 0)
            out << ',';
        m_pBoard->toString(out, m_pGame->m_notation, m_engine.m_history[i]);
    }
    text = out.str();
}

// Writes one move into a caller's buffer, cut to size - 1 characters and always terminated if
// there is room for a byte: with size 4 a text of five characters keeps its first three.
void XBase::toString(char* buffer, int size, MoveNotation notation, XMoveH const& move) const
{
    if (!buffer || size <= 0)
        return;
    buffer[0] = '\0';
    if (!m_pBoard)
        return;
    std::stringstream out;
    m_pBoard->toString(out, notation, move);
    const std::string text = out.str();
    const std::size_t n = std::min(text.size(), static_cast<std::size_t>(size - 1));
    std::memcpy(buffer, text.data(), n);
    buffer[n] = '\0';
}

// The records and the notation come from the core's engine and its current game; this object only
// receives the text.
void BaseGame::saveGame()
{
    if (XBase* core = XBase::me())
        core->movesToString(m_moves);
}

void BaseGame::saveGameSetup()
{
    // Without a board the old setup text stays, but the move text is still rewritten.
    if (m_pBoard)
        m_pBoard->saveToString(m_setup, m_setupSide);
    saveGame();
}

// ---------------------------------------------------------------------------------------
// Checks

namespace zu {

// Not a pure test: for a game that moves from cell to cell it selects the piece, and the target's
// mark left by that selection decides before the game's own isValidMove is asked. A null source
// passes only for other move kinds or where drops are allowed.
bool isValidMove(BaseGame* game, CELL* from, CELL* to)
{
    if (!game || !to)
        return false;
    if (!from && game->m_moveKind == BaseGame::MOVES_FROM_TO && !game->m_dropsAllowed)
        return false;
    if (game->m_moveKind == BaseGame::MOVES_FROM_TO && from) {
        const STONE stone = from->m_stone;
        if (stone != STONE_X && stone != STONE_O)
            return false;
        // Selected for the owner of the piece, whichever side is to move. This must come before
        // m_available is read, or the marks would belong to an earlier selection.
        game->onSelectCell(from, stone);
        if (to->m_available != CELL_AVAILABLE)
            return false;
    }
    if (to->m_available == CELL_NEVER_AVAILABLE)
        return false;
    return game->isValidMove(to, from);
}

// Draughts notations need a text that starts with a digit from 1 to 9: "32-28" keeps its notation,
// while "c3d4" or a null text is read as algebraic.
MoveNotation checkNotation(char const* text, MoveNotation notation)
{
    if (notation == NOTATION_DRAUGHTS || notation == NOTATION_DRAUGHTS_TOP || notation == NOTATION_DRAUGHTS_MIRRORED) {
        if (!text || text[0] < '1' || text[0] > '9')
            return NOTATION_ALGEBRAIC;
    }
    return notation;
}

// Compares the cells only, so two promotions to different pieces on the same cells count as equal.
bool isEqual(GAMEMOVE const& a, XMove const& b) { return a.from == b.from && a.to == b.to; }

}  // namespace zu

// ---------------------------------------------------------------------------------------
// Replaying

namespace {

constexpr std::size_t MAX_MOVE_TEXT = 99;

// Does nothing when no application object exists.
void setLastError(std::string const& text)
{
    if (mylb::MyApplBase* appl = mylb::MyApplBase::_current)
        appl->m_lastError = text;
}

}  // namespace

// Parses, checks and plays one move. A text that fails zu::isValidMove returns before beforeMove
// and doMove, so movesFromString can try the same text again in another notation.
MoveCode XBase::doMoveFromString(char const* text, MoveNotation notation)
{
    if (!m_pBoard || !m_pGame)
        return MOVE_REJECTED;
    m_engine.m_promotionType = 0;
    XMove& move = m_parsedMove;
    m_pBoard->fromString(text, notation, move);
    // The piece the text names for a promotion or a drop, as a replay of the history gives it.
    m_engine.m_promotionType = move.type;
    CELL* from = m_pBoard->cell(move.from);
    CELL* to = m_pBoard->cell(move.to);
    if (!zu::isValidMove(m_pGame, from, to))
        return MOVE_REJECTED;
    m_pGame->beforeMove(MOVE_REAL);
    return m_engine.doMove(MOVE_REAL, to, from);
}

// Works in phases: copy the texts, silence the engine, start the game if asked, split the text at
// commas, play the moves, restore the players. With newGame false the moves continue from the
// current position and the setup and comment texts are not used.
XBase::Replay XBase::movesFromString(std::string const& movesText, std::string const& setupText,
                                     std::string const& commentText, MoveNotation notation, bool newGame)
{
    // The texts may be the game's own stored ones, which a new game empties.
    const std::string moves = movesText, setup = setupText, comment = commentText;
    BaseGame* game = m_pGame;
    BaseBoard* board = m_pBoard;
    if (!game || !board)
        return Replay::Stopped;

    // Replay silently, with persons on both sides.
    const bool interactive = m_engine.m_interactive.exchange(false);
    // From here on every path must reach the restoring lines at the end, which is why the loops
    // leave by break and not by return.
    const int kinds[2] = {board->m_players[0].m_isComputer, board->m_players[1].m_isComputer};
    board->m_players[0].m_isComputer = board->m_players[1].m_isComputer = 0;

    if (newGame) {
        if (!comment.empty())
            game->m_comment = comment;
        if (!setup.empty()) {
            board->m_setupState = 2;
            game->m_setup = setup;
            m_engine.startNewGame(false);
        } else {
            m_engine.startNewGame();
        }
    }

    // Steps 3 to 7. The moves are played as the record gives them: a draw by the game's
    // history (a repetition, fifty moves) ends live play, not the replay of a game that
    // went on; only after the record's last move do those rules apply again.
    setLastError(std::string());
    // Moves past what the history holds are never played: no more are split off.
    const std::size_t mostMoves = static_cast<std::size_t>(XEngine::HISTORY_USED) + 1;
    // Splitting goes just far enough for the play loop to notice a record that is too long. If the
    // history could use 3 records, it would stop at 5 texts, and a new game would report TooLong
    // at the fourth.
    std::vector<std::string> texts;
    std::string move;
    bool overlong = false;
    for (char ch : moves) {
        // Drops control characters such as line breaks, even inside a move; a space is kept.
        // Without the cast, bytes above 127 would be negative where char is signed and would be
        // dropped too.
        if (static_cast<unsigned char>(ch) < 32)
            continue;
        if (ch != ',') {
            // A move of 99 characters still fits; the hundredth character ends the splitting.
            if (move.size() == MAX_MOVE_TEXT) {
                setLastError("Buffer too small - invalid moves: " + moves.substr(0, 200));
                overlong = true;
                break;
            }
            move.push_back(ch);
            continue;
        }
        // Empty entries vanish: "a,,b" gives two moves.
        if (!move.empty())
            texts.push_back(move);
        move.clear();
        if (texts.size() > mostMoves)
            break;
    }
    // The last move (with no comma after it) is read in the given notation only.
    // The moves before an overlong one are played.
    const bool lastIsOpen = !overlong && !move.empty() && texts.size() <= mostMoves;
    // In "a,b" the move b is open; in "a,b," both moves are closed.
    if (lastIsOpen)
        texts.push_back(move);
    Replay result = Replay::Whole;
    MoveCode last = MOVE_DONE;
    for (std::size_t i = 0; i < texts.size() && result == Replay::Whole; ++i) {
        const bool open = lastIsOpen && i + 1 == texts.size();
        // An open move after one that ended the game is left out without an error, and the result
        // stays Whole. A closed move in that place is still tried.
        if (open && last != MOVE_DONE && last != MOVE_AGAIN)
            break;
        // A game longer than the history: the move that would need a record past its last
        // one is not played (live play draws on it), and the person is told why it stops.
        if (m_engine.m_moveIndex >= XEngine::HISTORY_USED) {
            setLastError("The game is longer than the " + std::to_string(XEngine::HISTORY_USED) +
                         " moves Zuvel keeps: it is shown up to its move " + std::to_string(m_engine.m_moveIndex));
            result = Replay::TooLong;
            break;
        }
        // With three texts this is true, true, false, so the last move is played under the normal
        // draw rules.
        m_engine.m_replayingRecord = i + 1 < texts.size();
        last = doMoveFromString(texts[i].c_str(), notation);
        // Decided for each move by itself, so one record may mix its own notation with algebraic
        // moves.
        if (last == MOVE_REJECTED && notation != NOTATION_ALGEBRAIC && !open)
            last = doMoveFromString(texts[i].c_str(), NOTATION_ALGEBRAIC);
        if (last == MOVE_REJECTED) {
            setLastError((open ? "Invalid move: " : "Invalid move ") + texts[i]);
            result = Replay::Stopped;
        }
    }
    // The loop can end by a break while the flag is still set from the move before.
    m_engine.m_replayingRecord = false;
    // Only Whole is lowered, so an earlier TooLong keeps its meaning for the caller.
    if (overlong && result == Replay::Whole)
        result = Replay::Stopped;

    // Also done after a stopped replay, whose moves up to that point remain on the board.
    board->m_players[0].m_isComputer = kinds[0];
    board->m_players[1].m_isComputer = kinds[1];
    m_engine.m_interactive = interactive;
    board->refresh();
    return result;
}

void BaseGame::loadGame()
{
    // The replay's result is not passed on; a caller learns of a stopped replay from the last
    // error.
    if (XBase* core = XBase::me())
        core->movesFromString(m_moves, m_setup, m_comment, m_notation, true);
}

// ---------------------------------------------------------------------------------------
// Position records

bool GamePos::apply()
{
    // Returns false before the core is touched when the game code is unknown. True means that the
    // game was set up, not that all its moves could be played.
    XBase* core = XBase::me();
    m_game = core ? core->getGame(m_gameCode) : nullptr;
    if (!m_game)
        return false;
    m_game->onInit();
    core->setGame(m_game);
    // Level, sub code and sizes are set before movesFromString, because that call starts the new
    // game and replays the moves on it.
    m_game->setLevel(m_level);
    m_game->setSubCode(m_subCode);
    if (m_game->m_sizes)
        m_game->setSizes(m_rows, m_cols);
    core->m_engine.m_timeLimit = m_time;
    core->movesFromString(m_moves, m_setup, m_comment, getNotation(), true);
    return true;
}

namespace {

void copyOut(std::string const& text, char* out, int size, std::size_t limit)
{
    if (!out || size <= 0)
        return;
    // The shortest of three bounds wins: ten characters into a buffer of 5 with a limit of 2000
    // copies four and the terminator.
    const std::size_t n = std::min({text.size(), static_cast<std::size_t>(size - 1), limit});
    std::memcpy(out, text.data(), n);
    out[n] = '\0';
}

}  // namespace

// Sets up the position, lets the engine search it and writes score, result code, node count and
// best line, separated by colons, with commas between the moves.
bool XBase::searchSolution(char const* positionText, char* out, int size)
{
    constexpr std::size_t SOLUTION_MAX = 2000;
    // Empties the output first, so a failed call leaves an empty text.
    copyOut(std::string(), out, size, 0);
    GamePos pos;
    pos.decode(positionText);
    if (!pos.apply() || !m_pBoard)
        return false;
    const MoveCode result = m_engine.computer(MOVE_CLASSIFY);
    const MoveNotation notation =
        (pos.m_gameCode == CODE_CHESS || pos.m_gameCode == CODE_SHOGI) ? 8 : pos.getNotation();
    std::stringstream text;
    text << m_engine.m_score << ':' << result << ':' << m_engine.m_nodes << ':';
    // The best line is stored from ROOT_LEVEL downwards. The first entry whose target is not on
    // the board, such as -1, ends it.
    for (int level = XEngine::ROOT_LEVEL, n = 0; level >= 0; --level, ++n) {
        GAMEMOVE const& m = m_engine.m_pv[level];
        if (m.to < 0 || m.to >= m_pBoard->m_count)
            break;
        if (n > 0)
            text << ',';
        m_pBoard->toString(text, notation, m);
    }
    copyOut(text.str(), out, size, SOLUTION_MAX);
    return true;
}

// Plays one move on a decoded position and returns the game's own code from onMove, or -1 if the
// position could not be set up. The move does not go through XEngine::doMove, unlike those of
// doMoveFromString.
int XBase::doMove(char const* positionText, char const* moveText)
{
    GamePos pos;
    pos.decode(positionText);
    if (!pos.apply() || !m_pBoard)
        return -1;
    const MoveNotation notation = zu::checkNotation(moveText, m_pGame->m_notation);
    XMove move;
    m_pBoard->fromString(moveText, notation, move);
    CELL* to = m_pBoard->cell(move.to);
    // A negative source stands for a move without one, such as a drop, and is handed on as null.
    CELL* from = move.from < 0 ? nullptr : m_pBoard->cell(move.from);
    m_pGame->beforeMove(MOVE_REAL);
    return m_pGame->onMove(MOVE_REAL, to, from);
}

bool XBase::selectCells(char const* positionText, int cellIndex, char* out, int size)
{
    copyOut(std::string(), out, size, 0);
    GamePos pos;
    pos.decode(positionText);
    if (!pos.apply() || !m_pBoard)
        return false;
    BaseGame& game = *m_pGame;
    // The caller counts cells from the first playing row: with that row 1 and 8 columns, index 3
    // becomes cell 11.
    if (game.m_firstPlayRow > 0)
        cellIndex += game.m_firstPlayRow * m_pBoard->m_cols;
    CELL* cell = m_pBoard->cell(cellIndex);
    if (!cell)
        return false;
    // Uses the side to move after the position's moves were replayed, and leaves its answer in the
    // cells' marks.
    game.onSelectCell(cell, m_engine.m_side);
    std::string marks;
    for (int i = 0; i < m_pBoard->m_count; ++i) {
        CELL const& c = m_pBoard->m_cells[i];
        // Rows outside the playing area get no character, so the text is indexed just like
        // cellIndex was passed in. A bound of 0 means that there is none on that end.
        if (game.m_firstPlayRow > 0 && c.m_row < game.m_firstPlayRow)
            continue;
        if (game.m_lastPlayRow > 0 && c.m_row > game.m_lastPlayRow)
            continue;
        marks.push_back(c.m_available != CELL_AVAILABLE ? '.' : '*');
    }
    copyOut(marks, out, size, marks.size());
    return true;
}
