/*
 * Runs a line-moving game with numbered stones, where captures are remembered by number. The cells
 * hold side and number; m_stones repeats the sides as bit sets, and m_captured and m_run score
 * what was taken. targetCells supplies the destinations for getListMoves, onSelectCell and the
 * legality check in onMove. A classifying move changes only the sets and scores and puts them
 * back, while other accepted moves change the cells too. onBegin needs a board and fills both
 * forms of the state before moves are listed.
 */
#include "engine/games/loa/foa.h"

#include <algorithm>
#include <sstream>

#include "base/myMessages.h"
#include "engine/baseBoard.h"
#include "engine/cell.h"
#include "engine/games/loa/loa.h"
#include "engine/plainGame.h"

namespace {

inline std::uint64_t bit(int i) { return std::uint64_t(1) << i; }

// Row and column of stones 1 to 12 of side 0, in number order. Side 1 stands half a turn round:
// stone 1 is at (2, 4) for side 0 and at (7 - 2, 7 - 4) = (5, 3) for side 1.
constexpr int START[Foa::STONES][2] = {{2, 4}, {2, 5}, {2, 6}, {2, 7}, {0, 4}, {0, 5},
                                       {0, 6}, {0, 7}, {1, 0}, {1, 1}, {1, 2}, {1, 3}};

int stonesAround(CELL const& c)
{
    int n = 0;
    for (int d = 0; d < 8; ++d)
        n += c.m_next[d] && (c.m_next[d]->m_stone == 0 || c.m_next[d]->m_stone == 1);
    return n;
}

}  // namespace

Foa::Foa()
{
    m_gameCode = 264;
    m_name = MSG_GAME_FOA;
    m_gameGroup = group_MISC;
    m_rows = m_cols = 8;
    m_moveKind = MOVES_FROM_TO;
    m_notation = NOTATION_ALGEBRAIC;
    m_pieceFamily = PIECES_FOA;
    m_opponentTarget = true;
    m_occupiedTarget = true;
    m_mirrorRows = m_mirrorCols = true;
    m_optionsMenu = false;
    m_levelCount = 5;
    m_markStyle = MARK_TARGETS;
    m_rulesKey = "foa_move";
    m_infoKey = "foa_history";
    m_goalKey = "foa_goal";
    m_helpPage = "foa";
}

void Foa::onInit() { m_engine = XEngine::pMe; }

Foa::Saved Foa::save() const { return {m_stones, {m_run[0], m_run[1]}, {m_captured[0], m_captured[1]}}; }

// Leaves the cells alone: they have to be put back separately, or the sets no longer match them.
void Foa::load(Saved const& s)
{
    m_stones = s.stones;
    for (int i = 0; i < 2; ++i) {
        m_run[i] = s.run[i];
        m_captured[i] = s.captured[i];
    }
}

void Foa::savePosition(int level)
{
    if (level >= 0 && level <= XEngine::LEVELS)
        m_saved[level] = save();
}

void Foa::restPosition(int level)
{
    if (level >= 0 && level <= XEngine::LEVELS)
        load(m_saved[level]);
}

void Foa::onBegin(bool)
{
    m_engine = XEngine::pMe;
    BaseBoard& b = *m_pBoard;
    b.setBoardTo(STONE_FREE);
    for (int k = 0; k < STONES; ++k) {
        CELL& own = b.m_cells[b.m_cellAt[START[k][0]][START[k][1]]];
        own.m_stone = 0;
        own.m_type = k + 1;
        CELL& other = b.m_cells[b.m_cellAt[7 - START[k][0]][7 - START[k][1]]];
        other.m_stone = 1;
        other.m_type = k + 1;
    }
    m_captured[0] = m_captured[1] = 0;
    m_run[0] = m_run[1] = 0;
    syncBits();
}

void Foa::syncBits() { m_stones.read(m_pBoard); }

// Gives the most captured numbers found in one window of five, gaps allowed: with 1, 2 and 4
// taken, the window 1 to 5 gives 3.
int Foa::runOf(std::uint32_t numbers)
{
    int best = 0;
    for (int k = 0; k <= 6; ++k)
        best = std::max(best, __builtin_popcount(numbers & (0x1Fu << k)));
    return best;
}

bool Foa::isWin(std::uint32_t numbers)
{
    for (int k = 0; k <= 6; ++k)
        if ((numbers & (0x1Fu << k)) == (0x1Fu << k))
            return true;
    return false;
}

