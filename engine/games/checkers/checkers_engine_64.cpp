// The diagonal 8 x 8 engine: start positions, set-up, selection and the execution of a
// move or capture step on the cells and the state block.
#include "engine/games/checkers/checkers_engine_64.h"

#include "engine/baseBoard.h"
#include "engine/cell.h"
#include "engine/games/checkers/checkers_board_64.h"
#include "engine/xengine.h"

using namespace ck64;

namespace {

// Moves the search expands per node, by 20 minus the level.
constexpr int FLYING_WIDTHS[21] = {50, 40, 30, 30, 30, 25, 25, 25, 15, 15, 15, 15, 10, 4, 2, 2, 2, 2, 2, 2, 2};
constexpr int SHORT_WIDTHS[21] = {50, 30, 25, 20, 20, 20, 20, 15, 10, 8, 6, 4, 2, 2, 2, 2, 2, 2, 2, 2, 2};

}  // namespace

CheckersBase64::CheckersBase64()
{
    m_squareCells = true;
    m_gameGroup = group_CHECKERS;
    m_layout = LAYOUT_CHEQUERED_NAMED;
    m_optionsMenu = false;
    m_dimension = 8;
    m_levelCount = 14;
    setWeightGroup(W_TABLES, 1, 1, 1, 1, 1);
}

void CheckersBase64::onInit()
{
    Checkers64Common::onInit();
    initPetrov();
}

void CheckersBase64::onBoardSetup()
{
    m_darkParity = m_parity;
    for (int c = 0; c < 64; ++c) {
        m_manTable[1][c] = m_manTable[0][63 - c];
        m_kingTable[1][c] = m_kingTable[0][63 - c];
    }
    afterBoardSetup();
}

void CheckersBase64::afterBoardSetup() {}

int CheckersBase64::getMaxMovesForSearch(int level) const
{
    return searchWidth(m_kingKind == 0 ? SHORT_WIDTHS : FLYING_WIDTHS, level);
}

// ---------------------------------------------------------------------------------------
// Start position and set-up

void CheckersBase64::onBegin(bool)
{
    m_state = State();
    if (!m_pBoard || m_pBoard->m_count != 64)
        return;
    for (int i = 0; i < 64; ++i) {
        CELL& c = m_pBoard->m_cells[i];
        const int r = c.m_row, k = c.m_col;
        c.m_type = 0;
        if ((r + k) % 2 != m_parity) {
            c.m_available = CELL_NEVER_AVAILABLE;
            c.m_stone = STONE_FREE;
            continue;
        }
        c.m_available = CELL_AVAILABLE;
        STONE s = STONE_FREE;
        switch (m_setupKind) {
        case 1:
            s = r + k < 6 ? 0 : r + k >= 9 ? 1 : STONE_FREE;
            break;
        case 2:
            s = (k > r && k - r <= 6) ? 0 : (r > k && r - k <= 6) ? 1 : STONE_FREE;
            break;
        default:
            s = r < m_rowsOfMen ? 0 : r >= 8 - m_rowsOfMen ? 1 : STONE_FREE;
            break;
        }
        c.m_stone = s;
    }
    syncBits();
}

// The cells are read at the start and after a set-up only, never inside a running chain:
// there are no taken pieces (stones 7 and 8) to read.
bool CheckersBase64::syncBits()
{
    return readCells([this](int i, CELL const& c) {
        if (c.m_stone != 0 && c.m_stone != 1)
            return;
        m_state.side[c.m_stone] |= bit(i);
        if (c.m_type == 1)
            m_state.kings |= bit(i);
    });
}

// Captured-piece marks exist only inside a running chain, so set-up clicks cycle through
// the two sides and the free cell.
STONE CheckersBase64::netStoneInSetupMove(STONE stone) const
{
    switch (stone) {
    case 0:
        return 1;
    case 1:
        return STONE_FREE;
    default:
        return 0;
    }
}

bool CheckersBase64::isSetupModeDone()
{
    if (!m_pBoard || m_pBoard->m_count != 64)
        return false;
    for (int i = 0; i < 64; ++i) {
        CELL& c = m_pBoard->m_cells[i];
        if (c.m_stone == STONE_FREE)
            continue;
        const bool playable = (c.m_row + c.m_col) % 2 == m_parity;
        if (!playable || (c.m_stone != 0 && c.m_stone != 1))
            return false;
        if (c.m_type != 1 && ((c.m_stone == 1 && c.m_row == 0) || (c.m_stone == 0 && c.m_row == 7)))
            return false;
        if (c.m_type != 1)
            c.m_type = 0;
    }
    syncBits();
    const int n0 = popCount(m_state.side[0]), n1 = popCount(m_state.side[1]);
    return n0 > 0 && n0 < 13 && n1 > 0 && n1 < 13;
}

// ---------------------------------------------------------------------------------------
// Execution

MoveCode CheckersBase64::onMove(MOVE_TYPE type, CELL* to, CELL* from)
{
    // Step 1: the step, with its captured piece.
    int captured = -1;
    if (!stepToPlay(type, to, from, captured))
        return MOVE_REJECTED;
    const STONE side = from->m_stone;
    const STONE other = side ^ 1;

    // Steps 2 to 5: the cells.
    const Before before = placeStep(type, to, from, captured, side == 0 ? 8 : 7);

    // Step 6: the state block; the piece kind on the to-cell follows it.
    const u64 markedBefore = m_state.marked;
    const int flags = makeMove(from->m_index, to->m_index, captured, side);
    to->m_type = (m_state.kings & bit(to->m_index)) ? 1 : 0;

    // Step 8: the end code, once the turn is over.
    MoveCode code = MOVE_DONE;
    if (!(flags & FLAG_CONTINUES)) {
        if (!m_state.side[other])
            code = m_giveAway ? MOVE_LOST : MOVE_WON;
        else if (m_doubleMove && m_state.halfMove == 0)
            code = isMove(side) ? MOVE_DONE : MOVE_LOST;
        else if (!isMove(other))
            code = m_giveAway ? MOVE_LOST : MOVE_WON;
    }

    // Step 9: a classified move is valued and taken back.
    if (type == MOVE_CLASSIFY) {
        m_moveValue = eval(side);
        m_forcing = captured >= 0 || isActivePos(side) ? 1 : 0;
        const bool again = (flags & FLAG_CONTINUES) || (m_doubleMove && m_state.halfMove == 0);
        takeBack(before);
        return code != MOVE_DONE ? code : again ? MOVE_AGAIN : MOVE_DONE;
    }

    // Steps 10 and 11.
    m_captureFlag = captured >= 0;
    m_depthFactor = m_phase == 4 ? 2 : 1;
    if (flags & FLAG_CONTINUES)
        return code != MOVE_DONE ? code : MOVE_AGAIN;

    // Step 12: the chain has ended; its pieces leave the board (a demoted king stays as a man).
    const u64 taken = markedBefore | (captured >= 0 ? bit(captured) : 0);
    for (u64 t = taken; t; t &= t - 1) {
        CELL& c = m_pBoard->m_cells[lowBit(t)];
        pushCell(type, &c);
        if (m_state.side[other] & bit(c.m_index)) {
            c.m_stone = other;
            c.m_type = 0;
        } else {
            c.m_stone = STONE_FREE;
            c.m_type = 0;
        }
    }

    // Step 13.
    if (code != MOVE_DONE)
        return code;
    if (m_doubleMove && m_state.halfMove == 0) {
        m_state.halfMove = 1;
        return MOVE_AGAIN;
    }
    m_state.halfMove = 0;
    return isRepeated(type, side) ? MOVE_DRAWN : MOVE_DONE;
}
