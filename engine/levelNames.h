// Names of the playing levels, as the Level menu and the window show them.
#pragma once

class BaseGame;

namespace zu {

// The text of message 179 + level; the empty text outside the 17 level names.
char const* getLevelName(int level);
// The name of level index `level` of a game, chosen by the game's level count so that
// games with few levels spread over the whole range of names. The empty text for an index
// beyond the game's table.
char const* getLevelName(BaseGame const& game, int level);

}  // namespace zu
