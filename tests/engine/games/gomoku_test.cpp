// The five-in-a-row family: winning rows (exactly five where the rules say so), Renju's
// fouls of the first player, captures and capture wins, the opening restrictions, draws by
// the board, the openings, menus and sub codes, and computer-against-computer games.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include <QFile>

#include "base/myMessages.h"
#include "boardGameTestUtil.h"
#include "engine/games/gomoku/gomoku.h"
#include "engine/openingFile.h"
#include "engine/zu.h"

using gametest::board;
using gametest::engine;
using gametest::GameScope;

namespace {

using Cells = std::vector<std::pair<int, int>>;

// A position string of the game's board: the side to move and the stones at (row, column).
std::string positionOf(int size, char side, Cells const& x, Cells const& o)
{
    std::string s(1 + size * size, '.');
    s[0] = side;
    for (auto [r, c] : x)
        s[1 + r * size + c] = 'x';
    for (auto [r, c] : o)
        s[1 + r * size + c] = 'o';
    return s;
}

int at(int r, int c, int size = 15) { return r * size + c; }

std::string stateOf(GomokuBase const& g)
{
    return std::to_string(g.captured(0)) + "/" + std::to_string(g.captured(1)) + "/" + std::to_string(g.turns()) + "/" +
           std::to_string(g.freeCells()) + "/" + std::to_string(g.key());
}

}  // namespace

// Renju's first player may not make two threes, two fours or an overline with one stone;
// a five wins whatever else the stone makes; the second player may do all of these.
TEST(GomokuRules, RenjuFoulsOfTheFirstPlayer)
{
    Renju& game = g_ZU.m_renju;
    GameScope scope(game);
    struct Case {
        char const* what;
        Cells stones;  // of the side to move
        std::pair<int, int> play;
        GomokuBase::Foul foul;
        MoveCode code;      // for side 0
        Cells others = {};  // stones of the other side
    };
    const Case cases[] = {
        {"double three", {{7, 5}, {7, 6}, {5, 7}, {6, 7}}, {7, 7}, GomokuBase::DOUBLE_THREE, MOVE_REJECTED},
        {"double three with a broken three",
         {{7, 5}, {7, 6}, {4, 7}, {5, 7}},
         {7, 7},
         GomokuBase::DOUBLE_THREE,
         MOVE_REJECTED},
        {"double four",
         {{7, 4}, {7, 5}, {7, 6}, {4, 7}, {5, 7}, {6, 7}},
         {7, 7},
         GomokuBase::DOUBLE_FOUR,
         MOVE_REJECTED},
        {"double four on one line", {{7, 3}, {7, 5}, {7, 6}, {7, 9}}, {7, 7}, GomokuBase::DOUBLE_FOUR, MOVE_REJECTED},
        {"overline", {{7, 2}, {7, 3}, {7, 4}, {7, 6}, {7, 7}}, {7, 5}, GomokuBase::OVERLINE, MOVE_REJECTED},
        {"four and three", {{7, 4}, {7, 5}, {7, 6}, {5, 7}, {6, 7}}, {7, 7}, GomokuBase::NO_FOUL, MOVE_DONE},
        {"threes closed at one end are no threes",
         {{7, 5}, {7, 6}, {5, 7}, {6, 7}},
         {7, 7},
         GomokuBase::NO_FOUL,
         MOVE_DONE,
         {{7, 4}, {4, 7}}},
        // A three is open only when a point that makes it a straight four is no foul itself.
        {"a three whose straight four is an overline point is no three",
         {{7, 5}, {7, 6}, {5, 7}, {6, 7}, {3, 8}, {4, 8}, {5, 8}, {6, 8}, {8, 8}},
         {7, 7},
         GomokuBase::NO_FOUL,
         MOVE_DONE,
         {{7, 3}}},
        {"the same three once that point makes five",
         {{7, 5}, {7, 6}, {5, 7}, {6, 7}, {3, 8}, {4, 8}, {5, 8}, {6, 8}},
         {7, 7},
         GomokuBase::DOUBLE_THREE,
         MOVE_REJECTED,
         {{7, 3}}},
        {"a three whose straight four is a double three is no three",
         {{7, 5}, {7, 6}, {5, 7}, {6, 7}, {5, 8}, {6, 8}, {5, 6}},
         {7, 7},
         GomokuBase::NO_FOUL,
         MOVE_DONE,
         {{7, 3}}},
        {"the same three once that point is a four and one three",
         {{7, 5}, {7, 6}, {5, 7}, {6, 7}, {5, 8}, {6, 8}},
         {7, 7},
         GomokuBase::DOUBLE_THREE,
         MOVE_REJECTED,
         {{7, 3}}},
        {"a three whose only four would end in an overline is no three",
         {{7, 2}, {7, 5}, {7, 6}, {5, 7}, {6, 7}},
         {7, 7},
         GomokuBase::NO_FOUL,
         MOVE_DONE,
         {{7, 9}}},
        {"the same three with room for exactly five",
         {{7, 5}, {7, 6}, {5, 7}, {6, 7}},
         {7, 7},
         GomokuBase::DOUBLE_THREE,
         MOVE_REJECTED,
         {{7, 9}}},
        {"two fours on one line where one would be an overline are one four",
         {{7, 3}, {7, 4}, {7, 6}, {7, 9}, {7, 10}, {7, 11}},
         {7, 7},
         GomokuBase::NO_FOUL,
         MOVE_DONE},
        {"an overline with two fours",
         {{7, 2}, {7, 3}, {7, 4}, {7, 6}, {7, 7}, {4, 5}, {5, 5}, {6, 5}, {4, 2}, {5, 3}, {6, 4}},
         {7, 5},
         GomokuBase::OVERLINE,
         MOVE_REJECTED},
        {"five and an overline at once",
         {{7, 3}, {7, 4}, {7, 5}, {7, 6}, {3, 7}, {4, 7}, {5, 7}, {6, 7}, {8, 7}},
         {7, 7},
         GomokuBase::NO_FOUL,
         MOVE_WON},
        {"five with a double three",
         {{7, 3}, {7, 4}, {7, 5}, {7, 6}, {5, 7}, {6, 7}, {5, 5}, {6, 6}},
         {7, 7},
         GomokuBase::NO_FOUL,
         MOVE_WON},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        // A far stone of the other side keeps the count of stones plausible.
        Cells others = {{0, 0}, {0, 14}, {14, 0}};
        others.insert(others.end(), c.others.begin(), c.others.end());
        ASSERT_TRUE(scope.setPosition(positionOf(15, 'x', c.stones, others)));
        CELL* cell = board().cell(at(c.play.first, c.play.second));
        EXPECT_EQ(game.foulOf(*cell, 0), c.foul);
        if (c.foul != GomokuBase::NO_FOUL) {
            bool listed = false;
            for (GAMEMOVE const& m : scope.listed())
                listed = listed || m.to == cell->m_index;
            EXPECT_FALSE(listed) << "a foul is never among the computer's moves";
        }
        board().setPrompt(-1, false, 0);
        EXPECT_EQ(scope.play(cell->m_index), c.code);
        if (c.foul != GomokuBase::NO_FOUL) {
            EXPECT_EQ(board().prompt(), GomokuBase::foulText(c.foul)) << "a person is told the foul";
        }
        // The second player may do the same.
        ASSERT_TRUE(scope.setPosition(positionOf(15, 'o', others, c.stones)));
        EXPECT_EQ(game.foulOf(*board().cell(at(c.play.first, c.play.second)), 1), GomokuBase::NO_FOUL);
        const MoveCode second = scope.play(at(c.play.first, c.play.second));
        EXPECT_TRUE(second == MOVE_DONE || second == MOVE_WON) << second;
        if (c.foul == GomokuBase::OVERLINE) {
            EXPECT_EQ(second, MOVE_WON) << "the second player's overline wins";
        }
    }
}

