/*
 * Plays the morris games on the 24 points of a 7 x 7 grid, with lines and neighbours prepared once
 * by buildLines. A turn is one step, or two when a mill is closed: play then returns MOVE_AGAIN
 * and sets m_capture, and the same side's next step removes a stone. The stones in hand and
 * m_capture decide whether a step places, moves or removes, and setKinds passes that choice on to
 * the move settings. legalMoves and play test the same rules separately, so a change to one needs
 * the same change in the other.
 */
#include "engine/games/morris/morris.h"

#include <algorithm>

#include "base/myMessages.h"
#include "engine/baseBoard.h"
#include "engine/cell.h"
#include "engine/perft.h"
#include "engine/plainGame.h"

namespace {

// Cells are numbered row * 7 + column, so 8 is row 1, column 1. The centre cell, 24, is not a
// point.
const int POINT_CELLS[NineMenMorris::POINTS] = {0,  3,  6,  8,  10, 12, 16, 17, 18, 21, 22, 23,
                                                25, 26, 27, 30, 31, 32, 36, 38, 40, 42, 45, 48};
// The middle point must stand second in each triple, because buildLines links the first and third
// only to it. The first eight lines are rows, the other eight columns.
const int LINES[][3] = {
    {0, 3, 6},   {8, 10, 12}, {16, 17, 18}, {21, 22, 23}, {25, 26, 27}, {30, 31, 32}, {36, 38, 40}, {42, 45, 48},
    {0, 21, 42}, {8, 22, 36}, {16, 23, 30}, {3, 10, 17},  {31, 38, 45}, {18, 25, 32}, {12, 26, 40}, {6, 27, 48},
};
const int DIAGONALS[][3] = {{0, 8, 16}, {6, 12, 18}, {30, 36, 42}, {32, 40, 48}};
const int SEARCH_WIDTH[8] = {24, 22, 20, 18, 16, 14, 12, 10};

}  // namespace

NineMenMorris::NineMenMorris(bool twelveMen) : m_twelveMen(twelveMen)
{
    m_gameCode = 285;
    m_rows = 7;
    m_cols = 7;
    m_gameGroup = group_ARRANGE;
    m_name = MSG_GAME_NINE_MEN_MORRIS;
    m_levelCount = 8;
    m_layout = twelveMen ? LAYOUT_MORRIS_DIAGONALS : LAYOUT_MORRIS;
    m_notation = NOTATION_ALGEBRAIC;
    m_partMark = 'x';  // the stone a mill removes: "d2xa1"
    m_optionsMenu = true;
    m_depthOffset = 1;
    m_animationKind = ANIMATION_FLASH;
    m_moveKind = MOVES_PLACE;
    m_markStyle = MARK_FREE;
    m_rulesKey = "nine_men_morris_move";
    m_infoKey = "nine_men_morris_history";
    m_goalKey = "nine_men_morris_goal";
    m_helpPage = "nine_men_morris";
    m_wikiPage = "Nine_Men's_Morris";
    // Has to follow m_rows and m_cols, which give the size of the tables it fills.
    buildLines();
    setDefaultEvaluationValues(-1);
}

// The base constructor already builds the diagonals and chooses the layout from its argument; only
// the code and the texts are replaced here.
TwleveMenMorris::TwleveMenMorris() : NineMenMorris(true)
{
    m_gameCode = 286;
    m_name = MSG_GAME_TWELVE_MEN_MORRIS;
    m_rulesKey = "twelve_men_morris_move";
    m_infoKey = "twelve_men_morris_history";
    m_goalKey = "twelve_men_morris_goal";
    m_helpPage = "twelve_men_morris";
}

void NineMenMorris::buildLines()
{
    const int cells = m_rows * m_cols;
    m_points.assign(POINT_CELLS, POINT_CELLS + POINTS);
    m_isPoint.assign(cells, 0);
    for (int p : m_points)
        m_isPoint[p] = 1;
    m_lines.clear();
    for (auto const& l : LINES)
        m_lines.push_back({l[0], l[1], l[2]});
    if (m_twelveMen)
        for (auto const& l : DIAGONALS)
            m_lines.push_back({l[0], l[1], l[2]});
    m_entries.assign(cells, {});
    m_neighbours.assign(cells, {});
    for (auto const& l : m_lines) {
        m_entries[l[0]].push_back({l[1], l[2]});
        m_entries[l[1]].push_back({l[0], l[2]});
        m_entries[l[1]].push_back({l[2], l[0]});
        m_entries[l[2]].push_back({l[1], l[0]});
        m_neighbours[l[0]].push_back(l[1]);
        m_neighbours[l[1]].push_back(l[0]);
        m_neighbours[l[1]].push_back(l[2]);
        m_neighbours[l[2]].push_back(l[1]);
    }
}

