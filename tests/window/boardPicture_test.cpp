// What the board widget shows, seen as a person sees it: the picture of a board does not
// depend on what was drawn before it.
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QMenuBar>
#include <QFontMetrics>
#include <QScrollBar>
#include <QStatusBar>
#include <QTableView>
#include <QTest>
#include <QTextDocument>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "engine/cell.h"
#include "engine/games/camelot/camelot.h"
#include "engine/games/puzzles/sudoku.h"
#include "engine/zu.h"
#include "colourContrast.h"
#include "mouseFixture.h"
#include "namedCell.h"
#include "view/boardColorScheme.h"
#include "view/helperBoard.h"
#include "view/widgetBoard.h"
#include "window/noteWindow.h"
#include "window/stoneWidget.h"

namespace {

using windowtest::cellNamed;

class BoardPicture : public MouseWindowTest {
protected:
    static QImage picture()
    {
        widget().repaint();
        return widget().grab().toImage();
    }
    // A piece of the side to move clicked, so that the game draws its own overlay.
    void selectAPiece()
    {
        for (int i = 0; i < board().m_count; ++i) {
            CELL* c = &board().m_cells[i];
            if (c->m_stone == engine().m_side && c->m_available != CELL_NEVER_AVAILABLE) {
                click(c);
                if (board().m_from)
                    return;
            }
        }
    }
};

}  // namespace

// Camelot draws a piece's paths in blue and the computer's last jumps in green, Halma the
// same; lines, names and counters of the boards drawn afterwards keep their own colours.
TEST_F(BoardPicture, ABoardLooksTheSameWhateverWasDrawnBefore)
{
    std::vector<BaseGame*> games = {&g_ZU.m_xiangqi,    &g_ZU.m_shogi, &g_ZU.m_sokoban,
                                    &g_ZU.m_knightTour, &g_ZU.m_cam,        &g_ZU.m_hexDame};
    // Wide enough for each of these boards beside the move list: the window keeps its size.
    window().resize(1200, 800);
    for (BaseGame* game : games) {
        std::srand(1);  // the knight's tour starts on a random cell
        choose(*game);
        const QImage fresh = picture();
        choose(g_ZU.m_camelot);
        selectAPiece();
        ASSERT_NE(board().m_from, nullptr) << "a Camelot piece is chosen";
        (void)picture();
        choose(g_ZU.m_halma);
        selectAPiece();
        (void)picture();
        std::srand(1);
        choose(*game);
        EXPECT_TRUE(picture() == fresh) << game->m_displayName;
    }
}

// A status message with or without its icon, a quote, a clock past the hour and the star of
// the stronger side: the board and the panels beside it keep their places.
TEST_F(BoardPicture, TheBoardStaysPutWhileMessagesAndClocksChange)
{
    choose(g_ZU.m_chess);
    drain();
    auto places = [] {
        std::vector<QRect> out = {widget().geometry(), window().m_pControls->geometry()};
        for (QWidget const* w : window().m_pControls->findChildren<QWidget*>())
            out.push_back(w->geometry());
        return out;
    };
    const std::vector<QRect> before = places();
    const QSize size = window().size();
    auto same = [&](char const* after) {
        drain();
        EXPECT_EQ(window().size(), size) << after;
        EXPECT_TRUE(places() == before) << after;
    };
    click(cellNamed("e4"));  // an empty square: a warning with its icon
    EXPECT_FALSE(window().m_pPromptLabel->text().trimmed().isEmpty());
    same("a refusal");
    window().setPrompt(0, "Suggested move: e1-g1", "computer.png");  // the tallest icon
    same("advice");
    window().setPrompt(0, QString(300, 'w').toUtf8().constData(), "quote.png");
    same("a long quote");
    window().setPrompt(0, "", "");
    same("no message");
    BaseGame& chess = g_ZU.m_chess;
    chess.m_clocks[0] = 3725;
    chess.m_clocks[1] = 36000;
    window().setGameTime();
    same("clocks past the hour");
    window().m_pPlayerLabel[1]->setText("Computer  <img src=\":/images/star.png\">");
    same("the star");
    chess.m_clocks[0] = chess.m_clocks[1] = 0;
    window().setControls();
}

// Made as small as it goes, the window still shows legible cells, its panels at their own
// least size and its status bar whole, in the games of the largest and the smallest boards.
TEST_F(BoardPicture, TheSmallestWindowStaysLegible)
{
    Sudoku::setBackgroundGeneration(false);
    for (BaseGame* game : std::vector<BaseGame*>{&g_ZU.m_chess, &g_ZU.m_renju, &g_ZU.m_pente, &g_ZU.m_shogi,
                                                 &g_ZU.m_hexDame, &g_ZU.m_puzzle15, &g_ZU.m_sudoku}) {
        choose(*game);
        window().resize(400, 300);
        for (int i = 0; i < 2; ++i) {  // a board that grew asks for more room on its next paint
            drain();
            (void)widget().grab();
        }
        SCOPED_TRACE(game->m_displayName);
        const bool hex = board().m_dimension == 6;
        EXPECT_GE(board().m_output.cellWidth, hex ? WidgetBoard::MIN_HEX_CELL : WidgetBoard::MIN_CELL);
        EXPECT_GE(window().statusBar()->width(), window().statusBar()->minimumSizeHint().width());
        for (QGroupBox const* box : window().m_pControls->findChildren<QGroupBox*>())
            if (box->isVisibleTo(&window())) {
                EXPECT_GE(box->height(), box->minimumSizeHint().height()) << box->title().toStdString();
            }
    }
    Sudoku::setBackgroundGeneration(true);
}