// The class of a stone on a free point, by the rows it makes: a table of lines drawn on
// row 7 from column 3 ('*' the point, x the side to move), with stones added off the line.
TEST(GomokuClasses, LinePatternsGiveTheirClass)
{
    Gomoku& game = g_ZU.m_gomoku;
    GameScope scope(game);
    struct Case {
        char const* line;
        Cells more;  // further stones of x
        int cls;
    };
    const Case cases[] = {
        {"oxxxx*.", {}, 41},                        // five
        {"oxxx*xx", {}, 1},                         // six: an overline, which does not win here
        {".xxx*..", {}, 26},                        // straight four
        {".x.xx*..", {}, 27},                       // four with a gap, both ends free
        {"oxxx*..", {}, 5},                         // four with one free end
        {"oxx.x*..", {}, 25},                       // the same with a gap
        {"..xx*..", {}, 13},                        // open three
        {"..x.x*..", {}, 12},                       // open three with a gap
        {"oxx*..o", {}, 0},                         // a three without room for five
        {"..xx*..", {{5, 7}, {6, 7}}, 19},          // two open threes
        {".xxx*..", {{5, 7}, {6, 7}}, 38},          // straight four and open three
        {"oxxx*..", {{5, 7}, {6, 7}}, 20},          // four and three
        {"oxxx*..", {{4, 7}, {5, 7}, {6, 7}}, 21},  // two fours (the column closed by o)
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.line);
        Cells x = c.more, o = {{0, 0}, {14, 14}, {3, 7}};
        int star = -1;
        for (int k = 0; c.line[k]; ++k) {
            const int col = 3 + k;
            if (c.line[k] == 'x')
                x.push_back({7, col});
            else if (c.line[k] == 'o')
                o.push_back({7, col});
            else if (c.line[k] == '*')
                star = at(7, col);
        }
        // The other side to move first keeps the far stones harmless; then x lists.
        ASSERT_TRUE(scope.setPosition(positionOf(15, 'x', x, o)));
        scope.listed();
        EXPECT_EQ(board().cell(star)->m_rowType[0], c.cls);
    }
}

// The classes order the list: with an own straight four to make, only the points that make
// it; against the other side's open three, its ends and no quiet point.
TEST(GomokuClasses, ThreatsAndAnswersDecideTheList)
{
    Gomoku& game = g_ZU.m_gomoku;
    GameScope scope(game);
    ASSERT_TRUE(scope.setPosition(positionOf(15, 'x', {{7, 6}, {7, 7}, {7, 8}, {2, 2}}, {{10, 4}, {10, 9}, {12, 12}})));
    std::vector<int> cells;
    for (GAMEMOVE const& m : scope.listed())
        cells.push_back(m.to);
    std::sort(cells.begin(), cells.end());
    EXPECT_EQ(cells, (std::vector<int>{at(7, 5), at(7, 9)}));

    ASSERT_TRUE(scope.setPosition(positionOf(15, 'x', {{2, 2}, {12, 12}, {2, 12}}, {{7, 6}, {7, 7}, {7, 8}})));
    cells.clear();
    for (GAMEMOVE const& m : scope.listed())
        cells.push_back(m.to);
    EXPECT_NE(std::find(cells.begin(), cells.end(), at(7, 5)), cells.end());
    EXPECT_NE(std::find(cells.begin(), cells.end(), at(7, 9)), cells.end());
    EXPECT_EQ(std::find(cells.begin(), cells.end(), at(5, 7)), cells.end()) << "a quiet point is no answer";
    EXPECT_EQ(std::find(cells.begin(), cells.end(), at(2, 3)), cells.end());
}