// ---------------------------------------------------------------------------------------
// Weights

void NineMenMorris::setDefaultEvaluationValues(int side)
{
    zu::resetWeights(*this, side, {{"Total stones", 100.0}, {"Total moves", 1.0}, {"Total mills", 10.0}});
}

// Reads the weights by position, so the order must stay that of setDefaultEvaluationValues:
// stones, moves, mills. With fewer than three values the present weights remain.
void NineMenMorris::setEV(int side)
{
    const int s = side == 1 ? 1 : 0;
    if (m_vecEAttributes.size() >= 3) {
        m_stonesWeight = m_vecEAttributes[0].m_value[s];
        m_movesWeight = m_vecEAttributes[1].m_value[s];
        m_millsWeight = m_vecEAttributes[2].m_value[s];
    }
}

// ---------------------------------------------------------------------------------------
// Rules

void NineMenMorris::onInit()
{
    m_engine = XEngine::pMe;
    m_markStyle = MARK_FREE;
}

void NineMenMorris::onBegin(bool)
{
    m_moveKind = MOVES_PLACE;
    // The hands and the removal flag are reset even when there is no board; only marking the cells
    // needs one.
    m_inHand[0] = m_inHand[1] = m_twelveMen ? 12 : 9;
    m_capture = 0;
    m_occupiedTarget = m_opponentTarget = false;
    if (!m_pBoard)
        return;
    for (int i = 0; i < m_pBoard->m_count; ++i)
        m_pBoard->m_cells[i].m_available = m_isPoint[i] ? CELL_AVAILABLE : CELL_NEVER_AVAILABLE;
}

// A position put on the board: stones only on the points, at most nine (twelve) a side.
// The board cannot tell stones in hand from stones taken, so each side keeps in hand the
// most the turn order allows: the first side (0) has placed as many stones as the second
// when it is to move, one more otherwise. When that placing could not have taken the
// stones that are gone (a removal needs a mill, so a side that placed n stones took at
// most n - 2), placing is over and nothing is in hand.
bool NineMenMorris::setupHands(STONE toMove, int hand[2])
{
    if (!m_pBoard || m_pBoard->m_count != m_rows * m_cols)
        return zu::refuseSetup(*this, "the morris board is not set up");
    const int men = m_twelveMen ? 12 : 9;
    int onBoard[2] = {0, 0};
    for (int i = 0; i < m_pBoard->m_count; ++i) {
        const STONE s = m_pBoard->m_cells[i].m_stone;
        if (s == STONE_FREE)
            continue;
        if ((s != 0 && s != 1) || !m_isPoint[i])
            return zu::refuseSetup(*this, "a stone stands off the points, at " + zu::cellName(*this, i));
        ++onBoard[s];
    }
    for (STONE s = 0; s < 2; ++s)
        if (onBoard[s] > men)
            return zu::refuseSetup(*this, zu::sideName(*this, s) + " has more than " + std::to_string(men) +
                                              " stones on the board");
    // Placing: hand[1] = hand[0] + toMove.
    hand[0] = std::min(men - onBoard[0], men - onBoard[1] - toMove);
    hand[1] = hand[0] + toMove;
    // hand[0] falls to -1 when side 1 is to move with all its men on the board; that position
    // cannot belong to the placing phase.
    bool placing = hand[0] >= 0 && hand[1] > 0;
    for (STONE s = 0; placing && s < 2; ++s) {
        const int taken = men - hand[s] - onBoard[s];
        const int placedByOther = men - hand[otherSide(s)];
        placing = taken == 0 || taken <= placedByOther - 2;
    }
    if (!placing)
        hand[0] = hand[1] = 0;
    const STONE waiting = otherSide(toMove);
    // Only the waiting side is refused here. A side to move with too few stones is accepted, and
    // onSetupModeEnd declares it lost.
    if (onBoard[waiting] + hand[waiting] < 3)
        return zu::refuseSetup(*this,
                               zu::sideName(*this, waiting) + " has fewer than three stones: the game is already over");
    return true;
}

