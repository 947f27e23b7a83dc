// The larger square boards' engine: geometry, start position and set-up, captures under the
// majority, crowning and killer rules, one step on the state block and on the cells, the
// move list of the search, evaluation and perft.
#include "engine/games/checkers/checkers_wide.h"

#include <algorithm>
#include <cassert>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "base/myMessages.h"
#include "engine/baseBoard.h"
#include "engine/cell.h"
#include "engine/games/checkers/checkers_board_64.h"
#include "engine/xengine.h"

namespace {

constexpr int DIAGONALS[4] = {4, 5, 6, 7};
constexpr int DROW[8] = {-1, 1, 0, 0, -1, 1, -1, 1};
constexpr int DCOL[8] = {0, 0, -1, 1, -1, 1, 1, -1};
constexpr int DEFAULT_WIDTHS[21] = {50, 50, 50, 50, 50, 50, 50, 50, 30, 20, 15, 10, 10, 6, 6, 6, 6, 6, 6, 6, 6};

}  // namespace

template <int W> CheckersWide<W>::CheckersWide(int size) : m_size(size)
{
    m_squareCells = true;
    m_gameGroup = group_CHECKERS;
    m_moveKind = MOVES_FROM_TO;
    m_pieceFamily = PIECES_CHECKERS;
    m_rows = m_cols = size;
    m_firstPlayRow = 0;
    m_lastPlayRow = size - 1;
    m_notation = NOTATION_ALGEBRAIC;
    m_layout = LAYOUT_CHEQUERED_NAMED;
    m_dimension = 8;
    m_optionsMenu = true;
    m_firstSetupType = 0;
    m_lastSetupType = 1;
    m_quoteCode = 21;
    m_depthOffset = 1;
    m_useTT = true;
    m_blackFirst = false;
    m_widths = DEFAULT_WIDTHS;
    buildGeometry();
}

template <int W> void CheckersWide<W>::buildGeometry()
{
    const int first = m_firstPlayRow < 0 ? 0 : m_firstPlayRow;
    const int last = m_lastPlayRow < 0 ? m_size - 1 : m_lastPlayRow;
    m_playable = Set();
    m_crown[0] = m_crown[1] = Set();
    for (int c = 0; c < m_size * m_size; ++c) {
        const int r = rowOf(c), k = colOf(c);
        const bool on = r >= first && r <= last && (r + k) % 2 == m_parity;
        if (on) {
            m_playable.set(c);
            if (r == last)
                m_crown[0].set(c);
            if (r == first)
                m_crown[1].set(c);
        }
        for (int i = 0; i < 4; ++i) {
            const int rr = r + DROW[4 + i], kk = k + DCOL[4 + i];
            m_next[c][i] = (on && rr >= first && rr <= last && kk >= 0 && kk < m_size) ? rr * m_size + kk : -1;
        }
    }
}

template <int W> int CheckersWide<W>::getMaxMovesForSearch(int level) const
{
    const int i = 20 - level;
    return m_widths[i < 0 ? 0 : i > 20 ? 20 : i];
}

template <int W> void CheckersWide<W>::onInit()
{
    m_pEngine = XEngine::pMe;
    m_markStyle = MARK_FREE;
}

template <int W> void CheckersWide<W>::savePosition(int level)
{
    if (level >= 0 && level < STACK_LEVELS)
        m_stack[level] = m_state;
}

template <int W> void CheckersWide<W>::restPosition(int level)
{
    if (level >= 0 && level < STACK_LEVELS)
        m_state = m_stack[level];
}

template <int W> void CheckersWide<W>::onBoardSetup()
{
    buildGeometry();
    m_darkParity = m_parity;
    for (int c = 0; c < m_size * m_size; ++c) {
        const int mirror = m_size * m_size - 1 - c;
        m_manTable[1][c] = m_manTable[0][mirror];
        m_kingTable[1][c] = m_kingTable[0][mirror];
    }
}

template <int W> void CheckersWide<W>::setTables(int const* men, int const* kings)
{
    for (int c = 0; c < m_size * m_size; ++c) {
        m_manTable[0][c] = men ? men[c] : 0;
        m_kingTable[0][c] = kings ? kings[c] : 0;
    }
    onBoardSetup();
}

// ---------------------------------------------------------------------------------------
// Start position, set-up and the killer-rule menu

