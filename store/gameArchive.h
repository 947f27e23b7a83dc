// Game variants, the archive of finished games, result counters per variant and stored
// problems.
//
// A variant is a game with its neighbour directions, board size and sub code (one row of
// tblDFGameVar); the archive, counters, openings, weights and position statistics are
// filed under it, so one game on another board size keeps all of these apart.
#pragma once

#include <string>

#include "engine/zuTypes.h"

class BaseGame;

namespace zu {

// The five values that identify a variant.
struct GameVariant {
    int gameCode = 0;
    int dimension = 8;
    int rows = 0;
    int cols = 0;
    int subcode = 0;

    static GameVariant of(BaseGame const& game);
};

// Result counters of one variant.
struct GameSummary {
    int nGames = 0;
    int xWin = 0;
    int oWin = 0;
    int cWin = 0;  // decided games won by the computer
    int mWin = 0;  // decided games won by a person
};

// The variant's id, 0 when it has no row (or the store is closed). Opens nothing.
int getGameVarId(BaseGame const& game);
int getGameVarId(GameVariant const& variant);
// Adds the variant's row; its new id, 0 when it could not be added. Opens nothing.
int addGameVar(BaseGame const& game);
int addGameVar(GameVariant const& variant);
// The variant's id, adding the row when missing; 0 on failure. Opens nothing.
int getOrAddGameVarId(GameVariant const& variant);

// 1 when the archive holds a game of that code with the same move list, board set-up and
// game set-up (an empty text matches an empty one), 0 when not or the query fails, -1 when
// the store cannot be opened.
int isGameInArchive(BaseGame const& game);

// Archives a finished game once and counts it; with the game's position learning on, its
// positions are counted too. `first` and `second` are the kinds of the x and o players
// (0 a person), `win` who won (0 the computer). A game already archived is neither stored
// nor counted again (true). All or nothing: false, with nothing kept, on any failure.
bool saveEndedGame(BaseGame const& game, GAME_RESULT result, int first, int second, WIN_PLAYER win);

// Adds one archive row for the game; false when the store cannot be opened, no variant id
// can be had, the variant holds the same game already, or the insert fails.
bool saveGameInArchive(BaseGame const& game, GAME_RESULT result, char const* firstPlayer, char const* secondPlayer,
                       char const* comment);

// Counts a finished game for its variant and for the opening in use. `winner` 0 x won,
// 1 o won, 2 draw.
bool updateGameSummary(BaseGame const& game, STONE winner, WIN_PLAYER win);

// One archived game as the archive browser replays it.
struct ArchivedGame {
    int gameCode = 0;
    std::string moves;
    std::string setup;    // board set-up position string
    std::string comment;  // the game's own set-up text
};
// Reads the archived game with that id; false when there is none, its three texts are all
// empty, or the store cannot be read.
bool readArchivedGame(int gameId, ArchivedGame& game);

// Deletes one archive row; false when nothing was deleted.
bool deleteGameFromArchive(int gameId);

// Replays the archived game with that id on the current game: a new game from its set-up,
// then its moves in the notation of the game of its code; a move that ends the game only
// ends it (nothing is archived or counted again). False, with nothing changed, when the
// row is missing or empty, no registered game has its code, that game is not the current
// one, or the engine is busy; true once the replay ran (a rejected move leaves its text in
// the application's last error).
bool loadGameFromArchive(int gameId);

// Stores the current game as a problem: all its moves are taken back first, then one
// tblPuzzle row is added with the side to move and the number of moves. False when the
// engine is busy, the store cannot be opened, no variant id can be had, the variant holds
// the same problem already, or the insert fails.
bool saveProblem(BaseGame const& game, char const* comment, int difficulty);

// The variant's counters, all 0 when it has none. Creates no variant.
void getGameSummary(BaseGame const& game, GameSummary& summary);
// Sets the variant's five counters to 0.
bool clearGameSummary(BaseGame const& game);

}  // namespace zu
