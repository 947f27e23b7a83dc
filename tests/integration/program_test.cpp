// The built program started as a child process in a data folder of its own.
#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>
#include <csignal>
#include <fstream>
#include <string>
#include <vector>

#include "coreWorld.h"
#include "support/immutableFile.h"
#include "support/programRun.h"
#include "support/sqliteProbe.h"
#include "support/testenv.h"

namespace {

class ProgramTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_home = m_dir.path().toStdString() + "/home";
    }

    int run() { return zutest::runProgram(m_home); }

    std::string db() const { return m_home + "/resource/x.db"; }
    std::string value(std::string const& sql) const { return coretest::dbValue(db(), sql); }
    bool exists(std::string const& path) const { return QFileInfo::exists(QString::fromStdString(path)); }
    std::string log() const { return zutest::fileText(m_home + "/log/log.txt"); }

    QTemporaryDir m_dir{zuvelTestHome() + "/program-XXXXXX"};
    std::string m_home;
};

}  // namespace

TEST_F(ProgramTest, AFirstRunCreatesTheStoreAndEndsCleanly)
{
    QDir().mkpath(QString::fromStdString(m_home));
    std::ofstream(m_home + "/Zuvel.ini") << "[log]\nturn=on\n";
    ASSERT_FALSE(exists(db()));
    ASSERT_EQ(run(), 0);

    // The folders, the store with all its tables, no run marker left behind.
    EXPECT_TRUE(QFileInfo(QString::fromStdString(m_home + "/resource")).isDir());
    EXPECT_TRUE(QFileInfo(QString::fromStdString(m_home + "/log")).isDir());
    ASSERT_TRUE(exists(db()));
    EXPECT_EQ(value("select count(*) from sqlite_master where type = 'table'"), "13");
    EXPECT_EQ(value("select count(*) from sqlite_master where type = 'view'"), "1");
    EXPECT_FALSE(exists(m_home + "/log/run.txt"));
    // The settings applied: the log is on.
    EXPECT_NE(log().find("Start of Zuvel"), std::string::npos);

    // At exit every registered game was saved under the name the messages give it, and
    // the current game recorded: chess, which a new store names as current.
    EXPECT_EQ(value("select count(*) from tblDFGame"), "83");
    EXPECT_EQ(value("select game_name from tblDFGame where game_code = 1"), "Chess");
    EXPECT_EQ(value("select game_name from tblDFGame where game_code = 292"), "Camelot");
    EXPECT_EQ(value("select current_game from tblAppl"), "1");
    EXPECT_EQ(value("select attr_value from tblApplAttr where attr_name = 'cmptime'"), "120");
    EXPECT_EQ(value("select attr_value from tblApplAttr where attr_name = 'who_1'"), "computer");
}

// What a launcher may add to the command line ("-psn_0_12345"), or any other option or
// argument the program does not know, is ignored and logged: the program runs as without it.
TEST_F(ProgramTest, UnknownCommandLineArgumentsAreIgnoredAndLogged)
{
    std::string errors;
    ASSERT_EQ(zutest::runProgram(m_home, 500, 120000, -1, &errors, {"-psn_0_12345", "--no-such-option", "stray"}), 0)
        << errors;
    EXPECT_TRUE(exists(db())) << "the program ran";
    EXPECT_FALSE(exists(m_home + "/log/run.txt")) << "and ended cleanly";
    const std::string text = log();
    EXPECT_NE(text.find("Command line ignored: Unknown options: p, s, n"), std::string::npos) << text;
    EXPECT_NE(text.find("no-such-option"), std::string::npos) << text;
    EXPECT_NE(text.find("Command line ignored: Unknown argument: stray"), std::string::npos) << text;
}

TEST_F(ProgramTest, QuitAfterAlsoClosesAQuestionOpenAtItsTime)
{
    ASSERT_EQ(run(), 0);
    // A run that did not end cleanly: the next start asks whether to restore its game, in a
    // modal box while the window is built.
    std::ofstream(m_home + "/log/run.txt");
    std::ofstream(m_home + "/log/mv.txt") << "TYPE=1\n";
    EXPECT_EQ(zutest::runProgram(m_home, 800, 20000), 0);
    EXPECT_FALSE(exists(m_home + "/log/run.txt")) << "the program ended cleanly";
}

