/*
 * Plays a captain race for two sides on a 9 x 9 board: move generation, move execution, setup
 * checks and evaluation. targetsOf produces the moves of one piece, and legalMoves and isValidMove
 * both go through it, so the list and the check agree. onMove changes the cells together with
 * m_rec (hash key, captain cells, guard in mid-chain), decides the result and, for MOVE_CLASSIFY,
 * scores the position with eval and takes it all back. m_rec mirrors the board: syncRecord
 * rebuilds it after a start or a setup, and onMove keeps it in step from there.
 */
#include "engine/games/grayblue/grayBlue.h"

#include <algorithm>
#include <cstdlib>

#include "base/myMessages.h"
#include "engine/baseBoard.h"
#include "engine/cell.h"
#include "engine/hashKeys.h"
#include "engine/perft.h"
#include "engine/plainGame.h"

namespace {

// Side 0's captain path as (row, column), from its start to the centre; side 1's is the
// same turned by half a turn.
constexpr int kPath[GrayBlue::PATH_CELLS][2] = {{0, 4}, {1, 3}, {2, 3}, {3, 3}, {4, 2}, {3, 1}, {4, 1}, {4, 0}, {5, 1},
                                                {6, 0}, {6, 1}, {7, 1}, {6, 2}, {7, 3}, {6, 3}, {6, 4}, {5, 3}, {4, 4}};
// Weight of a path cell by its distance along the path from the captain.
constexpr int kBlockWeight[GrayBlue::PATH_CELLS] = {8192, 4096, 2048, 1024, 512, 256, 128, 64, 32,
                                                    16,   8,    4,    2,    1,   1,   1,   1,  1};
// The order follows the Weight enum. With these values one step of captain lead counts 8000 and
// one extra guard 18000, far above the 10 for a captain that can move.
constexpr double kDefaults[GrayBlue::WEIGHTS] = {10, 8000, 10, 18000, 1, 2, 1};
char const* const kNames[GrayBlue::WEIGHTS] = {
    "If captain has moves", "Progress", "To captain", "Total", "Balance", "Block", "Invalid block"};
constexpr int kBeam[12] = {50, 30, 25, 20, 20, 20, 20, 15, 10, 8, 6, 4};
// The m_next slots a guard may capture along; plain steps use all eight slots.
constexpr int ORTHO[4] = {0, 1, 2, 3};

// Cells are numbered row * 9 + column, so cells 4 and 40 are (0, 4) and (4, 4), and the larger of
// the two differences gives 4 king steps.
int kingDistance(int a, int b) { return std::max(std::abs(a / 9 - b / 9), std::abs(a % 9 - b % 9)); }

}  // namespace

// Half a turn maps cell c to 80 - c. Step 1 of side 0 is (1, 3), cell 12, so side 1 has cell 68,
// which is (7, 5). The caller keeps step within 0 to 17.
int GrayBlue::pathCell(STONE side, int step)
{
    const int cell = kPath[step][0] * 9 + kPath[step][1];
    return side == 0 ? cell : 80 - cell;
}

GrayBlue::GrayBlue()
{
    m_gameCode = 268;
    m_rows = 9;
    m_cols = 9;
    m_dimension = 8;
    // Static, so that the array outlives the constructor and m_sizes can go on pointing to it.
    static const int sizes[] = {9, 9, 0, 0};
    m_sizes = sizes;
    m_layout = LAYOUT_PATHS;
    m_gameGroup = group_RACE;
    m_name = MSG_GAME_BLUEGRAY;
    m_moveKind = MOVES_FROM_TO;
    m_infoType = GUARD;
    m_pieceFamily = PIECES_CHESS;
    m_notation = NOTATION_ALGEBRAIC;
    m_firstSetupType = GUARD;
    m_lastSetupType = CAPTAIN;
    m_levelCount = 7;
    m_depthOffset = 1;
    m_optionsMenu = true;
    m_markStyle = MARK_FREE;
    m_useTT = true;
    m_rulesKey = "grayblue_move";
    m_infoKey = "grayblue_history";
    m_goalKey = "grayblue_goal";
    m_helpPage = "bluegray";
    m_webSearch = "Blue and Gray Gamut of Games";
    m_wikiPage = "Blue_and_Gray_(board_game)";
    // m_step is the inverse of pathCell, one table per side. No cell occurs twice on a path, so a
    // cell has one step or stays at -1, which the setup check and the move code read as off the
    // path.
    for (int s = 0; s < 2; ++s) {
        std::fill(m_step[s], m_step[s] + 81, -1);
        for (int k = 0; k < PATH_CELLS; ++k)
            m_step[s][pathCell(s, k)] = k;
    }
    setDefaultEvaluationValues(-1);
}

