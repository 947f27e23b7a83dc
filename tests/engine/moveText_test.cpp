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
#include "engineScope.h"
#include "probeGame.h"
#include "support/mnkGame.h"
#include "support/recordingAppl.h"

namespace {

// Checks the path between moves and text in both directions. Some tests write records straight
// into the engine's history with record() and read them back through movesToString() or a puzzle's
// solvedSteps(); others replay move lists through movesFromString() or a decoded GamePos and
// inspect the board, the history and the last error. The probe game logs its calls and can be told
// which targets, moves or result codes to give, which shows how far a move got. Much of this runs
// on shared objects, XBase::me() and the current application base, so changed settings are put
// back.
void record(XEngine& e, int index, int from, int to)
{
    // The slot is reset first so that no field of an earlier record stays in it. The move counters
    // are left alone; the caller sets them.
    e.m_history[index] = XMoveH{};
    e.m_history[index].from = from;
    e.m_history[index].to = to;
}

}  // namespace

TEST(MoveListText, WritesTheRecordedMovesInTheGamesNotation)
{
    ProbeScope s(8, 8, 2);
    XBase& core = *XBase::me();
    // Old content shows that the text is replaced and not appended to, even when there are no
    // moves.
    std::string text = "stale";
    core.movesToString(text);
    EXPECT_EQ(text, "") << "a game without moves";

    // Cells count from a1 along the rows, eight to a row: a2 is 1 * 8 + 0 = 8 and a4 is 3 * 8 + 0
    // = 24.
    record(s.engine(), 0, 8, 24);   // a2-a4
    record(s.engine(), 1, -1, 27);  // a drop on d4
    record(s.engine(), 2, 49, 33);  // b7-b5
    s.engine().m_moveCount = 3;
    // Only one of the three moves is applied, so a text built from m_moveIndex would end after
    // a2-a4.
    s.engine().m_moveIndex = 1;
    core.movesToString(text);
    EXPECT_EQ(text, "a2-a4,d4,b7-b5") << "moves taken back still belong to the game";

    s.game().m_notation = NOTATION_INDEX;
    core.movesToString(text);
    // The index notation counts cells from 1, so 8 to 24 becomes 9-25 and the drop on 27 becomes
    // 28.
    EXPECT_EQ(text, "9-25,28,50-34");
    s.game().saveGame();
    EXPECT_EQ(s.game().m_moves, "9-25,28,50-34");

    char buffer[8];
    // The filler leaves no zero byte in the buffer, so the comparisons below hold only if the text
    // gets its own terminator.
    std::memset(buffer, 'z', sizeof buffer);
    // The size includes the terminator: 4 leaves room for the three characters "a2-", and 1 only
    // for the empty string.
    core.toString(buffer, 4, 0, s.engine().m_history[0]);
    EXPECT_STREQ(buffer, "a2-");
    core.toString(buffer, 1, 0, s.engine().m_history[0]);
    EXPECT_STREQ(buffer, "");
    core.toString(buffer, sizeof buffer, 0, s.engine().m_history[2]);
    EXPECT_STREQ(buffer, "b7-b5");
}

