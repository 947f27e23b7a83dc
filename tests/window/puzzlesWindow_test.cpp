// Minesweeper and the fifteen puzzle in the window, played by mouse: cells are opened and
// flagged with the two buttons until the puzzle is solved or a mine is hit; tiles slide by
// clicks, by a drag and by a second click on the chosen tile.
#include <QImage>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <vector>

#include "colourContrast.h"
#include "engine/cell.h"
#include "engine/games/knighttour/knightTour.h"
#include "engine/games/puzzles/mine.h"
#include "engine/games/puzzles/puzzle15.h"
#include "engine/random.h"
#include "engine/zu.h"
#include "mouseFixture.h"
#include "support/recordingGraphics.h"
#include "view/boardColorScheme.h"
#include "view/gBoard.h"
#include "view/myGridModel.h"

namespace {

class PuzzlesWindowTest : public MouseWindowTest {
protected:
    PuzzlesWindowTest() : MouseWindowTest(700) {}

    void TearDown() override
    {
        MouseWindowTest::TearDown();
        engine().startNewGame();
        waitWhileBusy();  // a new sudoku is made on a worker
    }
    // Chooses the puzzle by its code and starts it on a seeded generator.
    void choose(GAME_CODE code)
    {
        ASSERT_TRUE(window().m_pGameActions[code]->isEnabled());
        window().m_pGameActions[code]->trigger();
        drain();
        ASSERT_EQ(core().getGame()->m_gameCode, code);
        engine().m_computerDue = false;
        zu::random().seed(11);
        engine().startNewGame();
        (void)widget().grab();
    }

    // What a mines board shows, cell by cell: the stone and whether the cell is open.
    std::vector<int> minesShown()
    {
        std::vector<int> shown;
        for (int i = 0; i < board().m_count; ++i)
            shown.push_back(board().m_cells[i].m_stone * 10 + board().m_cells[i].m_available);
        return shown;
    }
    // Flags a mine and opens a cell without one by mouse, the first of each counted from the
    // board's start, or from its end with `fromEnd`; what the board shows then.
    std::vector<int> flagAMineAndOpenACell(bool fromEnd)
    {
        BaseBoard& b = board();
        int mine = -1, safe = -1;
        for (int k = 0; k < b.m_count; ++k) {
            const int i = fromEnd ? b.m_count - 1 - k : k;
            if (b.m_cells[i].m_tag == Mine::MINE && mine < 0)
                mine = i;
            if (b.m_cells[i].m_tag != Mine::MINE && safe < 0)
                safe = i;
        }
        EXPECT_TRUE(mine >= 0 && safe >= 0);
        if (mine < 0 || safe < 0)
            return {};
        click(&b.m_cells[mine], Qt::RightButton);
        click(&b.m_cells[mine], Qt::RightButton);
        click(&b.m_cells[safe]);
        click(&b.m_cells[safe]);
        EXPECT_EQ(engine().m_moveIndex, 2);
        return minesShown();
    }
};

}  // namespace

TEST_F(PuzzlesWindowTest, MinesAreOpenedAndFlaggedByMouseUntilSolved)
{
    choose(248);
    Mine* game = dynamic_cast<Mine*>(core().getGame());
    ASSERT_TRUE(game);
    BaseBoard& b = board();
    std::vector<CELL*> mines, safe;
    for (int i = 0; i < b.m_count; ++i)
        (b.m_cells[i].m_tag == Mine::MINE ? mines : safe).push_back(&b.m_cells[i]);
    ASSERT_EQ(static_cast<int>(mines.size()), 6);

    // A safe cell: the first click chooses it, the second opens it.
    click(safe[0]);
    EXPECT_EQ(safe[0]->m_available, CELL_AVAILABLE);
    click(safe[0]);
    EXPECT_EQ(safe[0]->m_available, CELL_NOT_AVAILABLE);
    EXPECT_EQ(engine().m_moveIndex, 1);

    // Every mine flagged with the right button; the last flag solves the puzzle.
    for (std::size_t i = 0; i < mines.size(); ++i) {
        SCOPED_TRACE(i);
        click(mines[i], Qt::RightButton);
        click(mines[i], Qt::RightButton);
        EXPECT_EQ(mines[i]->m_stone, 1);
        EXPECT_EQ(mines[i]->m_type, Mine::FLAG_TYPE);
        EXPECT_EQ(mines[i]->m_available, CELL_AVAILABLE) << "a flag is not an opened cell";
    }
    EXPECT_TRUE(game->m_gameOver);
    EXPECT_EQ(engine().m_lastCode, MOVE_WON);
    EXPECT_EQ(core().m_mode, MODE_GAME_OVER);
}

