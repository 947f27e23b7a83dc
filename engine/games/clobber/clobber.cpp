#include "engine/games/clobber/clobber.h"

#include "base/myMessages.h"
#include "engine/baseBoard.h"
#include "engine/cell.h"
#include "engine/perft.h"
#include "engine/plainGame.h"
#include "engine/xengine.h"

namespace {

const int CLOBBER_SIZES[] = {4, 4, 5, 5, 6, 6, 7, 7, 8, 8, 0, 0};

}  // namespace

Clobber::Clobber()
{
    m_gameCode = 204;
    m_rows = 8;
    m_cols = 8;
    m_dimension = 4;
    m_sizes = CLOBBER_SIZES;
    m_gameGroup = group_STALEMATE;
    m_name = MSG_GAME_CLOBBER;
    m_moveKind = MOVES_FROM_TO;
    m_notation = NOTATION_ALGEBRAIC;
    m_opponentTarget = true;
    m_occupiedTarget = true;
    m_optionsMenu = true;
    m_markStyle = MARK_OCCUPIED;
    m_levelCount = 2;
    m_rulesKey = "clobber_move";
    m_infoKey = "clobber_history";
    m_goalKey = "clobber_goal";
    m_helpPage = "clobber";
    m_wikiPage = "Clobber";
    m_webSearch = "game clobber";
}

void Clobber::onInit() { m_pEngine = XEngine::pMe; }

void Clobber::onBegin(bool)
{
    m_ownTarget = m_cannibal;
    if (!m_pBoard)
        return;
    for (int i = 0; i < m_pBoard->m_count; ++i) {
        CELL& c = m_pBoard->m_cells[i];
        c.m_stone = m_startLayout == FACE_OFF ? c.m_col % 2 : (c.m_row + c.m_col) % 2;
        c.m_type = 0;
    }
}

bool Clobber::isTarget(CELL const* from, CELL const* to) const
{
    if (!from || !to || (from->m_stone != 0 && from->m_stone != 1))
        return false;
    return to->m_stone == (from->m_stone ^ 1) || (m_cannibal && to->m_stone == from->m_stone);
}

Clobber::Counts Clobber::countAvailableStones() const
{
    Counts n;
    for (int i = 0; m_pBoard && i < m_pBoard->m_count; ++i) {
        CELL const& c = m_pBoard->m_cells[i];
        if (c.m_stone != 0 && c.m_stone != 1)
            continue;
        int targets = 0;
        for (int d = 0; d < 4; ++d)
            targets += isTarget(&c, c.m_next[d]);
        if (targets > 0)
            n.captures[c.m_stone] += targets;
        else
            ++n.idle[c.m_stone];
    }
    return n;
}

bool Clobber::hasCapture(STONE side) const
{
    for (int i = 0; m_pBoard && i < m_pBoard->m_count; ++i) {
        CELL const& c = m_pBoard->m_cells[i];
        if (c.m_stone == side)
            for (int d = 0; d < 4; ++d)
                if (isTarget(&c, c.m_next[d]))
                    return true;
    }
    return false;
}

void Clobber::legalMoves(STONE side, zu::MoveList& out) const
{
    for (int i = 0; m_pBoard && i < m_pBoard->m_count; ++i) {
        CELL const& c = m_pBoard->m_cells[i];
        if (c.m_stone != side)
            continue;
        for (int d = 0; d < 4; ++d)
            if (isTarget(&c, c.m_next[d]))
                out.add(c.m_next[d]->m_index, i);
    }
}

MoveCode Clobber::onMove(MOVE_TYPE type, CELL* to, CELL* from)
{
    bool adjacent = false;
    for (int d = 0; from && d < 4; ++d)
        adjacent = adjacent || from->m_next[d] == to;
    if (!m_pBoard || !adjacent || !isTarget(from, to) || (m_pEngine && from->m_stone != m_pEngine->m_side)) {
        if (type == MOVE_REAL && m_pBoard)
            m_pBoard->setPrompt(MSG_INVALID_MOVE, true, 0);
        return MOVE_REJECTED;
    }
    const STONE mover = from->m_stone;
    const STONE opponent = mover ^ 1;
    if (type == MOVE_CLASSIFY || type == MOVE_SEARCH) {
        m_pBoard->toStack(from);
        m_pBoard->toStack(to);
    }
    to->m_stone = mover;
    to->m_type = 0;
    from->m_stone = STONE_FREE;
    from->m_type = 0;
    if (!hasCapture(opponent))
        return MOVE_WON;
    if (type != MOVE_CLASSIFY)
        return MOVE_DONE;
    const Counts n = countAvailableStones();
    m_moveValue = 10.0 * (n.idle[mover] - n.idle[opponent]) + (n.captures[mover] - n.captures[opponent]);
    m_forcing = 0;
    return MOVE_DONE;
}