// At the least size of the window the move list shows both its columns without a scroll bar
// across, also once it scrolls down, and the status bar shows its texts whole.
TEST_F(BoardPicture, AtTheLeastSizeTheMoveListAndTheStatusTextFit)
{
    choose(g_ZU.m_chess);
    window().resize(1, 1);
    QTableView const* table = window().m_pMoveTable;
    // Knights out and back until the list scrolls.
    std::string moves;
    for (int i = 0; i < 20; ++i)
        moves += "g1-f3,g8-f6,f3-g1,f6-g8,";
    core().movesFromString(moves, "", "", g_ZU.m_chess.m_notation, true);
    ASSERT_EQ(engine().m_moveIndex, 80);
    for (int i = 0; i < 2; ++i) {
        drain();
        (void)window().grab();
    }
    EXPECT_EQ(window().size(), window().minimumSizeHint().expandedTo(window().minimumSize()));
    ASSERT_TRUE(table->isVisible());
    EXPECT_TRUE(table->verticalScrollBar()->isVisible()) << "the list scrolls";
    EXPECT_FALSE(table->horizontalScrollBar()->isVisible());
    EXPECT_GE(table->viewport()->width(), table->columnWidth(0) + table->columnWidth(1));

    // The board's prompts, the move count and a twelve-hour clock.
    auto fits = [](QLabel const* label, QString const& text) {
        return label->fontMetrics().horizontalAdvance(text) <= label->contentsRect().width() - 2 * label->margin();
    };
    for (int code : {MSG_BEGIN_GAME, MSG_CELL_IS_NOT_AVAILABLE, MSG_SELECT_YOUR_STONE, MSG_MUST_SELECT_EMPTY_CELL,
                     MSG_CLICK_TO_START}) {
        const QString text = QString::fromUtf8(mylb::getMessage(code));
        EXPECT_TRUE(fits(window().m_pPromptLabel, text)) << text.toStdString();
    }
    EXPECT_TRUE(fits(window().m_pPromptLabel, "Square is not available"));
    // A two-player game counts half-moves: the knights' shuffle ends in a repetition, so the
    // last one played is shown; the longest count the history holds fits.
    ASSERT_TRUE(g_ZU.m_chess.m_gameOver);
    EXPECT_EQ(window().m_pInfoLabel->text().toStdString(), "Half-move: 80");
    EXPECT_TRUE(fits(window().m_pInfoLabel, "Half-move: 999"));
    EXPECT_TRUE(fits(window().m_pTimeLabel, "12:59:59 PM"));
    EXPECT_GE(window().statusBar()->width(), window().statusBar()->minimumSizeHint().width());
    engine().startNewGame();
}

// A piece's targets are marked alike, empty or held by an enemy piece: in Cavalieri
// all'assalto the knight on d4 takes on c6 and goes to b5.
TEST_F(BoardPicture, ACaptureTargetIsMarkedLikeAnEmptyOne)
{
    choose(g_ZU.m_cavalieriAllAssalto);
    CELL* d4 = cellNamed("d4");
    CELL* c6 = cellNamed("c6");
    CELL* b5 = cellNamed("b5");
    ASSERT_TRUE(d4 && c6 && b5);
    ASSERT_EQ(c6->m_stone, 1);
    ASSERT_EQ(b5->m_stone, STONE_FREE);
    click(d4);
    ASSERT_EQ(c6->m_available, CELL_AVAILABLE);
    ASSERT_EQ(b5->m_available, CELL_AVAILABLE);
    const QImage shown = picture();
    EXPECT_EQ(shown.pixel(centre(c6)), shown.pixel(centre(b5)));
}

// The four corners of a cell, one pixel inside its edges: outside any piece, inside any
// frame or fill of the cell.
std::vector<QRgb> cellCorners(QImage const& image, CELL const* c, int cw, int ch)
{
    std::vector<QRgb> out;
    for (QPoint p : {QPoint(c->m_left + 1, c->m_top + 1), QPoint(c->m_left + cw - 2, c->m_top + 1),
                     QPoint(c->m_left + 1, c->m_top + ch - 2), QPoint(c->m_left + cw - 2, c->m_top + ch - 2)})
        out.push_back(image.pixel(p));
    return out;
}

// A selected piece, and the cells of the last move, stand out on every colour a game gives
// its cells: Halma's camps and Zonesh's home zones as the plain cells of chess and checkers.
TEST_F(BoardPicture, TheSelectionAndTheLastMoveShowOnEveryCellColour)
{
    struct Case {
        BaseGame* game;
        bool marked;  // a cell the game colours of its own
    };
    const Case cases[] = {
        {&g_ZU.m_halma, true},
        {&g_ZU.m_zonesh, true},
        {&g_ZU.m_chess, false},
        {&g_ZU.m_russianCheckers, false},
        {&g_ZU.m_tablut, false},
    };
    for (Case const& k : cases) {
        choose(*k.game);
        SCOPED_TRACE(k.game->m_displayName);
        const int cw = board().m_output.cellWidth, ch = board().m_output.cellHeight;
        // A piece of the side to move with somewhere to go, on a coloured cell when asked.
        CELL* from = nullptr;
        CELL* to = nullptr;
        const QImage plain = picture();
        for (int i = 0; i < board().m_count && !to; ++i) {
            CELL* c = &board().m_cells[i];
            if (c->m_stone != engine().m_side || (k.marked && c->m_mark == 0))
                continue;
            click(c);
            if (board().m_from != c)
                continue;
            for (int t = 0; t < board().m_count && !to; ++t)
                if (t != i && board().m_cells[t].m_available == CELL_AVAILABLE && board().m_cells[t].isFree())
                    to = &board().m_cells[t];
            if (to)
                from = c;
            else
                click(c);
        }
        ASSERT_TRUE(from && to) << "a piece to move";
        const QImage selected = picture();
        const std::vector<QRgb> before = cellCorners(plain, from, cw, ch);
        const std::vector<QRgb> chosen = cellCorners(selected, from, cw, ch);
        for (std::size_t i = 0; i < before.size(); ++i)
            EXPECT_NE(chosen[i], before[i]) << "the selected cell's corner " << i << " keeps its colour";
        click(to);
        if (engine().m_moveIndex == 0)
            click(to);  // a target marked first, played by the second click
        drain();
        ASSERT_EQ(engine().m_moveIndex, 1) << "the move is played";
        const QImage moved = picture();
        const std::vector<QRgb> source = cellCorners(moved, from, cw, ch);
        const std::vector<QRgb> target = cellCorners(moved, to, cw, ch);
        const std::vector<QRgb> targetBefore = cellCorners(plain, to, cw, ch);
        for (std::size_t i = 0; i < before.size(); ++i) {
            EXPECT_NE(source[i], before[i]) << "the last move's source, corner " << i;
            EXPECT_NE(target[i], targetBefore[i]) << "the last move's target, corner " << i;
        }
    }
}

