// Move-list texts, position records, puzzle solutions and the web addresses.
#include <gtest/gtest.h>

#include <QUrl>

#include <cstring>
#include <string>
#include <thread>

#include "base/myUrl.h"
#include "engine/moveText.h"
#include "engine/puzzle.h"
#include "engine/webLinks.h"
#include "engine/xbase.h"
#include "probeGame.h"
#include "support/recordingAppl.h"

namespace {

void record(XEngine& e, int index, int from, int to)
{
    e.m_history[index] = XMoveH{};
    e.m_history[index].from = from;
    e.m_history[index].to = to;
}

}  // namespace

TEST(MoveListText, WritesTheRecordedMovesInTheGamesNotation)
{
    ProbeScope s(8, 8, 2);
    XBase& core = *XBase::me();
    std::string text = "stale";
    core.movesToString(text);
    EXPECT_EQ(text, "") << "a game without moves";

    record(s.engine(), 0, 8, 24);   // a2-a4
    record(s.engine(), 1, -1, 27);  // a drop on d4
    record(s.engine(), 2, 49, 33);  // b7-b5
    s.engine().m_moveCount = 3;
    s.engine().m_moveIndex = 1;
    core.movesToString(text);
    EXPECT_EQ(text, "a2-a4,d4,b7-b5") << "moves taken back still belong to the game";

    s.game().m_notation = 16;
    core.movesToString(text);
    EXPECT_EQ(text, "9-25,28,50-34");
    s.game().saveGame();
    EXPECT_EQ(s.game().m_moves, "9-25,28,50-34");

    char buffer[8];
    std::memset(buffer, 'z', sizeof buffer);
    core.toString(buffer, 4, 0, s.engine().m_history[0]);
    EXPECT_STREQ(buffer, "a2-");
    core.toString(buffer, 1, 0, s.engine().m_history[0]);
    EXPECT_STREQ(buffer, "");
    core.toString(buffer, sizeof buffer, 0, s.engine().m_history[2]);
    EXPECT_STREQ(buffer, "b7-b5");
}

TEST(MoveHelpers, CheckNotationWantsADigitInTheDraughtsNumberings)
{
    struct Case {
        char const* text;
        MoveNotation in, out;
    } cases[] = {{"12-16", 3, 3}, {"9x14", 5, 5}, {"a1-b2", 4, 0}, {"0", 5, 0}, {"", 3, 0},
                 {nullptr, 4, 0}, {"a1-b2", 2, 2}, {"a1-b2", 0, 0}, {"12-16", 16, 16}};
    for (Case const& c : cases)
        EXPECT_EQ(zu::checkNotation(c.text, c.in), c.out) << (c.text ? c.text : "null") << " in " << c.in;

    GAMEMOVE g;
    g.from = 3;
    g.to = 9;
    g.type = 4;
    EXPECT_TRUE(zu::isEqual(g, XMove{3, 9, 0}));
    EXPECT_FALSE(zu::isEqual(g, XMove{-1, 9, 4}));
    EXPECT_FALSE(zu::isEqual(g, XMove{3, 10, 4}));
}

TEST(MoveHelpers, IsValidMoveAppliesTheChecksOfAMoveReadFromText)
{
    ProbeScope s(8, 8, 1);
    ProbeGame& g = s.game();
    BaseBoard& b = s.board();
    CELL* from = &b.m_cells[10];
    CELL* target = &b.m_cells[19];
    CELL* other = &b.m_cells[20];
    g.targets = {19};

    EXPECT_FALSE(zu::isValidMove(&g, from, nullptr)) << "no target";
    EXPECT_FALSE(zu::isValidMove(&g, from, target)) << "a free source holds no side's stone";
    from->m_stone = 1;
    EXPECT_TRUE(zu::isValidMove(&g, from, target));
    EXPECT_EQ(g.count("select 10 - s1"), 1) << "the game marks the targets of the source's side";
    EXPECT_FALSE(zu::isValidMove(&g, from, other)) << "not one of the marked targets";
    g.valid = false;
    EXPECT_FALSE(zu::isValidMove(&g, from, target)) << "the game's own check";
    g.valid = true;

    b.setAvailable(CELL_AVAILABLE, true);
    EXPECT_FALSE(zu::isValidMove(&g, nullptr, other)) << "a drop in a game without drops";
    g.m_dropsAllowed = true;
    EXPECT_TRUE(zu::isValidMove(&g, nullptr, other));
    other->m_available = CELL_NEVER_AVAILABLE;
    EXPECT_FALSE(zu::isValidMove(&g, nullptr, other));

    g.m_moveKind = 0;
    g.m_dropsAllowed = false;
    EXPECT_TRUE(zu::isValidMove(&g, nullptr, target)) << "placements need no source";
}

