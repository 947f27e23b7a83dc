// Perft: the number of positions reached after a number of whole turns, the standard check
// of a move generator. A game that can count says so itself (BaseGame::hasPerft) and is asked
// for by its class name.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/baseBoard.h"
#include "engine/baseGame.h"
#include "engine/cell.h"
#include "engine/gameMove.h"
#include "engine/moveList.h"
#include "engine/moveTrial.h"
#include "engine/xengine.h"
#include "engine/zuTypes.h"

namespace zu {

// The registered games that count, in registration order.
std::vector<BaseGame*> perftGames();

// The registered game of that class name that counts, or null.
BaseGame* findPerftGame(char const* className);

// Makes the game current, builds its board and sets up its start position, or the
// position when one is given (a position string, or the game's own text where it reads
// one). False with a reason when that fails.
bool preparePerft(BaseGame& game, char const* position, STONE& side, std::string& why);

// What a turn is made of, for counting whole turns.
enum class AgainMeans {
    SameTurn,         // MOVE_AGAIN: the mover goes on with its turn (an arrow, a mill's removal, a jump)
    OtherSidePasses,  // MOVE_AGAIN: the other side, left without a move, passes: a turn of its own
};

struct TurnRules {
    AgainMeans again = AgainMeans::SameTurn;
    // A move that ends the game is a position reached at any depth; otherwise it counts only
    // as the last turn (an ended game has no turns after it).
    bool endIsLeaf = false;
};

// No side passes: a side without a move has no turn.
struct NeverPasses {
    bool operator()(STONE) const { return false; }
};

namespace detail {

template <class Game, class Passes>
std::uint64_t countTurnsFrom(Game& game, STONE side, int depth, TurnRules const& rules, Passes const& passes, int slot)
{
    if (depth <= 0)
        return 1;
    if (slot < 0)
        return 0;
    XEngine& e = *XEngine::pMe;
    BaseBoard& board = *game.m_pBoard;
    e.m_side = side;
    MoveList moves = e.levelMoves(slot);
    game.legalMoves(side, moves);
    if (moves.empty())
        return passes(side) ? countTurnsFrom(game, side ^ 1, depth - 1, rules, passes, slot - 1) : 0;
    std::uint64_t total = 0;
    MoveTrial<Game> trial(game, board, e, slot);
    for (GAMEMOVE const& m : moves) {
        e.m_side = side;
        const MoveCode code = trial.play(m);
        if (code == MOVE_DONE)
            total += countTurnsFrom(game, side ^ 1, depth - 1, rules, passes, slot - 1);
        else if (code == MOVE_AGAIN && rules.again == AgainMeans::SameTurn)
            total += countTurnsFrom(game, side, depth, rules, passes, slot - 1);
        else if (code == MOVE_AGAIN)
            total += depth <= 2 ? 1 : countTurnsFrom(game, side, depth - 2, rules, passes, slot - 1);
        else if (code != MOVE_REJECTED)
            total += depth == 1 || rules.endIsLeaf ? 1 : 0;
        e.m_side = side;
        trial.takeBack();
    }
    return total;
}

}  // namespace detail

// Whole turns from the position, counted through the game's own move path: the moves of
// its rules, `void legalMoves(STONE, MoveList&) const`, each played with MOVE_SEARCH and
// taken back as the search does (the two cells written back, the change stack popped, the
// game's own record restored from the save slot of the turn part, slots counting down from
// the root level; a turn deeper than the slots counts nothing). `passes(side)` tells
// whether a side without a move passes, as one turn. The engine's side to move is kept.
template <class Game, class Passes = NeverPasses>
std::uint64_t countTurns(Game& game, STONE side, int depth, TurnRules const& rules = {},
                         Passes const& passes = Passes())
{
    XEngine* e = XEngine::pMe;
    if (!e || !game.m_pBoard || depth < 0)
        return 0;
    const STONE before = e->m_side;
    const std::uint64_t n = detail::countTurnsFrom(game, side == 1 ? 1 : 0, depth, rules, passes, XEngine::ROOT_LEVEL);
    e->m_side = before;
    return n;
}

}  // namespace zu