// The lowest row of an image area that holds a dark pixel (text on the board's light
// background); -1 when none does.
int inkBottom(QImage const& image, QRect area)
{
    int bottom = -1;
    for (int y = std::max(0, area.top()); y <= area.bottom() && y < image.height(); ++y)
        for (int x = std::max(0, area.left()); x <= area.right() && x < image.width(); ++x)
            if (QColor(image.pixel(x, y)).lightness() < 110)
                bottom = y;
    return bottom;
}

// The column letters of the boards drawn with a small font keep their tails: below the foot
// of "a" each tailed label reaches as far as the font says the letter does.
TEST_F(BoardPicture, ColumnLettersStandWhole)
{
    for (BaseGame* game : {static_cast<BaseGame*>(&g_ZU.m_gomoku), static_cast<BaseGame*>(&g_ZU.m_pente),
                           static_cast<BaseGame*>(&g_ZU.m_camelot), static_cast<BaseGame*>(&g_ZU.m_chivalry)}) {
        choose(*game);
        SCOPED_TRACE(game->m_displayName);
        const QImage shown = picture();
        OutputAttributes const& o = board().m_output;
        const int frame = g_curStyle->m_board.m_borderWidth;
        const int height = std::max(12, o.cellWidth / 3);
        QFont font = static_cast<HelperBoard*>(GBoard::me)->surface().m_font;
        font.setPixelSize(height);
        auto label = [&](int c) {
            return QRect(o.left + c * o.cellWidth + 1, o.top - frame - 3 * height, o.cellWidth - 2, 3 * height - 1);
        };
        // How far a letter reaches below the foot of "a", by the font's own measures.
        const QFontMetrics metrics(font);
        auto tail = [&](char letter) {
            return metrics.boundingRect(QLatin1Char(letter)).bottom() - metrics.boundingRect(QLatin1Char('a')).bottom();
        };
        const int foot = inkBottom(shown, label(0));
        ASSERT_GT(foot, 0) << "the label a";
        int checked = 0;
        for (int c = 0; c < board().m_cols && c < 26; ++c) {
            const char letter = static_cast<char>('a' + c);
            if (!std::strchr("gjpqy", letter))
                continue;
            EXPECT_NEAR(inkBottom(shown, label(c)) - foot, tail(letter), 1) << "the label " << letter;
            ++checked;
        }
        EXPECT_GT(checked, 0);
    }
}

// Renju's and Gomoku's move numbers stand on their stones at a readable size: the digits
// take at least a quarter of the stone's height.
TEST_F(BoardPicture, MoveNumbersOnStonesAreReadable)
{
    for (BaseGame* game : {static_cast<BaseGame*>(&g_ZU.m_renju), static_cast<BaseGame*>(&g_ZU.m_gomoku)}) {
        choose(*game);
        SCOPED_TRACE(game->m_displayName);
        ASSERT_TRUE(game->m_showMoveNumber);
        ASSERT_TRUE(playListed());
        ASSERT_TRUE(playListed());
        const QImage shown = picture();
        const int s = board().m_output.cellWidth;
        int stones = 0;
        for (int i = 0; i < board().m_count; ++i) {
            CELL const& c = board().m_cells[i];
            if (c.m_stone != 0 && c.m_stone != 1)
                continue;
            ++stones;
            // The number's pixels: light on the dark stone, dark on the light one.
            int rows = 0;
            for (int y = c.m_centerY - s / 3; y <= c.m_centerY + s / 3; ++y) {
                bool ink = false;
                for (int x = c.m_centerX - s / 4; x <= c.m_centerX + s / 4 && !ink; ++x) {
                    const int l = QColor(shown.pixel(x, y)).lightness();
                    ink = c.m_stone == 0 ? l > 200 : l < 60;
                }
                rows += ink ? 1 : 0;
            }
            EXPECT_GE(rows, s / 4) << "the number " << c.m_moveNumber;
        }
        EXPECT_EQ(stones, 2);
    }
}

// The distance of two colours in red, green and blue (0 to 441).
double colourDistance(QColor a, QColor b)
{
    return std::hypot(a.red() - b.red(), std::hypot(a.green() - b.green(), a.blue() - b.blue()));
}

// On the Snow scheme the last move's frames stand apart from the black cell outlines and
// from both cell colours.
TEST_F(BoardPicture, SnowFramesTheLastMoveApartFromTheGrid)
{
    const int style = getStyleIndex();
    selectStyle(2);
    choose(g_ZU.m_chess);
    CELL* e2 = cellNamed("e2");
    CELL* e4 = cellNamed("e4");
    CELL* d2 = cellNamed("d2");
    CELL* d3 = cellNamed("d3");
    ASSERT_TRUE(e2 && e4 && d2 && d3);
    drag(e2, e4);
    ASSERT_EQ(engine().m_moveIndex, 1);
    const QImage shown = picture();
    const int ch = board().m_output.cellHeight;
    const QColor grid = shown.pixelColor(d2->m_left, d2->m_top + ch / 4);
    const QColor cellA = shown.pixelColor(d2->m_left + 6, d2->m_top + 6);
    const QColor cellB = shown.pixelColor(d3->m_left + 6, d3->m_top + 6);
    for (CELL const* c : {e2, e4}) {
        const QColor frame = shown.pixelColor(c->m_left + 1, c->m_top + ch / 4);
        EXPECT_GT(colourDistance(frame, grid), 150) << "from the grid";
        EXPECT_GT(colourDistance(frame, cellA), 150) << "from one cell colour";
        EXPECT_GT(colourDistance(frame, cellB), 150) << "from the other";
    }
    selectStyle(style);
}

