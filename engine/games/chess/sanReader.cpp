// Reader of standard algebraic notation on the 8 x 8 chess board: side 0 starts on rows 0
// and 1 and moves towards row 7.
#include "engine/games/chess/sanReader.h"

#include <array>
#include <cctype>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/baseBoard.h"
#include "engine/games/chess/chessCells.h"
#include "engine/xengine.h"

using namespace zu::chessCell;

namespace {

// One cell of the scratch board. A default Square is an empty cell, so assigning Square{} clears
// one.
struct Square {
    STONE stone = STONE_FREE;
    STONE_TYPE type = 0;
};
using Position = std::array<Square, 64>;

inline bool onBoard(int r, int c) { return r >= 0 && r < 8 && c >= 0 && c < 8; }
// Cells are numbered row by row from side 0's home row: e4 is row 3, column 4, hence 28. The / 8
// and % 8 elsewhere undo this.
inline int at(int r, int c) { return 8 * r + c; }

// Every square between two cells of one line is free.
bool clearPath(Position const& p, int from, int to)
{
    // The two cells must share a row, column or diagonal, otherwise the walk would miss its target
    // and leave the board. The signs of the differences give the step: from 0 to 27 it is (1, 1),
    // and cells 9 and 18 are tested. Neither end cell is looked at.
    const int fr = from / 8, fc = from % 8, tr = to / 8, tc = to % 8;
    const int dr = (tr > fr) - (tr < fr);
    const int dc = (tc > fc) - (tc < fc);
    for (int r = fr + dr, c = fc + dc; r != tr || c != tc; r += dr, c += dc)
        if (p[at(r, c)].stone != STONE_FREE)
            return false;
    return true;
}

// Tests the geometry of a piece move and, for sliders, the free path; what stands on the target is
// left to the caller. Pawns fall into the default branch, because pawnSource finds their origin.
bool reaches(Position const& p, STONE_TYPE piece, int from, int to)
{
    const int dr = to / 8 - from / 8;
    const int dc = to % 8 - from % 8;
    const bool straight = dr == 0 || dc == 0;
    const bool diagonal = std::abs(dr) == std::abs(dc);
    switch (piece) {
    // The line test must come first: && then keeps clearPath from running on cells that share no
    // line.
    case BISHOP_T:
        return diagonal && clearPath(p, from, to);
    case ROOK_T:
        return straight && clearPath(p, from, to);
    case QUEEN_T:
        return (straight || diagonal) && clearPath(p, from, to);
    case KING_T:
        return std::abs(dr) <= 1 && std::abs(dc) <= 1;
    case KNIGHT_T:
        return (std::abs(dr) == 1 && std::abs(dc) == 2) || (std::abs(dr) == 2 && std::abs(dc) == 1);
    default:
        return false;
    }
}

// The square is attacked by a piece of side `by`.
bool attacked(Position const& p, int square, STONE by)
{
    const int r = square / 8, c = square % 8;
    // Takes two accepted types; a caller wanting one passes it twice. Cells off the board answer
    // false, so the probes below need no edge checks of their own.
    auto holds = [&p, by](int rr, int cc, STONE_TYPE a, STONE_TYPE b) {
        if (!onBoard(rr, cc))
            return false;
        Square const& s = p[at(rr, cc)];
        return s.stone == by && (s.type == a || s.type == b);
    };
    // The probe runs backwards, from the target to where the pawn would stand: a side 0 pawn
    // attacking row 4 is on row 3.
    const int pawnRow = by == 0 ? r - 1 : r + 1;  // side 0's pawns attack towards higher rows
    if (holds(pawnRow, c - 1, PAWN_T, PAWN_T) || holds(pawnRow, c + 1, PAWN_T, PAWN_T))
        return true;
    static const int knight[8][2] = {{1, 2}, {2, 1}, {-1, 2}, {-2, 1}, {1, -2}, {2, -1}, {-1, -2}, {-2, -1}};
    for (auto const& k : knight)
        if (holds(r + k[0], c + k[1], KNIGHT_T, KNIGHT_T))
            return true;
    for (int dr = -1; dr <= 1; ++dr)
        for (int dc = -1; dc <= 1; ++dc)
            if ((dr || dc) && holds(r + dr, c + dc, KING_T, KING_T))
                return true;
    for (int dr = -1; dr <= 1; ++dr) {
        for (int dc = -1; dc <= 1; ++dc) {
            if (!dr && !dc)
                continue;
            const bool diagonal = dr && dc;
            for (int rr = r + dr, cc = c + dc; onBoard(rr, cc); rr += dr, cc += dc) {
                Square const& s = p[at(rr, cc)];
                if (s.stone == STONE_FREE)
                    continue;
                // The first occupied cell decides the ray: it is an attacker of the fitting kind
                // or it blocks whatever stands behind it.
                if (s.stone == by && (s.type == QUEEN_T || s.type == (diagonal ? BISHOP_T : ROOK_T)))
                    return true;
                break;
            }
        }
    }
    return false;
}

// The move does not leave the mover's king attacked (a king that is not on the board is
// never in check).
bool keepsKingSafe(Position p, STONE side, int from, int to, int captured)
{
    // The position is a by-value copy, so the trial move leaves the caller's board alone. The en
    // passant pawn has to go as well, since its removal can open a line to the king. An ordinary
    // capture needs no such step, as the mover overwrites the target.
    if (captured >= 0)
        p[captured] = Square{};
    p[to] = p[from];
    p[from] = Square{};
    // The king is looked up after the move, so a king move is tested on its new cell.
    for (int i = 0; i < 64; ++i)
        if (p[i].stone == side && p[i].type == KING_T)
            return !attacked(p, i, side == 0 ? 1 : 0);
    return true;
}

// The text without blanks, check marks and annotations.
std::string plainSan(char const* text)
{
    std::string t;
    for (char const* p = text; *p; ++p)
        if (!std::isspace(static_cast<unsigned char>(*p)))
            t += *p;
    // Everything from the first check or mate sign is cut, including annotations after it:
    // "Qh5+!?" becomes "Qh5". The loop below handles annotations without such a sign.
    const std::size_t check = t.find_first_of("+#");
    if (check != std::string::npos)
        t.erase(check);
    while (!t.empty() && (t.back() == '!' || t.back() == '?'))
        t.pop_back();
    // Blanks are already gone, so "exd6 e.p." arrives as "exd6e.p." and leaves as "exd6".
    if (t.size() > 4 && t.compare(t.size() - 4, 4, "e.p.") == 0)
        t.erase(t.size() - 4);
    return t;
}

// The cell a pawn of `side` moves from to reach (tr, tc): a step or a double step, or a
// capture from column `fromCol`, en passant too (the pawn taken in `captured`). False when
// no pawn move of the rules leads there.
bool pawnSource(Position const& pos, STONE side, int tr, int tc, int fromCol, bool capture, int& from, int& captured)
{
    const STONE other = side == 0 ? 1 : 0;
    const int to = at(tr, tc);
    // Row offset from the target back towards the pawn's origin. A target with no row behind it,
    // such as row 0 for side 0, is refused before any cell is indexed.
    const int back = side == 0 ? -1 : 1;
    if (tr + back < 0 || tr + back > 7)
        return false;
    if (!capture) {
        if (pos[to].stone != STONE_FREE || (fromCol >= 0 && fromCol != tc))
            return false;
        // For side 0 and e4, cell 20 (e3) is tried first; if it is free, the source becomes 12
        // (e2). The caller still has to check that an own pawn stands there.
        from = at(tr + back, tc);
        if (pos[from].stone == STONE_FREE && tr == (side == 0 ? 3 : 4))
            from = at(tr + 2 * back, tc);
        return true;
    }
    if (fromCol < 0 || std::abs(fromCol - tc) != 1)
        return false;
    if (pos[to].stone == STONE_FREE) {
        // En passant: the pawn beside the source, which has just made its double step.
        const int passed = at(tr + back, tc);
        // Side 0's exd6 has its target on row 5, the passed pawn on d5 (35) and its source on e5
        // (36).
        if (tr != (side == 0 ? 5 : 2) || pos[passed].stone != other || pos[passed].type != PAWN_T)
            return false;
        XEngine const* engine = XEngine::pMe;
        // When a last move is recorded, it must be the double step itself, for exd6 from d7 (51)
        // to d5 (35). Without a usable history entry the placement of the pawns alone decides. The
        // bounds keep the index within 0 to HISTORY_SIZE - 1.
        if (engine && engine->m_moveIndex > 0 && engine->m_moveIndex <= XEngine::HISTORY_SIZE) {
            XMoveH const& last = engine->m_history[engine->m_moveIndex - 1];
            if (last.to != passed || last.from != at(tr - back, tc))
                return false;
        }
        captured = passed;
    } else if (pos[to].stone != other) {
        return false;
    }
    from = at(tr + back, fromCol);
    return true;
}

}  // namespace

