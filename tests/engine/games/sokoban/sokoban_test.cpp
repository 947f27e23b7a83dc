// Sokoban: the level files, walking and pushing on the board, the group's progress, undo,
// and the solver (with an independent replayer of its solutions).
#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "../../engineScope.h"
#include "base/myMessages.h"
#include "engine/games/sokoban/sokoban.h"
#include "sokobanChecker.h"
#include "sokobanPushCount.h"
#include "sokobanStepCount.h"
#include "support/testGame.h"

namespace {

std::string writeFile(QTemporaryDir& dir, std::string const& name, std::string const& text)
{
    const std::string path = dir.path().toStdString() + "/" + name;
    std::ofstream(path) << text;
    return path;
}

struct SokobanScope : EngineScope<Sokoban> {
    SokobanScope() : EngineScope<Sokoban>(std::make_unique<Sokoban>()) {}
    // Loads the groups from the given level texts, then starts the first level.
    void useLevels(std::vector<std::string> const& texts)
    {
        std::vector<std::string> files;
        for (std::size_t i = 0; i < texts.size(); ++i)
            files.push_back(writeFile(dir, "set" + std::to_string(i) + ".txt", texts[i]));
        game().loadGroups(files);
        engine().startNewGame();
    }
    CELL* at(int row, int col) { return board().isCell(col, row); }
    MoveCode move(int fr, int fc, int tr, int tc) { return engine().doMove(MOVE_REAL, at(tr, tc), at(fr, fc)); }
    QTemporaryDir dir;
};

// The levels of a file of the test data, each with the number of a "; pushes N" line
// before it (or -1).
std::vector<std::pair<std::string, int>> dataLevels(char const* name)
{
    std::string text;
    EXPECT_TRUE(sokoban::readWholeFile(std::string(ZUVEL_TEST_DATA) + "/sokoban/" + name, text)) << name;
    std::vector<std::pair<std::string, int>> levels;
    std::istringstream in(text + "\n");
    std::string line, map;
    int pushes = -1;
    while (std::getline(in, line)) {
        if (line.rfind("; pushes ", 0) == 0)
            pushes = std::stoi(line.substr(9));
        else if (line.find('#') != std::string::npos && line[0] != ';')
            map += line + "\n";
        else if (!map.empty()) {
            levels.emplace_back(map, pushes);
            map.clear();
            pushes = -1;
        }
    }
    return levels;
}

// Ten boxes and a goal room: hundreds of thousands of positions, far more work than a test
// gives the solver before it stops it.
const std::string TEN_BOXES = "  ############\n###    ## # .#\n#    .  # # .#\n##$   $ # # .#\n#  $      # .#\n"
                              "#   $#.   $+.#\n#   $   $ #  #\n# .#$#  # ####\n# #     $$#\n# #   .   #\n"
                              "###########\n";

std::string levelsText(std::vector<std::string> const& maps)
{
    std::string text = "@name=Fixture\n@author=Tests\n";
    for (std::string const& m : maps)
        text += "\n" + m;
    return text;
}

}  // namespace

// The level-file reader: what ends a level, what is a map line, what is kept.
TEST(SokobanLevels, FileTextIsReadIntoLevels)
{
    struct Case {
        char const* what;
        char const* text;
        int levels;
        char const* firstMap;
    };
    const Case cases[] = {
        {"last line a map line", "@name=A\n#####\n#@$.#\n#####", 1, "#####\n#@$.#\n#####\n"},
        {"a separator after a level stores it once", "#####\n#@$.#\n#####\n\n\n", 1, "#####\n#@$.#\n#####\n"},
        {"a single # ends the pending level", "#####\n#@$.#\n#\n#####\n#@$.#\n#####\n", 2, "#####\n#@$.#\n"},
        {"leading spaces kept, text after the last # cut", "  ####   \n###@$.#  x\n  ####\n", 1,
         "  ####\n###@$.#\n  ####\n"},
        {"comments cut and ending levels", "; intro\n#####\n#@$.# ; end\n#####\n;\n#####\n#.$@#\n#####", 2,
         "#####\n#@$.#\n#####\n"},
        {"a level without a player is left out", "#####\n# $.#\n#####\n\n#####\n#@$.#\n#####", 1,
         "#####\n#@$.#\n#####\n"},
        {"boxes and goals must match", "######\n#@$$.#\n######\n", 0, ""},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        SokobanGroup g;
        g.m_fileName = "case.txt";
        g.readText(c.text);
        ASSERT_EQ(static_cast<int>(g.m_levels.size()), c.levels);
        if (c.levels > 0) {
            EXPECT_EQ(g.m_levels[0].map, c.firstMap);
        }
    }
    SokobanGroup named;
    named.readText("@name=Big Room\n@author=Someone named\n@website=example.org\n#####\n#@$.#\n#####\n");
    EXPECT_EQ(named.m_name, "Big Room");
    EXPECT_EQ(named.m_author, "Someone named");
    EXPECT_EQ(named.m_website, "example.org");
    EXPECT_EQ(named.m_levels[0].rows, 3);
    EXPECT_EQ(named.m_levels[0].cols, 5);
}