TEST_F(ProgramTest, TheStoredCurrentGameAndSettingsAreTakenAtTheNextStart)
{
    ASSERT_EQ(run(), 0);
    ASSERT_TRUE(exists(db()));
    // As a previous run would have left them: another current game, another scheme and
    // thinking time, sounds on, a computer on both sides.
    ASSERT_TRUE(zutest::runSql(db(), "update tblAppl set current_game = 50;"
                                     "update tblApplAttr set attr_value = '3' where attr_name = 'style';"
                                     "update tblApplAttr set attr_value = '600' where attr_name = 'cmptime';"
                                     "update tblApplAttr set attr_value = 'Yes' where attr_name = 'sound';"
                                     "update tblApplAttr set attr_value = 'computer' where attr_name = 'who_0';"
                                     "update tblDFGame set computer_level = 4 where game_code = 50;"));

    ASSERT_EQ(run(), 0);
    EXPECT_EQ(value("select current_game from tblAppl"), "50");
    EXPECT_EQ(value("select attr_value from tblApplAttr where attr_name = 'style'"), "3");
    EXPECT_EQ(value("select attr_value from tblApplAttr where attr_name = 'cmptime'"), "600");
    EXPECT_EQ(value("select attr_value from tblApplAttr where attr_name = 'sound'"), "Yes");
    EXPECT_EQ(value("select attr_value from tblApplAttr where attr_name = 'who_0'"), "computer");
    EXPECT_EQ(value("select computer_level from tblDFGame where game_code = 50"), "4");
    EXPECT_EQ(value("select count(*) from tblDFGame"), "83");
    EXPECT_FALSE(exists(m_home + "/log/run.txt"));

    // A chess game in progress is replayed at the start and saved again at the end.
    ASSERT_TRUE(zutest::runSql(db(), "update tblAppl set current_game = 1;"
                                     "update tblDFGame set moves = 'e2-e4,e7-e5,g1-f3' where game_code = 1;"));
    ASSERT_EQ(run(), 0);
    EXPECT_EQ(value("select current_game from tblAppl"), "1");
    EXPECT_EQ(value("select moves from tblDFGame where game_code = 1"), "e2-e4,e7-e5,g1-f3");
}

namespace {

// A program started on a data folder and left running.
struct RunningProgram {
    explicit RunningProgram(std::string const& home, int quitAfterMs, QStringList const& more = QStringList())
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("ZUVEL_HOME", QString::fromStdString(home));
        env.insert("QT_QPA_PLATFORM", "offscreen");
        process.setProcessEnvironment(env);
        process.start(QStringLiteral(ZUVEL_BINARY_DIR "/zuvel"),
                      QStringList{"--quit-after", QString::number(quitAfterMs)} + more);
    }
    QProcess process;
};

bool waitFor(std::string const& path, int ms)
{
    QElapsedTimer clock;
    clock.start();
    while (!QFileInfo::exists(QString::fromStdString(path))) {
        if (clock.elapsed() > ms)
            return false;
        QThread::msleep(20);
    }
    return true;
}

std::string dirEntries(std::string const& folder, QString const& pattern)
{
    const QStringList names = QDir(QString::fromStdString(folder)).entryList({pattern}, QDir::AllEntries);
    return names.isEmpty() ? std::string() : (QString::fromStdString(folder) + "/" + names.first()).toStdString();
}

}  // namespace

