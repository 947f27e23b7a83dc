// Xiangqi rules through the game interface: the targets the board marks for a piece, the
// end of the game (mate, a side left without a move, repetition), set-ups the game refuses,
// the position text and the piece-set option.
#include <gtest/gtest.h>

#include "engine/myMenuP.h"
#include "xiangqi_fixture.h"

namespace {

struct TargetCase {
    char const* what;
    char const* fen;
    char const* from;
    std::set<std::string> targets;
};

// Rows run from 10 down to 1 and files from a to i; lower-case letters are blue, capitals red. The
// tests compare this text with what fen() writes, so it must keep that exact form, trailing fields
// included.
const char* const START = "rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR w - - 0 1";

}  // namespace

TEST_F(XiangqiTest, EachPieceMarksTheTargetsItsRulesAllow)
{
    // Worked example, the cannon on b3: it slides to a3, to c3 up to g3 (its twin stands on h3),
    // to b2 and to b4 up to b7. The blue cannon on b8 is the screen, b9 is empty, and so the horse
    // on b10 can be taken. Near the end, the general on e1 checked from d1 has only e2: on d1 it
    // would face the general on d10, and f1 lies on the chariot's row once e1 is empty.
    const TargetCase cases[] = {
        {"the cannon takes the horse behind the other cannon",
         START,
         "b3",
         {"a3", "c3", "d3", "e3", "f3", "g3", "b2", "b4", "b5", "b6", "b7", "b10"}},
        {"a horse whose leg is occupied cannot go that way", START, "b1", {"a3", "c3"}},
        {"a chariot slides until the first piece", START, "a1", {"a2", "a3"}},
        {"an advisor keeps to the palace diagonals", START, "d1", {"e2"}},
        {"the general keeps to its palace", START, "e1", {"e2"}},
        {"an elephant whose eye is occupied cannot go that way", "4k4/9/9/9/9/9/9/9/3P5/2B2K3 w", "c1", {"a3"}},
        {"an elephant never crosses the river", "4k4/9/9/9/9/2B6/9/9/9/3K5 w", "c5", {"a3", "e3"}},
        {"an advisor on a corner of the palace", "3k5/9/9/9/9/9/9/9/9/3AK4 w", "d1", {"e2"}},
        {"the general may not face the other on an open file", "3k5/9/9/9/9/9/9/9/9/4K4 w", "e1", {"e2", "f1"}},
        {"the only piece between the generals cannot leave the file", "4k4/9/9/9/9/4N4/9/9/9/4K4 w", "e5", {}},
        {"the general beside a shielded file", "4k4/9/9/9/9/4N4/9/9/9/4K4 w", "e1", {"d1", "e2", "f1"}},
        {"a pawn before the river only goes forward", "5k3/9/9/9/4P4/9/4P4/9/9/3K5 w", "e4", {"e5"}},
        {"a pawn over the river also goes sideways, never back",
         "5k3/9/9/9/4P4/9/4P4/9/9/3K5 w",
         "e6",
         {"d6", "e7", "f6"}},
        {"a blue pawn over the river", "5k3/9/9/9/4p4/9/9/9/9/3K5 b", "e6", {"e5"}},
        {"a blue pawn past the river", "5k3/9/9/9/9/9/4p4/9/9/3K5 b", "e4", {"d4", "e3", "f4"}},
        {"a pawn on the far row only goes sideways", "P4k3/9/9/9/9/9/9/9/9/3K5 w", "a10", {"b10"}},
        {"a piece that shields the horse's leg may only take the horse", "5k3/9/9/9/9/9/9/5n3/5R3/4K4 w", "f2", {"f3"}},
        {"the general steps beside a horse it is safe from", "5k3/9/9/9/9/9/9/5n3/5R3/4K4 w", "e1", {"d1", "e2", "f1"}},
        {"a cannon needs exactly one screen to take",
         "4k4/9/9/4p4/9/4p4/9/9/4C4/3K5 w",
         "e2",
         {"a2", "b2", "c2", "d2", "f2", "g2", "h2", "i2", "e1", "e3", "e4", "e7"}},
        {"a general in check escapes; the cell it leaves no longer shields",
         "3k5/9/9/9/9/9/9/9/9/3rK4 w",
         "e1",
         {"e2"}},
        {"a general off the attacked lines", "3k5/9/9/9/9/9/9/9/3r5/4K4 w", "e1", {"f1"}},
    };
    for (TargetCase const& c : cases) {
        SCOPED_TRACE(c.what);
        setFEN(c.fen);
        EXPECT_EQ(targets(c.from), c.targets) << c.fen;
    }
}

