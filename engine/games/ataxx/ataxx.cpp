/*
 * Plays a family of games in which a stone lands on a free cell and turns the enemy stones next to
 * it. The base class holds the whole rule set behind flags, and the three small classes at the end
 * choose flags, board shape and starting stones. forEachTarget alone decides what a stone can
 * reach, and move listing, move checking, mobility and the on-screen marks go through it, so they
 * stay in step. onMove changes the board and names the result from the mover's point of view.
 * onInit has to run before moves are listed, because the listing dereferences the engine pointer.
 */
#include "engine/games/ataxx/ataxx.h"

#include <algorithm>

#include "base/myMessages.h"
#include "engine/baseBoard.h"
#include "engine/cell.h"
#include "engine/perft.h"
#include "engine/plainGame.h"
#include "engine/xengine.h"

namespace {

// Fixed weights of the value of a move.
constexpr double kCloneMobility = 20.0;
constexpr double kJumpMobility = 10.0;
constexpr double kGrowth = 2.0;
constexpr double kShare = 0.2;

}  // namespace

AtaxxBase::AtaxxBase()
{
    m_againIsPass = true;  // the other side, without a move, passes
    m_moveKind = MOVES_FROM_TO;
    m_gameGroup = group_OTHELLO;
    m_markStyle = MARK_FREE;
    m_opponentTarget = true;
    m_useBlocks = false;
    m_notation = NOTATION_ALGEBRAIC;
    m_rulesKey = "ataxx_move";
    m_infoKey = "ataxx_history";
    m_goalKey = "ataxx_goal";
    m_helpPage = "ataxx";
    m_wikiPage = "Ataxx";
}

void AtaxxBase::onInit() { m_engine = XEngine::pMe; }

int AtaxxBase::directions() const
{
    if (CELL::m_dimension == 6 || m_dimension == 6)
        return 6;
    return m_diagonal ? 8 : 4;
}

// Calls f(cell, clone) for each free cell the stone can go to. The flag is true for a direct
// neighbour, where the source keeps its stone, and false for longer steps, which empty the source.
template <class F> void AtaxxBase::forEachTarget(CELL const* c, F const& f) const
{
    const int dirs = directions();
    const bool hex = dirs == 6;
    for (int d = 0; d < dirs; ++d) {
        CELL* n = c->m_next[d];
        if (!n)
            continue;
        if (n->isFree()) {
            f(n, true);
            if (m_slide)
                for (CELL* m = n->m_next[d]; m && m->isFree(); m = m->m_next[d])
                    f(m, false);
        }
        // With sliding on and a free neighbour, the loop above has already tried the cell two
        // steps on, so jumping there too would report it twice.
        if (m_jump && !(m_slide && n->isFree())) {
            const bool over = n->isFree() || (n->m_stone == STONE_CLOSED ? m_overClosed : m_overStones);
            CELL* b = n->m_next[d];
            if (over && b && b->isFree())
                f(b, false);
        }
    }
    // The cell between is not tested for stones here, unlike in a straight jump. If direction d
    // leaves the board, the same cell is looked for by stepping e first and d second.
    if (m_jump && hex) {
        // The six cells two steps away off the straight lines: between directions d and d + 1.
        for (int d = 0; d < 6; ++d) {
            const int e = (d + 1) % 6;
            CELL* b = nullptr;
            if (c->m_next[d])
                b = c->m_next[d]->m_next[e];
            else if (c->m_next[e])
                b = c->m_next[e]->m_next[d];
            if (b && b->isFree())
                f(b, false);
        }
    }
    if (m_knight && !hex)
        for (int k = 0; k < 9 && c->m_horse[k]; ++k)
            if (c->m_horse[k]->isFree())
                f(c->m_horse[k], false);
}

