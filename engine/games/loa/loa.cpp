/*
 * Plays Lines of Action on boards of at most 64 cells, keeping the position both in the cells and
 * in m_stones with a running hash m_key. lineTargets reads the cells to find moves, while
 * groupSize floods the bit sets to decide whether a side is joined. onMove updates both forms
 * together, then judges the result, and for a classifying move scores the position and undoes it.
 * Whatever writes the cells directly must call syncBits afterwards, as onBegin and the setup
 * methods do.
 */
#include "engine/games/loa/loa.h"

#include <algorithm>
#include <cstdlib>

#include "base/myMessages.h"
#include "engine/baseBoard.h"
#include "engine/cell.h"
#include "engine/hashKeys.h"
#include "engine/perft.h"
#include "engine/plainGame.h"

namespace {

constexpr int SIZES[] = {7, 7, 8, 8, 0, 0};

inline std::uint64_t bit(int i) { return std::uint64_t(1) << i; }
inline int popCount(std::uint64_t b) { return __builtin_popcountll(b); }

// 2 in the corners, growing by one per step inwards.
int centralisation(CELL const& c, int n)
{
    // On an 8 x 8 board the cell (3, 4) gives 2 + min(3, 4) + min(4, 3) = 8, the highest value
    // there.
    return 2 + std::min(c.m_row, n - 1 - c.m_row) + std::min(c.m_col, n - 1 - c.m_col);
}

}  // namespace

Loa::Loa()
{
    m_againIsPass = true;  // the other side, without a move, passes
    m_gameCode = 54;
    m_rows = m_cols = 8;
    m_sizes = SIZES;
    m_gameGroup = group_MISC;
    m_name = MSG_GAME_LOA;
    m_moveKind = MOVES_FROM_TO;
    m_opponentTarget = true;
    m_occupiedTarget = true;
    m_mirrorRows = m_mirrorCols = true;
    m_optionsMenu = true;
    m_notation = NOTATION_ALGEBRAIC;
    m_levelCount = 8;
    m_depthOffset = 1;
    m_markStyle = MARK_TARGETS;
    m_useTT = true;
    m_rulesKey = "loa_move";
    m_infoKey = "loa_history";
    m_goalKey = "loa_goal";
    m_helpPage = "loa";
    m_wikiPage = "Lines_of_Action";
}

void Loa::onInit() { m_engine = XEngine::pMe; }

void Loa::setSubCode(int code)
{
    // Only a layout the menu offers is taken from a stored value.
    if (code == 0 || code == 1)
        m_variant = code;
}

void Loa::savePosition(int level)
{
    // m_saved has LEVELS + 1 slots, so LEVELS itself is a valid level; a level outside the range
    // is ignored.
    if (level >= 0 && level <= XEngine::LEVELS)
        m_saved[level] = {m_stones, m_key};
}

void Loa::restPosition(int level)
{
    if (level < 0 || level > XEngine::LEVELS)
        return;
    m_stones = m_saved[level].stones;
    m_key = m_saved[level].key;
}

void Loa::placeStart()
{
    BaseBoard& b = *m_pBoard;
    const int n = b.m_rows;
    const bool odd = n % 2 == 1;
    for (int i = 0; i < b.m_count; ++i) {
        CELL& c = b.m_cells[i];
        c.m_type = 0;
        if (m_variant == 0)
            c.m_stone = STONE_FREE;
        const int r = c.m_row, col = c.m_col;
        // Corners stay out of both layouts, and on an odd board so do the middle row and column.
        // On 7 x 7 that leaves four stones on an edge, at 1, 2, 4 and 5.
        if ((odd && (r == n / 2 || col == n / 2)) || ((r == 0 || r == n - 1) && (col == 0 || col == n - 1)))
            continue;
        if (m_variant == 0) {
            // Side 0 takes the top and bottom edges and side 1 the left and right ones: 12 stones
            // each on 8 x 8, 8 each on 7 x 7.
            if (r == 0 || r == n - 1)
                c.m_stone = 0;
            else if (col == 0 || col == n - 1)
                c.m_stone = 1;
        } else {
            // The parities differ from edge to edge so that on 8 x 8 the sides alternate all the
            // way round, even across the empty corners: (0, 6) is side 1 and (1, 7) is side 0.
            if (r == 0)
                c.m_stone = col % 2 == 1 ? 0 : 1;
            else if (r == n - 1)
                c.m_stone = col % 2 == 0 ? 0 : 1;
            else if (col == 0)
                c.m_stone = r % 2 == 0 ? 0 : 1;
            else if (col == n - 1)
                c.m_stone = r % 2 == 1 ? 0 : 1;
        }
    }
}

