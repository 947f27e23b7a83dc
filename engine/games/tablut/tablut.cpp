/*
 * Plays a king-escape game on 81 cells, with a small Record (hash key, king's cell, piece counts)
 * kept beside the board so that a move need not recount them. syncRecord builds the record from
 * the cells at a new game or after a setup, and onMove then changes record and cells together.
 * targetsOf supplies the moves for listing, checking, selection and the king's reach in the move
 * value. onMove takes back a MOVE_CLASSIFY itself; for deeper search savePosition and restPosition
 * copy the record by level, while the cells go on the board's stack.
 */
#include "engine/games/tablut/tablut.h"

#include <algorithm>

#include "base/myMessages.h"
#include "engine/baseBoard.h"
#include "engine/cell.h"
#include "engine/hashKeys.h"
#include "engine/perft.h"
#include "engine/plainGame.h"

namespace {

// Offsets in rows and columns from the throne: {-4, -1, 1} becomes row 0, column 3, so cell 3 gets
// an attacker.
struct Start {
    int dr, dc;
    STONE side;
};
// Around the throne: the king first, then the defenders, then the attackers.
constexpr Start kStart[] = {
    {0, 0, 0},  {0, 1, 0},  {0, -1, 0}, {0, 2, 0},   {0, -2, 0}, {1, 0, 0},  {-1, 0, 0}, {2, 0, 0}, {-2, 0, 0},
    {-3, 0, 1}, {3, 0, 1},  {0, -3, 1}, {0, 3, 1},   {-4, 0, 1}, {4, 0, 1},  {0, -4, 1}, {0, 4, 1}, {-4, -1, 1},
    {-4, 1, 1}, {4, -1, 1}, {4, 1, 1},  {-1, -4, 1}, {-1, 4, 1}, {1, -4, 1}, {1, 4, 1},
};

// Values of a move, from the defenders' view.
constexpr double kKingFree = 80, kKingHostile = 80, kEscapeCell = 1000, kKingReach = 180, kLiberty = 14, kPiece = 75;

// Cells are numbered row by row, so cell / 9 is the row and cell % 9 the column: cell 44 is row 4,
// column 8, an edge cell.
bool isEdge(int cell) { return cell / 9 == 0 || cell / 9 == 8 || cell % 9 == 0 || cell % 9 == 8; }
bool isCorner(int cell) { return cell == 0 || cell == 8 || cell == 72 || cell == 80; }

}  // namespace

Tablut::Tablut()
{
    m_gameCode = 223;
    // THRONE and the literals 9, 72, 80 and 81 in this code all assume nine rows and nine columns,
    // so the size cannot be changed here alone.
    m_rows = 9;
    m_cols = 9;
    m_dimension = 4;
    static const int sizes[] = {9, 9, 0, 0};
    m_sizes = sizes;
    m_gameGroup = group_UNEQUAL_FORCE;
    m_name = MSG_GAME_TABLUT;
    m_moveKind = MOVES_FROM_TO;
    m_infoType = MAN;
    m_pieceFamily = PIECES_CHESS;
    m_notation = NOTATION_ALGEBRAIC;
    m_opponentTarget = false;
    m_optionsMenu = true;
    m_levelCount = 8;
    m_depthOffset = 1;
    m_firstSetupType = MAN;
    m_lastSetupType = KING;
    m_rulesKey = "tablut_move";
    m_infoKey = "tablut_history";
    m_goalKey = "tablut_goal";
    m_helpPage = "tablut";
}

void Tablut::onInit()
{
    m_engine = XEngine::pMe;
    m_markStyle = MARK_FREE;
}

void Tablut::onBoardSetup() { m_cellMarkStyle = CELL_MARK_SQUARE; }

// Reads the option at each call, so switching m_corner changes at once which cells end the game.
bool Tablut::isEscape(int cell) const { return m_corner ? isCorner(cell) : isEdge(cell); }

