// What the board widget shows, seen as a person sees it: the picture of a board does not
// depend on what was drawn before it.
#include <QImage>
#include <QTest>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/cell.h"
#include "engine/games/camelot/camelot.h"
#include "engine/zu.h"
#include "mouseFixture.h"
#include "namedCell.h"
#include "view/widgetBoard.h"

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
    std::vector<BaseGame*> games = {&g_ZU.m_xiangqi, &g_ZU.m_shogi, &g_ZU.m_sokoban, &g_ZU.m_knightTour, &g_cam,
                                    &g_ZU.m_hexDame};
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