void Loa::onBegin(bool)
{
    m_engine = XEngine::pMe;
    // One 64-bit set holds one bit per cell, so a larger board is not set up at all.
    if (m_pBoard && m_pBoard->m_count <= 64) {
        placeStart();
        syncBits();
    }
}

// Rebuilds the sets, counts and hash from the cells. onMove only adjusts them move by move, so
// this is needed after a change made outside it.
void Loa::syncBits()
{
    m_stones.read(m_pBoard);
    m_key = getHashKey();
}

// Compares the state carried along by onMove with one counted afresh from the cells; false means
// that some update left the two apart.
bool Loa::stateAgrees() const
{
    std::uint64_t sets[2] = {0, 0};
    for (int i = 0; i < m_pBoard->m_count; ++i) {
        STONE const s = m_pBoard->m_cells[i].m_stone;
        if (s == 0 || s == 1)
            sets[s] |= bit(i);
    }
    return sets[0] == m_stones.sets[0] && sets[1] == m_stones.sets[1] && popCount(sets[0]) == m_stones.counts[0] &&
           popCount(sets[1]) == m_stones.counts[1] && m_key == getHashKey();
}

// Besides answering, this clears the piece types and refreshes the sets, because isConnected reads
// the sets and not the cells. A single stone counts as joined, so in effect each side needs at
// least two stones, in separate groups.
bool Loa::isSetupModeDone()
{
    if (!m_pBoard || m_pBoard->m_count > 64)
        return false;
    for (int i = 0; i < m_pBoard->m_count; ++i) {
        CELL& c = m_pBoard->m_cells[i];
        if (c.m_stone != 0 && c.m_stone != 1 && c.m_stone != STONE_FREE)
            return false;
        c.m_type = 0;
    }
    syncBits();
    // Each side needs a stone, and a position where a side is joined already is over.
    return m_stones.counts[0] > 0 && m_stones.counts[1] > 0 && !isConnected(0) && !isConnected(1);
}

void Loa::onSetupModeEnd() { syncBits(); }

// ---------------------------------------------------------------------------------------
// Rules

bool Loa::canMove(STONE side) const
{
    int cells[8];
    for (std::uint64_t b = m_stones.sets[side == 1 ? 1 : 0]; b; b &= b - 1)
        if (targetCells(__builtin_ctzll(b), cells) > 0)
            return true;
    return false;
}

int Loa::targetCells(int from, int* out) const
{
    CELL const* c = m_pBoard ? m_pBoard->cell(from) : nullptr;
    return c ? lineTargets(*c, out) : 0;
}

// Needs only the cell and its links, which is why it is static and Foa can use it for its own
// stones.
int Loa::lineTargets(CELL const& cell, int* out)
{
    int count = 0;
    CELL const* c = &cell;
    if (c->m_stone != 0 && c->m_stone != 1)
        return 0;
    const STONE s = c->m_stone;
    for (int d = 0; d < 8; ++d) {
        // Stones on the whole line, this one included.
        int n = 1;
        // Directions are stored in opposite pairs, so d ^ 1 looks the other way along the same
        // line.
        for (int dir : {d, d ^ 1})
            for (CELL const* p = c->m_next[dir]; p; p = p->m_next[dir])
                n += p->m_stone == 0 || p->m_stone == 1;
        CELL const* p = c;
        bool blocked = false;
        // Walks n cells. With three stones on the line, an enemy on the first or second cell
        // blocks the move, while one on the third is captured.
        for (int k = 0; k < n && p; ++k) {
            p = p->m_next[d];
            if (p && k < n - 1 && p->m_stone == (s ^ 1))
                blocked = true;
        }
        // A null p means the walk left the board. Landing on an own stone is refused, though
        // passing over one is allowed.
        if (p && !blocked && p->m_stone != s)
            out[count++] = p->m_index;
    }
    return count;
}

void Loa::legalMoves(STONE side, zu::MoveList& out) const
{
    int cells[8];
    for (int i = 0; m_pBoard && i < m_pBoard->m_count; ++i)
        if (m_pBoard->m_cells[i].m_stone == side)
            for (int k = 0, n = targetCells(i, cells); k < n; ++k)
                out.add(cells[k], i);
}

