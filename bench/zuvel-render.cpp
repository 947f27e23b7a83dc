// Renders a game's board through the board painter into a PNG (offscreen), and a contact
// sheet of the painter's picture set.
//
//   zuvel-render --game chess --scheme wood --out chess.png [--size 640x560] [--top]
//   zuvel-render --game 245 --out xiangqi.png         (a game code)
//   zuvel-render --game xiangqi --moves h3-e3,h10-g8 --out xiangqi.png  (moves played first)
//   zuvel-render --game Clobber --play 12 --out c.png (after 12 moves of the computer against itself;
//                                                    --moves N with a number is the same)
//   zuvel-render --kind 13 --out morris.png           (a demonstration board of a board kind)
//   zuvel-render --sheet pictures.png
//   zuvel-render --list                               (codes and class names of the games)
//
// A game is named by its code or its class name (any case, "Chess", "AmericanCheckers") and
// starts a new game. Games whose own start position has not been written yet get a preview
// position for the families the painter has pictures for (chess, checkers, xiangqi, shogi);
// drawing fields a game still leaves at their defaults are filled from the same profile.
#include <QApplication>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QString>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cxxabi.h>
#include <memory>
#include <string>
#include <typeinfo>

#include "base/myMessages.h"
#include "engine/baseBoard.h"
#include "engine/baseGame.h"
#include "engine/xbase.h"
#include "engine/xengine.h"
#include "engine/zu.h"
#include "view/boardColorScheme.h"
#include "view/helperBoard.h"