// A cell the selected piece may go to keeps its mark where the last move's line runs over
// it: 1. e4 d5, the pawn on e4 chosen, its capture on d5 lies where the line d7-d5 ends.
TEST_F(BoardPicture, ATargetsMarkLiesOverTheLastMovesLine)
{
    choose(g_ZU.m_chess);
    CELL* e2 = cellNamed("e2");
    CELL* e4 = cellNamed("e4");
    CELL* d7 = cellNamed("d7");
    CELL* d5 = cellNamed("d5");
    ASSERT_TRUE(e2 && e4 && d7 && d5);
    drag(e2, e4);
    drag(d7, d5);
    ASSERT_EQ(engine().m_moveIndex, 2);
    click(e4);
    ASSERT_EQ(board().m_from, e4);
    ASSERT_EQ(d5->m_available, CELL_AVAILABLE);
    const QImage shown = picture();
    // The mark's upper row, on the line and beside it, is of one colour.
    const int r = core().getGame()->m_dotSize;
    const int y = d5->m_centerY - r / 2 + 1;
    EXPECT_EQ(shown.pixel(d5->m_centerX, y), shown.pixel(d5->m_centerX - r / 2 + 1, y));
}

// Chad's castle walls stand out on their cells: each wall's dot has a pixel of strong
// contrast to the cell around it.
TEST_F(BoardPicture, ChadsCastleWallsStandOut)
{
    choose(g_ZU.m_chad);
    const QImage shown = picture();
    const int cw = board().m_output.cellWidth;
    int walls = 0;
    for (int i = 0; i < board().m_count; ++i) {
        CELL const& c = board().m_cells[i];
        if (c.m_mark == 0 || c.m_stone != STONE_FREE)
            continue;
        ++walls;
        const QColor ground = shown.pixelColor(c.m_left + cw / 4, c.m_top + cw / 4);
        double best = 1;
        for (int y = c.m_centerY - cw / 6; y <= c.m_centerY + cw / 6; ++y)
            for (int x = c.m_centerX - cw / 6; x <= c.m_centerX + cw / 6; ++x)
                best = std::max(best, windowtest::contrastRatio(shown.pixelColor(x, y), ground));
        EXPECT_GE(best, 3.0) << "the wall at cell " << i;
    }
    EXPECT_GT(walls, 0);
}

// Cam's last move is drawn as a wide green path: across the middle of its first step the
// line is at least three pixels thick.
TEST_F(BoardPicture, CamsLastMoveIsAWidePath)
{
    choose(g_ZU.m_cam);
    ASSERT_TRUE(playListed());
    Cam const& cam = g_ZU.m_cam;
    ASSERT_GE(cam.m_path[0], 0) << "the move left its path";
    ASSERT_GE(cam.m_path[1], 0);
    CELL const& a = board().m_cells[cam.m_path[0]];
    CELL const& b = board().m_cells[cam.m_path[1]];
    const QImage shown = picture();
    const int mx = (a.m_centerX + b.m_centerX) / 2, my = (a.m_centerY + b.m_centerY) / 2;
    // Across the step: vertical for a step that runs sideways, else horizontal.
    const bool sideways = std::abs(a.m_centerX - b.m_centerX) > std::abs(a.m_centerY - b.m_centerY);
    int green = 0;
    for (int t = -8; t <= 8; ++t) {
        const QColor c = shown.pixelColor(sideways ? mx : mx + t, sideways ? my + t : my);
        green += c.green() > c.red() + 40 && c.green() > c.blue() + 40 ? 1 : 0;
    }
    EXPECT_GE(green, 3);
}