void GrayBlue::setEV(int side) { zu::takeWeights(*this, WEIGHTS, side, m_w); }

void GrayBlue::setDefaultEvaluationValues(int side)
{
    zu::resetWeights(*this, {kNames, kDefaults, WEIGHTS}, side, m_w);
}

// Code 0 switches the lead rule on and other codes switch it off, the reverse of getSubCode.
void GrayBlue::setSubCode(int code) { m_advance = code == 0; }

// isValidMove refuses every move while m_engine is null, so this has to run before play.
void GrayBlue::onInit() { m_engine = XEngine::pMe; }

void GrayBlue::onBegin(bool)
{
    BaseBoard& b = *m_pBoard;
    for (int i = 0; i < b.m_count; ++i) {
        CELL& c = b.m_cells[i];
        const int row = i / 9;
        // Rows 0 and 1 go to side 0, rows 7 and 8 to side 1. Cells 4 and 76 are step 0 of the two
        // paths, so the captains start there.
        c.m_stone = row <= 1 ? 0 : row >= 7 ? 1 : STONE_FREE;
        c.m_type = c.m_stone == STONE_FREE ? 0 : (i == 4 || i == 76) ? CAPTAIN : GUARD;
        c.m_available = CELL_NOT_AVAILABLE;
        c.m_tag = 0;
    }
    // The two paths meet only in the centre, where both write 17, so one tag per cell serves both
    // sides.
    for (int s = 0; s < 2; ++s)
        for (int k = 0; k < PATH_CELLS; ++k)
            b.m_cells[pathCell(s, k)].m_tag = k;
    syncRecord();
}

// Rebuilds the record from the cells alone. The fresh Record clears pending and sets both captains
// to -1, and a captain that is not found stays at -1. This is needed when the cells change outside
// onMove, which carries the key and the captains forward by itself.
void GrayBlue::syncRecord()
{
    m_rec = Record();
    BaseBoard const& b = *m_pBoard;
    for (int i = 0; i < b.m_count; ++i) {
        CELL const& c = b.m_cells[i];
        if ((c.m_stone == 0 || c.m_stone == 1) && c.m_type == CAPTAIN)
            m_rec.captain[c.m_stone] = i;
    }
    m_rec.key = getHashKey();
}

// The order of the checks matters: the stone test comes before the stone is used as an index, and
// syncRecord runs only once each side is known to have exactly one captain.
bool GrayBlue::isSetupModeDone()
{
    BaseBoard& b = *m_pBoard;
    int captains[2] = {0, 0};
    for (int i = 0; i < b.m_count; ++i) {
        CELL const& c = b.m_cells[i];
        if (c.m_stone == STONE_FREE)
            continue;
        if ((c.m_stone != 0 && c.m_stone != 1) || (c.m_type != GUARD && c.m_type != CAPTAIN)) {
            b.setPrompt("Only guards and captains of the two sides may stand on the board", false, 0, nullptr);
            return false;
        }
        if (c.m_type == CAPTAIN) {
            ++captains[c.m_stone];
            if (m_step[c.m_stone][i] < 0) {
                b.setPrompt("A captain must stand on its path", false, 0, nullptr);
                return false;
            }
        } else if (i == CENTRE) {
            b.setPrompt("No guard may stand on the centre", false, 0, nullptr);
            return false;
        }
    }
    if (captains[0] != 1 || captains[1] != 1) {
        b.setPrompt("Each side needs exactly one captain", false, 0, nullptr);
        return false;
    }
    syncRecord();
    // The centre is step 17 of both paths, so the path test above lets a captain stand there. It
    // is refused here, because legalMoves gives no moves once a captain is on the centre.
    if (m_rec.captain[0] == CENTRE || m_rec.captain[1] == CENTRE) {
        b.setPrompt("A captain on the centre has already won", false, 0, nullptr);
        return false;
    }
    return true;
}