namespace {

// The index is the style id that schemeId returns and main passes to selectStyle, so the order of
// the names must follow the ids.
char const* const kSchemeNames[STYLE_COUNT] = {"desert", "forest", "winter", "orange", "sea", "wood"};

// Uses the dynamic type behind the reference, so each game gives its own class name. If demangling
// fails, the raw type name is returned instead.
std::string className(BaseGame const& game)
{
    int status = 0;
    char* name = abi::__cxa_demangle(typeid(game).name(), nullptr, nullptr, &status);
    std::string out = status == 0 && name ? name : typeid(game).name();
    // __cxa_demangle allocates its result with malloc, so the caller frees it, after the text has
    // been copied into out. A null name is fine for free.
    std::free(name);
    return out;
}

// Searches the registered games, a list ended by a null pointer. A number is compared with game
// codes alone, any other key with class names regardless of case. Returns the first match, or null
// when there is none.
BaseGame* findGame(std::string const& key)
{
    char* end = nullptr;
    const long code = std::strtol(key.c_str(), &end, 10);
    // The whole key must be digits: "245" is a code, while "245x" is looked up as a name. strtol
    // also stops at the terminator of an empty key, so that case is excluded separately.
    const bool numeric = end && *end == '\0' && !key.empty();
    for (int i = 0; BaseGame::m_pGames[i]; ++i) {
        BaseGame* game = BaseGame::m_pGames[i];
        if (numeric
                ? game->m_gameCode == code
                : QString::fromStdString(className(*game)).compare(QString::fromStdString(key), Qt::CaseInsensitive) ==
                      0)
            return game;
    }
    return nullptr;
}

// Accepts a style name, matched by exact case, or its index as plain decimal text: "wood" and "5"
// both give 5, but "05" gives -1, the value for an unknown scheme.
int schemeId(std::string const& text)
{
    for (int i = 0; i < STYLE_COUNT; ++i)
        if (text == kSchemeNames[i] || text == std::to_string(i))
            return i;
    // A second name for "winter", which has index 2.
    if (text == "snow")
        return 2;
    return -1;
}

// The second test is a range over the group enumerators, so it depends on their order: a group
// inserted between the two ends counts as checkers too.
bool isCheckers(BaseGame const& g)
{
    return g.m_gameGroup == group_CHECKERS ||
           (g.m_gameGroup >= group_HEX_CHECKERS && g.m_gameGroup <= group_LARGE_BOARD);
}

// Drawing fields still at their defaults get the family's values.
void previewProfile(BaseGame& g)
{
    // All or nothing: a game that has set even one of these three fields keeps its whole profile,
    // and the remaining defaults are not filled in.
    const bool untouched =
        g.m_layout == BaseGame::LAYOUT_GRID && g.m_pieceFamily == BaseGame::PIECES_SHAPES && g.m_infoType == 0;
    if (!untouched)
        return;
    switch (g.m_gameCode) {
    case CODE_CHESS:
        g.m_layout = BaseGame::LAYOUT_CHEQUERED, g.m_pieceFamily = BaseGame::PIECES_CHESS, g.m_infoType = 9,
        g.m_moveKind = BaseGame::MOVES_FROM_TO;
        break;
    case CODE_SHOGI:
        g.m_layout = BaseGame::LAYOUT_SHOGI, g.m_pieceFamily = BaseGame::PIECES_SHOGI, g.m_infoType = 12,
        g.m_moveKind = BaseGame::MOVES_FROM_TO;
        break;
    case CODE_XIANGQI:
        g.m_layout = BaseGame::LAYOUT_XIANGQI, g.m_pieceFamily = BaseGame::PIECES_XIANGQI, g.m_infoType = 32,
        g.m_moveKind = BaseGame::MOVES_FROM_TO;
        break;
    default:
        if (isCheckers(g)) {
            // Spanish, Portuguese, Thai, Argentinian, the 12 x 12 and the straight-move
            // families draw plain chequers; 80-cell checkers swaps the parity; the others
            // write the cell names.
            const int code = g.m_gameCode;
            const bool plain = code == 24 || code == 39 || code == 28 || code == 40 || code == 239 || code == 288 ||
                               g.m_rows == 12 || g.m_gameGroup == group_NON_DIAGONAL;
            // The first match wins. A hexagonal board stays LAYOUT_HEX even when it has 12 rows,
            // and codes 244 and 256 get the swapped parity before the plain test is looked at.
            g.m_layout = g.m_dimension == 6           ? BaseGame::LAYOUT_HEX
                         : code == 244 || code == 256 ? BaseGame::LAYOUT_CHEQUERED_SWAPPED
                         : plain                      ? BaseGame::LAYOUT_CHEQUERED
                                                      : BaseGame::LAYOUT_CHEQUERED_NAMED;
            // A negative first row means the game has set no playing range. The outer rows are
            // then left out: with 10 rows, play runs from row 1 to row 8. previewPosition reads
            // both limits.
            if (g.m_layout == BaseGame::LAYOUT_CHEQUERED_SWAPPED && g.m_firstPlayRow < 0) {
                g.m_firstPlayRow = 1;
                g.m_lastPlayRow = g.m_rows - 2;
            }
            g.m_pieceFamily = BaseGame::PIECES_CHECKERS;
            g.m_moveKind = BaseGame::MOVES_FROM_TO;
        }
        break;
    }
}

// Places one piece by row and column and silently ignores squares off the board. Cells are stored
// in a flat array, so m_cellAt translates the coordinates to an index first.
void put(BaseBoard& b, int row, int col, STONE side, STONE_TYPE type)
{
    if (row < 0 || col < 0 || row >= b.m_rows || col >= b.m_cols)
        return;
    CELL& c = b.m_cells[b.m_cellAt[row][col]];
    c.m_stone = side;
    c.m_type = type;
}

// A start position for the families the painter has pictures for, when the board is empty.
void previewPosition(BaseGame const& g, BaseBoard& b)
{
    // One stone is enough to show that the game has set up its own position, which must not be
    // overwritten.
    for (int i = 0; i < b.m_count; ++i)
        if (b.m_cells[i].m_stone != STONE_FREE)
            return;
    const int last = b.m_rows - 1;
    if (g.m_pieceFamily == BaseGame::PIECES_CHESS && b.m_rows == 8 && b.m_cols == 8) {
        // Piece types by column. Both sides use the same order, so like pieces face each other:
        // type 9 stands on column 4 in row 0 and in row 7.
        const STONE_TYPE back[8] = {7, 6, 5, 8, 9, 5, 6, 7};
        for (int c = 0; c < 8; ++c) {
            put(b, 0, c, 0, back[c]);
            put(b, 1, c, 0, 4);
            put(b, 6, c, 1, 4);
            put(b, 7, c, 1, back[c]);
        }
    } else if (g.m_pieceFamily == BaseGame::PIECES_XIANGQI && b.m_rows == 10 && b.m_cols == 9) {
        const STONE_TYPE back[9] = {31, 29, 27, 28, 32, 28, 27, 29, 31};
        for (int c = 0; c < 9; ++c) {
            put(b, 0, c, 0, back[c]);
            put(b, 9, c, 1, back[c]);
        }
        for (int c : {1, 7}) {
            put(b, 2, c, 0, 30);
            put(b, 7, c, 1, 30);
        }
        // Every second column, 0, 2, 4, 6 and 8, so five pieces a side.
        for (int c = 0; c < 9; c += 2) {
            put(b, 3, c, 0, 26);
            put(b, 6, c, 1, 26);
        }
    } else if (g.m_pieceFamily == BaseGame::PIECES_SHOGI && b.m_rows == 9 && b.m_cols == 9) {
        const STONE_TYPE back[9] = {17, 14, 19, 18, 12, 18, 19, 14, 17};
        for (int c = 0; c < 9; ++c) {
            put(b, 0, c, 0, back[c]);
            put(b, 2, c, 0, 13);
            put(b, 6, c, 1, 13);
            put(b, 8, c, 1, back[c]);
        }
        // These two pieces are turned by half a board rather than mirrored: type 15 stands at row
        // 1, column 1 for side 0 and at row 7, column 7 for side 1, with type 16 on the opposite
        // columns.
        put(b, 1, 1, 0, 15);
        put(b, 1, 7, 0, 16);
        put(b, 7, 7, 1, 15);
        put(b, 7, 1, 1, 16);
    } else if (g.m_pieceFamily == BaseGame::PIECES_CHECKERS && g.m_dimension != 6) {
        // Limits that are zero or negative stand for the edge of the board, so a game without a
        // playing range uses all rows.
        const int first = g.m_firstPlayRow > 0 ? g.m_firstPlayRow : 0;
        const int lastRow = g.m_lastPlayRow > 0 ? g.m_lastPlayRow : last;
        // Keeps at least two empty rows between the sides: 8 playing rows give (8 - 2) / 2 = 3
        // rows of men each, 10 give 4. With an odd number the division rounds down and three rows
        // stay empty.
        const int menRows = (lastRow - first + 1 - 2) / 2;
        // Parity of row + column on the cells in play: normally even, so the cell at row 0, column
        // 0 is used; odd on swapped boards.
        const int dark = g.m_layout == BaseGame::LAYOUT_CHEQUERED_SWAPPED ? 1 : 0;
        for (int i = 0; i < b.m_count; ++i) {
            CELL& c = b.m_cells[i];
            const bool onDark = (c.m_row + c.m_col) % 2 == dark;
            // Cells of the other colour and rows outside the playing range are also closed for
            // play, not merely left empty.
            if (!onDark || c.m_row < first || c.m_row > lastRow) {
                c.m_available = CELL_NEVER_AVAILABLE;
                continue;
            }
            if (c.m_row < first + menRows)
                put(b, c.m_row, c.m_col, 0, 0);
            else if (c.m_row > lastRow - menRows)
                put(b, c.m_row, c.m_col, 1, 0);
        }
    }
}

// A demonstration game of one board kind.
class DemoGame : public BaseGame {
public:
    // The board kind is used directly as the layout number. Kinds without a case of their own keep
    // the 8 x 8 size set first.
    explicit DemoGame(int kind)
    {
        m_gameCode = 9100 + kind;
        m_layout = kind;
        m_rows = 8;
        m_cols = 8;
        switch (kind) {
        case 3:
            m_rows = m_cols = 9;
            break;
        case 4:
        case 5:
            m_rows = m_cols = 15;
            break;
        // The hexagonal board is described by its shortest and longest row, 5 and 9 cells, so the
        // row and column counts are cleared.
        case 8:
            m_dimension = 6;
            m_rows = m_cols = 0;
            m_hexShortRow = 5;
            m_hexLongRow = 9;
            break;
        case 10:
            m_rows = m_cols = 9;
            break;
        case 11:
            m_rows = 10;
            m_cols = 9;
            break;
        case 12:
            m_rows = m_cols = 9;
            break;
        case 13:
        case 14:
            m_rows = m_cols = 7;
            break;
        default:
            break;
        }
    }
    void onBegin(bool) override {}
};

// Scatters stones over a board that initBoard has already built. For kinds 13 and 14 it first
// decides which cells of the 7 x 7 grid are points at all.
void demoPosition(BaseBoard& b, int kind)
{
    for (int i = 0; i < b.m_count; ++i) {
        CELL& c = b.m_cells[i];
        if (kind == 13 || kind == 14) {
            const int r = c.m_row, col = c.m_col;
            // d is the ring around the centre cell (3, 3). A point lies on a middle line or a
            // diagonal, the centre excluded: (1, 1) and (0, 3) qualify, (0, 1) does not. That
            // leaves 8 points on each of 3 rings, 24 in all.
            const int d = std::max(std::abs(r - 3), std::abs(col - 3));
            const bool point = d > 0 && (r == 3 || col == 3 || std::abs(r - 3) == std::abs(col - 3));
            c.m_available = point ? CELL_AVAILABLE : CELL_NEVER_AVAILABLE;
        }
        // Takes cells 1, 6, 11 and so on, with the side alternating: 6 / 5 = 1 gives side 1, 11 /
        // 5 = 2 gives side 0. A closed cell is skipped without shifting the alternation.
        if (i % 5 == 1 && c.m_available != CELL_NEVER_AVAILABLE)
            c.m_stone = (i / 5) % 2;
    }
}

// Returns the exit status for bad arguments, so that main can write "return usage()".
int usage()
{
    std::fprintf(
        stderr,
        "usage: zuvel-render (--game NAME|CODE [--moves M1,M2,...|--moves N|--play N] | --kind K) [--scheme ID|NAME]\n"
        "                    [--size WxH] [--top] --out FILE\n"
        "       zuvel-render --sheet FILE\n"
        "       zuvel-render --list\n");
    return 2;
}

// Works in two passes, since the image height depends on how many pictures are loaded. Both passes
// must skip the same entries, or the grid would not fit the pictures drawn.
bool renderSheet(HelperBoard& painter, QString const& file)
{
    const int cell = 72, columns = 16;
    int shown = 0;
    for (auto const& load : painter.loads())
        shown += load.image && !load.image->isNull() ? 1 : 0;
    // Rounds up: 33 pictures in 16 columns need (33 + 15) / 16 = 3 rows.
    const int rows = (shown + columns - 1) / columns;
    QImage sheet(columns * cell, rows * cell, QImage::Format_ARGB32);
    sheet.fill(QColor(200, 200, 196));
    QPainter p(&sheet);
    p.setRenderHint(QPainter::SmoothPixmapTransform, true);
    int k = 0;
    for (auto const& load : painter.loads()) {
        if (!load.image || load.image->isNull())
            continue;
        const int x = (k % columns) * cell, y = (k / columns) * cell;
        const int w = load.image->getWidth(), h = load.image->getHeight();
        // Shrinks large pictures to 64 pixels, leaving a margin of 4 on each side, and never
        // enlarges small ones. A 128 x 96 picture gets scale 0.5, becomes 64 x 48 and is centred
        // in its 72-pixel cell.
        const double scale = std::min(1.0, (cell - 8.0) / std::max(w, h));
        const int sw = static_cast<int>(w * scale), sh = static_cast<int>(h * scale);
        load.image->draw(p, x + (cell - sw) / 2, y + (cell - sh) / 2, sw, sh);
        ++k;
    }
    p.end();
    return sheet.save(file);
}

}  // namespace