void AtaxxBase::legalMoves(STONE side, zu::MoveList& out) const
{
    BaseBoard const& b = *m_pBoard;
    int stones[2] = {0, 0}, freeCells = 0;
    for (int i = 0; i < b.m_count; ++i) {
        const STONE s = b.m_cells[i].m_stone;
        if (s == 0 || s == 1)
            ++stones[s];
        else if (s == STONE_FREE)
            ++freeCells;
    }
    // An empty list is how a finished game shows itself here; hasMove makes no such test.
    if (!stones[0] || !stones[1] || !freeCells)
        return;  // the game has ended
    char cloned[MAX_CELLS];
    std::fill_n(cloned, b.m_count, 0);
    for (int i = 0; i < b.m_count; ++i) {
        CELL const& c = b.m_cells[i];
        if (c.m_stone != side)
            continue;
        forEachTarget(&c, [&](CELL const* t, bool clone) {
            if (clone) {
                // A clone leaves its source in place, so the result depends on the target alone. A
                // free cell beside three own stones is therefore listed once, with the first stone
                // found as its source.
                if (m_drop || cloned[t->m_index])  // a drop on the same cell gives the same position
                    return;
                cloned[t->m_index] = 1;
            }
            out.add(t->m_index, i, c.m_type);
        });
    }
    if (m_drop)
        for (int i = 0; i < b.m_count; ++i)
            if (b.m_cells[i].isFree())
                out.add(i, -1);
}

bool AtaxxBase::hasMove(STONE side) const
{
    BaseBoard const& b = *m_pBoard;
    bool found = false;
    for (int i = 0; i < b.m_count && !found; ++i) {
        CELL const& c = b.m_cells[i];
        if (c.isFree() && m_drop)
            return true;
        if (c.m_stone == side)
            forEachTarget(&c, [&](CELL const*, bool) { found = true; });
    }
    return found;
}

// Counts pairs of stone and target, not distinct moves: a free cell beside three own stones adds
// three to clone, though legalMoves lists it once at most.
void AtaxxBase::mobility(STONE side, int& clone, int& jump) const
{
    clone = jump = 0;
    BaseBoard const& b = *m_pBoard;
    for (int i = 0; i < b.m_count; ++i)
        if (b.m_cells[i].m_stone == side)
            forEachTarget(&b.m_cells[i], [&](CELL const*, bool c) { ++(c ? clone : jump); });
}

// A null source stands for a drop, which is allowed on a free cell only in games with m_drop.
bool AtaxxBase::reaches(CELL const* to, CELL const* from) const
{
    if (!to || !to->isFree())
        return false;
    if (!from)
        return m_drop;
    bool found = false;
    forEachTarget(from, [&](CELL const* t, bool) { found = found || t == to; });
    return found;
}

bool AtaxxBase::isValidMove(CELL* to, CELL* from)
{
    return m_engine && (!from || from->m_stone == m_engine->m_side) && reaches(to, from);
}

MoveCode AtaxxBase::decide(int own, int other, int) const
{
    if (own == other)
        return MOVE_DRAWN;
    const bool more = own > other;
    // The comparison flips the result in misere play: 30 stones against 19 is a win normally and a
    // loss with m_misere set.
    return more != m_misere ? MOVE_WON : MOVE_LOST;
}

