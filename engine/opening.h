// Openings: named lines of moves of a game variant, matched against the moves played under
// the board symmetries that the game allows. The store keeps their rows (store/opening.h).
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
    static constexpr MoveNotation GAME_NOTATION = NOTATION_INDEX;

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
