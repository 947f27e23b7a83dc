/*
 * Runs a game in which each side drops one stone and then moves it in two parts at right angles,
 * closing the cells it leaves. The board's cells show stones and barriers, while m_stone, m_phase
 * and m_direction record where each stone is and how far a move has come. forParts generates the
 * steps; analyzeMove counts them, hasWholeMove chains two of them, and legalMoves and isPart
 * filter them. onMove changes cells and record together, so savePosition and restPosition must
 * carry the record when a search takes cells back.
 */
#include "engine/games/barrier/barrier.h"

#include <cstdlib>

#include "base/myMessages.h"
#include "engine/baseBoard.h"
#include "engine/cell.h"
#include "engine/perft.h"
#include "engine/plainGame.h"

namespace {

// Rows and columns in pairs, closed by a pair of zeros. m_sizes points at this array, so it has to
// live as long as the game object.
const int BARRIER_SIZES[] = {7, 7, 8, 8, 9, 9, 10, 10, 0, 0};

}  // namespace

Barrier::Barrier()
{
    m_gameCode = 207;
    m_rows = 7;
    m_cols = 7;
    m_dimension = 8;
    m_sizes = BARRIER_SIZES;
    m_layout = LAYOUT_GRID;
    m_gameGroup = group_STALEMATE;
    m_name = MSG_GAME_BARRIER;
    m_moveKind = MOVES_FROM_TO;
    m_notation = NOTATION_ALGEBRAIC;
    m_levelCount = 9;
    m_optionsMenu = true;
    m_markStyle = MARK_FREE;
    m_rulesKey = "barrier_move";
    m_infoKey = "barrier_history";
    m_goalKey = "barrier_goal";
    m_showStoneTotal = false;  // no piece is ever taken: the end page counts none
    m_helpPage = "barrier";
    m_webSearch = "Barrier board game";
}

void Barrier::onInit() { m_pEngine = XEngine::pMe; }

// Forgets both stones, so a game opens with the drops; onMove switches m_moveKind to MOVES_FROM_TO
// once both are down.
void Barrier::onBegin(bool)
{
    m_stone[0] = m_stone[1] = -1;
    m_phase = 0;
    m_direction = 0;
    m_moveKind = MOVES_PLACE;
}

// legalMoves and hasWholeMove read a null result as a stone not yet placed, which m_stone records
// as -1.
CELL* Barrier::stoneOf(STONE side) const
{
    if (!m_pBoard || (side != 0 && side != 1))
        return nullptr;
    return m_pBoard->cell(m_stone[side]);
}

// Decides whether a two-cell part may pass over the cell, not whether it may end there.
bool Barrier::passable(CELL const* c) const
{
    if (c->m_stone == STONE_FREE)
        return true;
    if (c->m_stone == 0 || c->m_stone == 1)
        return m_jumpStone;
    return c->m_stone == STONE_CLOSED && m_jumpBarrier;
}

// Walks directions 0 to 3, where d >> 1 is the axis: 0 and 1 share one, 2 and 3 the other. Phase 0
// yields both lengths, phase 1 two-cell parts, phase 2 one-cell parts, so a move ends up with one
// part of each length. With phase 1 and direction 2, for example, just directions 0 and 1 are
// tried, giving at most two targets.
template <class F> void Barrier::forParts(CELL const* stone, int phase, int direction, F f) const
{
    for (int d = 0; d < 4; ++d) {
        if (phase != 0 && (d >> 1) == (direction >> 1))
            continue;  // the second part goes at right angles to the first
        CELL* n = stone->m_next[d];
        if (!n)
            continue;
        if (phase != 1 && n->m_stone == STONE_FREE)
            f(n, 1, d);
        if (phase != 2 && passable(n)) {
            CELL* beyond = n->m_next[d];
            if (beyond && beyond->m_stone == STONE_FREE)
                f(beyond, 2, d);
        }
    }
}

Barrier::Parts Barrier::analyzeMove(CELL const* stone, int phase, int direction) const
{
    Parts p;
    if (!stone)
        return p;
    // Free neighbours are counted whatever the phase, but a phase of 1 leaves p.one at 0 and a
    // phase of 2 leaves p.two at 0.
    p.free = stone->countKingMoves();
    forParts(stone, phase, direction, [&](CELL*, int length, int) { ++(length == 1 ? p.one : p.two); });
    return p;
}

bool Barrier::hasWholeMove(CELL const* stone) const
{
    if (!stone)
        return false;
    // The cells the first part leaves behind lie on its own axis, which the second part
    // never crosses: the board as it stands decides.
    bool found = false;
    // The length of each first part is passed on as the phase of the second. forParts has no early
    // exit, so found spares the remaining first parts their inner walk.
    forParts(stone, 0, 0, [&](CELL* target, int length, int d) {
        if (!found)
            forParts(target, length, d, [&](CELL*, int, int) { found = true; });
    });
    return found;
}

