/*
 * Picks out the registered games that can count positions and brings one of them to a chosen
 * start. findPerftGame searches the list that perftGames builds; preparePerft then selects the
 * game, builds its board, begins it and loads a position if one is given. It works on the shared
 * XBase and engine state, and a failure after setGame does not bring back the previous game.
 */
#include "engine/perft.h"

#include <cstring>

#include "engine/baseBoard.h"
#include "engine/baseGame.h"
#include "engine/xbase.h"
#include "engine/xengine.h"

namespace zu {

std::vector<BaseGame*> perftGames()
{
    std::vector<BaseGame*> games;
    // The first null slot ends the scan, so a game behind a gap would not be found.
    for (int i = 0; i < BaseGame::MAX_GAMES && BaseGame::m_pGames[i]; ++i)
        if (BaseGame::m_pGames[i]->hasPerft())
            games.push_back(BaseGame::m_pGames[i]);
    return games;
}

BaseGame* findPerftGame(char const* className)
{
    if (!className)
        return nullptr;
    for (BaseGame* game : perftGames())
        if (game->className() == className)
            return game;
    return nullptr;
}

bool preparePerft(BaseGame& game, char const* position, STONE& side, std::string& why)
{
    XBase* core = XBase::me();
    if (!core || !core->m_pBoard) {
        why = "no board";
        return false;
    }
    core->setGame(&game);
    BaseBoard& board = *core->m_pBoard;
    if (!board.initBoard(game)) {
        why = "the board cannot be built";
        return false;
    }
    game.onInit();
    board.m_setupState = 0;
    game.onBegin(false);
    side = 0;
    if (XEngine::pMe)
        XEngine::pMe->m_side = 0;
    if (position && *position && game.readsPerftText())
        return game.setPerftText(position, side, why);
    if (position && *position) {
        // One side letter plus one character per cell: a board of 9 cells takes exactly 10
        // characters.
        if (std::strlen(position) != static_cast<std::size_t>(board.m_count) + 1 ||
            (position[0] != 'x' && position[0] != 'o')) {
            why = "a position is the side letter x or o and one character per cell";
            return false;
        }
        board.loadFromString(position);
        side = position[0] == 'x' ? 0 : 1;
        board.m_setupState = 2;
        // Clears a reason left by an earlier refusal, which could otherwise be reported for this
        // position.
        game.m_setupRefusal.clear();
        if (!game.isSetupModeDone()) {
            why = game.m_setupRefusal.empty() ? "the game refuses the position" : game.m_setupRefusal;
            return false;
        }
        // The game's own record follows the position, as after a set-up.
        game.onSetupModeEnd();
    }
    return true;
}

}  // namespace zu