bool NineMenMorris::isSetupModeDone()
{
    int hand[2];
    return setupHands(zu::setupSideToMove(*this), hand);
}

void NineMenMorris::onSetupModeEnd()
{
    // The hands follow the position; no removal is due. A side to move left with fewer
    // than three stones, or blocked, has lost at once.
    const STONE s = zu::setupSideToMove(*this);
    int hand[2];
    if (!setupHands(s, hand))
        return;
    m_inHand[0] = hand[0];
    m_inHand[1] = hand[1];
    m_capture = 0;
    // Reads the hands and m_capture, so it comes after both are set.
    setKinds(s);
    if (stonesOnBoard(s) + m_inHand[s] < 3 || !hasAnyMove(s))
        zu::endSetupAtOnce(*this, MOVE_LOST, s);
}

int NineMenMorris::stonesOnBoard(STONE side) const
{
    int n = 0;
    for (int p : m_points)
        n += m_pBoard->m_cells[p].m_stone == side;
    return n;
}

// Flying starts only when the hand is empty, so a side down to three stones on the board while
// still placing does not fly.
bool NineMenMorris::flies(STONE side) const { return m_flying && m_inHand[side] == 0 && stonesOnBoard(side) <= 3; }

bool NineMenMorris::inMill(int cell, STONE side) const
{
    for (auto const& l : m_lines)
        if ((l[0] == cell || l[1] == cell || l[2] == cell) && m_pBoard->m_cells[l[0]].m_stone == side &&
            m_pBoard->m_cells[l[1]].m_stone == side && m_pBoard->m_cells[l[2]].m_stone == side)
            return true;
    return false;
}

// True also for a side with no stones on the board, so callers must check separately that a stone
// is there.
bool NineMenMorris::allInMills(STONE side) const
{
    for (int p : m_points)
        if (m_pBoard->m_cells[p].m_stone == side && !inMill(p, side))
            return false;
    return true;
}

// A stone in a mill is protected unless every stone of its side is in one; otherwise a removal
// could be due with nothing to take.
bool NineMenMorris::isRemovable(int cell, STONE side) const
{
    return m_pBoard->m_cells[cell].m_stone == side && (!inMill(cell, side) || allInMills(side));
}

void NineMenMorris::legalMoves(STONE s, zu::MoveList& out) const
{
    if (!m_pBoard)
        return;
    auto isFree = [&](int c) { return m_pBoard->m_cells[c].isFree(); };
    if (m_capture) {
        const STONE o = otherSide(s);
        // The same rule as isRemovable, but with the test of all stones done once instead of at
        // each point.
        const bool everyInMill = allInMills(o);
        for (int p : m_points)
            if (m_pBoard->m_cells[p].m_stone == o && (everyInMill || !inMill(p, o)))
                out.add(p, -1);
    } else if (m_inHand[s] > 0) {
        for (int p : m_points)
            if (isFree(p))
                out.add(p, -1);
    } else {
        const bool fly = flies(s);
        for (int p : m_points) {
            if (m_pBoard->m_cells[p].m_stone != s)
                continue;
            if (fly) {
                for (int q : m_points)
                    if (isFree(q))
                        out.add(q, p);
            } else {
                std::vector<int> const& near = m_neighbours[p];
                for (auto it = near.rbegin(); it != near.rend(); ++it)
                    if (isFree(*it))
                        out.add(*it, p);
            }
        }
    }
}

// Room for one move is enough to tell whether there is any. Unlike hasAnyMove, this follows
// m_capture, so while a removal is due it asks about removals.
bool NineMenMorris::hasMove(STONE side) const
{
    GAMEMOVE first;
    zu::MoveList moves(&first, 1);
    legalMoves(side, moves);
    return !moves.empty();
}

// Looks only at placing and moving, whatever m_capture says, and stops at the first free target. A
// side with stones in hand is not blocked while a point is free.
bool NineMenMorris::hasAnyMove(STONE side) const
{
    if (m_inHand[side] > 0) {
        for (int p : m_points)
            if (m_pBoard->m_cells[p].isFree())
                return true;
        return false;
    }
    const bool fly = flies(side);
    for (int p : m_points) {
        if (m_pBoard->m_cells[p].m_stone != side)
            continue;
        for (int q : fly ? m_points : m_neighbours[p])
            if (m_pBoard->m_cells[q].isFree())
                return true;
    }
    return false;
}

