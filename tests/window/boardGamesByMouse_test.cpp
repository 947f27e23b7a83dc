// A person plays the placement and two-part games with the mouse: an Amazons turn (the
// queen move, then the arrow of the amazon that moved, already chosen), a five-in-a-row
// stone with the opening rule's marks, and an Othello disc that turns a run.
#include <QLabel>
#include <QTest>

#include <algorithm>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "base/myMessages.h"
#include "engine/cell.h"
#include "engine/games/amazons/amazons.h"
#include "engine/games/camelot/camelot.h"
#include "engine/zu.h"
#include "mouseFixture.h"
#include "namedCell.h"
#include "startedCore.h"
#include "view/widgetBoard.h"

namespace {

using windowtest::cellNamed;

class BoardGamesByMouse : public MouseWindowTest {};

}  // namespace

TEST_F(BoardGamesByMouse, AnAmazonsTurnIsTheQueenMoveThenItsArrow)
{
    Amazons& game = g_ZU.m_amazons;
    choose(game);
    CELL* d1 = cellNamed("d1");
    CELL* d7 = cellNamed("d7");
    CELL* d9 = cellNamed("d9");
    ASSERT_TRUE(d1 && d7 && d9);
    click(d1);
    EXPECT_EQ(d7->m_available, CELL_AVAILABLE) << "the queen's targets are marked";
    click(d7);
    click(d7);
    EXPECT_EQ(engine().m_moveIndex, 1);
    EXPECT_EQ(d7->m_stone, 0);
    EXPECT_EQ(engine().m_side, 0) << "the same side shoots";
    EXPECT_EQ(board().m_from, d7) << "the amazon that moved is chosen for its arrow";
    EXPECT_EQ(cellNamed("g2")->m_available, CELL_NOT_AVAILABLE) << "no other amazon's lines";
    click(d9);
    click(d9);
    EXPECT_EQ(engine().m_moveIndex, 2);
    EXPECT_EQ(d9->m_stone, STONE_CLOSED);
    EXPECT_EQ(engine().m_side, 1);
    EXPECT_TRUE(game.stateAgrees());
}

TEST_F(BoardGamesByMouse, AFiveInARowStoneGoesWhereTheOpeningRuleAllows)
{
    choose(g_ZU.m_gomoku);
    CELL* corner = cellNamed("a1");
    CELL* centre = cellNamed("h8");
    ASSERT_TRUE(corner && centre);
    click(corner);
    click(corner);
    EXPECT_EQ(engine().m_moveIndex, 0);
    EXPECT_EQ(board().prompt(), mylb::getMessage(MSG_CELL_IS_NOT_AVAILABLE));
    click(centre);
    click(centre);
    EXPECT_EQ(engine().m_moveIndex, 1);
    EXPECT_EQ(centre->m_stone, 0);
}

TEST_F(BoardGamesByMouse, AnOthelloDiscTurnsTheRunItCloses)
{
    choose(g_ZU.m_othello);
    CELL* d3 = cellNamed("d3");
    CELL* d4 = cellNamed("d4");
    ASSERT_TRUE(d3 && d4);
    ASSERT_EQ(d4->m_stone, 1);
    click(d3);
    click(d3);
    EXPECT_EQ(engine().m_moveIndex, 1);
    EXPECT_EQ(d3->m_stone, 0);
    EXPECT_EQ(d4->m_stone, 0) << "the enclosed disc is turned";
}

// A click on one of Annexation's blocked corners says the cell is not available (it is not
// an occupied cell to be told to choose an empty one instead); on a disc it says to choose an
// empty cell.
TEST_F(BoardGamesByMouse, AnAnnexationBlockIsNotAvailableAndADiscNotEmpty)
{
    choose(g_ZU.m_annexation);
    CELL* corner = &board().m_cells[0];
    ASSERT_EQ(corner->m_stone, STONE_OFF_BOARD);
    click(corner);
    drain();
    EXPECT_EQ(engine().m_moveIndex, 0);
    EXPECT_EQ(board().prompt(), mylb::getMessage(MSG_CELL_IS_NOT_AVAILABLE));
    CELL* disc = nullptr;
    for (int i = 0; i < board().m_count && !disc; ++i)
        if (board().m_cells[i].m_stone == 0 || board().m_cells[i].m_stone == 1)
            disc = &board().m_cells[i];
    ASSERT_TRUE(disc);
    click(disc);
    drain();
    EXPECT_EQ(engine().m_moveIndex, 0);
    EXPECT_EQ(board().prompt(), mylb::getMessage(MSG_MUST_SELECT_EMPTY_CELL));
}