TEST_F(PuzzlesWindowTest, OpeningAMineByMouseLoses)
{
    choose(248);
    CELL* mine = nullptr;
    for (int i = 0; i < board().m_count && !mine; ++i)
        if (board().m_cells[i].m_tag == Mine::MINE)
            mine = &board().m_cells[i];
    ASSERT_TRUE(mine);
    click(mine);
    click(mine);
    EXPECT_TRUE(core().getGame()->m_gameOver);
    EXPECT_EQ(engine().m_lastCode, MOVE_LOST);
    EXPECT_EQ(mine->m_type, Mine::SHOWN_MINE_TYPE);
}

// An opened cell's count reads clearly on its cell in every scheme, and the mine that was
// opened lies on red, apart from the others shown at the end.
TEST_F(PuzzlesWindowTest, CountsReadOnOpenedCellsAndTheOpenedMineStandsApart)
{
    const int style = getStyleIndex();
    for (int id = 0; id < STYLE_COUNT; ++id) {
        SCOPED_TRACE(id);
        selectStyle(id);
        choose(248);
        CELL* counted = nullptr;
        for (int i = 0; i < board().m_count && !counted; ++i) {
            CELL& c = board().m_cells[i];
            if (c.m_tag == Mine::MINE)
                continue;
            int near = 0;
            for (int d = 0; d < CELL::m_dimension; ++d)
                near += c.m_next[d] && c.m_next[d]->m_tag == Mine::MINE ? 1 : 0;
            if (near > 0)
                counted = &c;
        }
        ASSERT_TRUE(counted);
        click(counted);
        click(counted);
        ASSERT_NE(counted->m_value, 0) << "the cell is opened with its count";
        const QImage shown = widget().grab().toImage();
        // Inside the raised cell: its own colour, and the count's ink the colour most apart.
        const int cw = board().m_output.cellWidth;
        const QColor cell = shown.pixelColor(counted->m_left + 10, counted->m_top + 10);
        double best = 1.0;
        for (int y = counted->m_top + 8; y < counted->m_top + cw - 8; ++y)
            for (int x = counted->m_left + 8; x < counted->m_left + cw - 8; ++x)
                best = std::max(best, windowtest::contrastRatio(shown.pixelColor(x, y), cell));
        EXPECT_GE(best, 4.5) << "the count on its cell";
    }
    selectStyle(style);

    // A mine opened: it lies on another ground than the mines shown with it.
    CELL* hit = nullptr;
    CELL* other = nullptr;
    for (int i = 0; i < board().m_count; ++i)
        if (board().m_cells[i].m_tag == Mine::MINE)
            (hit ? other : hit) = &board().m_cells[i];
    ASSERT_TRUE(hit && other);
    click(hit);
    click(hit);
    ASSERT_TRUE(core().getGame()->m_gameOver);
    // The final position, as the board shows it between the end page and the next game.
    core().setMode(MODE_WAIT_NEW_GAME);
    const QImage end = widget().grab().toImage();
    const QPoint corner(9, 9);
    const QColor ground = end.pixelColor(QPoint(hit->m_left, hit->m_top) + corner);
    EXPECT_NE(ground, end.pixelColor(QPoint(other->m_left, other->m_top) + corner));
    EXPECT_GT(ground.red(), 2 * std::max(ground.green(), ground.blue())) << "the opened mine lies on red";
}

