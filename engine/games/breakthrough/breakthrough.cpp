/*
 * Plays a race on an 8 by 8 board, where a man reaching the far row or taking the last opposing
 * man wins. Each side's men are a 64-bit set in m_bits, kept in step with the board's cells:
 * syncBits builds the sets from the cells, and onMove updates both. targets gives the moves of one
 * man, and legalMoves gathers them. getListMoves tries each move on the sets alone and lets domove
 * score it. Code that writes cells directly has to call syncBits before moves are asked for.
 */
#include "engine/games/breakthrough/breakthrough.h"

#include <cstdlib>
#include <cstring>

#include "base/myMessages.h"
#include "engine/baseBoard.h"
#include "engine/cell.h"
#include "engine/hashKeys.h"
#include "engine/perft.h"
#include "engine/plainGame.h"

namespace {

using u64 = std::uint64_t;

// Cell i is bit i, in row i / 8 and column i % 8, so a shift by 8 changes the row and keeps the
// column.
constexpr u64 COL_A = 0x0101010101010101ULL;
constexpr u64 COL_H = 0x8080808080808080ULL;
constexpr u64 ROW_1 = 0xFFULL;
constexpr u64 ROW_8 = 0xFFULL << 56;
constexpr u64 LEFT_HALF = 0x0F0F0F0F0F0F0F0FULL;  // columns 0-3

inline int popcount(u64 b) { return __builtin_popcountll(b); }
// lowest and highest have no defined result for 0, so callers must first make sure that the set
// holds a bit.
inline int lowest(u64 b) { return __builtin_ctzll(b); }
inline int highest(u64 b) { return 63 - __builtin_clzll(b); }

inline u64 ahead(STONE s, u64 b) { return s == 0 ? b << 8 : b >> 8; }
inline u64 behind(STONE s, u64 b) { return s == 0 ? b >> 8 : b << 8; }
// The masks drop men whose diagonal would wrap round the edge: cell 8 is in column 0, and 8 + 7 =
// 15 would be column 7 of the same row. Bits shifted beyond the last row vanish.
inline u64 diagAhead(STONE s, u64 b)
{
    return s == 0 ? ((b & ~COL_A) << 7) | ((b & ~COL_H) << 9) : ((b & ~COL_A) >> 9) | ((b & ~COL_H) >> 7);
}
inline u64 diagBehind(STONE s, u64 b)
{
    return s == 0 ? ((b & ~COL_A) >> 9) | ((b & ~COL_H) >> 7) : ((b & ~COL_A) << 7) | ((b & ~COL_H) << 9);
}
// Ranks count from a side's own back row: cell 0 is rank 1 for side 0 and rank 8 for side 1.
inline int rankOf(STONE s, int cell) { return s == 0 ? cell / 8 + 1 : 8 - cell / 8; }
inline u64 goalRow(STONE s) { return s == 0 ? ROW_8 : ROW_1; }

// The cells within one step (the 8 neighbours) and within two (the 5 x 5 square), the cell
// itself excluded.
struct NearTables {
    // The range tests on row and column cut the squares at the edges, so a corner cell has 3 cells
    // in near8 and 8 in near24.
    u64 near8[64];
    u64 near24[64];
    NearTables()
    {
        for (int i = 0; i < 64; ++i) {
            near8[i] = near24[i] = 0;
            for (int dr = -2; dr <= 2; ++dr)
                for (int dc = -2; dc <= 2; ++dc) {
                    const int r = i / 8 + dr, c = i % 8 + dc;
                    if ((dr || dc) && r >= 0 && r < 8 && c >= 0 && c < 8) {
                        near24[i] |= 1ULL << (r * 8 + c);
                        if (std::abs(dr) <= 1 && std::abs(dc) <= 1)
                            near8[i] |= 1ULL << (r * 8 + c);
                    }
                }
        }
    }
};
const NearTables kNear;

// Runs parallel to kNames, entry by entry, so the two must be reordered together. The negative
// weights turn isolated men into a cost.
constexpr double kDefaults[Breakthrough::WEIGHTS] = {900, 2, 5, 2, 5, -40, -80, 110};
char const* const kNames[Breakthrough::WEIGHTS] = {"Total Stones", "Progress", "Advance",  "Frontier",
                                                   "Balance",      "Single ",  "Single 2", "pass Value"};

// The 8 passed to beamWidth in getMaxMovesForSearch is the length of this array.
constexpr int kBeam[8] = {50, 15, 15, 15, 10, 10, 10, 6};

}  // namespace

