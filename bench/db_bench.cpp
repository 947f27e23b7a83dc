// Costs of the SQLite wrapper: a connect/disconnect cycle (the store opens and closes
// its connection around each operation), bound inserts and small queries.
// Usage: db_bench [folder]   (default: the system temp folder)
#include <QDir>
#include <QTemporaryDir>

#include <chrono>
#include <cstdio>
#include <string>

#include "base/myDB.h"

namespace {

using Clock = std::chrono::steady_clock;

// Gives the average time per operation since start, in microseconds. The caller's whole loop body
// is inside it, so building strings and argument lists counts as well as the database call. n must
// not be zero.
double microsPer(Clock::time_point start, int n)
{
    return std::chrono::duration<double, std::micro>(Clock::now() - start).count() / n;
}

}  // namespace

int main(int argc, char** argv)
{
    // Qt replaces the XXXXXX with a unique suffix and removes the folder when dir goes out of
    // scope, so the database lasts just as long as main.
    QTemporaryDir dir((argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::tempPath()) + "/db-bench-XXXXXX");
    if (!dir.isValid())
        return 1;
    std::string const path = (dir.path() + "/bench.db").toStdString();

    mylb::SQLLite db;
    // This is the one call that names the file; later ones pass a null path. The second argument
    // is 2 here, 1 before the inserts and 0 for the cycle printed as read-only.
    if (!db.connect(path.c_str(), 2) ||
        !db.exec("create table pos(game_var_id integer, board_setup text, xWin integer, oWin integer,"
                 " nullGames integer, primary key(game_var_id, board_setup))"))
        return 1;
    db.disconnect();

    int const cycles = 2000;
    auto t = Clock::now();
    for (int i = 0; i < cycles; ++i) {
        db.connect(nullptr, 0);
        db.disconnect();
    }
    std::printf("connect+disconnect (read-only): %8.1f us\n", microsPer(t, cycles));

    int const rows = 20000;
    db.connect(nullptr, 1);
    t = Clock::now();
    // Without an explicit transaction SQLite would commit each insert by itself, and that cost
    // would swamp the insert being measured. The commit falls inside the timed span.
    db.exec("begin");
    for (int i = 0; i < rows; ++i)
        db.exec("insert into pos values(?,?,?,?,?)", {i % 7, "x" + std::to_string(i) + std::string(60, '.'), 1, 0, 0});
    db.exec("commit");
    std::printf("bound insert in one transaction: %8.2f us/row\n", microsPer(t, rows));

    // Equal to rows, so the loop rebuilds each inserted key once: i = 8 asks for (1, "x8" plus 60
    // dots). As xWin is 1 in each row, a sum of 20000 means that every look-up hit.
    int const queries = 20000;
    long long sum = 0;
    t = Clock::now();
    for (int i = 0; i < queries; ++i)
        sum += db.getOneIntField("select xWin from pos where game_var_id = ? and board_setup = ?",
                                 {i % 7, "x" + std::to_string(i) + std::string(60, '.')}, 0, -1);
    std::printf("bound point query:              %8.2f us (sum %lld)\n", microsPer(t, queries), sum);

    sum = 0;
    t = Clock::now();
    for (int i = 0; i < queries; ++i) {
        // The same keys as the bound query, but written into the text, so each statement is
        // different and has to be parsed anew. Assembling the text is part of the measured time.
        std::string const sql =
            "select xWin from pos where game_var_id = " + std::to_string(i % 7) +
            " and board_setup = " + mylb::stringToSQL(("x" + std::to_string(i) + std::string(60, '.')).c_str());
        sum += db.getOneIntField(sql.c_str(), 0, -1);
    }
    std::printf("text point query:               %8.2f us (sum %lld)\n", microsPer(t, queries), sum);
    db.disconnect();
    return 0;
}