// A level larger than the board takes is refused by its number and file; the others stay.
TEST(SokobanLevels, TooLargeLevelIsRefusedByName)
{
    std::string big = "#####\n";
    for (int i = 0; i < 28; ++i)
        big += i == 0 ? "#@$.#\n" : "#   #\n";
    big += "#####\n";  // 30 rows
    SokobanGroup g;
    g.m_fileName = "big.txt";
    g.readText("#####\n#@$.#\n#####\n\n" + big + "\n#####\n#.$@#\n#####\n");
    ASSERT_EQ(g.m_levels.size(), 2u);
    ASSERT_EQ(g.m_problems.size(), 1u);
    EXPECT_EQ(g.m_problems[0], "level 2 of big.txt is 30 x 5, larger than 29 x 29: left out");
    EXPECT_EQ(g.m_levels[1].number, 3);
}

// The solver's command-line tool reads a level file as the game does: what the game leaves
// out (a level 40 wide or 40 tall, one with two keepers) it leaves out too, and says so.
TEST(SokobanLevels, TheToolReadsLevelsAsTheGameDoes)
{
    QTemporaryDir dir;
    const std::string wide = "#" + std::string(38, ' ') + "#";
    std::string tall = "####\n#@$#\n# .#\n";
    for (int i = 0; i < 36; ++i)
        tall += "#  #\n";
    tall += "####\n";
    const std::string text = "@name=Checks\n" + std::string(40, '#') + "\n#@$." + wide.substr(4) + "\n" +
                             std::string(40, '#') + "\n\n" + tall +
                             "\n#######\n#@$.@$.#\n########\n\n#####\n#@$.#\n#####\n";
    const std::string path = writeFile(dir, "checks.txt", text);
    SokobanGroup game;
    game.m_fileName = path;
    game.readText(text);
    ASSERT_EQ(game.m_levels.size(), 1u);
    ASSERT_EQ(game.m_problems.size(), 3u);

    QProcess tool;
    tool.start(QStringLiteral(ZUVEL_BINARY_DIR "/bench/zuvel-sokoban"), QStringList{QString::fromStdString(path)});
    ASSERT_TRUE(tool.waitForFinished(30000));
    EXPECT_EQ(tool.exitCode(), 0);
    const std::string out = QString::fromUtf8(tool.readAllStandardOutput()).toStdString();
    for (std::string const& problem : game.m_problems)
        EXPECT_NE(out.find(problem + "\n"), std::string::npos) << problem << "\n" << out;
    EXPECT_NE(out.find("level 4 solved steps 1 pushes 1 fewest"), std::string::npos) << out;
    EXPECT_NE(out.find(": solved 1 of 1 (1 with the fewest steps)"), std::string::npos) << out;
}