int Clobber::getListMoves(GAMEMOVE* list, STONE side)
{
    if (!m_pBoard || !m_pEngine)
        return 0;
    return zu::listLegalMoves(*this, *m_pEngine, list, side);
}

int Clobber::onSelectCell(CELL* cell, STONE)
{
    if (!m_pBoard)
        return 0;
    m_pBoard->setAvailable(CELL_NOT_AVAILABLE, true);
    int marked = 0;
    if (cell)
        for (int d = 0; d < 4; ++d)
            if (isTarget(cell, cell->m_next[d])) {
                cell->m_next[d]->m_available = CELL_AVAILABLE;
                ++marked;
            }
    return marked;
}

// Stones of both sides and free cells only, and the side to move has a capture.
bool Clobber::isSetupModeDone()
{
    if (!m_pBoard)
        return false;
    for (int i = 0; i < m_pBoard->m_count; ++i) {
        const STONE s = m_pBoard->m_cells[i].m_stone;
        if (s != 0 && s != 1 && s != STONE_FREE)
            return false;
    }
    const STONE side = zu::setupSideToMove(*this);
    return hasCapture(side);
}

// ---------------------------------------------------------------------------------------
// Layout and cannibal switch: sub code bit 0 the layout, bit 1 cannibal clobber

int Clobber::getSubCode() const { return m_startLayout | (m_cannibal ? CANNIBAL : 0); }

void Clobber::setSubCode(int code)
{
    if (code < 0 || code > (FACE_OFF | CANNIBAL))
        return;  // not a value the menus give
    m_startLayout = code & FACE_OFF;
    m_cannibal = (code & CANNIBAL) != 0;
    m_ownTarget = m_cannibal;
}

MyMenuP* Clobber::getGameMenu()
{
    if (!m_menuBuilt) {
        m_menuBuilt = true;
        createSizeMenu(m_sizeMenu, true, true);
        m_layoutMenu.addItem("Alternate");
        m_layoutMenu.addItem("FaceOff");
        m_layoutMenu.addItem(MSG_BACK);
        m_layoutMenu.addItem(MSG_CANCEL);
        for (int code : {MSG_YES, MSG_NO, MSG_BACK, MSG_CANCEL})
            m_cannibalMenu.addItem(code);
        m_gameMenu.addItem(MSG_BOARD_SIZE, &m_sizeMenu);
        m_gameMenu.addItem(MSG_RULES, &m_layoutMenu);
        m_gameMenu.addItem("Cannibal Clobber", &m_cannibalMenu);
        m_gameMenu.addItem(MSG_CANCEL);
    }
    setGameMenu();
    return &m_gameMenu;
}

void Clobber::setGameMenu()
{
    if (!m_menuBuilt)
        return;
    createSizeMenu(m_sizeMenu, false, true);
    m_layoutMenu.m_items[0].m_selected = m_startLayout == ALTERNATE;
    m_layoutMenu.m_items[1].m_selected = m_startLayout == FACE_OFF;
    m_cannibalMenu.m_items[0].m_selected = m_cannibal;
    m_cannibalMenu.m_items[1].m_selected = !m_cannibal;
}

int Clobber::onCommand(int, MenuItem* item)
{
    // The menu that holds the item, else the one shown.
    MyMenuP* menu = item && item->m_menu ? item->m_menu : MyMenuP::s_me;
    if (!item)
        return COMMAND_NOT_MINE;
    const int position = static_cast<int>(item - (menu ? menu->m_items : item));
    if (menu == &m_cannibalMenu) {
        // Taking own stones changes what every stone may do: a new game.
        if ((position == 0 || position == 1) && m_cannibal != (position == 0) && mayStartNewGame()) {
            m_cannibal = position == 0;
            m_ownTarget = m_cannibal;
            setGameMenu();
            if (m_pEngine && m_pEngine->m_game == this && !m_pEngine->isBusy())
                m_pEngine->startNewGame();
        }
        return COMMAND_DONE;
    }
    if (menu == &m_layoutMenu && (position == 0 || position == 1) && position != m_startLayout && mayStartNewGame()) {
        m_startLayout = position;
        setGameMenu();
        if (m_pEngine && m_pEngine->m_game == this && !m_pEngine->isBusy())
            m_pEngine->startNewGame();
    }
    return COMMAND_NOT_MINE;
}

std::uint64_t Clobber::perftTurns(STONE side, int depth) { return zu::countTurns(*this, side, depth); }