// In Pente a five whose stones can be captured is class 8, and still wins when played.
TEST(GomokuClasses, ACapturableFiveStillWins)
{
    Pente& game = g_ZU.m_pente;
    GameScope scope(game);
    auto p = [](int r, int c) { return at(r, c, 19); };
    // x's (7,4) and (8,4) can be taken by o at (9,4).
    ASSERT_TRUE(scope.setPosition(
        positionOf(19, 'x', {{7, 3}, {7, 4}, {7, 5}, {7, 6}, {8, 4}, {1, 1}}, {{7, 2}, {6, 4}, {17, 17}})));
    const std::vector<GAMEMOVE> list = scope.listed();
    EXPECT_EQ(board().cell(p(7, 7))->m_rowType[0], 8);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].to, p(7, 7));
    EXPECT_EQ(scope.play(p(7, 7)), MOVE_WON);
}

// Five in a row wins in every variant; a longer row wins only where the rules say so.
TEST(GomokuRules, FiveInARowWinsAndOverlinesAsTheRulesSay)
{
    struct Case {
        GomokuBase* game;
        bool overlineWins;  // for the first player
    };
    const Case cases[] = {
        {&g_ZU.m_gomoku, false}, {&g_ZU.m_renju, false}, {&g_ZU.m_pente, true}, {&g_ZU.m_kPente, true}};
    for (Case const& c : cases) {
        GomokuBase& game = *c.game;
        SCOPED_TRACE(game.className());
        GameScope scope(game);
        const int n = board().m_rows;
        const Cells far = {{0, 0}, {0, n - 1}, {n - 1, 0}, {n - 1, n - 1}};
        // Five: four in a column and the fifth placed.
        ASSERT_TRUE(scope.setPosition(positionOf(n, 'x', {{3, 5}, {4, 5}, {5, 5}, {6, 5}}, far)));
        EXPECT_EQ(scope.play(at(7, 5, n)), MOVE_WON);
        EXPECT_EQ(board().cell(at(3, 5, n))->m_stone, 4) << "the winning row is marked";
        // Five on a diagonal, the placed stone in its middle.
        ASSERT_TRUE(scope.setPosition(positionOf(n, 'x', {{2, 2}, {3, 3}, {5, 5}, {6, 6}}, far)));
        EXPECT_EQ(scope.play(at(4, 4, n)), MOVE_WON);
        // Six.
        ASSERT_TRUE(scope.setPosition(positionOf(n, 'x', {{7, 2}, {7, 3}, {7, 4}, {7, 6}, {7, 7}}, far)));
        const MoveCode six = scope.play(at(7, 5, n));
        if (c.overlineWins)
            EXPECT_EQ(six, MOVE_WON);
        else
            EXPECT_NE(six, MOVE_WON);
    }
    // Gomoku's option: with overlines winning (the sub code's bit 64) six wins too.
    Gomoku& gomoku = g_ZU.m_gomoku;
    const int code = gomoku.getSubCode();
    gomoku.setSubCode(GomokuBase::OVERLINE_BIT | 1);
    {
        GameScope scope(gomoku);
        ASSERT_TRUE(scope.setPosition(positionOf(15, 'x', {{7, 2}, {7, 3}, {7, 4}, {7, 6}, {7, 7}}, {{0, 0}})));
        EXPECT_EQ(scope.play(at(7, 5)), MOVE_WON);
    }
    EXPECT_EQ(gomoku.getSubCode(), 65);
    gomoku.setSubCode(code);
    EXPECT_EQ(gomoku.getSubCode(), code);
}

