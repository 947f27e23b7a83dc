// A person plays against the computer in the window, as in a real session: the moves by
// mouse, the computer's answers on worker threads, the prompts, sounds and notes, the move
// log after every move, closing while the computer thinks, and the restore after a run
// that did not end cleanly.
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <chrono>
#include <fstream>
#include <list>
#include <memory>
#include <set>
#include <string>

#include "chat/myTalkEngine.h"
#include "engine/cell.h"
#include "engine/externalEngine.h"
#include "engine/games/puzzles/sudoku.h"
#include "engine/windowState.h"
#include "namedCell.h"
#include "startedCore.h"
#include "store/gameFile.h"
#include "support/recordingAppl.h"
#include "view/widgetBoard.h"
#include "window/mainWindow.h"
#include "window/myThread.h"
#include "window/promotionDialogs.h"
#include "window/qtxEnv.h"
#include "window/soundPlayer.h"

namespace {

constexpr GAME_CODE AMERICAN_CHECKERS = 21;
constexpr STONE PERSON = 0;

class SoundRecorder : public SoundPlayer {
public:
    void play(QUrl const& url) override { played.push_back(url.fileName().toStdString()); }
    std::vector<std::string> played;
};

class ChatWindow : public mylb::MyTalkEngineWindow {
public:
    void addText(const char* text) override { lines.emplace_back(text); }
    std::vector<std::string> lines;
};

class PlaySessionTest : public ::testing::Test {
public:
    static void SetUpTestSuite() { s_appl = windowtest::startedAppl(); }
    static void TearDownTestSuite() { s_appl.reset(); }

protected:
    void SetUp() override
    {
        zu::setPathToDB(windowtest::startedCoreDatabase().c_str());
        zu::setSoundPlayer(&m_sounds);
        mylb::MyTalkEngine::me.m_window = &m_chat;
        m_sound = core().m_sound.load();
        core().m_sound = true;
        m_timeLimit = engine().m_timeLimit.load();
        QFile::remove(moveLog());
        appl().m_crashed = false;
        appl().boxes.clear();
    }
    void TearDown() override
    {
        close();
        // A computer move left due by the last person's move is not the next window's.
        engine().m_computerDue = false;
        core().m_computerDue = false;
        zu::setSoundPlayer(nullptr);
        mylb::MyTalkEngine::me.m_window = nullptr;
        core().m_sound = m_sound;
        engine().m_timeLimit = m_timeLimit;
        engine().m_animate = true;
        core().setMode(MODE_PLAY);
        zu::setPathToDB("");
    }

    static RecordingAppl& appl() { return *s_appl; }
    static XBase& core() { return *XBase::me(); }
    static XEngine& engine() { return XBase::me()->m_engine; }
    static BaseBoard& board() { return *XBase::me()->m_pBoard; }
    static QString moveLog() { return QString::fromStdString(appl().getLogFile("mv.txt", nullptr)); }
    static std::string moveLogText()
    {
        QFile f(moveLog());
        return f.open(QIODevice::ReadOnly) ? f.readAll().toStdString() : std::string();
    }
    static std::string position()
    {
        std::string p;
        board().saveToString(p, engine().m_side);
        return p;
    }

    MainWindow& open()
    {
        m_window = std::make_unique<MainWindow>();
        g_pWindow = m_window.get();
        m_window->show();
        m_window->resize(950, 600);
        return *m_window;
    }
    // The next start after a run that ended with `log` in the move log: the person answers
    // Yes to the restore question.
    MainWindow& restartAfterCrash(std::string const& log)
    {
        QFile file(moveLog());
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(log.data(), static_cast<qint64>(log.size()));
        file.close();
        engine().startNewGame();
        appl().m_crashed = true;
        appl().answers = {true};
        return open();
    }
    void close()
    {
        if (!m_window)
            return;
        m_window->close();
        g_pWindow = nullptr;
        m_window.reset();
    }
    WidgetBoard& widget() { return *m_window->boardWidget(); }