// Notations 3, 4 and 5 are kept only for text that begins with a number other than 0; "a1-b2",
// "0", an empty text and null fall back to notation 0. The codes 0, 2 and 16 come back unchanged
// whatever the text is.
TEST(MoveHelpers, CheckNotationWantsADigitInTheDraughtsNumberings)
{
    struct Case {
        char const* text;
        MoveNotation in, out;
    } cases[] = {{"12-16", 3, 3}, {"9x14", 5, 5},  {"a1-b2", 4, 0}, {"0", 5, 0},      {"", 3, 0},
                 {nullptr, 4, 0}, {"a1-b2", 2, 2}, {"a1-b2", 0, 0}, {"12-16", 16, 16}};
    for (Case const& c : cases)
        EXPECT_EQ(zu::checkNotation(c.text, c.in), c.out) << (c.text ? c.text : "null") << " in " << c.in;

    GAMEMOVE g;
    g.from = 3;
    g.to = 9;
    g.type = 4;
    // The types differ, 4 against 0, and the moves still count as equal: only from and to are
    // compared.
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
    // The probe marks these cells when a source is selected, so cell 19 is a legal target and cell
    // 20 is not.
    g.targets = {19};

    EXPECT_FALSE(zu::isValidMove(&g, from, nullptr)) << "no target";
    EXPECT_FALSE(zu::isValidMove(&g, from, target)) << "a free source holds no side's stone";
    from->m_stone = 1;
    EXPECT_TRUE(zu::isValidMove(&g, from, target));
    // The log holds one selection for side 1, the owner of the stone on cell 10; the two calls
    // before were turned down without adding such an entry.
    EXPECT_EQ(g.count("select 10 - s1"), 1) << "the game marks the targets of the source's side";
    EXPECT_FALSE(zu::isValidMove(&g, from, other)) << "not one of the marked targets";
    g.valid = false;
    EXPECT_FALSE(zu::isValidMove(&g, from, target)) << "the game's own check";
    g.valid = true;

    // With the cells made available, the missing permission for drops is the only thing changed
    // between the refusal here and the success two lines on.
    b.setAvailable(CELL_AVAILABLE, true);
    EXPECT_FALSE(zu::isValidMove(&g, nullptr, other)) << "a drop in a game without drops";
    g.m_dropsAllowed = true;
    EXPECT_TRUE(zu::isValidMove(&g, nullptr, other));
    other->m_available = CELL_NEVER_AVAILABLE;
    EXPECT_FALSE(zu::isValidMove(&g, nullptr, other));

    // Drops are switched off again to show that a placing game accepts a move without a source
    // regardless of that flag.
    g.m_moveKind = BaseGame::MOVES_PLACE;
    g.m_dropsAllowed = false;
    EXPECT_TRUE(zu::isValidMove(&g, nullptr, target)) << "placements need no source";
}

TEST(GamePosText, DecodesItsColonSeparatedFields)
{
    GamePos p;
    // The order is first, game code, sub code, second, rows, columns, level, time, notation,
    // set-up and moves.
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

    // A short record is valid: the last field is still the move text, and fields that are absent
    // go back to their empty values. m_subCode was 3 from the record before and must now be 0.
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
    // This notation is not returned as it stands: the same record gives 0 while m_game is null and
    // 16 once it points to a game that uses the index notation.
    p.m_notation = NOTATION_DRAUGHTS_MIRRORED;
    EXPECT_EQ(p.getNotation(), 0) << "without a game";
    ProbeScope s(8, 8, 1);
    s.game().m_notation = NOTATION_INDEX;
    p.m_game = &s.game();
    EXPECT_EQ(p.getNotation(), 16);
}

TEST(PuzzleSolution, StepsAreReadUpToTheFirstBadMoveAndMatchedAgainstTheHistory)
{
    ProbeScope s(8, 8, 1);
    XPuzzle puzzle;
    // The steps are parsed with the rules of the game that has this code, so it must be set before
    // setSolution().
    puzzle.m_gameCode = s.game().m_gameCode;
    puzzle.m_description = "<b>mate in two</b>";

    // A comma, a blank or both together separate two steps, so this text gives three steps and no
    // empty one between them.
    puzzle.setSolution("a2-a4, b7-b5 c2-c4", 0);
    EXPECT_EQ(puzzle.m_solution, "a2-a4, b7-b5 c2-c4");
    ASSERT_EQ(puzzle.m_stepCount, 3);
    EXPECT_EQ(puzzle.m_steps[1].from, 49);
    EXPECT_EQ(puzzle.m_steps[1].to, 33);

    // Counts how many steps from the start agree with the history. With no moves it is 0; later,
    // when record 1 goes to 41 instead of 33, only the first step still agrees.
    EXPECT_EQ(puzzle.solvedSteps(), 0);
    record(s.engine(), 0, 8, 24);
    record(s.engine(), 1, 49, 33);
    s.engine().m_moveCount = 2;
    EXPECT_EQ(puzzle.solvedSteps(), 2);
    record(s.engine(), 1, 49, 41);
    EXPECT_EQ(puzzle.solvedSteps(), 1);

    // The step count is 2 here because the unreadable zz9 takes a slot of its own; a count of
    // steps is therefore not a count of playable moves.
    puzzle.setSolution("a2-a4,zz9,c2-c4", 0);
    EXPECT_EQ(puzzle.m_stepCount, 2) << "the move that failed counts, the rest is not read";

    // Notation 16: the notation of the puzzle's own game.
    s.game().m_notation = NOTATION_INDEX;
    puzzle.setSolution("9-25", 16);
    ASSERT_EQ(puzzle.m_stepCount, 1);
    EXPECT_EQ(puzzle.m_steps[0].from, 8);
    EXPECT_EQ(puzzle.m_steps[0].to, 24);

    puzzle.setSolution(nullptr, 0);
    EXPECT_EQ(puzzle.m_stepCount, 0);
    EXPECT_EQ(puzzle.m_solution, "");
    // Gives the puzzle one step again, so that clear() has something to remove.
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
    // Made only when no application base exists yet, so one set up elsewhere is not replaced.
    if (!mylb::MyApplBase::_current)
        appl = std::make_unique<RecordingAppl>();
    mylb::MyApplBase& base = *mylb::MyApplBase::_current;
    // The site belongs to the application base, which may outlive this test, so the old value is
    // kept and written back at the end.
    const std::string site = base.m_webSite;

    ProbeScope s(8, 8, 1);
    s.game().m_webPage = "amazons";
    base.m_webSite = "https://games.example/";
    EXPECT_STREQ(zu::urlForGameInfo(), "https://games.example/zu/amazons.php");
    // With or without a slash at its end the site gives the same address; exactly one slash goes
    // before zu.
    base.m_webSite = "https://games.example";
    EXPECT_STREQ(zu::urlForGameInfo(), "https://games.example/zu/amazons.php");
    EXPECT_TRUE(mylb::isWebUrl(QUrl(QString::fromUtf8(zu::urlForGameInfo()))));

    s.game().m_webPage = std::string(300, 'p');
    // The long page name is cut: 255 characters plus the terminator fill 256 bytes.
    EXPECT_EQ(std::strlen(zu::urlForGameInfo()), 255u);

    // Each thread has its own buffer.
    s.game().m_webPage = "main";
    char const* mine = zu::urlForGameInfo();
    s.game().m_webPage = "other";
    std::string theirs;
    // The text is copied into a string inside the thread, because that thread's buffer does not
    // outlive it. The pointer taken before must still show the first page afterwards.
    std::thread([&] { theirs = zu::urlForGameInfo(); }).join();
    EXPECT_EQ(theirs, "https://games.example/zu/other.php");
    EXPECT_STREQ(mine, "https://games.example/zu/main.php");
    base.m_webSite = site;
}