template <int W> void CheckersWide<W>::onBegin(bool)
{
    buildGeometry();
    m_state = State();
    if (!m_pBoard || m_pBoard->m_count != m_size * m_size)
        return;
    const int first = m_firstPlayRow, last = m_lastPlayRow;
    for (int i = 0; i < m_pBoard->m_count; ++i) {
        CELL& c = m_pBoard->m_cells[i];
        const int r = rowOf(i);
        for (int d = 0; d < 8; ++d) {
            CELL* n = c.m_next[d];
            if (n && (rowOf(n->m_index) < first || rowOf(n->m_index) > last))
                c.m_next[d] = nullptr;
        }
        c.m_type = 0;
        c.m_stone = STONE_FREE;
        if (!m_playable.has(i)) {
            c.m_available = CELL_NEVER_AVAILABLE;
            continue;
        }
        c.m_available = CELL_AVAILABLE;
        if (r >= first && r < m_rowsOfMen)
            c.m_stone = 0;
        else if (r <= last && r >= m_size - m_rowsOfMen)
            c.m_stone = 1;
    }
    syncBits();
}

template <int W> bool CheckersWide<W>::syncBits()
{
    m_state = State();
    if (!m_pBoard || m_pBoard->m_count != m_size * m_size)
        return false;
    bool ok = true;
    for (int i = 0; i < m_pBoard->m_count; ++i) {
        CELL const& c = m_pBoard->m_cells[i];
        if (c.m_stone != 0 && c.m_stone != 1)
            continue;
        if (!m_playable.has(i)) {
            ok = false;
            continue;
        }
        m_state.side[c.m_stone].set(i);
        if (c.m_type == 1)
            m_state.kings.set(i);
    }
    m_state.key = getHashKey();
    return ok;
}

template <int W> STONE CheckersWide<W>::netStoneInSetupMove(STONE stone) const
{
    return stone == 0 ? 1 : stone == 1 ? STONE_FREE : 0;
}

template <int W> bool CheckersWide<W>::isSetupModeDone()
{
    if (!m_pBoard || m_pBoard->m_count != m_size * m_size)
        return false;
    buildGeometry();
    for (int i = 0; i < m_pBoard->m_count; ++i) {
        CELL& c = m_pBoard->m_cells[i];
        if (c.m_stone == STONE_FREE)
            continue;
        if (!m_playable.has(i) || (c.m_stone != 0 && c.m_stone != 1))
            return false;
        if (c.m_type != 1) {
            if (m_crown[c.m_stone].has(i))
                return false;
            c.m_type = 0;
        }
    }
    syncBits();
    const int n0 = m_state.side[0].count(), n1 = m_state.side[1].count();
    return n0 > 0 && n0 <= m_maxSetupPieces && n1 > 0 && n1 <= m_maxSetupPieces;
}

template <int W> void CheckersWide<W>::setSubCode(int code)
{
    m_subCode = code;
    m_killer = code != 0;
}

template <int W> MyMenuP* CheckersWide<W>::getGameMenu()
{
    if (!m_menuBuilt) {
        m_menuBuilt = true;
        m_killerMenu.m_kind = 1;
        for (int code : {MSG_YES, MSG_NO, MSG_BACK, MSG_CANCEL})
            m_killerMenu.addItem(code);
        m_gameMenu.addItem(MSG_KILLER_DRAUGHTS, &m_killerMenu);
        m_gameMenu.addItem(MSG_BACK);
        m_gameMenu.addItem(MSG_CANCEL);
    }
    setGameMenu();
    return &m_gameMenu;
}

template <int W> void CheckersWide<W>::setGameMenu()
{
    if (m_killerMenu.m_count >= 2) {
        m_killerMenu.m_items[0].m_selected = m_killer;
        m_killerMenu.m_items[1].m_selected = !m_killer;
    }
}

// The rule changes the game in progress from its next move on; the stored option (the sub
// code) stays as it is.
template <int W> int CheckersWide<W>::onCommand(int, MenuItem* item)
{
    if (!item || MyMenuP::s_me != &m_killerMenu)
        return COMMAND_NOT_MINE;
    const int position = static_cast<int>(item - m_killerMenu.m_items);
    if (position == 0 || position == 1) {
        m_killer = position == 0;
        setGameMenu();
    }
    return COMMAND_DONE;
}

// ---------------------------------------------------------------------------------------
// Square numbers and position texts

template <int W> int CheckersWide<W>::squareNumber(int cell) const
{
    if (!isPlayable(cell))
        return 0;
    const int perRow = m_size / 2;
    const int fromTop = m_lastPlayRow - rowOf(cell);
    return fromTop * perRow + colOf(cell) / 2 + 1;
}

