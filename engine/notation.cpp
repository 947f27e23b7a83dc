// Position strings, cell names and move texts.
#include "engine/notation.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/baseBoard.h"
#include "engine/baseGame.h"
#include "engine/cell.h"
#include "engine/xbase.h"
#include "engine/xengine.h"

namespace {

constexpr char LETTERS[] = "abcdefghijklmnopqrstuvwxyz";
// Index = piece type; ' ' marks the types that have no letter (10, 11). The neutron (34)
// is "z" or "Z", so that a position string keeps it.
constexpr char LOWER[] = "xXmfpbnrqk  kpnbrlgsefadycpeahcrkuz";
// Must stay aligned with LOWER, index by index. Types 0 and 1 do not differ by case between the
// sides: one side has x and X, the other o and O. Letters repeat in the later piece sets, p
// standing for types 4, 13 and 26, so reading a letter needs the first type of the set.
constexpr char UPPER[] = "oOMFPBNRQK  KPNBRLGSEFADYCPEAHCRKUZ";
static_assert(sizeof(LOWER) == STONE_TYPE_COUNT + 1, "one letter per piece type");
static_assert(sizeof(UPPER) == STONE_TYPE_COUNT + 1, "one letter per piece type");

inline bool hasLetter(STONE_TYPE t) { return t >= 0 && t < STONE_TYPE_COUNT && LOWER[t] != ' '; }
inline char lowerLetter(STONE_TYPE t) { return hasLetter(t) ? LOWER[t] : '?'; }
inline char upperLetter(STONE_TYPE t) { return hasLetter(t) ? UPPER[t] : '?'; }
inline char letter(int i) { return i >= 0 && i < 26 ? LETTERS[i] : '?'; }

// Parses a whole decimal number (at least one digit, nothing after it).
bool parseNumber(char const* p, int& value)
{
    // The cast is needed because isdigit is undefined for negative char values. An empty text
    // stops here too, as its zero byte is no digit.
    if (!std::isdigit(static_cast<unsigned char>(*p)))
        return false;
    long v = 0;
    for (; std::isdigit(static_cast<unsigned char>(*p)); ++p) {
        v = v * 10 + (*p - '0');
        // Tested after each digit, so v cannot overflow however long the text is: 100000 passes
        // and 100001 fails. value is written only on success.
        if (v > 100000)
            return false;
    }
    if (*p)
        return false;
    value = static_cast<int>(v);
    return true;
}

std::string trimmed(std::string const& s)
{
    std::size_t b = 0, e = s.size();
    while (b < e && std::isspace(static_cast<unsigned char>(s[b])))
        ++b;
    while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1])))
        --e;
    return s.substr(b, e - b);
}

BaseGame const* currentGame()
{
    XBase const* core = XBase::me();
    return core ? core->getGame() : nullptr;
}

int rowOffsetOf(BaseGame const* game) { return game ? game->m_firstPlayRow : -1; }
int firstTypeOf(BaseGame const* game) { return game ? game->m_firstSetupType : 0; }

// Notation 3 read on a board of cols columns; -1 when the number names no cell.
bool readDraughts3(int n, int cols, int& row, int& col)
{
    // Half of the columns carry numbers, on alternating squares. With 8 columns, n = 1 gives q 0
    // and k 1, so row 0 and column 1; n = 5 gives row 1 and column 0.
    const int half = cols / 2;
    if (half <= 0 || n <= 0)
        return false;
    const int q = n / half;
    const int k = n % half;
    // A number divisible by half is the last one of its row, so the quotient is already one row
    // too far: with 8 columns n = 4 gives q 1, then row 0 and column 7.
    if (k == 0) {
        row = q - 1;
        col = (row % 2 == 0) ? cols - 1 : cols - 2;
    } else {
        row = q;
        col = (q % 2 == 0) ? 2 * k - 1 : 2 * k - 2;
    }
    return true;
}

}  // namespace