namespace {

// A probe game of either move kind in notation 0 with persons on both sides, an application
// base for the replay's error text, and moves not animated.
class Replay {
public:
    // The scope is built first, as the body already reads its board and engine. The player kinds
    // and the animation flag are saved before they are changed, and exchange() reads and clears
    // the flag in one step.
    Replay(int moveKind = 2) : s(8, 8, moveKind)
    {
        if (!mylb::MyApplBase::_current)
            appl = std::make_unique<RecordingAppl>();
        kinds[0] = s.board().m_players[0].m_isComputer;
        kinds[1] = s.board().m_players[1].m_isComputer;
        s.board().m_players[0].m_isComputer = s.board().m_players[1].m_isComputer = 0;
        animate = s.engine().m_animate.exchange(false);
        s.game().m_gameOver = false;
    }
    // The body runs before the members are destroyed, so the engine and board are still there to
    // take back their old values.
    ~Replay()
    {
        s.engine().m_animate = animate;
        s.board().m_players[0].m_isComputer = kinds[0];
        s.board().m_players[1].m_isComputer = kinds[1];
    }
    // Replays the list and returns the error text the application base holds afterwards; an empty
    // string stands for a clean run. The move list alone is passed, with empty set-up and comment.
    std::string replay(std::string const& moves, MoveNotation notation = 0, bool newGame = true)
    {
        XBase::me()->movesFromString(moves, "", "", notation, newGame);
        return mylb::MyApplBase::_current->m_lastError;
    }
    std::string played()
    {
        std::string text;
        XBase::me()->movesToString(text);
        return text;
    }
    // Turns a cell name into its index, in notation 0 whatever the game's own notation is. The
    // result of the parse is not checked, so pass only names that exist on the board.
    int at(char const* name)
    {
        XMove m;
        s.board().fromString(name, 0, m);
        return m.to;
    }

    ProbeScope s;
    std::unique_ptr<RecordingAppl> appl;
    int kinds[2] = {0, 1};
    bool animate = true;
};

}  // namespace