void Tablut::onBegin(bool)
{
    BaseBoard& b = *m_pBoard;
    m_cellMarkStyle = CELL_MARK_SQUARE;
    for (int i = 0; i < b.m_count; ++i) {
        b.m_cells[i].m_stone = STONE_FREE;
        b.m_cells[i].m_type = 0;
        // The throne keeps its mark whether or not the king stands on it.
        b.m_cells[i].m_mark = i == THRONE ? 1 : 0;
        b.m_cells[i].m_available = CELL_NOT_AVAILABLE;
    }
    bool first = true;
    for (Start const& s : kStart) {
        CELL& c = b.m_cells[(4 + s.dr) * 9 + 4 + s.dc];
        c.m_stone = s.side;
        // Start has no piece type; being first in kStart is all that makes the king, so the table
        // must not be reordered.
        c.m_type = first ? KING : MAN;
        first = false;
    }
    // Comes last because the record is read back from the cells just filled.
    syncRecord();
}

// Starts from an empty record, so it can follow any change to the cells. Without a king on the
// board, king stays -1, which legalMoves, hostileSides and onMove test before using it as an
// index. The king counts as a piece of side 0: the starting position gives pieces {9, 16}.
void Tablut::syncRecord()
{
    m_rec = Record();
    BaseBoard const& b = *m_pBoard;
    for (int i = 0; i < b.m_count; ++i) {
        CELL const& c = b.m_cells[i];
        if (c.m_stone != 0 && c.m_stone != 1)
            continue;
        ++m_rec.pieces[c.m_stone];
        if (c.m_type == KING)
            m_rec.king = i;
    }
    m_rec.key = getHashKey();
}

bool Tablut::isSetupModeDone()
{
    BaseBoard& b = *m_pBoard;
    int kings = 0;
    for (int i = 0; i < b.m_count; ++i) {
        CELL const& c = b.m_cells[i];
        if (c.m_stone == STONE_FREE)
            continue;
        // The last test matters to the record as well: syncRecord knows the king by type alone and
        // would accept one of side 1.
        if ((c.m_stone != 0 && c.m_stone != 1) || (c.m_type != MAN && c.m_type != KING) ||
            (c.m_type == KING && c.m_stone != 0)) {
            b.setPrompt("Only the king, the defenders and the attackers may stand on the board", false, 0, nullptr);
            return false;
        }
        if (c.m_type == KING)
            ++kings;
        else if (i == THRONE) {
            b.setPrompt("Only the king may stand on the throne", false, 0, nullptr);
            return false;
        }
    }
    if (kings != 1) {
        b.setPrompt("The defenders need exactly one king", false, 0, nullptr);
        return false;
    }
    // isEscape below reads m_rec.king, so the record has to be rebuilt first; exactly one king has
    // been counted, so the index is valid.
    syncRecord();
    if (isEscape(m_rec.king)) {
        b.setPrompt("The king has already escaped", false, 0, nullptr);
        return false;
    }
    return true;
}

// Walks outward in four directions until the edge or a stone. The empty throne is left out as a
// target but does not end the walk: from cell 38, with 39, 40 and 41 empty, both 39 and 41 are
// added. With the king on it, the throne blocks like another occupied cell.
void Tablut::targetsOf(int from, zu::MoveList& out) const
{
    CELL const& c = m_pBoard->m_cells[from];
    for (int d = 0; d < 4; ++d)
        for (CELL const* n = c.m_next[d]; n && n->isFree(); n = n->m_next[d])
            if (n->m_index != THRONE)
                out.add(n->m_index, from, c.m_type);
}

// Adds nothing when there is no king or he has escaped, so a game won by the defenders has no
// further moves.
void Tablut::legalMoves(STONE side, zu::MoveList& out) const
{
    if (m_rec.king < 0 || isEscape(m_rec.king))
        return;
    for (int i = 0; i < 81; ++i)
        if (m_pBoard->m_cells[i].m_stone == side)
            targetsOf(i, out);
}

// The mover is taken from the engine's m_side, not from the piece, so m_side must be right before
// a move is tried.
bool Tablut::isValidMove(CELL* to, CELL* from)
{
    if (!to || !from || !m_engine || from->m_stone != m_engine->m_side)
        return false;
    PieceMoves t;
    targetsOf(from->m_index, t);
    return t.contains(to->m_index, from->m_index);
}