// Walking and pushing: one table of moves from each level's start.
TEST(SokobanPlay, StepsAndPushes)
{
    struct Case {
        char const* what;
        char const* map;
        int fr, fc, tr, tc;
        MoveCode code;
        char const* after;  // board after the move; empty: unchanged
    };
    const Case cases[] = {
        {"walks a straight line", "#######\n#@  $.#\n#######\n", 1, 1, 1, 3, MOVE_AGAIN, "#######\n#  @$.#\n#######\n"},
        {"walks up to a box and pushes it", "#######\n#@  $.#\n#######\n", 1, 1, 1, 4, MOVE_WON,
         "#######\n#   @*#\n#######\n"},
        {"pushes down onto the goal", "#####\n# @ #\n# $ #\n# . #\n#####\n", 1, 2, 2, 2, MOVE_WON,
         "#####\n#   #\n# @ #\n# * #\n#####\n"},
        {"cannot push a box into a box", "#######\n#@$$..#\n#######\n", 1, 1, 1, 2, MOVE_REJECTED, ""},
        {"cannot push a box into a wall", "#####\n#.@$#\n#####\n", 1, 2, 1, 3, MOVE_REJECTED, ""},
        {"cannot pass a box", "#######\n#@ $ .#\n#######\n", 1, 1, 1, 4, MOVE_REJECTED, ""},
        {"no diagonal step", "#####\n#@  #\n#  $#\n#  .#\n#####\n", 1, 1, 2, 2, MOVE_REJECTED, ""},
        {"no step into a wall", "#######\n#@  $.#\n#######\n", 1, 1, 0, 1, MOVE_REJECTED, ""},
        {"only the keeper moves", "#######\n#@  $.#\n#######\n", 1, 4, 1, 5, MOVE_REJECTED, ""},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        SokobanScope s;
        s.useLevels({levelsText({c.map})});
        ASSERT_EQ(s.game().boardText(), c.map);
        EXPECT_EQ(s.move(c.fr, c.fc, c.tr, c.tc), c.code);
        EXPECT_EQ(s.game().boardText(), *c.after ? std::string(c.after) : std::string(c.map));
    }
}

// The marks a click on the keeper shows are exactly the moves the game lists and accepts.
TEST(SokobanPlay, MarkedTargetsAreTheListedMoves)
{
    SokobanScope s;
    s.useLevels({levelsText({"########\n#  $ . #\n# @  $ #\n#   .  #\n########\n"})});
    CELL* keeper = s.at(2, 2);
    s.game().onSelectCell(keeper, 0);
    std::vector<int> marked;
    for (int i = 0; i < s.board().m_count; ++i)
        if (s.board().m_cells[i].m_available == CELL_AVAILABLE)
            marked.push_back(i);
    GAMEMOVE list[XEngine::MAX_MOVES];
    s.engine().resetMoveGroups();
    const int n = s.game().getListMoves(list, 0);
    std::vector<int> listed;
    for (int i = 0; i < n; ++i) {
        EXPECT_EQ(list[i].from, keeper->m_index);
        listed.push_back(list[i].to);
    }
    std::sort(listed.begin(), listed.end());
    EXPECT_EQ(listed, marked);
    // Up: (1,2) free; down (3,2); left (2,1); right (2,3), (2,4) then the box at (2,5).
    EXPECT_EQ(n, 6);
}

// A solved level moves its group on; Previous and Next wrap; undo walks back through the
// framework's history.
TEST(SokobanPlay, GroupProgressAndUndo)
{
    SokobanScope s;
    const std::string a = "#######\n#@  $.#\n#######\n", b = "#####\n# @ #\n# $ #\n# . #\n#####\n",
                      c = "######\n#@$ .#\n######\n";
    s.useLevels({levelsText({a, b, c})});
    SokobanGroup& g = *s.game().group(0);
    ASSERT_EQ(g.m_levels.size(), 3u);
    EXPECT_EQ(s.move(1, 1, 1, 3), MOVE_AGAIN);
    EXPECT_EQ(s.engine().m_moveIndex, 1);
    ASSERT_TRUE(s.engine().back(true, 1));
    EXPECT_EQ(s.game().boardText(), a);
    ASSERT_TRUE(s.engine().forward(true, 1));
    EXPECT_EQ(s.move(1, 3, 1, 4), MOVE_WON);
    EXPECT_EQ(g.m_currentLevel, 1);
    // Stepping back over the solving move replays the same level.
    ASSERT_TRUE(s.engine().back(true, 1));
    EXPECT_EQ(s.game().boardText(), "#######\n#  @$.#\n#######\n");
    EXPECT_EQ(g.m_currentLevel, 1);

    s.engine().startNewGame();
    EXPECT_EQ(s.game().boardText(), b);
    s.game().selectLevel(2);
    EXPECT_EQ(s.game().boardText(), c);
    EXPECT_EQ(s.move(1, 1, 1, 2), MOVE_AGAIN);
    EXPECT_EQ(s.move(1, 2, 1, 3), MOVE_WON);
    EXPECT_EQ(g.m_currentLevel, 0) << "after the last level the first comes again";

    // The level menu: Previous on the first goes to the last, Next on the last to the first.
    MyMenuP* menu = s.game().getGameMenu();
    MyMenuP* levels = menu->m_items[1].m_submenu;
    ASSERT_NE(levels, nullptr);
    s.engine().startNewGame();
    s.game().onCommand(MSG_PREV, levels->getItemByCode(MSG_PREV));
    EXPECT_EQ(s.game().boardText(), c);
    s.game().onCommand(MSG_NEXT, levels->getItemByCode(MSG_NEXT));
    EXPECT_EQ(s.game().boardText(), a);

    // The place in the group survives through the sub code.
    g.m_currentLevel = 2;
    const int code = s.game().getSubCode();
    g.m_currentLevel = 0;
    s.game().setSubCode(code);
    EXPECT_EQ(g.m_currentLevel, 2);
    s.game().setSubCode(31 << 3);  // a stored place beyond the group falls back to its first level
    EXPECT_EQ(g.m_currentLevel, 0);
}