TEST_F(PuzzlesWindowTest, TilesSlideByClicksByDragAndByASecondClick)
{
    choose(247);
    Puzzle15* game = dynamic_cast<Puzzle15*>(core().getGame());
    ASSERT_TRUE(game);
    ASSERT_TRUE(game->isStartPending());
    BaseBoard& b = board();
    auto hole = [&] {
        for (int i = 0; i < b.m_count; ++i)
            if (b.m_cells[i].isFree())
                return &b.m_cells[i];
        return static_cast<CELL*>(nullptr);
    };
    // The first click scrambles, and chooses no tile.
    click(&b.m_cells[0]);
    EXPECT_FALSE(game->isStartPending());
    EXPECT_FALSE(game->isSolved());
    EXPECT_EQ(engine().m_moveIndex, 0);
    EXPECT_EQ(b.m_from, nullptr);

    // A tile away from the hole is not chosen, and the prompt says why.
    CELL* away = nullptr;
    for (int i = 0; i < b.m_count && !away; ++i) {
        CELL* c = &b.m_cells[i];
        bool beside = c->isFree();
        for (CELL* n : c->m_next)
            beside = beside || (n && n->isFree());
        if (!beside)
            away = c;
    }
    ASSERT_TRUE(away);
    click(away);
    EXPECT_EQ(b.m_from, nullptr);
    EXPECT_EQ(board().prompt(), "This tile cannot slide: it is not next to the empty cell");
    click(away);
    EXPECT_EQ(b.m_from, nullptr) << "a second click on it neither chooses nor slides it";
    EXPECT_EQ(engine().m_moveIndex, 0);

    // Choose a tile beside the hole, click the hole twice.
    CELL* h = hole();
    CELL* tile = h->m_next[0] ? h->m_next[0] : h->m_next[1];
    const int number = tile->m_tag;
    click(tile);
    EXPECT_EQ(b.m_from, tile);
    EXPECT_EQ(h->m_available, CELL_AVAILABLE);
    click(h);
    EXPECT_EQ(engine().m_moveIndex, 0);
    click(h);
    ASSERT_EQ(engine().m_moveIndex, 1);
    EXPECT_EQ(h->m_tag, number);
    EXPECT_TRUE(tile->isFree());

    // A drag into the hole.
    h = hole();
    tile = h->m_next[2] ? h->m_next[2] : h->m_next[3];
    QTest::mousePress(&widget(), Qt::LeftButton, {}, centre(tile));
    QTest::mouseRelease(&widget(), Qt::LeftButton, {}, centre(h));
    ASSERT_EQ(engine().m_moveIndex, 2);
    EXPECT_TRUE(tile->isFree());

    // A diagonal drag is refused.
    h = hole();
    CELL* diagonal = nullptr;
    for (int i = 0; i < b.m_count && !diagonal; ++i) {
        CELL& c = b.m_cells[i];
        if (std::abs(c.m_gridRow - h->m_gridRow) == 1 && std::abs(c.m_gridCol - h->m_gridCol) == 1)
            diagonal = &c;
    }
    ASSERT_TRUE(diagonal);
    QTest::mousePress(&widget(), Qt::LeftButton, {}, centre(diagonal));
    QTest::mouseRelease(&widget(), Qt::LeftButton, {}, centre(h));
    EXPECT_EQ(engine().m_moveIndex, 2);
    EXPECT_TRUE(h->isFree());

    // A second click on the chosen tile slides it.
    tile = h->m_next[0] ? h->m_next[0] : h->m_next[1];
    click(tile);
    click(tile);
    EXPECT_EQ(engine().m_moveIndex, 3);
    EXPECT_TRUE(tile->isFree());
}

