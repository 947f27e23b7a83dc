// The external engine driver: the engine list, the conversation with real programs
// (Debian's stockfish for chess, fairy-stockfish for shogi over USI and xiangqi over
// UCCI) and every way a program can fail, each ending the computer's turn.
#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <signal.h>

#include <algorithm>
#include <cstring>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "base/myMessages.h"
#include "engine/baseBoard.h"
#include "engine/baseGame.h"
#include "engine/externalEngine.h"
#include "engine/xbase.h"
#include "engine/xengine.h"
#include "remote/myUCIEngine.h"
#include "support/fakeEngine.h"
#include "support/recordingAppl.h"
#include "support/recordingEnv.h"
#include "support/testenv.h"

namespace {

constexpr char const* STOCKFISH = "/usr/games/stockfish";
constexpr char const* FAIRY = "/usr/games/fairy-stockfish";

// Hands every external search to the driver, as the main window does.
class DrivingEnv : public RecordingEnv {
public:
    explicit DrivingEnv(MyUCIEngine& driver) : m_driver(driver) {}
    void search(ExternalEngine* engine) override
    {
        RecordingEnv::search(engine);
        m_driver.setEngine(engine);
        m_driver.search();
    }

private:
    MyUCIEngine& m_driver;
};

class EngineDriver : public ::testing::Test {
protected:
    void SetUp() override
    {
        mylb::loadMessages();
        core = XBase::me();
        previous = core->getGame();
        core->m_pEnv = &env;
    }
    void TearDown() override
    {
        if (game)
            game->m_externalEngine = nullptr;
        core->m_pEnv = nullptr;
        XEngine& e = core->m_engine;
        e.m_timeLimit = 120;
        e.m_interactive = true;
        core->setGame(previous);
        if (previous)
            core->m_pBoard->initBoard(*previous);
    }

    // Makes the game of that code current with a fresh game; both sides are ours.
    BaseGame* begin(GAME_CODE code)
    {
        game = core->getGame(code);
        if (!game)
            return nullptr;
        core->setGame(game);
        game->m_setup.clear();  // no set-up left from an earlier case
        core->m_pBoard->m_setupState = 0;
        core->m_pBoard->initBoard();
        game->onInit();
        XEngine& e = core->m_engine;
        e.m_side = 0;
        e.m_moveIndex = e.m_moveCount = 0;
        e.m_promotionType = 0;
        e.m_timeLimit = 5;
        e.m_animate = false;
        e.m_computerDue = false;
        e.m_thinking = false;
        for (int i = 0; i < 2; ++i)
            core->m_pBoard->m_players[i].m_isComputer = 0;
        game->m_gameOver = false;
        game->onBegin(false);
        game->m_level = 0;
        return game;
    }

    ExternalEngine& record(std::string const& path, std::string const& type)
    {
        program = ExternalEngine();
        program.m_name = "Probe";
        program.m_path = path;
        program.m_type = type;
        program.m_game = game;
        game->m_externalEngine = &program;
        return program;
    }

    // One computer move through the program; false when the turn did not end in time.
    bool computerMove(int ms = 30000)
    {
        XEngine& e = core->m_engine;
        e.runComputer(MOVE_REAL);
        return QTest::qWaitFor([&] { return !e.m_thinking.load() && !driver.isSearching(); }, ms);
    }

    // `start`: the beginning of the position line, up to its moves.
    void playOut(GAME_CODE code, char const* path, char const* type, int limit, std::string const& start);

    std::string lastBox() const { return appl.boxes.empty() ? std::string() : appl.boxes.back().text; }

    // A fake engine answering the protocol, doing `onGo` for "go"; with a transcript file
    // name, it writes there every line it reads.
    std::string fake(std::string const& name, std::string const& onGo, bool executable = true,
                     std::string const& transcript = std::string())
    {
        const std::string path =
            enginetest::writeFakeEngine(dir.path() + "/" + QString::fromStdString(name), onGo, executable, transcript);
        EXPECT_FALSE(path.empty());
        return path;
    }