// side & 1 keeps the index within the two entries. A side without a recorded captain reads as step
// 0.
int GrayBlue::captainStep(STONE side) const
{
    const int c = m_rec.captain[side & 1];
    return c >= 0 ? m_step[side & 1][c] : 0;
}

int GrayBlue::getStoneInfo(STONE side) const { return side == 0 || side == 1 ? captainStep(side) : 0; }

// Looks one jump ahead: an enemy guard next to the cell and, right behind it, a free cell other
// than the centre. Captains neither capture nor get captured, hence the two GUARD tests. Keep the
// conditions equal to the capture branch of targetsOf, or a capture could be compulsory with no
// move on offer.
bool GrayBlue::canCapture(int cell, STONE side) const
{
    CELL const& c = m_pBoard->m_cells[cell];
    if (c.m_stone != side || c.m_type != GUARD)
        return false;
    for (int d : ORTHO) {
        CELL const* over = c.m_next[d];
        if (!over || over->m_stone != (side ^ 1) || over->m_type != GUARD)
            continue;
        CELL const* land = over->m_next[d];
        if (land && land->isFree() && land->m_index != CENTRE)
            return true;
    }
    return false;
}

bool GrayBlue::anyCapture(STONE side) const
{
    for (int i = 0; i < 81; ++i)
        if (canCapture(i, side))
            return true;
    return false;
}

// Adds the moves of one piece. A captain has one candidate, the next cell of its path, and none
// when capturesOnly is set. A guard gets either its jumps or its steps, not both, so the caller
// has to settle the duty to capture beforehand.
void GrayBlue::targetsOf(int from, STONE side, bool capturesOnly, zu::MoveList& out) const
{
    CELL const& c = m_pBoard->m_cells[from];
    if (c.m_stone != side)
        return;
    if (c.m_type == CAPTAIN) {
        const int step = m_step[side][from];
        if (!capturesOnly && step >= 0 && step + 1 < PATH_CELLS) {
            const int next = pathCell(side, step + 1);
            if (m_pBoard->m_cells[next].isFree())
                out.add(next, from, c.m_type);
        }
        return;
    }
    if (capturesOnly) {
        for (int d : ORTHO) {
            CELL const* over = c.m_next[d];
            if (!over || over->m_stone != (side ^ 1) || over->m_type != GUARD)
                continue;
            CELL const* land = over->m_next[d];
            if (land && land->isFree() && land->m_index != CENTRE)
                out.add(land->m_index, from, c.m_type);
        }
        return;
    }
    for (int d = 0; d < 8; ++d) {
        CELL const* n = c.m_next[d];
        if (n && n->isFree() && n->m_index != CENTRE)
            out.add(n->m_index, from, c.m_type);
    }
}

void GrayBlue::legalMoves(STONE side, zu::MoveList& out) const
{
    if (m_rec.captain[0] == CENTRE || m_rec.captain[1] == CENTRE)
        return;
    if (m_rec.pending >= 0) {
        targetsOf(m_rec.pending, side, true, out);
        return;
    }
    // The duty to capture belongs to the whole side, so it is settled once before the loop: a
    // single guard that can capture removes the captain's step and the plain steps of all guards.
    const bool captures = anyCapture(side);
    for (int i = 0; i < 81; ++i)
        if (m_pBoard->m_cells[i].m_stone == side)
            targetsOf(i, side, captures, out);
}