TEST_F(PuzzlesWindowTest, AGameLeftAndChosenAgainGoesOnWhereItWas)
{
    // Minesweeper: a flag and an opened cell, then another game and back.
    choose(248);
    BaseBoard& b = board();
    std::vector<int> mines;
    CELL* safe = nullptr;
    for (int i = 0; i < b.m_count; ++i) {
        if (b.m_cells[i].m_tag == Mine::MINE)
            mines.push_back(i);
        else if (!safe && i > 0 && b.m_cells[i - 1].m_tag != Mine::MINE)
            safe = &b.m_cells[i];
    }
    ASSERT_TRUE(safe);
    click(&b.m_cells[mines[0]], Qt::RightButton);
    click(&b.m_cells[mines[0]], Qt::RightButton);
    click(safe);
    click(safe);
    ASSERT_EQ(engine().m_moveIndex, 2);
    std::vector<int> opened;
    for (int i = 0; i < b.m_count; ++i)
        opened.push_back(b.m_cells[i].m_available);

    window().m_pGameActions[1]->trigger();
    drain();
    window().m_pGameActions[248]->trigger();
    drain();
    ASSERT_EQ(core().getGame()->m_gameCode, 248);
    EXPECT_EQ(engine().m_moveIndex, 2);
    for (int m : mines)
        EXPECT_EQ(b.m_cells[m].m_tag, Mine::MINE) << "the same mines";
    EXPECT_EQ(b.m_cells[mines[0]].m_stone, 1) << "the flag is still a flag";
    for (int i = 0; i < b.m_count; ++i)
        EXPECT_EQ(b.m_cells[i].m_available, opened[i]) << i;
    EXPECT_FALSE(core().getGame()->m_gameOver);

    // The fifteen puzzle: scrambled, one slide, then another game and back.
    choose(247);
    Puzzle15* puzzle = dynamic_cast<Puzzle15*>(core().getGame());
    click(&b.m_cells[0]);
    CELL* h = nullptr;
    for (int i = 0; i < b.m_count; ++i)
        if (b.m_cells[i].isFree())
            h = &b.m_cells[i];
    CELL* tile = h->m_next[0] ? h->m_next[0] : h->m_next[1];
    QTest::mousePress(&widget(), Qt::LeftButton, {}, centre(tile));
    QTest::mouseRelease(&widget(), Qt::LeftButton, {}, centre(h));
    ASSERT_EQ(engine().m_moveIndex, 1);
    std::vector<int> tiles;
    for (int i = 0; i < b.m_count; ++i)
        tiles.push_back(b.m_cells[i].m_tag);
    window().m_pGameActions[1]->trigger();
    drain();
    window().m_pGameActions[247]->trigger();
    drain();
    ASSERT_EQ(core().getGame(), puzzle);
    EXPECT_EQ(engine().m_moveIndex, 1);
    EXPECT_FALSE(puzzle->isStartPending());
    for (int i = 0; i < b.m_count; ++i)
        EXPECT_EQ(b.m_cells[i].m_tag, tiles[i]) << i;
}

