// Store benchmark: the cost of storing finished games (archive row, counters and, with
// position learning on, one row per position of the history) and of the quote and
// position look-ups, on a fresh database in a temp folder.
//
//   store_bench [games] [moves per game]
#include <QCoreApplication>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "engine/baseBoard.h"
#include "engine/baseGame.h"
#include "engine/xbase.h"
#include "store/gameArchive.h"
#include "store/gamePositions.h"
#include "store/myQuote.h"
#include "store/zuDB.h"

namespace {

// The least game the store can be given: a code and a 15x15 board. Its 225 cells match the range
// of the random moves drawn in main.
class BenchGame : public BaseGame {
public:
    BenchGame()
    {
        m_gameCode = 100;
        m_rows = m_cols = 15;
    }
    void onBegin(bool) override {}
};

double seconds(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    int const games = argc > 1 ? std::atoi(argv[1]) : 50;
    // Must be above zero, because the look-ups further down take i % moves.
    int const moves = argc > 2 ? std::atoi(argv[2]) : 120;
    QTemporaryDir dir;
    std::string const db = (dir.path() + "/x.db").toStdString();
    // Opening with SQLite's default flags creates a missing file, so the path exists before the
    // store is pointed at it.
    sqlite3* h = nullptr;
    sqlite3_open(db.c_str(), &h);
    sqlite3_close(h);
    zu::setPathToDB(db.c_str());
    if (!zu::createAllTables(1)) {
        std::fprintf(stderr, "cannot create %s\n", db.c_str());
        return 1;
    }

    auto core = std::make_unique<XBase>();
    auto game = std::make_unique<BenchGame>();
    core->setGame(game.get());
    XEngine& engine = core->m_engine;
    // A fixed seed gives both passes of every run the same kind of work, so that timings can be
    // compared between runs.
    std::srand(1);

    // The first pass stores with m_bookSwitch at 0, the second with 1; the difference between the
    // two printed times is the cost of learning positions.
    for (int learn = 0; learn < 2; ++learn) {
        game->m_bookSwitch = learn;
        auto const start = std::chrono::steady_clock::now();
        int stored = 0;
        for (int g = 0; g < games; ++g) {
            std::string text;
            for (int i = 0; i < moves; ++i) {
                // The history is written directly instead of playing moves, so squares may repeat
                // and no rule of play is checked. That keeps move handling out of the time.
                XMoveH& rec = engine.m_history[i];
                rec.to = std::rand() % 225;
                // Pass, game and move number make each text unique, such as "x1-3-7" plus 220
                // dots, so no position repeats an earlier one.
                rec.position = "x" + std::to_string(learn) + "-" + std::to_string(g) + "-" + std::to_string(i) +
                               std::string(220, '.');
                // Cells count from 0 in the record but from 1 in the text: a move to cell 0 is
                // written as "1", one to 224 as "225".
                text += (i ? "," : "") + std::to_string(rec.to + 1);
            }
            // Nothing went through the engine's move handling, so the count and index have to be
            // set by hand to match the records filled in.
            engine.m_moveCount = engine.m_moveIndex = moves;
            game->m_moves = text + "#" + std::to_string(learn);
            // g % 3 runs through 0, 1 and 2 so that the games do not all end alike. Failed saves
            // are left out of stored, which makes them visible in the printed count.
            stored += zu::saveEndedGame(*game, g % 3, 0, 1, 1) ? 1 : 0;
        }
        double const t = seconds(start);
        std::printf("saveEndedGame, learning %s: %d games of %d moves in %.3f s, %.2f ms a game\n",
                    learn ? "on " : "off", stored, moves, t, 1000.0 * t / games);
    }

    // Loaded before the clock starts, so the figure covers the look-ups alone.
    mylb::MyQuote::loadQuotesFromResource();
    auto start = std::chrono::steady_clock::now();
    constexpr int kLookups = 2000;
    std::size_t chars = 0;
    for (int i = 0; i < kLookups; ++i) {
        std::string q, a;
        mylb::findQuote(q, a, 0);
        chars += q.size();
    }
    double t = seconds(start);
    std::printf("findQuote (random): %d look-ups in %.3f s, %.1f us each (%zu chars)\n", kLookups, t,
                1e6 * t / kLookups, chars);

    // The history still holds the last game of the learning pass, so these look-ups ask for
    // positions that were just stored. With 120 moves, i = 121 asks for index 1 again.
    start = std::chrono::steady_clock::now();
    int found = 0;
    for (int i = 0; i < kLookups; ++i) {
        int x = 0, o = 0, d = 0;
        zu::getGamePositions(*game, i % moves, x, o, d);
        // The comparison binds before the addition: counters 1, 0 and 2 add 1 to found, not 3.
        found += x + o + d > 0;
    }
    t = seconds(start);
    std::printf("getGamePositions (opens and closes each time): %d look-ups in %.3f s, %.1f us each (%d found)\n",
                kLookups, t, 1e6 * t / kLookups, found);
    // The same look-ups again with one connection around them all. Connecting before the clock
    // starts and disconnecting after it is read leaves both out of the average.
    zu::connect(true);
    start = std::chrono::steady_clock::now();
    for (int i = 0; i < kLookups; ++i) {
        int x = 0, o = 0, d = 0;
        zu::getGamePositions(*game, i % moves, x, o, d);
    }
    t = seconds(start);
    zu::disconnect();
    std::printf("getGamePositions (connection held open): %.1f us each\n", 1e6 * t / kLookups);
    return 0;
}
