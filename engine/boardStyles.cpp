/*
 * Reads and replaces the current board styles through the Installed<BoardStyles> holder.
 */
#include "engine/boardStyles.h"

#include "engine/installed.h"

namespace zu {

BoardStyles& boardStyles() { return Installed<BoardStyles>::get(); }
void setBoardStyles(BoardStyles* styles) { Installed<BoardStyles>::set(styles); }

}  // namespace zu