template <int W> int CheckersWide<W>::cellOfSquare(int square) const
{
    const int perRow = m_size / 2;
    const int rows = m_lastPlayRow - m_firstPlayRow + 1;
    if (square < 1 || square > perRow * rows)
        return -1;
    const int r = m_lastPlayRow - (square - 1) / perRow;
    const int k = 2 * ((square - 1) % perRow);
    const int col = (r + k) % 2 == m_parity ? k : k + 1;
    return r * m_size + col;
}

template <int W> bool CheckersWide<W>::setPerftText(char const* text, STONE& side, std::string& why)
{
    if (!m_pBoard || !text) {
        why = "no board";
        return false;
    }
    const std::size_t n = std::strlen(text);
    if ((text[0] == 'x' || text[0] == 'o') && n == static_cast<std::size_t>(m_pBoard->m_count) + 1) {
        m_pBoard->loadFromString(text);
        side = text[0] == 'x' ? 0 : 1;
    } else if (!readPdn(text, side, why)) {
        return false;
    }
    m_pBoard->m_setupState = 2;
    if (!isSetupModeDone()) {
        why = "the game refuses the position";
        return false;
    }
    if (XEngine::pMe)
        XEngine::pMe->m_side = side;
    return true;
}

// "W:W31,32-34:BK17,K24": the colour to move, then each colour's pieces (K a king, a-b a
// range). White is side 0 unless side 0 is named Black.
template <int W> bool CheckersWide<W>::readPdn(char const* text, STONE& side, std::string& why)
{
    why = "a position is the side letter x or o and one character per cell, or a PDN position such as W:W31,32:BK17";
    const std::string t(text);
    const STONE white = m_blackFirst ? 1 : 0;
    auto colour = [&](char c) -> int { return c == 'W' ? white : c == 'B' ? (white ^ 1) : -1; };
    std::size_t p = 0;
    if (t.empty() || colour(t[0]) < 0)
        return false;
    side = colour(t[0]);
    p = 1;
    std::vector<std::pair<int, int>> pieces;  // cell, side x 2 + king
    while (p < t.size()) {
        if (t[p] != ':' || p + 1 >= t.size())
            return false;
        const int who = colour(t[p + 1]);
        if (who < 0)
            return false;
        p += 2;
        while (p < t.size() && t[p] != ':') {
            bool king = false;
            if (t[p] == 'K') {
                king = true;
                ++p;
            }
            std::size_t used = 0;
            int a = 0, b = 0;
            try {
                a = std::stoi(t.substr(p), &used);
            } catch (...) {
                return false;
            }
            p += used;
            b = a;
            if (p < t.size() && t[p] == '-') {
                ++p;
                try {
                    b = std::stoi(t.substr(p), &used);
                } catch (...) {
                    return false;
                }
                p += used;
            }
            if (b < a)
                return false;
            for (int s = a; s <= b; ++s) {
                const int c = cellOfSquare(s);
                if (c < 0)
                    return false;
                pieces.emplace_back(c, who * 2 + (king ? 1 : 0));
            }
            if (p < t.size() && t[p] == ',')
                ++p;
            else if (p < t.size() && t[p] != ':' && t[p] != '.')
                return false;
            if (p < t.size() && t[p] == '.')
                p = t.size();
        }
    }
    for (int i = 0; i < m_pBoard->m_count; ++i) {
        m_pBoard->m_cells[i].m_stone = STONE_FREE;
        m_pBoard->m_cells[i].m_type = 0;
    }
    for (auto const& pc : pieces) {
        CELL& c = m_pBoard->m_cells[pc.first];
        c.m_stone = pc.second / 2;
        c.m_type = pc.second % 2;
    }
    return true;
}

// ---------------------------------------------------------------------------------------
// Captures

template <int W> int CheckersWide<W>::directionOf(int from, int to) const
{
    return rowOf(to) > rowOf(from) ? (colOf(to) > colOf(from) ? 5 : 7) : (colOf(to) > colOf(from) ? 6 : 4);
}

template <int W> int CheckersWide<W>::firstOccupied(State const& s, int cell, int d) const
{
    const Set occ = occupied(s);
    int x = next(cell, d);
    while (x >= 0 && !occ.has(x))
        x = next(x, d);
    return x;
}