TEST_F(PuzzlesWindowTest, TheMinesMenuChoosesAHexagonAndADensityByMouse)
{
    choose(248);
    Mine* game = dynamic_cast<Mine*>(core().getGame());
    auto clickItem = [](MenuItem* item) {
        ASSERT_TRUE(item);
        (void)widget().grab();
        const QPoint at(item->m_x + item->m_w / 2, item->m_y + item->m_h / 2);
        QTest::mousePress(&widget(), Qt::LeftButton, {}, at);
        QTest::mouseRelease(&widget(), Qt::LeftButton, {}, at);
    };
    core().selectMenuProperty(true);
    ASSERT_EQ(MyMenuP::s_me, game->getGameMenu());
    clickItem(&game->m_gameMenu.m_items[1]);  // the hexagon of side 6
    core().selectMenuProperty(false);
    core().setMode(MODE_PLAY);
    EXPECT_EQ(game->hexSide(), 6);
    EXPECT_EQ(board().m_count, 91);

    core().selectMenuProperty(true);
    clickItem(game->m_gameMenu.getItemByCode(MSG_MENU_LEVEL));
    ASSERT_EQ(MyMenuP::s_me, &game->densityMenu());
    clickItem(&game->densityMenu().m_items[1]);
    core().selectMenuProperty(false);
    core().setMode(MODE_PLAY);
    EXPECT_EQ(game->density(), 1);
    EXPECT_EQ(game->mineCount(), 11);
    EXPECT_EQ(game->getSubCode(), 4 + 128);

    // A hexagonal cell is opened by mouse.
    (void)widget().grab();
    CELL* safe = nullptr;
    for (int i = 0; i < board().m_count && !safe; ++i)
        if (board().m_cells[i].m_tag != Mine::MINE)
            safe = &board().m_cells[i];
    click(safe);
    click(safe);
    EXPECT_EQ(safe->m_available, CELL_NOT_AVAILABLE);
    EXPECT_EQ(engine().m_moveIndex, 1);

    game->setSubCode(64);
    engine().startNewGame();
    EXPECT_EQ(board().m_count, 64);
}

#include <QTemporaryDir>

#include "store/gameFile.h"

TEST_F(PuzzlesWindowTest, AGameSavedToAFileOpensAgainWithItsFlagsAndSlides)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    BaseBoard& b = board();

    choose(248);
    const std::vector<int> shown = flagAMineAndOpenACell(false);
    ASSERT_EQ(engine().m_moveIndex, 2);
    const std::string minesFile = (dir.path() + "/mines.zuv").toStdString();
    std::vector<int> layout;
    for (int i = 0; i < b.m_count; ++i)
        layout.push_back(b.m_cells[i].m_tag);
    auto expectTheSavedGame = [&] {
        ASSERT_EQ(core().getGame()->m_gameCode, 248);
        ASSERT_EQ(b.m_count, static_cast<int>(layout.size()));
        EXPECT_EQ(engine().m_moveIndex, 2);
        for (int i = 0; i < b.m_count; ++i)
            EXPECT_EQ(b.m_cells[i].m_tag, layout[i]) << "the file's mines, cell " << i;
        EXPECT_EQ(minesShown(), shown);
    };
    ASSERT_TRUE(zu::saveFile(minesFile.c_str(), false));
    ASSERT_TRUE(zu::loadFile(minesFile.c_str()));
    expectTheSavedGame();
    // Opened while another layout, then another game, is current.
    zu::random().seed(99);
    engine().startNewGame();
    bool otherMines = false;
    for (int i = 0; i < b.m_count; ++i)
        otherMines = otherMines || b.m_cells[i].m_tag != layout[i];
    ASSERT_TRUE(otherMines);
    window().m_pGameActions[1]->trigger();
    drain();
    ASSERT_TRUE(zu::loadFile(minesFile.c_str()));
    expectTheSavedGame();

    choose(247);
    click(&b.m_cells[0]);
    CELL* h = nullptr;
    for (int i = 0; i < b.m_count; ++i)
        if (b.m_cells[i].isFree())
            h = &b.m_cells[i];
    CELL* tile = h->m_next[2] ? h->m_next[2] : h->m_next[3];
    QTest::mousePress(&widget(), Qt::LeftButton, {}, centre(tile));
    QTest::mouseRelease(&widget(), Qt::LeftButton, {}, centre(h));
    ASSERT_EQ(engine().m_moveIndex, 1);
    std::vector<int> tiles;
    for (int i = 0; i < b.m_count; ++i)
        tiles.push_back(b.m_cells[i].m_tag);
    const int tileAt = tile->m_index, holeAt = h->m_index;
    const std::string puzzleFile = (dir.path() + "/puzzle.zuv").toStdString();
    ASSERT_TRUE(zu::saveFile(puzzleFile.c_str(), false));
    ASSERT_TRUE(zu::loadFile(puzzleFile.c_str()));
    EXPECT_EQ(engine().m_moveIndex, 1);
    for (int i = 0; i < b.m_count; ++i)
        EXPECT_EQ(b.m_cells[i].m_tag, tiles[i]) << i;

    // Opened while a scrambled 3 x 3 game, then another game, is current.
    BaseGame* puzzle = core().getGame();
    ASSERT_TRUE(puzzle->setSizes(3, 3));
    engine().startNewGame();
    (void)widget().grab();
    click(&b.m_cells[0]);
    ASSERT_EQ(b.m_count, 9);
    window().m_pGameActions[1]->trigger();
    drain();
    ASSERT_TRUE(zu::loadFile(puzzleFile.c_str()));
    ASSERT_EQ(core().getGame(), puzzle);
    ASSERT_EQ(b.m_count, 16);
    EXPECT_EQ(engine().m_moveIndex, 1);
    for (int i = 0; i < b.m_count; ++i)
        EXPECT_EQ(b.m_cells[i].m_tag, tiles[i]) << i;
    // The slide is taken back onto the file's scramble.
    ASSERT_TRUE(engine().undo(false));
    EXPECT_EQ(engine().m_moveIndex, 0);
    EXPECT_EQ(b.m_cells[tileAt].m_tag, tiles[holeAt]);
    EXPECT_TRUE(b.m_cells[holeAt].isFree());
}