// A capture removes exactly a run of two (Keryo-Pente: two or three) enemy stones closed by
// the placed stone and an own stone; ten captured stones win Pente, fifteen Keryo-Pente.
TEST(GomokuRules, CapturesAndCaptureWins)
{
    {
        Pente& game = g_ZU.m_pente;
        GameScope scope(game);
        ASSERT_TRUE(scope.setPosition(
            positionOf(19, 'x', {{9, 9}, {5, 5}, {5, 9}}, {{9, 10}, {9, 11}, {5, 6}, {5, 7}, {5, 8}, {6, 9}})));
        EXPECT_EQ(scope.play(at(9, 12, 19)), MOVE_DONE);
        EXPECT_EQ(board().cell(at(9, 10, 19))->m_stone, STONE_FREE);
        EXPECT_EQ(board().cell(at(9, 11, 19))->m_stone, STONE_FREE);
        EXPECT_EQ(game.captured(0), 2);
        EXPECT_EQ(game.getStoneInfo(0), 2) << "the info line shows the captured stones";
        EXPECT_TRUE(game.stateAgrees());
        // A run of three is not taken in Pente, nor a single stone.
        ASSERT_TRUE(scope.setPosition(positionOf(19, 'o', {{5, 6}, {5, 7}, {5, 8}, {6, 9}}, {{5, 5}, {5, 9}, {9, 9}})));
        EXPECT_EQ(scope.play(at(5, 10, 19)), MOVE_DONE);
        EXPECT_EQ(board().cell(at(5, 6, 19))->m_stone, 0);
        EXPECT_EQ(game.captured(1), 0);
    }
    // One stone closing five pairs at once: ten stones, the win in Pente.
    const Cells pairsO = {{7, 8}, {7, 9}, {7, 6}, {7, 5}, {8, 7}, {9, 7}, {6, 7}, {5, 7}, {8, 8}, {9, 9}};
    const Cells closersX = {{7, 10}, {7, 4}, {10, 7}, {4, 7}, {10, 10}};
    {
        Pente& game = g_ZU.m_pente;
        GameScope scope(game);
        ASSERT_TRUE(scope.setPosition(positionOf(19, 'x', closersX, pairsO)));
        EXPECT_EQ(scope.play(at(7, 7, 19)), MOVE_WON);
        EXPECT_EQ(game.captured(0), 10);
    }
    {
        // Keryo-Pente takes runs of three as well; fifteen win.
        KPente& game = g_ZU.m_kPente;
        GameScope scope(game);
        ASSERT_TRUE(scope.setPosition(positionOf(15, 'x', {{7, 11}, {7, 3}, {11, 7}, {3, 7}, {11, 11}},
                                                 {{7, 8},
                                                  {7, 9},
                                                  {7, 10},
                                                  {7, 6},
                                                  {7, 5},
                                                  {7, 4},
                                                  {8, 7},
                                                  {9, 7},
                                                  {10, 7},
                                                  {6, 7},
                                                  {5, 7},
                                                  {4, 7},
                                                  {8, 8},
                                                  {9, 9},
                                                  {10, 10}})));
        EXPECT_EQ(scope.play(at(7, 7)), MOVE_WON);
        EXPECT_EQ(game.captured(0), 15);
        ASSERT_TRUE(scope.setPosition(positionOf(15, 'x', closersX, pairsO)));
        EXPECT_EQ(scope.play(at(7, 7)), MOVE_DONE) << "ten stones do not win Keryo-Pente";
        EXPECT_EQ(game.captured(0), 10);
    }
    {
        // Gomoku and Renju capture nothing.
        Gomoku& game = g_ZU.m_gomoku;
        GameScope scope(game);
        ASSERT_TRUE(scope.setPosition(positionOf(15, 'x', {{7, 10}}, {{7, 8}, {7, 9}})));
        EXPECT_EQ(scope.play(at(7, 7)), MOVE_DONE);
        EXPECT_EQ(board().cell(at(7, 8))->m_stone, 1);
    }
}

// The first stone goes on the centre; with the tournament rule the second touches it and the
// third lies outside the 5 x 5 square round it (the extended rule also keeps it off the
// centre's row and column); Pente's second stone may go anywhere.
TEST(GomokuRules, OpeningRestrictions)
{
    Gomoku& game = g_ZU.m_gomoku;
    const int code = game.getSubCode();
    GameScope scope(game);
    auto available = [] {
        std::vector<int> cells;
        for (int i = 0; i < board().m_count; ++i)
            if (board().m_cells[i].m_stone == STONE_FREE && board().m_cells[i].m_available == CELL_AVAILABLE)
                cells.push_back(i);
        return cells;
    };
    EXPECT_EQ(available(), std::vector<int>{at(7, 7)});
    EXPECT_EQ(scope.play(at(0, 0)), MOVE_REJECTED);
    ASSERT_EQ(scope.play(at(7, 7)), MOVE_DONE);
    EXPECT_EQ(available().size(), 8u);
    EXPECT_EQ(scope.play(at(7, 9)), MOVE_REJECTED);
    ASSERT_EQ(scope.play(at(6, 8)), MOVE_DONE);
    EXPECT_EQ(available().size(), 225u - 25u);
    EXPECT_EQ(scope.play(at(9, 9)), MOVE_REJECTED);
    EXPECT_EQ(scope.play(at(7, 10)), MOVE_DONE);
    EXPECT_EQ(available().size(), 225u - 3u) << "then every free point";

    game.setSubCode(2);
    scope.start();
    scope.play(at(7, 7));
    scope.play(at(8, 8));
    EXPECT_EQ(scope.play(at(7, 10)), MOVE_REJECTED) << "three steps along the centre's row";
    EXPECT_EQ(scope.play(at(3, 7)), MOVE_REJECTED);
    EXPECT_EQ(scope.play(at(4, 10)), MOVE_DONE);
    game.setSubCode(code);

    Pente& pente = g_ZU.m_pente;
    GameScope penteScope(pente);
    ASSERT_EQ(penteScope.play(at(9, 9, 19)), MOVE_DONE);
    EXPECT_EQ(penteScope.play(at(0, 18, 19)), MOVE_DONE) << "Pente's second stone anywhere";
}

// Filling the last free point without a row draws, in play between persons (no move list
// was ever made) as in a set-up position.
TEST(GomokuRules, TheLastPointDrawsByTheBoard)
{
    Gomoku& game = g_ZU.m_gomoku;
    GameScope scope(game);
    // Pairs of columns alternating, shifted every row: no row of five anywhere.
    std::string pos(1 + 225, '.');
    pos[0] = 'x';
    int xs = 0, os = 0;
    for (int r = 0; r < 15; ++r)
        for (int c = 0; c < 15; ++c) {
            const bool x = (c / 2 + r) % 2 == 0;
            pos[1 + at(r, c)] = x ? 'x' : 'o';
            (x ? xs : os) += 1;
        }
    // Free the last point of a stone of the side to move.
    int last = 224;
    while (pos[1 + last] != 'x')
        --last;
    pos[1 + last] = '.';
    ASSERT_TRUE(scope.setPosition(pos));
    EXPECT_EQ(game.freeCells(), 1);
    EXPECT_EQ(scope.play(last), MOVE_DRAWN);
    EXPECT_TRUE(game.m_gameOver);
}

