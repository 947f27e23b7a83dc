// What the board widget shows, seen as a person sees it: the picture of a board does not
// depend on what was drawn before it.
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QMenuBar>
#include <QScrollBar>
#include <QStatusBar>
#include <QTableView>
#include <QTest>
#include <QTextDocument>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/cell.h"
#include "engine/games/camelot/camelot.h"
#include "engine/games/puzzles/sudoku.h"
#include "engine/zu.h"
#include "mouseFixture.h"
#include "namedCell.h"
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
                                    &g_ZU.m_knightTour, &g_cam,        &g_ZU.m_hexDame};
    // Wide enough for each of these boards beside the move list: the window keeps its size.
    window().resize(1200, 800);
    for (BaseGame* game : games) {
        std::srand(1);  // the knight's tour starts on a random cell
        choose(*game);
        const QImage fresh = picture();
        choose(g_camelot);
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

    // The board's prompts, the longest move count and a twelve-hour clock.
    auto fits = [](QLabel const* label, QString const& text) {
        return label->fontMetrics().horizontalAdvance(text) <= label->contentsRect().width() - 2 * label->margin();
    };
    for (int code : {MSG_BEGIN_GAME, MSG_CELL_IS_NOT_AVAILABLE, MSG_SELECT_YOUR_STONE, MSG_MUST_SELECT_EMPTY_CELL,
                     MSG_CLICK_TO_START}) {
        const QString text = QString::fromUtf8(mylb::getMessage(code));
        EXPECT_TRUE(fits(window().m_pPromptLabel, text)) << text.toStdString();
    }
    EXPECT_TRUE(fits(window().m_pPromptLabel, "Square is not available"));
    EXPECT_TRUE(fits(window().m_pInfoLabel, "Move: 999"));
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
// On a hexagonal board a piece stands in the middle of its cell and fills it, below the
// cell's name.
TEST_F(BoardPicture, AHexagonalCellsPieceIsCentredBelowItsName)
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
        const QImage with = picture();
        const STONE stone = piece->m_drawnStone;
        piece->m_drawnStone = STONE_FREE;
        const QImage without = picture();
        piece->m_drawnStone = stone;
        QRect drawn;
        for (int y = 0; y < with.height(); ++y)
            for (int x = 0; x < with.width(); ++x)
                if (with.pixel(x, y) != without.pixel(x, y))
                    drawn |= QRect(x, y, 1, 1);
        const int cw = board().m_output.cellWidth;
        EXPECT_NEAR(drawn.center().x(), piece->m_centerX, 2);
        EXPECT_NEAR(drawn.center().y(), piece->m_centerY, 3);
        EXPECT_GE(drawn.width(), cw);
        if (game->m_hexCellNames) {
            EXPECT_GE(drawn.top(), piece->m_centerY - cw / 2 - 2) << "the piece covers the name";
        }
    }
    EXPECT_GE(games, 3);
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
