// The evaluation-weight optimiser: comparison matches of the two weight sets, and random
// mutation of the first set kept when a measure improves.
#include <sstream>
#include <string>

#include "base/Logger.h"
#include "engine/baseBoard.h"
#include "engine/baseGame.h"
#include "engine/gameStore.h"
#include "engine/launchers.h"
#include "engine/myEnv.h"
#include "engine/xbase.h"
#include "engine/xengine.h"

// Marks an optimiser job or measure as running: game ends store nothing meanwhile and no
// computer move is launched beside it. The outermost one starts without a stop request.
class OptimizerJob {
public:
    explicit OptimizerJob(XEngine& engine) : m_engine(engine)
    {
        if (m_engine.m_jobs.fetch_add(1) == 0 && !m_engine.m_thinking.load())
            m_engine.m_stop = false;
    }
    ~OptimizerJob()
    {
        if (m_engine.m_jobs.fetch_sub(1) == 1)
            m_engine.m_stop = false;  // the request ended this job, not a later one
    }
    OptimizerJob(OptimizerJob const&) = delete;
    OptimizerJob& operator=(OptimizerJob const&) = delete;

private:
    XEngine& m_engine;
};

namespace {

mylb::Logger* logger() { return mylb::Logger::pMe; }

void logText(std::string const& text)
{
    if (mylb::Logger* log = logger())
        log->write(text);
}

// The side a person plays: side 1 when side 0 is the computer's and side 1 a person's.
STONE personSide(BaseBoard const& board)
{
    return board.m_players[0].m_isComputer != 0 && board.m_players[1].m_isComputer == 0 ? 1 : 0;
}

// What a measure's games change: the players' kinds, the animation and the questions. The
// constructor keeps them and switches animation and questions off; restore puts all back.
class QuietPlay {
public:
    QuietPlay(XEngine& engine, BaseBoard& board)
        : m_engine(engine),
          m_board(board),
          m_kinds{board.m_players[0].m_isComputer, board.m_players[1].m_isComputer},
          m_animate(engine.m_animate.exchange(false)),
          m_interactive(engine.m_interactive.exchange(false))
    {
    }
    void restore()
    {
        m_engine.m_interactive = m_interactive;
        m_engine.m_animate = m_animate;
        m_board.m_players[0].m_isComputer = m_kinds[0];
        m_board.m_players[1].m_isComputer = m_kinds[1];
    }

private:
    XEngine& m_engine;
    BaseBoard& m_board;
    const int m_kinds[2];
    const bool m_animate;
    const bool m_interactive;
};

// The climb of both optimisers: `measure` rates the first weight set; each step mutates
// that set (`attribute`, or every weight when negative) and, when it rates better than the
// best so far, keeps it as the second set and stores it. The best set ends as the first.
// True when some step improved on the start.
template <typename Measure>
bool climbWeights(XEngine& engine, BaseGame& game, int steps, int attribute, Measure measure)
{
    OptimizerJob job(engine);
    mylb::Logger* log = logger();

    if (log)
        log->print("Optimization started");
    game.copyEA(0, 1);
    int best = measure();

    const bool logOn = log && log->isOn();
    if (log)
        log->setOn(true);
    logText("Steps=" + std::to_string(steps) + ",value=" + std::to_string(best) + "\n");

    // Each step mutates the previous step's first set.
    bool improved = false;
    for (int k = steps; k >= 1 && !engine.isStopRequested(); --k) {
        game.mutateEA(0, attribute);
        std::stringstream text;
        text << "----------------\n"
             << "Steps:" << k << "\n"
             << "----------------\n";
        game.EAtoStream(text);
        text << "----------------\n";
        const int v = measure();
        text << ",value=" << v;
        if (v > best) {
            text << ",new best value=" << v;
            logText(std::to_string(v) + "\n");
            game.copyEA(0, 1);
            improved = true;
            zu::gameStore().saveGameEA(game);
            best = v;
        }
        text << "\n";
        logText(text.str());
    }

    // The best set found becomes the first.
    if (log) {
        log->print("Optimization done");
        log->setOn(logOn);
    }
    game.copyEA(1, 0);
    return improved;
}

}  // namespace

bool XEngine::startOptimization(OptimizationMode mode)
{
    m_optimMode = mode;
    m_stop = false;
    // The job's games are its own: no file's players stand for them.
    m_fileGame = FileGame();
    // Without a thread no job runs: the code must not stay set, or every later game end
    // would be taken for one of the job's games.
    if (launchZuOptimizeThread())
        return true;
    m_optimMode = 0;
    return false;
}