// A puzzle's picture has a top: Puzzle 15's 1 to 4, a sokoban level's first line and a
// sudoku's first row stand on top however the board is turned for the two-player games.
TEST_F(BoardPicture, APuzzleKeepsItsTopWhenTheBoardIsTurned)
{
    const bool turned = board().m_rowsFromTop;
    Sudoku::setBackgroundGeneration(false);
    for (bool fromTop : {true, false}) {
        board().setRowStartFromTop(fromTop);
        for (BaseGame* game : std::vector<BaseGame*>{&g_ZU.m_puzzle15, &g_ZU.m_sokoban, &g_ZU.m_sudoku}) {
            choose(*game);
            SCOPED_TRACE(std::string(game->m_displayName) + (fromTop ? " from the top" : " from the bottom"));
            int firstY = -1, lastY = -1;
            for (int i = 0; i < board().m_count; ++i) {
                CELL const& c = board().m_cells[i];
                if (c.m_gridRow == 0)
                    firstY = c.m_centerY;
                if (c.m_gridRow == board().m_rows - 1)
                    lastY = c.m_centerY;
            }
            EXPECT_LT(firstY, lastY);
        }
        // The fifteen puzzle in order: 1 in the top left corner, the gap in the bottom right.
        choose(g_ZU.m_puzzle15);
        CELL const *one = nullptr, *gap = nullptr;
        for (int i = 0; i < board().m_count; ++i) {
            CELL const& c = board().m_cells[i];
            if (c.m_tag == 1)
                one = &c;
            if (c.m_stone == STONE_FREE)
                gap = &c;
        }
        ASSERT_TRUE(one && gap);
        for (int i = 0; i < board().m_count; ++i) {
            CELL const& c = board().m_cells[i];
            EXPECT_LE(one->m_centerX, c.m_centerX);
            EXPECT_LE(one->m_centerY, c.m_centerY);
            EXPECT_GE(gap->m_centerX, c.m_centerX);
            EXPECT_GE(gap->m_centerY, c.m_centerY);
        }
    }
    board().setRowStartFromTop(turned);
    Sudoku::setBackgroundGeneration(true);
}
// Draughts is played on the dark squares: in every checkers game the men stand on the
// darker cells of the board, whichever colour of squares its rules play on. And as the help
// pages say, White's men are the yellow ones and Black's the silver ones (the players panel).
TEST_F(BoardPicture, CheckersMenStandOnTheDarkSquaresWhiteYellowBlackSilver)
{
    int games = 0;
    for (int i = 0; BaseGame::m_pGames[i]; ++i) {
        BaseGame* game = BaseGame::m_pGames[i];
        if (game->m_pieceFamily != 1 || game->m_layout > 2 || !window().m_pGameActions[game->m_gameCode])
            continue;
        choose(*game);
        ++games;
        SCOPED_TRACE(game->m_displayName);
        const QImage shown = picture();
        const int ch = board().m_output.cellHeight;
        // The lightness of a cell's tile at its bottom left corner, clear of the piece and the name.
        auto tile = [&](CELL const& c) { return QColor(shown.pixel(c.m_left + 3, c.m_top + ch - 4)).lightness(); };
        auto onBoard = [&](CELL const& c) {
            return (game->m_firstPlayRow < 0 || c.m_row >= game->m_firstPlayRow) &&
                   (game->m_lastPlayRow < 0 || c.m_row <= game->m_lastPlayRow);
        };
        int men = 0, lightestMan = 0;
        for (int k = 0; k < board().m_count; ++k) {
            CELL const& c = board().m_cells[k];
            if (c.m_stone == 0 || c.m_stone == 1) {
                lightestMan = std::max(lightestMan, tile(c));
                ++men;
            }
        }
        ASSERT_GT(men, 0);
        for (int k = 0; k < board().m_count; ++k) {
            CELL const& c = board().m_cells[k];
            if (c.m_available == CELL_NEVER_AVAILABLE && onBoard(c)) {
                EXPECT_GT(tile(c), lightestMan) << "a man on a lighter cell than an unplayable one";
            }
        }
        for (STONE side = 0; side < 2; ++side) {
            const std::string name = game->getStoneName(side);
            ASSERT_TRUE(name == "White" || name == "Black");
            const QImage man = window().m_pPlayerStone[side]->grab().toImage();
            long r = 0, g = 0, b = 0, n = 0;
            for (int y = man.height() / 2 - 3; y < man.height() / 2 + 3; ++y)
                for (int x = man.width() / 2 - 3; x < man.width() / 2 + 3; ++x, ++n) {
                    const QColor c = man.pixelColor(x, y);
                    r += c.red(), g += c.green(), b += c.blue();
                }
            r /= n, g /= n, b /= n;
            const bool yellow = r > 120 && g > 120 && b < std::min(r, g) - 60;
            EXPECT_EQ(yellow, name == "White") << name << ": " << r << "," << g << "," << b;
        }
    }
    EXPECT_GT(games, 30);
}
// On a hexagonal board a piece stands in the middle of its cell and fills it.
TEST_F(BoardPicture, AHexagonalCellsPieceIsCentredInItsCell)
{
    int games = 0;
    for (int i = 0; BaseGame::m_pGames[i]; ++i) {
        BaseGame* game = BaseGame::m_pGames[i];
        if (game->m_dimension != 6 || !window().m_pGameActions[game->m_gameCode])
            continue;
        choose(*game);
        CELL* piece = nullptr;
        for (int k = 0; k < board().m_count && !piece; ++k)
            if (board().m_cells[k].m_drawnStone == 0 || board().m_cells[k].m_drawnStone == 1)
                piece = &board().m_cells[k];
        if (!piece)
            continue;
        ++games;
        SCOPED_TRACE(game->m_displayName);
        // Without the names: a free cell shows its own.
        const bool names = game->m_hexCellNames;
        game->m_hexCellNames = false;
        const QImage with = picture();
        const STONE stone = piece->m_drawnStone;
        piece->m_drawnStone = STONE_FREE;
        const QImage without = picture();
        piece->m_drawnStone = stone;
        game->m_hexCellNames = names;
        QRect drawn;
        for (int y = 0; y < with.height(); ++y)
            for (int x = 0; x < with.width(); ++x)
                if (with.pixel(x, y) != without.pixel(x, y))
                    drawn |= QRect(x, y, 1, 1);
        const int cw = board().m_output.cellWidth;
        EXPECT_NEAR(drawn.center().x(), piece->m_centerX, 2);
        EXPECT_NEAR(drawn.center().y(), piece->m_centerY, 3);
        EXPECT_GE(drawn.width(), cw);
    }
    EXPECT_GE(games, 3);
}

// How far the lightness of the pixels from a to b (a straight run of seven pixels across a
// grid line) strays from the even blend of its two ends: a line drawn over a stone shows
// as a dip.
int strayAcross(QImage const& image, QPoint a, QPoint b)
{
    auto light = [&](QPoint p) { return QColor(image.pixel(p)).lightness(); };
    const int n = std::max(std::abs(b.x() - a.x()), std::abs(b.y() - a.y()));
    int worst = 0;
    for (int i = 0; i <= n; ++i) {
        const QPoint p = a + (b - a) * i / n;
        const int even = light(a) + (light(b) - light(a)) * i / n;
        worst = std::max(worst, std::abs(light(p) - even));
    }
    return worst;
}