TEST(MoveListReplay, PlaysEveryMoveAndStopsAtTheFirstBadOneWithItsText)
{
    Replay r;
    EXPECT_EQ(r.replay("a2-a4,b7-b5,c2-c4"), "");
    EXPECT_EQ(r.played(), "a2-a4,b7-b5,c2-c4");
    // Three moves are applied, by sides 0, 1 and 0, so side 1 is next and the stone on c4 belongs
    // to side 0.
    EXPECT_EQ(r.s.engine().m_moveIndex, 3);
    EXPECT_EQ(r.s.engine().m_side, 1);
    EXPECT_EQ(r.s.board().m_cells[r.at("c4")].m_stone, 0);
    EXPECT_EQ(r.s.board().m_cells[r.at("c4")].m_drawnStone, 0) << "refreshed at the end";

    EXPECT_EQ(r.replay("a2-a4,b7-b5,"), "") << "a trailing comma changes nothing";
    EXPECT_EQ(r.played(), "a2-a4,b7-b5");
    // The tab sits inside a move and still does no harm: it is dropped before the text is parsed,
    // which leaves a2-a4.
    EXPECT_EQ(r.replay(",a2-\ta4,,\nb7-b5\r\n"), "") << "control characters and empty moves are skipped";
    EXPECT_EQ(r.played(), "a2-a4,b7-b5");
    EXPECT_EQ(r.replay(""), "");
    EXPECT_EQ(r.s.engine().m_moveIndex, 0) << "an empty text still starts a new game";

    // The probe now refuses a move that is readable but goes to a4, which reaches the same error
    // as unreadable text.
    r.s.game().rejected = {r.at("a4")};
    EXPECT_EQ(r.replay("b7-b5,a2-a4,c2-c4"), "Invalid move a2-a4");
    EXPECT_EQ(r.played(), "b7-b5") << "the moves before it stay played, the rest is not read";
    EXPECT_EQ(r.replay("b7-b5,a2-a4"), "Invalid move: a2-a4") << "the last move: with a colon";
    EXPECT_EQ(r.played(), "b7-b5");

    // One move may have at most 99 characters. At 99 it is reported as an invalid move; at 100
    // another message appears, which quotes the list from its beginning, while b7-b5 before it has
    // already been played.
    const std::string ninetyNine(99, 'z');
    EXPECT_EQ(r.replay(ninetyNine + ",b7-b5"), "Invalid move " + ninetyNine);
    const std::string hundred = std::string(100, 'z') + ",b7-b5";
    EXPECT_EQ(r.replay("b7-b5," + hundred), "Buffer too small - invalid moves: b7-b5," + hundred);
    EXPECT_EQ(r.played(), "b7-b5");
}

TEST(MoveListReplay, AMoveTheNotationCannotReadIsTriedInNotationZeroExceptTheLast)
{
    Replay r;
    r.s.game().m_notation = NOTATION_INDEX;
    // a2-a4 cannot be read as cell numbers and is read in notation 0 instead. It is then written
    // as 9-25, since the output uses the game's notation.
    EXPECT_EQ(r.replay("a2-a4,50-34", 16), "");
    EXPECT_EQ(r.played(), "9-25,50-34");
    // The same text as the last move gets no second try, so the order within a list decides
    // whether a mixed list is accepted.
    EXPECT_EQ(r.replay("50-34,a2-a4", 16), "Invalid move: a2-a4");
    EXPECT_EQ(r.played(), "50-34");
    r.s.game().m_notation = NOTATION_ALGEBRAIC;
    EXPECT_EQ(r.replay("9-25,b7-b5", 0), "Invalid move 9-25") << "notation 0 has no second try";
}

TEST(MoveListReplay, ReplaysFromASetupWithPersonsOnBothSidesAndRestoresTheEngine)
{
    Replay r;
    BaseBoard& b = r.s.board();
    b.m_players[1].m_isComputer = 1;
    // The first character names the side to move and the 64 cells follow, so cell i is at position
    // i + 1; h8 is cell 63 and stands at position 64.
    std::string setup = "o" + std::string(64, '.');
    setup[1 + r.at("h8")] = 'o';
    XBase::me()->movesFromString("b7-b5,a2-a4", setup, "a note", 0, true);
    EXPECT_EQ(mylb::MyApplBase::_current->m_lastError, "");
    EXPECT_EQ(r.s.game().m_comment, "a note");
    EXPECT_EQ(r.s.game().m_setup, setup);
    EXPECT_EQ(b.m_setupState, 2);
    EXPECT_EQ(b.m_cells[r.at("b5")].m_stone, 1) << "side o moved first";
    EXPECT_EQ(b.m_cells[r.at("a4")].m_stone, 0);
    EXPECT_EQ(b.m_cells[r.at("h8")].m_stone, 1);
    EXPECT_EQ(b.m_players[1].m_isComputer, 1) << "the player kinds come back";
    EXPECT_TRUE(r.s.engine().m_interactive);
    EXPECT_FALSE(r.s.engine().m_computerDue) << "no computer move was due while replaying";

    // Without a new game the replay goes on from the position.
    b.m_players[1].m_isComputer = 0;
    // The list continues the game: o and x have moved, so c7-c5 is a move of o and becomes the
    // third record.
    XBase::me()->movesFromString("c7-c5", "", "", 0, false);
    EXPECT_EQ(r.played(), "b7-b5,a2-a4,c7-c5");

    // The stored game replays the same way.
    r.s.game().m_moves = "a2-a4,b7-b5";
    r.s.game().m_setup.clear();
    r.s.game().m_comment.clear();
    r.s.game().loadGame();
    EXPECT_EQ(r.played(), "a2-a4,b7-b5");
    EXPECT_EQ(b.m_setupState, 0);
}