TEST_F(PuzzlesWindowTest, AHexagonalMinesGameSavedToAFileOpensAgain)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    choose(248);
    Mine* game = dynamic_cast<Mine*>(core().getGame());
    game->setSubCode(2 + 64);
    engine().startNewGame();
    (void)widget().grab();
    BaseBoard& b = board();
    ASSERT_EQ(b.m_count, 61);
    const std::vector<int> shown = flagAMineAndOpenACell(true);
    ASSERT_EQ(engine().m_moveIndex, 2);
    const std::string path = (dir.path() + "/hex.zuv").toStdString();
    ASSERT_TRUE(zu::saveFile(path.c_str(), false));
    ASSERT_TRUE(zu::loadFile(path.c_str()));
    EXPECT_EQ(game->hexSide(), 5);
    EXPECT_EQ(engine().m_moveIndex, 2);
    EXPECT_EQ(minesShown(), shown);
    game->setSubCode(64);
    engine().startNewGame();
}

#include <QFile>
#include <QTextStream>

#include "engine/games/puzzles/sudoku.h"

namespace {

// Sudoku makes its puzzles at once while the test runs.
struct SudokuAtOnce {
    SudokuAtOnce() { Sudoku::setBackgroundGeneration(false); }
    ~SudokuAtOnce() { Sudoku::setBackgroundGeneration(true); }
};

// What a sudoku shows: per cell the digit, whether it is a given one, and its stone.
std::vector<int> sudokuShown(Sudoku const& game, BaseBoard const& b)
{
    std::vector<int> shown;
    for (int i = 0; i < 81; ++i)
        shown.push_back(game.m_grid.value[i] * 1000 + game.m_given[i] * 100 + b.m_cells[i].m_value * 10 +
                        b.m_cells[i].m_value2 + (b.m_cells[i].isFree() ? 10000 : 0));
    return shown;
}

}  // namespace

