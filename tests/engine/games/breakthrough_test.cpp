// Breakthrough: the move generator against the published counts and fairy-stockfish, the
// rules' cases, the position key, and the computer playing itself.
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <random>

#include "engine/games/breakthrough/breakthrough.h"
#include "engine/zu.h"
#include "playTest.h"
#include "support/uciPeer.h"

using playtest::board;
using playtest::engine;
using playtest::GameScope;

namespace {

// Checks the Breakthrough game through its public calls, on one shared game, board and engine.
// Positions come from three places: the start that GameScope sets up, men put down by setMen, or a
// text read by setPerftText; at() turns a cell name into the index used for the cells and the men
// sets. The tests then count turns, play moves through the scope or ask for the move list and the
// evaluation, and compare the cells with the sets and the key the game keeps. As the game object
// is shared, a test that changes a weight has to put it back.
Breakthrough& game() { return g_ZU.m_breakthrough; }

// a1 is 0 and h8 is 63, row by row from row 1: e3 gives 8 x 2 + 4 = 20. The name is not checked,
// so it must be a lower-case column and a row digit.
int at(char const* name) { return 8 * (name[1] - '1') + (name[0] - 'a'); }

// Empties the board and puts side 0's men on `white` and side 1's on `black` (cell names
// separated by blanks), `side` to move; false when the game refuses the position.
bool setMen(std::string const& white, std::string const& black, STONE side = 0)
{
    BaseBoard& b = board();
    for (int i = 0; i < b.m_count; ++i) {
        b.m_cells[i].m_stone = STONE_FREE;
        b.m_cells[i].m_type = 0;
    }
    for (int s = 0; s < 2; ++s) {
        std::string const& list = s == 0 ? white : black;
        // A name takes two characters and a blank, hence the step of 3: "a2 b2" is read at 0 and
        // 3. An empty list puts no men down, which the refused set-ups rely on.
        for (std::size_t i = 0; i + 1 < list.size(); i += 3) {
            CELL& c = b.m_cells[at(list.c_str() + i)];
            c.m_stone = s;
            c.m_type = Breakthrough::MAN;
        }
    }
    b.m_setupState = 2;
    engine().m_side = side;
    return game().isSetupModeDone();
}

// The board as fairy-stockfish writes it.
std::string fen(STONE side)
{
    std::string out;
    for (int row = 7; row >= 0; --row) {
        int empty = 0;
        for (int col = 0; col < 8; ++col) {
            const STONE s = board().m_cells[row * 8 + col].m_stone;
            if (s == STONE_FREE) {
                ++empty;
                continue;
            }
            // A run of free cells is written as one digit before the next man, and again at the
            // end of the row: a lone man on d6 gives 3p4.
            if (empty)
                out += static_cast<char>('0' + empty);
            empty = 0;
            out += s == 0 ? 'P' : 'p';
        }
        if (empty)
            out += static_cast<char>('0' + empty);
        if (row)
            out += '/';
    }
    return out + (side == 0 ? " w" : " b");
}

}  // namespace

TEST(Breakthrough, PerftFromTheStartMatchesThePublishedCounts)
{
    GameScope scope(game());
    // The front row has 8 straight steps and 2 x 7 diagonal ones, so 22. The first move is too far
    // from the other side to affect its reply, so depth 2 is 22 x 22 = 484.
    const std::uint64_t expected[] = {22, 484, 11132, 256036, 6182818};
    for (int d = 1; d <= 5; ++d)
        EXPECT_EQ(game().perftTurns(0, d), expected[d - 1]) << "depth " << d;
    EXPECT_EQ(game().perftTurns(1, 2), 484u);
}

