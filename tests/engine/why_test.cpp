// The explanation of the last computer move.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "base/myMessages.h"
#include "chess_game_fixture.h"
#include "engine/externalEngine.h"
#include "engine/opening.h"
#include "engine/xbase.h"
#include "engine/xengine.h"
#include "probeGame.h"

namespace {

// HEAD and TAIL frame the texts compared here, and judgement() also relies on their lengths to
// find what lies between them.
const std::string HEAD = "(h1)Zuvel(/h1)(p)";
const std::string TAIL = "(p){APPL}";

// A probe game in notation 0 with a clean engine record of the last search.
class Explain {
public:
    // The record is reset field by field so that a test starts with no nodes, no move index and an
    // empty line, whatever an earlier search left. The book stays switched on, so that naming an
    // opening in use is enough to have it reported.
    Explain() : s(8, 8, 1)
    {
        mylb::loadMessages();
        XEngine& e = s.engine();
        e.m_nodes = 0;
        e.m_moveIndex = 0;
        e.m_searchSeconds = 0.0;
        e.m_score = 0.0;
        e.m_lastCode = MOVE_DONE;
        e.m_computerSide = 0;
        e.m_useOpenings = true;
        for (GAMEMOVE& m : e.m_pv)
            m = GAMEMOVE{};
        s.game().m_moveClass = 0;
    }
    ~Explain()
    {
        // The tests point these fields at openings and engines on their own stack. They are
        // cleared while s still exists, so the game keeps no pointer to an object that has ended.
        s.game().m_openingInUse = s.game().m_lastOpening = nullptr;
        s.game().m_externalEngine = nullptr;
        // why() leaves the program in text mode, so play mode is put back for whatever runs next.
        XBase::me()->setMode(MODE_PLAY);
    }
    std::string why(int size = 2048)
    {
        // The '#' filling makes a missing terminator visible: the returned string would run on
        // into the filler instead of ending with the text.
        std::string buffer(size, '#');
        s.engine().why(&buffer[0], size);
        return std::string(buffer.c_str());
    }
    // A searched move with the line of `moves` (from, to pairs from the root down).
    void searched(std::initializer_list<std::pair<int, int>> moves, int nodes = 1234, double seconds = 1.5)
    {
        XEngine& e = s.engine();
        e.m_nodes = nodes;
        e.m_searchSeconds = seconds;
        e.m_moveIndex = 1;
        // The line is stored downwards: the computer's move sits at ROOT_LEVEL and each reply one
        // level lower.
        int level = XEngine::ROOT_LEVEL;
        for (auto const& m : moves) {
            e.m_pv[level].from = m.first;
            e.m_pv[level].to = m.second;
            --level;
        }
        // A destination of -1 ends the line; without it, moves left by a longer earlier call would
        // follow. A line that fills every level leaves level at -1, and then there is no entry to
        // mark.
        if (level >= 0)
            e.m_pv[level].to = -1;
    }
    std::string judgement()
    {
        const std::string t = why();
        // The search skips the (p) that closes HEAD, finds the one after the search summary and
        // then the one after the computer's move. What remains before TAIL is the judgement, empty
        // when the two (p) stand side by side. This fits a line of one move after a search with
        // nodes.
        const std::size_t start = t.find("(p)", HEAD.size() + 1);
        const std::size_t line = t.find("(p)", start + 3);
        return t.substr(line + 3, t.size() - TAIL.size() - line - 3);
    }

    ProbeScope s;
};

}  // namespace

TEST(Why, BeforeAnyMoveAfterAPersonsMoveAndFromTheBook)
{
    Explain x;
    EXPECT_EQ(x.why(), HEAD + "This is the start of the game" + TAIL);
    EXPECT_EQ(XBase::me()->m_mode, MODE_TEXT) << "the text is shown in place of the board";

    // A move index above zero with no nodes searched is what makes the last move count as a
    // person's.
    x.s.engine().m_moveIndex = 3;
    EXPECT_EQ(x.why(), HEAD + "There is no computer move to explain: the last move was played by a person." + TAIL);

    Opening sicilian;
    sicilian.m_name = "Sicilian";
    x.s.game().m_lastOpening = &sicilian;
    EXPECT_EQ(x.why(), HEAD + "There is no computer move to explain: the last move was played by a person." + TAIL)
        << "an opening of an earlier game explains nothing in this one";
    x.s.game().m_openingInUse = &sicilian;
    EXPECT_EQ(x.why(), HEAD + "Openings used: Sicilian" + TAIL);
    x.s.engine().m_useOpenings = false;
    EXPECT_EQ(x.why(), HEAD + "There is no computer move to explain: the last move was played by a person." + TAIL)
        << "the book is no longer asked";
}