template <int W> bool CheckersWide<W>::canCapture(State const& s, int cell, STONE side, bool king) const
{
    const Set occ = occupied(s);
    const STONE other = side ^ 1;
    for (int d : DIAGONALS) {
        int x;
        if (king && m_flyingKings) {
            x = firstOccupied(s, cell, d);
        } else {
            if (!king && !m_backwardCapture && !isAhead(side, d))
                continue;
            x = next(cell, d);
        }
        if (x < 0 || !s.side[other].has(x) || s.marked.has(x))
            continue;
        const int l = next(x, d);
        if (l >= 0 && !occ.has(l))
            return true;
    }
    return false;
}

template <int W> bool CheckersWide<W>::isKill(int cell) const
{
    if (cell < 0 || cell >= m_size * m_size)
        return false;
    const int side = m_state.side[0].has(cell) ? 0 : m_state.side[1].has(cell) ? 1 : -1;
    return side >= 0 && !m_state.marked.has(cell) && canCapture(m_state, cell, side, m_state.kings.has(cell));
}

template <int W> int CheckersWide<W>::rawKills(State const& s, STONE side, int only, CheckerMove* list) const
{
    const Set occ = occupied(s);
    const STONE other = side ^ 1;
    int n = 0;
    auto victim = [&](int x) { return x >= 0 && s.side[other].has(x) && !s.marked.has(x); };
    auto piece = [&](int c) {
        const bool king = s.kings.has(c);
        if (!king || !m_flyingKings) {
            for (int d : DIAGONALS) {
                if (!king && !m_backwardCapture && !isAhead(side, d))
                    continue;
                const int x = next(c, d);
                if (!victim(x))
                    continue;
                const int l = next(x, d);
                if (l >= 0 && !occ.has(l) && n < MAX_STEPS)
                    list[n++] = {c, l, x};
            }
            return;
        }
        for (int d : DIAGONALS) {
            const int x = firstOccupied(s, c, d);
            if (!victim(x))
                continue;
            const int first = n;
            for (int l = next(x, d); l >= 0 && !occ.has(l) && n < MAX_STEPS; l = next(l, d))
                list[n++] = {c, l, x};
            if (n == first)
                continue;
            // The king stands on a landing for a moment with the victim marked.
            State t = s;
            t.side[side].clear(c);
            t.marked.set(x);
            auto goesOn = [&](int l) {
                State u = t;
                u.side[side].set(l);
                return canCapture(u, l, side, true);
            };
            // Killer rule: a king that takes a king and cannot go on stops right behind it.
            if (m_killer && s.kings.has(x) && !goesOn(list[first].to)) {
                bool later = false;
                for (int i = first + 1; i < n && !later; ++i)
                    later = goesOn(list[i].to);
                if (!later) {
                    n = first + 1;
                    continue;
                }
            }
            if (n - first < 2)
                continue;
            // Landings from which the king goes on capturing withdraw this line's others.
            int kept = first;
            for (int i = first; i < n; ++i)
                if (goesOn(list[i].to))
                    list[kept++] = list[i];
            if (kept > first)
                n = kept;
        }
    };
    if (only >= 0)
        piece(only);
    else
        s.side[side].without(s.marked).eachDown(piece);
    return n;
}

template <int W> int CheckersWide<W>::chainLength(State const& s, CheckerMove const& m, STONE side) const
{
    State t = s;
    const int flags = step(t, m.from, m.to, m.captured, side);
    if (!(flags & FLAG_CONTINUES) || ck64::isSearchStopped())
        return 1;
    CheckerMove next[MAX_STEPS];
    const int n = rawKills(t, side, t.cont, next);
    int best = 0;
    for (int i = 0; i < n; ++i)
        best = std::max(best, chainLength(t, next[i], side));
    return best + 1;
}

template <int W> int CheckersWide<W>::getKillLevel(CheckerMove const& m, STONE side) const
{
    return chainLength(m_state, m, side);
}

template <int W> int CheckersWide<W>::getKills(STONE side, CheckerMove* list) const
{
    const int n = rawKills(m_state, side, m_state.cont, list);
    if (!m_majority || n < 2)
        return n;
    int lengths[MAX_STEPS];
    int best = 0;
    for (int i = 0; i < n; ++i) {
        lengths[i] = chainLength(m_state, list[i], side);
        best = std::max(best, lengths[i]);
    }
    int kept = 0;
    for (int i = 0; i < n; ++i)
        if (lengths[i] == best)
            list[kept++] = list[i];
    return kept;
}