// Positions of seeded random games, counted by us and by fairy-stockfish; a difference is
// broken down by first move.
TEST(Breakthrough, PerftEqualsFairyStockfishOnPositionsOfRandomGames)
{
    chesstest::UciPeer peer;
    if (!peer.start("/usr/games/fairy-stockfish"))
        GTEST_SKIP() << "fairy-stockfish is not installed";
    peer.setOption("UCI_Variant", "breakthrough");
    GameScope scope(game());
    // The fixed seed makes the games, and with them the compared positions, repeat from run to
    // run.
    std::mt19937 random(2026);
    int compared = 0;
    for (int g = 0; g < 12; ++g) {
        scope.restart();
        for (int ply = 0; ply < 60; ++ply) {
            const STONE side = engine().m_side;
            zu::OwnMoveList moves;
            game().legalMoves(side, moves);
            if (moves.empty())
                break;
            // Plies 4, 13, 22, 31, 40, 49 and 58 are compared, at most 7 per game or 84 in all.
            // The first three are counted to depth 3, the later ones to depth 4.
            if (ply % 9 == 4) {
                const std::string text = fen(side);
                const int depth = ply < 30 ? 3 : 4;
                std::map<std::string, std::uint64_t> divide;
                std::uint64_t theirs = 0;
                ASSERT_TRUE(peer.perft(text, depth, divide, theirs)) << text;
                EXPECT_EQ(game().perftTurns(side, depth), theirs) << text;
                ++compared;
            }
            GAMEMOVE const& m = moves[random() % moves.size()];
            if (scope.play(m.from, m.to) >= MOVE_WON)
                break;
        }
    }
    // Games may end early, so this guards against a pass with hardly any positions compared.
    EXPECT_GT(compared, 40);
}

TEST(Breakthrough, OtherEnginesBoardTextIsReadOrRefusedWithAReason)
{
    GameScope scope(game());
    STONE side = 0;
    std::string why;
    ASSERT_TRUE(game().setPerftText("8/8/3p4/8/8/4P3/8/8 b", side, why)) << why;
    EXPECT_EQ(side, 1);
    EXPECT_EQ(game().men(0), 1ULL << at("e3"));
    EXPECT_EQ(game().men(1), 1ULL << at("d6"));
    EXPECT_EQ(fen(side), "8/8/3p4/8/8/4P3/8/8 b");
    // Side 1 moves down the board, so the man on d6 can go to c5, d5 or e5.
    EXPECT_EQ(game().perftTurns(side, 1), 3u);

    // A text is well formed apart from its broken part: 3p5 makes 3 + 1 + 5 = 9 cells, and P7 puts
    // a side 0 man on row 8, where it would have won already. `reason` need only occur somewhere
    // in the message.
    struct Bad {
        char const* text;
        char const* reason;
    } const bad[] = {
        {"8/8/3p4/8/8/4P3/8 w", "eight rows"},          {"8/8/3p4/8/8/4P3/8/8/8 w", "eight"},
        {"9/8/3p4/8/8/4P3/8/8 w", "unknown character"}, {"8/8/3p5/8/8/4P3/8/8 w", "more than eight"},
        {"8/8/3k4/8/8/4P3/8/8 w", "unknown character"}, {"8/8/3p4/8/8/4P3/8/8", "side to move"},
        {"8/8/3p4/8/8/4P3/8/8 x", "side to move"},      {"8/8/8/8/8/4P3/8/8 w", "at least one man"},
        {"P7/8/3p4/8/8/8/8/8 b", "goal row"},
    };
    for (Bad const& b : bad) {
        // Cleared so that a message left by the text before can't satisfy the search.
        why.clear();
        EXPECT_FALSE(game().setPerftText(b.text, side, why)) << b.text;
        EXPECT_NE(why.find(b.reason), std::string::npos) << b.text << ": " << why;
    }
}

