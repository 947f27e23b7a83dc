// A cell of the current board found by its name in the current game's notation.
#pragma once

#include <sstream>

#include "engine/baseBoard.h"
#include "engine/baseGame.h"
#include "engine/cell.h"
#include "engine/xbase.h"

namespace windowtest {

// The cell that the current game's notation names so; null when none does.
inline CELL* cellNamed(char const* name)
{
    BaseGame* g = XBase::me()->getGame();
    BaseBoard& b = *XBase::me()->m_pBoard;
    for (int i = 0; i < b.m_count; ++i) {
        std::stringstream out;
        b.m_cells[i].toString(out, g->m_notation);
        if (out.str() == name)
            return &b.m_cells[i];
    }
    return nullptr;
}

}  // namespace windowtest