void Barrier::legalMoves(STONE side, zu::MoveList& out) const
{
    if (!m_pBoard || (side != 0 && side != 1))
        return;
    CELL const* stone = stoneOf(side);
    // Side 1 may drop once stone 0 is on the board, which fixes the order of the drops.
    if (!stone) {
        if (m_phase == 0 && (side == 0 || m_stone[0] >= 0))
            for (int i = 0; i < m_pBoard->m_count; ++i)
                if (m_pBoard->m_cells[i].m_stone == STONE_FREE)
                    out.add(i, -1);
        return;
    }
    // A first part is listed if some second part can follow it, so a player cannot get stuck in
    // the middle of a move. A second part needs no such test.
    forParts(stone, m_phase, m_direction, [&](CELL* target, int length, int d) {
        bool followed = m_phase != 0;
        if (!followed)
            forParts(target, length, d, [&](CELL*, int, int) { followed = true; });
        if (followed)
            out.add(target->m_index, stone->m_index);
    });
}

// Applies the same test as legalMoves to a single target, so that onMove accepts what is listed.
// length and direction are written on success alone.
bool Barrier::isPart(CELL const* stone, CELL const* to, int& length, int& direction) const
{
    bool found = false;
    forParts(stone, m_phase, m_direction, [&](CELL* target, int len, int d) {
        if (target != to || found)
            return;
        bool followed = m_phase != 0;
        if (!followed)
            forParts(target, len, d, [&](CELL*, int, int) { followed = true; });
        if (followed) {
            found = true;
            length = len;
            direction = d;
        }
    });
    return found;
}

// Handles a drop while the mover's stone is unplaced, otherwise one part of a move. MOVE_CLASSIFY
// leaves the record alone, and MOVE_SEARCH stacks cells before they are written. MOVE_AGAIN means
// the same side still owes its second part.
MoveCode Barrier::onMove(MOVE_TYPE type, CELL* to, CELL* from)
{
    if (!m_pBoard || !m_pEngine || !to)
        return MOVE_REJECTED;
    const STONE mover = m_pEngine->m_side;
    if (mover != 0 && mover != 1)
        return MOVE_REJECTED;
    const STONE opponent = mover ^ 1;

    // The drops.
    if (m_stone[mover] < 0) {
        if (from || to->m_stone != STONE_FREE || m_phase != 0 || (mover == 1 && m_stone[0] < 0)) {
            if (type == MOVE_REAL)
                m_pBoard->setPrompt(MSG_INVALID_MOVE, true, 0);
            return MOVE_REJECTED;
        }
        // A drop is valued without touching the board: the cell drawn in getListMoves gets 10 and
        // class 0, another cell gets 0 and class 1.
        if (type == MOVE_CLASSIFY) {
            m_moveValue = to->m_index == m_placeCell ? 10 : 0;
            m_moveClass = to->m_index == m_placeCell ? 0 : 1;
            m_forcing = 0;
            return MOVE_DONE;
        }
        if (type == MOVE_SEARCH)
            m_pBoard->toStack(to);
        to->m_stone = mover;
        to->m_type = 0;
        m_stone[mover] = to->m_index;
        m_phase = 0;
        // After side 0's drop stone 1 is still -1 and nothing is tested. After side 1's drop the
        // opponent is side 0, which moves next.
        if (m_stone[opponent] >= 0) {
            m_moveKind = MOVES_FROM_TO;
            // The side that moves first must have a whole move.
            if (!hasWholeMove(stoneOf(opponent)))
                return MOVE_WON;
        }
        return MOVE_DONE;
    }

    // The parts of a move.
    CELL* stone = stoneOf(mover);
    int length = 0, direction = 0;
    if (from != stone || !isPart(stone, to, length, direction)) {
        if (type == MOVE_REAL)
            m_pBoard->setPrompt(MSG_INVALID_MOVE, true, 0);
        return MOVE_REJECTED;
    }
    CELL* middle = length == 2 ? from->m_next[direction] : nullptr;
    // A jumped cell becomes a barrier if it was free; a jumped stone or barrier stays as it is.
    const bool blockMiddle = middle && middle->m_stone == STONE_FREE;
    if (type == MOVE_CLASSIFY || type == MOVE_SEARCH) {
        m_pBoard->toStack(from);
        m_pBoard->toStack(to);
        if (blockMiddle)
            m_pBoard->toStack(middle);
    }
    // Even a valuation writes the cells, because the analysis below reads the position after the
    // part. m_stone still holds the old cell here, hence the calls with to instead of
    // stoneOf(mover).
    from->m_stone = STONE_CLOSED;
    from->m_type = 0;
    to->m_stone = mover;
    to->m_type = 0;
    if (blockMiddle)
        middle->m_stone = STONE_CLOSED;
    // A first part leaves its length as the new phase; a second part returns it to 0.
    const int phase = m_phase == 0 ? length : 0;

    MoveCode code;
    CELL* other = stoneOf(opponent);
    if (phase != 0) {
        // After a one-cell part a two-cell part must be available, and the reverse. The opponent
        // is tested as well, so a first part that leaves that side no whole move wins without the
        // second.
        const Parts own = analyzeMove(to, phase, direction);
        if ((phase == 1 ? own.two : own.one) == 0)
            code = MOVE_LOST;
        else
            code = hasWholeMove(other) ? MOVE_AGAIN : MOVE_WON;
    } else {
        code = hasWholeMove(other) ? MOVE_DONE : MOVE_WON;
    }

    if (type == MOVE_CLASSIFY) {
        const Parts own = analyzeMove(to, phase, direction);
        const Parts theirs = analyzeMove(other, 0, 0);
        // Own counts 0, 2 and 5 against 3, 2 and 4 give 20 * -3 + 20 * 0 + 10 * 1 = -50. The own
        // counts follow the new phase, while the opponent's are for a fresh move.
        m_moveValue = 20.0 * (own.one - theirs.one) + 20.0 * (own.two - theirs.two) + 10.0 * (own.free - theirs.free);
        m_forcing = 0;
        // The driver takes the cells back from the change stack.
        return code;
    }
    m_phase = phase;
    m_direction = direction;
    m_stone[mover] = to->m_index;
    return code;
}