TEST_F(ProgramTest, ADamagedStoreIsSetAsideAndANewOneIsMade)
{
    struct Case {
        const char* name;
        void (*damage)(std::string const& db);
    } const cases[] = {
        {"random bytes",
         [](std::string const& db) {
             std::ofstream out(db, std::ios::binary | std::ios::trunc);
             for (int i = 0; i < 8192; ++i)
                 out.put(static_cast<char>((i * 7919 + 13) % 251));
         }},
        {"truncated",
         [](std::string const& db) {
             QFile file(QString::fromStdString(db));
             ASSERT_TRUE(file.resize(file.size() / 3));
         }},
        {"a folder",
         [](std::string const& db) {
             QFile::remove(QString::fromStdString(db));
             QDir().mkpath(QString::fromStdString(db + "/inside"));
         }},
        {"an inner page of a table zeroed",
         [](std::string const& db) {
             // Archived games enough for the table's tree to have an inner page; the schema
             // on the first page stays readable.
             std::string sql = "begin;";
             for (int i = 0; i < 3000; ++i)
                 sql += "insert into tblGameArchive (game_var_id, moves, create_date) values (1, '" +
                        std::to_string(i) + std::string(200, 'm') + "', '2024-01-01');";
             ASSERT_TRUE(zutest::runSql(db, sql + "commit;"));
             QFile file(QString::fromStdString(db));
             ASSERT_TRUE(file.open(QIODevice::ReadWrite));
             const QByteArray header = file.read(100);
             const int pageSize =
                 (static_cast<unsigned char>(header[16]) << 8) | static_cast<unsigned char>(header[17]);
             ASSERT_GT(pageSize, 0);
             qint64 inner = -1;
             for (qint64 at = pageSize; at < file.size() && inner < 0; at += pageSize) {
                 file.seek(at);
                 if (file.read(1) == QByteArray(1, '\x05'))  // an interior page of a table's tree
                     inner = at;
             }
             ASSERT_GT(inner, 0);
             file.seek(inner);
             file.write(QByteArray(pageSize, '\0'));
         }},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        QDir(QString::fromStdString(m_home)).removeRecursively();
        QDir().mkpath(QString::fromStdString(m_home));
        std::ofstream(m_home + "/Zuvel.ini") << "[log]\nturn=on\n";
        ASSERT_EQ(run(), 0);
        c.damage(db());
        ASSERT_EQ(run(), 0);
        // The old file stands beside the new one under the date; the new one has every table.
        const std::string aside = dirEntries(m_home + "/resource", "x.db.damaged-*");
        ASSERT_FALSE(aside.empty());
        EXPECT_TRUE(QFileInfo(QString::fromStdString(db())).isFile());
        EXPECT_EQ(value("select count(*) from sqlite_master where type = 'table'"), "13");
        EXPECT_NE(log().find("set aside as " + aside), std::string::npos) << log();
        // A folder held no games: the message does not send the person to it for them.
        const bool folder = std::string(c.name) == "a folder";
        EXPECT_EQ(log().find("there was a folder") != std::string::npos, folder) << log();
        EXPECT_EQ(log().find("in the file set aside") != std::string::npos, !folder) << log();
        // And the next start finds a sound store: nothing more is set aside.
        ASSERT_EQ(run(), 0);
        EXPECT_EQ(
            QDir(QString::fromStdString(m_home + "/resource")).entryList({"x.db.damaged-*"}, QDir::AllEntries).size(),
            1);
    }
}

TEST_F(ProgramTest, AnEmptyStoreFileGetsItsTables)
{
    QDir().mkpath(QString::fromStdString(m_home + "/resource"));
    std::ofstream(db(), std::ios::trunc);
    ASSERT_EQ(run(), 0);
    EXPECT_EQ(value("select count(*) from sqlite_master where type = 'table'"), "13");
    EXPECT_EQ(value("select current_game from tblAppl"), "1");
}

TEST_F(ProgramTest, AStoreThatCannotBeWrittenSaysSoAndTheRunEndsWithAnErrorCode)
{
    QDir().mkpath(QString::fromStdString(m_home));
    std::ofstream(m_home + "/Zuvel.ini") << "[log]\nturn=on\n";
    ASSERT_EQ(run(), 0);
    zutest::ImmutableFile immutable(db());
    if (!immutable.isSet() || QFile(QString::fromStdString(db())).open(QIODevice::ReadWrite))
        GTEST_SKIP() << "the file system cannot make the file read-only for this user";
    EXPECT_EQ(run(), 3) << "the final save failed";
    EXPECT_NE(log().find("cannot save to its database file " + db()), std::string::npos) << log();
}