void XEngine::runOptimization()
{
    OptimizerJob job(*this);
    BaseBoard* board = m_board;
    XBase* core = XBase::me();

    mylb::Logger* log = logger();
    const bool logOn = log && log->isOn();
    const bool logQt = log && log->isQt();
    if (log) {
        log->setOn(true);
        log->setQt(true);
        log->write("Optimization started\n");
    }

    const GAME_MODE mode = core ? core->m_mode.load() : MODE_PLAY;
    if (core)
        core->setMode(MODE_OPTIMIZE);

    std::stringstream report;
    switch (m_optimMode.load()) {
    case 1:
        report << "Compare evaluation attributes\n"
               << "Result:" << compareComputer();
        break;
    case 2:
        report << "Game optimization\n"
               << "Result:" << (board && optimizeForGame(m_optimSteps, personSide(*board)) ? 1 : 0);
        break;
    case 3:
        report << "Optimization evaluation attributes\n"
               << "Result:" << (optimEV(m_optimSteps, m_optimAttribute) ? 1 : 0);
        break;
    default:
        break;
    }

    m_optimMode = 0;
    if (core)
        core->setMode(mode);
    if (MyEnv::pMe)
        MyEnv::pMe->message(report.str().c_str());
    if (log) {
        log->setOn(logOn);
        log->setQt(logQt);
    }
}

int XEngine::compareComputer()
{
    BaseGame* game = m_game;
    BaseBoard* board = m_board;
    if (!game || !board)
        return 0;
    OptimizerJob job(*this);

    QuietPlay quiet(*this, *board);
    int score = 0;

    for (int g = 0; g < m_compareGames && !isStopRequested(); ++g) {
        // a. The sets change sides from game to game.
        const int first = g % 2;
        board->m_players[first].m_isComputer = 1;
        board->m_players[1 - first].m_isComputer = 2;
        // b.
        game->setEV(board->m_players[0].m_isComputer == 2 ? 1 : 0);
        board->m_setupState = 0;
        startNewGame(false);
        m_computerDue = true;
        int movesLeft = m_compareMaxMoves;
        // c.
        bool decided = false;
        for (;;) {
            if (--movesLeft <= 0 || isStopRequested())
                break;
            game->setEV(board->m_players[m_side == 1 ? 1 : 0].m_isComputer == 2 ? 1 : 0);
            const MoveCode code = computer(MOVE_REAL);
            if (code >= MOVE_WON && code <= MOVE_LOST) {
                decided = true;
                break;
            }
            if (!m_computerDue.load())
                break;
        }
        m_computerDue = false;
        // d. Only a decided result counts.
        if (decided && m_winPlayer == 0 && m_losePlayer == 4)
            ++score;
        else if (decided && m_winPlayer == 4 && m_losePlayer == 0)
            --score;
    }

    quiet.restore();
    m_compareScore = score;
    return score;
}

bool XEngine::optimEV(int steps, int attribute)
{
    BaseGame* game = m_game;
    if (!game)
        return false;
    return climbWeights(*this, *game, steps, attribute, [this] { return compareComputer(); });
}

bool XEngine::optimizeForGame(int steps, STONE side)
{
    BaseGame* game = m_game;
    if (!game)
        return false;
    return climbWeights(*this, *game, steps, -1, [this, game, side] {
        game->setEV(0);
        return findValuesToMatchPlayer(side);
    });
}

void XEngine::optimizeForManGame(int steps)
{
    if (m_board)
        optimizeForGame(steps, personSide(*m_board));
}

// ---------------------------------------------------------------------------------------
// How many of a player's moves the engine would have played itself

int XEngine::findValuesToMatchPlayer(STONE side)
{
    BaseGame* game = m_game;
    BaseBoard* board = m_board;
    if (!game || !board)
        return 0;
    OptimizerJob job(*this);

    QuietPlay quiet(*this, *board);
    board->m_players[0].m_isComputer = board->m_players[1].m_isComputer = 0;

    startNewGame(true);
    int matches = 0;

    while (m_moveIndex < m_moveCount && !isStopRequested()) {
        XMoveH const r = m_history[m_moveIndex];
        if (m_side == side) {
            computer(MOVE_CLASSIFY);
            const int to = board->m_to ? board->m_to->m_index : -1;
            const int from = board->m_from ? board->m_from->m_index : -1;
            if (r.from < 0 ? to == r.to : (from == r.from && to == r.to))
                ++matches;
        }
        m_promotionType = r.type;
        if (doMove(MOVE_REPLAY, board->cell(r.to), r.from >= 0 ? board->cell(r.from) : nullptr) == MOVE_REJECTED)
            break;
    }

    m_optimMode = 0;
    quiet.restore();
    return matches;
}