TEST(Why, TheSearchAndTheLineItExpects)
{
    Explain x;
    x.searched({{8, 24}});
    EXPECT_EQ(x.why(),
              HEAD + "The computer looked at 1234 positions in 1.50 seconds.(p)Computer move: a2-a4(p)" + TAIL);

    // Cells count from a1 in rows of eight, so 49 to 33 is b7-b5. The seven expected replies break
    // after the third and the sixth, and 0.126 seconds rounds to 0.13.
    x.searched({{8, 24}, {49, 33}, {9, 25}, {50, 34}, {10, 26}, {51, 35}, {11, 27}, {52, 36}}, 7, 0.126);
    EXPECT_EQ(x.why(),
              HEAD +
                  "The computer looked at 7 positions in 0.13 seconds.(p)Computer move: a2-a4(br)Forecast: b7-b5,"
                  "b2-b4,c7-c5,(br)c2-c4,d7-d5,d2-d4,(br)e7-e5(p)" +
                  TAIL);

    // One position is one.
    x.searched({{8, 24}}, 1, 0.01);
    EXPECT_NE(x.why().find("The computer looked at 1 position in 0.01 seconds."), std::string::npos) << x.why();

    // The line ends at the first entry that holds no move.
    x.searched({{8, 24}, {49, 49}, {9, 25}});
    // The (p) straight after a2-a4 shows that no forecast was written, although a valid move
    // follows the bad entry. Equal from and to cells end the line, and so does a destination such
    // as 600, beyond the 64 cells.
    EXPECT_NE(x.why().find("Computer move: a2-a4(p)"), std::string::npos);
    x.searched({{8, 24}, {49, 600}, {9, 25}});
    EXPECT_NE(x.why().find("Computer move: a2-a4(p)"), std::string::npos);

    // All 21 levels hold moves: all are shown.
    XEngine& e = x.s.engine();
    // GAMEMOVE lists the destination first, so level 20 holds e3-f3 and level 0 holds a1-b1.
    // Twenty replies in rows of three leave two for the last row.
    for (int level = 0; level <= XEngine::ROOT_LEVEL; ++level)
        e.m_pv[level] = GAMEMOVE{level + 1, level, 0, 0, 0.0};
    const std::string all = x.why();
    EXPECT_NE(all.find("Computer move: e3-f3(br)Forecast: d3-e3,c3-d3,"), std::string::npos) << all;
    EXPECT_NE(all.find(",(br)b1-c1,a1-b1(p)"), std::string::npos) << all;
}

TEST(Why, OneLineJudgesThePosition)
{
    Explain x;
    x.searched({{8, 24}});
    // Several rows give conflicting inputs to fix which one decides. A drawn or won code outranks
    // the move class, class 3 outranks even a winning score, but a winning score outranks class 1.
    // Otherwise the sign of the score, seen from the computer's side, names the stronger player:
    // -5 for side 1 (White) favours Black.
    struct Case {
        MoveCode code;
        int moveClass;
        double score;
        STONE side;
        std::string line;
    } cases[] = {
        {MOVE_DRAWN, 2, 5.0, 0, "The game is drawn(br)"},
        {MOVE_WON, 2, 5.0, 0, "Victory for Black(br)"},
        {MOVE_DONE, 2, -5.0, 1, "White will win(br)"},
        {MOVE_DONE, 3, WIN_VALUE + 5, 0, "Black will lose(br)"},
        {MOVE_DONE, 1, WIN_VALUE, 0, "Expected victory for Black(br)"},
        {MOVE_DONE, 1, 5.0, 0, "A poor move for Black(br)"},
        {MOVE_AGAIN, 4, 5.0, 0, "The move draws the game(br)"},
        {MOVE_DONE, 5, 5.0, 0, "The move prevents a loss(br)"},
        {MOVE_DONE, 6, 5.0, 0, "The move wins the game(br)"},
        {MOVE_DONE, 7, 5.0, 0, "The move loses the game(br)"},
        {MOVE_DONE, 0, 5.0, 0, "Black has the stronger position(br)"},
        {MOVE_DONE, 0, -5.0, 0, "White has the stronger position(br)"},
        {MOVE_DONE, 9, -5.0, 1, "Black has the stronger position(br)"},
        {MOVE_DONE, 0, 0.0, 0, ""},
    };
    for (Case const& c : cases) {
        x.s.engine().m_lastCode = c.code;
        x.s.game().m_moveClass = c.moveClass;
        x.s.engine().m_score = c.score;
        x.s.engine().m_computerSide = c.side;
        EXPECT_EQ(x.judgement(), c.line) << c.code << " " << c.moveClass << " " << c.score;
    }
}