// More files than the group table holds, and a group without levels: a message, no
// overflow, and the other groups still play.
TEST(SokobanPlay, OverlongListAndEmptyGroup)
{
    SokobanScope s;
    const std::string good = writeFile(s.dir, "good.txt", levelsText({"#####\n#@$.#\n#####\n"}));
    const std::string empty = writeFile(s.dir, "empty.txt", "; nothing here\n");
    std::vector<std::string> files{empty};
    for (int i = 0; i < 55; ++i)
        files.push_back(good);
    s.game().loadGroups(files);
    EXPECT_EQ(s.game().m_groupCount, sokoban::MAX_GROUPS);
    bool told = false;
    for (std::string const& p : s.game().m_problems)
        told |= p.find("more than 50 files") != std::string::npos;
    EXPECT_TRUE(told);
    EXPECT_EQ(s.game().m_currentGroup, 1) << "the empty group is not made current";
    s.engine().startNewGame();
    EXPECT_EQ(s.game().boardText(), "#####\n#@$.#\n#####\n");
    EXPECT_FALSE(s.game().selectGroup(0));
    EXPECT_EQ(s.game().m_currentGroup, 1);
    EXPECT_NE(s.board().prompt().find("no levels"), std::string::npos);
    MyMenuP* menu = s.game().getGameMenu();
    MyMenuP* sets = menu->m_items[0].m_submenu;
    ASSERT_NE(sets, nullptr);
    EXPECT_EQ(sets->m_items[0].m_label, "empty.txt (no levels)");
    EXPECT_LE(sets->itemCount(), MyMenuP::MAX_ITEMS);
    EXPECT_TRUE(s.game().selectGroup(7));
    EXPECT_EQ(s.move(1, 1, 1, 2), MOVE_WON);
}

// The solver: shortest solutions, the edge cases of the search, its bounds and its stop.
TEST(SokobanSolver, EdgeCasesAndBounds)
{
    struct Case {
        char const* what;
        char const* level;
        bool solved;
        char const* pathOrReason;
    };
    const Case cases[] = {
        {"one push", "#####\n#@$.#\n#####", true, "R"},
        {"already placed needs a step that keeps it", "#####\n#@ *#\n#####", true, "r"},
        {"already placed with no step is unsolvable", "###\n#*#\n#@#\n###", false, "no solution"},
        {"a box in a corner off its goal", "#####\n#$ .#\n# @ #\n#####", false, "no solution"},
        {"short rows padded", "#####\n#@$.\n#####", true, "R"},
        {"walks round before pushing", "#####\n#@  #\n# $ #\n# . #\n#####", true, "rD"},
        {"no player", "#####\n# $.#\n#####", false, "no player"},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        const sokoban::SolverResult r = sokoban::solve(c.level);
        EXPECT_EQ(r.solved, c.solved);
        EXPECT_EQ(c.solved ? r.path : r.reason, c.pathOrReason);
        if (r.solved) {
            EXPECT_TRUE(soktest::replay(c.level, r.path).solved) << soktest::replay(c.level, r.path).error;
        }
    }
    const char* level = "########\n#@     #\n# $ $  #\n#  ..  #\n########";
    sokoban::SolverLimits tight;
    tight.maxStates = 4;
    EXPECT_EQ(sokoban::solve(level, tight).reason, "bound reached");
    EXPECT_LE(sokoban::solve(level, tight).states, 4);
    std::atomic<bool> stop{true};
    EXPECT_EQ(sokoban::solve(level, sokoban::SolverLimits(), &stop).reason, "stopped");
    const sokoban::SolverResult full = sokoban::solve(level);
    ASSERT_TRUE(full.solved);
    EXPECT_TRUE(soktest::replay(level, full.path).solved);
}