// A set-up position gives the computer its candidates: the block of the enemy's four.
TEST(GomokuRules, ASetUpPositionHasItsCandidatesAndItsAnswers)
{
    Gomoku& game = g_ZU.m_gomoku;
    GameScope scope(game);
    ASSERT_TRUE(scope.setPosition(positionOf(15, 'x', {{2, 2}, {12, 12}, {2, 12}}, {{7, 3}, {7, 4}, {7, 5}, {7, 6}})));
    const std::vector<GAMEMOVE> list = scope.listed();
    ASSERT_FALSE(list.empty());
    for (GAMEMOVE const& m : list)
        EXPECT_TRUE(m.to == at(7, 2) || m.to == at(7, 7)) << "only the two blocks: " << m.to;
    engine().search(2);
    ASSERT_NE(board().m_to, nullptr);
    EXPECT_TRUE(board().m_to->m_index == at(7, 2) || board().m_to->m_index == at(7, 7));
    // Its own four is played before any block.
    ASSERT_TRUE(
        scope.setPosition(positionOf(15, 'x', {{2, 2}, {2, 3}, {2, 4}, {2, 5}}, {{7, 3}, {7, 4}, {7, 5}, {7, 6}})));
    const std::vector<GAMEMOVE> win = scope.listed();
    ASSERT_EQ(win.size(), 1u);
    EXPECT_TRUE(win[0].to == at(2, 1) || win[0].to == at(2, 6));
}

// A stored option is taken only as one of the offered values.
TEST(GomokuRules, SubCodesAndMenus)
{
    mylb::loadMessages();
    Gomoku& game = g_ZU.m_gomoku;
    const int code = game.getSubCode();
    game.setSubCode(2);
    EXPECT_EQ(game.getSubCode(), 2);
    game.setSubCode(7);
    EXPECT_EQ(game.getSubCode(), 2) << "no tournament rule 7: kept";
    game.setSubCode(-5);
    EXPECT_EQ(game.getSubCode(), 2);
    game.setSubCode(GomokuBase::OVERLINE_BIT);
    EXPECT_EQ(game.getSubCode(), GomokuBase::OVERLINE_BIT);
    EXPECT_TRUE(game.m_overlineWins);
    game.setSubCode(code);
    Pente& pente = g_ZU.m_pente;
    const int penteCode = pente.getSubCode();
    pente.setSubCode(GomokuBase::OVERLINE_BIT | 2);
    EXPECT_EQ(pente.getSubCode(), penteCode) << "the overline bit belongs to Gomoku alone";
    EXPECT_TRUE(pente.m_overlineWins);

    GameScope scope(game);
    MyMenuP* menu = game.getGameMenu();
    ASSERT_NE(menu, nullptr);
    ASSERT_GE(menu->m_count, 3);
    MyMenuP* rules = menu->m_items[1].m_submenu;
    ASSERT_NE(rules, nullptr);
    ASSERT_EQ(rules->m_count, 5);
    EXPECT_EQ(rules->m_items[0].m_label, mylb::getMessage(MSG_NO_LIMITATION));
    EXPECT_EQ(rules->m_items[2].m_label, std::string("G-") + game.m_displayName);
    EXPECT_TRUE(rules->m_items[1].m_selected);
    scope.play(at(7, 7));
    EXPECT_EQ(game.onCommand(0, &rules->m_items[0]), BaseGame::COMMAND_DONE);
    EXPECT_EQ(game.getSubCode(), 0);
    EXPECT_EQ(engine().m_moveIndex, 0) << "a changed rule starts a new game";
    EXPECT_TRUE(rules->m_items[0].m_selected);
    MyMenuP* overline = menu->m_items[2].m_submenu;
    ASSERT_NE(overline, nullptr);
    EXPECT_EQ(game.onCommand(0, &overline->m_items[0]), BaseGame::COMMAND_DONE);
    EXPECT_TRUE(game.m_overlineWins);
    EXPECT_EQ(game.onCommand(0, &overline->m_items[1]), BaseGame::COMMAND_DONE);
    EXPECT_FALSE(game.m_overlineWins);
    game.setSubCode(code);

    MyMenuP* penteMenu = pente.getGameMenu();
    MyMenuP* notation = penteMenu->m_items[2].m_submenu;
    ASSERT_NE(notation, nullptr);
    EXPECT_EQ(notation->m_items[1].m_label, "as LxRy");
    EXPECT_EQ(pente.onCommand(0, &notation->m_items[1]), BaseGame::COMMAND_DONE);
    EXPECT_EQ(pente.m_notation, 2);
    EXPECT_EQ(pente.onCommand(0, &notation->m_items[0]), BaseGame::COMMAND_DONE);
    EXPECT_EQ(pente.m_notation, 0);
    EXPECT_EQ(pente.onCommand(0, nullptr), BaseGame::COMMAND_NOT_MINE);
}