namespace {

// The playing square of that name: on boards whose other squares share the numbers of their
// neighbours (10 x 10 draughts), the one of the colour the pieces stand on.
CELL* squareNamed(char const* name)
{
    BaseBoard& b = *XBase::me()->m_pBoard;
    int parity = -1;
    for (int i = 0; i < b.m_count && parity < 0; ++i)
        if (b.m_cells[i].m_stone == 0 || b.m_cells[i].m_stone == 1)
            parity = (b.m_cells[i].m_row + b.m_cells[i].m_col) % 2;
    BaseGame* g = XBase::me()->getGame();
    for (int i = 0; i < b.m_count; ++i) {
        std::stringstream out;
        b.m_cells[i].toString(out, g->m_notation);
        if (out.str() == name && (b.m_cells[i].m_row + b.m_cells[i].m_col) % 2 == parity)
            return &b.m_cells[i];
    }
    return nullptr;
}

}  // namespace

// A plain move refused while a capture is compulsory says why, in checkers of the 8 x 8 and
// the 10 x 10 boards, by drag and by clicks; a target refused for another reason says only
// that it is refused.
TEST_F(BoardGamesByMouse, ARefusedPlainMoveSaysThatACaptureIsCompulsory)
{
    struct Case {
        BaseGame* game;
        char const* opening[4];    // two moves by drag: from, to, from, to
        char const* plain[2];      // then a plain move of the side that must capture
        char const* elsewhere[2];  // from the start, a target no piece of the mover reaches
    } cases[] = {
        {&g_ZU.m_russianCheckers, {"c3", "d4", "f6", "e5"}, {"a3", "b4"}, {"c3", "c5"}},
        {&g_ZU.m_internationalCheckers, {"32", "28", "19", "23"}, {"31", "27"}, {"32", "22"}},
    };
    auto drag = [](char const* from, char const* to) {
        CELL* a = squareNamed(from);
        CELL* b = squareNamed(to);
        ASSERT_TRUE(a && b) << from << "-" << to;
        QTest::mousePress(&widget(), Qt::LeftButton, {}, centre(a));
        QTest::mouseRelease(&widget(), Qt::LeftButton, {}, centre(b));
        drain();
    };
    const std::string refused = "Square is not available";
    for (Case const& c : cases) {
        SCOPED_TRACE(c.game->m_displayName);
        choose(*c.game);
        drag(c.elsewhere[0], c.elsewhere[1]);
        EXPECT_EQ(engine().m_moveIndex, 0);
        EXPECT_EQ(board().prompt(), refused);
        drag(c.opening[0], c.opening[1]);
        drag(c.opening[2], c.opening[3]);
        ASSERT_EQ(engine().m_moveIndex, 2);
        drag(c.plain[0], c.plain[1]);
        EXPECT_EQ(engine().m_moveIndex, 2);
        EXPECT_EQ(board().prompt(), refused + ": a capture is compulsory");
        board().setPrompt(-1, false, 0);
        click(squareNamed(c.plain[0]));
        click(squareNamed(c.plain[1]));
        drain();
        EXPECT_EQ(engine().m_moveIndex, 2);
        EXPECT_EQ(board().prompt(), refused + ": a capture is compulsory");
    }
}

