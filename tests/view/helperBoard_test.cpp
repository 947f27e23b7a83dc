// The painter's picture set against the picture manifest and the compiled resources, its
// tables and tiles, the line factor by screen density, the checkers hook and the release of
// every picture at the end.
#include <QFile>
#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "imageManifest.h"
#include "paintFixture.h"
#include "view/helperBoard.h"

namespace {

struct ManifestLine {
    std::string group, name, path;
    bool absent = false;
};

// The manifest's entries of the painter's own groups, A to I.
std::vector<ManifestLine> painterLoadsOfTheManifest()
{
    std::vector<ManifestLine> out;
    // The length test is needed beside the range: as a string "AB" also lies between "A" and "I".
    for (const viewtest::ManifestEntry& e : viewtest::readImageManifest())
        if (e.group.size() == 1 && e.group >= "A" && e.group <= "I")
            out.push_back({e.group.toStdString(), e.name.toStdString(), e.path.toStdString(), e.absent});
    return out;
}

TEST(PictureSet, EveryLoadIsInTheManifestAndTheResources)
{
    HelperBoard painter(96.0);
    const auto manifest = painterLoadsOfTheManifest();
    auto const& loads = painter.loads();
    // Stops here on a mismatch, because the loop indexes both lists with the same i; load order is
    // part of the check.
    ASSERT_EQ(loads.size(), manifest.size());
    EXPECT_EQ(loads.size(), 494u);
    int absent = 0;
    for (size_t i = 0; i < loads.size(); ++i) {
        SCOPED_TRACE("load " + std::to_string(i) + " " + loads[i].name);
        EXPECT_EQ(loads[i].name, manifest[i].name);
        EXPECT_EQ(loads[i].path, manifest[i].path);
        const bool inResources = QFile::exists(QString::fromStdString(loads[i].path));
        EXPECT_EQ(inResources, !manifest[i].absent);
        // An absent picture still has an image object, only a null one, so the pointer is checked
        // before it is used.
        ASSERT_NE(loads[i].image, nullptr);
        EXPECT_EQ(loads[i].image->isNull(), manifest[i].absent);
        absent += manifest[i].absent ? 1 : 0;
        // Every name leads to a picture; a name given twice to the later one.
        EXPECT_NE(mylb::MyBaseImage::findMyImage(loads[i].name), nullptr);
    }
    // Only the three board textures forest, winter and orange do without.
    EXPECT_EQ(absent, 3);
}

TEST(PictureSet, NamesGivenTwiceAndShortNames)
{
    HelperBoard painter(96.0);
    // The name mine.png is loaded from the mine folder first and from :/images later; the registry
    // answers with the later one, while m_mineImages[0] keeps the earlier.
    auto* mineIcon = static_cast<MyImage*>(mylb::MyBaseImage::findMyImage("mine.png"));
    ASSERT_NE(mineIcon, nullptr);
    EXPECT_EQ(mineIcon->path(), ":/images/mine.png");
    auto* minePiece = static_cast<MyImage*>(painter.m_mineImages[0]);
    EXPECT_EQ(minePiece->path(), ":/images/mine/mine.png");
    EXPECT_NE(minePiece, mineIcon);
    auto path = [](char const* name) {
        auto* image = static_cast<MyImage*>(mylb::MyBaseImage::findMyImage(name));
        return image ? image->path() : std::string("none");
    };
    EXPECT_EQ(path("gk"), ":/images/shogi/gk.png");
    EXPECT_EQ(path("gk_e"), ":/images/shogi/gk_e.png");
    EXPECT_EQ(path("gka"), ":/images/shogi/alfaerie/gk_a.png");
    EXPECT_EQ(path("folder_open.png"), ":/images/open_box.png");
    EXPECT_EQ(path("face_lose.png"), ":/images/face_sad.png");
    EXPECT_EQ(path("n16.png"), ":/images/n/n16.png");
    EXPECT_EQ(path("green_light"), ":/images/schemes/forest//light.png");
    EXPECT_FALSE(static_cast<MyImage*>(mylb::MyBaseImage::findMyImage("green_light"))->isNull());
}

TEST(PictureSet, EveryTableSlotHoldsALoadedPicture)
{
    HelperBoard painter(96.0);
    // All tables go into one flat list, so that each slot can be checked for a picture and,
    // through the set, for being shared with another slot.
    std::vector<mylb::MyBaseImage*> tables;
    for (auto& row : painter.m_chessImages)
        tables.insert(tables.end(), std::begin(row), std::end(row));
    for (auto& row : painter.m_checkersImages)
        tables.insert(tables.end(), std::begin(row), std::end(row));
    for (auto& row : painter.m_checkersKilledImages)
        tables.insert(tables.end(), std::begin(row), std::end(row));
    for (auto& row : painter.m_shogiImages)
        tables.insert(tables.end(), std::begin(row), std::end(row));
    tables.insert(tables.end(), std::begin(painter.m_xiangqiImages), std::end(painter.m_xiangqiImages));
    tables.insert(tables.end(), std::begin(painter.m_mineImages), std::end(painter.m_mineImages));
    tables.insert(tables.end(), std::begin(painter.m_flagImages), std::end(painter.m_flagImages));
    for (auto* single : {painter.m_musketeerImage, painter.m_soldierImage, painter.m_dogImage, painter.m_catImage,
                         painter.m_sokobanImage, painter.m_treasureImage})
        tables.push_back(single);
    // 48 is four chess sets of 12, each 28 is seven checkers sizes of 4, 140 is five shogi sets of
    // 28, 70 is seven xiangqi kinds in ten looks; then three mines with three flags, and the six
    // single pictures.
    EXPECT_EQ(tables.size(), 48u + 28u + 28u + 140u + 70u + 6u + 6u);
    std::set<mylb::MyBaseImage*> distinct;
    for (auto* entry : tables) {
        ASSERT_NE(entry, nullptr);
        EXPECT_FALSE(static_cast<MyImage*>(entry)->isNull()) << static_cast<MyImage*>(entry)->path();
        distinct.insert(entry);
    }
    EXPECT_EQ(distinct.size(), tables.size());
    // A few tables by their files.
    auto file = [](mylb::MyBaseImage* image) { return static_cast<MyImage*>(image)->path(); };
    EXPECT_EQ(file(painter.m_chessImages[1][3]), ":/images/chess/45/b_bishop.png");
    // Slot 1 of a killed row is the black king and slot 3 the white one, whereas in the load order
    // both kings come after both men.
    EXPECT_EQ(file(painter.m_checkersKilledImages[6][3]), ":/images/checkers/xxhuge/checker_king_white_killed.png");
    EXPECT_EQ(file(painter.m_checkersKilledImages[1][1]), ":/images/checkers/tiny/checker_king_black_killed.png");
    // Within a set the index is twice the kind's place in the load order, plus 1 for the s
    // picture: pn is kind 13, giving 27, and b is kind 6, giving 13 in the next line.
    EXPECT_EQ(file(painter.m_shogiImages[3][27]), ":/images/shogi/72/spn_e.png");
    EXPECT_EQ(file(painter.m_shogiImages[4][13]), ":/images/shogi/alfaerie/sb_a.png");
    // Ten pictures a kind: general is kind 6 and b_alfaerie look 9, so 69; advisor is kind 1 and
    // b_china_small look 3, so 13.
    EXPECT_EQ(file(painter.m_xiangqiImages[69]), ":/images/xiangqi/xiangqi_general_b_alfaerie.png");
    EXPECT_EQ(file(painter.m_xiangqiImages[13]), ":/images/xiangqi/xiangqi_advisor_b_china_small.png");
    EXPECT_EQ(file(painter.m_flagImages[2]), ":/images/mine/flag_tiny.png");
}

TEST(PictureSet, SchemeTiles)
{
    HelperBoard painter(96.0);
    auto name = [](mylb::MyBaseImage* image) { return image ? image->m_name : std::string("none"); };
    // A scheme without a background file leaves m_tileBoard null, written here as "none"; the rows
    // follow the order of g_styleTable.
    const char* const expected[6][3] = {
        {"desert_dark", "desert_light", "desert_background"},
        {"green_dark", "green_light", "none"},
        {"winter_dark", "winter_light", "none"},
        {"orange_dark", "orange_light", "none"},
        {"sea_dark", "sea_light", "sea_background"},
        {"wood_dark", "wood_light", "wood_background"},
    };
    for (int id = 0; id < STYLE_COUNT; ++id) {
        EXPECT_EQ(name(g_styleTable[id]->m_tileA), expected[id][0]);
        EXPECT_EQ(name(g_styleTable[id]->m_tileB), expected[id][1]);
        EXPECT_EQ(name(g_styleTable[id]->m_tileBoard), expected[id][2]);
    }
}

// The factor steps from 1 to 2 exactly at 192 and does not grow further at 288.
TEST(PictureSet, LineFactorByScreenDensity)
{
    EXPECT_EQ(HelperBoard(191.9).m_lineFactor, 1);
    EXPECT_EQ(HelperBoard(192.0).m_lineFactor, 2);
    EXPECT_EQ(HelperBoard(288.0).m_lineFactor, 2);
}

TEST(PictureSet, CheckersHook)
{
    HelperBoard painter(96.0);
    PaintScope s(std::make_unique<PaintGame>(1, 8, 8));
    QImage canvas(200, 200, QImage::Format_ARGB32);
    canvas.fill(Qt::white);
    QPainter qp(&canvas);
    painter.surface().m_pPainter = &qp;
    painter.set(&painter.surface());
    // A false result tells the caller that the piece was not handled as a checkers piece; here 2,
    // 3 and 9 are refused while 0, 1 and 8 are taken.
    EXPECT_FALSE(painter.drawCheckers(&painter.surface(), 2, 0, 100, 100, 40, 40));
    EXPECT_FALSE(painter.drawCheckers(&painter.surface(), 3, 0, 100, 100, 40, 40));
    EXPECT_FALSE(painter.drawCheckers(&painter.surface(), 9, 0, 100, 100, 40, 40));
    EXPECT_TRUE(painter.drawCheckers(&painter.surface(), 8, 1, 100, 100, 40, 40));
    ASSERT_NE(MyCheckersImage::oKingKilled.pixmap(), nullptr);
    EXPECT_EQ(MyCheckersImage::oKingKilled.pixmap()->width(), 30);
    // Beyond the left edge: nothing drawn, still a checkers piece.
    EXPECT_TRUE(painter.drawCheckers(&painter.surface(), 0, 0, 14, 100, 40, 40));
    EXPECT_TRUE(painter.drawCheckers(&painter.surface(), 1, 0, 150, 150, 40, 40));
    // Painting must be finished before the pixels are read, and the surface must not keep a
    // pointer to this local painter.
    qp.end();
    painter.surface().m_pPainter = nullptr;
    bool leftEdge = false, drawn = false;
    // Looks only left of x 30, which the piece at 100 with its width of 40 does not reach; any
    // colour here would come from the one at 14.
    for (int y = 80; y < 120; ++y)
        for (int x = 0; x < 30; ++x)
            leftEdge |= canvas.pixelColor(x, y) != QColor(Qt::white);
    for (int y = 130; y < 170; ++y)
        drawn |= canvas.pixelColor(150, y) != QColor(Qt::white);
    EXPECT_FALSE(leftEdge);
    EXPECT_TRUE(drawn);
    // On a surface that is not a Qt one nothing is drawn, but the piece is still handled.
    zutest::RecordingGraphics rec;
    painter.set(&rec);
    EXPECT_TRUE(painter.drawCheckers(&rec, 0, 1, 100, 100, 40, 40));
    EXPECT_TRUE(rec.calls.empty());
}

TEST(PictureSet, EveryPictureIsReleasedWithThePainter)
{
    // Loaded outside the painter, to show that its end releases pictures it did not load itself.
    MyImage own;
    own.load("window-own-picture", ":/images/chess/w_king.png");
    ASSERT_FALSE(own.isNull());
    {
        HelperBoard painter(96.0);
        MyCheckersImage::xMan.setSize(40, 40);
    }
    // Released but still registered: the picture data are gone, while the name still leads to this
    // object, as the last check shows.
    EXPECT_TRUE(own.isNull());
    EXPECT_EQ(MyCheckersImage::xMan.pixmap(), nullptr);
    // The painter's own pictures left the registry with it; the tiles are cleared.
    EXPECT_EQ(mylb::MyBaseImage::findMyImage("gk"), nullptr);
    // The style is global and outlives the painter, so a tile pointer kept here would point to a
    // destroyed picture.
    EXPECT_EQ(g_desert.m_tileA, nullptr);
    EXPECT_EQ(mylb::MyBaseImage::findMyImage("window-own-picture"), &own);
}

TEST(PictureSet, ReportsTheBoardModeThroughItsHook)
{
    HelperBoard painter(96.0);
    std::vector<BoardMode> modes;
    painter.m_onNewMode = [&](BoardMode m) { modes.push_back(m); };
    PaintScope s(std::make_unique<PaintGame>(6, 8, 8));
    QImage canvas(300, 300, QImage::Format_ARGB32);
    QPainter qp(&canvas);
    painter.paint(&qp, QRect(0, 0, 300, 300));
    // The second paint has the same mode, so the hook is not called again; the expected list holds
    // one entry.
    painter.paint(&qp, QRect(0, 0, 300, 300));
    EXPECT_EQ(modes, (std::vector<BoardMode>{BOARD_MODE_BOARD}));
}

}  // namespace