    // Chooses the game from the "New Game" menu and sets the person against the computer
    // the way a person does, through the players combo.
    void choose(GAME_CODE code, int level, int seconds)
    {
        m_window->m_pGameActions[code]->trigger();
        ASSERT_EQ(core().getGame()->m_gameCode, code);
        core().getGame()->setLevel(level);
        engine().m_timeLimit = seconds;
        engine().startNewGame();
        m_window->playerSelectionChanged(1);  // "Man-Computer"
        // A move still sliding from before ends on the window's 10 ms timer.
        engine().m_animate = true;
        for (int i = 0; i < 500 && board().m_animating; ++i)
            QTest::qWait(10);
        ASSERT_FALSE(board().m_animating);
        (void)widget().grab();  // lays the cells out for the widget's size
    }

    // The person's move: the first one the game lists, given by mouse.
    bool personMove()
    {
        GAMEMOVE moves[XEngine::MAX_MOVES];
        engine().resetMoveGroups();
        const int n = core().getGame()->getListMoves(moves, engine().m_side);
        const int before = engine().m_moveIndex;
        for (int i = 0; i < n; ++i) {
            CELL* to = board().cell(moves[i].to);
            CELL* from = moves[i].from >= 0 ? board().cell(moves[i].from) : nullptr;
            if (!to || !from)
                continue;
            QTest::mousePress(&widget(), Qt::LeftButton, {}, QPoint(from->m_centerX, from->m_centerY));
            QTest::mouseRelease(&widget(), Qt::LeftButton, {}, QPoint(to->m_centerX, to->m_centerY));
            if (engine().m_moveIndex > before)
                return true;
        }
        return false;
    }

    // Lets the event loop and the window's timers run until the person is to move again
    // (or the game is over) and the window has left its busy state. The prompts shown
    // meanwhile are collected.
    bool waitForPerson(std::set<std::string>& prompts)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        auto settled = [this] {
            const bool over = core().getGame()->m_gameOver;
            return !engine().isBusy() && !zu::isWorkerRunning() && m_window->m_pTimeCombo->isEnabled() &&
                   !m_window->m_controlsPending && (over || engine().m_side == PERSON);
        };
        while (std::chrono::steady_clock::now() < deadline) {
            QTest::qWait(2);
            prompts.insert(m_window->m_pPromptLabel->text().toStdString());
            if (!settled())
                continue;
            // A search that ended at once may still have its calls in the queue.
            for (int i = 0; i < 3; ++i)
                QCoreApplication::processEvents();
            if (settled())
                return true;
        }
        return false;
    }

    SoundRecorder m_sounds;
    ChatWindow m_chat;
    std::unique_ptr<MainWindow> m_window;
    bool m_sound = false;
    int m_timeLimit = 120;
    static inline std::unique_ptr<RecordingAppl> s_appl;
};

// The number of moves in the move section of a game file text.
int movesInLog(std::string const& text)
{
    const std::size_t at = text.find("[MOVE]\n");
    if (at == std::string::npos)
        return -1;
    std::string moves = text.substr(at + 7);
    int n = 0;
    bool any = false;
    for (char c : moves) {
        if (c == ',')
            ++n;
        else if (c != '\n' && c != ' ')
            any = true;
    }
    return any ? n + 1 : 0;
}

}  // namespace