int main(int argc, char** argv)
{
    // Qt picks its platform plugin while QApplication is constructed, so this must come before it.
    // A value already in the environment is respected.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QFont font("DejaVu Sans");
    QApplication::setFont(font);

    std::string game, out, sheet, moves, schemeText = "0";
    int width = 640, height = 560, kind = -1, play = 0;
    bool top = false, list = false;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // Consumes the following argument by advancing i. At the end of the line it yields an
        // empty string, so a trailing "--out" ends in the usage text.
        auto next = [&]() -> std::string { return i + 1 < argc ? argv[++i] : std::string(); };
        if (a == "--game")
            game = next();
        else if (a == "--kind")
            kind = std::atoi(next().c_str());
        else if (a == "--scheme")
            schemeText = next();
        else if (a == "--out")
            out = next();
        else if (a == "--moves") {
            // A number: that many moves of the computer; else the moves to play.
            moves = next();
            // Digits alone mean a count: "12" sets play to 12, and moves is cleared so that the
            // text is not parsed as a move later.
            if (!moves.empty() && moves.find_first_not_of("0123456789") == std::string::npos) {
                play = std::atoi(moves.c_str());
                moves.clear();
            }
        } else if (a == "--sheet")
            sheet = next();
        else if (a == "--play")
            play = std::max(0, std::atoi(next().c_str()));
        else if (a == "--top")
            top = true;
        else if (a == "--list")
            list = true;
        else if (a == "--size") {
            const std::string s = next();
            if (std::sscanf(s.c_str(), "%dx%d", &width, &height) != 2 || width < 50 || height < 50 || width > 8000 ||
                height > 8000)
                return usage();
        } else
            return usage();
    }

    if (list) {
        for (int i = 0; BaseGame::m_pGames[i]; ++i)
            std::printf("%4d %s\n", BaseGame::m_pGames[i]->m_gameCode, className(*BaseGame::m_pGames[i]).c_str());
        return 0;
    }

    mylb::loadMessages();
    HelperBoard painter(96.0);
    if (!sheet.empty()) {
        if (!renderSheet(painter, QString::fromStdString(sheet))) {
            std::fprintf(stderr, "zuvel-render: cannot write %s\n", sheet.c_str());
            return 1;
        }
        return 0;
    }
    // The sheet and the list have returned by now; what remains needs an output file and either a
    // game or a board kind. If both are given, the kind wins.
    if (out.empty() || (game.empty() && kind < 0))
        return usage();
    const int scheme = schemeId(schemeText);
    if (scheme < 0) {
        std::fprintf(stderr, "zuvel-render: unknown scheme %s\n", schemeText.c_str());
        return 2;
    }

    XBase* core = XBase::me();
    BaseBoard& board = *core->m_pBoard;
    // Owns the demonstration game, while the core is only handed a plain pointer to it. It is
    // declared here so that it lives until the painting is done.
    std::unique_ptr<DemoGame> demo;
    BaseGame* target = nullptr;
    if (kind >= 0) {
        if (kind > 14) {
            std::fprintf(stderr, "zuvel-render: board kinds are 0 to 14\n");
            return 2;
        }
        demo = std::make_unique<DemoGame>(kind);
        target = demo.get();
    } else {
        target = findGame(game);
        if (!target) {
            std::fprintf(stderr, "zuvel-render: no game %s (try --list)\n", game.c_str());
            return 2;
        }
        // Must precede initBoard, so that the board is built with the layout chosen here.
        previewProfile(*target);
    }
    core->setGame(target);
    if (!board.initBoard()) {
        std::fprintf(stderr, "zuvel-render: the game's board cannot be built\n");
        return 1;
    }
    if (demo) {
        demoPosition(board, kind);
    } else {
        // The game's own start position, when it has one.
        target->onInit();
        core->m_engine.startNewGame();
        // Runs only after onInit and startNewGame, because an empty board shows that the game has
        // no start position only once it has had the chance to set one up.
        previewPosition(*target, board);
        // Moves in the game's notation, played as a person would play them.
        XEngine& e = core->m_engine;
        e.m_animate = false;
        e.m_interactive = false;
        // Splits at the commas. In "h3-e3,h10-g8" the first move is characters 0 to 4 and the next
        // starts at 6. After the last move p lies beyond the end, which stops the loop.
        for (std::size_t p = 0; p < moves.size();) {
            std::size_t q = moves.find(',', p);
            if (q == std::string::npos)
                q = moves.size();
            const std::string text = moves.substr(p, q - p);
            XMove m;
            // A move that cannot be read, has no target or is rejected ends the program without a
            // picture, as the later moves would otherwise be played from the wrong position.
            if (!board.fromString(text.c_str(), target->m_notation, m) || m.to < 0 ||
                e.doMove(MOVE_REAL, board.cell(m.to), board.cell(m.from)) == MOVE_REJECTED) {
                std::fprintf(stderr, "zuvel-render: the move %s cannot be played\n", text.c_str());
                return 1;
            }
            p = q + 1;
        }
        // Then a game in play: the computer moves for both sides at the lowest level that searches.
        e.m_timeLimit = 0;
        const int depth = std::min(target->m_depthFactor + target->m_depthOffset, 20);
        for (int i = 0; i < play && !target->m_gameOver; ++i) {
            // The search leaves its choice in m_to and m_from of the board, which doMove then
            // plays. Unlike with listed moves, having no move or a rejected one just ends the
            // play, and the position reached is still drawn.
            e.search(depth);
            if (e.m_rootCandidates <= 0 || !board.m_to ||
                e.doMove(MOVE_REAL, board.m_to, board.m_from) == MOVE_REJECTED)
                break;
        }
        target->onSelectCell(nullptr, e.m_side);
    }
    board.m_rowsFromTop = top;
    // The same width and height as the image and the paint rectangle below; they must agree for
    // the board to fit the picture.
    board.setSizes(width, height);
    board.refresh();
    selectStyle(scheme);
    setStoneAlpha(board.m_layout == BaseGame::LAYOUT_LINES ? 0.8f : 1.0f);

    QImage image(width, height, QImage::Format_ARGB32);
    // A new QImage has undefined pixels, so it is filled before anything is painted on it.
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    painter.paint(&p, QRect(0, 0, width, height));
    p.end();
    // The core still points to the game, and a demonstration game is destroyed when main returns,
    // so the pointer is cleared first.
    core->setGame(nullptr);
    if (!image.save(QString::fromStdString(out))) {
        std::fprintf(stderr, "zuvel-render: cannot write %s\n", out.c_str());
        return 1;
    }
    return 0;
}