TEST(MoveListReplay, AMoveReadFromTextPassesTheChecksOfTheBoard)
{
    Replay r(1);
    ProbeGame& g = r.s.game();
    BaseBoard& b = r.s.board();
    XBase& core = *XBase::me();
    // The stone is put on the board directly, without a move, so the history is still empty and
    // the accepted move below becomes its first record.
    b.m_cells[r.at("a2")].m_stone = 0;
    g.targets = {r.at("a3"), r.at("a4")};

    EXPECT_EQ(core.doMoveFromString("b2-b4", 0), MOVE_REJECTED) << "no stone on b2";
    EXPECT_EQ(core.doMoveFromString("a4", 0), MOVE_REJECTED) << "a drop in a game without drops";
    EXPECT_EQ(core.doMoveFromString("a2-a5", 0), MOVE_REJECTED) << "not a target";
    EXPECT_EQ(core.doMoveFromString("a2-z9", 0), MOVE_REJECTED) << "no such cell";
    g.valid = false;
    EXPECT_EQ(core.doMoveFromString("a2-a4", 0), MOVE_REJECTED);
    // None of the five refused moves reached the game's hook, so the checks come before anything
    // is changed.
    EXPECT_EQ(g.count("beforeMove"), 0);
    g.valid = true;
    // A value left from an earlier move must not carry over: playing a move from text sets it back
    // to 0.
    r.s.engine().m_promotionType = 9;
    EXPECT_EQ(core.doMoveFromString("a2-a4", 0), MOVE_DONE);
    EXPECT_EQ(r.s.engine().m_promotionType, 0);
    EXPECT_EQ(core.m_parsedMove.from, r.at("a2"));
    EXPECT_EQ(core.m_parsedMove.to, r.at("a4"));
    ASSERT_GE(g.calls.size(), 2u);
    EXPECT_EQ(g.count("beforeMove 3"), 1);
    EXPECT_EQ(b.m_cells[r.at("a4")].m_stone, 0);
    EXPECT_EQ(r.s.engine().m_moveIndex, 1);
}

TEST(GamePosText, ApplyMakesTheGameCurrentAndReplaysItsMoves)
{
    Replay r;
    GamePos p;
    p.decode("0:9000:0:0:8:8:1:45:0:_:a2-a4,b7-b5");
    ASSERT_TRUE(p.apply());
    EXPECT_EQ(p.m_game, &r.s.game());
    EXPECT_EQ(XBase::me()->getGame(), &r.s.game());
    EXPECT_EQ(r.s.game().m_level, 1);
    EXPECT_EQ(r.s.engine().m_timeLimit, 45);
    EXPECT_EQ(r.played(), "a2-a4,b7-b5");
    // apply() left 45 in the engine, and the Replay destructor does not restore the time limit.
    r.s.engine().m_timeLimit = 120;

    // No game has this code. The record then loses the game it pointed to, while the engine keeps
    // the moves replayed before.
    p.decode("0:424242:0:0:8:8:1:45:0:_:a2-a4");
    EXPECT_FALSE(p.apply());
    EXPECT_EQ(p.m_game, nullptr);
    EXPECT_EQ(r.played(), "a2-a4,b7-b5") << "nothing changed";

    // Starts non-empty to show that a failed call still clears the caller's text.
    char out[8] = "x";
    EXPECT_FALSE(XBase::me()->selectCells("0:424242:", 0, out, sizeof out));
    EXPECT_STREQ(out, "");
    EXPECT_EQ(XBase::me()->doMove("0:424242:", "a2-a4"), -1);
}