// The five-in-a-row games draw their stones over the grid: the lines through a stone's
// cell run under it, seen beside the move number in its middle.
TEST_F(BoardPicture, GridLinesRunUnderTheStones)
{
    for (BaseGame* game : std::vector<BaseGame*>{&g_ZU.m_gomoku, &g_ZU.m_renju, &g_ZU.m_pente, &g_ZU.m_kPente}) {
        choose(*game);
        SCOPED_TRACE(game->m_displayName);
        const int mid = board().m_rows / 2;
        for (int d = 0; d < 4; ++d) {
            CELL const* c = board().cell(board().m_cellAt[mid][mid + d]);
            const int before = engine().m_moveIndex;
            click(c);
            if (engine().m_moveIndex == before)
                click(c);  // a stone is placed by a second click on its point
            drain();
        }
        const QImage shown = picture();
        const int off = board().m_output.cellWidth / 4;
        int stones = 0;
        for (int i = 0; i < board().m_count; ++i) {
            CELL const& c = board().m_cells[i];
            if (c.m_drawnStone != 0 && c.m_drawnStone != 1)
                continue;
            ++stones;
            const QPoint row(c.m_centerX + off, c.m_centerY), column(c.m_centerX, c.m_centerY + off);
            EXPECT_LE(strayAcross(shown, row - QPoint(0, 3), row + QPoint(0, 3)), 12) << "its row's line";
            EXPECT_LE(strayAcross(shown, column - QPoint(3, 0), column + QPoint(3, 0)), 12) << "its column's line";
        }
        EXPECT_GE(stones, 3);
    }
}

namespace {

// The board shown, and shown again on another background: the pixels where the
// background shows through.
QImage throughTheBackground(QImage const& shown, std::function<QImage()> const& picture)
{
    SchemeColor& background = g_curStyle->m_background;
    double kept[8];
    std::copy(background.m_stops, background.m_stops + 8, kept);
    background.setStops(1, 0, 1, 1, 0, 1);
    const QImage other = picture();
    std::copy(kept, kept + 8, background.m_stops);
    QImage out(shown.size(), QImage::Format_Mono);
    out.fill(0);
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x)
            if (shown.pixel(x, y) != other.pixel(x, y))
                out.setPixel(x, y, 1);
    return out;
}

// The hexagonal games shown in the window.
std::vector<BaseGame*> hexagonalGames(MainWindow& window)
{
    std::vector<BaseGame*> out;
    for (int i = 0; BaseGame::m_pGames[i]; ++i)
        if (BaseGame::m_pGames[i]->m_dimension == 6 && window.m_pGameActions[BaseGame::m_pGames[i]->m_gameCode])
            out.push_back(BaseGame::m_pGames[i]);
    return out;
}

// A tiling of the cells' centres: half the distance between neighbours in a row, and the
// distance between rows.
struct HexSpacing {
    int half = 0, rows = 0;
};
HexSpacing spacingOf(BaseBoard const& b)
{
    HexSpacing out{1 << 20, 1 << 20};
    for (int i = 0; i < b.m_count; ++i)
        for (int k = 0; k < b.m_count; ++k) {
            const int dx = std::abs(b.m_cells[i].m_centerX - b.m_cells[k].m_centerX);
            const int dy = std::abs(b.m_cells[i].m_centerY - b.m_cells[k].m_centerY);
            if (dy == 0 && dx > 0)
                out.half = std::min(out.half, dx / 2);
            if (dy > 2)
                out.rows = std::min(out.rows, dy);
        }
    return out;
}

}  // namespace

// Neighbouring hexagons meet: between two neighbours' centres the background shows nowhere.
TEST_F(BoardPicture, HexagonsTileWithoutGaps)
{
    int games = 0;
    for (BaseGame* game : hexagonalGames(window())) {
        choose(*game);
        ++games;
        SCOPED_TRACE(game->m_displayName);
        const QImage gaps = throughTheBackground(picture(), &BoardPicture::picture);
        const HexSpacing h = spacingOf(board());
        int pairs = 0;
        for (int i = 0; i < board().m_count; ++i)
            for (int k = 0; k < board().m_count; ++k) {
                CELL const& a = board().m_cells[i];
                CELL const& b = board().m_cells[k];
                const int dx = b.m_centerX - a.m_centerX, dy = b.m_centerY - a.m_centerY;
                const bool beside = dy == 0 && std::abs(dx - 2 * h.half) <= 1;
                const bool below = dy > 0 && dy <= h.rows + 1 && std::abs(std::abs(dx) - h.half) <= 1;
                if (!beside && !below)
                    continue;
                ++pairs;
                int shown = 0;
                for (int t = 0; t <= 20; ++t)
                    shown += gaps.pixelIndex(a.m_centerX + dx * t / 20, a.m_centerY + dy * t / 20);
                EXPECT_EQ(shown, 0) << "between " << i << " and " << k;
            }
        EXPECT_GT(pairs, board().m_count);
    }
    EXPECT_GE(games, 4);
}