// Each case: the men, the side to move, a move and its result; "-" marks a move refused.
TEST(Breakthrough, RuleCases)
{
    GameScope scope(game());
    struct Case {
        char const* what;
        char const* white;
        char const* black;
        STONE side;
        char const* from;
        char const* to;
        MoveCode code;
    } const cases[] = {
        {"start: a straight step", "a2 b2", "a7", 0, "a2", "a3", MOVE_DONE},
        {"a diagonal step onto a free cell", "a2 b2", "a7", 0, "b2", "c3", MOVE_DONE},
        {"a diagonal capture", "d4", "e5 a7", 0, "d4", "e5", MOVE_DONE},
        {"no straight capture", "d4", "d5 a7", 0, "d4", "d5", MOVE_REJECTED},
        {"no diagonal move onto an own man", "d4 e5", "a7", 0, "d4", "e5", MOVE_REJECTED},
        {"no move backwards", "d4", "a7", 0, "d4", "d3", MOVE_REJECTED},
        {"no move sideways", "d4", "a7", 0, "d4", "e4", MOVE_REJECTED},
        {"no move of the other side's man", "d4", "a7", 0, "a7", "a6", MOVE_REJECTED},
        {"no step of two cells", "d4", "a7", 0, "d4", "d6", MOVE_REJECTED},
        {"side 0 wins on the far row", "g7", "a7", 0, "g7", "g8", MOVE_WON},
        {"side 0 wins capturing on the far row", "g7", "h8 a7", 0, "g7", "h8", MOVE_WON},
        {"side 1 wins on its far row", "h2", "b2", 1, "b2", "a1", MOVE_WON},
        {"capturing the last man wins", "d4", "e5", 0, "d4", "e5", MOVE_WON},
        {"side 1 captures the last man", "d4", "e5", 1, "e5", "d4", MOVE_WON},
        {"side 1 moves towards row 1", "a2", "e5", 1, "e5", "e4", MOVE_DONE},
        {"side 1 never moves up", "a2", "e5", 1, "e5", "e6", MOVE_REJECTED},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(setMen(c.white, c.black, c.side));
        const std::string before = scope.position();
        // onMove takes the target cell first and then the source, the reverse of scope.play.
        EXPECT_EQ(game().onMove(MOVE_CLASSIFY, board().cell(at(c.to)), board().cell(at(c.from))), c.code);
        EXPECT_EQ(scope.position(), before) << "a classified move leaves the board alone";
        EXPECT_EQ(scope.play(at(c.from), at(c.to)), c.code);
        if (c.code == MOVE_REJECTED) {
            EXPECT_EQ(scope.position().substr(1), before.substr(1));
        } else {
            EXPECT_EQ(board().cell(at(c.to))->m_stone, c.side);
            EXPECT_TRUE(board().cell(at(c.from))->isFree());
            EXPECT_EQ(game().key(), game().getHashKey());
        }
    }
    // Refused set-ups.
    EXPECT_FALSE(setMen("a2", ""));
    EXPECT_FALSE(setMen("", "a7"));
    // A man may not start on the row it is heading for: row 8 for side 0, row 1 for side 1.
    EXPECT_FALSE(setMen("a8", "b7"));
    EXPECT_FALSE(setMen("a2", "b1"));
}

TEST(Breakthrough, AListWithAWinningMoveIsThatMoveAlone)
{
    GameScope scope(game());
    ASSERT_TRUE(setMen("a2 b2 g7", "a7 c7"));
    GAMEMOVE list[XEngine::MAX_MOVES];
    engine().resetMoveGroups();
    // -2 is how the list reports a winning move; the move itself stands in list[0]. The man on g7
    // can reach f8, g8 and h8, and the test accepts whichever of them is chosen.
    ASSERT_EQ(game().getListMoves(list, 0), -2);
    EXPECT_EQ(list[0].from, at("g7"));
    EXPECT_TRUE(list[0].to == at("g8") || list[0].to == at("f8") || list[0].to == at("h8"));

    // The start lists every legal move; marks show exactly the generator's targets.
    scope.restart();
    engine().resetMoveGroups();
    EXPECT_EQ(game().getListMoves(list, 0), 22);
    game().onSelectCell(board().cell(at("a2")), 0);
    int marked = 0;
    for (int i = 0; i < 64; ++i)
        marked += board().m_cells[i].m_available == CELL_AVAILABLE;
    // Column a has no left diagonal, so a2 has the straight step and one diagonal.
    EXPECT_EQ(marked, 2);
    EXPECT_EQ(board().cell(at("a3"))->m_available, CELL_AVAILABLE);
    EXPECT_EQ(board().cell(at("b3"))->m_available, CELL_AVAILABLE);
}

