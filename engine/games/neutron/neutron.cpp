/*
 * Plays a game whose turn has two halves, held in m_phase: phase 0 moves the neutron, phase 1 a
 * piece of the same side. The slide helpers produce the legal moves of the current phase, and the
 * move list, the check in onMove and the set-up test are built on them. onMove plays a half turn,
 * or values it through evaluate and takes it back, keeping m_neutron equal to the neutron's cell.
 * The option flags come from the sub code or a menu command; applyOptions must follow a change,
 * because it derives the winning and losing rows.
 */
#include "engine/games/neutron/neutron.h"

#include "base/myMessages.h"
#include "engine/baseBoard.h"
#include "engine/cell.h"
#include "engine/perft.h"
#include "engine/plainGame.h"

namespace {

const int SIZES[] = {5, 5, 7, 7, 0, 0};
const int SEARCH_WIDTH[13] = {49, 49, 39, 35, 35, 25, 25, 14, 12, 10, 8, 6, 4};

}  // namespace

Neutron::Neutron()
{
    m_gameCode = 297;
    m_rows = 5;
    m_cols = 5;
    m_gameGroup = group_RACE;
    m_name = MSG_GAME_NEUTRON;
    m_levelCount = 9;
    m_dimension = 8;
    m_sizes = SIZES;
    m_depthOffset = 1;
    m_moveKind = MOVES_FROM_TO;
    m_notation = NOTATION_ALGEBRAIC;
    m_optionsMenu = true;
    m_occupiedTarget = false;
    m_markStyle = MARK_FREE;
    m_rulesKey = "neutron_move";
    m_infoKey = "neutron_history";
    m_goalKey = "neutron_goal";
    m_showStoneTotal = false;  // no piece is ever taken: the end page counts none
    m_helpPage = "neutron";
    m_webSearch = "neutron game";
    m_wikiPage = "Neutron_(game)";
    setDefaultEvaluationValues(-1);
}

void Neutron::setDefaultEvaluationValues(int side)
{
    // The order of these three entries is a contract with setEV, which reads them back by index 0,
    // 1 and 2.
    zu::resetWeights(*this, side, {{"Freedom", 1.0}, {"Neutron moves", 10.0}, {"Moves to win", 40.0}});
}

void Neutron::setEV(int side)
{
    // A side other than 1 reads column 0. With fewer than three attributes the weights keep their
    // present values.
    const int s = side == 1 ? 1 : 0;
    if (m_vecEAttributes.size() >= 3) {
        m_freedomWeight = m_vecEAttributes[0].m_value[s];
        m_neutronWeight = m_vecEAttributes[1].m_value[s];
        m_winWeight = m_vecEAttributes[2].m_value[s];
    }
}

// Until this has run m_engine is null: getListMoves then returns 0 and onMove takes side 0 as the
// mover.
void Neutron::onInit() { m_engine = XEngine::pMe; }

// Stores the code only; the flags change when onBegin unpacks it. Code 0 is a real choice with the
// three options off, and 7 is masked to 6, which is WIN_AT_HOME with TO_OWN_HOME.
void Neutron::setSubCode(int code)
{
    // Only the three option bits mean something; anything else keeps the default.
    m_subCode = code >= 0 ? code & (WIN_AT_HOME | TO_OWN_HOME | TO_ENEMY_HOME) : TO_OWN_HOME | TO_ENEMY_HOME;
}

// The inverse of the unpacking in onBegin, so a code built here gives the same three flags at the
// next start.
int Neutron::optionsCode() const
{
    return (m_winAtHome ? WIN_AT_HOME : 0) | (m_toOwnHome ? TO_OWN_HOME : 0) | (m_toEnemyHome ? TO_ENEMY_HOME : 0);
}

void Neutron::applyOptions()
{
    // Side 0 has its home on row 0 and side 1 on the last row. On five rows with m_winAtHome off,
    // m_winRow becomes {4, 0} and m_loseRow {0, 4}; with it on, the two swap.
    const int last = m_rows - 1;
    const int home[2] = {0, last};
    for (STONE s = 0; s < 2; ++s) {
        m_winRow[s] = m_winAtHome ? home[s] : home[otherSide(s)];
        m_loseRow[s] = m_winAtHome ? home[otherSide(s)] : home[s];
    }
}

