// The rows of the openings in tblOpenings.
#pragma once

#include "engine/opening.h"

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