namespace {

std::string nameOf(CELL const* c)
{
    std::stringstream out;
    c->toString(out, XBase::me()->getGame()->m_notation);
    return out.str();
}

// The men of the current game's start position (the first piece of its set-up): their
// letters in position strings, and the start position without them (the other pieces, such
// as captains, staying where they start).
struct Men {
    char own = 'x', other = 'o';
    std::string others;
};

Men menOnBoard()
{
    BaseBoard& b = *XBase::me()->m_pBoard;
    const STONE_TYPE man = XBase::me()->getGame()->m_firstSetupType;
    Men men;
    b.saveToString(men.others, 0);
    for (int i = b.m_count - 1; i >= 0; --i) {
        CELL const& c = b.m_cells[i];
        char& at = men.others[static_cast<std::size_t>(i) + 1];
        if (c.m_type == man && (c.m_stone == 0 || c.m_stone == 1)) {
            (c.m_stone == 0 ? men.own : men.other) = at;
            at = '.';
        }
    }
    return men;
}

// A position of the current game with the first side to move: its men on `own`, the
// second side's on `other`, the pieces other than men where they start.
void setPosition(std::vector<CELL*> const& own, std::vector<CELL*> const& other, Men const& men)
{
    std::string setup = men.others;
    for (CELL* c : own)
        setup[static_cast<std::size_t>(c->m_index) + 1] = men.own;
    for (CELL* c : other)
        setup[static_cast<std::size_t>(c->m_index) + 1] = men.other;
    XBase::me()->movesFromString("", setup, "", XBase::me()->getGame()->m_notation, true);
}

// A capture of two pieces in a row along one line of the board: the piece, the two pieces
// it takes and the cells it lands on; a second piece of the mover and a spare piece of the
// other side stand far from the line.
struct Chain {
    CELL* piece = nullptr;
    CELL* taken[2] = {};
    CELL* land[2] = {};
    CELL* second = nullptr;
    CELL* spare = nullptr;
    Men men;
};

int distance(CELL const* a, CELL const* b) { return std::abs(a->m_row - b->m_row) + std::abs(a->m_col - b->m_col); }

// The first chain, over the cells and directions of the board, that the current game plays
// as a capture going on after its first jump (found by playing that jump).
Chain findChain(BaseBoard& b, XEngine& e, BaseGame& g)
{
    const Men men = menOnBoard();
    auto open = [&](CELL const* c) { return c && men.others[static_cast<std::size_t>(c->m_index) + 1] == '.'; };
    STONE starting[MAX_CELLS];
    for (int i = 0; i < b.m_count; ++i)
        starting[i] = b.m_cells[i].m_stone;
    for (int i = 0; i < b.m_count; ++i) {
        for (int d = 0; d < 8; ++d) {
            Chain c;
            c.piece = &b.m_cells[i];
            CELL* at = c.piece;
            bool straight = open(at);
            for (int k = 0; k < 2 && straight; ++k) {
                c.taken[k] = at->m_next[d];
                c.land[k] = c.taken[k] ? c.taken[k]->m_next[d] : nullptr;
                at = c.land[k];
                straight = open(c.taken[k]) && open(c.land[k]);
            }
            if (!straight)
                continue;
            const std::vector<CELL*> line = {c.piece, c.taken[0], c.land[0], c.taken[1], c.land[1]};
            // Far from the line, on cells where the side's pieces stand at the start (where
            // a man may stand): the spare far from the piece, the second piece from both.
            auto farthest = [&](STONE side, auto near) {
                CELL* best = nullptr;
                for (int j = 0, most = -1; j < b.m_count; ++j) {
                    CELL* s = &b.m_cells[j];
                    const bool off = std::find(line.begin(), line.end(), s) == line.end();
                    if (off && open(s) && starting[j] == side && near(s) > most) {
                        most = near(s);
                        best = s;
                    }
                }
                return best;
            };
            c.spare = farthest(1, [&](CELL* s) { return distance(s, c.piece); });
            c.second = farthest(0, [&](CELL* s) {
                return std::min({distance(s, c.piece), distance(s, c.land[1]), distance(s, c.spare)});
            });
            if (!c.spare || !c.second)
                continue;
            c.men = men;
            setPosition({c.piece, c.second}, {c.taken[0], c.taken[1], c.spare}, men);
            if (e.m_side != 0 || g.m_gameOver)
                continue;
            const MoveCode code = e.doMove(MOVE_CLASSIFY, c.land[0], c.piece);
            if (code == MOVE_AGAIN)
                return c;
        }
    }
    return Chain();
}

}  // namespace

// A capture that goes on over several jumps, in every family that has one (the checkers
// engines, the Camelot family, Gray and Blue): after the first
// jump the selection is cleared and the prompt names the piece to click again; a click on
// the next target with no piece chosen says the same (not that the target is refused); a
// plain move then is refused with the piece named; the piece clicked again shows its next
// jump, which two clicks play. Before the first jump, a plain move is refused because a
// capture is compulsory.
TEST_F(BoardGamesByMouse, ACaptureThatGoesOnNamesThePieceToClickAgain)
{
    for (BaseGame* g : std::vector<BaseGame*>{&g_ZU.m_russianCheckers, &g_ZU.m_turkishCheckers,
                                              &g_ZU.m_internationalCheckers, &g_ZU.m_canadaCheckers, &g_ZU.m_hexDame,
                                              &g_ZU.m_camette, &g_ZU.m_camelot, &g_ZU.m_chivalry, &g_ZU.m_grayBlue}) {
        SCOPED_TRACE(g->m_displayName);
        choose(*g);
        const Chain c = findChain(board(), engine(), *g);
        ASSERT_TRUE(c.piece) << "a capture of two in a row";
        setPosition({c.piece, c.second}, {c.taken[0], c.taken[1], c.spare}, c.men);
        (void)widget().grab();
        const std::string again = " on " + nameOf(c.land[0]) + " again: it must jump on";

        // A plain move while a capture is compulsory.
        CELL* step = nullptr;
        for (int d = 0; d < 8 && !step; ++d)
            if (c.second->m_next[d] && c.second->m_next[d]->isFree())
                step = c.second->m_next[d];
        ASSERT_TRUE(step);
        drag(c.second, step);
        EXPECT_EQ(engine().m_moveIndex, 0);
        EXPECT_NE(board().prompt().find(": a capture is compulsory"), std::string::npos) << board().prompt();

        drag(c.piece, c.land[0]);
        ASSERT_EQ(engine().m_moveIndex, 1);
        ASSERT_EQ(engine().m_side, 0);
        EXPECT_EQ(board().m_from, nullptr) << "the selection is cleared after the step";
        EXPECT_EQ(board().prompt().rfind("Select your ", 0), 0u) << board().prompt();
        EXPECT_NE(board().prompt().find(again), std::string::npos) << board().prompt();

        click(c.land[1]);
        drain();
        EXPECT_EQ(engine().m_moveIndex, 1);
        EXPECT_EQ(board().prompt().rfind("Select your ", 0), 0u) << board().prompt();
        EXPECT_NE(board().prompt().find(again), std::string::npos) << board().prompt();

        drag(c.second, step);
        EXPECT_EQ(engine().m_moveIndex, 1);
        EXPECT_NE(board().prompt().find(": the piece on " + nameOf(c.land[0]) + " must jump on"), std::string::npos)
            << board().prompt();

        click(c.land[0]);
        drain();
        EXPECT_EQ(board().m_from, c.land[0]);
        EXPECT_EQ(c.land[1]->m_available, CELL_AVAILABLE) << "the next jump is marked";
        click(c.land[1]);
        click(c.land[1]);
        drain();
        EXPECT_EQ(engine().m_moveIndex, 2);
        EXPECT_EQ(c.land[1]->m_stone, 0);
    }
}

