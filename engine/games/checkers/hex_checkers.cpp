#include "engine/games/checkers/hex_checkers.h"

#include "base/myMessages.h"

HexDame::HexDame() : CheckersBase6(5, 9, 253, MSG_GAME_HEXDAME, 6) {}

PskovCheckers::PskovCheckers() : CheckersBase6(5, 9, 255, MSG_GAME_PSKOV_CHECKERS, 7) {}