// ---------------------------------------------------------------------------------------
// Quiet moves, the list of legal steps and the end of the game

template <int W> int CheckersWide<W>::quietTargets(State const& s, int cell, int* out) const
{
    const Set occ = occupied(s);
    const int side = s.side[0].has(cell) ? 0 : 1;
    const bool king = s.kings.has(cell);
    int n = 0;
    for (int d : DIAGONALS) {
        if (!king && !isAhead(side, d))
            continue;
        for (int t = next(cell, d); t >= 0 && !occ.has(t); t = next(t, d)) {
            out[n++] = t;
            if (!king || !m_flyingKings)
                break;
        }
    }
    return n;
}

template <int W> int CheckersWide<W>::legalSteps(STONE side, CheckerMove* list) const
{
    int n = getKills(side, list);
    if (n > 0 || m_state.cont >= 0)
        return n;
    int targets[4 * ckw::MAX_SIZE];
    m_state.side[side].without(m_state.marked).eachDown([&](int c) {
        const int k = quietTargets(m_state, c, targets);
        for (int i = 0; i < k && n < MAX_STEPS; ++i)
            list[n++] = {c, targets[i], -1};
    });
    return n;
}

template <int W> bool CheckersWide<W>::isMove(STONE side) const
{
    bool found = false;
    int targets[4 * ckw::MAX_SIZE];
    m_state.side[side].without(m_state.marked).each([&](int c) {
        if (!found)
            found = quietTargets(m_state, c, targets) > 0 || canCapture(m_state, c, side, m_state.kings.has(c));
    });
    return found;
}

// ---------------------------------------------------------------------------------------
// One step

template <int W> int CheckersWide<W>::step(State& s, int from, int to, int captured, STONE side) const
{
    const STONE other = side ^ 1;
    int flags = 0;
    s.cont = -1;
    const bool wasKing = s.kings.has(from);
    bool king = wasKing;
    s.key ^= ck64::pieceKey(from, side, wasKing);
    s.side[side].clear(from);
    s.side[side].set(to);
    if (wasKing) {
        s.kings.clear(from);
        s.kings.set(to);
    }
    bool ends = captured < 0;
    if (!wasKing && m_crown[side].has(to)) {
        flags |= FLAG_CROWNED;
        if (captured < 0 || m_crownRule != 2) {
            king = true;
            ends = ends || m_crownRule == 1;
        }
    }
    if (captured >= 0) {
        const bool capKing = s.kings.has(captured);
        if (capKing)
            flags |= FLAG_KING_TAKEN;
        s.key ^= ck64::pieceKey(captured, other, capKing);
        s.marked.set(captured);
        if (!ends && canCapture(s, to, side, king)) {
            if (king && !wasKing)
                s.kings.set(to);
            else if (!king)
                flags &= ~FLAG_CROWNED;  // passes its crowning row as a man
            s.key ^= ck64::pieceKey(to, side, king);
            s.cont = to;
            return flags | FLAG_CONTINUES;
        }
    }
    // The turn ends: a man on its crowning row is a king, the chain's pieces leave the board.
    if (!wasKing && m_crown[side].has(to)) {
        king = true;
        flags |= FLAG_CROWNED;
        s.kings.set(to);
    }
    s.key ^= ck64::pieceKey(to, side, king);
    if (s.marked.any()) {
        s.side[other] = s.side[other].without(s.marked);
        s.kings = s.kings.without(s.marked);
        s.marked = Set();
    }
    return flags;
}

template <int W> int CheckersWide<W>::makeMove(int from, int to, int captured, STONE side)
{
    const int flags = step(m_state, from, to, captured, side);
    ck64::writeHistoryKey(m_state.key);
    return flags;
}

template <int W> int CheckersWide<W>::searchCaptured(int from, int to, STONE other) const
{
    const int d = directionOf(from, to);
    for (int c = next(from, d); c >= 0 && c != to; c = next(c, d))
        if (m_state.side[other].has(c) && !m_state.marked.has(c))
            return c;
    return -1;
}

// ---------------------------------------------------------------------------------------
// Perft: whole turns; a capture that reaches the same end by another way round (same piece,
// same landing, same pieces taken) counts once.

template <int W> void CheckersWide<W>::collectTurns(State const& s, STONE side, int from, std::vector<Turn>& out)
{
    CheckerMove steps[MAX_STEPS];
    m_state = s;
    const int n = legalSteps(side, steps);
    for (int i = 0; i < n; ++i) {
        Turn t{from >= 0 ? from : steps[i].from, steps[i].to, s};
        if (step(t.end, steps[i].from, steps[i].to, steps[i].captured, side) & FLAG_CONTINUES)
            collectTurns(t.end, side, t.from, out);
        else
            out.push_back(t);
    }
}

