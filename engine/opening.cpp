/*
 * Follows a stored line of moves alongside the game being played and proposes its next move, even
 * when the game runs as a mirrored or transposed image of the line. The move text is parsed on
 * first use into cell indices. The first played move that tells an orientation fixes one
 * transform, later moves must agree under it, and the proposal is mapped through the same
 * transform. The current game is reached through XEngine::pMe, so matching and recording give
 * nothing without an engine.
 */
#include "engine/opening.h"

#include <mutex>
#include <sstream>

#include "base/myString.h"
#include "engine/baseBoard.h"
#include "engine/baseGame.h"
#include "engine/gameStore.h"
#include "engine/xengine.h"

namespace {

// Text in an opening file, with the XML special characters escaped.
std::string xmlText(std::string const& text)
{
    std::string out;
    mylb::appendMarkupEscaped(out, text, true);
    return out;
}

// The cell a transform maps `index` to; -2 (no cell) when the image is off the board.
int transformCell(BaseBoard const& board, BaseGame const& game, int index, int transform)
{
    if (index < 0 || index >= board.m_count)
        return -2;
    static constexpr bool kMirrorRows[Opening::TRANSFORMS] = {true, true, false, true, true, false, false};
    static constexpr bool kMirrorCols[Opening::TRANSFORMS] = {false, true, true, false, true, false, true};
    static constexpr bool kTranspose[Opening::TRANSFORMS] = {false, false, false, true, true, true, true};
    CELL const& cell = board.m_cells[index];
    int r = cell.m_gridRow;
    int c = cell.m_gridCol;
    // Mirroring comes before the swap, and the order matters: with everything allowed on an 8 by 8
    // board, transform 3 takes row 1, column 2 to row 6, column 2 and then to row 2, column 6. A
    // step the game does not allow is skipped, so several transforms can then give the same image.
    if (kMirrorRows[transform] && game.m_mirrorRows)
        r = board.m_rows - 1 - r;
    if (kMirrorCols[transform] && game.m_mirrorCols)
        c = board.m_cols - 1 - c;
    if (kTranspose[transform] && game.m_transpose)
        std::swap(r, c);
    // On a board that is not square the swap can lead outside: with 9 rows and 10 columns, row 0,
    // column 9 becomes row 9, column 0.
    if (r < 0 || c < 0 || r >= board.m_rows || c >= board.m_cols || r >= MAX_BOARD_SIDE || c >= MAX_BOARD_SIDE)
        return -2;
    return board.m_cellAt[r][c];
}

}  // namespace

Opening::Opening(BaseGame& game, std::string const& name, std::string const& moves, int id, int nGames, int xWin,
                 int oWin, MoveNotation notation)
    : m_name(name), m_moves(moves), m_id(id), m_nGames(nGames), m_xWin(xWin), m_oWin(oWin), m_notation(notation)
{
    std::lock_guard<std::recursive_mutex> lock(zu::storeMutex());
    // Later changes to this object do not reach the copy in the list.
    game.m_openings.push_back(*this);
}

void Opening::load(BaseBoard& board, BaseGame const& game)
{
    // Moves read before a bad token are kept and prevent another parse; when the first token
    // already fails, the list stays empty and the next call tries again.
    if (!m_gameMoves.empty() || m_moves.empty())
        return;
    MoveNotation notation = m_notation;
    if (notation == GAME_NOTATION)
        notation = game.m_notation;
    std::size_t start = 0;
    // For "e2-e4,e7-e5" (11 characters) the comma at 5 ends the first token and start becomes 6;
    // the second token ends at 11, and start = 12 leaves the loop.
    while (start <= m_moves.size()) {
        std::size_t end = m_moves.find(',', start);
        if (end == std::string::npos)
            end = m_moves.size();
        std::string const token = mylb::trim(m_moves.substr(start, end - start));
        XMove parsed;
        if (token.size() > MAX_TOKEN || token.empty() || !board.fromString(token.c_str(), notation, parsed))
            return;
        GAMEMOVE move;
        move.to = parsed.to;
        move.from = parsed.from;
        move.type = parsed.type;
        m_gameMoves.push_back(move);
        start = end + 1;
    }
}