bool Neutron::allowed(int cell, STONE side) const
{
    // Applies to pieces only, since slide does not ask it for the neutron. With m_toOwnHome off a
    // piece cannot even slide sideways along its own home row, because the cells there are refused
    // too.
    const int row = cell / m_cols;
    const int own = side == 0 ? 0 : m_rows - 1, enemy = side == 0 ? m_rows - 1 : 0;
    if (row == own)
        return m_toOwnHome;
    if (row == enemy)
        return m_toEnemyHome;
    return true;
}

void Neutron::onBegin(bool)
{
    m_winAtHome = (m_subCode & WIN_AT_HOME) != 0;
    m_toOwnHome = (m_subCode & TO_OWN_HOME) != 0;
    m_toEnemyHome = (m_subCode & TO_ENEMY_HOME) != 0;
    applyOptions();
    m_moveKind = MOVES_FROM_TO;
    // The game opens in phase 1, so the first turn is a piece move without a neutron move before
    // it.
    m_phase = 1;
    if (!m_pBoard)
        return;
    for (int c = 0; c < m_cols; ++c) {
        m_pBoard->m_cells[c].m_stone = 0;
        m_pBoard->m_cells[(m_rows - 1) * m_cols + c].m_stone = 1;
    }
    // Cells are numbered row by row, so half of an odd count is the centre: 25 / 2 = 12 is row 2,
    // column 2, and 49 / 2 = 24 is row 3, column 3.
    m_neutron = m_rows * m_cols / 2;
    // The neutron carries a side's colour like a piece. What sets it apart is its type and
    // m_neutron, and loops over the pieces must leave it out by one of these.
    m_pBoard->m_cells[m_neutron].m_stone = 1;
    m_pBoard->m_cells[m_neutron].m_type = NEUTRON;
}

bool Neutron::isSetupModeDone()
{
    if (!m_pBoard || m_pBoard->m_count != m_rows * m_cols)
        return zu::refuseSetup(*this, "the Neutron board is not set up");
    int neutrons = 0, neutron = -1, pieces[2] = {0, 0};
    for (int i = 0; i < m_pBoard->m_count; ++i) {
        CELL const& c = m_pBoard->m_cells[i];
        if (c.isFree())
            continue;
        if (c.m_stone != 0 && c.m_stone != 1)
            return zu::refuseSetup(*this,
                                   "only the pieces and the neutron go on the board, not at " + zu::cellName(*this, i));
        // Tested before the piece checks, because the neutron's colour would otherwise add it to
        // that side's pieces.
        if (c.m_type == NEUTRON) {
            ++neutrons;
            neutron = i;
            continue;
        }
        // Only the far row is checked: the pieces begin on their own home row, so standing there
        // is legal even when m_toOwnHome forbids going back.
        const int row = i / m_cols;
        const STONE s = c.m_stone;
        if (row == (s == 0 ? m_rows - 1 : 0) && !m_toEnemyHome)
            return zu::refuseSetup(*this, zu::sideName(*this, s) + "'s piece stands on a row it may not enter, at " +
                                              zu::cellName(*this, i));
        ++pieces[s];
    }
    if (neutrons != 1)
        return zu::refuseSetup(*this, neutrons ? "there are two neutrons" : "the neutron is missing");
    for (STONE s = 0; s < 2; ++s)
        if (pieces[s] != m_cols)
            return zu::refuseSetup(*this, zu::sideName(*this, s) + " has " + std::to_string(pieces[s]) +
                                              " pieces, not " + std::to_string(m_cols));
    const int row = neutron / m_cols;
    if (row == 0 || row == m_rows - 1)
        return zu::refuseSetup(*this, "the neutron stands on a home row: the game is over");
    return true;
}

void Neutron::onSetupModeEnd()
{
    if (!m_pBoard)
        return;
    const STONE s = zu::setupSideToMove(*this);
    for (int i = 0; i < m_pBoard->m_count; ++i) {
        // A neutron type left on a free cell is not the neutron; it is cleared with the types of
        // the pieces, so one cell alone keeps NEUTRON.
        CELL& c = m_pBoard->m_cells[i];
        if (c.m_type == NEUTRON && !c.isFree())
            m_neutron = i;
        else
            c.m_type = 0;
    }
    // The side to move moves the neutron, which carries its colour; when the neutron cannot
    // move, that side has lost.
    m_phase = 0;
    m_moveKind = MOVES_FROM_TO;
    m_pBoard->m_cells[m_neutron].m_stone = s;
    // hasMove depends on m_phase and m_neutron, so both have to be set before this call.
    if (!hasMove(s))
        zu::endSetupAtOnce(*this, MOVE_LOST, s);
}