// A missing neighbour counts as closed, and so does the throne even when empty. With the corner
// option a king on cell 4, at the top edge, is enclosed by three attackers; so is a king on cell
// 31, directly above the throne. A defender beside him leaves that side uncounted.
int Tablut::hostileSides() const
{
    if (m_rec.king < 0)
        return 0;
    CELL const& k = m_pBoard->m_cells[m_rec.king];
    int n = 0;
    for (int d = 0; d < 4; ++d) {
        CELL const* c = k.m_next[d];
        n += !c || c->m_stone == 1 || c->m_index == THRONE;
    }
    return n;
}

// Counts distinct empty cells next to the side's pieces. The seen array keeps a cell shared by two
// pieces from counting twice, and the throne is left out since no piece may stop there.
int Tablut::liberties(STONE side) const
{
    char seen[81] = {};
    int n = 0;
    for (int i = 0; i < 81; ++i) {
        CELL const& c = m_pBoard->m_cells[i];
        if (c.m_stone != side)
            continue;
        for (int d = 0; d < 4; ++d) {
            CELL const* x = c.m_next[d];
            if (x && x->isFree() && x->m_index != THRONE && !seen[x->m_index]) {
                seen[x->m_index] = 1;
                ++n;
            }
        }
    }
    return n;
}

// Works out captures, key and repetition before changing anything, so a rejected move leaves the
// cells and the record as they were.
MoveCode Tablut::onMove(MOVE_TYPE type, CELL* to, CELL* from)
{
    XEngine* e = m_engine ? m_engine : XEngine::pMe;
    if (!e || m_rec.king < 0 || !isValidMove(to, from))
        return MOVE_REJECTED;
    const STONE side = e->m_side;
    const STONE opp = side ^ 1;
    BaseBoard& b = *m_pBoard;
    const Record before = m_rec;
    // The stack may already hold cells of earlier search moves; this height lets a trial take back
    // its own entries and no others.
    const int mark = b.m_stackCount;
    const bool pushes = type == MOVE_CLASSIFY || type == MOVE_SEARCH;
    const STONE_TYPE kind = from->m_type;

    // Step 1. What the move does: the cells it takes, the key after it.
    CELL* taken[4];
    int takenCount = 0;
    if (kind != KING)
        for (int d = 0; d < 4; ++d) {
            // An enemy piece between the moved piece and another own piece; the king takes no
            // part on either side.
            CELL* n = to->m_next[d];
            // Only neighbours of the cell moved to are examined, so a piece that steps between two
            // enemies is not taken. Example: an attacker arriving on cell 10 takes a defender on
            // 11 if another attacker stands on 12.
            if (!n || n->m_stone != opp || n->m_type == KING)
                continue;
            CELL const* beyond = n->m_next[d];
            // The cells are still unchanged here and the moving piece still stands on from, so
            // that cell must not count as the second captor.
            if (beyond && beyond != from && beyond->m_stone == side && beyond->m_type != KING)
                taken[takenCount++] = n;
        }
    // XOR removes the piece from its old cell and adds it on the new one; each captured piece is
    // then removed in the same way.
    std::uint64_t key =
        m_rec.key ^ g_myHashKeys.key(from->m_index, side, kind) ^ g_myHashKeys.key(to->m_index, side, kind);
    for (int i = 0; i < takenCount; ++i)
        key ^= g_myHashKeys.key(taken[i]->m_index, opp, taken[i]->m_type);

    // Step 2. A third time the same position is refused.
    const int played = e->m_moveIndex;
    // Slots four and eight moves back hold positions left by the same side. With played at 12
    // these are slots 8 and 4; the lower bound of 8 keeps the second index from going negative.
    if (played >= 8 && played <= XEngine::HISTORY_SIZE && e->m_history[played - 4].key == key &&
        e->m_history[played - 8].key == key)
        return MOVE_REJECTED;

    // Step 3. The move.
    if (pushes) {
        // Each cell is pushed before it is written, since the stack must hold the old contents;
        // captured cells follow the same order below.
        b.toStack(from);
        b.toStack(to);
    }
    MoveCode code = MOVE_DONE;
    m_rec.key = key;
    to->m_stone = side;
    to->m_type = kind;
    from->m_stone = STONE_FREE;
    from->m_type = 0;
    if (kind == KING) {
        m_rec.king = to->m_index;
        if (isEscape(to->m_index))
            code = MOVE_WON;
    }
    for (int i = 0; i < takenCount; ++i) {
        if (pushes)
            b.toStack(taken[i]);
        taken[i]->m_stone = STONE_FREE;
        taken[i]->m_type = 0;
        --m_rec.pieces[opp];
    }

    // Step 4. The attackers win by closing the king's four sides; the long game is drawn.
    if (code == MOVE_DONE && side == 1 && hostileSides() == 4)
        code = MOVE_WON;
    // A win found above takes precedence over the move limit.
    if (code == MOVE_DONE && played >= MAX_MOVES_PLAYED)
        code = MOVE_DRAWN;

    if (type == MOVE_CLASSIFY) {
        if (code == MOVE_DONE) {
            // Step 5. The value, from the defenders' view, then the mover's.
            m_moveClass = 0;
            m_forcing = 0;
            CELL const& k = b.m_cells[m_rec.king];
            int freeSides = 0;
            for (int d = 0; d < 4; ++d)
                freeSides += k.m_next[d] && k.m_next[d]->isFree();
            PieceMoves reach;
            targetsOf(m_rec.king, reach);
            const int escapes = static_cast<int>(
                std::count_if(reach.begin(), reach.end(), [this](GAMEMOVE const& m) { return isEscape(m.to); }));
            // An empty throne beside the king counts as both free and hostile, and the equal
            // weights cancel. An escape cell is also part of the reach, so each one adds 1000 +
            // 180.
            double v = kKingFree * freeSides - kKingHostile * hostileSides() + kEscapeCell * escapes +
                       kKingReach * reach.size();
            if (escapes > 0) {
                if (side == 1)
                    m_moveClass = 1;  // leaves the king a way out
                else if (escapes >= 2 && !m_corner)
                    m_moveClass = 2;  // two ways out: one stays open
            }
            // The king terms are turned to the mover's view before the next ones are added,
            // because those are already differences of mover minus opponent.
            if (side == 1)
                v = -v;
            v += kLiberty * (liberties(side) - liberties(opp)) + kPiece * (m_rec.pieces[side] - m_rec.pieces[opp]);
            m_moveValue = v;
        }
        // The stack restores the cells and the copy restores the record; leaving out either would
        // make them disagree for the next trial.
        b.fromStack(mark);
        m_rec = before;
        return code;
    }
    // Stores the key after the move, which the repetition test reads four and eight moves later.
    e->m_history[std::min(std::max(played, 0), XEngine::HISTORY_SIZE)].key = m_rec.key;
    return code;
}