Breakthrough::Breakthrough()
{
    m_gameCode = 208;
    m_rows = 8;
    m_cols = 8;
    // Static because m_sizes keeps a pointer to it after the constructor returns.
    static const int sizes[] = {8, 8, 0, 0};
    m_sizes = sizes;
    m_gameGroup = group_RACE;
    m_name = MSG_GAME_BREAKTHROUGH;
    m_moveKind = MOVES_FROM_TO;
    m_infoType = MAN;
    m_pieceFamily = PIECES_CHESS;
    m_notation = NOTATION_ALGEBRAIC;
    m_opponentTarget = true;
    m_occupiedTarget = false;
    m_cellMarkStyle = CELL_MARK_NUMBERS;
    m_markStyle = MARK_TARGETS;
    m_levelCount = 8;
    m_depthOffset = 1;
    m_useTT = true;
    m_firstSetupType = MAN;
    m_lastSetupType = MAN;
    m_rulesKey = "breakthrough_move";
    m_infoKey = "breakthrough_history";
    m_goalKey = "breakthrough_goal";
    m_helpPage = "breakthrough";
    m_wikiPage = "Breakthrough_(board_game)";
    setDefaultEvaluationValues(-1);
}

void Breakthrough::setEV(int side) { zu::takeWeights(*this, WEIGHTS, side, m_w); }

void Breakthrough::setDefaultEvaluationValues(int side)
{
    zu::resetWeights(*this, {kNames, kDefaults, WEIGHTS}, side, m_w);
}

void Breakthrough::onInit() { m_engine = XEngine::pMe; }

void Breakthrough::onBegin(bool)
{
    BaseBoard& b = *m_pBoard;
    for (int i = 0; i < b.m_count; ++i) {
        CELL& c = b.m_cells[i];
        const int row = i / 8;
        // Rows 0 and 1 go to side 0, rows 6 and 7 to side 1, sixteen men each.
        c.m_stone = row < 2 ? 0 : row > 5 ? 1 : STONE_FREE;
        c.m_type = c.m_stone == STONE_FREE ? 0 : MAN;
        c.m_available = CELL_NOT_AVAILABLE;
    }
    syncBits();
}

// Rebuilds both sets and the key from the cells. Stones are given the type MAN first, the type
// that onMove uses when it carries the key forward.
void Breakthrough::syncBits()
{
    m_bits.sets[0] = m_bits.sets[1] = 0;
    BaseBoard& b = *m_pBoard;
    for (int i = 0; i < b.m_count && i < 64; ++i) {
        CELL& c = b.m_cells[i];
        if (c.m_stone == 0 || c.m_stone == 1) {
            c.m_type = MAN;
            m_bits.sets[c.m_stone] |= 1ULL << i;
        }
    }
    m_bits.key = getHashKey();
}

bool Breakthrough::isSetupModeDone()
{
    BaseBoard& b = *m_pBoard;
    for (int i = 0; i < b.m_count; ++i) {
        CELL& c = b.m_cells[i];
        if (c.m_stone != 0 && c.m_stone != 1 && c.m_stone != STONE_FREE) {
            b.setPrompt("Only men of the two sides may stand on the board", false, 0, nullptr);
            return false;
        }
    }
    // The tests below read the sets, so these must first be brought in line with the cells. An
    // accepted position is thus ready for play.
    syncBits();
    if (!m_bits.sets[0] || !m_bits.sets[1]) {
        b.setPrompt("Each side needs at least one man", false, 0, nullptr);
        return false;
    }
    if ((m_bits.sets[0] & ROW_8) || (m_bits.sets[1] & ROW_1)) {
        b.setPrompt("A man on its goal row has already won", false, 0, nullptr);
        return false;
    }
    return true;
}

// Straight ahead the cell must be empty; diagonally it may be empty or hold an opposing man. The
// result is 0 if from is off the board or holds no man of the side, and the range tests also keep
// the shift valid.
Breakthrough::u64 Breakthrough::targets(int from, STONE side) const
{
    if (from < 0 || from >= 64 || side < 0 || side > 1 || !(m_bits.sets[side] & (1ULL << from)))
        return 0;
    const u64 bit = 1ULL << from;
    const u64 occupied = m_bits.sets[0] | m_bits.sets[1];
    return (ahead(side, bit) & ~occupied) | (diagAhead(side, bit) & ~m_bits.sets[side]);
}