bool Neutron::nextSetupPiece(CELL& c)
{
    if (c.isFree()) {
        c.m_stone = 0;
        c.m_type = 0;
    } else if (c.m_type == NEUTRON) {
        // This branch comes before the test of the stone, since the neutron holds colour 0 or 1
        // and would otherwise go round as a piece.
        c.m_stone = STONE_FREE;
        c.m_type = 0;
    } else if (c.m_stone == 0) {
        c.m_stone = 1;
    } else {
        c.m_stone = m_pBoard && m_pBoard->m_setupSide == 1 ? 1 : 0;
        c.m_type = NEUTRON;
    }
    return true;
}

int Neutron::slide(int from, int d, bool piece, STONE side) const
{
    CELL const* c = m_pBoard->m_cells[from].m_next[d];
    // Each cell on the way must pass, not just the last, so a piece stops short of a barred row.
    // On five rows with m_toEnemyHome off, a side 0 piece going down from cell 0 over free cells
    // stops at 15, though 20 may be free.
    auto open = [&](CELL const* x) { return x && x->isFree() && (!piece || allowed(x->m_index, side)); };
    if (!open(c))
        return -1;
    while (open(c->m_next[d]))
        c = c->m_next[d];
    return c->m_index;
}

void Neutron::slides(int from, STONE s, zu::MoveList& out) const
{
    // Whether the row options apply is decided by comparing with m_neutron, so that index must be
    // current before slides are made.
    const bool piece = from != m_neutron;
    for (int d = 0; d < 8; ++d) {
        const int to = slide(from, d, piece, s);
        if (to >= 0)
            out.add(to, from);
    }
}

void Neutron::legalMoves(STONE s, zu::MoveList& out) const
{
    if (!m_pBoard)
        return;
    if (m_phase == 0) {
        slides(m_neutron, s, out);
        return;
    }
    // The neutron is skipped by index because it may carry the colour of the side asked about.
    for (int i = 0; i < m_pBoard->m_count; ++i)
        if (i != m_neutron && m_pBoard->m_cells[i].m_stone == s)
            slides(i, s, out);
}

bool Neutron::hasMove(STONE s) const
{
    // Only whether the list stays empty matters, so one slot is enough. The answer is for the
    // current phase: the neutron's moves in phase 0, the pieces' in phase 1.
    GAMEMOVE first;
    zu::MoveList moves(&first, 1);
    legalMoves(s, moves);
    return !moves.empty();
}

double Neutron::evaluate(STONE s) const
{
    // Counts the free cells the neutron sees, including those it would slide past. In the starting
    // position on 5 by 5 it sees one cell in six directions and two in each sideways one, so reach
    // is 10 and w and l are 0.
    int reach = 0, w = 0, l = 0;
    CELL const& n = m_pBoard->m_cells[m_neutron];
    for (int d = 0; d < 8; ++d)
        for (CELL const* c = n.m_next[d]; c && c->isFree(); c = c->m_next[d]) {
            ++reach;
            const int row = c->m_index / m_cols;
            w += row == m_winRow[s];
            l += row == m_loseRow[s];
        }
    int freedom = 0;
    for (int i = 0; i < m_pBoard->m_count; ++i) {
        CELL const& c = m_pBoard->m_cells[i];
        if (i == m_neutron || (c.m_stone != 0 && c.m_stone != 1))
            continue;
        // Freedom is the number of free neighbours of the pieces of s, less that of the other
        // side's pieces.
        int free = 0;
        for (int d = 0; d < 8; ++d)
            free += c.m_next[d] && c.m_next[d]->isFree();
        freedom += c.m_stone == s ? free : -free;
    }
    // onMove calls this before it switches m_phase, so phase 1 means a piece has just moved and
    // the opponent has the neutron next: its reach then counts against s. In phase 0 it counts for
    // s.
    return (w - l) * m_winWeight + freedom * m_freedomWeight + (m_phase == 1 ? -reach : reach);
}

