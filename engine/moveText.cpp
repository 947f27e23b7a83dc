// Move-list texts: writing the engine's history, replaying a text on the current game,
// and the small checks shared with the openings and the puzzles.
#include "engine/moveText.h"

#include <algorithm>
#include <cstring>
#include <sstream>
#include <string>

#include "engine/baseBoard.h"
#include "engine/baseGame.h"
#include "engine/cell.h"
#include "engine/xbase.h"
#include "engine/xengine.h"

// ---------------------------------------------------------------------------------------
// Writing

void XBase::movesToString(std::string& text) const
{
    text.clear();
    if (!m_pBoard || !m_pGame)
        return;
    std::stringstream out;
    const int count = std::min(m_engine.m_moveCount, XEngine::HISTORY_SIZE);
    for (int i = 0; i < count; ++i) {
        if (i > 0)
            out << ',';
        m_pBoard->toString(out, m_pGame->m_notation, m_engine.m_history[i]);
    }
    text = out.str();
}

void XBase::toString(char* buffer, int size, MoveNotation notation, XMoveH const& move) const
{
    if (!buffer || size <= 0)
        return;
    buffer[0] = '\0';
    if (!m_pBoard)
        return;
    std::stringstream out;
    m_pBoard->toString(out, notation, move);
    const std::string text = out.str();
    const std::size_t n = std::min(text.size(), static_cast<std::size_t>(size - 1));
    std::memcpy(buffer, text.data(), n);
    buffer[n] = '\0';
}

void BaseGame::saveGame()
{
    if (XBase* core = XBase::me())
        core->movesToString(m_moves);
}

void BaseGame::saveGameSetup()
{
    if (m_pBoard)
        m_pBoard->saveToString(m_setup, m_setupSide);
    saveGame();
}

// ---------------------------------------------------------------------------------------
// Checks

namespace zu {

bool isValidMove(BaseGame* game, CELL* from, CELL* to)
{
    if (!game || !to)
        return false;
    if (!from && game->m_moveKind == 1 && !game->m_dropsAllowed)
        return false;
    if (game->m_moveKind == 1 && from) {
        const STONE stone = from->m_stone;
        if (stone != STONE_X && stone != STONE_O)
            return false;
        game->onSelectCell(from, stone);
        if (to->m_available != CELL_AVAILABLE)
            return false;
    }
    if (to->m_available == CELL_NEVER_AVAILABLE)
        return false;
    return game->isValidMove(to, from);
}

MoveNotation checkNotation(char const* text, MoveNotation notation)
{
    if (notation == 3 || notation == 4 || notation == 5) {
        if (!text || text[0] < '1' || text[0] > '9')
            return 0;
    }
    return notation;
}

bool isEqual(GAMEMOVE const& a, XMove const& b) { return a.from == b.from && a.to == b.to; }

}  // namespace zu