// A hexagonal cell's name stands inside its hexagon, clear of the edges and of the mark in
// its middle; a piece on the cell hides it.
TEST_F(BoardPicture, HexagonalCellNamesStayInsideTheirCells)
{
    int named = 0;
    for (BaseGame* game : hexagonalGames(window())) {
        if (!game->m_hexCellNames)
            continue;
        choose(*game);
        ++named;
        SCOPED_TRACE(game->m_displayName);
        const QImage withNames = picture();
        game->m_hexCellNames = false;
        const QImage without = picture();
        game->m_hexCellNames = true;
        const HexSpacing h = spacingOf(board());
        // The hexagon of the tiling: half as wide as the step along a row, its corners a
        // third of the row step above and below the middle of its side edges.
        const int W = h.half, H = 2 * h.rows / 3;
        const int mark = game->m_dotSize / 2 + 2;
        std::vector<QRect> names(static_cast<std::size_t>(board().m_count));
        for (int y = 0; y < withNames.height(); ++y)
            for (int x = 0; x < withNames.width(); ++x) {
                if (withNames.pixel(x, y) == without.pixel(x, y))
                    continue;
                int nearest = 0;
                long best = -1;
                for (int i = 0; i < board().m_count; ++i) {
                    CELL const& c = board().m_cells[i];
                    const long d =
                        long(c.m_centerX - x) * (c.m_centerX - x) + long(c.m_centerY - y) * (c.m_centerY - y);
                    if (best < 0 || d < best) {
                        best = d;
                        nearest = i;
                    }
                }
                CELL const& c = board().m_cells[nearest];
                const int dx = std::abs(x - c.m_centerX), dy = std::abs(y - c.m_centerY);
                EXPECT_TRUE(dx <= W - 2 && 2 * (H - dy) - dx >= 2)
                    << "a pixel of a name at " << x << "," << y << " on the edge of cell " << nearest;
                EXPECT_GT(dy, mark) << "a pixel of a name at " << x << "," << y << " by the mark of cell " << nearest;
                names[static_cast<std::size_t>(nearest)] |= QRect(x, y, 1, 1);
            }
        for (int i = 0; i < board().m_count; ++i) {
            const bool piece = board().m_cells[i].m_drawnStone == 0 || board().m_cells[i].m_drawnStone == 1;
            EXPECT_EQ(names[static_cast<std::size_t>(i)].isEmpty(), piece)
                << "cell " << i << (piece ? ": its piece hides its name" : " shows its name");
        }
    }
    EXPECT_GE(named, 3);
}

// A target mark stands out on the piece it lies on: the capture mark on Cavalieri's black
// knight, the push mark on sokoban's chest.
TEST_F(BoardPicture, AMarkStandsOutOnThePieceBelowIt)
{
    struct Case {
        BaseGame* game;
        char const* piece;
    };
    for (Case const& c : {Case{&g_ZU.m_cavalieriAllAssalto, "d4"}, Case{&g_ZU.m_sokoban, nullptr}}) {
        choose(*c.game);
        SCOPED_TRACE(c.game->m_displayName);
        if (c.piece)
            click(cellNamed(c.piece));
        else
            selectAPiece();
        drain();
        const QImage marked = picture();
        const int style = c.game->m_markStyle;
        c.game->m_markStyle = 0;
        const QImage plain = picture();
        c.game->m_markStyle = style;
        int pieces = 0;
        const int r = c.game->m_dotSize / 2 + 3;
        for (int i = 0; i < board().m_count; ++i) {
            CELL const& cell = board().m_cells[i];
            if (cell.m_available != CELL_AVAILABLE || cell.m_drawnStone == STONE_FREE)
                continue;
            ++pieces;
            int most = 0;
            for (int y = cell.m_centerY - r; y <= cell.m_centerY + r; ++y)
                for (int x = cell.m_centerX - r; x <= cell.m_centerX + r; ++x)
                    most = std::max(
                        most, std::abs(QColor(marked.pixel(x, y)).lightness() - QColor(plain.pixel(x, y)).lightness()));
            EXPECT_GE(most, 100) << "the mark on cell " << i;
        }
        EXPECT_GT(pieces, 0) << "a piece is marked";
    }
}

// A sokoban goal is coloured inside its cell: the grid lines round it stay as they are.
TEST_F(BoardPicture, ASokobanGoalStaysInsideItsCell)
{
    choose(g_ZU.m_sokoban);
    int goals = 0;
    for (int i = 0; i < board().m_count; ++i) {
        CELL& goal = board().m_cells[i];
        if (goal.m_mark == 0)
            continue;
        ++goals;
        const QImage marked = picture();
        const int mark = goal.m_mark;
        goal.m_mark = 0;
        const QImage plain = picture();
        goal.m_mark = mark;
        const int cw = board().m_output.cellWidth;
        for (int k = -1; k <= cw; ++k)
            for (QPoint p : {QPoint(goal.m_left + k, goal.m_top), QPoint(goal.m_left + k, goal.m_top - 1),
                             QPoint(goal.m_left, goal.m_top + k), QPoint(goal.m_left - 1, goal.m_top + k),
                             QPoint(goal.m_left + k, goal.m_top + cw), QPoint(goal.m_left + cw, goal.m_top + k)}) {
                EXPECT_EQ(marked.pixel(p), plain.pixel(p)) << "the goal's colour at " << p.x() << "," << p.y();
            }
    }
    EXPECT_GT(goals, 0);
}

// A column's letter stands over the middle of its column and a row's number beside the
// middle of its row.
TEST_F(BoardPicture, CoordinatesStandInTheMiddleOfTheirColumnsAndRows)
{
    for (BaseGame* game :
         std::vector<BaseGame*>{&g_ZU.m_neutron, &g_ZU.m_chess, &g_ZU.m_renju, &g_ZU.m_pente, &g_ZU.m_shogi}) {
        choose(*game);
        SCOPED_TRACE(game->m_displayName);
        const QImage shown = picture();
        OutputAttributes const& o = board().m_output;
        const int w = g_curStyle->m_board.m_borderWidth;
        const int th = std::max(12, o.cellWidth / 3);
        // A pixel of a label: far from the background of its line (inside the area's frame).
        auto ink = [&](int x, int y) {
            const QColor a(shown.pixel(x, y)), b(shown.pixel(4, y));
            return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue()) > 150;
        };
        // The middle of a label's ink, from its first to its last pixel.
        for (int c = 0; c < board().m_cols; ++c) {
            int first = -1, last = -1;
            for (int x = o.left + c * o.cellWidth; x < o.left + (c + 1) * o.cellWidth; ++x)
                for (int y = o.top - w - th - 6; y < o.top - w - 1; ++y)
                    if (ink(x, y)) {
                        first = first < 0 ? x : first;
                        last = x;
                    }
            ASSERT_GE(first, 0) << "column " << c << " has a label";
            EXPECT_NEAR((first + last) / 2.0, o.left + c * o.cellWidth + o.cellWidth / 2.0, 2.0) << "column " << c;
        }
        if (board().m_layout == 3)
            continue;  // shogi's rows are letters, some with ascenders
        // The first row's label stands below the side indicator.
        for (int r = 1; r < board().m_rows; ++r) {
            int first = -1, last = -1;
            for (int y = o.top + r * o.cellHeight; y < o.top + (r + 1) * o.cellHeight; ++y)
                for (int x = 5; x < o.left - w - 1; ++x)
                    if (ink(x, y)) {
                        first = first < 0 ? y : first;
                        last = y;
                    }
            ASSERT_GE(first, 0) << "row " << r << " has a label";
            EXPECT_NEAR((first + last) / 2.0, o.top + r * o.cellHeight + o.cellHeight / 2.0, 2.0) << "row " << r;
        }
    }
}

