// The external engine driver: the engine list, the conversation with real programs
// (Debian's stockfish for chess, fairy-stockfish for shogi over USI and xiangqi over
// UCCI) and every way a program can fail, each ending the computer's turn.
#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <iostream>
#include <memory>
#include <sstream>
#include <string>

#include "base/myMessages.h"
#include "engine/baseBoard.h"
#include "engine/baseGame.h"
#include "engine/externalEngine.h"
#include "engine/xbase.h"
#include "engine/xengine.h"
#include "remote/myUCIEngine.h"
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

    void playOut(GAME_CODE code, char const* path, char const* type, int limit);

    std::string lastBox() const { return appl.boxes.empty() ? std::string() : appl.boxes.back().text; }

    // A fake engine: a shell script answering the protocol, doing `onGo` for "go".
    std::string fake(std::string const& name, std::string const& onGo, bool executable = true)
    {
        const QString path = dir.path() + "/" + QString::fromStdString(name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        const std::string script = "#!/bin/sh\n"
                                   "echo 'fake engine 1.0'\n"
                                   "while read -r line; do\n"
                                   "  case \"$line\" in\n"
                                   "    uci) echo 'id name fake'; echo uciok;;\n"
                                   "    isready) echo readyok;;\n"
                                   "    go*) " +
                                   onGo +
                                   ";;\n"
                                   "    quit) exit 0;;\n"
                                   "  esac\n"
                                   "done\n";
        f.write(script.c_str());
        f.close();
        if (executable)
            f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        return path.toStdString();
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
        position |= s == "position fen rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1\n";
        go |= s.rfind("go depth ", 0) == 0;
    }
    EXPECT_TRUE(position);
    EXPECT_TRUE(go);
    EXPECT_EQ(driver.m_sent.back(), "quit\n");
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

// Whole games: the program plays both sides, each answer checked legal by our rules
// before it is played, until the game ends or the ply limit.
void EngineDriver::playOut(GAME_CODE code, char const* path, char const* type, int limit)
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
    ASSERT_GE(driver.m_sent.size(), 5u);
    EXPECT_EQ(driver.m_sent[0], p.init);
    const std::vector<std::string> next = p.newGame.empty()     ? std::vector<std::string>{"isready\n"}
                                          : p.newGameAfterReady ? std::vector<std::string>{"isready\n", p.newGame}
                                                                : std::vector<std::string>{p.newGame, "isready\n"};
    for (std::size_t i = 0; i < next.size(); ++i)
        EXPECT_EQ(driver.m_sent[1 + i], next[i]);
    EXPECT_EQ(driver.m_sent[1 + next.size()].rfind("position " + p.position + " ", 0), 0u);
    EXPECT_EQ(driver.m_sent.back(), "quit\n");
    std::cout << type << ": " << plies << " plies, game over " << game->m_gameOver.load() << "\n";
}

TEST_F(EngineDriver, StockfishPlaysAWholeChessGame) { playOut(1, STOCKFISH, "uci", 600); }
TEST_F(EngineDriver, FairyStockfishPlaysShogiOverUsi) { playOut(2, FAIRY, "usi", 120); }
TEST_F(EngineDriver, FairyStockfishPlaysXiangqiOverUcci) { playOut(245, FAIRY, "ucci", 300); }