TEST(GamePosText, HelpersOnAPositionRecord)
{
    Replay r;
    ProbeGame& g = r.s.game();
    g.targets = {27, 28};
    char out[80];
    ASSERT_TRUE(XBase::me()->selectCells("0:9000:0:0:8:8:1:45:0:_:", 10, out, sizeof out));
    // One character per cell, with a star for each marked target; 64 characters and the terminator
    // fit into the 80 bytes.
    std::string expected(64, '.');
    expected[27] = expected[28] = '*';
    EXPECT_EQ(out, expected);
    EXPECT_EQ(g.calls.back(), "select 10 - s0");

    // Rows outside the play rows are left out; the cell index counts from the first.
    g.m_firstPlayRow = 2;
    g.m_lastPlayRow = 5;
    g.targets = {27, 40};
    ASSERT_TRUE(XBase::me()->selectCells("0:9000:0:0:8:8:1:45:0:_:", 3, out, sizeof out));
    EXPECT_EQ(g.calls.back(), "select 19 - s0");
    std::string rows(32, '.');
    rows[27 - 16] = rows[40 - 16] = '*';
    EXPECT_EQ(std::string(out), rows);
    ASSERT_TRUE(XBase::me()->selectCells("0:9000:0:0:8:8:1:45:0:_:", 3, out, 13));
    EXPECT_EQ(std::string(out), rows.substr(0, 12)) << "cut to the buffer";
    g.m_firstPlayRow = g.m_lastPlayRow = -1;

    // The probe will return this code for the next move; it is passed through to the caller, and
    // the engine's history stays empty.
    g.code = MOVE_AGAIN;
    EXPECT_EQ(XBase::me()->doMove("0:9000:0:0:8:8:1:45:0:_:", "a2-a4"), MOVE_AGAIN);
    EXPECT_EQ(g.count("move 3 24 8"), 1) << "played by the game itself";
    EXPECT_EQ(g.count("beforeMove 3"), 1);
    EXPECT_EQ(r.s.engine().m_moveIndex, 0) << "not recorded";
}

TEST(GamePosText, SearchSolutionGivesTheScoreResultNodesAndLineWithoutPlaying)
{
    EngineScope<MnkGame> scope(std::make_unique<MnkGame>(3, 3, 3));
    char out[256];
    // x holds a1 and a2, o holds b1 and b2, and x is to move. a3 completes the column with three
    // in a line, so the search must find a win at once.
    ASSERT_TRUE(XBase::me()->searchSolution("0:9100:0:0:3:3:2:0:0:_:a1,b1,a2,b2", out, sizeof out));
    std::stringstream text(out);
    std::string score, result, nodes, line;
    // The output is score, result, nodes and line with colons between them; the last read takes
    // everything that remains.
    std::getline(text, score, ':');
    std::getline(text, result, ':');
    std::getline(text, nodes, ':');
    std::getline(text, line);
    EXPECT_GE(std::stod(score), WIN_VALUE) << out;
    EXPECT_EQ(result, "3") << "the move wins";
    EXPECT_GT(std::stoi(nodes), 0);
    EXPECT_EQ(line.substr(0, 2), "a3") << out;
    EXPECT_EQ(scope.engine().m_moveIndex, 4) << "a hint: nothing was played";
    // Cell 6 is a3, the winning cell the search named; it must still be free.
    EXPECT_TRUE(scope.board().m_cells[6].isFree());

    // A finished game has no solution: no move, no line, not the last search's.
    ASSERT_TRUE(XBase::me()->searchSolution("0:9100:0:0:3:3:2:0:0:_:a1,b1,a2,b2,a3", out, sizeof out));
    std::stringstream over(out);
    std::getline(over, score, ':');
    std::getline(over, result, ':');
    std::getline(over, nodes, ':');
    // Emptied first, because getline leaves the string untouched when the stream is already at its
    // end, and the old line would then be compared.
    line.clear();
    std::getline(over, line);
    EXPECT_EQ(result, "1") << out;
    EXPECT_EQ(nodes, "0");
    EXPECT_EQ(line, "");

    char small[5];
    // Five bytes hold four characters and the terminator; the call still succeeds when its text is
    // cut.
    ASSERT_TRUE(XBase::me()->searchSolution("0:9100:0:0:3:3:2:0:0:_:a1,b1,a2,b2", small, sizeof small));
    EXPECT_EQ(std::strlen(small), 4u);
    EXPECT_FALSE(XBase::me()->searchSolution("0:77777:", small, sizeof small));
    EXPECT_STREQ(small, "");
}