TEST_F(ProgramTest, ASecondProgramOnTheSameDataFolderIsRefused)
{
    ASSERT_EQ(run(), 0);
    RunningProgram first(m_home, 8000);
    ASSERT_TRUE(first.process.waitForStarted(30000));
    ASSERT_TRUE(waitFor(m_home + "/zuvel.lock", 20000));
    ASSERT_TRUE(waitFor(m_home + "/log/run.txt", 20000));

    QProcess second;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("ZUVEL_HOME", QString::fromStdString(m_home));
    env.insert("QT_QPA_PLATFORM", "offscreen");
    second.setProcessEnvironment(env);
    second.start(QStringLiteral(ZUVEL_BINARY_DIR "/zuvel"), QStringList{"--quit-after", "500"});
    ASSERT_TRUE(second.waitForFinished(30000));
    EXPECT_EQ(second.exitCode(), 2);
    EXPECT_NE(second.readAllStandardError().toStdString().find("already running with the data folder " + m_home),
              std::string::npos);
    // The first program's run marker is left alone, and it ends cleanly.
    EXPECT_TRUE(exists(m_home + "/log/run.txt"));
    ASSERT_TRUE(first.process.waitForFinished(60000));
    EXPECT_EQ(first.process.exitCode(), 0);
    EXPECT_FALSE(exists(m_home + "/log/run.txt"));
    EXPECT_FALSE(exists(m_home + "/zuvel.lock"));
}

TEST_F(ProgramTest, ALockLeftByAKilledProgramIsTakenOver)
{
    ASSERT_EQ(run(), 0);
    RunningProgram killed(m_home, 60000);
    ASSERT_TRUE(killed.process.waitForStarted(30000));
    ASSERT_TRUE(waitFor(m_home + "/zuvel.lock", 20000));
    ASSERT_TRUE(waitFor(m_home + "/log/run.txt", 20000));
    killed.process.kill();  // SIGKILL: nothing is cleaned up
    ASSERT_TRUE(killed.process.waitForFinished(10000));
    ASSERT_TRUE(exists(m_home + "/zuvel.lock"));

    // The next start takes the folder over; the question after a run that did not end
    // cleanly is asked (and closed by the scripted end), and the run ends cleanly.
    EXPECT_EQ(zutest::runProgram(m_home, 800, 30000), 0);
    EXPECT_FALSE(exists(m_home + "/zuvel.lock"));
    EXPECT_FALSE(exists(m_home + "/log/run.txt"));
}

namespace {

// The last line of a move log: its moves.
std::string movesOfLog(std::string const& text)
{
    const std::size_t moves = text.find("[MOVE]\n");
    if (moves == std::string::npos)
        return std::string();
    std::string line = text.substr(moves + 7);
    while (!line.empty() && line.back() == '\n')
        line.pop_back();
    return line;
}

}  // namespace

// A stored chess game in which the computer is to move: at the next start it replies, and
// the move log and the store get the game with its reply.
class ProgramExitTest : public ProgramTest {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        ASSERT_EQ(run(), 0);
        ASSERT_TRUE(zutest::runSql(db(), "update tblAppl set current_game = 1;"
                                         "update tblApplAttr set attr_value = 'man' where attr_name = 'who_0';"
                                         "update tblApplAttr set attr_value = 'computer' where attr_name = 'who_1';"
                                         "update tblDFGame set moves = 'e2-e4', isEnd = 0 where game_code = 1;"));
    }
    std::string logFile(const char* name) const { return m_home + "/log/" + name; }
    std::string storedMoves() const { return value("select moves from tblDFGame where game_code = 1"); }
};

