// Move records shared by the games, the board, the move driver and the search.
//
// Contract of BaseGame::onMove towards the board's change stack: for MOVE_CLASSIFY and
// MOVE_SEARCH the game pushes every cell it changes (BaseBoard::toStack) before changing it;
// for MOVE_REPLAY and MOVE_REAL it pushes nothing.
#pragma once

#include <cstdint>
#include <string>

#include "engine/zuTypes.h"

// A win or loss found by a move is worth this plus the search level.
constexpr double WIN_VALUE = 30000000.0;

// The most moves one position lists (the engine's candidate list holds as many).
constexpr int MAX_POSITION_MOVES = 4000;

// What getListMoves (and the engine's addMoveToList) answer instead of a count: the side to
// move has won, its winning move alone first in the list; it has lost; the position is
// drawn (any other negative answer means a draw too).
constexpr int LIST_WON = -2;
constexpr int LIST_LOST = -3;
constexpr int LIST_DRAWN = -1;

// One candidate move of the search.
struct GAMEMOVE {
    int to = -1;          // target cell; -1 for a pass
    int from = -1;        // source cell; -1 for a placement, a drop or a pass
    int active = 0;       // ordering priority; non-zero marks a forcing move
    STONE_TYPE type = 0;  // piece type the move produces
    double value = 0.0;   // the game's value of the move for the mover
};

// A move read from text or answered by an external engine.
struct XMove {
    int from = -1;
    int to = -1;
    STONE_TYPE type = 0;  // piece type after the move
};

// One record of the move history.
struct XMoveH : XMove {
    STONE_TYPE fromType = 0;  // type left on the source cell (a promotion shows as a change)
    std::string position;     // position string after the move, with the mover's side letter
    double seconds = 0.0;     // time the mover used
    double value = 0.0;       // the game's value of the move
    STONE side = 0;           // the side that made the move
    int moveValue = 0;        // BaseGame::getMoveValue of this record
    std::uint64_t key = 0;    // position key after the move (written by the game's onMove)
};