TEST_F(PuzzlesWindowTest, ASudokuSavedToAFileOpensOnItsOwnPuzzleWithItsDigits)
{
    SudokuAtOnce atOnce;
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    choose(250);
    Sudoku* game = dynamic_cast<Sudoku*>(core().getGame());
    ASSERT_TRUE(game);
    BaseBoard& b = board();
    // Digits from the digit row: a right one, a wrong one that fits and is erased, two right ones.
    auto enter = [&](int cell, int digit) {
        b.m_to = &b.m_cells[cell];
        game->onFooterRowClick(digit - 1);
    };
    std::vector<int> empty;
    for (int i = 0; i < 81; ++i)
        if (!game->m_given[i])
            empty.push_back(i);
    ASSERT_GE(empty.size(), 4u);
    enter(empty[0], game->m_solution[empty[0]]);
    int wrong = 0;
    for (int d = 1; d <= 9 && !wrong; ++d)
        if (d != game->m_solution[empty[1]] && game->isValidFooterValue(&b.m_cells[empty[1]], d - 1))
            wrong = d;
    ASSERT_NE(wrong, 0);
    enter(empty[1], wrong);
    ASSERT_EQ(engine().doMove(MOVE_REAL, &b.m_cells[empty[1]], nullptr), MOVE_DONE);  // erased
    enter(empty[2], game->m_solution[empty[2]]);
    enter(empty[3], game->m_solution[empty[3]]);
    ASSERT_EQ(engine().m_moveIndex, 5);
    const std::vector<int> shown = sudokuShown(*game, b);
    const std::vector<int> givens(std::begin(game->m_given), std::end(game->m_given));
    const std::string text = zu::gameFileText();
    const std::string path = (dir.path() + "/sudoku.zuv").toStdString();
    ASSERT_TRUE(zu::saveFile(path.c_str(), false));

    // A new puzzle, then another game, then the file.
    engine().startNewGame();
    ASSERT_NE(sudokuShown(*game, b), shown);
    window().m_pGameActions[1]->trigger();
    drain();
    const std::size_t boxesBefore = appl().boxes.size();
    ASSERT_TRUE(zu::loadFile(path.c_str()));
    ASSERT_EQ(core().getGame(), game);
    EXPECT_EQ(appl().boxes.size(), boxesBefore) << "no warning";
    EXPECT_EQ(engine().m_moveIndex, 5);
    EXPECT_EQ(sudokuShown(*game, b), shown);
    EXPECT_EQ(zu::gameFileText(), text) << "saved again, the same file";
    // Taken back, the last digit goes; forward, it comes back.
    ASSERT_TRUE(engine().back(false, 1));
    EXPECT_EQ(game->m_grid.value[empty[3]], 0);
    ASSERT_TRUE(engine().forward(false, 1));
    EXPECT_EQ(sudokuShown(*game, b), shown);
    // Left for another game and chosen again, it goes on.
    window().m_pGameActions[1]->trigger();
    drain();
    window().m_pGameActions[250]->trigger();
    drain();
    ASSERT_EQ(core().getGame(), game);
    EXPECT_EQ(engine().m_moveIndex, 5);
    EXPECT_EQ(sudokuShown(*game, b), shown);

    // A file without its puzzle, or with a solution its givens do not agree with, is refused
    // with its reason: the puzzle in progress stays as it was.
    std::string withoutPuzzle;
    for (std::size_t at = 0, end; at < text.size(); at = end + 1) {
        end = text.find('\n', at);
        if (text.compare(at, 5, "ATTR=") != 0)
            withoutPuzzle += text.substr(at, end - at) + '\n';
    }
    std::string disagreeing = text;
    const std::size_t solution = text.find("ATTR=sudoku_solution:") + 21;
    const std::size_t firstGiven = text.find_first_not_of('0', text.find("ATTR=sudoku_given:") + 18);
    ASSERT_LT(firstGiven, text.size());
    char& digit = disagreeing[solution + firstGiven - (text.find("ATTR=sudoku_given:") + 18)];
    digit = digit == '9' ? '1' : static_cast<char>(digit + 1);
    for (std::string const& broken : {withoutPuzzle, disagreeing}) {
        SCOPED_TRACE(broken);
        QFile out(QString::fromStdString(path));
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(broken.data(), static_cast<qint64>(broken.size()));
        out.close();
        const std::size_t boxes = appl().boxes.size();
        EXPECT_FALSE(zu::loadFile(path.c_str()));
        ASSERT_EQ(core().getGame(), game);
        ASSERT_EQ(appl().boxes.size(), boxes + 1);
        EXPECT_EQ(appl().boxes.back().kind, "warning");
        EXPECT_EQ(appl().boxes.back().text,
                  "Cannot open file " + path + ": it does not hold its sudoku puzzle (its givens with their solution)");
        EXPECT_EQ(engine().m_moveIndex, 5);
        EXPECT_EQ(std::vector<int>(std::begin(game->m_given), std::end(game->m_given)), givens);
        EXPECT_EQ(sudokuShown(*game, b), shown);
    }
}

