// Minesweeper and the fifteen puzzle in the window, played by mouse: cells are opened and
// flagged with the two buttons until the puzzle is solved or a mine is hit; tiles slide by
// clicks, by a drag and by a second click on the chosen tile.
#include <QTest>

#include "engine/cell.h"
#include "engine/games/puzzles/mine.h"
#include "engine/games/puzzles/puzzle15.h"
#include "engine/random.h"
#include "startedCore.h"
#include "view/widgetBoard.h"
#include "windowFixture.h"

namespace {

class PuzzlesWindowTest : public WindowTest {
public:
    static void SetUpTestSuite()
    {
        windowtest::startCoreOnce();
        WindowTest::SetUpTestSuite();
    }

protected:
    void SetUp() override
    {
        window().show();
        window().resize(950, 700);
        m_animate = engine().m_animate.load();
        engine().m_animate = false;
        for (PlayerRecord& p : board().m_players)
            p.m_isComputer = 0;
    }
    void TearDown() override
    {
        engine().m_animate = m_animate;
        board().m_players[1].m_isComputer = 1;
        core().setMode(MODE_PLAY);
        engine().startNewGame();
    }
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

    static WidgetBoard& widget() { return *window().boardWidget(); }
    static QPoint centre(CELL const* c) { return QPoint(c->m_centerX, c->m_centerY); }
    static void click(CELL const* c, Qt::MouseButton button = Qt::LeftButton)
    {
        QTest::mouseClick(&widget(), button, {}, centre(c));
    }

    bool m_animate = true;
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
    // The first click scrambles.
    click(&b.m_cells[0]);
    EXPECT_FALSE(game->isStartPending());
    EXPECT_FALSE(game->isSolved());
    EXPECT_EQ(engine().m_moveIndex, 0);

    // Choose a tile beside the hole, click the hole twice.
    CELL* h = hole();
    CELL* tile = h->m_next[0] ? h->m_next[0] : h->m_next[1];
    const int number = tile->m_tag;
    click(tile);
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
    int mine = -1, safe = -1;
    for (int i = 0; i < b.m_count; ++i) {
        if (b.m_cells[i].m_tag == Mine::MINE && mine < 0)
            mine = i;
        if (b.m_cells[i].m_tag != Mine::MINE && safe < 0)
            safe = i;
    }
    click(&b.m_cells[mine], Qt::RightButton);
    click(&b.m_cells[mine], Qt::RightButton);
    click(&b.m_cells[safe]);
    click(&b.m_cells[safe]);
    ASSERT_EQ(engine().m_moveIndex, 2);
    std::vector<int> shown;
    for (int i = 0; i < b.m_count; ++i)
        shown.push_back(b.m_cells[i].m_stone * 10 + b.m_cells[i].m_available);
    const std::string minesFile = (dir.path() + "/mines.zuv").toStdString();
    ASSERT_TRUE(zu::saveFile(minesFile.c_str(), false));
    ASSERT_TRUE(zu::loadFile(minesFile.c_str()));
    ASSERT_EQ(core().getGame()->m_gameCode, 248);
    EXPECT_EQ(engine().m_moveIndex, 2);
    for (int i = 0; i < b.m_count; ++i)
        EXPECT_EQ(b.m_cells[i].m_stone * 10 + b.m_cells[i].m_available, shown[i]) << i;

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
    const std::string puzzleFile = (dir.path() + "/puzzle.zuv").toStdString();
    ASSERT_TRUE(zu::saveFile(puzzleFile.c_str(), false));
    ASSERT_TRUE(zu::loadFile(puzzleFile.c_str()));
    EXPECT_EQ(engine().m_moveIndex, 1);
    for (int i = 0; i < b.m_count; ++i)
        EXPECT_EQ(b.m_cells[i].m_tag, tiles[i]) << i;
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
    int mine = -1, safe = -1;
    for (int i = b.m_count - 1; i >= 0; --i) {
        if (b.m_cells[i].m_tag == Mine::MINE && mine < 0)
            mine = i;
        if (b.m_cells[i].m_tag != Mine::MINE && safe < 0)
            safe = i;
    }
    click(&b.m_cells[mine], Qt::RightButton);
    click(&b.m_cells[mine], Qt::RightButton);
    click(&b.m_cells[safe]);
    click(&b.m_cells[safe]);
    ASSERT_EQ(engine().m_moveIndex, 2);
    std::vector<int> shown;
    for (int i = 0; i < b.m_count; ++i)
        shown.push_back(b.m_cells[i].m_stone * 10 + b.m_cells[i].m_available);
    const std::string path = (dir.path() + "/hex.zuv").toStdString();
    ASSERT_TRUE(zu::saveFile(path.c_str(), false));
    ASSERT_TRUE(zu::loadFile(path.c_str()));
    EXPECT_EQ(game->hexSide(), 5);
    EXPECT_EQ(engine().m_moveIndex, 2);
    for (int i = 0; i < b.m_count; ++i)
        EXPECT_EQ(b.m_cells[i].m_stone * 10 + b.m_cells[i].m_available, shown[i]) << i;
    game->setSubCode(64);
    engine().startNewGame();
}
