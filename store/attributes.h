// The user's settings and every game's state across runs: the application attributes
// (players, colour scheme, sound, thinking time), one row per game (level, board size,
// variant, the game in progress with its set-up and clocks), the current game, the
// games' own named attributes, and generated sudoku puzzles.
#pragma once

#include <string>

class BaseGame;

namespace zu {

// The longest thinking time the window offers, in seconds; a stored time from 1 up to
// this is applied at the next start.
constexpr int MAX_THINKING_TIME = 600;

// Saves the application attributes, the current game and every registered game in one
// write. Opens the connection itself and closes it at the end.
void saveAttributes();
// One row of the application attributes, inserted or updated.
void saveAppAttribute(std::string const& name, std::string const& value);
// Records the game as the current one.
void saveCurrentGame(BaseGame const* game);
// The game's row (added when missing), its external engine and its own attributes.
void saveAttributes(BaseGame const* game);
// One named attribute of a game, inserted or updated.
void saveGameAttr(BaseGame const* game, char const* name, char const* value);
// Applies every stored application attribute.
void loadAppAttributes();
// Applies every stored game row, then the application attributes, then the games' own
// attributes. Nothing at all is applied when the game rows cannot be read.
void loadAttributes();
// The registered game recorded as current; null when there is none. Changes nothing.
BaseGame* setCurrentGame();
// Stores a generated puzzle unless it is stored already.
void saveSudoku(char const* puzzle, char const* solution, int freeCells);

}  // namespace zu