TEST_F(PlaySessionTest, APersonPlaysAGameToItsEndAgainstTheComputer)
{
    MainWindow& w = open();
    QTXEnv& env = QTXEnv::me();
    // The greeting waits for the sound timer, which runs once the first paint is done (slow
    // in a sanitizer build): wait for it, not for a fixed time.
    for (int i = 0; i < 100 && m_sounds.played.empty(); ++i)
        QTest::qWait(50);
    EXPECT_EQ(m_sounds.played, (std::vector<std::string>{"hello.mp3"})) << "the greeting, once the window is up";
    m_sounds.played.clear();

    choose(AMERICAN_CHECKERS, 0, 1);
    engine().m_animate = false;
    const int threadsBefore = MyThread::s_started.load();
    const int offGuiBefore = env.m_offGuiCalls.load();
    std::set<std::string> prompts;
    int personMoves = 0, computerMoves = 0;
    while (!core().getGame()->m_gameOver && engine().m_moveIndex < 400) {
        SCOPED_TRACE(engine().m_moveIndex);
        // The person's move is made and logged on the GUI thread.
        const int offGui = env.m_offGuiCalls.load();
        const int threads = MyThread::s_started.load();
        ASSERT_TRUE(personMove()) << "the person has a move";
        ++personMoves;
        EXPECT_EQ(env.m_offGuiCalls.load(), offGui);
        EXPECT_EQ(movesInLog(moveLogText()), engine().m_moveCount) << "the log holds the position after the move";
        w.onSoundTimer();

        // The computer's answers (one or more moves: a capture chain goes on) each on a
        // worker thread of their own.
        const int indexBefore = engine().m_moveIndex;
        const bool computerToMove = engine().m_side != PERSON && !core().getGame()->m_gameOver;
        ASSERT_TRUE(waitForPerson(prompts));
        int answered = 0;
        for (int i = indexBefore; i < engine().m_moveIndex; ++i)
            answered += engine().m_history[i].side != PERSON;
        computerMoves += answered;
        EXPECT_EQ(answered > 0, computerToMove) << "the computer answers when it is to move (a capture chain goes on)";
        EXPECT_EQ(MyThread::s_started.load() - threads, answered) << "one MyThread per computer move";
        if (answered > 0) {
            EXPECT_GT(env.m_offGuiCalls.load(), offGui) << "the search reported from its own thread";
            EXPECT_EQ(movesInLog(moveLogText()), engine().m_moveCount);
            // (The end of the game changes its result after the last move was logged.)
            if (!core().getGame()->m_gameOver) {
                EXPECT_EQ(moveLogText(), zu::gameFileText());
            }
        }
        // The counter counts turns: a capture chain is one turn, however many jumps it has
        // (checkers has no passes, so a turn ends where the side changes). The table holds
        // one entry per turn.
        int turns = 0;
        for (int i = 0; i < engine().m_moveIndex; ++i)
            turns += i == 0 || engine().m_history[i].side != engine().m_history[i - 1].side;
        const bool chainGoesOn = engine().m_moveIndex > 0 && !core().getGame()->m_gameOver &&
                                 engine().m_history[engine().m_moveIndex - 1].side == engine().m_side;
        // At the end it counts the turns played: no further turn comes.
        const int shown = core().getGame()->m_gameOver ? turns : turns + (chainGoesOn ? 0 : 1);
        EXPECT_EQ(w.m_pInfoLabel->text().toStdString(), "Half-move: " + std::to_string(shown));
        int entries = 0;
        for (int r = 0; r < w.moveModel().rowCount(); ++r)
            for (int c = 0; c < 2; ++c)
                entries += !w.moveModel().data(w.moveModel().index(r, c)).toString().isEmpty();
        EXPECT_EQ(entries, turns);
    }
    ASSERT_TRUE(core().getGame()->m_gameOver) << "the game ended";
    QTest::qWait(250);  // the sound and note timer

    EXPECT_GT(personMoves, 3);
    EXPECT_GT(computerMoves, 3);
    EXPECT_EQ(MyThread::s_started.load() - threadsBefore, computerMoves);
    EXPECT_GE(env.m_offGuiCalls.load() - offGuiBefore, 2 * computerMoves);
    EXPECT_FALSE(zu::isWorkerRunning()) << "every thread has finished";
    EXPECT_TRUE(prompts.count("Wait")) << "the computer's thinking was shown";

    // How it ended, as the person sees and hears it.
    EXPECT_EQ(core().m_mode.load(), MODE_GAME_OVER);
    ASSERT_FALSE(m_sounds.played.empty());
    EXPECT_TRUE(std::count(m_sounds.played.begin(), m_sounds.played.end(), "beep5.mp3") > 0) << "move sounds";
    const int winner = engine().m_winPlayer;
    if (winner == 0) {
        EXPECT_EQ(w.m_noteText.toStdString(), "You just lost the game");
        EXPECT_EQ(m_sounds.played.back(), "oops.mp3");
        EXPECT_EQ(m_chat.lines, (std::vector<std::string>{"I won the game !"}));
    } else if (winner == 1) {
        EXPECT_EQ(w.m_noteText.toStdString(), "Victory");
        EXPECT_EQ(m_sounds.played.back(), "tada.mp3");
        EXPECT_EQ(m_chat.lines, (std::vector<std::string>{"I lost, hmmm "}));
    } else {
        EXPECT_EQ(w.m_noteText.toStdString(), "Draw");
        EXPECT_EQ(m_chat.lines, (std::vector<std::string>{"Game is over."}));
    }
    std::printf("%d person moves, %d computer moves, winner %d\n", personMoves, computerMoves, winner);
}