// Must run after each change of m_capture, the hands or the side to move, since these settings are
// derived from them. Enemy stones are targets only while a removal is due.
void NineMenMorris::setKinds(STONE toMove)
{
    m_occupiedTarget = m_opponentTarget = m_capture != 0;
    m_moveKind = m_capture || m_inHand[toMove] > 0 ? MOVES_PLACE : MOVES_FROM_TO;
}

double NineMenMorris::evaluate(STONE a) const
{
    int stones[2] = {0, 0}, mobility[2] = {0, 0}, mills[2] = {0, 0};
    for (int p : m_points) {
        const STONE c = m_pBoard->m_cells[p].m_stone;
        if (c != 0 && c != 1)
            continue;
        ++stones[c];
        for (Entry const& e : m_entries[p]) {
            const STONE n = m_pBoard->m_cells[e.adjacent].m_stone;
            if (n == STONE_FREE)
                ++mobility[c];
            else if (n == c && m_pBoard->m_cells[e.third].m_stone == c)
                ++mills[c];
        }
    }
    const STONE b = otherSide(a);
    return (stones[a] - stones[b]) * m_stonesWeight + (mobility[a] - mobility[b]) * m_movesWeight +
           (mills[a] - mills[b]) * m_millsWeight;
}

// One step for `side`; `keep` false puts the cells back (classification). The hands and the
// removal flag change only for kept steps.
MoveCode NineMenMorris::play(STONE s, CELL* to, CELL* from, bool keep)
{
    if (!m_pBoard || !to || !m_isPoint[to->m_index])
        return MOVE_REJECTED;
    const STONE o = otherSide(s);
    const int t = to->m_index;
    if (m_capture) {
        // A removal names only the stone to take; giving a from cell as well is refused.
        if (from || !isRemovable(t, o))
            return MOVE_REJECTED;
    } else {
        if (!to->isFree())
            return MOVE_REJECTED;
        if (m_inHand[s] > 0) {
            // While stones remain in hand a side may only place, so a from cell makes the step
            // invalid.
            if (from)
                return MOVE_REJECTED;
        } else {
            if (!from || from->m_stone != s || !m_isPoint[from->m_index])
                return MOVE_REJECTED;
            std::vector<int> const& near = m_neighbours[from->m_index];
            if (!flies(s) && std::find(near.begin(), near.end(), t) == near.end())
                return MOVE_REJECTED;
        }
    }

    const STONE toStone = to->m_stone;
    const STONE fromStone = from ? from->m_stone : STONE_FREE;
    MoveCode code;
    if (m_capture) {
        to->m_stone = STONE_FREE;
        // Stones in hand count too: an opponent with two on the board and one in hand plays on.
        code = m_inHand[o] + stonesOnBoard(o) < 3 ? MOVE_WON : MOVE_DONE;
    } else {
        to->m_stone = s;
        to->m_type = 0;
        if (from)
            from->m_stone = STONE_FREE;
        // Tested after the stone is set down and its old cell emptied, so a stone that leaves a
        // mill cannot count its former place. With no enemy stone on the board there is nothing to
        // remove and the turn simply ends.
        code = inMill(t, s) && stonesOnBoard(o) > 0 ? MOVE_AGAIN : MOVE_DONE;
    }
    m_moveValue = evaluate(s);
    const int handBefore = m_inHand[s];
    // A removal uses no stone from the hand; the placement that closed the mill has already paid
    // for it.
    if (!m_capture && m_inHand[s] > 0)
        --m_inHand[s];
    // The opponent, with no stone in hand and no step it may really make (flying counted),
    // is blocked and has lost.
    if (code == MOVE_DONE) {
        const int capture = m_capture;
        m_capture = 0;
        if (m_inHand[o] == 0 && !hasAnyMove(o))
            code = MOVE_WON;
        m_capture = capture;
    }
    // Classification leaves before m_capture and the move settings are touched, so only the hand
    // and the cells need restoring.
    if (!keep) {
        m_inHand[s] = handBefore;
        to->m_stone = toStone;
        if (from)
            from->m_stone = fromStone;
        return code;
    }
    m_capture = code == MOVE_AGAIN ? 1 : 0;
    // After a closed mill the same side goes on, so the settings are for s; otherwise they are for
    // the opponent.
    setKinds(code == MOVE_AGAIN ? s : o);
    return code;
}