template <int W> std::uint64_t CheckersWide<W>::perftTurn(STONE side, int depth)
{
    if (depth == 0)
        return 1;
    if (static_cast<int>(m_perftTurns.size()) <= depth)
        m_perftTurns.resize(depth + 1);
    std::vector<Turn>& turns = m_perftTurns[depth];
    turns.clear();
    const State saved = m_state;
    collectTurns(saved, side, -1, turns);
    m_state = saved;
    // Only captures can reach one end by two ways.
    if (turns.size() > 1 && turns[0].end.side[side ^ 1].count() != saved.side[side ^ 1].count()) {
        std::sort(turns.begin(), turns.end(), [](Turn const& a, Turn const& b) {
            return a.from != b.from ? a.from < b.from : a.to != b.to ? a.to < b.to : a.end.key < b.end.key;
        });
        turns.erase(std::unique(turns.begin(), turns.end(),
                                [](Turn const& a, Turn const& b) {
                                    return a.from == b.from && a.to == b.to && a.end.key == b.end.key;
                                }),
                    turns.end());
    }
    if (depth == 1)
        return turns.size();
    std::uint64_t total = 0;
    for (std::size_t i = 0; i < m_perftTurns[depth].size(); ++i) {
        m_state = m_perftTurns[depth][i].end;
        total += perftTurn(side ^ 1, depth - 1);
    }
    m_state = saved;
    return total;
}

template <int W> std::uint64_t CheckersWide<W>::perft(STONE side, int depth) { return perftTurn(side, depth); }

// ---------------------------------------------------------------------------------------
// Selection and execution on the cells

template <int W> bool CheckersWide<W>::findStep(int from, int to, STONE side, CheckerMove& found) const
{
    return findListedStep(*this, from, to, side, found);
}

template <int W> int CheckersWide<W>::onSelectCell(CELL* cell, STONE side)
{
    if (!m_pBoard)
        return 0;
    m_pBoard->setAvailable(CELL_NOT_AVAILABLE, false);
    if (!cell || cell->m_index < 0 || cell->m_index >= m_size * m_size || (side != 0 && side != 1))
        return 0;
    if (m_state.cont >= 0 && cell->m_index != m_state.cont)
        return 0;
    if (!m_state.side[side].has(cell->m_index) || m_state.marked.has(cell->m_index))
        return 0;
    CheckerMove steps[MAX_STEPS];
    const int n = legalSteps(side, steps);
    for (int i = 0; i < n; ++i)
        if (steps[i].from == cell->m_index)
            m_pBoard->m_cells[steps[i].to].m_available = CELL_AVAILABLE;
    return 1;
}

template <int W> bool CheckersWide<W>::isValidMove(CELL* to, CELL* from)
{
    if (!to || !from || from->m_index >= m_size * m_size || to->m_index >= m_size * m_size)
        return false;
    const STONE side = from->m_stone;
    CheckerMove m;
    return (side == 0 || side == 1) && findStep(from->m_index, to->m_index, side, m);
}