// A run killed at any moment of its exit save loses no game: the run marker goes only once
// everything is on disk, so a run killed before is offered for restore from its move log.
TEST_F(ProgramExitTest, AKillDuringTheExitSaveLosesNoGame)
{
    RunningProgram program(m_home, 4000);
    ASSERT_TRUE(program.process.waitForStarted(30000));
    // The computer's reply is in the move log, then the exit begins: the moment the marker
    // goes (or the program is gone), it is killed.
    QElapsedTimer clock;
    clock.start();
    std::string played;
    while (clock.elapsed() < 60000 && program.process.state() == QProcess::Running) {
        played = movesOfLog(zutest::fileText(logFile("mv.txt")));
        if (played.find(',') != std::string::npos && !exists(logFile("run.txt")))
            break;
        QThread::usleep(200);
    }
    ::kill(static_cast<pid_t>(program.process.processId()), SIGKILL);
    program.process.waitForFinished(10000);
    ASSERT_NE(played.find("e2-e4,"), std::string::npos) << "the computer replied: " << played;

    if (exists(logFile("run.txt"))) {
        // Killed before the end: the next start asks, and the move log holds the game.
        EXPECT_EQ(movesOfLog(zutest::fileText(logFile("mv.txt"))), played);
    } else {
        EXPECT_EQ(storedMoves(), played) << "the marker went before the store had the game";
    }
}

// A full disk (every write past a file's first bytes fails, as the file-size limit makes
// it): no good file is replaced by an empty or a cut one, and the exit message says only
// what was kept. With room for a few small files only, the move log holds the game, the
// message says so and the marker stays for the restore question at the next start.
TEST_F(ProgramExitTest, AFullDiskKeepsEveryGoodFileAndSaysOnlyWhatWasKept)
{
    ASSERT_EQ(run(), 0);  // a second clean run: the AIML variables have their backup
    ASSERT_TRUE(zutest::runSql(db(), "update tblDFGame set moves = 'e2-e4' where game_code = 1;"));
    const std::vector<std::string> kept = {m_home + "/resource/qzu.ini", m_home + "/resource/vars.xml",
                                           m_home + "/resource/vars.xml.bak", db()};
    std::vector<std::string> before;
    for (std::string const& file : kept) {
        before.push_back(zutest::fileText(file));
        ASSERT_FALSE(before.back().empty()) << file;
    }

    std::string errors;
    EXPECT_EQ(zutest::runProgram(m_home, 3000, 120000, 0, &errors), 3);
    for (std::size_t i = 0; i < kept.size(); ++i)
        EXPECT_EQ(zutest::fileText(kept[i]), before[i]) << kept[i];
    EXPECT_TRUE(QDir(QString::fromStdString(m_home + "/resource")).entryList({"*.tmp-*"}, QDir::Files).isEmpty());
    EXPECT_NE(errors.find("Zuvel cannot save to its database file " + db() + " (the disk is full)"), std::string::npos)
        << errors;
    EXPECT_EQ(errors.find("is kept in the move log"), std::string::npos) << errors;
    EXPECT_NE(errors.find("could not be kept in the move log either"), std::string::npos) << errors;
    EXPECT_FALSE(exists(logFile("mv.txt")));
    EXPECT_FALSE(exists(logFile("run.txt"))) << "nothing to restore";

    // Room for small files only: the move log is written, the store is not.
    EXPECT_EQ(zutest::runProgram(m_home, 3000, 120000, 4, &errors), 3);
    EXPECT_NE(errors.find("; the game in progress is kept in the move log."), std::string::npos) << errors;
    EXPECT_NE(movesOfLog(zutest::fileText(logFile("mv.txt"))).find("e2-e4,"), std::string::npos);
    EXPECT_TRUE(exists(logFile("run.txt"))) << "the next start offers the move log";
    EXPECT_EQ(storedMoves(), "e2-e4");
}

