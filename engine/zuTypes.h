// Shared scalar types of the game framework: cell contents, piece kinds, move kinds and
// results, application modes, notations. They are plain ints so that game code can do
// arithmetic on them (side ^ 1, stone x 35 + type); the named constants give the values.
#pragma once

#include <cstdint>

// Content of a cell, and a side. 0 and 1 are the players ("x" and "o"), 2 free, 3 closed;
// 4 and 7 are drawn and written as side 0, 5 and 8 as side 1; 6 and 9 to 11 are
// game-specific contents written as a free cell.
using STONE = int;
constexpr STONE STONE_X = 0;
constexpr STONE STONE_O = 1;
constexpr STONE STONE_FREE = 2;
constexpr STONE STONE_CLOSED = 3;
constexpr STONE STONE_OFF_BOARD = 11;  // a cell outside an irregular board (Camelot)
constexpr int STONE_VALUES = 12;       // values counted by the board totals

// The other player: 1 for side 0, 0 for any other value.
constexpr STONE otherSide(STONE side) { return side == STONE_X ? STONE_O : STONE_X; }

// Piece kind 0..34: 0/1 draughts man and king, 4..9 chess, 12..25 shogi, 26..32 xiangqi.
using STONE_TYPE = int;
constexpr int STONE_TYPE_COUNT = 35;

using GAME_CODE = int;
// The game codes named outside their games (a game's own code is set in its constructor;
// what other code needs to know of a game is a flag of BaseGame, not a code).
enum GameCode : GAME_CODE { CODE_CHESS = 1, CODE_SHOGI = 2, CODE_XIANGQI = 245 };
using PDN_GAME_TYPE = int;

// Move notation 0..16: how cells and moves are named in texts. The numbers are stored and
// written (game files, the store, opening files), so they never change.
using MoveNotation = int;
constexpr MoveNotation NOTATION_ALGEBRAIC = 0;          // "e4": column letter, row number
constexpr MoveNotation NOTATION_LETTERS = 1;            // "ed": column and row letters, written only
constexpr MoveNotation NOTATION_CENTRE = 2;             // "U2R3": steps from the centre cell
constexpr MoveNotation NOTATION_DRAUGHTS = 3;           // playing squares numbered from cell 0
constexpr MoveNotation NOTATION_DRAUGHTS_TOP = 4;       // playing squares numbered from the last row (10 x 10)
constexpr MoveNotation NOTATION_DRAUGHTS_MIRRORED = 5;  // as NOTATION_DRAUGHTS, the columns mirrored
constexpr MoveNotation NOTATION_SHOGI_CELLS = 6;        // "7f": column number from the right, row letter; "[k]" a type
constexpr MoveNotation NOTATION_SHOGI = 7;              // shogi cells, a piece letter first and "+" promotions
constexpr MoveNotation NOTATION_ALGEBRAIC_TYPED = 8;    // algebraic, "[k]" a type
constexpr MoveNotation NOTATION_LONG_ALGEBRAIC = 9;     // algebraic, "=q" a promotion: "e7-e8=q"
constexpr MoveNotation NOTATION_NO_I = 10;              // cell index + 1; reads column letters without I
// Kinds that no game sets, kept for the texts that name them: the cell index + 1 is written,
// nothing is read.
constexpr MoveNotation NOTATION_INDEX_11 = 11, NOTATION_INDEX_12 = 12, NOTATION_INDEX_14 = 14;
constexpr MoveNotation NOTATION_CELL_GRAPH = 13;  // cell index + 1, on the hexagonal checkers boards
// Standard algebraic notation, read by the game (BaseGame::readSanMove): chess PGN moves.
constexpr MoveNotation NOTATION_SAN = 15;
constexpr MoveNotation NOTATION_INDEX = 16;  // cell index + 1: the default

// How a move is executed.
using MOVE_TYPE = int;
constexpr MOVE_TYPE MOVE_CLASSIFY = 0;  // try the move and take it back
constexpr MOVE_TYPE MOVE_SEARCH = 1;    // made inside the search, taken back by the search
constexpr MOVE_TYPE MOVE_REPLAY = 2;    // re-execute a recorded move
constexpr MOVE_TYPE MOVE_REAL = 3;      // a player's move: recorded and animated

// What executing a move gave.
using MoveCode = int;
constexpr MoveCode MOVE_DONE = 0;      // the other side moves next
constexpr MoveCode MOVE_REJECTED = 1;  // nothing changed
constexpr MoveCode MOVE_AGAIN = 2;     // the same side moves again
constexpr MoveCode MOVE_WON = 3;       // the mover has won (puzzle solved)
constexpr MoveCode MOVE_DRAWN = 4;     // the game is drawn
constexpr MoveCode MOVE_LOST = 5;      // the mover has lost

// Application mode of the core.
using GAME_MODE = int;
constexpr GAME_MODE MODE_PLAY = 0;
constexpr GAME_MODE MODE_GAME_OVER = 1;
constexpr GAME_MODE MODE_WAIT_NEW_GAME = 2;
constexpr GAME_MODE MODE_MENU = 3;
constexpr GAME_MODE MODE_TEXT = 4;
constexpr GAME_MODE MODE_PROMOTION = 5;
constexpr GAME_MODE MODE_SERVER_PUZZLE = 6;
constexpr GAME_MODE MODE_SERVER_OBSERVE = 7;
constexpr GAME_MODE MODE_SERVER_PLAY = 8;
constexpr GAME_MODE MODE_OPTIMIZE = 9;

using MENU_TYPE = int;  // 0 the main menu, 1 the current game's options menu

// Availability mark of a cell.
using TypeAvailable = int;
constexpr TypeAvailable CELL_AVAILABLE = 0;
constexpr TypeAvailable CELL_NOT_AVAILABLE = 1;
constexpr TypeAvailable CELL_NEVER_AVAILABLE = 4;  // kept by setAvailable unless forced

// Running animation of a cell.
using ANIMATION = int;
constexpr ANIMATION ANIMATION_NONE = 0;
constexpr ANIMATION ANIMATION_FLASH = 1;
constexpr ANIMATION ANIMATION_SLIDE = 2;
constexpr ANIMATION ANIMATION_HALF_TURN = 3;
constexpr ANIMATION ANIMATION_TURN = 4;
constexpr ANIMATION ANIMATION_HALF_TURN_2 = 5;

// Neighbour table of square boards: 0 and 3 all eight, 1 orthogonal, 2 diagonal.
using DimensionType = int;

// Five-in-a-row classification of a move on a cell; ranks come from the calling game.
using MOVE_ROW_TYPE = int;

using xSound = int;            // sound code 0..7
using GAME_RESULT = int;       // 0 first player won, 1 second won, 2 draw, 3 no result yet
using WIN_PLAYER = int;        // 0 the computer, 1 a person, 2 draw, 4 computer with weight set 2
using OptimizationMode = int;  // 0 none, 1 compare, 2 game optimisation, 3 weight optimisation

// Board limits: the cell array holds 576 cells; square boards index cells through a 30 x 30
// table.
constexpr int MAX_CELLS = 576;
constexpr int MAX_BOARD_SIDE = 30;