// Renju's 24 openings, in their order, on the cells their steps from the centre give, and
// each replayed legally.
TEST(GomokuOpenings, RenjuOpeningsLandOnTheirCells)
{
    Renju& game = g_ZU.m_renju;
    GameScope scope(game);
    const std::vector<std::pair<std::string, Cells>> expected = {
        {"Chosei", {{7, 7}, {6, 8}, {5, 9}, {5, 7}}}, {"Kyogetsu", {{7, 7}, {6, 8}, {6, 9}}},
        {"Kosei", {{7, 7}, {6, 8}, {7, 9}}},          {"Suigetsu", {{7, 7}, {6, 8}, {8, 9}}},
        {"Ryusei", {{7, 7}, {6, 8}, {8, 9}}},         {"Ungetsu", {{7, 7}, {6, 8}, {7, 8}}},
        {"Hogetsu", {{7, 7}, {6, 8}, {8, 8}}},        {"Rangetsu", {{7, 7}, {6, 8}, {9, 8}}},
        {"Gingetsu", {{7, 7}, {6, 8}, {8, 7}}},       {"Myojo", {{7, 7}, {6, 8}, {9, 7}}},
        {"Shagetsu", {{7, 7}, {6, 8}, {8, 6}}},       {"Meigetsu", {{7, 7}, {6, 8}, {9, 6}}},
        {"Kansei", {{7, 7}, {6, 7}, {5, 7}}},         {"Keigetsu", {{7, 7}, {6, 7}, {5, 8}}},
        {"Sosei", {{7, 7}, {6, 7}, {5, 9}}},          {"Kagetsu", {{7, 7}, {6, 7}, {8, 8}}},
        {"Zangetsu", {{7, 7}, {6, 7}, {6, 9}}},       {"Ugetsu", {{7, 7}, {6, 7}, {7, 8}}},
        {"kinsei", {{7, 7}, {6, 7}, {7, 9}}},         {"Shogetsu", {{7, 7}, {6, 7}, {8, 7}}},
        {"Kyugetsu", {{7, 7}, {6, 7}, {8, 8}}},       {"Shingetsu", {{7, 7}, {6, 7}, {8, 9}}},
        {"Zuisei", {{7, 7}, {6, 7}, {9, 7}}},         {"Sangetsu", {{7, 7}, {6, 7}, {9, 8}}},
    };
    ASSERT_EQ(game.m_openings.size(), expected.size());
    auto it = game.m_openings.begin();
    for (auto const& [name, cells] : expected) {
        Opening& opening = *it++;
        SCOPED_TRACE(name);
        EXPECT_EQ(opening.m_name, name);
        EXPECT_EQ(opening.m_notation, 2);
        opening.load(board(), game);
        ASSERT_EQ(opening.m_gameMoves.size(), cells.size());
        scope.start();
        for (std::size_t i = 0; i < cells.size(); ++i) {
            EXPECT_EQ(opening.m_gameMoves[i].to, at(cells[i].first, cells[i].second));
            EXPECT_NE(scope.play(opening.m_gameMoves[i].to), MOVE_REJECTED) << "move " << i;
        }
    }
    // The book is offered whatever notation is shown.
    game.setNotation(2);
    scope.start();
    EXPECT_NE(game.getNextMoveFromOpening(), nullptr);
    game.setNotation(0);
}

// The Pente openings file: every line replayed legally under the tournament rule.
TEST(GomokuOpenings, PenteOpeningsReplayLegally)
{
    mylb::loadMessages();
    Pente& game = g_ZU.m_pente;
    game.m_displayName = mylb::getMessage(game.m_name);  // the file is named after it
    GameScope scope(game);
    game.m_openings.clear();
    ASSERT_TRUE(zu::loadOpeningFromResource(game, nullptr));
    ASSERT_EQ(game.m_openings.size(), 16u);
    for (Opening& opening : game.m_openings) {
        SCOPED_TRACE(opening.m_name);
        EXPECT_EQ(opening.m_notation, 2);
        opening.load(board(), game);
        ASSERT_GE(opening.m_gameMoves.size(), 3u);
        scope.start();
        for (GAMEMOVE const& m : opening.m_gameMoves)
            EXPECT_EQ(scope.play(m.to), MOVE_DONE);
    }
    game.m_openings.clear();
    game.m_openingsLoaded = false;
}

// The computer plays every variant against itself at levels 1 and 3 to a legal end; every
// search leaves the board, the kept counts and key, the stack, the move index and the side
// as they were.
class GomokuSelfPlay : public ::testing::TestWithParam<std::tuple<int, int>> {};

TEST_P(GomokuSelfPlay, PlaysToAnEnd)
{
    GomokuBase* games[] = {&g_ZU.m_gomoku, &g_ZU.m_renju, &g_ZU.m_pente, &g_ZU.m_kPente};
    GomokuBase* game = games[std::get<0>(GetParam())];
    SCOPED_TRACE(game->className());
    GameScope scope(*game);
    engine().m_useOpenings = false;
    auto legal = [&](int from, int to) { return from < 0 && game->isLegal(*board().cell(to), engine().m_side); };
    const gametest::SelfPlayResult r = gametest::selfPlay(
        *game, std::get<1>(GetParam()), [&] { return stateOf(*game); }, legal, [&] { return game->stateAgrees(); });
    ASSERT_FALSE(HasFailure());
    EXPECT_TRUE(r.code == MOVE_WON || r.code == MOVE_DRAWN) << r.code << " after " << r.moves;
}

INSTANTIATE_TEST_SUITE_P(VariantsAndLevels, GomokuSelfPlay,
                         ::testing::Combine(::testing::Range(0, 3), ::testing::Values(1, 2, 3)));
// Keryo-Pente's search follows its threats and near capture wins much further: a whole
// game at level 3 takes over a minute, so it is played at levels 1 and 2.
INSTANTIATE_TEST_SUITE_P(KeryoPente, GomokuSelfPlay, ::testing::Combine(::testing::Values(3), ::testing::Values(1, 2)));

