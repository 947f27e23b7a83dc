// The evaluation-weight store: a game's evaluation attributes, one value per side, kept per
// variant in tblGameEA and identified by their position in the game's list.
#pragma once

class BaseGame;

namespace zu {

// Sets the values of the game's attributes from the stored rows of its variant; rows past
// the end of the list are passed over. Creates no variant. False when the store cannot be
// read (the attributes stay as they are).
bool loadGameEA(BaseGame& game);
// Stores every attribute's two values for the game's variant: a row per position, added
// when missing, else updated (the stored name stays). All or nothing.
bool saveGameEA(BaseGame const& game);

}  // namespace zu
