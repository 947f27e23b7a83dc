// What the board widget shows, seen as a person sees it: the picture of a board does not
// depend on what was drawn before it.
#include <QGroupBox>
#include <QImage>
#include <QLabel>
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
    window().setPrompt(0, "Do move: e1-g1", "computer.png");  // the tallest icon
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