// The solver on its worker thread: a found solution can be played on the board and stepped
// through; a level it cannot solve within its bound says so and leaves the board alone.
TEST(SokobanSolver, RunsOnAWorkerAndItsSolutionPlays)
{
    SokobanScope s;
    // One search at a time. This one cannot end soon: closing the window stops and joins it.
    s.useLevels({levelsText({TEN_BOXES})});
    s.game().m_limits.maxMillis = 0;
    s.game().m_limits.maxStates = 3000000;
    ASSERT_TRUE(s.game().startSolver());
    EXPECT_FALSE(s.game().startSolver()) << "one search at a time";
    XBase::me()->stopGameWork();
    EXPECT_FALSE(s.game().isSolving());
    s.game().onSolverFinished();
    EXPECT_EQ(s.game().lastResult().reason, "stopped");

    const std::string map = "########\n#@     #\n# $ $  #\n#  ..  #\n########\n";
    s.useLevels({levelsText({map})});
    ASSERT_TRUE(s.game().startSolver());
    s.game().waitForSolver();
    s.game().onSolverFinished();
    const std::string path = s.game().solution();
    ASSERT_FALSE(path.empty());
    EXPECT_TRUE(soktest::replay(map, path).solved);
    EXPECT_EQ(soktest::fewestSteps(map), 8);
    EXPECT_EQ(s.board().prompt(), "Solution: 8 steps, 3 pushes (the fewest steps); Play solution shows it");
    EXPECT_EQ(s.game().boardText(), map) << "the board is not touched by the search";

    ASSERT_TRUE(s.game().playSolution());
    EXPECT_EQ(s.engine().m_moveCount, static_cast<int>(path.size()));
    EXPECT_EQ(s.engine().m_moveIndex, 0);
    EXPECT_EQ(s.game().boardText(), map);
    while (s.engine().forward(false, 1)) {
    }
    EXPECT_EQ(s.engine().m_lastCode, MOVE_WON);
    const std::string solved = s.game().boardText();
    EXPECT_EQ(solved.find('$'), std::string::npos) << solved;
    EXPECT_EQ(std::count(solved.begin(), solved.end(), '*'), 2) << solved;

    // Within a bound it cannot solve: a message, the board and the history unchanged.
    s.engine().startNewGame();
    EXPECT_EQ(s.move(1, 1, 1, 3), MOVE_AGAIN);
    const std::string before = s.game().boardText();
    s.game().m_limits.maxStates = 10;
    ASSERT_TRUE(s.game().startSolver());
    s.game().waitForSolver();
    s.game().onSolverFinished();
    EXPECT_FALSE(s.game().lastResult().solved);
    EXPECT_EQ(s.game().lastResult().reason, "bound reached");
    EXPECT_NE(s.board().prompt().find("No solution found"), std::string::npos) << s.board().prompt();
    EXPECT_EQ(s.game().boardText(), before);
    EXPECT_EQ(s.engine().m_moveIndex, 1);
    EXPECT_EQ(s.game().solution(), path) << "the solution found before still stands for this level";

    // A bound too small to prove the fewest steps: the solution found is said to be perhaps
    // not the shortest.
    const std::string four =
        "##########\n#   ##   #\n# $    $ #\n#  #..#  #\n## #..# ##\n#  $  $  #\n#   @    #\n##########\n";
    s.useLevels({levelsText({four})});
    s.game().m_limits.maxStates = 300;
    ASSERT_TRUE(s.game().startSolver());
    s.game().waitForSolver();
    s.game().onSolverFinished();
    const sokoban::SolverResult any = s.game().lastResult();
    ASSERT_TRUE(any.solved) << any.reason;
    EXPECT_EQ(s.board().prompt(), "Solution: " + std::to_string(s.game().solution().size()) + " steps, " +
                                      std::to_string(soktest::replay(four, s.game().solution()).pushes) +
                                      " pushes (perhaps not the fewest); Play solution shows it");
}