// The knight's tour has one player: its moves stand in one column and the board counts one
// side. Giving up takes the moves tried away; the start and its tour are what a new game
// from the stored game brings back.
TEST_F(PuzzlesWindowTest, AKnightsTourListsOneColumnAndGivingUpKeepsOnlyTheTour)
{
    choose(291);
    KnightTour& tour = ZU::s_pZU->m_knightTour;
    ASSERT_EQ(core().getGame(), &tour);
    const int start = tour.m_start;
    ASSERT_TRUE(playListed());
    ASSERT_TRUE(playListed());
    ASSERT_EQ(engine().m_moveIndex, 2);
    window().setControls();

    MoveModel& model = window().moveModel();
    EXPECT_EQ(model.columnCount(), 1);
    EXPECT_EQ(model.headerData(0, Qt::Horizontal).toString(), "Moves");
    EXPECT_FALSE(model.data(model.index(0, 0)).toString().isEmpty());
    EXPECT_FALSE(model.data(model.index(1, 0)).toString().isEmpty()) << "the second move has a row of its own";
    EXPECT_EQ(model.rowCount(), 3);

    // The board's counter under the board: the knight's side only.
    zutest::RecordingGraphics surface(widget().width(), widget().height());
    mylb::MyGraphics* before = GBoard::me->set(&surface);
    GBoard::me->draw({0, widget().width(), 0, widget().height()});
    GBoard::me->set(before);
    int zeros = 0;
    for (zutest::GCall const& call : surface.calls)
        zeros += call.op == "text" && call.text == "0";
    EXPECT_EQ(zeros, 0) << "no count for a second side";

    appl().answers.push_back(true);
    window().m_giveUpAction.action()->trigger();
    drain();
    EXPECT_EQ(engine().m_moveCount, 0) << "the moves tried leave the list";
    EXPECT_EQ(model.rowCount(), 1);
    EXPECT_EQ(tour.m_start, start);
    EXPECT_EQ(board().cell(start)->m_value, 1);
    std::vector<int> shown;
    for (int i = 0; i < board().m_count; ++i)
        shown.push_back(board().m_cells[i].m_value);
    EXPECT_TRUE(knightTour::isTour(tour.m_rows, shown));

    // What is kept comes back: the start and its tour, no move; after another game was
    // chosen, and from the stored game at the next start of the program.
    const int code = tour.getSubCode();
    for (bool stored : {false, true}) {
        SCOPED_TRACE(stored ? "stored" : "chosen again");
        window().m_pGameActions[248]->trigger();
        drain();
        EXPECT_TRUE(tour.m_moves.empty());
        if (stored)
            tour.setSubCode(code);
        window().m_pGameActions[291]->trigger();
        drain();
        ASSERT_EQ(core().getGame(), &tour);
        EXPECT_EQ(tour.m_start, start);
        EXPECT_EQ(engine().m_moveCount, 0);
        for (int i = 0; i < board().m_count; ++i)
            EXPECT_EQ(board().m_cells[i].m_value, shown[static_cast<std::size_t>(i)]) << i;
    }
    // A move played, a new game draws a start of its own.
    ASSERT_TRUE(playListed());
    engine().startNewGame();
    for (int i = 0; i < board().m_count; ++i)
        EXPECT_EQ(board().m_cells[i].m_value, 0);
}
