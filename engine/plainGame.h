// What the games searched by the shared search on the plain BaseGame path share: their
// named weights, their legal moves handed through the engine's classification and marked
// on the board for a selection, the beam width by search level, a two-way option submenu
// that starts a new game, and a game menu that holds only the board sizes.
#pragma once

#include <initializer_list>
#include <sstream>
#include <string>
#include <utility>

#include "engine/baseBoard.h"
#include "engine/baseGame.h"
#include "engine/moveList.h"
#include "engine/myMenuP.h"
#include "engine/xengine.h"

namespace zu {

// A game's weights: names (byte-exact, the store keys by them) and defaults, in the order
// its evaluation reads them.
struct WeightTable {
    char const* const* names;
    double const* defaults;
    int count;
};

// setDefaultEvaluationValues: registers the weights when none are, else writes the defaults
// into set 0 (side < 1) and set 1 (side < 0 or side 1); the values in force become the defaults.
inline void resetWeights(BaseGame& game, WeightTable const& w, int side, double* inForce)
{
    for (int i = 0; i < w.count; ++i)
        inForce[i] = w.defaults[i];
    if (game.m_vecEAttributes.empty()) {
        for (int i = 0; i < w.count; ++i)
            game.addEA(w.names[i], w.defaults[i]);
        return;
    }
    for (int i = 0; i < w.count && i < static_cast<int>(game.m_vecEAttributes.size()); ++i) {
        EvalAttribute& a = game.m_vecEAttributes[i];
        a.m_default = w.defaults[i];
        if (side < 1)
            a.m_value[0] = w.defaults[i];
        if (side < 0 || side == 1)
            a.m_value[1] = w.defaults[i];
    }
}

// Registers the weights (name, default) once, then resets one side's values (both for -1)
// to their defaults.
inline void resetWeights(BaseGame& game, int side, std::initializer_list<std::pair<char const*, double>> weights)
{
    if (game.m_vecEAttributes.empty())
        for (auto const& w : weights)
            game.addEA(w.first, w.second);
    for (EvalAttribute& a : game.m_vecEAttributes)
        for (int s = 0; s < 2; ++s)
            if (side < 0 || side == s)
                a.m_value[s] = a.m_default;
}

// setEV: the values of one weight set come into force.
inline void takeWeights(BaseGame const& game, int count, int side, double* inForce)
{
    if (side < 0 || side > 1 || game.m_vecEAttributes.size() < static_cast<std::size_t>(count))
        return;
    for (int i = 0; i < count; ++i)
        inForce[i] = game.m_vecEAttributes[i].m_value[side];
}

// getListMoves from the legal moves: each is classified by the game through the engine
// into `list`. A lone pass (no cells) lists nothing: the search then passes. Returns the
// count, or LIST_WON with the winning move alone.
inline int classifyMoves(XEngine& e, BaseBoard& b, GAMEMOVE* list, MoveList const& moves)
{
    if (moves.size() == 1 && moves[0].to < 0 && moves[0].from < 0)
        return 0;
    int n = 0;
    for (GAMEMOVE const& m : moves) {
        n = e.addMoveToList(list, n, b.cell(m.to), m.from >= 0 ? b.cell(m.from) : nullptr, m.type);
        if (n == LIST_WON || n >= XEngine::MAX_MOVES)
            return n;
    }
    return n;
}

// getListMoves of a game whose rules list its moves, `void legalMoves(STONE, zu::MoveList&)
// const`: into the engine's buffer of the level being listed, then classified.
template <class Game> int listLegalMoves(Game& game, XEngine& e, GAMEMOVE* list, STONE side)
{
    MoveList moves = e.levelMoves(e.m_searchLevel);
    game.legalMoves(side, moves);
    return classifyMoves(e, *game.m_pBoard, list, moves);
}

// The start of onMove for a move of one of the side to move's pieces to another cell that
// it does not hold: the mover, 0 or 1, or -1 when the move is not such a one.
inline int pieceMover(XEngine const* e, CELL const* to, CELL const* from)
{
    if (!e || !to || !from)
        return -1;
    const STONE m = from->m_stone;
    return (m == 0 || m == 1) && m == e->m_side && to->m_stone != m ? m : -1;
}

// onSelectCell: every cell not available (with `force`, a lasting mark too), then the
// targets of the listed moves; of those from `piece` only, when one is given. Returns how
// many moves were marked.
inline int markTargets(BaseBoard& board, MoveList const& moves, bool force, CELL const* piece = nullptr)
{
    board.setAvailable(CELL_NOT_AVAILABLE, force);
    int n = 0;
    for (GAMEMOVE const& m : moves)
        if (m.to >= 0 && (!piece || m.from == piece->m_index)) {
            board.m_cells[m.to].m_available = CELL_AVAILABLE;
            ++n;
        }
    return n;
}

// onSelectCell from the target cells a game found itself: every cell not available, then
// those `count` cells.
inline void markCells(BaseBoard& board, int const* cells, int count, bool force = false)
{
    board.setAvailable(CELL_NOT_AVAILABLE, force);
    for (int k = 0; k < count; ++k)
        board.m_cells[cells[k]].m_available = CELL_AVAILABLE;
}

// The same from the game's rules, `void legalMoves(STONE, zu::MoveList&) const`: the targets
// of all the side's moves.
template <class Game> int markLegalTargets(Game& game, STONE side, bool force)
{
    OwnMoveList moves;
    game.legalMoves(side, moves);
    return markTargets(*game.m_pBoard, moves, force);
}

// The targets of the side's piece on the selected cell; none without a selection.
template <class Game> int markPieceTargets(Game& game, STONE side, bool force, CELL const* piece)
{
    if (!piece) {
        game.m_pBoard->setAvailable(CELL_NOT_AVAILABLE, force);
        return 0;
    }
    OwnMoveList moves;
    game.legalMoves(side, moves);
    return markTargets(*game.m_pBoard, moves, force, piece);
}

// The game's menu with its board sizes, built on the first call, its marks refreshed after.
inline MyMenuP* sizesMenu(BaseGame& game, bool& built)
{
    game.createSizeMenu(game.m_gameMenu, !built, false);
    built = true;
    return &game.m_gameMenu;
}

// getMaxMovesForSearch from a table by depth below the root; 2 past its end.
inline int beamWidth(int level, int const* table, int count)
{
    const int i = XEngine::ROOT_LEVEL - level;
    return i >= 0 && i < count ? table[i] : 2;
}

// A changed option takes effect with a new game, when the game is the one being played and
// no search runs.
inline void restartIfCurrent(BaseGame& game, XEngine* e)
{
    if (e && e->m_game == &game && !e->isBusy())
        e->startNewGame();
}

// A submenu whose first two items switch an option on and off (or the other way round):
// marks the current choice.
inline void markSwitch(MyMenuP& submenu, bool on, bool firstIsOn = true)
{
    if (submenu.m_count >= 2) {
        submenu.m_items[0].m_selected = on == firstIsOn;
        submenu.m_items[1].m_selected = on != firstIsOn;
    }
}

// onCommand of such a submenu: not this submenu's item, the option already has that state
// (the menu stays), or switched and a new game started.
inline int chooseSwitch(MyMenuP& submenu, MenuItem* item, bool& option, BaseGame& game, XEngine* e,
                        bool firstIsOn = true)
{
    if (!item || MyMenuP::s_me != &submenu)
        return BaseGame::COMMAND_NOT_MINE;
    const int position = static_cast<int>(item - submenu.m_items);
    if (position < 0 || position > 1)
        return BaseGame::COMMAND_NOT_MINE;
    const bool on = (position == 0) == firstIsOn;
    if (on == option)
        return BaseGame::COMMAND_MENU_STAYS;
    option = on;
    markSwitch(submenu, option, firstIsOn);
    restartIfCurrent(game, e);
    return BaseGame::COMMAND_DONE;
}

// Positions set up by hand or read back: the side to move is the board's set-up side while
// set-up mode is open (the engine takes it over only afterwards), else the engine's side.
inline STONE setupSideToMove(BaseGame const& game)
{
    if (game.m_pBoard && game.m_pBoard->m_setupState == 1)
        return game.m_pBoard->m_setupSide == 1 ? 1 : 0;
    return XEngine::pMe && XEngine::pMe->m_side == 1 ? 1 : 0;
}

// isSetupModeDone refusing a position: the reason the prompt shows.
inline bool refuseSetup(BaseGame& game, std::string reason)
{
    game.m_setupRefusal = std::move(reason);
    return false;
}

// A cell's name in the game's notation ("c3"), for a refusal's text.
inline std::string cellName(BaseGame const& game, int index)
{
    std::stringstream out;
    if (game.m_pBoard && index >= 0 && index < game.m_pBoard->m_count)
        game.m_pBoard->m_cells[index].toString(out, game.m_notation);
    return out.str();
}

// "White", "Black", … for a refusal's text.
inline std::string sideName(BaseGame const& game, STONE side)
{
    char const* name = game.getStoneName(side);
    return name && *name ? name : side == 0 ? "the first side" : "the second side";
}

// onSetupModeEnd: a set-up position in which the game is already decided for the side to
// move (it has no move, or is mated) ends at once; `code` is MOVE_LOST or MOVE_DRAWN.
inline void endSetupAtOnce(BaseGame& game, MoveCode code, STONE side)
{
    XEngine* e = XEngine::pMe;
    if (!e || e->m_game != &game)
        return;
    game.m_gameOver = true;
    e->onEnd(code, side);
}

}  // namespace zu
