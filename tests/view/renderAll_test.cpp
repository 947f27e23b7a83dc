// Every board kind 0 to 14 in all six schemes, offscreen into images, with the real picture
// set: each picture the painter reaches for must be loaded.
#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "paintFixture.h"
#include "view/helperBoard.h"

namespace {

// Records like the test surface and notes every picture that is missing or empty.
class CheckingSurface : public zutest::RecordingGraphics {
public:
    using zutest::RecordingGraphics::drawImage;
    using zutest::RecordingGraphics::drawRectangle;

    // The overrides that take a picture note it first and then let the base class record the call
    // as usual.
    void drawRectangle(int x, int y, int w, int h, mylb::MyBaseImage const& image) override
    {
        check(&image);
        zutest::RecordingGraphics::drawRectangle(x, y, w, h, image);
    }
    void drawImage(mylb::MyBaseImage* image, int x, int y) override
    {
        check(image);
        zutest::RecordingGraphics::drawImage(image, x, y);
    }
    void drawImage(mylb::MyBaseImage* image, int x, int y, int w, int h) override
    {
        check(image);
        zutest::RecordingGraphics::drawImage(image, x, y, w, h);
    }
    std::vector<std::string> missing;
    // Counts drawing calls, not distinct pictures, and includes the calls whose picture is
    // missing.
    int pictures = 0;

private:
    void check(mylb::MyBaseImage const* image)
    {
        // The cast gives null both for a null pointer and for an image of another class, so either
        // one is reported as missing.
        auto const* picture = dynamic_cast<MyImage const*>(image);
        if (!picture || picture->isNull())
            missing.push_back(image ? image->m_name : std::string("(null)"));
        ++pictures;
    }
};

// One row of the table below. The trailing defaults let a row leave out the hexagon sizes and the
// play rows. types must not be empty, because gameFor() takes its first element.
struct KindSetup {
    int kind;
    int rows, cols;
    int pieceKind;
    std::vector<STONE_TYPE> types;  // put on the board for both sides
    int hexShort = 0, hexLong = 0;
    int firstRow = -1, lastRow = -1;
};

// Both ends are included: range(4, 9) gives the six types 4, 5, 6, 7, 8 and 9.
std::vector<STONE_TYPE> range(int a, int b)
{
    std::vector<STONE_TYPE> out;
    for (int t = a; t <= b; ++t)
        out.push_back(t);
    return out;
}

// Values are positional. Kind 2 writes two zeros for the hexagon sizes only to reach its play rows
// 1 and 8, and kind 8 has no rows or columns but hexagon rows of 5 and 9.
std::vector<KindSetup> setups()
{
    return {
        {0, 8, 8, 2, range(4, 9)},   {1, 8, 8, 1, {0, 1}},       {2, 10, 10, 1, {0, 1}, 0, 0, 1, 8},
        {3, 9, 9, 3, range(12, 25)}, {4, 15, 15, 0, {0, 1, 34}}, {5, 19, 19, 0, {0, 1}},
        {6, 8, 8, 4, {0}},           {7, 8, 8, 0, {2, 3}},       {8, 0, 0, 1, {0, 1}, 5, 9},
        {9, 8, 8, 6, {0}},           {10, 9, 9, 0, {0, 1}},      {11, 10, 9, 7, range(26, 32)},
        {12, 9, 9, 2, {4, 6}},       {13, 7, 7, 5, {0}},         {14, 7, 7, 0, {0, 1}},
    };
}

std::unique_ptr<PaintGame> gameFor(KindSetup const& k, int style)
{
    auto g = k.kind == 8 ? PaintGame::hexagon(8, k.hexShort, k.hexLong)
                         : std::make_unique<PaintGame>(k.kind, k.rows, k.cols);
    g->m_pieceFamily = k.pieceKind;
    g->m_pieceSet = style;
    g->m_firstPlayRow = k.firstRow;
    g->m_lastPlayRow = k.lastRow;
    g->m_moveKind = BaseGame::MOVES_FROM_TO;
    g->m_stoneInfo = true;
    g->m_infoType = k.types.front();
    return g;
}

// Pieces of every listed type for both sides, a captured piece for the checkers kinds, a
// selection and a last move.
void position(PaintScope& s, KindSetup const& k)
{
    BaseBoard& b = s.board();
    int n = 0;
    // Every third cell gets a piece; n % 2 picks the side and n / 2 the type. For kind 0, n = 5
    // lands on cell 15 as side 1 with types[2], which is 6. The loop also stops when the cells run
    // out.
    for (int i = 0; i < b.m_count && n < 2 * static_cast<int>(k.types.size()); i += 3, ++n) {
        CELL& c = b.m_cells[i];
        c.m_stone = c.m_drawnStone = n % 2;
        c.m_type = c.m_drawnType = k.types[static_cast<size_t>(n / 2)];
    }
    // Only the drawn fields change here, so these two cells show something other than their
    // logical stone.
    if (k.pieceKind == 1 && b.m_count > 10) {
        b.m_cells[b.m_count - 2].m_drawnStone = 7;
        b.m_cells[b.m_count - 1].m_drawnStone = 8;
        b.m_cells[b.m_count - 1].m_drawnType = 1;
    }
    // These point into the board's own cells; the PaintScope destructor clears them.
    b.m_from = &b.m_cells[1];
    b.m_to = &b.m_cells[b.m_count / 2];
    s.lastMove(2, b.m_count / 3);
}

TEST(RenderAllKinds, EveryKindInEverySchemeWithoutAMissingPicture)
{
    const int sizes[] = {360, 640, 980};
    int frame = 0;
    for (KindSetup const& k : setups()) {
        // Sizes rotate with the kinds: kind 0 is drawn at 360, kind 1 at 640, kind 2 at 980 and
        // kind 3 at 360 again.
        const int size = sizes[frame++ % 3];
        PaintScope s(gameFor(k, 0), size, size);
        ASSERT_TRUE(s.ok());
        position(s, k);
        HelperBoard painter(96.0);  // after the scope: the schemes keep their tiles
        for (int scheme = 0; scheme < STYLE_COUNT; ++scheme) {
            SCOPED_TRACE("kind " + std::to_string(k.kind) + " scheme " + std::to_string(scheme));
            selectStyle(scheme);
            // Piece sets 0 to 2 repeat over the schemes, and odd schemes number the rows from the
            // top, so one pass varies both.
            s.game().m_pieceSet = scheme % 3;
            s.board().setRowStartFromTop(scheme % 2 == 1);

            // Into an image through the Qt surface.
            QImage image(size, size, QImage::Format_ARGB32);
            image.fill(Qt::black);
            {
                // The inner block ends the painter before the image is read below.
                QPainter qp(&image);
                qp.setRenderHint(QPainter::Antialiasing, true);
                painter.paint(&qp, QRect(0, 0, size, size));
            }
            // Samples every seventh pixel in both directions, 52 by 52 at size 360. A blank or
            // nearly flat drawing would not reach more than 20 colours.
            std::set<QRgb> colours;
            for (int y = 0; y < size; y += 7)
                for (int x = 0; x < size; x += 7)
                    colours.insert(image.pixel(x, y));
            EXPECT_GT(colours.size(), 20u);
            EXPECT_EQ(painter.boardMode(), BOARD_MODE_BOARD);

            // The same drawing on a surface that checks every picture.
            CheckingSurface check;
            check.m_width = check.m_height = size;
            painter.set(&check);
            painter.draw({0, size - 1, 0, size - 1});
            // The message is evaluated only on failure, when the list has an element, so front()
            // is never called on an empty one.
            EXPECT_TRUE(check.missing.empty()) << check.missing.front();
            // For these piece kinds at least one picture call per listed type is required; the
            // other kinds have no minimum.
            if (k.pieceKind >= 2 && k.pieceKind <= 7) {
                EXPECT_GE(check.pictures, static_cast<int>(k.types.size()));
            }
        }
    }
}

}  // namespace
