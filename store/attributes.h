// The user's settings and every game's state across runs: the application attributes
// (players, colour scheme, sound, thinking time), one row per game (level, board size,
// variant, the game in progress with its set-up and clocks), the current game, the
// games' own named attributes, and generated sudoku puzzles.
#pragma once

#include <string>

#include "engine/storedSettings.h"

class BaseGame;

namespace zu {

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
// The stored application attributes.
NamedValues readAppAttributes();
// Every stored game row, the application attributes and the registered games' own
// attributes, for the core to apply (zu::applyStoredSettings). Nothing is read when the
// game rows cannot be read.
StoredSettings readAttributes();
// The registered game recorded as current; null when there is none. Changes nothing.
BaseGame* setCurrentGame();
// Stores a generated puzzle unless it is stored already.
void saveSudoku(char const* puzzle, char const* solution, int freeCells);

}  // namespace zu
