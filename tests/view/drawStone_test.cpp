// Which picture or shape a piece is drawn with, by piece-drawing kind, side, type and size.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "paintFixture.h"

namespace zu {
int chessSizeClass(int w, int h);
}

namespace {

using zutest::FakeImage;
using zutest::GCall;

// A painter whose picture tables hold fake pictures named after their slot.
struct TablePainter {
    explicit TablePainter(int size = 40) : graphics(400, 400)
    {
        painter.set(&graphics);
        auto make = [&](std::string name) {
            images.push_back(std::make_unique<FakeImage>(std::move(name), size, size));
            return images.back().get();
        };
        for (int s = 0; s < GBoard::CHESS_SIZES; ++s)
            for (int p = 0; p < 12; ++p)
                painter.m_chessImages[s][p] = make("chess" + std::to_string(s) + "/" + std::to_string(p));
        for (int f = 0; f < GBoard::CHECKERS_FOLDERS; ++f)
            for (int p = 0; p < 4; ++p) {
                painter.m_checkersImages[f][p] = make("checkers" + std::to_string(f) + "/" + std::to_string(p));
                painter.m_checkersKilledImages[f][p] = make("killed" + std::to_string(f) + "/" + std::to_string(p));
            }
        for (int s = 0; s < GBoard::SHOGI_SETS; ++s)
            for (int p = 0; p < GBoard::SHOGI_PICTURES; ++p)
                painter.m_shogiImages[s][p] = make("shogi" + std::to_string(s) + "/" + std::to_string(p));
        for (int p = 0; p < GBoard::XIANGQI_PICTURES; ++p)
            painter.m_xiangqiImages[p] = make("xiangqi/" + std::to_string(p));
        for (int i = 0; i < 3; ++i) {
            painter.m_mineImages[i] = make("mine" + std::to_string(i));
            painter.m_flagImages[i] = make("flag" + std::to_string(i));
        }
        painter.m_dogImage = make("dog");
        painter.m_catImage = make("cat");
        painter.m_musketeerImage = make("musketeer");
        painter.m_soldierImage = make("soldier");
        painter.m_sokobanImage = make("sokoban");
        painter.m_treasureImage = make("treasure");
    }
    // The picture one drawStone draws, "" for none; the op tells own size or scaled.
    GCall draw(STONE_TYPE type, STONE stone, int w, int h, int squeeze = 0)
    {
        graphics.reset();
        painter.drawStone(&graphics, type, stone, 200, 200, w, h, squeeze);
        return graphics.calls.empty() ? GCall() : graphics.calls.back();
    }
    std::string picture(STONE_TYPE type, STONE stone, int w, int h)
    {
        GCall const c = draw(type, stone, w, h);
        return c.op == "image" || c.op == "imageIn" ? c.image : std::string();
    }
    zutest::RecordingGraphics graphics;
    GBoard painter;
    std::vector<std::unique_ptr<FakeImage>> images;
};

std::unique_ptr<PaintGame> gameOf(int pieceKind, int style = 0)
{
    auto g = std::make_unique<PaintGame>(6, 8, 8);
    g->m_pieceFamily = pieceKind;
    g->m_pieceSet = style;
    return g;
}

TEST(ChessPictures, SizeClassByBox)
{
    struct Case {
        int w, h, cls;
    };
    const Case cases[] = {{44, 80, 0}, {45, 80, 1}, {80, 80, 2}, {100, 80, 3}, {80, 100, 2},
                          {80, 44, 0}, {76, 90, 1}, {77, 77, 2}, {98, 77, 2},  {99, 77, 3}};
    PaintScope s(gameOf(2));
    TablePainter p;
    for (Case const& c : cases) {
        EXPECT_EQ(zu::chessSizeClass(c.w, c.h), c.cls) << c.w << "x" << c.h;
        // Side 1's king of that class.
        EXPECT_EQ(p.picture(9, 1, c.w, c.h), "chess" + std::to_string(c.cls) + "/11") << c.w << "x" << c.h;
    }
    // Table order: w_pawn, b_pawn, w_bishop, b_bishop, w_knight, b_knight, w_rook, ...
    EXPECT_EQ(p.picture(4, 0, 40, 40), "chess0/0");
    EXPECT_EQ(p.picture(6, 1, 40, 40), "chess0/5");
    EXPECT_EQ(p.picture(8, 0, 40, 40), "chess0/8");
    // Other types and stones are shapes.
    EXPECT_EQ(p.draw(0, 0, 40, 40).op, "ellipse");
    EXPECT_EQ(p.draw(9, 4, 40, 40).op, "ellipse");
}

TEST(ChessPictures, OwnSizeWhenSmallerElseScaledIntoTheBox)
{
    PaintScope s(gameOf(2));
    TablePainter p(40);
    GCall own = p.draw(9, 0, 44, 44);
    EXPECT_EQ(own.op, "image");
    EXPECT_EQ(own.args, (std::vector<int>{180, 180}));
    GCall scaled = p.draw(9, 0, 40, 40);  // not smaller: scaled
    EXPECT_EQ(scaled.op, "imageIn");
    EXPECT_EQ(scaled.args, (std::vector<int>{180, 180, 40, 40}));
    // A picture with a scale of its own is measured at that scale.
    auto* king = static_cast<FakeImage*>(p.painter.m_chessImages[0][10]);
    king->m_scaled = true;
    king->m_scale = 0.5f;
    EXPECT_EQ(p.draw(9, 0, 30, 30).op, "image");
}

TEST(ShogiPictures, SidesFollowTheOrientationAndSetsTheStyle)
{
    for (bool fromTop : {true, false}) {
        PaintScope s(gameOf(3), 400, 400, fromTop);
        TablePainter p(40);
        // Side 0's pawn (slot 0 is its "g" picture, 1 its "s" picture).
        EXPECT_EQ(p.picture(13, 0, 50, 50), fromTop ? "shogi0/0" : "shogi0/1");
        EXPECT_EQ(p.picture(13, 1, 50, 50), fromTop ? "shogi0/1" : "shogi0/0");
    }
    PaintScope s(gameOf(3), 400, 400, true);
    TablePainter p(40);
    // Types 12 k, 17 l, 20 pb, 25 pn in the table order p k g s l n b r pp ps pb pr pl pn.
    EXPECT_EQ(p.picture(12, 0, 50, 50), "shogi0/2");
    EXPECT_EQ(p.picture(17, 0, 50, 50), "shogi0/8");
    EXPECT_EQ(p.picture(20, 1, 50, 50), "shogi0/21");
    EXPECT_EQ(p.picture(25, 0, 50, 50), "shogi0/26");
    EXPECT_EQ(p.picture(12, 0, 71, 71), "shogi2/2");  // large: the 72 set
    EXPECT_EQ(p.picture(12, 0, 71, 70), "shogi0/2");
    s.game().m_pieceSet = 1;
    EXPECT_EQ(p.picture(12, 0, 50, 50), "shogi1/2");
    EXPECT_EQ(p.picture(12, 0, 80, 80), "shogi3/2");
    // Alfaerie pictures always fill the box, even when smaller.
    s.game().m_pieceSet = 2;
    GCall alfaerie = p.draw(12, 0, 60, 60);
    EXPECT_EQ(alfaerie.op, "imageIn");
    EXPECT_EQ(alfaerie.image, "shogi4/2");
}

TEST(XiangqiPictures, StylesAndLargeLimits)
{
    PaintScope s(gameOf(7));
    TablePainter p(40);
    // Types 26 pawn .. 32 general; slots of ten: w_china, b_china, w_china_small, b_china_small,
    // w, b, w_small, b_small, w_alfaerie, b_alfaerie.
    EXPECT_EQ(p.picture(26, 0, 65, 65), "xiangqi/0");
    EXPECT_EQ(p.picture(26, 1, 64, 65), "xiangqi/3");
    EXPECT_EQ(p.picture(27, 0, 50, 50), "xiangqi/22");  // minister: third kind
    EXPECT_EQ(p.picture(28, 0, 50, 50), "xiangqi/12");  // advisor: second kind
    EXPECT_EQ(p.picture(32, 1, 50, 50), "xiangqi/63");
    s.game().m_pieceSet = 1;
    EXPECT_EQ(p.picture(29, 0, 63, 63), "xiangqi/54");  // horse, plain, large from 63
    EXPECT_EQ(p.picture(29, 0, 62, 63), "xiangqi/56");
    s.game().m_pieceSet = 2;
    EXPECT_EQ(p.draw(31, 1, 70, 70).op, "imageIn");
    EXPECT_EQ(p.picture(31, 1, 70, 70), "xiangqi/49");
    s.game().m_pieceSet = 7;  // unknown styles count as 0
    EXPECT_EQ(p.picture(30, 0, 70, 70), "xiangqi/30");
}

struct CheckersProbe : GBoard {
    bool drawCheckers(mylb::MyGraphics* g, STONE stone, STONE_TYPE type, int, int, int, int) override
    {
        asked.push_back(stone * 10 + type);
        surfaces.push_back(g);
        return stone == 0 || stone == 1 || stone == 7 || stone == 8;
    }
    std::vector<int> asked;
    std::vector<mylb::MyGraphics*> surfaces;
};

// Beside the board (side to move, piece counts, the window's panels) a checkers piece is a
// picture of the image set: the folder by the board's cell width, tiny for a box of 25 or
// less; men, kings and captured pieces each from their table.
TEST(CheckersPictures, OffTheBoardTheFolderFollowsTheCellWidth)
{
    struct Case {
        int cellWidth, box, folder;
    };
    // Folders: 0 regular, 1 tiny, 2 small, 3 large, 4 huge, 5 xhuge, 6 xxhuge.
    const Case cases[] = {{40, 30, 2},  {41, 30, 0},  {56, 30, 0}, {57, 30, 3},  {72, 30, 3},
                          {73, 30, 4},  {80, 30, 4},  {81, 30, 5}, {104, 30, 5}, {105, 30, 6},
                          {200, 25, 1}, {200, 26, 6}, {30, 20, 1}, {60, 26, 3}};
    PaintScope s(gameOf(1));
    TablePainter p;
    ASSERT_TRUE(p.painter.m_offBoard);
    for (Case const& c : cases) {
        s.layout().cellWidth = c.cellWidth;
        const std::string f = std::to_string(c.folder);
        SCOPED_TRACE("cell " + std::to_string(c.cellWidth) + ", box " + std::to_string(c.box));
        // Entries black, white, king_black, king_white; captured black, king_black, white, king_white.
        EXPECT_EQ(p.picture(0, 0, c.box, c.box), "checkers" + f + "/0");
        EXPECT_EQ(p.picture(0, 1, c.box, c.box), "checkers" + f + "/1");
        EXPECT_EQ(p.picture(1, 0, c.box, c.box), "checkers" + f + "/2");
        EXPECT_EQ(p.picture(1, 1, c.box, c.box), "checkers" + f + "/3");
        EXPECT_EQ(p.picture(0, 7, c.box, c.box), "killed" + f + "/0");
        EXPECT_EQ(p.picture(1, 7, c.box, c.box), "killed" + f + "/1");
        EXPECT_EQ(p.picture(0, 8, c.box, c.box), "killed" + f + "/2");
        EXPECT_EQ(p.picture(1, 8, c.box, c.box), "killed" + f + "/3");
    }
    // The larger side of the box decides whether it is tiny.
    s.layout().cellWidth = 50;
    EXPECT_EQ(p.picture(0, 0, 25, 26), "checkers0/0");
    EXPECT_EQ(p.picture(0, 0, 20, 25), "checkers1/0");
}

// Without a picture the painter's hook draws the piece, on the surface it is given.
TEST(CheckersPictures, WithoutAPictureThePainterDrawsThem)
{
    PaintScope s(gameOf(1));
    zutest::RecordingGraphics g(400, 400);
    CheckersProbe p;
    p.drawStone(&g, 1, 1, 100, 100, 30, 30, 0);  // white king
    p.drawStone(&g, 0, 8, 100, 100, 30, 30, 0);  // captured white man
    EXPECT_EQ(p.asked, (std::vector<int>{11, 80}));
    for (mylb::MyGraphics* surface : p.surfaces)
        EXPECT_EQ(surface, &g);
}

TEST(CheckersPictures, OnTheBoardThePainterDrawsThem)
{
    PaintScope s(gameOf(1));
    s.game().m_singlePlayer = true;  // no side indicator
    ASSERT_TRUE(s.ok());
    s.put(0, 0, 0, 0);
    s.put(0, 2, 8, 1);
    s.put(1, 1, 3, 0);
    zutest::RecordingGraphics g(400, 400);
    CheckersProbe p;
    // Pictures there are, but not for the board.
    FakeImage picture("checkers", 40, 40);
    for (int f = 0; f < GBoard::CHECKERS_FOLDERS; ++f)
        for (int k = 0; k < 4; ++k)
            p.m_checkersImages[f][k] = p.m_checkersKilledImages[f][k] = &picture;
    p.set(&g);
    p.drawBoard();
    // Last cell first: the closed cell (3) is asked too and then drawn as a shape.
    EXPECT_EQ(p.asked, (std::vector<int>{30, 81, 0}));
    EXPECT_EQ(g.find("image").size() + g.find("imageIn").size(), 0u);
    EXPECT_TRUE(p.m_offBoard);
}

TEST(PiecePictures, AnimalsSoldiersSokobanMinesAndFlags)
{
    struct Case {
        int kind;
        STONE stone;
        STONE_TYPE type;
        int box;
        char const* picture;
    };
    const Case cases[] = {
        {4, 0, 0, 40, "dog"},     {4, 1, 0, 40, "cat"},      {5, 0, 0, 40, "musketeer"}, {5, 1, 0, 40, "soldier"},
        {6, 0, 0, 40, "sokoban"}, {6, 1, 0, 40, "treasure"}, {0, 0, 2, 40, "mine0"},     {0, 1, 2, 24, "mine1"},
        {0, 0, 2, 16, "mine2"},   {0, 0, 3, 30, "flag0"},    {8, 1, 3, 17, "flag1"},     {0, 3, 3, 16, "flag2"},
    };
    for (Case const& c : cases) {
        PaintScope s(gameOf(c.kind));
        TablePainter p;
        EXPECT_EQ(p.picture(c.type, c.stone, c.box, c.box), c.picture) << c.kind << " " << c.stone;
    }
}

TEST(PiecePictures, ColourOrderSwapsTheSides)
{
    PaintScope s(gameOf(2));
    s.game().m_blackFirst = false;
    TablePainter p;
    EXPECT_EQ(p.picture(9, 0, 40, 40), "chess0/11");
    EXPECT_EQ(p.picture(9, 1, 40, 40), "chess0/10");
    s.game().m_pieceFamily = BaseGame::PIECES_SHAPES;
    GCall marked = p.draw(0, 4, 40, 40);  // drawn as side 1's marked stone
    EXPECT_TRUE(sameColors(marked, g_curStyle->m_stone[1]));
    EXPECT_EQ(marked.borderWidth, 2);
}

// Every game drawn with the chess pictures draws the side it names White with the white
// pictures.
TEST(PiecePictures, TheSideNamedWhiteHasTheWhitePictures)
{
    PaintScope s(gameOf(2));
    TablePainter p;
    int games = 0;
    for (int i = 0; BaseGame::m_pGames[i]; ++i) {
        BaseGame const& g = *BaseGame::m_pGames[i];
        if (g.m_pieceFamily != 2)
            continue;
        ++games;
        s.game().m_blackFirst = g.m_blackFirst;
        for (STONE side : {STONE(0), STONE(1)}) {
            const bool white = std::string(g.getStoneName(side)) == "White";
            // The kings' slots: 10 white, 11 black.
            EXPECT_EQ(p.picture(9, side, 40, 40), white ? "chess0/10" : "chess0/11")
                << g.m_gameCode << " side " << int(side) << " named " << g.getStoneName(side);
        }
    }
    EXPECT_GT(games, 4) << "chess and the Camelot family at least";
}

TEST(PieceShapes, SqueezeSidesKingsAndClosedCells)
{
    PaintScope s(gameOf(0));
    TablePainter p;
    BoardColorScheme const& st = *g_curStyle;
    // The box shrinks by a quarter; a turning piece narrows by the squeeze.
    GCall e = p.draw(0, 1, 40, 40);
    EXPECT_EQ(e.args, (std::vector<int>{185, 185, 30, 30}));
    EXPECT_TRUE(sameColors(e, st.m_stone[1]));
    EXPECT_EQ(p.draw(0, 1, 40, 40, 10).args, (std::vector<int>{190, 185, 20, 30}));
    EXPECT_EQ(p.draw(0, 1, 40, 40, 30).args[2], 0);
    // A side-0 king carries an inner disc of side 1's colour; a side-1 king none.
    p.graphics.reset();
    p.painter.drawStone(&p.graphics, 1, 0, 200, 200, 40, 40, 0);
    auto discs = p.graphics.find("ellipse");
    ASSERT_EQ(discs.size(), 2u);
    EXPECT_TRUE(sameColors(discs[0], st.m_stone[0]));
    EXPECT_EQ(discs[1].args, (std::vector<int>{193, 193, 15, 15}));
    EXPECT_TRUE(sameColors(discs[1], st.m_stone[1]));
    p.graphics.reset();
    p.painter.drawStone(&p.graphics, 1, 1, 200, 200, 40, 40, 0);
    EXPECT_EQ(p.graphics.find("ellipse").size(), 1u);
    // Marked stones get a frame of 2 while drawn only.
    EXPECT_EQ(p.draw(0, 5, 40, 40).borderWidth, 2);
    EXPECT_EQ(st.m_stone[1].m_borderWidth, 0);
    // Type 34 is neutral whatever the side; a closed cell a rectangle; stone 11 a full block.
    EXPECT_TRUE(sameColors(p.draw(34, 0, 40, 40), st.m_neutral));
    GCall closed = p.draw(0, 3, 40, 40);
    EXPECT_EQ(closed.op, "fill");
    EXPECT_EQ(closed.args, (std::vector<int>{185, 185, 30, 30}));
    GCall eleven = p.draw(0, 11, 40, 40);
    EXPECT_EQ(eleven.args, (std::vector<int>{180, 180, 40, 41}));
    EXPECT_TRUE(sameColors(eleven, st.m_stone11));
    // Nothing for a free cell, an empty box or other stones.
    EXPECT_TRUE(p.draw(0, 2, 40, 40).op.empty());
    EXPECT_TRUE(p.draw(0, 0, 0, 40).op.empty());
    EXPECT_TRUE(p.draw(0, 6, 40, 40).op.empty());
}

TEST(PieceShapes, NothingWithoutAGame)
{
    BaseGame* const before = XBase::me()->getGame();
    XBase::me()->setGame(nullptr);
    TablePainter p;
    EXPECT_TRUE(p.draw(9, 0, 40, 40).op.empty());
    XBase::me()->setGame(before);
}

}  // namespace