// ---------------------------------------------------------------------------------------
// Move counts against a plain reference: the rules written again on an array of points,
// every free point tried, minus the opening limits and Renju's fouls of the first player.

namespace {

struct RefRules {
    bool overlineWins[2];  // whether five or more wins, by side (else exactly five)
    int captureMin = 0, captureMax = 0, capturesToWin = 0;
    int opening = 0;  // 0 none; 1 the second stone next to the centre, the third outside the
                      // 5 x 5 square; 2 the third stone alone outside the square
    bool fouls = false;
};

class RefGame {
public:
    RefGame(int size, RefRules const& rules, std::string const& position)
        : n(size), rules(rules), b(size * size, -1)
    {
        for (int i = 0; i < n * n; ++i) {
            const char c = position.empty() ? '.' : position[1 + i];
            b[i] = c == 'x' ? 0 : c == 'o' ? 1 : -1;
            turns += b[i] >= 0;
        }
    }

    std::uint64_t perft(int side, int depth)
    {
        if (depth == 0)
            return 1;
        std::uint64_t total = 0;
        for (int p = 0; p < n * n; ++p) {
            if (!legal(p, side))
                continue;
            if (depth == 1) {
                ++total;
                continue;
            }
            const std::vector<int> saved = b;
            const int savedCaps = caps[side];
            const bool over = play(p, side);
            if (!over)
                total += perft(side ^ 1, depth - 1);
            b = saved;
            caps[side] = savedCaps;
            --turns;
        }
        return total;
    }

private:
    static constexpr int DIRS[4][2] = {{0, 1}, {1, 0}, {1, 1}, {1, -1}};

    bool in(int r, int c) const { return r >= 0 && c >= 0 && r < n && c < n; }
    int at(int r, int c) const { return in(r, c) ? b[r * n + c] : -2; }

    // The run of the side through the point, which holds its stone, along (dr, dc).
    int run(int r, int c, int dr, int dc, int s) const
    {
        int k = 1;
        for (int i = 1; at(r + i * dr, c + i * dc) == s; ++i)
            ++k;
        for (int i = 1; at(r - i * dr, c - i * dc) == s; ++i)
            ++k;
        return k;
    }

    bool wins(int p, int s) const
    {
        for (auto const& d : DIRS) {
            const int k = run(p / n, p % n, d[0], d[1], s);
            if (k == 5 || (k > 5 && rules.overlineWins[s]))
                return true;
        }
        return caps[s] > 0 && rules.capturesToWin > 0 && caps[s] >= rules.capturesToWin;
    }

    bool openingAllows(int p) const
    {
        const int centre = (n / 2) * n + n / 2;
        const int dr = std::abs(p / n - n / 2), dc = std::abs(p % n - n / 2);
        if (turns == 0)
            return p == centre;
        if (turns == 1 && rules.opening == 1)
            return std::max(dr, dc) <= 1;
        if (turns == 2 && rules.opening != 0)
            return std::max(dr, dc) > 2;
        return true;
    }

    // Renju: the free points on the line of (r, c) within four steps where one more black
    // stone makes exactly five with it; their offsets go to `where`.
    int fives(int r, int c, int d, std::vector<int>* where) const
    {
        int count = 0;
        for (int k = -4; k <= 4; ++k) {
            const int rr = r + k * DIRS[d][0], cc = c + k * DIRS[d][1];
            if (k == 0 || at(rr, cc) != -1)
                continue;
            auto& self = const_cast<RefGame&>(*this);
            self.b[rr * n + cc] = 0;
            if (run(r, c, DIRS[d][0], DIRS[d][1], 0) == 5) {
                ++count;
                if (where)
                    where->push_back(k);
            }
            self.b[rr * n + cc] = -1;
        }
        return count;
    }

    // Whether a black stone standing on (r, c) is a foul: an overline, two fours or two
    // threes, unless it makes five.
    bool foul(int r, int c, int depth) const
    {
        bool overline = false;
        for (auto const& d : DIRS) {
            const int k = run(r, c, d[0], d[1], 0);
            if (k == 5)
                return false;
            overline = overline || k > 5;
        }
        if (overline)
            return true;
        int fours = 0;
        for (int d = 0; d < 4; ++d) {
            std::vector<int> where;
            const int k = fives(r, c, d, &where);
            fours += k == 2 && where[1] - where[0] == 5 ? 1 : k;  // a straight four is one four
        }
        if (fours >= 2)
            return true;
        if (depth > 12)
            return false;
        int threes = 0;
        for (int d = 0; d < 4; ++d)
            if (fives(r, c, d, nullptr) == 0 && three(r, c, d, depth))
                ++threes;
        return threes >= 2;
    }

    // A three: one more black stone on the line makes four in a row with the stone, both
    // ends of which make five, on a point that is no foul itself.
    bool three(int r, int c, int d, int depth) const
    {
        auto& self = const_cast<RefGame&>(*this);
        for (int k = -4; k <= 4; ++k) {
            const int rr = r + k * DIRS[d][0], cc = c + k * DIRS[d][1];
            if (k == 0 || at(rr, cc) != -1)
                continue;
            self.b[rr * n + cc] = 0;
            const bool straight =
                run(r, c, DIRS[d][0], DIRS[d][1], 0) == 4 && fives(r, c, d, nullptr) == 2 && !foul(rr, cc, depth + 1);
            self.b[rr * n + cc] = -1;
            if (straight)
                return true;
        }
        return false;
    }