TEST_F(XiangqiTest, TheStartHasFortyFourMovesAndTheFirstPositionText)
{
    // The 44 are 5 pawn moves, 24 of the cannons, 4 each of the chariots, horses and elephants, 2
    // of the advisors and 1 of the general.
    EXPECT_EQ(legalMoves().size(), 44u);
    EXPECT_EQ(game->fen(), START);
    EXPECT_EQ(game->m_pos.key, game->getHashKey());
    // Side 0 is red. Five kinds come in pairs, 2 * 1395 = 2790, then 150 for the five soldiers and
    // 6000 for the general, 8940 together.
    EXPECT_EQ(game->m_pos.material[0], 2 * (600 + 270 + 120 + 120 + 285) + 5 * 30 + 6000);
}

TEST_F(XiangqiTest, MateAndASideLeftWithoutAMoveLoseTheGame)
{
    // Stalemate: after the chariot's move the blue general can neither go to d9 (the
    // chariot) nor to e10 (facing the red general); it is not in check, and has lost.
    setFEN("3k5/9/R8/9/9/9/9/9/9/4K4 w");
    EXPECT_EQ(play("a8-a9"), MOVE_WON);
    // Mate with two chariots.
    setFEN("3k5/R8/9/9/9/9/9/9/9/1R2K4 w");
    // The chariot on b10 checks along the row, the one on a9 covers d9, and e10 faces the red
    // general on the open e file.
    EXPECT_EQ(play("b1-b10"), MOVE_WON);
    // The same chariot move with a blue chariot that can block is only check.
    setFEN("3k5/R8/9/9/9/2r6/9/9/9/1R2K4 w");
    EXPECT_EQ(play("b1-b10"), MOVE_DONE);
    EXPECT_TRUE(game->m_check);
}

TEST_F(XiangqiTest, AMoveIntoCheckOrFacingGeneralsIsRefusedAndChangesNothing)
{
    // The horse is the only piece between the generals. e5-d7 has the shape of a horse move but
    // opens the e file; e5-e9 has not even that shape.
    setFEN("4k4/9/9/9/9/4N4/9/9/9/4K4 w");
    const xqtest::Snapshot before = snapshot();
    EXPECT_EQ(play("e5-d7"), MOVE_REJECTED);
    EXPECT_EQ(play("e5-e9"), MOVE_REJECTED) << "no horse move";
    EXPECT_TRUE(snapshot() == before);
    EXPECT_EQ(play("e1-d1"), MOVE_DONE);
}

TEST_F(XiangqiTest, TheFifthRepetitionAtFourMoveIntervalsIsADraw)
{
    const char* const cycle[] = {"b1-c3", "b10-c8", "c3-b1", "c8-b10"};
    // Seventeen moves have to pass as plain MOVE_DONE. The eighteenth, cycle[17 % 4] = cycle[1],
    // is b10-c8 as were moves 2, 6, 10 and 14, so the position after it stands for the fifth time.
    for (int i = 0; i < 17; ++i)
        ASSERT_EQ(play(cycle[i % 4]), MOVE_DONE) << "move " << i;
    EXPECT_EQ(play(cycle[17 % 4]), MOVE_DRAWN);
}

// The side that checks, or else chases an unprotected piece, with every move of the four
// cycles loses when the fifth repetition comes, whoever completes it.
TEST_F(XiangqiTest, PerpetualCheckAndPerpetualChaseLose)
{
    struct Case {
        char const* what;
        char const* fen;
        char const* cycle[4];
        MoveCode last;  // of the eighteenth move, which repeats the second position a fifth time
    };
    // The code speaks for the side that made the eighteenth move, which is the second entry of the
    // cycle: in the first case blue, the checked side, makes it and has won; in the second red
    // makes it with a check and has lost. In the last case the elephant on e8 guards c10 but not
    // b10, so only one of the chariot's two moves is a chase, which is not enough to lose.
    const Case cases[] = {
        {"the checked side completes it",
         "4k4/R8/9/9/9/9/9/9/9/3K5 w",
         {"a9-a10", "e10-e9", "a10-a9", "e9-e10"},
         MOVE_WON},
        {"the checking side completes it",
         "R3k4/9/9/9/9/9/9/9/9/3K5 b",
         {"e10-e9", "a10-a9", "e9-e10", "a9-a10"},
         MOVE_LOST},
        {"a chariot chases a cannon nothing guards",
         "2c1k4/9/9/9/9/1R7/9/9/9/3K5 w",
         {"b5-c5", "c10-b10", "c5-b5", "b10-c10"},
         MOVE_WON},
        {"a chariot that chases every other move only (the elephant guards c10)",
         "2c1k4/9/4b4/9/9/1R7/9/9/9/3K5 w",
         {"b5-c5", "c10-b10", "c5-b5", "b10-c10"},
         MOVE_DRAWN},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        setFEN(c.fen);
        for (int i = 0; i < 17; ++i)
            ASSERT_EQ(play(c.cycle[i % 4]), MOVE_DONE) << "move " << i;
        EXPECT_EQ(play(c.cycle[17 % 4]), c.last);
    }
}