TEST(GamePosText, DecodesItsColonSeparatedFields)
{
    GamePos p;
    p.decode("7:1:2:8:10:12:3:30:5:xx.O:a2-a4,b7-b5");
    EXPECT_EQ(p.m_first, 7);
    EXPECT_EQ(p.m_gameCode, 1);
    EXPECT_EQ(p.m_subCode, 2);
    EXPECT_EQ(p.m_second, 8);
    EXPECT_EQ(p.m_rows, 10);
    EXPECT_EQ(p.m_cols, 12);
    EXPECT_EQ(p.m_level, 3);
    EXPECT_EQ(p.m_time, 30);
    EXPECT_EQ(p.m_notation, 5);
    EXPECT_EQ(p.m_setup, "xx.O");
    EXPECT_EQ(p.m_moves, "a2-a4,b7-b5");
    EXPECT_EQ(p.m_game, nullptr);

    p.decode("1:2:3:4:5:6:7:8:9:_:dropped:also dropped:e2-e4");
    EXPECT_EQ(p.m_setup, "") << "\"_\" is no set-up";
    EXPECT_EQ(p.m_notation, 9);
    EXPECT_EQ(p.m_moves, "e2-e4") << "the text after the last colon";

    p.decode("3:245:h2-e2");
    EXPECT_EQ(p.m_first, 3);
    EXPECT_EQ(p.m_gameCode, 245);
    EXPECT_EQ(p.m_subCode, 0);
    EXPECT_EQ(p.m_setup, "");
    EXPECT_EQ(p.m_moves, "h2-e2");

    p.decode(" 12abc:x:-4::");
    EXPECT_EQ(p.m_first, 12) << "numbers are read as atoi reads them";
    EXPECT_EQ(p.m_gameCode, 0);
    EXPECT_EQ(p.m_subCode, -4);
    EXPECT_EQ(p.m_moves, "");

    p.decode(nullptr);
    EXPECT_EQ(p.m_gameCode, 0);

    p.decode("0:0:0:0:0:0:0:0:2:_:");
    EXPECT_EQ(p.getNotation(), 2);
    p.m_notation = 5;
    EXPECT_EQ(p.getNotation(), 0) << "without a game";
    ProbeScope s(8, 8, 1);
    s.game().m_notation = 16;
    p.m_game = &s.game();
    EXPECT_EQ(p.getNotation(), 16);
}

TEST(PuzzleSolution, StepsAreReadUpToTheFirstBadMoveAndMatchedAgainstTheHistory)
{
    ProbeScope s(8, 8, 1);
    XPuzzle puzzle;
    puzzle.m_gameCode = s.game().m_gameCode;
    puzzle.m_description = "<b>mate in two</b>";

    puzzle.setSolution("a2-a4, b7-b5 c2-c4", 0);
    EXPECT_EQ(puzzle.m_solution, "a2-a4, b7-b5 c2-c4");
    ASSERT_EQ(puzzle.m_stepCount, 3);
    EXPECT_EQ(puzzle.m_steps[1].from, 49);
    EXPECT_EQ(puzzle.m_steps[1].to, 33);

    EXPECT_EQ(puzzle.solvedSteps(), 0);
    record(s.engine(), 0, 8, 24);
    record(s.engine(), 1, 49, 33);
    s.engine().m_moveCount = 2;
    EXPECT_EQ(puzzle.solvedSteps(), 2);
    record(s.engine(), 1, 49, 41);
    EXPECT_EQ(puzzle.solvedSteps(), 1);

    puzzle.setSolution("a2-a4,zz9,c2-c4", 0);
    EXPECT_EQ(puzzle.m_stepCount, 2) << "the move that failed counts, the rest is not read";

    // Notation 16: the notation of the puzzle's own game.
    s.game().m_notation = 16;
    puzzle.setSolution("9-25", 16);
    ASSERT_EQ(puzzle.m_stepCount, 1);
    EXPECT_EQ(puzzle.m_steps[0].from, 8);
    EXPECT_EQ(puzzle.m_steps[0].to, 24);

    puzzle.setSolution(nullptr, 0);
    EXPECT_EQ(puzzle.m_stepCount, 0);
    EXPECT_EQ(puzzle.m_solution, "");
    puzzle.setSolution("a2-a4", 0);
    puzzle.clear();
    EXPECT_EQ(puzzle.m_stepCount, 0);
    EXPECT_EQ(puzzle.m_description, "");
    EXPECT_EQ(puzzle.solvedSteps(), 0);
}

TEST(WebLinks, AddressesAreWebAddressesAndTheGamePageIsBuiltFromTheSite)
{
    for (char const* url : {zu::urlForAppl(), zu::urlForMac(), zu::urlForWindows(), zu::urlForAndroid()})
        EXPECT_TRUE(mylb::isWebUrl(QUrl(QString::fromUtf8(url)))) << url;
    EXPECT_EQ(zu::urlForiOS(), nullptr);
    EXPECT_STREQ(zu::urlForAppl(), zu::urlForMac());

    std::unique_ptr<RecordingAppl> appl;
    if (!mylb::MyApplBase::_current)
        appl = std::make_unique<RecordingAppl>();
    mylb::MyApplBase& base = *mylb::MyApplBase::_current;
    const std::string site = base.m_webSite;

    ProbeScope s(8, 8, 1);
    s.game().m_webPage = "amazons";
    base.m_webSite = "https://games.example/";
    EXPECT_STREQ(zu::urlForGameInfo(), "https://games.example/zu/amazons.php");
    base.m_webSite = "https://games.example";
    EXPECT_STREQ(zu::urlForGameInfo(), "https://games.example/zu/amazons.php");
    EXPECT_TRUE(mylb::isWebUrl(QUrl(QString::fromUtf8(zu::urlForGameInfo()))));

    s.game().m_webPage = std::string(300, 'p');
    EXPECT_EQ(std::strlen(zu::urlForGameInfo()), 255u);

    // Each thread has its own buffer.
    s.game().m_webPage = "main";
    char const* mine = zu::urlForGameInfo();
    s.game().m_webPage = "other";
    std::string theirs;
    std::thread([&] { theirs = zu::urlForGameInfo(); }).join();
    EXPECT_EQ(theirs, "https://games.example/zu/other.php");
    EXPECT_STREQ(mine, "https://games.example/zu/main.php");
    base.m_webSite = site;
}