// Who played, in what time, the score in pawns for the side ahead; a forecast that cannot
// be read as moves of the game is shown as the program wrote it.
TEST(Why, AMoveOfAnExternalEngine)
{
    Explain x;
    ExternalEngine engine;
    engine.m_name = "Stockfish";
    x.s.game().m_externalEngine = &engine;
    x.s.engine().m_searchSeconds = 2.25;
    x.s.engine().m_nodes = 0;
    x.s.engine().m_computerSide = 1;
    x.s.engine().m_pv[XEngine::ROOT_LEVEL] = GAMEMOVE{28, 12, 0, 0, 0.0};
    const std::string done = "The external engine Stockfish played for White in 2.25 seconds.(p)Computer move: e2-e4";
    EXPECT_EQ(x.why(), HEAD + done + "(br)" + TAIL) << "no search summary, no judgement";

    // The score is in hundredths of a pawn from the computer's side: -35 for White reads as 0.35
    // in favour of Black.
    engine.m_score = -35;
    engine.m_hasScore = true;
    engine.m_forecast = "x9x9 y0";
    engine.m_hasForecast = true;
    const std::string scored = done + "(br)Score: 0.35 pawns in favour of Black(br)Forecast: x9x9 y0(br)";
    EXPECT_EQ(x.why(), HEAD + scored + TAIL);
    engine.m_score = 448;
    EXPECT_NE(x.why().find("Score: 4.48 pawns in favour of White"), std::string::npos) << x.why();
    engine.m_score = 0;
    EXPECT_NE(x.why().find("Score: level"), std::string::npos) << x.why();
    // The score is restored because the last check reuses the text in scored. There the opening is
    // added after the engine's lines and does not replace them.
    engine.m_score = -35;

    Opening book;
    book.m_name = "King's pawn";
    x.s.game().m_openingInUse = &book;
    EXPECT_EQ(x.why(), HEAD + scored + "Openings used: King's pawn" + TAIL);
}

class WhyChess : public ChessGameTest {};

// The engine's line in the notation of the chess move list, promotions with a capital.
TEST_F(WhyChess, AnEnginesForecastIsWrittenAsTheMoveListWritesMoves)
{
    ExternalEngine engine;
    engine.m_name = "Stockfish";
    engine.m_forecast = "e2e4 e7e5 g1f3 b8c6 a7a8q";
    engine.m_hasForecast = true;
    EXPECT_EQ(engine.forecastText(), "e2-e4, e7-e5, g1-f3, b8-c6, a7-a8=Q");
    // The readable start is kept and g1f3 is dropped with the bad move before it. Only a forecast
    // whose first move already fails, like x9x9 above, is shown raw.
    engine.m_forecast = "e2e4 z9z9 g1f3";
    EXPECT_EQ(engine.forecastText(), "e2-e4") << "up to the first move that cannot be read";
}

// The engine's line begins with the move it played: the forecast is the line after it.
TEST_F(WhyChess, AnEnginesForecastStartsWithTheReply)
{
    mylb::loadMessages();
    ExternalEngine x;
    x.m_name = "Stockfish";
    x.m_hasForecast = true;
    chess->m_externalEngine = &x;
    XEngine& e = engine();
    e.m_computerSide = 1;
    e.m_nodes = 0;
    e.m_searchSeconds = 0.13;
    e.m_pv[XEngine::ROOT_LEVEL] = GAMEMOVE{36, 52, 0, 0, 0.0};  // e7-e5
    auto why = [&e]() {
        std::string buffer(2048, '#');
        e.why(&buffer[0], 2048);
        return std::string(buffer.c_str());
    };
    struct Case {
        char const* line;
        char const* shown;  // what follows the computer's move
    } const cases[] = {
        {"e7e5 g1f3 b8c6", "(br)Forecast: g1-f3, b8-c6(br)"},
        {"e7e5", "(br)"},                                 // nothing expected after the move
        {"d7d5 g1f3", "(br)Forecast: d7-d5, g1-f3(br)"},  // a line of another move stands whole
    };
    for (Case const& c : cases) {
        x.m_forecast = c.line;
        // The closing (p) matters for the bare "(br)" row, which would otherwise also match a text
        // that goes on with a forecast.
        EXPECT_NE(why().find(std::string("Computer move: e7-e5") + c.shown + "(p)"), std::string::npos)
            << c.line << ": " << why();
    }
    // x ends with this test, so the game must let go of it. The checks above are EXPECTs, so a
    // failing one still reaches this line.
    chess->m_externalEngine = nullptr;
}

TEST(Why, ALongTextIsCutToTheBuffer)
{
    Explain x;
    // The size includes the terminator: 11 leaves ten characters, even if that splits a tag, and 1
    // leaves none. The full length plus one is therefore just enough.
    EXPECT_EQ(x.why(11), HEAD.substr(0, 10));
    EXPECT_EQ(x.why(1), "");
    const std::string full = x.why();
    EXPECT_EQ(x.why(static_cast<int>(full.size()) + 1), full);
}