MoveCode Neutron::onMove(MOVE_TYPE type, CELL* to, CELL* from)
{
    if (!m_pBoard || !to || !from || !to->isFree())
        return MOVE_REJECTED;
    const STONE s = m_engine ? m_engine->m_side : 0;
    // The neutron first, then a piece of the mover.
    if ((m_phase == 0) != (from->m_index == m_neutron) || (m_phase == 1 && from->m_stone != s))
        return MOVE_REJECTED;
    // Eight entries suffice, one slide for each direction. Looking the target up in them refuses a
    // move that stops early as well as one that jumps or enters a barred row.
    zu::MoveArray<8> slidesFrom;
    slides(from->m_index, s, slidesFrom);
    if (!slidesFrom.contains(to->m_index, from->m_index))
        return MOVE_REJECTED;
    CELL* neutron = &m_pBoard->m_cells[m_neutron];
    // The cells are stacked before they change. The neutron's cell is a third one, because a piece
    // move ends by giving it the opponent's colour.
    if (type == MOVE_CLASSIFY || type == MOVE_SEARCH) {
        m_pBoard->toStack(to);
        m_pBoard->toStack(from);
        if (neutron != from)
            m_pBoard->toStack(neutron);
    }
    const STONE fromStone = from->m_stone;
    const STONE_TYPE fromType = from->m_type;
    const int neutronBefore = m_neutron;
    to->m_stone = fromStone;
    to->m_type = fromType;
    from->m_stone = STONE_FREE;
    from->m_type = 0;
    MoveCode code = MOVE_DONE;
    if (m_phase == 1) {
        // One free neighbour is enough for the opponent to move the neutron, as the row options do
        // not bind it. With none, the opponent would have to begin a turn without a move, so the
        // mover has won.
        bool free = false;
        for (int d = 0; d < 8; ++d)
            free |= neutron->m_next[d] && neutron->m_next[d]->isFree();
        code = free ? MOVE_DONE : MOVE_WON;
    } else {
        // m_neutron moves on before the row is judged, because evaluate below reads it;
        // neutronBefore serves to put it back.
        m_neutron = to->m_index;
        const int row = to->m_index / m_cols;
        code = row == m_winRow[s] ? MOVE_WON : row == m_loseRow[s] ? MOVE_LOST : MOVE_DONE;
    }
    if (type == MOVE_CLASSIFY) {
        // The value is taken while the move still stands on the board. Only then are both cells
        // and m_neutron restored; m_phase and the neutron's colour have not been touched yet.
        m_moveValue = evaluate(s);
        from->m_stone = fromStone;
        from->m_type = fromType;
        to->m_stone = STONE_FREE;
        to->m_type = 0;
        m_neutron = neutronBefore;
        return code;
    }
    if (m_phase == 1) {
        m_phase = 0;
        neutron->m_stone = otherSide(s);  // the opponent moves it next
        return code;
    }
    // The same side still owes a piece move, so a neutron move that does not end the game answers
    // MOVE_AGAIN.
    m_phase = 1;
    return code == MOVE_DONE ? MOVE_AGAIN : code;
}

int Neutron::getListMoves(GAMEMOVE* list, STONE side)
{
    if (!m_engine)
        return 0;
    zu::MoveList moves = m_engine->levelMoves(m_engine->m_searchLevel);
    legalMoves(side, moves);
    if (moves.empty())
        return LIST_LOST;  // the side cannot move: it has lost
    return zu::classifyMoves(*m_engine, *m_pBoard, list, moves);
}

int Neutron::onSelectCell(CELL* cell, STONE s)
{
    if (!m_pBoard)
        return 0;
    // The old marks go first, so that a null cell or a refused piece leaves no targets from an
    // earlier click.
    m_pBoard->setAvailable(CELL_NOT_AVAILABLE, false);
    if (!cell)
        return 0;
    if ((m_phase == 0) != (cell->m_index == m_neutron)) {
        // Not the piece to move now: it is not chosen, and the prompt says which is.
        if (m_pBoard->m_from == cell)
            m_pBoard->m_from = nullptr;
        if (cell->m_stone == s || cell->m_index == m_neutron)
            m_pBoard->setPrompt(m_phase == 0 ? "The neutron moves first: click it, then where it goes"
                                             : "The neutron has moved: now move one of your pieces",
                                false, 0, nullptr);
        return 0;
    }
    zu::markPieceTargets(*this, s, false, cell);
    return m_phase == 0 ? 1 : 0;
}