// A first start on a disk with room for the store's first pages only: the store that
// cannot be made is said with its reason, the run goes on without it (no part of it is
// left, nothing pretends to be stored) and ends with the error code, and the game played
// stays in the move log, which the next start, with room again, offers.
TEST_F(ProgramTest, AStoreThatCannotBeMadeIsSaidAndItsRunsGameIsOfferedNextTime)
{
    QDir().mkpath(QString::fromStdString(m_home));
    std::ofstream(m_home + "/Zuvel.ini") << "[log]\nturn=on\n";
    const std::string file = m_dir.path().toStdString() + "/game.zu";
    std::ofstream(file) << "[GAME]\nTYPE=1\n[MOVE]\ne2-e4\n";
    std::string errors;
    // 100 blocks of 512 bytes: twelve pages of the store, the move log and settings whole.
    EXPECT_EQ(zutest::runProgram(m_home, 4000, 120000, 100, &errors, {"--open", QString::fromStdString(file)}), 3);
    EXPECT_NE(log().find("The database file " + db() + " could not be made (the disk is full)."), std::string::npos)
        << log();
    EXPECT_FALSE(exists(db()));
    const std::string kept = zutest::fileText(m_home + "/log/mv.txt");
    EXPECT_NE(kept.find("TYPE=1\n"), std::string::npos) << kept;
    EXPECT_EQ(movesOfLog(kept).rfind("e2-e4,", 0), 0u) << kept;
    EXPECT_TRUE(exists(m_home + "/log/run.txt")) << "the next start offers the move log";

    // With room again the store is made whole; the restore question is asked (and closed).
    EXPECT_EQ(zutest::runProgram(m_home, 800, 30000), 0);
    EXPECT_EQ(value("select count(*) from sqlite_master where type = 'table'"), "13");
    EXPECT_EQ(value("select current_game from tblAppl"), "1");
}

// A file opened during a game and refused: while the refusal is told (the program is killed
// then), the move log holds the game in progress, not an empty game of the file's kind.
TEST_F(ProgramExitTest, AKillWhileARefusedFileIsToldLosesNoGame)
{
    std::ofstream(m_home + "/Zuvel.ini", std::ios::app) << "\n[log]\nturn=on\n";
    struct Case {
        const char* name;
        const char* text;
        const char* told;
    };
    const Case cases[] = {
        {"nokings.pgn", "[Event \"x\"]\n[FEN \"8/8/8/8/8/8/8/8 w - - 0 1\"]\n\n*\n", "refuses the set-up position"},
        {"checkers.zu", "[GAME]\nTYPE=21\n[MOVE]\ne2-e4,e7-e5\n", "its moves are not moves of"},
        {"unsolvable.zu", "[GAME]\nTYPE=247\nATTR=puzzle_position:cbdefghijklmnopq\n[MOVE]\n", "cannot be solved"},
        {"mines.zu", "[GAME]\nTYPE=248\nATTR=mine_layout:zz\n[MOVE]\n", "does not hold a mine layout"},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(QString::fromStdString(logFile("mv.txt")));
        QFile::remove(QString::fromStdString(logFile("run.txt")));
        ASSERT_TRUE(zutest::runSql(db(), "update tblAppl set current_game = 1;"
                                         "update tblDFGame set moves = 'e2-e4', isEnd = 0 where game_code = 1;"));
        const std::string file = m_dir.path().toStdString() + "/" + c.name;
        std::ofstream(file) << c.text;

        // The computer replies at the start; then the file is opened and refused.
        RunningProgram program(m_home, 60000, {"--open", QString::fromStdString(file)});
        ASSERT_TRUE(program.process.waitForStarted(30000));
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < 60000 && program.process.state() == QProcess::Running &&
               log().find(c.told) == std::string::npos)
            QThread::msleep(5);
        ::kill(static_cast<pid_t>(program.process.processId()), SIGKILL);
        program.process.waitForFinished(10000);
        ASSERT_NE(log().find(c.told), std::string::npos) << log();

        const std::string kept = zutest::fileText(logFile("mv.txt"));
        EXPECT_NE(kept.find("TYPE=1\n"), std::string::npos) << kept;
        const std::string moves = movesOfLog(kept);
        EXPECT_EQ(moves.rfind("e2-e4,", 0), 0u) << kept;
        EXPECT_EQ(std::count(moves.begin(), moves.end(), ','), 1) << kept;
        EXPECT_TRUE(exists(logFile("run.txt"))) << "the next start offers the move log";
    }
}