    XBase* core = nullptr;
    BaseGame* previous = nullptr;
    BaseGame* game = nullptr;
    RecordingAppl appl;
    MyUCIEngine driver;
    DrivingEnv env{driver};
    ExternalEngine program;
    QTemporaryDir dir{zuvelTestHome() + "/engines-XXXXXX"};
};

bool installed(char const* path) { return QFileInfo(path).isExecutable(); }

}  // namespace

TEST_F(EngineDriver, EveryFailureEndsTheTurnWithItsMessage)
{
    ASSERT_TRUE(begin(1));
    driver.m_graceMs = 1500;
    struct Case {
        char const* what;
        std::string path;
        char const* message;
        MyUCIEngine::Outcome outcome;
    };
    using O = MyUCIEngine::Outcome;
    const Case cases[] = {
        {"a missing program", dir.path().toStdString() + "/absent", "is missing", O::NoStart},
        {"a file that is not executable", fake("plain", "echo 'bestmove e2e4'", false), "is not executable",
         O::NoStart},
        {"exits at go", fake("exits", "exit 3"), "ended without a move", O::Ended},
        {"silent past its time", fake("silent", ":"), "did not answer in time", O::Silent},
        {"no move: mated or stalemated", fake("none", "echo 'bestmove (none)'"), "has no move", O::NoMove},
        {"an undecodable move", fake("garbage", "echo 'bestmove zz99'"), "Cannot decode", O::Undecodable},
        {"an illegal move", fake("illegal", "echo 'bestmove e2e5'"), "is not legal", O::Illegal},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        appl.boxes.clear();
        record(c.path, "uci");
        core->m_engine.m_timeLimit = 0;
        ASSERT_TRUE(computerMove(10000)) << "the turn ends";
        EXPECT_EQ(core->m_engine.m_moveIndex, 0) << "nothing is played";
        EXPECT_NE(lastBox().find(c.message), std::string::npos) << lastBox();
        EXPECT_FALSE(driver.isSearching());
        EXPECT_EQ(driver.outcome(), c.outcome);
    }
    // A program that leaves while still greeting.
    const std::string early = dir.path().toStdString() + "/leaves";
    {
        QFile f(QString::fromStdString(early));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("#!/bin/sh\necho 'hello'\nread -r line\nread -r line\nexit 1\n");
        f.close();
        f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    appl.boxes.clear();
    record(early, "uci");
    ASSERT_TRUE(computerMove(10000));
    EXPECT_NE(lastBox().find("ended without a move"), std::string::npos) << lastBox();
}

// A program that echoes what it is told never completes the handshake: given up after the
// handshake's own limit, not after the thinking time.
TEST_F(EngineDriver, AProgramThatNeverCompletesTheHandshakeIsGivenUpSoon)
{
    ASSERT_TRUE(begin(1));
    driver.m_handshakeMs = 1000;
    record("/bin/cat", "uci");
    core->m_engine.m_timeLimit = 120;
    ASSERT_TRUE(computerMove(8000)) << "the turn ends long before the thinking time";
    EXPECT_EQ(driver.outcome(), MyUCIEngine::Outcome::NoHandshake);
    EXPECT_NE(lastBox().find("did not complete the handshake"), std::string::npos) << lastBox();
    EXPECT_EQ(core->m_engine.m_moveIndex, 0);
}

namespace {

// A process that no longer runs (gone, or a zombie nobody has reaped yet).
bool ended(pid_t pid)
{
    QFile stat(QString("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return true;
    const QByteArray text = stat.readAll();
    const int close = text.lastIndexOf(')');
    return close < 0 || text.mid(close + 2, 1) == "Z";
}

// The pids a script wrote: its own, then its child's.
std::vector<pid_t> pidsIn(QString const& path)
{
    std::vector<pid_t> pids;
    QFile f(path);
    if (f.open(QIODevice::ReadOnly))
        for (QByteArray const& line : f.readAll().split('\n'))
            if (!line.trimmed().isEmpty())
                pids.push_back(static_cast<pid_t>(line.trimmed().toLongLong()));
    return pids;
}

}  // namespace

// An engine that ignores "quit", the end of its input and SIGTERM, and one the user kills:
// each ends with the processes it started (here a script's "sleep").
TEST_F(EngineDriver, AnEngineEndsWithItsChildrenWhateverItIgnores)
{
    ASSERT_TRUE(begin(1));
    driver.m_quitGraceMs = 200;
    driver.m_termGraceMs = 300;
    struct Case {
        char const* name;
        char const* onGo;
        bool killedByUser;
    };
    for (Case const& c : {Case{"stubborn", "echo 'bestmove e2e4'", false}, Case{"killed", ":", true}}) {
        SCOPED_TRACE(c.name);
        const QString pidFile = dir.path() + "/" + c.name + ".pids";
        const QString path = dir.path() + "/" + c.name;
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(("#!/bin/sh\n"
                 "trap '' TERM\n"
                 "sleep 1000 &\n"
                 "echo $$ > '" +
                 pidFile.toStdString() +
                 "'\n"
                 "echo $! >> '" +
                 pidFile.toStdString() +
                 "'\n"
                 "echo 'fake engine'\n"
                 "while read -r line; do\n"
                 "  case \"$line\" in\n"
                 "    uci) echo uciok;;\n"
                 "    isready) echo readyok;;\n"
                 "    go*) " +
                 c.onGo +
                 ";;\n"
                 "  esac\n"
                 "done\n"
                 "while :; do sleep 1; done\n")
                    .c_str());
        f.close();
        f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        record(path.toStdString(), "uci");
        core->m_engine.m_timeLimit = 60;
        XEngine& e = core->m_engine;
        e.m_moveIndex = e.m_moveCount = 0;
        core->m_pBoard->initBoard();
        game->onInit();
        e.runComputer(MOVE_REAL);
        ASSERT_TRUE(QTest::qWaitFor([&] { return pidsIn(pidFile).size() == 2; }, 10000));
        const std::vector<pid_t> pids = pidsIn(pidFile);
        if (c.killedByUser) {
            ASSERT_TRUE(QTest::qWaitFor(
                [&] {
                    return driver.isSearching() && !driver.m_sent.empty() && driver.m_sent.back().rfind("go", 0) == 0;
                },
                10000));
            ::kill(pids[0], SIGKILL);
        }
        ASSERT_TRUE(QTest::qWaitFor([&] { return !e.m_thinking.load() && !driver.isSearching(); }, 10000));
        EXPECT_TRUE(QTest::qWaitFor([&] { return ended(pids[0]) && ended(pids[1]); }, 5000))
            << "engine " << pids[0] << " ended " << ended(pids[0]) << ", its child " << pids[1] << " ended "
            << ended(pids[1]);
        for (pid_t pid : pids)
            if (!ended(pid))
                ::kill(pid, SIGKILL);
    }
}

TEST_F(EngineDriver, StderrByeAndMultipvDoNotDisturbTheAnswer)
{
    ASSERT_TRUE(begin(1));
    driver.m_options = {"Skill Level=3"};
    record(fake("chatty", "echo 'oops: a warning' 1>&2; echo 'info string bye, exit soon';"
                          " echo 'info depth 3 multipv 1 score cp 31 nodes 40 pv e2e4 e7e5';"
                          " echo 'info depth 4 score mate 3 pv d2d4'; echo 'bestmove e2e4 ponder e7e5'"),
           "uci");
    ASSERT_TRUE(computerMove());
    EXPECT_TRUE(appl.boxes.empty()) << lastBox();
    EXPECT_EQ(driver.outcome(), MyUCIEngine::Outcome::Played);
    ASSERT_EQ(core->m_engine.m_moveIndex, 1);
    XMoveH const& h = core->m_engine.m_history[0];
    EXPECT_EQ(h.from, 12);  // e2
    EXPECT_EQ(h.to, 28);    // e4
    EXPECT_TRUE(program.m_hasScore);
    EXPECT_EQ(program.m_score, 31) << "a mate score is not a centipawn score";
    EXPECT_EQ(program.m_forecast, "d2d4") << "the last line's variation, from its pv word";
    // The conversation as written: greeting, new game and ready question, position, search, stop, quit.
    ASSERT_GE(driver.m_sent.size(), 5u);
    EXPECT_EQ(driver.m_sent[0], "uci\n");
    EXPECT_EQ(driver.m_sent[1], "setoption name Skill Level value 3\n");
    EXPECT_EQ(driver.m_sent[2], "ucinewgame\n");
    EXPECT_EQ(driver.m_sent[3], "isready\n");
    bool position = false, go = false;
    for (std::string const& s : driver.m_sent) {
        position |= s == "position startpos\n";  // the chess start, no move yet
        go |= s.rfind("go depth ", 0) == 0;
    }
    EXPECT_TRUE(position);
    EXPECT_TRUE(go);
    EXPECT_EQ(driver.m_sent.back(), "quit\n");
}

// The explanation says how long the engine took, to the hundredth of a second.
TEST_F(EngineDriver, TheTimeOfAnAnswerIsKeptBelowTheSecond)
{
    ASSERT_TRUE(begin(1));
    record(fake("slow", "sleep 0.3; echo 'info depth 2 score cp 20 pv e2e4 e7e5'; echo 'bestmove e2e4'"), "uci");
    ASSERT_TRUE(computerMove());
    const double seconds = core->m_engine.m_searchSeconds.load();
    EXPECT_GE(seconds, 0.25);
    EXPECT_LT(seconds, 60.0);
}

// A UCCI engine takes an option as one word and its value, spaces written as underscores;
// "setoption name ... value ..." it ignores (fairy-stockfish kept its full strength).
TEST_F(EngineDriver, AnOptionIsSetInTheWordsOfTheProtocol)
{
    for (char const* type : {"uci", "ucci"}) {
        SCOPED_TRACE(type);
        ASSERT_TRUE(begin(245));
        driver.m_options = {"Skill Level=-20"};
        record(fake(std::string("options-") + type, "echo 'bestmove h2e2'"), type);
        ASSERT_TRUE(computerMove());
        EXPECT_EQ(driver.outcome(), MyUCIEngine::Outcome::Played);
        ASSERT_GE(driver.m_sent.size(), 2u);
        EXPECT_EQ(driver.m_sent[1], std::string(type) == "ucci" ? "setoption Skill_Level -20\n"
                                                                : "setoption name Skill Level value -20\n");
    }
}

TEST_F(EngineDriver, InfoLinesDepthAndProtocols)
{
    struct Case {
        char const* line;
        bool hasScore;
        int score;
        char const* forecast;
    };
    const Case cases[] = {
        {"info depth 5 score cp -34 pv e2e4 e7e5", true, -34, "e2e4 e7e5"},
        {"info depth 5 multipv 1 score cp 12 pv e2e4", true, 12, "e2e4"},
        {"info depth 9 score mate 3 pv h5f7", false, 0, "h5f7"},
        {"info string multipv is on", false, 0, ""},
    };
    for (Case const& c : cases) {
        int score = 0;
        bool hasScore = false, hasForecast = false;
        std::string forecast;
        MyUCIEngine::readInfo(c.line, score, hasScore, forecast, hasForecast);
        EXPECT_EQ(hasScore, c.hasScore) << c.line;
        EXPECT_EQ(score, c.score) << c.line;
        EXPECT_EQ(forecast, c.forecast) << c.line;
    }
    ASSERT_TRUE(begin(1));
    const int factor = game->m_depthFactor, offset = game->m_depthOffset;
    game->m_level = 3;
    game->m_depthFactor = 2;
    game->m_depthOffset = 1;
    EXPECT_EQ(MyUCIEngine::depthFor(*game, 2), 16);
    EXPECT_EQ(MyUCIEngine::depthFor(*game, 0), 8);
    EXPECT_EQ(MyUCIEngine::depthFor(*game, -3), 8);
    game->m_depthFactor = factor;
    game->m_depthOffset = offset;
    EXPECT_EQ(&EngineProtocol::forType("USI"), &EngineProtocol::forType("uci"));
    EXPECT_EQ(EngineProtocol::forType("usi").position, "sfen");
    EXPECT_TRUE(EngineProtocol::forType("ucci").newGame.empty());
}

// The position line gives the start of the game and every move after it in the engine's
// own texts: captures, castling as a king move, promotions, a shogi drop, xiangqi ranks
// from 0; a set-up start goes as its FEN; a move taken back is left out.
TEST_F(EngineDriver, ThePositionLineCarriesTheStartAndTheMoves)
{
    struct Case {
        char const* what;
        GAME_CODE code;
        char const* type;
        char const* start;  // a position text the game loads first; empty: the game's start
        char const* moves;  // in the game's notation
        MoveNotation notation;
        int takeBack;
        char const* line;  // what the engine reads
    };
    const Case cases[] = {
        {"chess: captures, both castlings, a promotion", 1, "uci", "",
         "e2-e4,d7-d5,e4-d5,g8-f6,g1-f3,c7-c6,f1-e2,e7-e6,e1-g1,f8-e7,d5-c6,e8-g8,c6-b7,a7-a6,b7-a8=q", 9, 0,
         "position startpos moves e2e4 d7d5 e4d5 g8f6 g1f3 c7c6 f1e2 e7e6 e1g1 f8e7 d5c6 e8g8 c6b7 a7a6 b7a8q"},
        {"chess: queen-side castling, en passant, a knight promotion for black", 1, "uci",
         "r3k3/8/8/8/1p6/8/P1p5/4K2R w Kq - 0 30", "a2-a4,b4-a3,e1-g1,e8-c8,g1-h2,c2-c1=N", 9, 0,
         "position fen r3k3/8/8/8/1p6/8/P1p5/4K2R w Kq - 0 30 moves a2a4 b4a3 e1g1 e8c8 g1h2 c2c1n"},
        {"chess: a set-up start with black to move", 1, "uci", "4k3/8/8/8/8/8/4P3/4K3 b - - 5 40", "e8-d7,e2-e4", 9, 0,
         "position fen 4k3/8/8/8/8/8/4P3/4K3 b - - 5 40 moves e8d7 e2e4"},
        {"chess: the last move taken back", 1, "uci", "", "e2-e4,e7-e5,g1-f3", 9, 1,
         "position startpos moves e2e4 e7e5"},
        {"chess: every move taken back", 1, "uci", "", "e2-e4,e7-e5", 9, 2, "position startpos"},
        {"shogi: a capture with promotion and a drop", 2, "usi", "", "7g-7f,3c-3d,8h-2b+,3a-2b,B4e", 7, 0,
         "position sfen lnsgkgsnl/1r5b1/ppppppppp/9/9/9/PPPPPPPPP/1B5R1/LNSGKGSNL b - 1 moves 7g7f 3c3d 8h2b+ 3a2b "
         "B*4e"},
        {"xiangqi: a cannon capture and the tenth rank", 245, "ucci", "", "h3-e3,h10-g8,e3-e7,g8-e7", 0, 0,
         "position fen rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR w - - 0 1 moves h2e2 h9g7 e2e6 "
         "g7e6"},
    };
    int n = 0;
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(begin(c.code));
        if (*c.start) {
            std::string why;
            ASSERT_TRUE(game->loadPositionText(c.start, why)) << why;
        }
        core->movesFromString(c.moves, "", "", c.notation, false);
        const int played = static_cast<int>(std::count(c.moves, c.moves + std::strlen(c.moves), ',')) + 1;
        ASSERT_EQ(core->m_engine.m_moveIndex, played) << "the game plays every move";
        if (c.takeBack) {
            ASSERT_TRUE(core->m_engine.back(false, c.takeBack));
        }
        const std::string transcript = dir.path().toStdString() + "/heard" + std::to_string(++n);
        record(fake("recorder" + std::to_string(n), "echo 'bestmove (none)'", true, transcript), c.type);
        appl.boxes.clear();
        ASSERT_TRUE(computerMove(10000));
        QFile heard(QString::fromStdString(transcript));
        ASSERT_TRUE(heard.open(QIODevice::ReadOnly));
        std::vector<std::string> positions;
        for (QByteArray const& line : heard.readAll().split('\n'))
            if (line.startsWith("position"))
                positions.push_back(line.toStdString());
        EXPECT_EQ(positions, std::vector<std::string>{c.line});
    }
}

// The engine takes the draw by repetition that only the game's moves show: behind in
// material, the side to move repeats the position once more (chess: the third time;
// shogi: the fourth, no check given); given the same position without its moves, the
// engine plays on with another move and a losing score.
TEST_F(EngineDriver, TheEngineSeesARepetitionInTheMoves)
{
    struct Case {
        GAME_CODE code;
        char const* path;
        char const* type;
        char const* start;
        char const* moves;
        MoveNotation notation;
        char const* alone;      // the position the moves reach
        char const* repeating;  // the engine's move that repeats
    };
    const Case cases[] = {
        {1, STOCKFISH, "uci", "r5k1/5ppp/8/8/8/8/5PPP/2RQ2K1 w - - 0 1", "d1-e1,a8-b8,e1-d1,b8-a8,d1-e1,a8-b8,e1-d1", 9,
         "1r4k1/5ppp/8/8/8/8/5PPP/2RQ2K1 b - - 7 4", "b8a8"},
        {2, FAIRY, "usi", "3gk4/9/9/9/9/9/9/1B5R1/4KG3 b - 1",
         "4i-3i,6a-7a,3i-4i,7a-6a,4i-3i,6a-7a,3i-4i,7a-6a,4i-3i,6a-7a,3i-4i", 7, "2g1k4/9/9/9/9/9/9/1B5R1/4KG3 w - 12",
         "7a6a"},
    };
    driver.m_moveTimeMs = 300;
    for (Case const& c : cases) {
        if (!installed(c.path)) {
            ADD_FAILURE() << c.path << " is not installed";
            continue;
        }
        for (bool withMoves : {true, false}) {
            SCOPED_TRACE(std::string(c.type) + (withMoves ? ", with the moves" : ", the position alone"));
            ASSERT_TRUE(begin(c.code));
            std::string why;
            ASSERT_TRUE(game->loadPositionText(withMoves ? c.start : c.alone, why)) << why;
            if (withMoves) {
                core->movesFromString(c.moves, "", "", c.notation, false);
                ASSERT_EQ(core->m_engine.m_moveIndex, std::count(c.moves, c.moves + std::strlen(c.moves), ',') + 1);
            }
            record(c.path, c.type);
            appl.boxes.clear();
            const int before = core->m_engine.m_moveIndex;
            ASSERT_TRUE(computerMove());
            ASSERT_TRUE(appl.boxes.empty()) << lastBox();
            ASSERT_EQ(core->m_engine.m_moveIndex, before + 1);
            const std::string played = program.engineMoveText(core->m_engine.m_history[before]);
            ASSERT_TRUE(program.m_hasScore);
            if (withMoves) {
                EXPECT_EQ(played, c.repeating);
                EXPECT_EQ(program.m_score, 0);
                EXPECT_TRUE(game->m_gameOver.load()) << "drawn by repetition";
                EXPECT_EQ(core->m_engine.m_winner, 2);
            } else {
                EXPECT_NE(played, c.repeating);
                EXPECT_LT(program.m_score, -200);
                EXPECT_FALSE(game->m_gameOver.load());
            }
        }
    }
}

// Whole games: the program plays both sides, each answer checked legal by our rules
// before it is played, until the game ends or the ply limit.
void EngineDriver::playOut(GAME_CODE code, char const* path, char const* type, int limit, std::string const& start)
{
    if (!installed(path)) {
        ADD_FAILURE() << path << " is not installed";
        return;
    }
    ASSERT_TRUE(begin(code));
    record(path, type);
    appl.boxes.clear();
    int plies = 0;
    while (!game->m_gameOver.load() && plies < limit) {
        const int before = core->m_engine.m_moveIndex;
        ASSERT_TRUE(computerMove()) << "ply " << plies;
        if (!appl.boxes.empty()) {
            std::stringstream fen;
            game->toFEN(fen);
            FAIL() << "ply " << plies << ": " << lastBox() << " in " << fen.str();
        }
        ASSERT_EQ(core->m_engine.m_moveIndex, before + 1) << "ply " << plies;
        ++plies;
    }
    EXPECT_GT(plies, 10);
    EXPECT_TRUE(program.m_hasForecast);
    // The last search's conversation: greeting, ready question, new game (after readyok
    // for USI), position, search, quit.
    const EngineProtocol& p = EngineProtocol::forType(type);
    // The driver asks the ready question again when the answer is slow (a loaded machine):
    // a question asked twice in a row counts once.
    std::vector<std::string> sent;
    for (std::string const& text : driver.m_sent)
        if (sent.empty() || text != p.ready || sent.back() != p.ready)
            sent.push_back(text);
    ASSERT_GE(sent.size(), 5u);
    EXPECT_EQ(sent[0], p.init);
    const std::vector<std::string> next = p.newGame.empty()     ? std::vector<std::string>{"isready\n"}
                                          : p.newGameAfterReady ? std::vector<std::string>{"isready\n", p.newGame}
                                                                : std::vector<std::string>{p.newGame, "isready\n"};
    for (std::size_t i = 0; i < next.size(); ++i)
        EXPECT_EQ(sent[1 + i], next[i]);
    // The last position line: the start and every move before the last one.
    const std::string line = sent[1 + next.size()];
    EXPECT_EQ(line.rfind(start + " moves ", 0), 0u) << line;
    EXPECT_EQ(std::count(line.begin(), line.end(), ' '), std::count(start.begin(), start.end(), ' ') + plies) << line;
    EXPECT_EQ(sent.back(), "quit\n");
    std::cout << type << ": " << plies << " plies, game over " << game->m_gameOver.load() << "\n";
}

TEST_F(EngineDriver, StockfishPlaysAWholeChessGame) { playOut(1, STOCKFISH, "uci", 600, "position startpos"); }
TEST_F(EngineDriver, FairyStockfishPlaysShogiOverUsi)
{
    playOut(2, FAIRY, "usi", 120, "position sfen lnsgkgsnl/1r5b1/ppppppppp/9/9/9/PPPPPPPPP/1B5R1/LNSGKGSNL b - 1");
}
TEST_F(EngineDriver, FairyStockfishPlaysXiangqiOverUcci)
{
    playOut(245, FAIRY, "ucci", 300,
            "position fen rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR w - - 0 1");
}

// The match tool: an engine that answers no move where our rules see one forfeits the game
// and is named on the error output.
TEST(MatchTool, AnEngineWithoutAMoveWhereTheRulesSeeOneForfeits)
{
    QTemporaryDir dir{zuvelTestHome() + "/match-XXXXXX"};
    const std::string engine = enginetest::writeFakeEngine(dir.path() + "/nomove", "echo 'bestmove (none)'");
    ASSERT_FALSE(engine.empty());
    QProcess tool;
    tool.start(QStringLiteral(ZUVEL_BINARY_DIR "/bench/zuvel-match"),
               {"Chess", "0", QString::fromStdString(engine), "1", "50"});
    ASSERT_TRUE(tool.waitForStarted(10000));
    ASSERT_TRUE(tool.waitForFinished(60000));
    EXPECT_EQ(tool.exitCode(), 0);
    const std::string out = tool.readAllStandardOutput().toStdString();
    EXPECT_NE(out.find("game 1 result win plies 1\n"), std::string::npos) << out;
    EXPECT_NE(out.find("score 1 0 0 "), std::string::npos) << out;
    const std::string err = tool.readAllStandardError().toStdString();
    EXPECT_NE(err.find("game 1: the engine has no move where our rules see one, a forfeit: "), std::string::npos)
        << err;
}
