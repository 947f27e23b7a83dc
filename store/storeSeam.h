// The game store behind the framework's store interface (engine/gameStore.h).
#pragma once

namespace zu {

// Makes the SQLite store the one the framework and the games use.
void installGameStore();

}  // namespace zu