TEST_F(PlaySessionTest, ClosingWhileTheComputerThinksStopsAndJoinsTheSearch)
{
    MainWindow& w = open();
    choose(AMERICAN_CHECKERS, 9, 600);
    engine().m_useOpenings = false;
    ASSERT_TRUE(personMove());
    const int moves = engine().m_moveIndex;
    // The search starts on the next tick and would run for minutes.
    for (int i = 0; i < 500 && !(engine().m_thinking && zu::isWorkerRunning()); ++i)
        QTest::qWait(2);
    ASSERT_TRUE(engine().m_thinking.load());
    ASSERT_TRUE(zu::isWorkerRunning());
    QTest::qWait(50);

    w.close();
    EXPECT_FALSE(zu::isWorkerRunning()) << "joined before the window is gone";
    EXPECT_FALSE(engine().m_thinking.load());
    EXPECT_EQ(engine().m_moveIndex, moves + 1) << "the stopped search still played its best move";
    EXPECT_EQ(movesInLog(moveLogText()), engine().m_moveCount);
    const std::string game = position();
    close();  // writes the settings and the store
    EXPECT_EQ(position(), game);

    // The next window goes on with the same game.
    open();
    EXPECT_EQ(position(), game);
    EXPECT_EQ(core().getGame()->m_gameCode, AMERICAN_CHECKERS);
    engine().m_useOpenings = true;
}

// A sudoku is made on a thread of its own: closing the window gives it up and waits for it,
// so it can never post its puzzle to an application object that is going away.
TEST_F(PlaySessionTest, ClosingWhileASudokuIsMadeStopsTheMakerAndEndsTheBusyState)
{
    BaseGame* before = core().getGame();
    auto* sudoku = dynamic_cast<Sudoku*>(core().getGame(250));
    ASSERT_NE(sudoku, nullptr);
    MainWindow& w = open();
    w.m_pGameActions[250]->trigger();
    ASSERT_EQ(core().getGame(), sudoku);
    if (!sudoku->isGenerating()) {
        // Chosen again, it went on with its own puzzle: a new game makes a new one.
        for (int i = 0; i < 1000 && engine().isBusy(); ++i)
            QTest::qWait(10);
        engine().startNewGame();
    }
    // The puzzle reaches the board through the event loop, which does not run before the close.
    ASSERT_TRUE(sudoku->isGenerating());
    ASSERT_TRUE(engine().m_thinking.load());

    w.close();
    EXPECT_FALSE(sudoku->isGenerating()) << "given up and joined before the window is gone";
    EXPECT_FALSE(engine().m_thinking.load()) << "the busy state ended";
    const std::string left = position();
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
    EXPECT_EQ(position(), left) << "a puzzle the maker had queued is dropped";
    close();
    core().setGame(before);
}

TEST_F(PlaySessionTest, AfterARunThatDidNotEndCleanlyTheLastPositionCanBeRestored)
{
    // A run that plays a few moves and then ends without its exit duties.
    open();
    choose(AMERICAN_CHECKERS, 0, 1);
    engine().m_animate = false;
    std::set<std::string> prompts;
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(personMove());
        ASSERT_TRUE(waitForPerson(prompts));
    }
    const std::string last = position();
    const int moves = engine().m_moveIndex;
    ASSERT_GE(moves, 6);
    ASSERT_TRUE(QFile::exists(moveLog()));
    close();

    const char* const question = "Zuvel did not end properly last time. Restore the last position?";
    const std::string log = moveLogText();

    // The next start has another position in the core. "No": that one stays.
    engine().startNewGame();
    const std::string fresh = position();
    ASSERT_NE(fresh, last);
    appl().m_crashed = true;
    appl().answers = {false};
    open();
    ASSERT_EQ(appl().boxes.size(), 1u);
    EXPECT_EQ(appl().boxes[0].kind, "ask");
    EXPECT_EQ(appl().boxes[0].text, question);
    EXPECT_TRUE(appl().boxes[0].title.empty());
    EXPECT_EQ(position(), fresh);
    EXPECT_EQ(engine().m_moveIndex, 0);
    close();
    EXPECT_EQ(moveLogText(), log) << "building and closing the window left the log alone";

    // "Yes": the position after the last move of that run comes back, with its moves.
    appl().boxes.clear();
    appl().answers = {true};
    open();
    ASSERT_EQ(appl().boxes.size(), 1u);
    EXPECT_EQ(appl().boxes[0].text, question);
    EXPECT_EQ(core().getGame()->m_gameCode, AMERICAN_CHECKERS);
    EXPECT_EQ(position(), last);
    EXPECT_EQ(engine().m_moveIndex, moves);
    EXPECT_TRUE(QTXEnv::me().m_enabled.load()) << "enabled once the question is answered";

    // After a clean end nothing is asked.
    close();
    appl().m_crashed = false;
    appl().boxes.clear();
    open();
    EXPECT_TRUE(appl().boxes.empty());
}