GAMEMOVE* Opening::isMatch()
{
    XEngine* engine = XEngine::pMe;
    if (!engine || !engine->m_board || !engine->m_game)
        return nullptr;
    BaseBoard& board = *engine->m_board;
    BaseGame& game = *engine->m_game;
    if (m_gameMoves.empty())
        load(board, game);
    int const n = engine->m_moveIndex;
    // Move n is the one to propose, so the line must be longer than the game so far. n may equal
    // HISTORY_SIZE because only history entries 0 to n - 1 are read.
    if (n < 0 || n >= static_cast<int>(m_gameMoves.size()) || n > XEngine::HISTORY_SIZE)
        return nullptr;
    if (n == 0) {
        m_move = m_gameMoves[0];
        return &m_move;
    }
    int transform = -1;
    for (int i = 0; i < n; ++i) {
        GAMEMOVE const& stored = m_gameMoves[static_cast<std::size_t>(i)];
        XMoveH const& played = engine->m_history[i];
        if (i == 0 && stored.from < 0 && game.m_mirrorRows && game.m_mirrorCols && stored.to >= 0 &&
            stored.to < board.m_count) {
            // A first stone on the centre tells no orientation.
            int const centre = game.m_rows / 2;
            CELL const& cell = board.m_cells[stored.to];
            if (cell.m_gridRow == centre && cell.m_gridCol == centre)
                continue;
        }
        if (transform < 0) {
            transform = findIndex(board, game, played, stored);
            if (transform < 0)
                return nullptr;
        } else {
            GAMEMOVE move = stored;
            transformMove(board, game, move, transform);
            if (move.from != played.from || move.to != played.to)
                return nullptr;
        }
    }
    m_move = m_gameMoves[static_cast<std::size_t>(n)];
    // The transform is still negative when the only move played was a skipped centre stone; the
    // stored move is then proposed as it stands.
    if (transform >= 0)
        transformMove(board, game, m_move, transform);
    return &m_move;
}

int Opening::findIndex(BaseBoard const& board, BaseGame const& game, XMoveH const& played, GAMEMOVE const& stored) const
{
    for (int index = 0; index < TRANSFORMS; ++index) {
        GAMEMOVE move = stored;
        transformMove(board, game, move, index);
        if (move.from == played.from && move.to == played.to)
            return index;
    }
    // With all three permissions the seven are the square's symmetries other than the
    // identity; without this, a line played as stored would not match.
    if (stored.from == played.from && stored.to == played.to)
        return IDENTITY;
    return -1;
}

void Opening::transformMove(BaseBoard const& board, BaseGame const& game, GAMEMOVE& move, int index) const
{
    // IDENTITY lies outside the range on purpose of this test: it leaves the move unchanged.
    if (index < 0 || index >= TRANSFORMS)
        return;
    // A negative from-cell stays as it is, so it can still equal that of a played move without
    // one. The to-cell is mapped regardless and becomes -2 when its image is off the board.
    if (move.from >= 0)
        move.from = transformCell(board, game, move.from, index);
    move.to = transformCell(board, game, move.to, index);
}

GAMEMOVE* Opening::getMove(BaseGame const&, int i) { return &m_gameMoves[static_cast<std::size_t>(i)]; }

void Opening::fromGame(BaseGame const& game)
{
    m_moves.clear();
    XEngine const* engine = XEngine::pMe;
    BaseBoard const* board = engine && engine->m_board ? engine->m_board : game.m_pBoard;
    if (!engine || !board)
        return;
    // Counts up to m_moveCount, not m_moveIndex, so moves ahead of the current position are
    // recorded too.
    int const n = engine->m_moveCount < XEngine::HISTORY_SIZE ? engine->m_moveCount : XEngine::HISTORY_SIZE;
    for (int i = 0; i < n; ++i) {
        std::stringstream move;
        board->toString(move, game.m_notation, engine->m_history[i]);
        if (i)
            m_moves += ',';
        m_moves += move.str().substr(0, 99);
    }
}

void Opening::toString(std::stringstream& out) const
{
    out << "<opening name=\"" << xmlText(m_name) << "\"";
    if (!m_goodForX)
        out << " not_good_for=\"x\"";
    else if (!m_goodForO)
        out << " not_good_for=\"o\"";
    out << ">\n" << xmlText(m_moves) << "\n</opening>\n";
}