int Barrier::getListMoves(GAMEMOVE* list, STONE side)
{
    if (!m_pBoard || !m_pEngine)
        return 0;
    // Draws one free cell for onMove to favour. The count comes first because the draw repeats
    // until it hits a free cell and would not end on a full board.
    if (m_stone[side] < 0) {
        int free = 0;
        for (int i = 0; i < m_pBoard->m_count; ++i)
            free += m_pBoard->m_cells[i].m_stone == STONE_FREE;
        if (free == 0)
            return 0;
        do
            m_placeCell = std::rand() % m_pBoard->m_count;
        while (m_pBoard->m_cells[m_placeCell].m_stone != STONE_FREE);
    }
    return zu::listLegalMoves(*this, *m_pEngine, list, side);
}

int Barrier::onSelectCell(CELL* cell, STONE side)
{
    if (!m_pBoard || (side != 0 && side != 1))
        return 0;
    // A drop goes on any free cell: those are marked with nothing chosen.
    if (m_stone[side] < 0)
        return zu::markLegalTargets(*this, side, true);
    // In the middle of a move the stone stays chosen for its second part.
    if (m_phase != 0 && stoneOf(side))
        m_pBoard->m_from = stoneOf(side);
    CELL* const stone = stoneOf(side);
    // In phase 0 the click must be on the stone itself; after a first part any click keeps the
    // stone chosen.
    const bool chosen = stone && (m_phase != 0 || cell == stone);
    return zu::markPieceTargets(*this, side, true, chosen ? stone : nullptr);
}

bool Barrier::onDoubleSelectCell(CELL*, STONE) { return m_phase != 0; }

void Barrier::savePosition(int depth)
{
    if (depth < 0 || depth >= XEngine::LEVELS)
        return;
    Saved& s = m_saved[depth];
    s.stone[0] = m_stone[0];
    s.stone[1] = m_stone[1];
    s.phase = m_phase;
    s.direction = m_direction;
}

void Barrier::restPosition(int depth)
{
    if (depth < 0 || depth >= XEngine::LEVELS)
        return;
    Saved const& s = m_saved[depth];
    m_stone[0] = s.stone[0];
    m_stone[1] = s.stone[1];
    m_phase = s.phase;
    m_direction = s.direction;
    // Derived rather than saved: the two stone cells are enough to tell drops from moves.
    m_moveKind = m_stone[0] >= 0 && m_stone[1] >= 0 ? MOVES_FROM_TO : MOVES_PLACE;
}