// Rejects a bad move before touching the board. MOVE_CLASSIFY plays the move, rates it and takes
// it back; MOVE_SEARCH leaves it played, with the changed cells on the stack; other types push
// nothing.
MoveCode AtaxxBase::onMove(MOVE_TYPE type, CELL* to, CELL* from)
{
    XEngine* e = m_engine ? m_engine : XEngine::pMe;
    if (!e || !to)
        return MOVE_REJECTED;
    const STONE side = e->m_side;
    const STONE opp = side ^ 1;
    if (side < 0 || side > 1 || (from && from->m_stone != side) || !reaches(to, from))
        return MOVE_REJECTED;
    BaseBoard& b = *m_pBoard;
    const int mark = b.m_stackCount;
    const bool pushes = type == MOVE_CLASSIFY || type == MOVE_SEARCH;
    const bool vacates = from && to->size(from, 0) > 1;
    // Cells must go on the stack before they are written, since the stack has to hold their old
    // contents. The turned neighbours below follow the same order.
    if (pushes) {
        b.toStack(to);
        if (from)
            b.toStack(from);
    }
    to->m_stone = side;
    to->m_type = 0;
    if (vacates) {
        from->m_stone = STONE_FREE;
        from->m_type = 0;
    }
    const int dirs = directions();
    for (int d = 0; d < dirs; ++d) {
        CELL* n = to->m_next[d];
        if (!n || n->m_stone != opp)
            continue;
        if (pushes)
            b.toStack(n);
        n->m_stone = side;
        if (type == MOVE_REAL)
            n->setAnimation(ANIMATION_TURN);
    }
    int stones[2] = {0, 0}, freeCells = 0;
    for (int i = 0; i < b.m_count; ++i) {
        const STONE s = b.m_cells[i].m_stone;
        if (s == 0 || s == 1)
            ++stones[s];
        else if (s == STONE_FREE)
            ++freeCells;
    }
    MoveCode code;
    // The order matters. A full board goes to the stone count even if one side is wiped out; with
    // free cells left, a wiped-out opponent ends the game at once; only then are the moves of both
    // sides looked at, and if neither can move the count decides.
    if (!freeCells)
        code = decide(stones[side], stones[opp], freeCells);
    else if (!stones[opp])
        code = m_misere ? MOVE_LOST : MOVE_WON;
    else if (hasMove(opp))
        code = MOVE_DONE;
    else if (hasMove(side))
        code = MOVE_AGAIN;  // the opponent passes
    else
        code = decide(stones[side], stones[opp], freeCells);
    if (type == MOVE_CLASSIFY) {
        int clone[2], jump[2];
        mobility(side, clone[side], jump[side]);
        mobility(opp, clone[opp], jump[opp]);
        const int diff = stones[side] - stones[opp];
        // Example: 3 more clones, 2 fewer jumps, move index 10, 4 stones ahead and 19 free cells
        // give 60 - 20 + 80 + 0.04 = 120.04. The stone lead weighs more as the game goes on, and
        // the last term grows as the board fills.
        double v = kCloneMobility * (clone[side] - clone[opp]) + kJumpMobility * (jump[side] - jump[opp]) +
                   kGrowth * e->m_moveIndex * diff + kShare * diff / (freeCells + 1);
        m_moveValue = m_misere ? -v : v;
        // A jump that lands where it cannot clone again is a poor move.
        m_moveClass = vacates && to->countFreeCells() == 0 && code == MOVE_DONE ? 1 : 0;
        m_forcing = 0;
        // Undone last, because mobility and countFreeCells above read the board with the move
        // still on it.
        b.fromStack(mark);
    }
    return code;
}

int AtaxxBase::getListMoves(GAMEMOVE* list, STONE side) { return zu::listLegalMoves(*this, *m_engine, list, side); }

// A null cell means no stone is picked: drop targets are marked, but the result is still 0. For an
// own stone the result is the number of targets.
int AtaxxBase::onSelectCell(CELL* cell, STONE side)
{
    BaseBoard& b = *m_pBoard;
    b.setAvailable(CELL_NOT_AVAILABLE, false);
    if (!cell) {
        if (m_drop) {
            for (int i = 0; i < b.m_count; ++i)
                if (b.m_cells[i].isFree())
                    b.m_cells[i].m_available = CELL_AVAILABLE;
            m_moveKind = m_slide ? MOVES_EITHER : MOVES_PLACE;
        }
        return 0;
    }
    if (cell->m_stone != side)
        return 0;
    m_moveKind = MOVES_FROM_TO;
    int n = 0;
    forEachTarget(cell, [&](CELL const* t, bool) {
        b.m_cells[t->m_index].m_available = CELL_AVAILABLE;
        ++n;
    });
    return n;
}

bool AtaxxBase::isSetupModeDone()
{
    BaseBoard& b = *m_pBoard;
    int stones[2] = {0, 0};
    for (int i = 0; i < b.m_count; ++i) {
        CELL& c = b.m_cells[i];
        c.m_type = 0;
        if (c.m_stone == 0 || c.m_stone == 1)
            ++stones[c.m_stone];
    }
    // legalMoves gives nothing when a side has no stones, so such a setup could not be played.
    if (!stones[0] || !stones[1]) {
        b.setPrompt("Each side needs at least one stone", false, 0, nullptr);
        return false;
    }
    return true;
}

int AtaxxBase::getSubCode() const
{
    // The bits are inverted: a set bit means the rule is off, so code 0 turns all four on.
    return (m_diagonal ? 0 : BIT_DIAGONAL) | (m_misere ? 0 : BIT_MISERE) | (m_knight ? 0 : BIT_KNIGHT) |
           (m_jump ? 0 : BIT_JUMP);
}

void AtaxxBase::setSubCode(int code)
{
    // A stored word with any other bit is not one this game writes: the game's own rules stay.
    if (code < 0 || (code & ~BITS))
        code = m_defaultSubCode;
    m_diagonal = !(code & BIT_DIAGONAL);
    m_misere = !(code & BIT_MISERE);
    m_knight = !(code & BIT_KNIGHT);
    m_jump = !(code & BIT_JUMP);
}