namespace zu {

char toChar(STONE s, STONE_TYPE t)
{
    if (s == STONE_CLOSED || s == STONE_OFF_BOARD)
        return '#';
    if (!hasLetter(t))
        return '.';
    // Stones 4 and 7 share their letters with 0, as 5 and 8 do with 1, so a position string does
    // not keep the difference.
    if (s == 0 || s == 4 || s == 7)
        return LOWER[t];
    if (s == 1 || s == 5 || s == 8)
        return UPPER[t];
    return '.';
}

STONE_TYPE fromChar(int firstType, char ch, STONE& s)
{
    if (ch == '#') {
        s = STONE_CLOSED;
        return 0;
    }
    // A blank would match the placeholders of types 10 and 11, so it is taken as a free cell
    // without a search.
    if (ch != '.' && ch != ' ') {
        // The lowest type from firstType upwards wins: p is type 4 when the search starts at 0 and
        // type 13 when it starts at 12. A character found nowhere gives a free cell of type 0.
        for (int i = std::max(firstType, 0); i < STONE_TYPE_COUNT; ++i) {
            if (LOWER[i] == ch) {
                s = STONE_X;
                return i;
            }
            if (UPPER[i] == ch) {
                s = STONE_O;
                return i;
            }
        }
    }
    s = STONE_FREE;
    return 0;
}

STONE_TYPE stoneTypeFromChar(char ch, int firstType)
{
    if (!hasLetter(firstType) || ch == ' ')
        return 0;
    // A set that starts at 9 or below ends at 9, so letters of the later sets are not taken for
    // its pieces: g searched from type 4 gives 0. Both cases match, since the letter names a piece
    // here and not a side.
    const int end = firstType <= 9 ? 9 : 33;
    for (int i = firstType; i <= end; ++i)
        if (LOWER[i] == ch || UPPER[i] == ch)
            return i;
    return 0;
}

STONE_TYPE promotedShogiType(STONE_TYPE t)
{
    // Inverse of basicShogiType, so a pair changed in one table has to be changed in the other.
    // Types without a pair, such as 12 and 18, come back unchanged.
    switch (t) {
    case 13:
        return 22;
    case 14:
        return 25;
    case 15:
        return 20;
    case 16:
        return 21;
    case 17:
        return 24;
    case 19:
        return 23;
    default:
        return t;
    }
}

STONE_TYPE basicShogiType(STONE_TYPE t)
{
    switch (t) {
    case 22:
        return 13;
    case 25:
        return 14;
    case 20:
        return 15;
    case 21:
        return 16;
    case 24:
        return 17;
    case 23:
        return 19;
    default:
        return t;
    }
}

void writeCellName(std::ostream& out, CELL const& cell, MoveNotation notation, int rows, int cols, int rowOffset)
{
    const int r = cell.m_row;
    const int c = cell.m_col;
    const int i = cell.m_index;
    switch (notation) {
    case NOTATION_ALGEBRAIC:
    case NOTATION_ALGEBRAIC_TYPED:
    case NOTATION_LONG_ALGEBRAIC:
        // Rows are counted from the offset: with offset 2, row 2 is written as 1. readCellName
        // adds the offset back.
        out << letter(c) << (r + 1 - (rowOffset > 0 ? rowOffset : 0));
        break;
    case NOTATION_LETTERS:
        out << letter(c) << letter(r + 1);
        break;
    case NOTATION_CENTRE: {
        // Distances from the centre, vertical part first: on 15 by 15 the centre is (7, 7), so row
        // 5, column 8 becomes U2R1. A part with distance zero is left out.
        const int cr = rows / 2;
        const int cc = cols / 2;
        if (r == cr && c == cc) {
            out << '0';
            break;
        }
        if (r < cr)
            out << 'U' << (cr - r);
        else if (r > cr)
            out << 'D' << (r - cr);
        if (c < cc)
            out << 'L' << (cc - c);
        else if (c > cc)
            out << 'R' << (c - cc);
        break;
    }
    case NOTATION_DRAUGHTS:
        out << (i / 2 + 1);
        break;
    case NOTATION_DRAUGHTS_TOP:
        // Rows are ten cells long here and counted down from the last row: with 10 rows, row 9,
        // column 1 gives 1 and row 8, column 0 gives 6.
        out << ((10 * (rows - r - 1) + c) / 2 + 1);
        break;
    case NOTATION_DRAUGHTS_MIRRORED:
        out << ((8 * r + 7 - c) / 2 + 1);
        break;
    case NOTATION_SHOGI_CELLS:
    case NOTATION_SHOGI:
        // The number falls as the column grows and the letter falls as the row grows: on 9 by 9,
        // row 0, column 0 is 9i and row 8, column 8 is 1a.
        out << (cols - c) << letter(rows - 1 - r);
        break;
    default:
        out << (i + 1);
        break;
    }
}

int readCellName(std::string const& raw, MoveNotation notation, int rows, int cols, int rowOffset, STONE_TYPE* kingType)
{
    const std::string text = trimmed(raw);
    if (text.empty())
        return -1;
    char const* p = text.c_str();
    int row = -1;
    int col = -1;
    int n = 0;
    switch (notation) {
    case NOTATION_ALGEBRAIC:
    case NOTATION_ALGEBRAIC_TYPED:
    case NOTATION_LONG_ALGEBRAIC:
    case NOTATION_NO_I: {
        const char ch = p[0];
        if (notation == NOTATION_NO_I && ch == 'I')
            return -1;
        if (ch >= 'A' && ch <= 'Z') {
            col = ch - 'A';
            if (notation == NOTATION_NO_I && ch > 'H')
                col -= 1;  // board coordinates without the letter I
            // A capital column letter also marks the piece as type 1; a small one leaves the
            // caller's value alone.
            if (kingType)
                *kingType = 1;
        } else if (ch >= 'a' && ch <= 'z') {
            col = ch - 'a';
        } else if (notation == NOTATION_NO_I) {
            col = ch - 'a';
        } else {
            return -1;
        }
        if (!parseNumber(p + 1, n))
            return -1;
        row = n - 1 + (rowOffset >= 0 ? rowOffset : 0);
        break;
    }
    case NOTATION_CENTRE: {
        row = rows / 2;
        col = cols / 2;
        if (text == "0")
            break;
        bool vertical = false, horizontal = false;
        while (*p) {
            const char dir = static_cast<char>(std::toupper(static_cast<unsigned char>(*p++)));
            char const* start = p;
            while (std::isdigit(static_cast<unsigned char>(*p)))
                ++p;
            if (p == start)
                return -1;
            const int amount = std::atoi(std::string(start, p).c_str());
            // Each axis may be given once and in either order: R1U2 is read like U2R1, while U2D1
            // fails.
            if ((dir == 'U' || dir == 'D') && !vertical) {
                vertical = true;
                row = rows / 2 + (dir == 'U' ? -amount : amount);
            } else if ((dir == 'L' || dir == 'R') && !horizontal) {
                horizontal = true;
                col = cols / 2 + (dir == 'L' ? -amount : amount);
            } else {
                return -1;
            }
        }
        break;
    }
    case NOTATION_DRAUGHTS:
    case NOTATION_DRAUGHTS_MIRRORED:
        if (!parseNumber(p, n) || !readDraughts3(n, cols, row, col))
            return -1;
        if (notation == NOTATION_DRAUGHTS_MIRRORED)
            col = cols - 1 - col;
        break;
    case NOTATION_DRAUGHTS_TOP: {
        if (!parseNumber(p, n) || cols / 2 <= 0 || n <= 0)
            return -1;
        const int q = n / (cols / 2);
        const int k = n % (cols / 2);
        // Rows are counted from the last one, which leaves row one too high unless the number ends
        // its row. On 10 by 10, 5 gives q 1 and k 0, so row 9 and column 9; 6 gives q 1 and k 1,
        // so row 8 and column 0.
        row = rows - q;
        if (k == 0) {
            col = (row % 2 == 0) ? cols - 2 : cols - 1;
        } else {
            row -= 1;
            col = (row % 2 == 0) ? 2 * k - 2 : 2 * k - 1;
        }
        break;
    }
    case NOTATION_SHOGI_CELLS:
    case NOTATION_SHOGI: {
        if (text.size() != 2 || !std::isdigit(static_cast<unsigned char>(p[0])))
            return -1;
        const int d = p[0] - '0';
        const char l = static_cast<char>(std::tolower(static_cast<unsigned char>(p[1])));
        if (d < 1 || d > cols || l < 'a' || l > 'z')
            return -1;
        row = rows - 1 - (l - 'a');
        col = cols - d;
        break;
    }
    case NOTATION_LETTERS:
    case NOTATION_INDEX_11:
    case NOTATION_INDEX_12:
    case NOTATION_INDEX_14:
        return -1;
    default:
        if (!parseNumber(p, n))
            return -1;
        // Not checked against the board here; BaseBoard::fromString compares the index with
        // m_count. A 0 gives -1, the same as a failure.
        return n - 1;
    }
    // Catches rows and columns that parse but lie off the board, such as a0, which gives row -1
    // without an offset.
    if (row < 0 || row >= rows || col < 0 || col >= cols)
        return -1;
    return row * cols + col;
}

}  // namespace zu