// Holds only what onMove keeps outside the cells. The level is used as an index directly and must
// lie below XEngine::LEVELS.
void Neutron::savePosition(int level) { m_saved[level] = {m_phase, m_neutron}; }

void Neutron::restPosition(int level)
{
    m_phase = m_saved[level].phase;
    m_neutron = m_saved[level].neutron;
}

int Neutron::getMaxMovesForSearch(int level) const
{
    // Level 20 gives index 0 and width 49, level 8 gives index 12 and width 4; levels outside 8 to
    // 20 get 2.
    const int i = 20 - level;
    return i >= 0 && i < 13 ? SEARCH_WIDTH[i] : 2;
}

void Neutron::markMenus()
{
    // Item 0 stands for the flag being on and item 1 for off, the same order that getGameMenu adds
    // and onCommand decodes.
    m_goalMenu.m_items[0].m_selected = m_winAtHome;
    m_goalMenu.m_items[1].m_selected = !m_winAtHome;
    m_ownHomeMenu.m_items[0].m_selected = m_toOwnHome;
    m_ownHomeMenu.m_items[1].m_selected = !m_toOwnHome;
    m_enemyHomeMenu.m_items[0].m_selected = m_toEnemyHome;
    m_enemyHomeMenu.m_items[1].m_selected = !m_toEnemyHome;
    createSizeMenu(m_sizeMenu, false, true);
}

MyMenuP* Neutron::getGameMenu()
{
    // The menus are members and addItem appends, so they are filled once; the marks are renewed on
    // each call.
    if (!m_menuBuilt) {
        m_menuBuilt = true;
        m_goalMenu.m_kind = GOAL_MENU;
        m_ownHomeMenu.m_kind = OWN_HOME_MENU;
        m_enemyHomeMenu.m_kind = ENEMY_HOME_MENU;
        m_goalMenu.addItem("To win move neutron to home row");
        m_goalMenu.addItem("To win move neutron to oposite row");
        m_goalMenu.addItem(MSG_BACK);
        m_goalMenu.addItem(MSG_CANCEL);
        for (MyMenuP* m : {&m_ownHomeMenu, &m_enemyHomeMenu})
            for (int code : {MSG_YES, MSG_NO, MSG_BACK, MSG_CANCEL})
                m->addItem(code);
        createSizeMenu(m_sizeMenu, true, true);
        m_gameMenu.addItem(MSG_GOAL, &m_goalMenu);
        m_gameMenu.addItem("Can move to my home", &m_ownHomeMenu);
        m_gameMenu.addItem("Can move to partner move", &m_enemyHomeMenu);
        m_gameMenu.addItem(MSG_BOARD_SIZE, &m_sizeMenu);
        m_gameMenu.addItem(MSG_BACK);
        m_gameMenu.addItem(MSG_CANCEL);
    }
    markMenus();
    return &m_gameMenu;
}

int Neutron::onCommand(int, MenuItem* item)
{
    if (!item)
        return COMMAND_NOT_MINE;
    // The position in the menu's item array is the answer, so the item must be an element of that
    // array.
    const int index = static_cast<int>(item - item->m_menu->m_items);
    bool* option = item->m_menu == &m_goalMenu        ? &m_winAtHome
                   : item->m_menu == &m_ownHomeMenu   ? &m_toOwnHome
                   : item->m_menu == &m_enemyHomeMenu ? &m_toEnemyHome
                                                      : nullptr;
    // Index 2 and 3, Back and Cancel, are left to the caller, as is an item of another menu such
    // as the board sizes.
    if (!option || index < 0 || index > 1)
        return COMMAND_NOT_MINE;
    *option = index == 0;
    // The choice is stored too, so that it holds for every game from now on.
    m_subCode = optionsCode();
    // The rows are derived again at once, so a new goal holds for the game in progress too.
    applyOptions();
    markMenus();
    return COMMAND_DONE;
}

// Whole turns: the neutron's move and then a piece's (the game's first turn is a piece's
// only); a move that ends the game counts at any depth.
std::uint64_t Neutron::perftTurns(STONE side, int depth)
{
    return zu::countTurns(*this, side, depth, {zu::AgainMeans::SameTurn, true});
}