template <int W> MoveCode CheckersWide<W>::onMove(MOVE_TYPE type, CELL* to, CELL* from)
{
    if (!m_pBoard || !to || !from || to->m_index >= m_size * m_size || from->m_index >= m_size * m_size)
        return MOVE_REJECTED;
    const STONE side = from->m_stone;
    if (side != 0 && side != 1)
        return MOVE_REJECTED;
    const STONE other = side ^ 1;
    // The step and its captured piece: the search plays only listed steps; any other step is
    // played only when the generator lists it.
    int captured = -1;
    if (type == MOVE_SEARCH) {
        captured = searchCaptured(from->m_index, to->m_index, other);
    } else {
        if ((type == MOVE_REPLAY || type == MOVE_REAL) && m_pEngine && m_pEngine->m_game == this &&
            m_pEngine->m_side != side)
            return MOVE_REJECTED;
        CheckerMove m;
        if (!findStep(from->m_index, to->m_index, side, m))
            return MOVE_REJECTED;
        captured = m.captured;
    }

    const Before before = ckcells::placeStep(*m_pBoard, m_state, type, to, from, captured, side == 0 ? 8 : 7);
    const Set markedBefore = m_state.marked;
    const int flags = makeMove(from->m_index, to->m_index, captured, side);
    to->m_type = m_state.kings.has(to->m_index) ? 1 : 0;

    MoveCode code = MOVE_DONE;
    if (!(flags & FLAG_CONTINUES) && (!m_state.side[other].any() || !isMove(other)))
        code = m_giveAway ? MOVE_LOST : MOVE_WON;

    if (type == MOVE_CLASSIFY) {
        m_moveValue = eval(side);
        m_forcing = captured >= 0 ? 1 : 0;
        ckcells::takeBack(before, m_state);
        return code != MOVE_DONE ? code : (flags & FLAG_CONTINUES) ? MOVE_AGAIN : MOVE_DONE;
    }
    m_captureFlag = captured >= 0;
    m_depthFactor = 1;
    if (flags & FLAG_CONTINUES)
        return code != MOVE_DONE ? code : MOVE_AGAIN;

    // The chain has ended: exactly its captured pieces leave the board.
    Set taken = markedBefore;
    if (captured >= 0)
        taken.set(captured);
    taken.each([&](int c) {
        CELL& cl = m_pBoard->m_cells[c];
        ckcells::pushCell(*m_pBoard, type, &cl);
        cl.m_stone = STONE_FREE;
        cl.m_type = 0;
    });
    if (code != MOVE_DONE)
        return code;
    return (type == MOVE_REAL || type == MOVE_REPLAY) && ck64::repetitions(m_state.key, side) >= 2 ? MOVE_DRAWN
                                                                                                   : MOVE_DONE;
}

// ---------------------------------------------------------------------------------------
// The move list of the search

template <int W> void CheckersWide<W>::updatePhase()
{
    const int n = occupied(m_state).count();
    m_phase = n < 8 ? 4 : n < 16 ? 3 : n < 24 ? 2 : n > 31 ? 0 : 1;
}

template <int W> int CheckersWide<W>::getListMoves(GAMEMOVE* list, STONE side)
{
    const State saved = m_state;
    CheckerMove steps[MAX_STEPS];
    const int n = legalSteps(side, steps);
    updatePhase();
    const bool captures = n > 0 && steps[0].captured >= 0;
    ck64::MoveListBuilder moves(list, m_giveAway);
    for (int k = 0; k < n; ++k) {
        CheckerMove const& m = steps[captures ? n - 1 - k : k];
        const int flags = step(m_state, m.from, m.to, m.captured, side);
        const bool over = !(flags & FLAG_CONTINUES) && (!m_state.side[side ^ 1].any() || !isMove(side ^ 1));
        const bool more = moves.add(m.to, m.from, captures ? 1 : 0, over, over ? 0.0 : eval(side));
        m_state = saved;
        if (!more)
            break;
    }
    return moves.finish(captures, !m_pBoard || m_pBoard->m_setupState != 0);
}

// ---------------------------------------------------------------------------------------
// Evaluation

template <int W> void CheckersWide<W>::setWeightGroup(int group, double s1, double s2, double s3, double s4, double s5)
{
    double* w = m_weights[group];
    w[0] = s1;
    w[1] = s2;
    w[2] = s3;
    w[3] = s4;
    w[4] = s5;
}

template <int W> void CheckersWide<W>::nameWeights(std::vector<std::pair<int, std::string>> const& groups, bool printf)
{
    m_weightNames.clear();
    m_weightSlots.clear();
    for (auto const& g : groups) {
        for (int step = 1; step <= WEIGHT_STEPS; ++step) {
            char name[96];
            if (printf)
                std::snprintf(name, sizeof name, g.second.c_str(), step);
            else
                std::snprintf(name, sizeof name, "%s%d", g.second.c_str(), step);
            m_weightNames.emplace_back(name);
            m_weightSlots.push_back(g.first * WEIGHT_STEPS + step - 1);
        }
    }
}

template <int W> void CheckersWide<W>::setDefaultEV() {}

template <int W> void CheckersWide<W>::initEV()
{
    if (!m_vecEAttributes.empty())
        return;
    for (std::size_t i = 0; i < m_weightNames.size(); ++i)
        addEA(m_weightNames[i].c_str(), (&m_weights[0][0])[m_weightSlots[i]]);
}