void Breakthrough::legalMoves(STONE side, zu::MoveList& out) const
{
    // A side that has reached its goal row, or lost its last man, has ended the game.
    if (!m_bits.sets[0] || !m_bits.sets[1] || (m_bits.sets[0] & ROW_8) || (m_bits.sets[1] & ROW_1))
        return;
    // men &= men - 1 clears the lowest set bit, so each man is visited once, in rising order of
    // cells.
    for (u64 men = m_bits.sets[side]; men; men &= men - 1) {
        const int from = lowest(men);
        for (u64 t = targets(from, side); t; t &= t - 1)
            out.add(lowest(t), from, MAN);
    }
}

// Collects the cells that one to seven diagonal steps forward from the side's men lead to, and
// hands the first step back separately through layer1. A side 0 man on cell 3 gives 10 and 12,
// then 17, 19 and 21. Dropping cells already reached loses nothing, because their own successors
// have been collected too.
Breakthrough::u64 Breakthrough::cone(STONE side, u64* layer1) const
{
    u64 layer = diagAhead(side, m_bits.sets[side]);
    if (layer1)
        *layer1 = layer;
    u64 reached = layer;
    for (int i = 1; i < 7 && layer; ++i) {
        layer = diagAhead(side, layer) & ~reached;
        reached |= layer;
    }
    return reached;
}

// The rank of the side's most advanced man that can walk to its goal row without passing a
// cell the opponent's men can ever capture on; 0 when none can.
int Breakthrough::freePass(STONE side) const
{
    u64 enemyLayer1 = 0;
    const u64 enemyCone = cone(side ^ 1, &enemyLayer1);
    const u64 occupied = m_bits.sets[0] | m_bits.sets[1];
    u64 safe = 0;
    // The search runs backward from the goal row, one rank a round, through cells outside the
    // enemy cone. If nothing is cut away, the first round takes rank 8 and the seventh rank 2.
    u64 frontier = goalRow(side);
    for (int round = 0; round < 7; ++round) {
        frontier &= ~enemyCone & ~safe;
        if (!frontier)
            break;
        safe |= frontier;
        frontier = behind(side, frontier) | diagBehind(side, frontier);
    }
    // One more step back admits men who stand inside the cone but are not under attack now,
    // provided a step leads into the region. Straight ahead that cell must be empty, while
    // diagonally occupancy is not tested.
    const u64 candidates = safe | ((behind(side, safe & ~occupied) | diagBehind(side, safe)) & ~enemyLayer1);
    const u64 own = m_bits.sets[side] & candidates;
    if (!own)
        return 0;
    // The most advanced man is the highest bit for side 0 but the lowest for side 1, which moves
    // towards cell 0.
    return rankOf(side, side == 0 ? highest(own) : lowest(own));
}

// Scores the sets as they stand after a move by side; it makes no move itself. A won position
// returns before m_moveValue is written, so the value counts only with MOVE_DONE.
int Breakthrough::domove(STONE side)
{
    const STONE opp = side ^ 1;
    if (m_bits.sets[side] & goalRow(side))
        return MOVE_WON;
    if (!m_bits.sets[opp])
        return MOVE_WON;
    const u64 occupied = m_bits.sets[0] | m_bits.sets[1];
    struct Tally {
        int men = 0, squares = 0, balance = 0, frontier = 0, single = 0, single2 = 0, best = 0, pass = 0;
    } t[2];
    for (STONE s = 0; s < 2; ++s) {
        Tally& a = t[s];
        const u64 own = m_bits.sets[s];
        a.men = popcount(own);
        for (u64 b = own; b; b &= b - 1) {
            const int i = lowest(b);
            const int r = rankOf(s, i);
            // Squaring makes a step worth more the further up it happens: from rank 2 to 3 adds 5,
            // from rank 6 to 7 adds 13.
            a.squares += r * r;
            // Men on columns 0 to 3 count +1 and the others -1, so an even spread gives 0.
            a.balance += (LEFT_HALF >> i) & 1 ? 1 : -1;
            if (diagAhead(s, 1ULL << i) & ~occupied)
                ++a.frontier;
            // A man with no friend within two cells counts in both single and single2, so the
            // default weights charge -40 - 80 = -120 for him.
            if (!(kNear.near8[i] & own))
                ++a.single;
            if (!(kNear.near24[i] & own))
                ++a.single2;
        }
        a.best = own ? rankOf(s, s == 0 ? highest(own) : lowest(own)) : 0;
        a.pass = freePass(s);
    }
    Tally const& m = t[side];
    Tally const& o = t[opp];
    // Each term is the mover's figure minus the opponent's. Balance is subtracted, since a large
    // value means a lopsided side. The pass rank is squared: at a weight of 110, rank 6 against
    // none adds 36 * 110 = 3960.
    m_moveValue = m_w[TOTAL] * (m.men - o.men) + m_w[ADVANCE] * (m.squares - o.squares) +
                  m_w[PROGRESS] * (m.best * m.best - o.best * o.best) + m_w[FRONTIER] * (m.frontier - o.frontier) +
                  m_w[SINGLE] * (m.single - o.single) + m_w[SINGLE2] * (m.single2 - o.single2) -
                  m_w[BALANCE] * (std::abs(m.balance) - std::abs(o.balance)) +
                  m_w[PASS] * (m.pass * m.pass - o.pass * o.pass);
    return MOVE_DONE;
}