// Strips the text from both ends until only the target square is left, then looks for an own piece
// that can get there. The move is written only on success; on false it keeps its old contents.
bool zu::readSan(BaseBoard const& board, char const* text, XMove& move)
{
    // The 64-cell copy and the row arithmetic hold only for a board of this shape.
    if (board.m_count != 64 || board.m_cols != 8)
        return false;
    const STONE side = XEngine::pMe ? XEngine::pMe->m_side : 0;
    if (side != 0 && side != 1)
        return false;
    const STONE other = side == 0 ? 1 : 0;
    Position pos;
    for (int i = 0; i < 64; ++i)
        pos[i] = Square{board.m_cells[i].m_stone, board.m_cells[i].m_type};

    std::string t = plainSan(text);
    if (t.empty())
        return false;

    // Castling, with letter O or digit 0.
    std::string castle;
    // Works on a copy, so the letters of an ordinary move stay untouched.
    for (char ch : t)
        castle += (ch == 'o' || ch == 'O') ? '0' : ch;
    if (castle == "0-0" || castle == "0-0-0") {
        const int row = side == 0 ? 0 : 7;
        if (pos[at(row, 4)].stone != side || pos[at(row, 4)].type != KING_T)
            return false;
        move.from = at(row, 4);
        // Castling is returned as the king's two-column move: for side 0 from 4 to 6 on the short
        // side, or to 2 on the long side.
        move.to = at(row, castle.size() == 3 ? 6 : 2);
        move.type = 0;
        return true;
    }

    // The capture mark.
    bool capture = false;
    const std::size_t mark = t.find_first_of("x:");
    if (mark != std::string::npos) {
        capture = true;
        // With the mark gone, "exd6" is "ed6", and the source column is read like any other
        // disambiguation.
        t.erase(mark, 1);
    }

    // Promotion: "e8=Q", also "e8Q".
    STONE_TYPE promotion = 0;
    const std::size_t eq = t.find('=');
    if (eq != std::string::npos) {
        promotion = eq + 1 < t.size() ? pieceOfLetter(t[eq + 1]) : 0;
        if (promotion == 0 || promotion == KING_T)
            return false;
        // Drops the equals sign and all that follows, so the text ends with the target again.
        t.erase(eq);
    } else if (t.size() >= 3 && std::isupper(static_cast<unsigned char>(t.back())) &&
               std::isdigit(static_cast<unsigned char>(t[t.size() - 2]))) {
        promotion = pieceOfLetter(t.back());
        if (promotion == 0 || promotion == KING_T)
            return false;
        t.pop_back();
    }

    // The piece letter.
    STONE_TYPE piece = PAWN_T;
    // Only capitals name a piece; a small "b" is a column, as in "bxc3".
    if (!t.empty() && std::isupper(static_cast<unsigned char>(t[0]))) {
        piece = pieceOfLetter(t[0]);
        if (piece == 0)
            return false;
        t.erase(0, 1);
    }

    // Disambiguation by column, row or both.
    int fromRow = -1, fromCol = -1;
    // The last two characters are the target, and those before it narrow the source. "Nbd7" gives
    // column 1, "e2e4" gives column 4 and row 1. A second row or column is refused.
    while (t.size() > 2) {
        const char ch = t[0];
        if (ch >= '1' && ch <= '8' && fromRow < 0)
            fromRow = ch - '1';
        else if (ch >= 'a' && ch <= 'h' && fromCol < 0)
            fromCol = ch - 'a';
        else
            return false;
        t.erase(0, 1);
    }

    // The target.
    if (t.size() != 2 || t[0] < 'a' || t[0] > 'h' || t[1] < '1' || t[1] > '8')
        return false;
    const int tr = t[1] - '1';
    const int tc = t[0] - 'a';
    const int to = at(tr, tc);
    if (pos[to].stone == side)
        return false;
    if (promotion != 0 && (piece != PAWN_T || tr != (side == 0 ? 7 : 0)))
        return false;

    // The source.
    int captured = -1;  // the pawn taken en passant
    std::vector<int> candidates;
    if (piece == PAWN_T) {
        int from = -1;
        if (!pawnSource(pos, side, tr, tc, fromCol, capture, from, captured))
            return false;
        // pawnSource only computes a cell; here it must hold an own pawn and match a given row.
        if ((fromRow >= 0 && from / 8 != fromRow) || pos[from].stone != side || pos[from].type != PAWN_T)
            return false;
        candidates.push_back(from);
    } else {
        if (capture && pos[to].stone != other)
            return false;
        for (int i = 0; i < 64; ++i) {
            if (i == to || pos[i].stone != side || pos[i].type != piece)
                continue;
            if ((fromRow >= 0 && i / 8 != fromRow) || (fromCol >= 0 && i % 8 != fromCol))
                continue;
            if (reaches(pos, piece, i, to))
                candidates.push_back(i);
        }
    }

    // A piece pinned to its king cannot be the one that moves.
    for (int from : candidates) {
        // With the king on e1, a bishop on b4 and knights on d2 (11) and h4 (31), "Nf3" skips the
        // pinned d2 knight and returns 31. If several candidates pass, the lowest cell wins.
        if (keepsKingSafe(pos, side, from, to, captured)) {
            move.from = from;
            move.to = to;
            move.type = promotion;
            return true;
        }
    }
    return false;
}