TEST_F(XiangqiTest, SetUpsThatCannotBePlayedAreRefusedWithTheirReason)
{
    struct Refused {
        char const* fen;
        char const* reason;
    };
    // The row in a message counts from the top of the text: RNBAKABNRR is the tenth row there,
    // though it is row 1 of the board. In the case with the chariot on d9, red is to move while
    // that chariot already attacks the general on d10, a check blue could not have left standing.
    const Refused cases[] = {
        {"3kk4/9/9/9/9/9/9/9/9/3K5 w", "a side has two generals"},
        {"4k4/9/9/9/9/9/9/9/9/9 w", "a side has no general"},
        {"4k4/9/9/9/9/9/pppppp3/9/9/3K5 w", "a side has more than five soldiers"},
        {"4k4/9/9/9/9/9/9/9/9/3KRRR2 w", "a side has more than two pieces of a kind"},
        {"4k4/9/9/9/9/9/9/9/9/K8 w", "a general stands outside its palace"},
        {"4k4/9/9/9/9/9/9/9/9/4K4 w", "the side not to move is in check or the generals face each other"},
        {"3k5/3R5/9/9/9/9/9/9/9/4K4 w", "the side not to move is in check or the generals face each other"},
        {"rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABN w",
         "the position does not have 10 rows of 9 cells"},
        {"rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR/9 w", "more than 10 rows"},
        {"rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNRR w", "row 10 has more than 9 cells"},
        {"rnbakabnq/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR w", "unknown piece letter 'q'"},
        {"rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR x", "the side to move is not w, r or b: x"},
        {"", "the text is empty"},
    };
    for (Refused const& c : cases) {
        STONE side = 0;
        std::string why;
        EXPECT_FALSE(game->loadFEN(c.fen, side, &why)) << c.fen;
        EXPECT_EQ(why, c.reason) << c.fen;
        EXPECT_EQ(game->fen(), START) << "a refused text leaves the board as it was";
    }
    // The same refusal when a position is set up by hand.
    board().m_setupState = 1;
    board().m_setupSide = 0;
    // The red general stands on e1 already, so turning the advisor on d1 into a second one breaks
    // the position; turning it back below makes the same call succeed.
    cell("d1")->m_type = xq::KING;
    EXPECT_FALSE(game->isSetupModeDone());
    EXPECT_EQ(game->m_setupRefusal, "a side has two generals") << "the reason the board shows";
    cell("d1")->m_type = xq::ADVISOR;
    EXPECT_TRUE(game->isSetupModeDone());
    board().m_setupState = 0;
}

TEST_F(XiangqiTest, PositionTextsReadBackToTheSamePosition)
{
    // Other engines' forms: any move numbers, 'r' for red, 'h' and 'e' letters.
    setFEN("rheakaehr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RHEAKAEHR r - - 12 37");
    // Nothing of the foreign form is kept: r comes back as w, h as n, e as b, and 12 37 as 0 1.
    EXPECT_EQ(game->fen(), START);
    const char* const texts[] = {
        "r1ba1a3/4kn3/2n1b4/pNp1p1p1p/4c4/6P2/P1P2R2P/1CcC5/9/2BAKAB2 w - - 0 1",
        "3k5/9/R8/9/9/9/9/9/9/4K4 b - - 0 1",
        "2bak4/9/4b4/9/9/9/9/9/4A4/3AK4 w - - 0 1",
    };
    for (char const* text : texts) {
        setFEN(text);
        EXPECT_EQ(game->fen(), text);
        EXPECT_EQ(game->m_pos.key, game->getHashKey());
        // And through the position string of the board.
        std::string position;
        board().saveToString(position, engine().m_side);
        board().loadFromString(position);
        EXPECT_EQ(game->fen(), text);
    }
    // The move number follows the history.
    setFEN(START);
    ASSERT_EQ(play("h3-e3"), MOVE_DONE);
    ASSERT_EQ(play("h10-g8"), MOVE_DONE);
    // The last number rises after blue's reply, from 1 to 2; the one before it stays 0 although
    // neither move took anything.
    EXPECT_EQ(game->fen(), "rnbakab1r/9/1c4nc1/p1p1p1p1p/9/9/P1P1P1P1P/1C2C4/9/RNBAKABNR w - - 0 2");
}