// Tries each move on the sets and restores them, leaving cells and key untouched. A winning move
// replaces the whole list and ends the work with LIST_WON.
int Breakthrough::getListMoves(GAMEMOVE* list, STONE side)
{
    XEngine* e = m_engine ? m_engine : XEngine::pMe;
    if (side < 0 || side > 1 || !m_bits.sets[side] || !e)
        return 0;
    zu::MoveList moves = e->levelMoves(e->m_searchLevel);
    legalMoves(side, moves);
    int n = 0;
    const u64 savedMen[2] = {m_bits.sets[0], m_bits.sets[1]};
    for (GAMEMOVE const& mv : moves) {
        // The exclusive or moves the man because from is set and to is clear in the mover's set;
        // targets excludes cells with own men. A captured man is cleared from the other set.
        m_bits.sets[side] ^= (1ULL << mv.from) | (1ULL << mv.to);
        m_bits.sets[side ^ 1] &= ~(1ULL << mv.to);
        const int code = domove(side);
        m_bits.sets[0] = savedMen[0];
        m_bits.sets[1] = savedMen[1];
        if (code == MOVE_WON) {
            list[0] = mv;
            list[0].value = WIN_VALUE + e->m_searchLevel;
            return LIST_WON;
        }
        if (n >= XEngine::MAX_MOVES)
            break;
        list[n] = mv;
        list[n].value = m_moveValue;
        ++n;
    }
    return n;
}

bool Breakthrough::isValidMove(CELL* to, CELL* from)
{
    return to && from && m_engine && (targets(from->m_index, m_engine->m_side) >> to->m_index & 1);
}

// Checks the move against the sets, then updates key, sets and cells together. MOVE_CLASSIFY
// writes only the value fields and leaves the position as it was.
MoveCode Breakthrough::onMove(MOVE_TYPE type, CELL* to, CELL* from)
{
    XEngine* e = m_engine ? m_engine : XEngine::pMe;
    if (!e || !to || !from)
        return MOVE_REJECTED;
    const STONE side = e->m_side;
    if (side < 0 || side > 1 || from->m_stone != side || !(targets(from->m_index, side) >> to->m_index & 1))
        return MOVE_REJECTED;
    const STONE opp = side ^ 1;
    const bool capture = to->m_stone == opp;
    const u64 toBit = 1ULL << to->m_index;
    MoveCode code = MOVE_DONE;
    // Men move forward only, so the end row a man arrives on must be his goal row, and one test
    // serves both sides. The last-man test compares the opponent's set before the capture is made.
    if (to->m_gridRow == 0 || to->m_gridRow == 7)
        code = MOVE_WON;
    else if (capture && m_bits.sets[opp] == toBit)
        code = MOVE_WON;
    if (type == MOVE_CLASSIFY) {
        const u64 saved[2] = {m_bits.sets[0], m_bits.sets[1]};
        m_bits.sets[side] ^= (1ULL << from->m_index) | toBit;
        m_bits.sets[opp] &= ~toBit;
        // Called for m_moveValue; its result is dropped because code has already been decided.
        domove(side);
        m_bits.sets[0] = saved[0];
        m_bits.sets[1] = saved[1];
        m_moveClass = 0;
        m_forcing = 0;
        return code;
    }
    if (type == MOVE_SEARCH) {
        m_pBoard->toStack(from);
        m_pBoard->toStack(to);
    }
    // Exclusive or takes the man's old cell out of the key and puts the new one in, which spares a
    // full recount. A captured man is taken out the same way.
    m_bits.key ^= g_myHashKeys.key(from->m_index, side, MAN) ^ g_myHashKeys.key(to->m_index, side, MAN);
    if (capture)
        m_bits.key ^= g_myHashKeys.key(to->m_index, opp, MAN);
    e->m_history[std::min(std::max(e->m_moveIndex, 0), XEngine::HISTORY_SIZE)].key = m_bits.key;
    m_bits.sets[side] ^= (1ULL << from->m_index) | toBit;
    m_bits.sets[opp] &= ~toBit;
    to->m_stone = side;
    to->m_type = MAN;
    from->m_stone = STONE_FREE;
    from->m_type = 0;
    return code;
}

