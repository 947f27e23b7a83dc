// Position records given as text, and the puzzle record of the chess server's puzzle bot.
#pragma once

#include <string>
#include <vector>

#include "engine/gameMove.h"
#include "engine/zuTypes.h"

class BaseGame;

// A position record decoded from a text of ":"-separated fields: first number, game code,
// sub-code, second number, rows, cols, level, thinking time (seconds), notation, set-up
// position string ("_" for none), moves. The moves field is what follows the last ":";
// fields after the tenth ":" are dropped.
class GamePos {
public:
    void decode(char const* text);
    // Makes the record's game current with its level, variant, size and thinking time, and
    // replays the moves after a new game; false when no registered game has the code.
    bool apply();
    // The record's notation when it is below 4, else the game's (0 without a game).
    MoveNotation getNotation() const;

    std::string m_moves;
    std::string m_setup;
    std::string m_comment;
    GAME_CODE m_gameCode = 0;
    int m_first = 0;   // stored, not used
    int m_second = 0;  // stored, not used
    int m_subCode = 0;
    int m_rows = 0, m_cols = 0;
    int m_level = 0;
    int m_time = 0;  // computer thinking time in seconds
    int m_notation = 0;
    BaseGame* m_game = nullptr;  // the registered game of the code, set by apply
};

// A puzzle with its solution, read into moves that the engine's history is compared with.
class XPuzzle {
public:
    void clear();
    // Stores the solution and reads its moves (separated by blanks and commas) on the
    // current board; NOTATION_INDEX means the notation of the puzzle's own game. Reading stops
    // after the first move that cannot be read, which still counts as a step.
    void setSolution(char const* text, MoveNotation notation);
    // Leading steps whose cells equal the moves recorded at the same places of the history.
    int solvedSteps() const;

    GAME_CODE m_gameCode = 0;
    std::string m_description;  // kept for the chess server client (HTML)
    std::string m_text;         // kept for the chess server client
    std::string m_solution;
    int m_stepCount = 0;
    std::vector<XMove> m_steps;
};