MoveCode NineMenMorris::onMove(MOVE_TYPE type, CELL* to, CELL* from)
{
    const STONE s = m_engine ? m_engine->m_side : 0;
    if (type == MOVE_CLASSIFY)
        return play(s, to, from, false);
    // Chosen before play, which changes m_capture: afterwards a removal could no longer be told
    // from a placement.
    if (type == MOVE_REAL)
        m_animationKind = m_capture ? ANIMATION_HALF_TURN : ANIMATION_FLASH;
    return play(s, to, from, true);
}

int NineMenMorris::getListMoves(GAMEMOVE* list, STONE side)
{
    if (!m_engine)
        return 0;
    return zu::listLegalMoves(*this, *m_engine, list, side);
}

int NineMenMorris::onSelectCell(CELL* cell, STONE s)
{
    if (!m_pBoard)
        return 0;
    // A removal or a placement takes any of its cells; a move needs its stone chosen.
    if (m_capture || m_inHand[s] > 0) {
        zu::markLegalTargets(*this, s, false);
        m_markStyle = m_capture ? MARK_OCCUPIED : MARK_FREE;
        return 1;
    }
    m_markStyle = MARK_FREE;
    zu::markPieceTargets(*this, s, false, cell);
    return cell && cell->m_stone == s ? 1 : 0;
}

// Keeps only the hands and the removal flag, not the cells. The level is used as an index
// unchecked, so the caller must pass a valid slot.
void NineMenMorris::savePosition(int level)
{
    Saved& v = m_saved[level];
    v.capture = m_capture;
    v.inHand[0] = m_inHand[0];
    v.inHand[1] = m_inHand[1];
}

void NineMenMorris::restPosition(int level)
{
    Saved const& v = m_saved[level];
    m_capture = v.capture;
    m_inHand[0] = v.inHand[0];
    m_inHand[1] = v.inHand[1];
    // The move settings are worked out again rather than saved, so the engine's side to move must
    // already be the restored one.
    setKinds(m_engine ? m_engine->m_side : 0);
}

int NineMenMorris::getMaxMovesForSearch(int level) const
{
    // Level 20 gives width 24, each level below it two less, down to 10 at level 13. Levels
    // outside 13 to 20 also get 10.
    const int i = 20 - level;
    return i >= 0 && i < 8 ? SEARCH_WIDTH[i] : 10;
}

bool NineMenMorris::isStoneInfo() const { return m_inHand[0] > 0 || m_inHand[1] > 0; }

int NineMenMorris::getStoneInfo(STONE side) const { return m_inHand[side == 1 ? 1 : 0]; }

MyMenuP* NineMenMorris::getGameMenu()
{
    if (!m_menuBuilt) {
        m_menuBuilt = true;
        m_flyingMenu.m_kind = FLYING_MENU;
        for (int code : {MSG_YES, MSG_NO, MSG_BACK, MSG_CANCEL})
            m_flyingMenu.addItem(code);
        m_gameMenu.addItem(MSG_FLYING_RULE, &m_flyingMenu);
        m_gameMenu.addItem(MSG_CANCEL);
    }
    // Items 0 and 1 are Yes and No in the order added above; their marks are renewed on every
    // call.
    m_flyingMenu.m_items[0].m_selected = m_flying;
    m_flyingMenu.m_items[1].m_selected = !m_flying;
    return &m_gameMenu;
}

int NineMenMorris::onCommand(int, MenuItem* item)
{
    if (!item || item->m_menu != &m_flyingMenu)
        return COMMAND_NOT_MINE;
    if (item->m_code == MSG_YES)
        m_flying = true;
    else if (item->m_code == MSG_NO)
        m_flying = false;
    // Called for its effect on the marks, not for the menu it returns. The new rule works at once,
    // even during a game, because flies reads m_flying each time.
    getGameMenu();
    return COMMAND_DONE;
}

// ---------------------------------------------------------------------------------------
// Perft: whole turns, a move that closes a mill counted once per stone it may remove; a
// move that ends the game counts at any depth.

std::uint64_t NineMenMorris::perftTurns(STONE side, int depth)
{
    if (depth <= 0 || !m_pBoard)
        return 1;
    // Steps played or taken back during the count rewrite these three settings through setKinds,
    // so they are kept here and restored for the position on the board.
    const int kind = m_moveKind;
    const bool occupied = m_occupiedTarget, opponent = m_opponentTarget;
    const std::uint64_t n = zu::countTurns(*this, side, depth, {zu::AgainMeans::SameTurn, true});
    m_moveKind = kind;
    m_occupiedTarget = occupied;
    m_opponentTarget = opponent;
    return n;
}