// The case as it was met: Russian checkers, men on c3 and a1 against d4, f6 and a7.
TEST_F(BoardGamesByMouse, ARussianManJumpsOnFromTheSquareItReached)
{
    choose(g_ZU.m_russianCheckers);
    setPosition({cellNamed("c3"), cellNamed("a1")}, {cellNamed("d4"), cellNamed("f6"), cellNamed("a7")}, menOnBoard());
    (void)widget().grab();
    click(cellNamed("c3"));
    click(cellNamed("e5"));
    click(cellNamed("e5"));
    drain();
    ASSERT_EQ(engine().m_moveIndex, 1);
    const std::string prompt = "Select your piece on e5 again: it must jump on";
    EXPECT_EQ(board().prompt(), prompt);
    EXPECT_EQ(window().m_pPromptLabel->text().toStdString(), prompt) << "the status bar says it";
    click(cellNamed("g7"));
    drain();
    EXPECT_EQ(board().prompt(), prompt);
    EXPECT_EQ(engine().m_moveIndex, 1);
}

// A Camelot game won by a man stepping into the other side's castle says so on its
// game-over page, in the games of the family whose castles are one cell.
TEST_F(BoardGamesByMouse, ACastleWonByAStepIsToldOnTheGameOverPage)
{
    for (BaseGame* g : std::vector<BaseGame*>{&g_ZU.m_camette, &g_ZU.m_cam}) {
        SCOPED_TRACE(g->m_displayName);
        choose(*g);
        // The first side's pieces as they start but its men; of the second side's, only the
        // man placed below.
        Men men = menOnBoard();
        for (int i = 0; i < board().m_count; ++i)
            if (board().m_cells[i].m_stone == 1)
                men.others[static_cast<std::size_t>(i) + 1] = '.';
        // The second side's castle, and a cell beside it for a man of the first side.
        auto* camette = dynamic_cast<CamelotBase<1>*>(g);
        auto* cam = dynamic_cast<CamelotBase<2>*>(g);
        CELL* castle = camette ? camette->m_castle[1][0] : cam ? cam->m_castle[1][0] : nullptr;
        ASSERT_TRUE(castle);
        CELL* step = nullptr;
        for (CELL* n : castle->m_next)
            if (n && !step && men.others[static_cast<std::size_t>(n->m_index) + 1] == '.')
                step = n;
        ASSERT_TRUE(step);
        // A man of the other side on the free cell farthest from the man that none of the
        // first side's pieces could take.
        std::vector<CELL*> far(1, nullptr);
        auto isFree = [&](CELL const* c) { return men.others[static_cast<std::size_t>(c->m_index) + 1] == '.'; };
        for (int i = 0, most = 2; i < board().m_count; ++i) {
            CELL* c = &board().m_cells[i];
            bool reached = c == castle || !isFree(c);
            for (CELL* n : c->m_next)
                reached = reached || (n && (n == step || (!isFree(n) && n->m_stone == 0)));
            if (!reached && distance(c, step) > most) {
                most = distance(c, step);
                far[0] = c;
            }
        }
        ASSERT_TRUE(far[0]);
        setPosition({step}, far, men);
        (void)widget().grab();
        drag(step, castle);
        ASSERT_EQ(engine().m_moveIndex, 1);
        ASSERT_TRUE(g->m_gameOver);
        std::string page = mylb::getText("end_text");
        core().decode(page);
        EXPECT_NE(page.find("The game was won by reaching the castle."), std::string::npos) << page;
    }
}