// Flood fill over the eight neighbours within the set. A cell enters the frontier only when it
// joins the group, so the loop ends; a start cell outside the set gives 0.
int Loa::groupSize(int cell, std::uint64_t set) const
{
    std::uint64_t group = bit(cell) & set;
    std::uint64_t frontier = group;
    while (frontier) {
        const int i = __builtin_ctzll(frontier);
        frontier &= frontier - 1;
        CELL const& c = m_pBoard->m_cells[i];
        for (int d = 0; d < 8; ++d) {
            CELL const* n = c.m_next[d];
            if (n && (set & bit(n->m_index)) && !(group & bit(n->m_index))) {
                group |= bit(n->m_index);
                frontier |= bit(n->m_index);
            }
        }
    }
    return popCount(group);
}

// If the stones are joined, the group round any one of them holds them all, so starting from the
// lowest bit is enough. An empty set gives false.
bool Loa::isConnected(STONE side) const
{
    const std::uint64_t set = m_stones.sets[side == 1 ? 1 : 0];
    return set && groupSize(__builtin_ctzll(set), set) == popCount(set);
}

int Loa::onSelectCell(CELL* cell, STONE)
{
    if (!m_pBoard)
        return 0;
    int cells[8];
    zu::markCells(*m_pBoard, cells, cell ? targetCells(cell->m_index, cells) : 0);
    return cell ? 1 : 0;
}

MoveCode Loa::onMove(MOVE_TYPE type, CELL* to, CELL* from)
{
    XEngine* e = m_engine ? m_engine : XEngine::pMe;
    const int mover =
        zu::lineMover<8>(e, m_pBoard, type, to, from, [this](int cell, int* out) { return targetCells(cell, out); });
    if (mover < 0)
        return MOVE_REJECTED;
    const STONE m = mover;
    const STONE o = m ^ 1;
    m_mover = m;
    m_opponent = o;
    const STONE toStone = to->m_stone;
    const bool capture = toStone == o;
    // Taken before anything changes, since a classifying move restores from it.
    const Saved before{m_stones, m_key};

    m_stones.move(m, from->m_index, to->m_index, capture);
    // XOR both removes and adds a key: a captured stone's key goes out here, then the mover's old
    // cell goes out and its new cell comes in, which saves rehashing the board.
    if (capture)
        m_key ^= g_myHashKeys.key(to->m_index, o, 0);
    m_key ^= g_myHashKeys.key(from->m_index, m, 0) ^ g_myHashKeys.key(to->m_index, m, 0);
    zu::placeLineStone(*m_pBoard, to, from, m, 0, type == MOVE_CLASSIFY || type == MOVE_SEARCH);
    e->m_history[std::min(std::max(e->m_moveIndex, 0), XEngine::HISTORY_SIZE)].key = m_key;

    MoveCode code = MOVE_DONE;
    // The order decides ties: a capture that joins both sides at once wins for the mover. Testing
    // the group at the landing cell suffices, because it must contain every stone of the mover if
    // they are joined. The other side is tested only after a capture, as a quiet move leaves its
    // stones unchanged.
    if (groupSize(to->m_index, m_stones.sets[m]) == m_stones.counts[m])
        code = MOVE_WON;
    else if (m_stones.counts[o] == 1 || (capture && isConnected(o)))
        code = MOVE_LOST;
    else if (!canMove(o))
        code = MOVE_AGAIN;  // the opponent cannot move and passes

    if (type != MOVE_CLASSIFY)
        return code;
    m_forcing = 0;
    m_moveClass = 0;
    // A move that ends the game is not evaluated; its code alone carries the result.
    if (code == MOVE_DONE || code == MOVE_AGAIN)
        m_moveValue = evaluate(m);
    // The cells, sets and key must all go back together, or the next move would start from a mixed
    // position.
    from->m_stone = m;
    to->m_stone = toStone;
    m_stones = before.stones;
    m_key = before.key;
    return code;
}