TEST_F(XiangqiTest, ThePieceSetIsOneOfTheThreeOffered)
{
    MyMenuP* menu = game->getGameMenu();
    ASSERT_EQ(menu->m_count, 5);
    EXPECT_EQ(menu->m_items[0].m_code, MSG_ORIGINAL);
    EXPECT_EQ(menu->m_items[1].m_code, MSG_WESTERN);
    EXPECT_EQ(menu->m_items[2].m_code, MSG_ALFAERIE);
    // The menu under test takes the place of MyMenuP::s_me for this one command, and the earlier
    // pointer goes back right after.
    MyMenuP* const shown = MyMenuP::s_me;
    MyMenuP::s_me = menu;
    EXPECT_EQ(game->onCommand(MSG_ALFAERIE, &menu->m_items[2]), BaseGame::COMMAND_DONE);
    MyMenuP::s_me = shown;
    EXPECT_EQ(game->m_pieceSet, 2);
    EXPECT_TRUE(game->getGameMenu()->m_items[2].m_selected);
    EXPECT_FALSE(game->getGameMenu()->m_items[0].m_selected);

    // The exact texts 0, 1 and 2 are taken up and the rest fall back to 0; 12 gives 0 and not 1,
    // so a first digit that fits is not enough.
    const struct {
        char const* value;
        int set;
    } stored[] = {{"1", 1}, {"0", 0}, {"2", 2}, {"3", 0}, {"9", 0}, {"12", 0}, {"", 0}, {"-1", 0}, {"x", 0}};
    for (auto const& s : stored) {
        // Starting from 1 shows that a bad value sets 0 and does not just leave what was there.
        game->m_pieceSet = 1;
        game->loadGameAttr("stone_set", s.value);
        EXPECT_EQ(game->m_pieceSet, s.set) << '"' << s.value << '"';
    }
    game->m_pieceSet = 1;
    game->loadGameAttr("other", "2");
    EXPECT_EQ(game->m_pieceSet, 1);
    game->m_pieceSet = 0;
}

TEST_F(XiangqiTest, AStoredSetUpWhoseSideToMoveCannotMoveIsLostAtOnce)
{
    // Blue to move: d9 is covered by the chariot, e10 faces the red general.
    setFEN("3k5/R8/9/9/9/9/9/9/9/4K4 b");
    std::string position;
    board().saveToString(position, 1);
    // The text in m_setup and the state 2 make startNewGame(false) begin from the stored position,
    // so both have to be set before the call.
    game->m_setup = position;
    board().m_setupState = 2;
    engine().m_interactive = false;
    engine().startNewGame(false);
    EXPECT_TRUE(game->m_gameOver);
    EXPECT_EQ(engine().m_winner, 0) << "Red has won";
    // A set-up with moves left plays on.
    setFEN("3k5/9/R8/9/9/9/9/9/9/4K4 b");
    board().saveToString(position, 1);
    game->m_setup = position;
    board().m_setupState = 2;
    engine().startNewGame(false);
    EXPECT_FALSE(game->m_gameOver);
    EXPECT_EQ(engine().m_side, 1);
    // d9 is free now, as the chariot covers row 8 and not row 9, while e10 still faces the red
    // general.
    EXPECT_EQ(legalMoves(), std::vector<std::string>{"d10-d9"});
    // The stored text and the state are cleared first, so that the last startNewGame() begins an
    // ordinary game for whatever test follows.
    game->m_setup.clear();
    board().m_setupState = 0;
    engine().m_interactive = true;
    engine().startNewGame();
}