// The run ended right after the person's move: the restored game has its clocks, and the
// computer, to move in it, answers.
TEST_F(PlaySessionTest, ARestoredGameHasItsClocksAndTheComputerToMoveAnswers)
{
    open();
    choose(1, 1, 1);
    engine().m_animate = false;
    core().getGame()->m_clocks[0] = 75;
    core().getGame()->m_clocks[1] = 2;
    CELL* e2 = windowtest::cellNamed("e2");
    CELL* e4 = windowtest::cellNamed("e4");
    ASSERT_TRUE(e2 && e4);
    QTest::mousePress(&widget(), Qt::LeftButton, {}, QPoint(e2->m_centerX, e2->m_centerY));
    QTest::mouseRelease(&widget(), Qt::LeftButton, {}, QPoint(e4->m_centerX, e4->m_centerY));
    ASSERT_EQ(engine().m_moveIndex, 1);
    const std::string log = moveLogText();
    EXPECT_NE(log.find("NAME_O=Zuvel\n"), std::string::npos) << log;
    EXPECT_NE(log.find("LevelO=1\n"), std::string::npos) << log;
    std::set<std::string> prompts;
    ASSERT_TRUE(waitForPerson(prompts));
    close();
    MainWindow& w = restartAfterCrash(log);
    ASSERT_EQ(appl().boxes.size(), 1u);
    EXPECT_EQ(engine().m_moveIndex, 1);
    EXPECT_GE(core().getGame()->m_clocks[0], 75.0);
    EXPECT_LT(core().getGame()->m_clocks[0], 80.0);
    EXPECT_EQ(core().getGame()->m_clocks[1], 2.0);
    EXPECT_EQ(w.m_pGameTimeLabel[1]->text().toStdString(), "00:02");
    EXPECT_EQ(w.m_pGameTimeLabel[0]->text().toStdString().substr(0, 4), "01:1");
    // The move log has the players and the level before any further move.
    const std::string restored = moveLogText();
    EXPECT_NE(restored.find("NAME_O=Zuvel\n"), std::string::npos) << restored;
    EXPECT_NE(restored.find("LevelO=1\n"), std::string::npos) << restored;
    EXPECT_NE(restored.find("SecondsO=2\n"), std::string::npos) << restored;
    ASSERT_TRUE(waitForPerson(prompts));
    EXPECT_EQ(engine().m_moveIndex, 2) << "the computer answered";
}