bool GrayBlue::mustCapture(STONE side) { return (side == 0 || side == 1) && (m_rec.pending >= 0 || anyCapture(side)); }

CELL* GrayBlue::continuingPiece() { return m_pBoard ? m_pBoard->cell(m_rec.pending) : nullptr; }

bool GrayBlue::isValidMove(CELL* to, CELL* from)
{
    if (!to || !from || !m_engine)
        return false;
    const STONE side = m_engine->m_side;
    if (side < 0 || side > 1 || from->m_stone != side || m_rec.captain[0] == CENTRE || m_rec.captain[1] == CENTRE)
        return false;
    if (m_rec.pending >= 0 && from->m_index != m_rec.pending)
        return false;
    // Eight entries are enough: a guard has at most 8 steps or 4 jumps, a captain one step.
    zu::MoveArray<8> t;
    targetsOf(from->m_index, side, m_rec.pending >= 0 || anyCapture(side), t);
    return t.contains(to->m_index, from->m_index);
}

// Answers whether the side has a legal move without building a list, stopping at the first find.
// pending is ignored, because onMove asks this for the opponent only after a finished turn, when
// pending is -1.
bool GrayBlue::hasMove(STONE side) const
{
    if (anyCapture(side))
        return true;
    BaseBoard const& b = *m_pBoard;
    for (int i = 0; i < 81; ++i) {
        CELL const& c = b.m_cells[i];
        if (c.m_stone != side)
            continue;
        if (c.m_type == CAPTAIN) {
            const int step = m_step[side][i];
            if (step >= 0 && step + 1 < PATH_CELLS && b.m_cells[pathCell(side, step + 1)].isFree())
                return true;
            continue;
        }
        for (int d = 0; d < 8; ++d)
            if (c.m_next[d] && c.m_next[d]->isFree() && c.m_next[d]->m_index != CENTRE)
                return true;
    }
    return false;
}

MoveCode GrayBlue::onMove(MOVE_TYPE type, CELL* to, CELL* from)
{
    XEngine* e = m_engine ? m_engine : XEngine::pMe;
    if (!e || m_rec.captain[0] < 0 || m_rec.captain[1] < 0 || !isValidMove(to, from))
        return MOVE_REJECTED;
    const STONE side = e->m_side;
    const STONE opp = side ^ 1;
    BaseBoard& b = *m_pBoard;
    // Kept so that MOVE_CLASSIFY can take the move back: the record from this copy, the cells by
    // unwinding the stack to mark.
    const Record before = m_rec;
    const int mark = b.m_stackCount;
    const bool pushes = type == MOVE_CLASSIFY || type == MOVE_SEARCH;
    // kind and capture have to be read before the cells and pending change; afterwards from is
    // empty and the duty to capture may have gone.
    const STONE_TYPE kind = from->m_type;
    const bool capture = kind == GUARD && (m_rec.pending >= 0 || anyCapture(side));
    if (pushes) {
        b.toStack(from);
        b.toStack(to);
    }
    // Step 1. The piece moves.
    m_rec.key ^= g_myHashKeys.key(from->m_index, side, kind) ^ g_myHashKeys.key(to->m_index, side, kind);
    to->m_stone = side;
    to->m_type = kind;
    from->m_stone = STONE_FREE;
    from->m_type = 0;
    m_rec.pending = -1;
    MoveCode code = MOVE_DONE;
    if (kind == CAPTAIN) {
        // Step 2. A captain step.
        m_rec.captain[side] = to->m_index;
        // The lead is measured after the step: step 7 against 3 gives 4 and wins, 6 against 3
        // gives 3 and does not.
        if (to->m_index == CENTRE)
            code = MOVE_WON;
        else if (m_advance && m_step[side][to->m_index] - captainStep(opp) > 3)
            code = MOVE_WON;
    } else if (capture) {
        // Step 3. A capture; the guard goes on while it can.
        CELL& taken = b.m_cells[(from->m_index + to->m_index) / 2];
        // The jumped cell is the mean of both ends: from 20 to 38 gives 29. It goes on the stack
        // before it is emptied, like the other two cells.
        if (pushes)
            b.toStack(&taken);
        m_rec.key ^= g_myHashKeys.key(taken.m_index, opp, GUARD);
        taken.m_stone = STONE_FREE;
        taken.m_type = 0;
        // The taken guard has to be gone before this test. With it still there and from now empty,
        // the piece would seem able to jump straight back over it.
        if (canCapture(to->m_index, side)) {
            m_rec.pending = to->m_index;
            code = MOVE_AGAIN;
        }
    }
    // Step 5. A side left without a move has lost.
    if (code == MOVE_DONE) {
        if (!hasMove(opp))
            code = MOVE_WON;
    }
    // The same position for the third time with the same side to move is a draw.
    if (code == MOVE_DONE && repeats(m_rec.key, e->m_moveIndex) >= 2)
        code = MOVE_DRAWN;
    if (type != MOVE_CLASSIFY)
        e->m_history[std::min(std::max(e->m_moveIndex, 0), XEngine::HISTORY_SIZE)].key = m_rec.key;
    // The value is taken while the moved position is still on the board; only then are the cells
    // and the record rolled back. A draw is worth 0 whatever eval would say.
    if (type == MOVE_CLASSIFY) {
        m_moveValue = code == MOVE_DRAWN ? 0.0 : eval(side);
        m_moveClass = 0;
        m_forcing = 0;
        b.fromStack(mark);
        m_rec = before;
    }
    return code;
}