// The position after the move, from the mover's view: concentration round each side's
// centre of mass, centralisation, isolated and loose stones, and the share of the stones in
// the group round the most central one.
double Loa::evaluate(STONE mover) const
{
    const int n = m_pBoard->m_rows;
    double spread[2] = {0, 0}, central[2] = {0, 0}, isolated[2] = {0, 0}, loose[2] = {0, 0}, share[2] = {0, 0};
    for (STONE t = 0; t < 2; ++t) {
        const std::uint64_t set = m_stones.sets[t];
        // Without this, a side with no stones would divide by zero below.
        if (!set)
            continue;
        int rows = 0, cols = 0;
        for (std::uint64_t b = set; b; b &= b - 1) {
            CELL const& c = m_pBoard->m_cells[__builtin_ctzll(b)];
            rows += c.m_row;
            cols += c.m_col;
            central[t] += centralisation(c, n);
        }
        const int count = popCount(set);
        // Integer division rounds the centre down: rows 1, 2 and 5 give 8 / 3 = 2.
        const int cr = rows / count, cc = cols / count;
        int best = 1 << 30, bestCell = __builtin_ctzll(set);
        for (std::uint64_t b = set; b; b &= b - 1) {
            const int i = __builtin_ctzll(b);
            CELL const& c = m_pBoard->m_cells[i];
            int near = 0;
            for (int d = 0; d < 8; ++d)
                near += c.m_next[d] && (set & bit(c.m_next[d]->m_index));
            isolated[t] += near == 0;
            loose[t] += near == 1;
            const int dist = std::max(std::abs(c.m_row - cr), std::abs(c.m_col - cc));
            // Distances are squared, so a far stone weighs much more: coming from distance 3 to 2
            // lowers the spread by 9 - 4 = 5, worth 80 * 5 = 400 if the centre stays put.
            spread[t] += dist * dist;
            // The strict comparison keeps the lowest cell among equally central stones.
            if (dist * dist < best) {
                best = dist * dist;
                bestCell = i;
            }
        }
        share[t] = double(groupSize(bestCell, set)) / count;
    }
    const STONE o = mover ^ 1;
    // Spread, isolated and loose stones are drawbacks, so the mover's are subtracted from the
    // opponent's; the other two terms run the opposite way. A group of 6 out of 8 stones has share
    // 0.75 and adds 7.5.
    return 80.0 * (spread[o] - spread[mover]) + (central[mover] - central[o]) + 10.0 * (isolated[o] - isolated[mover]) +
           2.0 * (loose[o] - loose[mover]) + 10.0 * (share[mover] - share[o]);
}

int Loa::getListMoves(GAMEMOVE* list, STONE side)
{
    XEngine* e = m_engine ? m_engine : XEngine::pMe;
    if (!e || !m_pBoard)
        return 0;
    return zu::listLegalMoves(*this, *e, list, side);
}

// ---------------------------------------------------------------------------------------
// Menus

MyMenuP* Loa::getGameMenu()
{
    // Items are added only once; later calls just renew the selection marks, so the menus can be
    // asked for repeatedly.
    if (!m_menuBuilt) {
        m_menuBuilt = true;
        createSizeMenu(m_sizeMenu, true, true);
        m_setupMenu.m_kind = SETUP_MENU;
        m_setupMenu.addItem("Classic");
        m_setupMenu.addItem("Eggs");
        m_setupMenu.addItem(MSG_BACK);
        m_setupMenu.addItem(MSG_CANCEL);
        // The start position is a layout, as the rules and help pages call it.
        m_gameMenu.addItem("Layout", &m_setupMenu);
        m_gameMenu.addItem(MSG_BOARD_SIZE, &m_sizeMenu);
        m_gameMenu.addItem(MSG_BACK);
        m_gameMenu.addItem(MSG_CANCEL);
    }
    for (int i = 0; i < 2; ++i)
        m_setupMenu.m_items[i].m_selected = i == m_variant;
    createSizeMenu(m_sizeMenu, false, true);
    return &m_gameMenu;
}

int Loa::onCommand(int, MenuItem* item)
{
    if (!item || item->m_menu != &m_setupMenu)
        return COMMAND_NOT_MINE;
    // The item's place in the array is its layout number. Back and Cancel, at 2 and 3, leave
    // m_variant as it was.
    const int position = static_cast<int>(item - m_setupMenu.m_items);
    // The layout applies from the next new game.
    if (position == 0 || position == 1)
        m_variant = position;
    for (int i = 0; i < 2; ++i)
        m_setupMenu.m_items[i].m_selected = i == m_variant;
    return COMMAND_DONE;
}

// ---------------------------------------------------------------------------------------
// Perft: every move the rules allow is a turn; a side without a move passes (one turn).

std::uint64_t Loa::perftTurns(STONE side, int depth)
{
    if (!m_engine)
        m_engine = XEngine::pMe;
    return zu::countTurns(*this, side, depth, {zu::AgainMeans::OtherSidePasses}, [](STONE) { return true; });
}