// The run ended after the chosen engine's answer: the restored game goes on with it (the
// store, never saved at that run's end, holds no choice).
TEST_F(PlaySessionTest, ARestoredGameKeepsTheEngineItWasPlayedWith)
{
    if (!QFileInfo(QStringLiteral("/usr/games/stockfish")).isExecutable())
        GTEST_SKIP() << "stockfish is not installed";
    // The engine list as the shipped one gives it for chess.
    BaseGame* chess = core().getGame(1);
    ASSERT_NE(chess, nullptr);
    std::list<ExternalEngine> saved;
    saved.swap(ExternalEngine::all);
    const std::vector<std::string> names = chess->m_engineNames;
    ExternalEngine fish;
    fish.m_name = "Stockfish";
    fish.m_path = "/usr/games/stockfish";
    fish.m_game = chess;
    ExternalEngine::all.push_back(fish);
    chess->m_engineNames = {"Stockfish"};
    struct Restore {
        std::list<ExternalEngine>& saved;
        BaseGame* chess;
        std::vector<std::string> names;
        ~Restore()
        {
            chess->m_externalEngine = nullptr;
            chess->m_engineNames = names;
            ExternalEngine::all.swap(saved);
        }
    } restore{saved, chess, names};

    MainWindow& first = open();
    choose(1, 1, 1);
    engine().m_animate = false;
    ASSERT_EQ(core().getGame(), chess);
    const int stockfish = first.m_pEngineCombo->findText("Stockfish");
    ASSERT_GT(stockfish, 0);
    first.m_pEngineCombo->setCurrentIndex(stockfish);
    emit first.m_pEngineCombo->activated(stockfish);
    ASSERT_NE(chess->m_externalEngine, nullptr);
    CELL* b1 = windowtest::cellNamed("b1");
    CELL* c3 = windowtest::cellNamed("c3");
    ASSERT_TRUE(b1 && c3);
    QTest::mousePress(&widget(), Qt::LeftButton, {}, QPoint(b1->m_centerX, b1->m_centerY));
    QTest::mouseRelease(&widget(), Qt::LeftButton, {}, QPoint(c3->m_centerX, c3->m_centerY));
    std::set<std::string> prompts;
    ASSERT_TRUE(waitForPerson(prompts));
    ASSERT_EQ(engine().m_moveIndex, 2) << "Stockfish answered";
    const std::string log = moveLogText();
    EXPECT_NE(log.find("ENGINE=Stockfish\n"), std::string::npos) << log;
    close();
    chess->m_externalEngine = nullptr;
    MainWindow& w = restartAfterCrash(log);
    ASSERT_EQ(appl().boxes.size(), 1u);
    EXPECT_EQ(engine().m_moveIndex, 2);
    ASSERT_NE(chess->m_externalEngine, nullptr);
    EXPECT_EQ(chess->m_externalEngine->m_name, "Stockfish");
    EXPECT_EQ(w.m_pEngineCombo->currentText().toStdString(), "Stockfish");
    EXPECT_EQ(moveLogText(), log) << "written again with its engine";
    close();
}

// A file's clock beyond what a clock holds (999:59:59) is left out, and so is a game length
// beyond a year; a clock at its most stays there through the computer's move and shows it.
TEST_F(PlaySessionTest, AFilesClocksBeyondWhatAClockHoldsAreLeftOut)
{
    MainWindow& w = open();
    choose(1, 1, 1);
    engine().m_animate = false;
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string path = dir.path().toStdString() + "/clocks.zu";
    struct Case {
        const char* keys;
        double person;      // the person's clock once the computer has answered
        const char* shown;  // the person's clock as shown
        bool computerAtMost;
    } const cases[] = {
        {"SecondsX=2147483647\nSecondsO=2147483647\n", 0.0, "00:00", false},
        {"SecondsX=9223372036854775807\nSecondsO=3599999\n", 0.0, "00:00", true},
        {"SecondsX=3599999\nSecondsO=3599999\n", 3599999.0, "999:59:59", true},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.keys);
        std::ofstream(path) << "[GAME]\nTYPE=1\n" << c.keys << "[MOVE]\ne2-e4\n";
        ASSERT_TRUE(zu::loadFile(path.c_str()));
        std::set<std::string> prompts;
        ASSERT_TRUE(waitForPerson(prompts));
        ASSERT_EQ(engine().m_moveIndex, 2) << "the computer answered";
        BaseGame const* chess = core().getGame();
        EXPECT_EQ(chess->m_clocks[0], c.person);
        EXPECT_EQ(w.m_pGameTimeLabel[0]->text().toStdString(), c.shown);
        if (c.computerAtMost) {
            EXPECT_EQ(chess->m_clocks[1], 3599999.0);
            EXPECT_EQ(w.m_pGameTimeLabel[1]->text().toStdString(), "999:59:59");
            QLabel const* label = w.m_pGameTimeLabel[1];
            EXPECT_GE(label->width(), label->fontMetrics().horizontalAdvance(label->text())) << "shown whole";
        } else {
            EXPECT_LT(chess->m_clocks[1], 100.0);
        }
    }

    // A finished game's length.
    for (const char* length : {"9223372036854775807", "31622401"}) {
        SCOPED_TRACE(length);
        std::ofstream(path) << "[GAME]\nTYPE=1\nResult=1\nGameTime=" << length << "\n[MOVE]\nf2-f3,e7-e5,g2-g4,d8-h4\n";
        ASSERT_TRUE(zu::loadFile(path.c_str()));
        ASSERT_TRUE(core().getGame()->m_gameOver);
        EXPECT_LT(core().getGame()->getGameTime(), 60.0);
    }
    std::ofstream(path) << "[GAME]\nTYPE=1\nResult=1\nGameTime=31622400\n[MOVE]\nf2-f3,e7-e5,g2-g4,d8-h4\n";
    ASSERT_TRUE(zu::loadFile(path.c_str()));
    EXPECT_EQ(core().getGame()->getGameTime(), 31622400.0) << "a year and a day is still a length";
}