// The shipped sets: four groups from first steps to hard, made by the project, and every
// level solved with the fewest steps within the solver's default bound of positions (time
// left open, so a loaded machine cannot fail it), the solution replayed by the independent
// replayer and, for the smaller sets, its pushes no fewer than a plain search over pushes
// gives.
TEST(SokobanShipped, EveryLevelIsSolvable)
{
    Sokoban game;
    game.load();
    EXPECT_TRUE(game.m_problems.empty()) << game.m_problems.front();
    ASSERT_EQ(game.m_groupCount, 4);
    const char* names[] = {"First Steps", "Warehouse", "Deep Storage", "Heavy Lifting"};
    sokoban::SolverLimits limits;
    limits.maxMillis = 0;
    for (int g = 0; g < 4; ++g) {
        SokobanGroup& group = game.m_groups[g];
        EXPECT_EQ(group.m_name, names[g]);
        EXPECT_EQ(group.m_author, "The Zuvel project");
        EXPECT_GE(group.m_levels.size(), 5u);
        for (SokobanLevel const& level : group.m_levels) {
            SCOPED_TRACE(group.m_name + " level " + std::to_string(level.number));
            const sokoban::SolverResult r = sokoban::solve(level.map, limits);
            ASSERT_TRUE(r.solved) << r.reason;
            const soktest::Replay check = soktest::replay(level.map, r.path);
            EXPECT_TRUE(check.solved) << check.error;
            EXPECT_EQ(check.pushes, r.pushes);
            EXPECT_EQ(static_cast<int>(r.path.size()), r.moves);
            EXPECT_TRUE(r.optimal) << "the fewest steps";
            if (g < 3) {
                EXPECT_GE(r.pushes, soktest::fewestPushes(level.map));
            } else {
                EXPECT_GE(r.pushes, 30) << "the hardest set takes long solutions";
            }
        }
    }
}

// Every answer said to have the fewest steps has as many steps as a plain breadth-first
// search over steps needs: the small levels of the test data (whose fewest pushes the level
// maker's full search over pulls noted, which a plain search over pushes confirms) and the
// shipped levels that search can finish.
TEST(SokobanSolver, FewestStepsAgreeWithAPlainSearch)
{
    std::vector<std::string> maps;
    const auto small = dataLevels("small.txt");
    ASSERT_GE(small.size(), 15u);
    for (auto const& [map, pushes] : small) {
        SCOPED_TRACE(map);
        ASSERT_GT(pushes, 0);
        EXPECT_EQ(soktest::fewestPushes(map), pushes);
        const sokoban::SolverResult r = sokoban::solve(map);
        ASSERT_TRUE(r.solved) << r.reason;
        EXPECT_TRUE(r.optimal) << "the small levels all get the fewest steps";
        EXPECT_GE(r.pushes, pushes);
        maps.push_back(map);
    }
    Sokoban game;
    game.load();
    for (SokobanGroup const& group : game.m_groups)
        for (SokobanLevel const& level : group.m_levels)
            maps.push_back(level.map);
    maps.push_back("#####\n#@ *#\n#####\n");  // placed at the start: one step
    maps.push_back("######\n#    #\n# #@ #\n# $* #\n#   .#\n######\n");
    int compared = 0;
    for (std::string const& map : maps) {
        SCOPED_TRACE(map);
        const int steps = soktest::fewestSteps(map, 100000);
        if (steps == -2)
            continue;
        ASSERT_GT(steps, 0);
        const sokoban::SolverResult r = sokoban::solve(map);
        ASSERT_TRUE(r.solved) << r.reason;
        const soktest::Replay check = soktest::replay(map, r.path);
        EXPECT_TRUE(check.solved) << check.error;
        if (r.optimal) {
            EXPECT_EQ(r.moves, steps);
            ++compared;
        }
    }
    EXPECT_GE(compared, 35);
}