// ---------------------------------------------------------------------------------------
// Position strings

void BaseBoard::saveToString(std::string& out, STONE side) const
{
    out.clear();
    out.reserve(m_count + 1);
    if (side == STONE_X)
        out += 'x';
    else if (side == STONE_O)
        out += 'o';
    for (int i = 0; i < m_count; ++i)
        out += zu::toChar(m_cells[i].m_stone, m_cells[i].m_type);
}

bool BaseBoard::loadFromString(std::string const& text)
{
    if (text.empty())
        return false;
    // The side letter is read as a side letter: in a piece set that starts above the
    // draughts letters (chess, shogi) "x" and "o" name no piece.
    if (text[0] == 'x' || text[0] == 'o') {
        if (XEngine::pMe)
            XEngine::pMe->m_side = text[0] == 'x' ? 0 : 1;
    }
    const int firstType = firstTypeOf(currentGame());
    // The first character is the side's place, so cells start at text[1]. A short text leaves the
    // remaining cells as they were, and surplus characters are ignored.
    const int cells = std::min<int>(m_count, static_cast<int>(text.size()) - 1);
    for (int k = 0; k < cells; ++k) {
        CELL& c = m_cells[k];
        STONE s;
        c.m_type = zu::fromChar(firstType, text[k + 1], s);
        c.m_stone = s;
    }
    return true;
}

