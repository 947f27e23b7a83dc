// Openings: named lines of moves of a game variant, matched against the moves played under
// the board symmetries that the game allows, and their rows in tblOpenings.
#pragma once

#include <list>
#include <sstream>
#include <string>
#include <vector>

#include "engine/gameMove.h"
#include "engine/zuTypes.h"

class BaseBoard;
class BaseGame;

class Opening {
public:
    // Symmetry transforms 0..6 (mirror rows, mirror columns, transpose, each applied only
    // when the game allows it):
    //   0 rows; 1 rows and columns; 2 columns; 3 rows, transpose; 4 all three;
    //   5 transpose; 6 columns, transpose.
    // IDENTITY is tried after them: a line played exactly as stored always matches.
    static constexpr int TRANSFORMS = 7;
    static constexpr int IDENTITY = 7;
    static constexpr int MAX_TOKEN = 95;  // a longer move token ends the parsing
    static constexpr MoveNotation GAME_NOTATION = 16;

    GAMEMOVE m_move;  // the move the last successful isMatch proposes, on the board's orientation
    std::string m_name;
    std::string m_moves;  // move tokens separated by commas
    int m_id = 0;         // opening_id of the row; 0 for an opening without one
    int m_nGames = 0;
    int m_xWin = 0;
    int m_oWin = 0;
    std::vector<GAMEMOVE> m_gameMoves;  // m_moves parsed on the board; empty until used
    MoveNotation m_notation = GAME_NOTATION;
    bool m_goodForX = true;
    bool m_goodForO = true;

    Opening() = default;
    // Sets the fields and appends a copy to the game's opening list.
    Opening(BaseGame& game, std::string const& name, std::string const& moves, int id, int nGames, int xWin, int oWin,
            MoveNotation notation);

    // Parses m_moves into m_gameMoves once; a token that does not parse ends the list.
    void load(BaseBoard& board, BaseGame const& game);
    // Matches the current game's moves; on a match m_move is the opening's next move in
    // the board's orientation and its address is returned, else null.
    GAMEMOVE* isMatch();
    // The lowest transform under which `stored` has the from- and to-cell of `played`, else
    // IDENTITY when it has them as it stands; -1.
    int findIndex(BaseBoard const& board, BaseGame const& game, XMoveH const& played, GAMEMOVE const& stored) const;
    // Replaces the cells of `move` by their images under transform `index`.
    void transformMove(BaseBoard const& board, BaseGame const& game, GAMEMOVE& move, int index) const;
    // The i-th parsed move (no bounds test).
    GAMEMOVE* getMove(BaseGame const& game, int i);
    // m_moves := the moves played in the current game, in the game's notation.
    void fromGame(BaseGame const& game);
    // Appends the opening's XML element (name and move text escaped).
    void toString(std::stringstream& out) const;
};

// A game's opening list. Openings stay where they are while others are added or removed,
// so the game's pointers to its opening in use and its last opening stay valid.
using OpeningList = std::list<Opening>;

namespace zu {

// Fills the game's empty opening list from the table (ordered by name, active rows only).
// False for a game without openings, no store, no variant or a failed query.
bool loadOpenings(BaseGame& game);
// Stores a new opening for the game's variant: its new id, or 0 when the variant has that
// move text already, the name or move text is empty, or the store fails (logged).
int saveOpenings(BaseGame const& game, Opening const& opening);
// Writes the opening's xWin and oWin to its row.
bool updateOpening(Opening const& opening);
// Renames the row, then the opening; nothing changes when the store refuses.
bool renameOpening(Opening& opening, char const* name);
// Deletes the opening's row; the caller removes the opening from its list.
bool deleteOpening(Opening const& opening);
// Deletes every row of the game's variant and empties its opening list (the game's
// pointers into the list are cleared). Nothing changes for a game whose variant has no row.
bool deleteOpening(BaseGame& game);

}  // namespace zu