// A set-up position holds one stone of each side (or none yet, or only the first side's),
// barriers and free cells; the side to move must have a whole move.
bool Barrier::isSetupModeDone()
{
    if (!m_pBoard)
        return false;
    int count[2] = {0, 0};
    int at[2] = {-1, -1};
    for (int i = 0; i < m_pBoard->m_count; ++i) {
        const STONE s = m_pBoard->m_cells[i].m_stone;
        if (s == 0 || s == 1) {
            ++count[s];
            at[s] = i;
        } else if (s != STONE_FREE && s != STONE_CLOSED) {
            return false;
        }
    }
    if (count[0] > 1 || count[1] > 1)
        return false;
    const STONE side = zu::setupSideToMove(*this);
    // Two cases pass with a stone missing: no stones and side 0 to move, or stone 0 alone and side
    // 1 to move. Stone 1 alone is refused, since side 0 drops first.
    if (count[0] == 0 || count[1] == 0)
        return count[side] == 0 && (side == 0 || count[0] == 1) && count[1] == 0;
    // The waiting side's stone is tested as well as the mover's.
    return hasWholeMove(m_pBoard->cell(at[side])) && hasWholeMove(m_pBoard->cell(at[side ^ 1]));
}

// Rebuilds the record from the cells, relying on isSetupModeDone having admitted at most one stone
// a side. Play resumes at the start of a move, so the phase is 0.
void Barrier::onSetupModeEnd()
{
    m_stone[0] = m_stone[1] = -1;
    for (int i = 0; m_pBoard && i < m_pBoard->m_count; ++i) {
        const STONE s = m_pBoard->m_cells[i].m_stone;
        if (s == 0 || s == 1)
            m_stone[s] = i;
    }
    m_phase = 0;
    m_direction = 0;
    m_moveKind = m_stone[0] >= 0 && m_stone[1] >= 0 ? MOVES_FROM_TO : MOVES_PLACE;
}

// ---------------------------------------------------------------------------------------
// The two switches

int Barrier::getSubCode() const { return (m_jumpBarrier ? 0 : NO_JUMP_BARRIER) | (m_jumpStone ? 0 : NO_JUMP_STONE); }

// The bits say what is off: 0 turns both jumps on, 6 turns both off, and 2 leaves jumps over
// stones on. A code with another bit changes neither switch.
void Barrier::setSubCode(int code)
{
    if (code & ~(NO_JUMP_BARRIER | NO_JUMP_STONE))
        return;  // not a value the menus give
    m_jumpBarrier = (code & NO_JUMP_BARRIER) == 0;
    m_jumpStone = (code & NO_JUMP_STONE) == 0;
}

MyMenuP* Barrier::getGameMenu()
{
    // Built on first use. Yes and No must stay at positions 0 and 1, because setGameMenu and
    // onCommand address them by position.
    if (!m_menuBuilt) {
        m_menuBuilt = true;
        for (MyMenuP* m : {&m_barrierMenu, &m_stoneMenu})
            for (int code : {MSG_YES, MSG_NO, MSG_BACK, MSG_CANCEL})
                m->addItem(code);
        createSizeMenu(m_sizeMenu, true, true);
        m_gameMenu.addItem(MSG_JUMP_OVER_BLOCK, &m_barrierMenu);
        m_gameMenu.addItem(MSG_JUMP_OVER_STONE, &m_stoneMenu);
        m_gameMenu.addItem(MSG_BOARD_SIZE, &m_sizeMenu);
        m_gameMenu.addItem(MSG_BACK);
        m_gameMenu.addItem(MSG_CANCEL);
    }
    setGameMenu();
    return &m_gameMenu;
}

void Barrier::setGameMenu()
{
    if (!m_menuBuilt)
        return;
    m_barrierMenu.m_items[0].m_selected = m_jumpBarrier;
    m_barrierMenu.m_items[1].m_selected = !m_jumpBarrier;
    m_stoneMenu.m_items[0].m_selected = m_jumpStone;
    m_stoneMenu.m_items[1].m_selected = !m_jumpStone;
    createSizeMenu(m_sizeMenu, false, true);
}

int Barrier::onCommand(int, MenuItem* item)
{
    // The menu that holds the item, else the one shown.
    MyMenuP* menu = item && item->m_menu ? item->m_menu : MyMenuP::s_me;
    if (!item || (menu != &m_barrierMenu && menu != &m_stoneMenu))
        return COMMAND_NOT_MINE;
    // The offset is meaningful because the item lies in this menu's own array. Back and Cancel, at
    // 2 and 3, change no switch but still count as handled.
    const int position = static_cast<int>(item - menu->m_items);
    if (position == 0 || position == 1) {
        bool& flag = menu == &m_barrierMenu ? m_jumpBarrier : m_jumpStone;
        flag = position == 0;
        setGameMenu();
    }
    return COMMAND_DONE;
}

std::uint64_t Barrier::perftTurns(STONE side, int depth) { return zu::countTurns(*this, side, depth); }
