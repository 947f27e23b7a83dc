// What a game asks of the store through BaseGame (its own attributes, the position statistics).
#include "engine/baseGame.h"
#include "engine/gameStore.h"

void BaseGame::storeGameAttr(char const* name, char const* value) const
{
    zu::gameStore().saveGameAttr(this, name, value);
}

int BaseGame::storedPositionValue(STONE side) const { return zu::gameStore().evaluatePosition(side); }