// ---------------------------------------------------------------------------------------
// Writing

void CELL::toString(std::stringstream& out, MoveNotation notation) const
{
    BaseBoard const* board = BaseBoard::pMe;
    zu::writeCellName(out, *this, notation, board ? board->m_rows : 0, board ? board->m_cols : 0,
                      rowOffsetOf(currentGame()));
}

void BaseBoard::toString(std::stringstream& out, MoveNotation notation, CELL const* from, CELL const* to) const
{
    const int offset = rowOffsetOf(currentGame());
    if (from)
        zu::writeCellName(out, *from, notation, m_rows, m_cols, offset);
    if (from && to && notation != NOTATION_LETTERS)
        out << '-';
    if (to)
        zu::writeCellName(out, *to, notation, m_rows, m_cols, offset);
}

void BaseBoard::writeMove(std::stringstream& out, MoveNotation notation, int from, int to, STONE_TYPE type,
                          STONE_TYPE fromType, STONE side) const
{
    // An index outside the board gives a null cell; toString then writes the other name alone,
    // without a dash, which the move reader takes as a target only.
    CELL const* fromCell = (from >= 0 && from < m_count) ? &m_cells[from] : nullptr;
    CELL const* toCell = (to >= 0 && to < m_count) ? &m_cells[to] : nullptr;
    bool plusWritten = false;
    // The shogi piece letter.
    if (notation == NOTATION_SHOGI) {
        // Types 20 to 25 are written as a plus and the letter of their basic type: type 22 becomes
        // +p, which the move reader turns back into 22 in a set starting at 12.
        if (type >= 20 && type <= 25) {
            out << '+' << lowerLetter(zu::basicShogiType(type));
            plusWritten = true;
        } else if (hasLetter(type)) {
            out << lowerLetter(type);
        }
    }
    // The cells.
    toString(out, notation, fromCell, toCell);
    // Promotions and piece suffixes.
    if (notation == NOTATION_LONG_ALGEBRAIC || notation == NOTATION_SAN) {
        // The suffix needs type 4 to change on row 7 for side 0 or row 0 for side 1, so a move of
        // side 0 from e7 to e8 that ends as type 8 gives e7-e8=Q.
        if (fromCell && toCell && fromType == 4 && type != 4 && hasLetter(type) &&
            ((side == 0 && toCell->m_row == 7) || (side == 1 && toCell->m_row == 0)))
            out << '=' << upperLetter(type);  // read back in either case
    } else if (type != 0) {
        if (notation == NOTATION_SHOGI_CELLS || notation == NOTATION_ALGEBRAIC_TYPED)
            out << '[' << lowerLetter(type) << ']';
        else if (notation == NOTATION_SHOGI && type != fromType && !plusWritten && fromCell)
            out << '+';
    }
}

void BaseBoard::toString(std::stringstream& out, MoveNotation notation, GAMEMOVE const& move) const
{
    const STONE_TYPE fromType = (move.from >= 0 && move.from < m_count) ? m_cells[move.from].m_type : 0;
    const STONE side = (move.to >= 0 && move.to < m_count) ? m_cells[move.to].m_stone : STONE_FREE;
    writeMove(out, notation, move.from, move.to, move.type, fromType, side);
}