// Dereferences m_engine, so onInit must have run.
int Tablut::getListMoves(GAMEMOVE* list, STONE side) { return zu::listLegalMoves(*this, *m_engine, list, side); }

int Tablut::onSelectCell(CELL* cell, STONE side)
{
    // A null cell or one without a stone of the side leaves the list empty, and markTargets still
    // runs with it.
    PieceMoves t;
    if (cell && cell->m_stone == side)
        targetsOf(cell->m_index, t);
    return zu::markTargets(*m_pBoard, t, false);
}

// Copies the record alone, not the cells. Levels outside the array are ignored, here and in
// restPosition.
void Tablut::savePosition(int level)
{
    if (level >= 0 && level < XEngine::LEVELS)
        m_saved[level] = m_rec;
}

void Tablut::restPosition(int level)
{
    if (level >= 0 && level < XEngine::LEVELS)
        m_rec = m_saved[level];
}

MyMenuP* Tablut::getGameMenu()
{
    // The items are added once, as a second pass would append them again; the switch mark is
    // refreshed at each call.
    if (!m_menuBuilt) {
        m_menuBuilt = true;
        for (int code : {MSG_CORNER, MSG_EDGE, MSG_BACK, MSG_CANCEL})
            m_winMenu.addItem(code);
        m_gameMenu.addItem(MSG_WIN_KING_MUST_REAH, &m_winMenu);
        m_gameMenu.addItem(MSG_CANCEL);
    }
    setGameMenu();
    return &m_gameMenu;
}

void Tablut::setGameMenu() { zu::markSwitch(m_winMenu, m_corner); }

int Tablut::onCommand(int, MenuItem* item) { return zu::chooseSwitch(m_winMenu, item, m_corner, *this, m_engine); }

std::uint64_t Tablut::perftTurns(STONE side, int depth) { return zu::countTurns(*this, side, depth); }