int GrayBlue::repeats(std::uint64_t key, int moveIndex) const
{
    // Records of the moves played: the record before this move is moveIndex - 1; the same
    // side was to move after the records moveIndex - 2, moveIndex - 4, ... A capture chain
    // writes its steps into one record, so whole turns are compared.
    XEngine const* e = m_engine ? m_engine : XEngine::pMe;
    if (!e)
        return 0;
    int n = 0;
    // At moveIndex 6 the records 4, 2 and 0 are compared. onMove asks for two matches, which with
    // the present position make three.
    for (int i = std::min(moveIndex, XEngine::HISTORY_SIZE) - 2; i >= 0; i -= 2)
        if (e->m_history[i].key == key && e->m_history[i].side == e->m_side)
            ++n;
    return n;
}

// Higher is better for side. Both captains must be on the board, since their cells go into
// kingDistance; onMove rejects moves without them.
double GrayBlue::eval(STONE side) const
{
    const STONE opp = side ^ 1;
    BaseBoard const& b = *m_pBoard;
    const int own = captainStep(side), other = captainStep(opp);
    double v = m_w[PROGRESS] * (own - other);
    auto nextFree = [&](STONE s, int step) {
        return step + 1 < PATH_CELLS && b.m_cells[pathCell(s, step + 1)].isFree();
    };
    if (nextFree(side, own))
        v += m_w[CAPTAIN_MOVES];
    if (nextFree(opp, other))
        v -= m_w[CAPTAIN_MOVES];
    // Blocking: pieces on the paths still to walk, weighed by how near the captain they are.
    double block = 0, selfBlock = 0;
    // A stone on a captain's remaining path harms that captain's side, whoever owns it. With the
    // default weights an enemy guard right ahead of the own captain costs 4096 * 2 and an own
    // guard there 4096 * 1. Stones on the opponent's path count with the opposite sign.
    for (int p = 1; own + p < PATH_CELLS || other + p < PATH_CELLS; ++p) {
        if (other + p < PATH_CELLS) {
            const STONE s = b.m_cells[pathCell(opp, other + p)].m_stone;
            if (s == side)
                block += kBlockWeight[p];
            else if (s == opp)
                selfBlock -= kBlockWeight[p];
        }
        if (own + p < PATH_CELLS) {
            const STONE s = b.m_cells[pathCell(side, own + p)].m_stone;
            if (s == opp)
                block -= kBlockWeight[p];
            else if (s == side)
                selfBlock += kBlockWeight[p];
        }
    }
    v += m_w[BLOCK] * block - m_w[INVALID_BLOCK] * selfBlock;
    // Guards: their number and their closeness to the captains.
    int guards[2] = {0, 0};
    double a = 0, bb = 0, c = 0, d = 0;
    // Halves with each king step: distance 1 gives 64, 3 gives 16, 7 gives 1, and 8, the farthest
    // on this board, gives 0.
    auto closeness = [](int dist) { return dist >= 8 ? 0.0 : static_cast<double>(128 >> dist); };
    for (int i = 0; i < 81; ++i) {
        CELL const& cell = b.m_cells[i];
        if (cell.m_type != GUARD || (cell.m_stone != 0 && cell.m_stone != 1))
            continue;
        ++guards[cell.m_stone];
        const int toOwn = kingDistance(i, m_rec.captain[side]);
        const int toOther = kingDistance(i, m_rec.captain[opp]);
        // a and bb measure own guards near the own and the enemy captain; c and d measure enemy
        // guards near their own captain and near ours.
        if (cell.m_stone == side) {
            a += closeness(toOwn);
            bb += closeness(toOther);
        } else {
            c += closeness(toOther);
            d += closeness(toOwn);
        }
    }
    // Guards gathered round their own captain score for their side. The balance term costs a side
    // whose guards lean towards one of the captains, so the own imbalance is subtracted and the
    // opponent's added.
    v += m_w[TOTAL] * (guards[side] - guards[opp]) + m_w[TO_CAPTAIN] * (a - c) - m_w[BALANCE] * std::abs(a - bb) +
         m_w[BALANCE] * std::abs(c - d);
    return v;
}