    bool legal(int p, int side)
    {
        if (b[p] != -1 || !openingAllows(p))
            return false;
        if (!rules.fouls || side != 0)
            return true;
        b[p] = 0;
        const bool bad = foul(p / n, p % n, 0);
        b[p] = -1;
        return !bad;
    }

    // Places the stone with its captures; true when the game ends with it.
    bool play(int p, int s)
    {
        b[p] = s;
        ++turns;
        const int r = p / n, c = p % n;
        for (int dr = -1; dr <= 1; ++dr)
            for (int dc = -1; dc <= 1; ++dc) {
                if ((dr == 0 && dc == 0) || rules.captureMax == 0)
                    continue;
                int k = 1;
                while (k <= rules.captureMax && at(r + k * dr, c + k * dc) == (s ^ 1))
                    ++k;
                if (k - 1 >= rules.captureMin && k - 1 <= rules.captureMax && at(r + k * dr, c + k * dc) == s) {
                    for (int i = 1; i < k; ++i)
                        b[(r + i * dr) * n + c + i * dc] = -1;
                    caps[s] += k - 1;
                }
            }
        return wins(p, s) || std::find(b.begin(), b.end(), -1) == b.end();
    }

    int n;
    RefRules rules;
    std::vector<int> b;
    int turns = 0;
    int caps[2] = {0, 0};
};

}  // namespace

// The counts of the four games from the start and from positions with captures, capture
// wins, overlines and fouls, equal to the reference's.
TEST(GomokuPerft, CountsEqualThePlainReference)
{
    const RefRules gomoku{{false, false}, 0, 0, 0, 1, false};
    const RefRules renju{{false, true}, 0, 0, 0, 0, true};
    const RefRules pente{{true, true}, 2, 2, 10, 2, false};
    const RefRules keryo{{true, true}, 2, 3, 15, 2, false};
    struct Case {
        char const* what;
        GomokuBase* game;
        RefRules rules;
        int size;
        char side;
        Cells x, o;
        int depth;
    };
    const Cells pairsO = {{7, 8}, {7, 9}, {7, 6}, {7, 5}, {8, 7}, {9, 7}, {6, 7}, {5, 7}, {8, 8}, {9, 9}};
    const Cells closersX = {{7, 10}, {7, 4}, {10, 7}, {4, 7}, {10, 10}};
    const Case cases[] = {
        {"Gomoku from the start", &g_ZU.m_gomoku, gomoku, 15, 0, {}, {}, 3},
        {"Renju from the start", &g_ZU.m_renju, renju, 15, 0, {}, {}, 3},
        {"Pente from the start", &g_ZU.m_pente, pente, 19, 0, {}, {}, 3},
        {"Keryo-Pente from the start", &g_ZU.m_kPente, keryo, 15, 0, {}, {}, 3},
        {"Gomoku: a five wins, an overline does not",
         &g_ZU.m_gomoku,
         gomoku,
         15,
         'x',
         {{7, 3}, {7, 4}, {7, 5}, {7, 6}, {7, 8}, {3, 3}, {4, 4}},
         {{0, 0}, {0, 2}, {0, 4}, {0, 6}, {0, 8}, {14, 14}},
         2},
        {"Renju: fouls of black (an overline, a double four, a double three)",
         &g_ZU.m_renju,
         renju,
         15,
         'x',
         {{7, 3}, {7, 4}, {7, 5}, {7, 7}, {7, 8}, {4, 10}, {5, 10}, {6, 10}, {3, 7}, {3, 8}, {3, 9}, {11, 9},
          {11, 10}, {9, 11}, {10, 11}},
         {{0, 0}, {0, 2}, {0, 4}, {0, 6}, {0, 8}, {0, 10}, {0, 12}, {14, 0}, {14, 2}, {14, 4}, {14, 6}, {14, 8},
          {14, 10}, {14, 12}, {13, 0}},
         2},
        {"Renju: white's overline wins",
         &g_ZU.m_renju,
         renju,
         15,
         'o',
         {{0, 0}, {0, 2}, {0, 4}, {0, 6}, {0, 8}, {14, 14}},
         {{7, 3}, {7, 4}, {7, 5}, {7, 7}, {7, 8}},
         2},
        {"Pente: pairs taken, a run of three not", &g_ZU.m_pente, pente, 19, 'x',
         {{9, 9}, {5, 5}, {5, 9}, {12, 12}}, {{9, 10}, {9, 11}, {5, 6}, {5, 7}, {5, 8}, {6, 9}, {11, 11}}, 2},
        {"Pente: five pairs at once win", &g_ZU.m_pente, pente, 19, 'x', closersX, pairsO, 2},
        {"Keryo-Pente: pairs and triples taken", &g_ZU.m_kPente, keryo, 15, 'x',
         {{5, 5}, {5, 9}, {9, 9}}, {{5, 6}, {5, 7}, {5, 8}, {6, 9}, {7, 9}, {8, 9}, {6, 6}}, 2},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        GameScope scope(*c.game);
        ASSERT_EQ(board().m_rows, c.size);
        const std::string text = c.side ? positionOf(c.size, c.side, c.x, c.o) : std::string();
        STONE side = 0;
        std::string why;
        ASSERT_TRUE(zu::preparePerft(*c.game, text.empty() ? nullptr : text.c_str(), side, why)) << why;
        RefGame ref(c.size, c.rules, text);
        const std::string before = stateOf(*c.game);
        for (int d = 1; d <= c.depth; ++d)
            EXPECT_EQ(c.game->perftTurns(side, d), ref.perft(side, d)) << "depth " << d;
        EXPECT_EQ(stateOf(*c.game), before);
    }
}