using windowtest::cellNamed;

TEST_F(PlaySessionTest, APawnOnTheLastRowIsPromotedThroughTheChooserAndTheComputerAnswers)
{
    MainWindow& w = open();
    choose(1, 0, 1);
    engine().m_animate = false;
    core().movesFromString("a2-a4,b7-b5,a4-b5,a7-a6,b5-a6,c8-b7,a6-b7,h7-h6", "", "", core().getGame()->m_notation,
                           true);
    ASSERT_EQ(engine().m_moveIndex, 8);
    (void)widget().grab();
    CELL* b7 = cellNamed("b7");
    CELL* a8 = cellNamed("a8");
    ASSERT_TRUE(b7 && a8);
    ASSERT_EQ(b7->m_type, 4) << "a white pawn";

    // The person's pawn takes on a8: the chooser opens at the target, nothing is played yet.
    QTest::mousePress(&widget(), Qt::LeftButton, {}, QPoint(b7->m_centerX, b7->m_centerY));
    QTest::mouseRelease(&widget(), Qt::LeftButton, {}, QPoint(a8->m_centerX, a8->m_centerY));
    EXPECT_EQ(core().m_mode.load(), MODE_PROMOTION);
    ChessSelectForm* form = w.m_qzu.m_pPromotionForm;
    ASSERT_NE(form, nullptr) << "the window's agent shows the chooser";
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(form->pos(), QPoint(a8->m_centerX, a8->m_centerY));
    EXPECT_EQ(engine().m_moveIndex, 8);

    // A knight: played, the mode back to play, and the computer's answer on its thread.
    const int threads = MyThread::s_started.load();
    QTest::mouseClick(form->form().cmdKnight, Qt::LeftButton);
    EXPECT_EQ(a8->m_type, 6);
    EXPECT_EQ(a8->m_stone, 0);
    EXPECT_EQ(core().m_mode.load(), MODE_PLAY);
    std::set<std::string> prompts;
    ASSERT_TRUE(waitForPerson(prompts));
    EXPECT_EQ(engine().m_moveIndex, 10);
    EXPECT_EQ(MyThread::s_started.load() - threads, 1);

    // The same chooser serves the next promotion.
    core().runSelectStoneDialog();
    EXPECT_EQ(w.m_qzu.m_pPromotionForm, form);
    form->hide();
}

// As the help pages say: the first click on a target only chooses it; a second click on the
// same target plays the move.
TEST_F(PlaySessionTest, PieceTargetAndTheTargetAgainPlayTheMove)
{
    open();
    choose(AMERICAN_CHECKERS, 0, 1);
    engine().m_animate = false;
    ASSERT_EQ(engine().m_side, PERSON);
    GAMEMOVE moves[XEngine::MAX_MOVES];
    engine().resetMoveGroups();
    ASSERT_GT(core().getGame()->getListMoves(moves, engine().m_side), 0);
    CELL* from = board().cell(moves[0].from);
    CELL* to = board().cell(moves[0].to);
    ASSERT_TRUE(from && to);
    const STONE piece = from->m_stone;
    const int before = engine().m_moveIndex;
    auto click = [this](CELL const* c) {
        QTest::mouseClick(&widget(), Qt::LeftButton, {}, QPoint(c->m_centerX, c->m_centerY));
    };
    click(from);
    click(to);
    EXPECT_EQ(engine().m_moveIndex, before) << "the first click on the target only chooses it";
    EXPECT_EQ(from->m_stone, piece);
    click(to);
    EXPECT_EQ(engine().m_moveIndex, before + 1) << "the second click plays the move";
    EXPECT_EQ(to->m_stone, piece);
    EXPECT_TRUE(from->isFree());
}
