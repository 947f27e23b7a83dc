// zuvel-match GAME LEVEL ENGINE GAMES [MS]: GAMES games of GAME (Chess, Shogi, Xiangqi)
// between our computer at LEVEL and an external engine (a name of the engine list or a
// program path) through the program's own engine driver, colours alternating, MS
// milliseconds a move for the engine (default 100; ours is the thinking time in whole seconds,
// MS rounded up). Prints "game N result R plies P" per
// game (R from our side: win, draw, loss) and last "score W D L illegal I timeouts T
// crashes C". An engine move that fails, or no move where our rules see one, forfeits that
// game. ZUVEL_MATCH_OPTION="name=value" sets one engine option (such as "Skill Level=5").
#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>

#include "base/myMessages.h"
#include "engine/baseBoard.h"
#include "engine/baseGame.h"
#include "engine/externalEngine.h"
#include "engine/myEnv.h"
#include "engine/xbase.h"
#include "engine/xengine.h"
#include "remote/myUCIEngine.h"

namespace {

class MatchEnv : public zu::HeadlessEnv {
public:
    explicit MatchEnv(MyUCIEngine& driver) : m_driver(driver) {}
    void search(ExternalEngine* engine) override
    {
        m_driver.setEngine(engine);
        m_driver.search();
    }

private:
    MyUCIEngine& m_driver;
};

constexpr int PLY_LIMIT = 400;

}  // namespace

int main(int argc, char** argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc < 5) {
        std::fprintf(stderr, "usage: zuvel-match GAME LEVEL ENGINE GAMES [MS]\n");
        return 2;
    }
    const std::string gameName = argv[1];
    const int level = std::atoi(argv[2]);
    const std::string engineName = argv[3];
    const int games = std::atoi(argv[4]);
    const int ms = argc > 5 ? std::atoi(argv[5]) : 100;

    mylb::loadMessages();
    XBase* core = XBase::me();
    for (GAME_CODE code : {1, 2, 245})
        if (BaseGame* g = core->getGame(code))
            g->m_displayName = mylb::getMessage(g->m_name);
    BaseGame* game = core->getGameForName(gameName.c_str());
    if (!game || !game->m_externalEngines || level < 0 || level >= game->m_levelCount || games < 1 || ms < 1) {
        std::fprintf(stderr, "zuvel-match: no such game, level or count\n");
        return 2;
    }
    ExternalEngine program;
    if (QFileInfo(QString::fromLocal8Bit(engineName.c_str())).isFile()) {
        program.m_name = engineName;
        program.m_path = engineName;
        program.m_type = game->m_gameCode == 2 ? "usi" : game->m_gameCode == 245 ? "ucci" : "uci";
    } else {
        ExternalEngine::home_folder = "/";
        ExternalEngine::load("://resources/engine.ini");
        ExternalEngine* found = nullptr;
        for (ExternalEngine& e : ExternalEngine::all)
            if (e.m_game == game &&
                QString::fromStdString(e.m_name).compare(QString::fromStdString(engineName), Qt::CaseInsensitive) == 0)
                found = &e;
        if (!found) {
            std::fprintf(stderr, "zuvel-match: no engine %s for %s\n", engineName.c_str(), gameName.c_str());
            return 2;
        }
        program = *found;
    }
    program.m_game = game;

    MyUCIEngine driver;
    driver.m_moveTimeMs = ms;
    if (qEnvironmentVariableIsSet("ZUVEL_MATCH_OPTION"))
        driver.m_options.push_back(qEnvironmentVariable("ZUVEL_MATCH_OPTION").toStdString());
    driver.m_graceMs = 5000;
    MatchEnv env(driver);
    core->m_pEnv = &env;
    core->setGame(game);
    core->m_pBoard->initBoard();
    game->onInit();
    XEngine& e = core->m_engine;
    e.m_animate = false;
    e.m_interactive = false;
    e.m_timeLimit = std::max(1, (ms + 999) / 1000);  // our whole seconds: the engine's time, rounded up
    game->m_level = level;
    for (int i = 0; i < 2; ++i)
        core->m_pBoard->m_players[i].m_isComputer = 0;

    int wins = 0, draws = 0, losses = 0, illegal = 0, timeouts = 0, crashes = 0;
    for (int n = 1; n <= games; ++n) {
        const STONE engineSide = (n % 2 == 1) ? 1 : 0;  // we open the first game
        e.startNewGame();
        game->m_level = level;
        int plies = 0;
        const char* result = "draw";
        bool forfeit = false;
        while (!game->m_gameOver.load() && plies < PLY_LIMIT) {
            const int before = e.m_moveIndex;
            if (e.m_side == engineSide) {
                game->m_externalEngine = &program;
                e.runComputer(MOVE_REAL);
                // The driver ends the turn in its handlers of the engine's output and timers:
                // sleep until the next event.
                while (e.m_thinking.load() || driver.isSearching())
                    app.processEvents(QEventLoop::WaitForMoreEvents);
                game->m_externalEngine = nullptr;
                using O = MyUCIEngine::Outcome;
                const O o = driver.outcome();
                if (o != O::Played) {
                    illegal += o == O::Illegal || o == O::Undecodable;
                    timeouts += o == O::Silent;
                    crashes += o == O::NoStart || o == O::Ended;
                    // No move where our rules see one (they would have ended the game) forfeits too.
                    forfeit = true;
                    if (o == O::NoMove) {
                        std::stringstream fen;
                        game->toFEN(fen);
                        std::fprintf(stderr, "game %d: the engine has no move where our rules see one, a forfeit: %s\n",
                                     n, fen.str().c_str());
                    }
                    break;
                }
            } else {
                e.computer(MOVE_REAL);
            }
            if (e.m_moveIndex != before + 1)
                break;  // no move was made
            ++plies;
        }
        if (forfeit)
            result = "win";
        else if (game->m_gameOver.load() && e.m_winner != 2)
            result = e.m_winner == engineSide ? "loss" : "win";
        wins += result[0] == 'w';
        draws += result[0] == 'd';
        losses += result[0] == 'l';
        std::printf("game %d result %s plies %d\n", n, result, plies);
        std::fflush(stdout);
    }
    std::printf("score %d %d %d illegal %d timeouts %d crashes %d\n", wins, draws, losses, illegal, timeouts, crashes);
    core->m_pEnv = nullptr;
    return 0;
}