std::uint64_t AtaxxBase::perftTurns(STONE side, int depth)
{
    return zu::countTurns(*this, side, depth, {zu::AgainMeans::OtherSidePasses});
}

// Ataxx: 7 x 7, clones and jumps to every cell two steps away.
Ataxx::Ataxx()
{
    m_blockKeys = true;
    m_gameCode = 52;
    m_rows = 7;
    m_cols = 7;
    // Static because m_sizes goes on pointing to the array after the constructor returns.
    static const int sizes[] = {7, 7, 0, 0};
    m_sizes = sizes;
    m_name = MSG_GAME_ATAXX;
    m_blockModel = -1;
    m_levelCount = 7;
    m_depthOffset = 1;
    m_jump = true;
    // Straight jumps reach 8 of the 16 cells two steps away when diagonals are on; the knight
    // cells are the other 8.
    m_knight = true;
    // Has to follow the flags, since it packs their current values into the default that
    // setSubCode falls back on.
    m_defaultSubCode = getSubCode();
}

void AtaxxBase::place(std::vector<int> const& side0, std::vector<int> const& side1)
{
    BaseBoard& b = *m_pBoard;
    b.setBoardTo(STONE_FREE);
    for (int s = 0; s < 2; ++s)
        for (int c : s == 0 ? side0 : side1)
            if (CELL* cell = b.cell(c)) {
                cell->m_stone = s;
                cell->m_type = 0;
            }
    b.setAvailable(CELL_NOT_AVAILABLE, true);
}

void Ataxx::onBegin(bool)
{
    const int last = m_rows * m_cols - 1;
    // On 7 x 7 last is 48, so side 0 gets corners 0 and 48 and side 1 gets 6 and 42.
    place({0, last}, {m_cols - 1, last - (m_cols - 1)});
}

// Hexagon: the same game on a hexagon of 61 cells, side 5.
Hexagon::Hexagon()
{
    m_blockKeys = true;
    m_gameCode = 225;
    m_dimension = 6;
    m_hexShortRow = 5;
    m_hexLongRow = 9;
    m_layout = LAYOUT_HEX;
    m_name = MSG_GAME_HEXAGON;
    m_displayName = "Hexagon";
    m_notation = NOTATION_INDEX;
    m_levelCount = 6;
    m_depthOffset = 1;
    m_jump = true;
    m_rulesKey = "hexxagon_move";
    m_infoKey = "hexxagon_history";
    m_goalKey = "hexxagon_goal";
    m_helpPage = "hexxagon";
    m_defaultSubCode = getSubCode();
}

// The six corners, with the sides alternating around the edge.
void Hexagon::onBegin(bool) { place({0, 34, 56}, {4, 26, 60}); }

// Quad Wrangle: 7 x 7, a new stone may be dropped anywhere or a stone slides along a line.
QuadWrangle::QuadWrangle()
{
    m_gameCode = 210;
    m_rows = 7;
    m_cols = 7;
    static const int sizes[] = {7, 7, 0, 0};
    m_sizes = sizes;
    m_name = MSG_GAME_QUADWRANGLE;
    m_levelCount = 7;
    m_depthOffset = 1;
    m_drop = true;
    // Since drops cover the neighbouring cells, the listed moves that have a source are slides of
    // two steps or more.
    m_slide = true;
    m_moveKind = MOVES_EITHER;
    m_rulesKey = "quad_wrangle_move";
    m_infoKey = "quad_wrangle_history";
    m_goalKey = "quad_wrangle_goal";
    m_helpPage = "quadwrangle";
    m_defaultSubCode = getSubCode();
}

void QuadWrangle::onBegin(bool)
{
    // Side 0 on the top row and the left column, side 1 on the bottom row and the right
    // column, corners excluded.
    const int n = m_rows;
    std::vector<int> side0, side1;
    // With n = 7, side 0 gets cells 1 to 5 and 7, 14 up to 35, side 1 gets 43 to 47 and 13, 20 up
    // to 41: ten stones each.
    for (int k = 1; k < n - 1; ++k) {
        side0.insert(side0.end(), {k, k * n});
        side1.insert(side1.end(), {(n - 1) * n + k, k * n + n - 1});
    }
    place(side0, side1);
    // onSelectCell changes the move kind during play, so a new game has to set it again.
    m_moveKind = MOVES_EITHER;
}