// m_engine is dereferenced here, so onInit must have set it.
int GrayBlue::getListMoves(GAMEMOVE* list, STONE side) { return zu::listLegalMoves(*this, *m_engine, list, side); }

int GrayBlue::onSelectCell(CELL* cell, STONE side) { return zu::markPieceTargets(*this, side, false, cell); }

// The cell stack brings back cells only; key, captains and pending are kept here, one record per
// level. A level outside the array is ignored.
void GrayBlue::savePosition(int level)
{
    if (level >= 0 && level < XEngine::LEVELS)
        m_saved[level] = m_rec;
}

void GrayBlue::restPosition(int level)
{
    if (level >= 0 && level < XEngine::LEVELS)
        m_rec = m_saved[level];
}

int GrayBlue::getMaxMovesForSearch(int level) const { return zu::beamWidth(level, kBeam, 12); }

MyMenuP* GrayBlue::getGameMenu()
{
    // The items are added once, because the menus are members and would grow with each call. The
    // mark is refreshed every time.
    if (!m_menuBuilt) {
        m_menuBuilt = true;
        for (int code : {MSG_YES, MSG_NO, MSG_BACK, MSG_CANCEL})
            m_advanceMenu.addItem(code);
        m_gameMenu.addItem("Captain 3 spaces advance is victory", &m_advanceMenu);
        m_gameMenu.addItem(MSG_BACK);
        m_gameMenu.addItem(MSG_CANCEL);
    }
    setGameMenu();
    return &m_gameMenu;
}

void GrayBlue::setGameMenu() { zu::markSwitch(m_advanceMenu, m_advance); }

int GrayBlue::onCommand(int, MenuItem* item)
{
    return zu::chooseSwitch(m_advanceMenu, item, m_advance, *this, m_engine);
}

std::uint64_t GrayBlue::perftTurns(STONE side, int depth) { return zu::countTurns(*this, side, depth); }