// The kept key is the key of the position, whichever road led to it.
TEST(Breakthrough, ThePositionKeyIsTheBoardsKeyWhateverTheMoveOrder)
{
    GameScope scope(game());
    auto playLine = [&](std::vector<std::pair<char const*, char const*>> const& line) {
        scope.restart();
        for (auto const& m : line)
            EXPECT_EQ(scope.play(at(m.first), at(m.second)), MOVE_DONE) << m.first << m.second;
        EXPECT_EQ(game().key(), game().getHashKey());
        return game().key();
    };
    const std::uint64_t one = playLine({{"a2", "a3"}, {"h7", "h6"}, {"b2", "b3"}, {"g7", "g6"}});
    // The same four steps in another order: the men end on the same cells and side 0 is to move
    // again, so the keys have to match.
    const std::uint64_t two = playLine({{"b2", "b3"}, {"g7", "g6"}, {"a2", "a3"}, {"h7", "h6"}});
    EXPECT_EQ(one, two);
    EXPECT_EQ(engine().m_history[engine().m_moveIndex - 1].key, two);
    // Through captures too.
    playLine({{"d2", "d3"}, {"e7", "e6"}, {"d3", "d4"}, {"e6", "e5"}, {"d4", "e5"}, {"f7", "f6"}, {"e5", "f6"}});
}

// Sixteen men in columns a-d have balance 16: against an opponent of balance 0 they cost
// "Balance" x 16 = 80 in the value, and nothing with that weight at 0.
TEST(Breakthrough, ManyMenOnOneHalfCostTheBalanceWeight)
{
    GameScope scope(game());
    ASSERT_TRUE(setMen("a1 b1 c1 d1 a2 b2 c2 d2 a3 b3 c3 d3 a4 b4 c4 d4", "a8 h8"));
    game().setEV(0);
    game().domove(0);
    const double withBalance = game().m_moveValue;
    EvalAttribute& balance = game().m_vecEAttributes[Breakthrough::BALANCE];
    ASSERT_EQ(balance.m_name, "Balance");
    balance.m_value[0] = 0;
    game().setEV(0);
    game().domove(0);
    const double without = game().m_moveValue;
    // The weights belong to the shared game, so the defaults are put back for the tests after this
    // one.
    game().setDefaultEvaluationValues(-1);
    game().setEV(0);
    EXPECT_DOUBLE_EQ(withBalance - without, -5.0 * 16);
}

class BreakthroughSelfPlay : public ::testing::TestWithParam<int> {};

TEST_P(BreakthroughSelfPlay, PlaysToAWinRestoringEverythingAfterEverySearch)
{
    GameScope scope(game());
    auto record = [] { return std::vector<std::uint64_t>{game().men(0), game().men(1), game().key()}; };
    auto legal = [](STONE side, int from, int to) { return playtest::listed(game(), side, from, to); };
    // Builds both sets of men anew from the cells and compares them and the key with what the game
    // keeps. Free cells are skipped, since the stone is used as an index into two sets.
    auto consistent = [] {
        std::uint64_t men[2] = {0, 0};
        for (int i = 0; i < 64; ++i) {
            const STONE s = board().m_cells[i].m_stone;
            if (s == 0 || s == 1)
                men[s] |= 1ULL << i;
        }
        return men[0] == game().men(0) && men[1] == game().men(1) && game().key() == game().getHashKey();
    };
    const playtest::SelfPlay r = playtest::selfPlay(game(), GetParam(), 400, record, legal, consistent);
    // Each move takes a man one row on, so a side has at most 8 x 7 + 8 x 6 = 104 steps. A game
    // can't go round in circles and has to end in a win.
    EXPECT_EQ(r.end, MOVE_WON) << r.moves << " moves";
}

INSTANTIATE_TEST_SUITE_P(Levels, BreakthroughSelfPlay, ::testing::Values(1, 2));