int Foa::targetCells(int from, int* out) const
{
    CELL const* c = m_pBoard ? m_pBoard->cell(from) : nullptr;
    if (!c || (c->m_stone != 0 && c->m_stone != 1))
        return 0;
    int count = Loa::lineTargets(*c, out);
    // A lone stone may fly along its lines to a free cell that touches two or more stones,
    // itself counted.
    if (stonesAround(*c) == 0) {
        for (int d = 0; d < 8; ++d)
            for (CELL const* p = c->m_next[d]; p; p = p->m_next[d]) {
                // An occupied cell is skipped without ending the walk, so a flight passes over
                // stones of both sides.
                if (p->m_stone != STONE_FREE)
                    continue;
                int around = stonesAround(*p);
                // The ordinary line move may already have listed this cell; the search keeps it
                // from appearing twice.
                if (around >= 2 && std::find(out, out + count, p->m_index) == out + count)
                    out[count++] = p->m_index;
            }
    }
    return count;
}

int Foa::onSelectCell(CELL* cell, STONE)
{
    if (!m_pBoard)
        return 0;
    int cells[MAX_CELLS_64];
    zu::markCells(*m_pBoard, cells, cell ? targetCells(cell->m_index, cells) : 0);
    return cell ? 1 : 0;
}

// Each list holds what that side has taken, not lost: "Black:1,2" means side 0 captured stones 1
// and 2 of side 1.
std::string Foa::killedToString() const
{
    std::stringstream out;
    for (STONE s = 0; s < 2; ++s) {
        if (s == 1)
            out << '/';
        out << (s == 0 ? "Black:" : "White:");
        bool first = true;
        for (int k = 1; k <= STONES; ++k)
            if (m_captured[s] & (1u << (k - 1))) {
                out << (first ? "" : ",") << k;
                first = false;
            }
    }
    return out.str();
}

MoveCode Foa::onMove(MOVE_TYPE type, CELL* to, CELL* from)
{
    XEngine* e = m_engine ? m_engine : XEngine::pMe;
    const int mover = zu::lineMover<MAX_CELLS_64>(e, m_pBoard, type, to, from,
                                                  [this](int cell, int* out) { return targetCells(cell, out); });
    if (mover < 0)
        return MOVE_REJECTED;
    const STONE m = mover;
    const STONE o = m ^ 1;
    m_mover = m;
    m_opponent = o;
    const bool capture = to->m_stone == o;
    const Saved before = save();
    m_stones.move(m, from->m_index, to->m_index, capture);
    MoveCode code = MOVE_DONE;
    if (capture) {
        // The taken stone's number is still in to->m_type here; placeLineStone overwrites it
        // below, so the capture must be noted first.
        m_captured[m] |= 1u << (to->m_type - 1);
        if (isWin(m_captured[m]))
            code = MOVE_WON;
        m_run[m] = runOf(m_captured[m]);
    }
    if (type == MOVE_CLASSIFY) {
        m_forcing = capture ? 1 : 0;
        m_moveClass = 0;
        // A first capture gives (1 - 0) + 1 + 10 * (1 - 0) = 12.
        m_moveValue = (__builtin_popcount(m_captured[m]) - __builtin_popcount(m_captured[o])) + (capture ? 1 : 0) +
                      10.0 * (m_run[m] - m_run[o]);
        load(before);
        return code;
    }
    // Passing from->m_type lets the stone keep its number on the new cell.
    zu::placeLineStone(*m_pBoard, to, from, m, from->m_type, type == MOVE_SEARCH);
    if (type == MOVE_REAL)
        m_pBoard->setPrompt(killedToString().c_str(), false, 0, nullptr);
    return code;
}

int Foa::getListMoves(GAMEMOVE* list, STONE side)
{
    XEngine* e = m_engine ? m_engine : XEngine::pMe;
    if (!e || !m_pBoard)
        return 0;
    int n = 0;
    // Clearing the lowest set bit walks the side's stones in cell order. The stones come from the
    // set but their targets from the cells, so the two must agree.
    for (std::uint64_t b = m_stones.sets[side == 1 ? 1 : 0]; b; b &= b - 1) {
        CELL* from = &m_pBoard->m_cells[__builtin_ctzll(b)];
        int cells[MAX_CELLS_64];
        for (int k = 0, count = targetCells(from->m_index, cells); k < count; ++k) {
            n = e->addMoveToList(list, n, &m_pBoard->m_cells[cells[k]], from, 0);
            if (n == LIST_WON)
                return LIST_WON;
        }
    }
    return n;
}