template <int W> void CheckersWide<W>::setDefaultEvaluationValues(int side)
{
    setDefaultEV();
    if (m_vecEAttributes.empty()) {
        initEV();
        return;
    }
    const std::size_t n = std::min(m_vecEAttributes.size(), m_weightSlots.size());
    for (std::size_t i = 0; i < n; ++i) {
        const double v = (&m_weights[0][0])[m_weightSlots[i]];
        m_vecEAttributes[i].m_default = v;
        if (side <= 0)
            m_vecEAttributes[i].m_value[0] = v;
        if (side != 0)
            m_vecEAttributes[i].m_value[1] = v;
    }
}

template <int W> void CheckersWide<W>::setEV(int side)
{
    assert(m_weightSlots.size() == m_vecEAttributes.size() && "j == m_vecEAttributes.size()");
    if (side != 0 && side != 1)
        return;
    const std::size_t n = std::min(m_vecEAttributes.size(), m_weightSlots.size());
    for (std::size_t i = 0; i < n; ++i)
        (&m_weights[0][0])[m_weightSlots[i]] = m_vecEAttributes[i].m_value[side];
}

// Pattern counts of one side's pieces: tail (pieces between two own pieces on a diagonal,
// the result), cross (pieces with four own neighbours), holes (free cells between two own
// pieces on a diagonal, or on one side of it) and forward (free cells right in front of its pieces).
template <int W>
int CheckersWide<W>::patterns(Set const& own, Set const& free, STONE side, int& cross, int& holes, int& forward) const
{
    auto at = [&](Set const& set, int c, int d) {
        const int x = next(c, d);
        return x >= 0 && set.has(x);
    };
    int tail = 0;
    cross = holes = forward = 0;
    own.each([&](int c) {
        const bool a = at(own, c, 4) && at(own, c, 5), b = at(own, c, 6) && at(own, c, 7);
        tail += a + b;
        cross += a && b;
    });
    free.each([&](int c) {
        const bool n4 = at(own, c, 4), n5 = at(own, c, 5), n6 = at(own, c, 6), n7 = at(own, c, 7);
        // Directions 4 down-left, 5 up-right, 6 down-right, 7 up-left.
        holes += (n4 && n5) + (n6 && n7) + (m_sideHoles ? (n5 && n6) + (n7 && n4) : (n5 && n7) + (n4 && n6));
        forward += side == 0 ? (n4 || n6) : (n5 || n7);
    });
    return tail;
}

template <int W> double CheckersWide<W>::eval(STONE side) const
{
    auto w = [&](int group) { return m_weights[group][m_phase]; };
    const State& s = m_state;
    const Set free = m_playable.without(occupied(s));
    int men = 0, kings = 0, advance = 0, isolated = 0, table = 0, balance[2] = {0, 0};
    for (int sd = 0; sd < 2; ++sd) {
        const int sign = sd == 0 ? 1 : -1;
        const Set own = s.side[sd].without(s.marked);
        own.each([&](int c) {
            balance[sd] += colOf(c) < m_size / 2 ? 1 : -1;
            if (s.kings.has(c)) {
                kings += sign;
                table += sign * m_kingTable[sd][c];
                return;
            }
            men += sign;
            advance += sign * (sd == 0 ? rowOf(c) + 1 : m_size - rowOf(c));
            table += sign * m_manTable[sd][c];
            bool alone = true;
            for (int d : DIAGONALS) {
                const int x = next(c, d);
                alone = alone && !(x >= 0 && own.has(x));
            }
            isolated += sign * alone;
        });
    }
    double score = men * w(W_MEN) + kings * w(W_KINGS) + advance * w(W_ADVANCE) - isolated * w(W_ISOLATED) + table;
    for (int sd = 0; sd < 2; ++sd) {
        const int sign = sd == 0 ? 1 : -1;
        if (m_olimpik[sd][0] >= 0 && s.side[sd].has(m_olimpik[sd][0]) && s.side[sd].has(m_olimpik[sd][1]))
            score += sign * w(W_OLIMPIK);
        int cross = 0, holes = 0, forward = 0;
        const int tail = patterns(s.side[sd].without(s.marked), free, sd, cross, holes, forward);
        score += sign * (tail * w(W_TAIL) + cross * w(W_CROSS) - holes * w(W_HOLES) + forward * w(W_FORWARD));
    }
    score -= (std::abs(balance[0]) - std::abs(balance[1])) * w(W_BALANCE);
    const double v = static_cast<double>(static_cast<long long>(score));
    return side == 0 ? v : -v;
}

template class CheckersWide<1>;
template class CheckersWide<2>;
template class CheckersWide<3>;