// The pages that tell what Solve does agree with it: the fewest steps, else one perhaps not
// the shortest.
TEST(SokobanSolver, ThePagesSayWhatSolveDoes)
{
    mylb::loadMessages();
    Sokoban game;
    std::string help;
    ASSERT_TRUE(sokoban::readWholeFile(":/help/" + game.m_helpPage + ".htm", help));
    for (std::string const& page :
         {std::string(mylb::getText(game.m_infoKey)), std::string(mylb::getText(game.m_rulesKey)), help}) {
        SCOPED_TRACE(page);
        EXPECT_NE(page.find("fewest steps"), std::string::npos);
        EXPECT_NE(page.find("too long"), std::string::npos);
        EXPECT_EQ(page.find("breadth first"), std::string::npos);
    }
}

// When the search for the fewest steps uses up its share of the bound, the searches after it
// go on with the rest and find a solution not said to have the fewest steps.
TEST(SokobanSolver, AnySolutionWhenTheFewestTakeTooLong)
{
    const std::string level =
        "##########\n#   ##   #\n# $    $ #\n#  #..#  #\n## #..# ##\n#  $  $  #\n#   @    #\n##########\n";
    sokoban::SolverLimits limits;
    limits.maxStates = 300;
    const sokoban::SolverResult r = sokoban::solve(level, limits);
    ASSERT_TRUE(r.solved) << r.reason;
    EXPECT_FALSE(r.optimal);
    EXPECT_LE(r.states, 300);
    const soktest::Replay check = soktest::replay(level, r.path);
    EXPECT_TRUE(check.solved) << check.error;
    const sokoban::SolverResult best = sokoban::solve(level);
    EXPECT_TRUE(best.optimal) << "with the whole bound the fewest are found";
    EXPECT_GE(r.moves, best.moves);
}

// A solver still at work stops when another game is made current.
TEST(SokobanSolver, StopsWhenAnotherGameIsChosen)
{
    auto other = TestGame::square(3, 3);
    {
        SokobanScope s;
        s.useLevels({levelsText({TEN_BOXES})});
        s.game().m_limits.maxMillis = 0;
        s.game().m_limits.maxStates = 3000000;
        ASSERT_TRUE(s.game().startSolver());
        XBase::me()->setGame(other.get());
        s.game().waitForSolver();
        EXPECT_EQ(s.game().lastResult().reason, "stopped");
        XBase::me()->setGame(&s.game());
    }
}

// Levels of the kinds that are hardest for the solver (symmetric rooms with boxes placed
// round the keeper, a column of goals reached from its foot, many boxes packed round a block
// on goals), each solved within the default bound of positions and replayed.
TEST(SokobanSolver, TheHardKindsAreSolvedWithinTheDefaultBound)
{
    const auto levels = dataLevels("kinds.txt");
    ASSERT_EQ(levels.size(), 3u);
    sokoban::SolverLimits limits;
    limits.maxMillis = 0;  // a loaded machine must not fail it
    for (auto const& level : levels) {
        SCOPED_TRACE(level.first);
        const sokoban::SolverResult r = sokoban::solve(level.first, limits);
        ASSERT_TRUE(r.solved) << r.reason;
        EXPECT_LE(r.states, sokoban::SolverLimits().maxStates);
        const soktest::Replay check = soktest::replay(level.first, r.path);
        EXPECT_TRUE(check.solved) << check.error;
    }
}

// The hard set: small levels of 6 to 10 boxes with tunnels, goal rooms and corrals, which
// a search over the keeper's steps cannot solve within its bound, each solved within the
// default bound of positions and in less than 100 MB, the solution replayed.
class SokobanHard : public testing::TestWithParam<int> {};

TEST_P(SokobanHard, SolvedWithinTheDefaultBound)
{
    static const auto levels = dataLevels("hard.txt");
    ASSERT_EQ(levels.size(), 18u);
    std::string const& map = levels[GetParam()].first;
    SCOPED_TRACE(map);
    sokoban::SolverLimits limits;
    limits.maxMillis = 0;  // a loaded machine must not fail it
    const sokoban::SolverResult r = sokoban::solve(map, limits);
    ASSERT_TRUE(r.solved) << r.reason;
    EXPECT_LE(r.states, sokoban::SolverLimits().maxStates);
    EXPECT_LT(r.bytes, std::size_t(100) << 20);
    const soktest::Replay check = soktest::replay(map, r.path);
    EXPECT_TRUE(check.solved) << check.error;
    EXPECT_EQ(check.pushes, r.pushes);
}

INSTANTIATE_TEST_SUITE_P(Levels, SokobanHard, testing::Range(0, 18));