void BaseBoard::toString(std::stringstream& out, MoveNotation notation, XMoveH const& move) const
{
    // The record carries its own piece types and side, so the text does not depend on where the
    // pieces stand now.
    writeMove(out, notation, move.from, move.to, move.type, move.fromType, move.side);
}

// ---------------------------------------------------------------------------------------
// Reading

int BaseBoard::fromString(char const* text, MoveNotation notation, STONE_TYPE* type) const
{
    if (!text)
        return -1;
    BaseGame const* game = currentGame();
    const int firstType = firstTypeOf(game);
    std::string name(text);
    if (notation == NOTATION_ALGEBRAIC || notation == NOTATION_SHOGI_CELLS || notation == NOTATION_ALGEBRAIC_TYPED) {
        const std::size_t open = name.find('[');
        if (open != std::string::npos) {
            const std::size_t close = name.find(']', open);
            if (close != std::string::npos && type && open + 1 < name.size())
                *type = zu::stoneTypeFromChar(name[open + 1], firstType);
            name.erase(open);
        }
    } else if (notation == NOTATION_LONG_ALGEBRAIC) {
        const std::size_t eq = name.find('=');
        if (eq != std::string::npos) {
            if (type)
                *type = eq + 1 < name.size() ? zu::stoneTypeFromChar(name[eq + 1], firstType) : 0;
            name.erase(eq);
        }
    } else if (notation == NOTATION_SHOGI && type) {
        *type = 0;
        const std::size_t plus = name.find('+');
        if (plus != std::string::npos) {
            name.erase(plus);
            *type = 1;
        }
    }
    const int index = zu::readCellName(name, notation, m_rows, m_cols, rowOffsetOf(game), type);
    return (index >= 0 && index < m_count) ? index : -1;
}

bool BaseBoard::fromString(char const* text, MoveNotation notation, XMove& move) const
{
    // Cleared first, so a failed read does not leave parts of an earlier move.
    move = XMove{};
    if (!text)
        return false;
    if (notation == NOTATION_SAN) {
        BaseGame const* game = currentGame();
        return game && game->readSanMove(*this, text, move);
    }
    const int firstType = firstTypeOf(currentGame());
    std::string t = trimmed(text);

    if (notation == NOTATION_SHOGI) {
        std::size_t p = 0;
        bool plus = false;
        STONE_TYPE piece = 0;
        if (p < t.size() && t[p] == '+') {
            plus = true;
            ++p;
        }
        if (p < t.size()) {
            // A digit is no piece letter, so for 7g-7f the result is 0 and p stays on the first
            // cell. For +p7g-7f in a set starting at 12, piece 13 becomes 22 and the rest is
            // 7g-7f.
            piece = zu::stoneTypeFromChar(t[p], firstType);
            if (piece != 0)
                ++p;
        }
        if (plus && piece != 0)
            piece = zu::promotedShogiType(piece);
        const std::string rest = t.substr(p);
        const std::size_t dash = rest.find('-');
        if (dash == std::string::npos) {
            move.to = fromString(rest.c_str(), 7, nullptr);
            move.type = piece;
            return move.to >= 0;
        }
        STONE_TYPE promotion = 0;
        move.from = fromString(rest.substr(0, dash).c_str(), 7, nullptr);
        move.to = fromString(rest.substr(dash + 1).c_str(), 7, &promotion);
        // The letter before the cells decides first, then a sign after the target, and last the
        // piece that stands on the start cell.
        if (piece != 0)
            move.type = piece;
        else if (promotion != 0)
            move.type = promotion;
        else
            move.type = move.from >= 0 ? m_cells[move.from].m_type : 0;
        return true;
    }

    const std::size_t dash = t.find('-');
    STONE_TYPE type = 0;
    if (dash == std::string::npos) {
        move.to = fromString(t.c_str(), notation, &type);
        move.type = type;
        return move.to >= 0;
    }
    move.from = fromString(t.substr(0, dash).c_str(), notation, nullptr);
    const std::string target = t.substr(dash + 1);
    move.to = fromString(target.c_str(), notation, &type);
    move.type = type;
    // Without a bracket the moving piece keeps its type, which is looked up on the start cell and
    // is 0 when that cell cannot be read.
    if (notation == NOTATION_SHOGI_CELLS && target.find('[') == std::string::npos)
        move.type = move.from >= 0 ? m_cells[move.from].m_type : 0;
    return true;
}