// In a window of its own preferred size the board's panel and the move table beside it
// keep their places from one game to the next, whatever the size of the board: 5 x 5 to
// 19 x 19 and the hexagons.
TEST_F(BoardPicture, TheBoardPanelKeepsItsWidthForEveryBoardSize)
{
    choose(g_ZU.m_chess);
    window().resize(window().sizeHint());
    drain();
    (void)window().grab();
    const QRect panel = widget().geometry(), moves = window().m_pMoveTable->geometry();
    const QSize size = window().size();
    for (BaseGame* game : std::vector<BaseGame*>{&g_ZU.m_neutron, &g_ZU.m_gomoku, &g_ZU.m_renju, &g_ZU.m_pente,
                                                 &g_ZU.m_xiangqi, &g_ZU.m_hexDame, &g_ZU.m_chess}) {
        choose(*game);
        for (int i = 0; i < 2; ++i) {  // a board that grew asks for more room on its next paint
            drain();
            (void)window().grab();
        }
        SCOPED_TRACE(game->m_displayName);
        EXPECT_EQ(window().size(), size);
        EXPECT_EQ(widget().geometry(), panel);
        EXPECT_EQ(window().m_pMoveTable->geometry(), moves);
    }
}

// The note a puzzle starts with ("Click to start") stands over the board, clear of the menu
// bar, under the program's name and the seconds it has left, which count down as it stands.
TEST_F(BoardPicture, APuzzlesNoteStandsOverTheBoardAndNotOverTheMenus)
{
    for (BaseGame* game : std::vector<BaseGame*>{&g_ZU.m_puzzle15, &g_ZU.m_sudoku}) {
        window().m_note.start("");
        Sudoku::setBackgroundGeneration(false);
        choose(*game);
        Sudoku::setBackgroundGeneration(true);
        drain();
        SCOPED_TRACE(game->m_displayName);
        MyNote const& note = window().m_note;
        ASSERT_TRUE(note.isActive());
        const QRect shown(note.pos(), note.size());
        const QRect menus(window().menuBar()->mapToGlobal(QPoint(0, 0)), window().menuBar()->size());
        const QRect boardArea(widget().mapToGlobal(QPoint(0, 0)), widget().size());
        EXPECT_FALSE(shown.intersects(menus));
        EXPECT_TRUE(boardArea.contains(shown.center()));
        auto heading = [&note]() {
            QTextDocument text;
            text.setHtml(note.label()->text());
            return text.toPlainText().split('\n').front().toStdString();
        };
        EXPECT_EQ(heading(), "Zuvel 5");
        // A second of the window's own timer later.
        for (int i = 0; i < 300 && note.remaining() == 5; ++i)
            QTest::qWait(10);
        EXPECT_EQ(heading(), "Zuvel 4");
        EXPECT_TRUE(note.isVisible());
        window().m_note.start("");
    }
}

// Zonesh's home zones are shaded on the board, as its help page says: around the stones of
// the start, a cell of a zone shows its shade.
TEST_F(BoardPicture, ZoneshShowsItsHomeZones)
{
    choose(g_ZU.m_zonesh);
    for (char const* name : {"a1", "d1", "f6"}) {
        CELL* zone = cellNamed(name);
        ASSERT_TRUE(zone);
        ASSERT_NE(zone->m_mark, 0);
        const QImage shaded = picture();
        const int mark = zone->m_mark;
        zone->m_mark = 0;
        const QImage plain = picture();
        zone->m_mark = mark;
        const QPoint corner(zone->m_left + 3, zone->m_top + 3);
        EXPECT_NE(shaded.pixel(corner), plain.pixel(corner)) << name;
    }
}
// The two kings of the players box are drawn at one size at every window size, though the
// layout may give one of their places a pixel more (and a piece picture of the next size).
TEST_F(BoardPicture, BothSidesPiecesOfAPairHaveOneSize)
{
    choose(g_ZU.m_chess);
    for (QSize size : {QSize(1400, 1000), QSize(1400, 1001), QSize(1300, 950), QSize(1300, 951)}) {
        SCOPED_TRACE(std::to_string(size.width()) + "x" + std::to_string(size.height()));
        window().resize(size);
        drain();
        (void)window().grab();
        for (auto const& pair : {window().m_pPlayerStone, window().m_pTimeStone}) {
            // The king's height as drawn: rows holding any pixel unlike the widget's corner.
            auto drawn = [](QWidget* w) {
                const QImage image = w->grab().toImage();
                const QRgb ground = image.pixel(0, 0);
                int top = -1, bottom = -1;
                for (int y = 0; y < image.height(); ++y)
                    for (int x = 0; x < image.width(); ++x)
                        if (image.pixel(x, y) != ground) {
                            top = top < 0 ? y : top;
                            bottom = y;
                        }
                return bottom - top;
            };
            EXPECT_EQ(pair[0]->pieceSize(), pair[1]->pieceSize());
            EXPECT_NEAR(drawn(pair[0]), drawn(pair[1]), 2);
        }
    }
}