int Breakthrough::onSelectCell(CELL* cell, STONE side)
{
    // Old marks are cleared first, so a null cell or one without a man of the side leaves nothing
    // marked.
    m_pBoard->setAvailable(CELL_NOT_AVAILABLE, false);
    if (!cell)
        return 0;
    const u64 t = targets(cell->m_index, side);
    m_pBoard->setAvailable(t, CELL_AVAILABLE);
    return popcount(t);
}

// Stores both sets and the key in one copy. The change stack deals with cells, so without this the
// sets would no longer match them after a searched move is taken back.
void Breakthrough::savePosition(int level)
{
    if (level < 0 || level >= XEngine::LEVELS)
        return;
    m_saved[level] = m_bits;
}

void Breakthrough::restPosition(int level)
{
    if (level < 0 || level >= XEngine::LEVELS)
        return;
    m_bits = m_saved[level];
}

int Breakthrough::getMaxMovesForSearch(int level) const { return zu::beamWidth(level, kBeam, 8); }

std::uint64_t Breakthrough::perftTurns(STONE side, int depth) { return zu::countTurns(*this, side, depth); }

// Reads either a 65-character position string or eight rows split by slashes, top row first,
// followed by the side to move. P is a man of side 0 and p one of side 1. On failure it returns
// false with the reason in why.
bool Breakthrough::setPerftText(char const* text, STONE& side, std::string& why)
{
    if (!text) {
        why = "no position";
        return false;
    }
    // A position string of the program is read as such.
    if ((text[0] == 'x' || text[0] == 'o') && std::strlen(text) == 65) {
        m_pBoard->loadFromString(text);
        side = text[0] == 'x' ? 0 : 1;
    } else {
        STONE cells[64];
        int row = 7, col = 0;
        char const* p = text;
        for (; *p && *p != ' '; ++p) {
            const char ch = *p;
            if (ch == '/') {
                // A slash must close a full row and may not follow the lowest one, so row stays
                // within 0 to 7.
                if (col != 8 || row == 0) {
                    why = "each of the eight rows must hold eight cells";
                    return false;
                }
                --row;
                col = 0;
            } else if (ch >= '1' && ch <= '8') {
                for (int k = 0; k < ch - '0'; ++k) {
                    if (col >= 8) {
                        why = "a row holds more than eight cells";
                        return false;
                    }
                    // A digit stands for that many free cells: in 3P4 the man lands in column 3.
                    cells[row * 8 + col++] = STONE_FREE;
                }
            } else if (ch == 'p' || ch == 'P') {
                if (col >= 8) {
                    why = "a row holds more than eight cells";
                    return false;
                }
                cells[row * 8 + col++] = ch == 'P' ? 0 : 1;
            } else {
                why = std::string("unknown character '") + ch + "' in the board";
                return false;
            }
        }
        // Together with the slash test this proves that all 64 entries of cells were filled before
        // they are copied.
        if (row != 0 || col != 8) {
            why = "the board needs eight rows of eight cells";
            return false;
        }
        while (*p == ' ')
            ++p;
        // The side letter must end the text or be followed by a space; whatever comes after that
        // space is ignored.
        if ((*p != 'w' && *p != 'b') || (p[1] && p[1] != ' ')) {
            why = "the side to move must follow as \" w\" or \" b\"";
            return false;
        }
        side = *p == 'w' ? 0 : 1;
        // The board is written after the whole text has been accepted, so a malformed text leaves
        // the cells as they were.
        for (int i = 0; i < 64; ++i) {
            m_pBoard->m_cells[i].m_stone = cells[i];
            m_pBoard->m_cells[i].m_type = cells[i] == STONE_FREE ? 0 : MAN;
        }
    }
    m_pBoard->m_setupState = 2;
    if (m_engine)
        m_engine->m_side = side;
    // Besides checking the position, this call rebuilds the sets from the new cells, which move
    // generation needs.
    if (!isSetupModeDone()) {
        why = "the game refuses the position: " + m_pBoard->prompt();
        return false;
    }
    return true;
}
