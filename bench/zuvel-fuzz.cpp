// Mutation fuzzing of the program's readers: game files (own format, PGN, PDN, position
// files), FEN texts, position strings, move texts, INI and settings files, XML (messages,
// openings, product descriptions), weight files, the store opened on a damaged database,
// xiangqi FEN and shogi SFEN texts, sokoban level files and lists, sudoku texts, the chess
// server's text, external engines' replies, the dialogs' stored places, and the chat's AIML
// files, talk lists with their rule and knowledge-item files, and lexicon.
// Deterministic for a seed; meant to be built with -DZUVEL_SANITIZE=ON.
//
//   zuvel-fuzz --target gamefile --iterations 20000 --seed 1 [--out /tmp/fuzz]
//   zuvel-fuzz --list
//
// Before each run the input is written to <out>/<target>.cur, so a crash leaves it
// behind and the sanitizer's death callback names it. A run that takes longer than
// --timeout seconds is reported as a hang. A refused game file that changes the game in
// progress, an accepted FEN that leaves an inconsistent board and the like are counted as
// faults and their inputs kept as <out>/<target>-fault-N.
#include <QApplication>
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMainWindow>
#include <QSettings>
#include <QString>
#include <QTcpSocket>
#include <QToolBar>

#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "app/xconfig.h"
#include "base/myINIFile.h"
#include "base/myMessages.h"
#include "base/myParser.h"
#include "base/myQTAppl.h"
#include "base/myString.h"
#include "base/screenFit.h"
#include "chat/aimlParser.h"
#include "chat/mySentence.h"
#include "chat/mySourceFile.h"
#include "chat/myTalk.h"
#include "chat/myTalkEngine.h"
#include "chat/myWord.h"
#include "engine/baseBoard.h"
#include "engine/baseGame.h"
#include "engine/externalEngine.h"
#include "engine/games/chess/chess.h"
#include "engine/games/chess/chessBoard.h"
#include "engine/games/puzzles/sudoku.h"
#include "engine/games/puzzles/sudokuGrid.h"
#include "engine/games/shogi/shogi.h"
#include "engine/games/sokoban/sokoban.h"
#include "engine/games/sokoban/sokobanLevels.h"
#include "engine/games/xiangqi/xiangqi.h"
#include "engine/openingFile.h"
#include "engine/perft.h"
#include "engine/xbase.h"
#include "engine/xengine.h"
#include "engine/zu.h"
#include "remote/myFICSClient.h"
#include "remote/myFICSDialog.h"
#include "remote/myPadFile.h"
#include "remote/myUCIEngine.h"
#include "remote/versionCheck.h"
#include "store/attributes.h"
#include "store/gameArchive.h"
#include "store/gameEA.h"
#include "store/gameFile.h"
#include "store/gamePositions.h"
#include "store/myQuote.h"
#include "store/opening.h"
#include "store/zuDB.h"
#include "window/myEVGridDialog.h"
#include "window/myWebBrowser.h"
#include "window/weightFile.h"

extern "C" void __sanitizer_set_death_callback(void (*)(void)) __attribute__((weak));

namespace {

// ---------------------------------------------------------------------------------------
// The application object: every box is swallowed.

class QuietAppl : public mylb::MyQTAppl {
public:
    void warning(const char*, const char*) override {}
    void message(const char*, const char*) override {}
    bool ask(const char*, const char*) override { return false; }
    bool choose(const QString&, const QString&, const QString&, const QString&) override { return false; }
    bool inputBox(char*, int, const char*) override { return false; }
    bool inputText(QWidget*, const QString&, const QString&, QString&) override { return false; }
    QString getOpenFileName(QWidget*, const QString&, const QString&, const QString&) override { return QString(); }
    QString getSaveFileName(QWidget*, const QString&, const QString&, const QString&) override { return QString(); }
    QAction* popupMenu(QMenu&, const QPoint&) override { return nullptr; }
};

// ---------------------------------------------------------------------------------------
// Inputs and mutations

struct Seed {
    std::string data;
    int kind = 0;  // which reader of the target takes it
};

std::string g_current;  // path of the input of the run going on
std::string g_outDir;
// The source tree (fixtures and resources): beside this file unless --source names it.
std::string g_source = QFileInfo(QStringLiteral(__FILE__)).absoluteDir().absoluteFilePath("..").toStdString();
unsigned g_timeout = 20;

void onDeath() { std::fprintf(stderr, "zuvel-fuzz: the input of the failing run is %s\n", g_current.c_str()); }

void onAlarm(int)
{
    static const char text[] = "zuvel-fuzz: HANG, the run took too long; its input is the .cur file of the target\n";
    (void)!write(2, text, sizeof text - 1);
    std::abort();
}

std::string readAll(std::string const& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

bool writeAll(std::string const& path, std::string const& data)
{
    std::FILE* fp = std::fopen(path.c_str(), "wb");
    if (!fp)
        return false;
    const bool ok = std::fwrite(data.data(), 1, data.size(), fp) == data.size();
    return std::fclose(fp) == 0 && ok;
}

std::vector<std::string> filesIn(std::string const& folder, QStringList const& patterns)
{
    std::vector<std::string> out;
    QDir dir(QString::fromStdString(folder));
    for (QString const& name : dir.entryList(patterns, QDir::Files, QDir::Name))
        out.push_back(dir.filePath(name).toStdString());
    return out;
}

class Mutator {
public:
    explicit Mutator(std::uint64_t seed) : m_rng(seed) {}

    std::size_t below(std::size_t n) { return n ? static_cast<std::size_t>(m_rng() % n) : 0; }
    bool chance(int percent) { return static_cast<int>(below(100)) < percent; }

    std::string mutate(std::string data, std::vector<Seed> const& corpus, std::vector<std::string> const& words)
    {
        const int steps = 1 + static_cast<int>(below(4));
        for (int i = 0; i < steps; ++i)
            step(data, corpus, words);
        if (data.size() > (1u << 21))
            data.resize(1u << 21);
        return data;
    }

private:
    void step(std::string& d, std::vector<Seed> const& corpus, std::vector<std::string> const& words)
    {
        static const char* const NUMBERS[] = {"0",           "-1",
                                              "1",           "7",
                                              "8",           "9",
                                              "31",          "32",
                                              "255",         "256",
                                              "511",         "512",
                                              "577",         "4095",
                                              "4096",        "65535",
                                              "65536",       "2147483647",
                                              "-2147483648", "2147483648",
                                              "4294967296",  "99999999999999999999999",
                                              "1e308",       "-0"};
        static const char* const BAD_UTF8[] = {
            "\xC3",     "\xFF\xFE",     "\xED\xA0\x80", "\xF4\x90\x80\x80",          "\xC0\xAF",
            "\xE2\x82", "\x80\x80\x80", "\xEF\xBB\xBF", std::string("\0", 1).c_str()};
        static const char SPECIAL[] = "\n\r\t [](){}<>=,;.-x\"'$%#&/\\:0123456789+*!?";
        const std::size_t n = d.size();
        switch (below(13)) {
        case 0:  // bit flips
            for (int k = 1 + static_cast<int>(below(8)); k > 0 && n; --k)
                d[below(n)] ^= static_cast<char>(1u << below(8));
            break;
        case 1:  // bytes replaced
            for (int k = 1 + static_cast<int>(below(4)); k > 0 && n; --k)
                d[below(n)] = chance(50) ? static_cast<char>(below(256)) : SPECIAL[below(sizeof SPECIAL - 1)];
            break;
        case 2: {  // bytes inserted
            std::string add;
            for (std::size_t k = 1 + below(16); k > 0; --k)
                add += chance(50) ? static_cast<char>(below(256)) : SPECIAL[below(sizeof SPECIAL - 1)];
            d.insert(below(n + 1), add);
            break;
        }
        case 3:  // a range deleted
            if (n) {
                const std::size_t at = below(n);
                d.erase(at, 1 + below(std::min<std::size_t>(n - at, chance(80) ? 8 : 4096)));
            }
            break;
        case 4:  // truncated
            d.resize(below(n + 1));
            break;
        case 5: {  // spliced with another input
            if (corpus.empty())
                break;
            std::string const& other = corpus[below(corpus.size())].data;
            d = d.substr(0, below(n + 1)) + other.substr(below(other.size() + 1));
            break;
        }
        case 6: {  // a line repeated
            const std::size_t start = n ? d.rfind('\n', below(n)) : std::string::npos;
            const std::size_t from = start == std::string::npos ? 0 : start + 1;
            std::size_t end = d.find('\n', from);
            end = end == std::string::npos ? n : end + 1;
            std::string line = d.substr(from, end - from);
            if (line.empty() || line.back() != '\n')
                line += '\n';
            const std::size_t times = chance(80) ? 1 + below(8) : 100 + below(3000);
            std::string many;
            for (std::size_t k = 0; k < times && many.size() < (1u << 20); ++k)
                many += line;
            d.insert(end, many);
            break;
        }
        case 7: {  // a number replaced by an extreme one
            std::size_t at = n ? below(n) : 0;
            while (at < n && !std::isdigit(static_cast<unsigned char>(d[at])))
                ++at;
            std::size_t end = at;
            while (end < n && std::isdigit(static_cast<unsigned char>(d[end])))
                ++end;
            const std::string number = NUMBERS[below(sizeof NUMBERS / sizeof *NUMBERS)];
            if (at < n)
                d.replace(at, end - at, number);
            else
                d.insert(below(n + 1), number);
            break;
        }
        case 8: {  // a long line
            const std::size_t len = chance(60) ? 200 + below(5000) : 60000 + below(20000);
            const char fill = chance(50) ? SPECIAL[below(sizeof SPECIAL - 1)] : static_cast<char>('a' + below(26));
            d.insert(below(n + 1), std::string(len, fill));
            break;
        }
        case 9: {  // invalid UTF-8
            const std::size_t pick = below(sizeof BAD_UTF8 / sizeof *BAD_UTF8);
            d.insert(below(n + 1), pick == 8 ? std::string("\0", 1) : std::string(BAD_UTF8[pick]));
            break;
        }
        case 10:  // a word of the target's language
        case 11:
            if (!words.empty())
                d.insert(below(n + 1), words[below(words.size())]);
            break;
        default: {  // a block copied within the input
            if (!n)
                break;
            const std::size_t from = below(n);
            const std::size_t len = 1 + below(std::min<std::size_t>(n - from, 64));
            d.insert(below(n + 1), d.substr(from, len));
            break;
        }
        }
    }

    std::mt19937_64 m_rng;
};

// ---------------------------------------------------------------------------------------
// Shared state of the targets

XBase& core() { return *XBase::me(); }
BaseBoard& board() { return *XBase::me()->m_pBoard; }
XEngine& engine() { return XBase::me()->m_engine; }

std::string g_home;        // temp folder of the run
std::string g_pristineDb;  // a filled database, never opened after it was made
int g_faults = 0;
int g_accepted = 0;
int g_refused = 0;

void fault(std::string const& target, std::string const& what, std::string const& input)
{
    const std::string path = g_outDir + "/" + target + "-fault-" + std::to_string(++g_faults);
    writeAll(path, input);
    std::fprintf(stderr, "FAULT %s: %s (input kept as %s)\n", target.c_str(), what.c_str(), path.c_str());
}

// What a refused input must leave as it was.
struct GameState {
    GAME_CODE code = 0;
    int rows = 0, cols = 0, subCode = 0, moves = 0, side = 0, setupState = 0;
    std::string position, moveText;

    static GameState take()
    {
        GameState s;
        BaseGame* g = core().getGame();
        s.code = g ? g->m_gameCode : -1;
        s.rows = g ? g->m_rows : 0;
        s.cols = g ? g->m_cols : 0;
        s.subCode = g ? g->getSubCode() : 0;
        s.moves = engine().m_moveCount;
        s.side = engine().m_side;
        s.setupState = board().m_setupState;
        board().saveToString(s.position, engine().m_side);
        core().movesToString(s.moveText);
        return s;
    }
    bool operator==(GameState const& o) const
    {
        return code == o.code && rows == o.rows && cols == o.cols && subCode == o.subCode && moves == o.moves &&
               side == o.side && setupState == o.setupState && position == o.position && moveText == o.moveText;
    }
    std::string describe() const
    {
        std::stringstream s;
        s << "game " << code << " " << rows << "x" << cols << " sub " << subCode << " moves " << moves << " side "
          << side << " setup " << setupState << " [" << moveText.substr(0, 80) << "]";
        return s.str();
    }
};

// The game in progress before a game file is read: chess after 1. e4 e5 2. Nf3.
void baseline()
{
    core().setGameForCode(1);
    // Files may set the game's notation; the game in progress is in the game's own.
    BaseGame* chess = core().getGame();
    static const MoveNotation notation = chess->m_notation;
    chess->setNotation(notation);
    core().movesFromString("e4,e5,Nf3", "", "", 15, true);
}

// ---------------------------------------------------------------------------------------
// Targets

struct Target {
    std::string name;
    std::vector<Seed> seeds;
    std::vector<std::string> words;
    std::function<void(Seed const&)> run;
};

std::string testData(char const* sub) { return g_source + "/tests/data/" + sub; }

void addFiles(std::vector<Seed>& seeds, std::string const& folder, QStringList const& patterns, int kind)
{
    for (std::string const& f : filesIn(folder, patterns))
        seeds.push_back({readAll(f), kind});
}

// Every registered game, in registration order.
std::vector<GAME_CODE> allGames()
{
    std::vector<GAME_CODE> codes;
    for (int i = 0; i < BaseGame::MAX_GAMES && BaseGame::m_pGames[i]; ++i)
        codes.push_back(BaseGame::m_pGames[i]->m_gameCode);
    return codes;
}

// Plays up to n of the listed moves of the current game from its start.
void playSome(int n)
{
    BaseGame* game = core().getGame();
    engine().startNewGame();
    for (int k = 0; k < n; ++k) {
        GAMEMOVE moves[XEngine::MAX_MOVES];
        engine().resetMoveGroups();
        const int count = game->getListMoves(moves, engine().m_side);
        if (count <= 0)
            break;
        GAMEMOVE const& m = moves[k % count];
        CELL* to = board().cell(m.to);
        CELL* from = m.from >= 0 ? board().cell(m.from) : nullptr;
        if (!to || engine().doMove(MOVE_REAL, to, from) == MOVE_REJECTED)
            break;
    }
}

// Game files: kind 0 own format, 1 position file, 2 PGN, 3 PDN.
Target gameFileTarget()
{
    Target t;
    t.name = "gamefile";
    const std::string gf = testData("gamefiles");
    addFiles(t.seeds, gf, {"*.zu"}, 0);
    addFiles(t.seeds, gf, {"*.pgn"}, 2);
    addFiles(t.seeds, gf, {"*.pdn"}, 3);
    addFiles(t.seeds, testData("pgn"), {"*.pgn"}, 2);
    t.seeds.push_back({"[GAME]\nTYPE=1\nBOARDSHAPE=0\nROWS=8\nCOLS=8\nNOTATION=15\n[MOVE]\ne4,e5,Nf3,Nc6\n", 0});
    t.seeds.push_back(
        {"[GAME]\nTYPE=21\nNOTATION=0\ncurrent stone=o\nBOARD=x" + std::string(64, '.') + "\n[MOVE]\n", 0});
    t.seeds.push_back({"[GAME]\nTYPE=25\n[DATE]\nDAY=1\nMONTH=2\nYEAR=2020\n[MOVE]\nc3-d4,f6-g5\n", 0});
    t.seeds.push_back({"[GAME]\nTYPE=50\nBOARDSHAPE=2\nROWS=5\nCOLS=9\n[MOVE]\n", 0});
    t.seeds.push_back(
        {"[Event \"x\"]\n[White \"a\"]\n[Black \"b\"]\n[Result \"1-0\"]\n\n1. e4 {c} (1. d4) e5 $1 2. Nf3 1-0\n", 2});
    t.seeds.push_back({"[GameType \"21\"]\n\n1. 11-15 23-19 2. 8-11 22-17 *\n", 3});
    t.seeds.push_back({"[GAME]\nTYPE=1\n[MOVE]\n", 1});
    // A file of every game, written by the program after a few moves, and one with a set-up.
    for (GAME_CODE code : allGames()) {
        if (!core().setGameForCode(code))
            continue;
        playSome(4);
        const std::string text = zu::gameFileText();
        t.seeds.push_back({text, 0});
        std::string position;
        board().saveToString(position, engine().m_side);
        std::string setup = text.substr(0, text.find("[MOVE]"));
        setup += "current stone=" + std::string(engine().m_side ? "o" : "x") + "\nBOARD=" + position + "\n[MOVE]\n";
        t.seeds.push_back({setup, 0});
        t.words.push_back("TYPE=" + std::to_string(code) + "\n");
    }
    t.words.insert(t.words.end(), {"[GAME]\n",
                                   "[MOVE]\n",
                                   "[DATE]\n",
                                   "[COMMENT]\n",
                                   "TYPE=",
                                   "BOARDSHAPE=2\n",
                                   "ROWS=",
                                   "COLS=",
                                   "BOARD=",
                                   "NOTATION=",
                                   "GameSubType=",
                                   "current stone=x\n",
                                   "[GameType \"",
                                   "[Result \"1/2-1/2\"]\n",
                                   "{",
                                   "}",
                                   "(",
                                   ")",
                                   "O-O",
                                   "O-O-O",
                                   "=Q",
                                   "exd6",
                                   "x",
                                   "$12",
                                   "%",
                                   "\n\n",
                                   "1-0",
                                   "e8=N+"});
    t.run = [](Seed const& s) {
        static const char* const ENDINGS[] = {".zu", ".pos", ".pgn", ".pdn"};
        baseline();
        const GameState before = GameState::take();
        const std::string path = g_home + "/in" + ENDINGS[s.kind & 3];
        writeAll(path, s.data);
        std::vector<GameInfo> games;
        const int code = loadFile(path.c_str(), true, games);
        if (code <= 0) {
            ++g_refused;
            const GameState after = GameState::take();
            if (!(after == before))
                fault("gamefile",
                      "refused (" + std::to_string(code) + ") but the game changed: " + before.describe() + " -> " +
                          after.describe(),
                      s.data);
        } else {
            ++g_accepted;
            // The other records of the file are put into play as the game list does.
            for (std::size_t i = 1; i < games.size() && i < 4; ++i)
                zu::applyGameInfo(games[i], false);
            (void)zu::gameFileText();
        }
    };
    return t;
}

Chess* chessGame() { return dynamic_cast<Chess*>(core().getGame(1)); }

Target fenTarget()
{
    Target t;
    t.name = "fen";
    for (std::string const& f : filesIn(testData("pgn"), {"*.fen"})) {
        std::stringstream in(readAll(f));
        int k = 0;
        for (std::string line; std::getline(in, line) && k < 40; ++k)
            t.seeds.push_back({line, k & 1});
    }
    for (char const* fen : {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1",
                            "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1",
                            "8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - - 0 1", "4k3/8/8/3pP3/8/8/8/4K3 w - d6 0 1",
                            "7k/P7/8/8/8/8/8/K7 w - - 99 200"})
        for (int kind = 0; kind < 2; ++kind)
            t.seeds.push_back({fen, kind});
    t.words = {"/", "8", "K", "k", "Q", "p", "P", " w ", " b ", " KQkq ", " - ", " e3 ", " 0 1", "9", "r", "n"};
    t.run = [](Seed const& s) {
        if (s.kind == 0) {
            // The game's loader: a refused text changes nothing.
            Chess* chess = chessGame();
            core().setGame(chess);
            core().movesFromString("e4,c5", "", "", 15, true);
            const GameState before = GameState::take();
            const std::string fenBefore = chess->fen();
            std::string why;
            if (!chess->loadFEN(s.data, &why)) {
                ++g_refused;
                if (!(GameState::take() == before) || chess->fen() != fenBefore)
                    fault("fen", "refused FEN changed the game: " + why, s.data);
                return;
            }
            ++g_accepted;
            GAMEMOVE moves[XEngine::MAX_MOVES];
            engine().resetMoveGroups();
            const int n = chess->getListMoves(moves, engine().m_side);
            (void)n;
            std::string text;
            board().saveToString(text, engine().m_side);
            (void)chess->perft(1);
            return;
        }
        // The board on its own: an accepted text gives a consistent board that reads back.
        static ChessBoard cb;
        cb.init();
        const std::string start = cb.toFEN();
        std::string why;
        if (!cb.fromFEN(s.data, &why)) {
            ++g_refused;
            if (cb.toFEN() != start)
                fault("fen", "refused FEN changed the board: " + why, s.data);
            return;
        }
        ++g_accepted;
        if (!cb.isConsistent(&why))
            fault("fen", "accepted FEN gives an inconsistent board: " + why, s.data);
        const std::string written = cb.toFEN();
        ChessBoard again;
        if (!again.fromFEN(written, &why) || again.toFEN() != written)
            fault("fen", "written FEN does not read back: " + written + " " + why, s.data);
    };
    return t;
}

Target positionTarget()
{
    Target t;
    t.name = "position";
    static const std::vector<GAME_CODE> GAMES = allGames();
    const int count = static_cast<int>(GAMES.size());
    for (int k = 0; k < count; ++k) {
        if (!core().setGameForCode(GAMES[k]))
            continue;
        engine().startNewGame();
        std::string p;
        board().saveToString(p, 0);
        t.seeds.push_back({p, k});
        p[0] = 'o';
        t.seeds.push_back({p, k});
    }
    t.words = {"x", "o", ".", "K", "k", "P", "p", "Q", "X", "O", "W", "B", "w", "b", "1", "2", "?", "*", " "};
    t.run = [count](Seed const& s) {
        const GAME_CODE code = GAMES[static_cast<std::size_t>(s.kind % count)];
        core().setGameForCode(code);
        BaseGame* game = core().getGame();
        engine().startNewGame();
        // Straight onto the board, as the set-up reader does.
        board().loadFromString(s.data);
        engine().startNewGame();
        // Through the replay of a file's set-up position.
        core().movesFromString("", s.data, "", game->m_notation, true);
        GAMEMOVE moves[XEngine::MAX_MOVES];
        engine().resetMoveGroups();
        const int n = game->getListMoves(moves, engine().m_side);
        if (n < -2 || n > XEngine::MAX_MOVES)  // -2: a winning move stands first
            fault("position", "move count out of range: " + std::to_string(n), s.data);
        // Every cell clicked as a person selects, then a listed move played.
        for (int i = 0; i < board().m_count; ++i)
            (void)game->onSelectCell(board().cell(i), engine().m_side);
        if (n > 0) {
            GAMEMOVE const& m = moves[s.data.size() % static_cast<std::size_t>(n)];
            CELL* to = board().cell(m.to);
            if (to)
                (void)engine().doMove(MOVE_REAL, to, m.from >= 0 ? board().cell(m.from) : nullptr);
        }
        // Counted as perft counts it, when the game takes the position as a set-up.
        if (game->hasPerft() && !game->readsPerftText()) {
            STONE side = 0;
            std::string why;
            if (zu::preparePerft(*game, s.data.c_str(), side, why)) {
                ++g_accepted;
                (void)game->perftTurns(side, 2);
            } else {
                ++g_refused;
            }
        }
    };
    return t;
}

// Move texts: SAN on chess positions, and the move lists of games read back.
Target sanTarget()
{
    Target t;
    t.name = "san";
    for (std::string const& f : filesIn(testData("pgn"), {"*.pgn"})) {
        std::stringstream in(readAll(f));
        std::string moves;
        int games = 0;
        for (std::string line; std::getline(in, line) && games < 30;) {
            if (line.empty() || line[0] == '[') {
                if (!moves.empty()) {
                    t.seeds.push_back({moves, 0});
                    ++games;
                }
                moves.clear();
                continue;
            }
            moves += line + " ";
        }
    }
    t.seeds.push_back({"e4 e5 Nf3 Nc6 Bb5 a6 Ba4 Nf6 O-O Be7 Re1 b5 Bb3 d6 c3 O-O h3", 0});
    t.seeds.push_back({"d4 d5 c4 dxc4 e4 b5 a4 c6 axb5 cxb5 Qf3 Nc6 Qxf7+ Kxf7", 0});
    t.seeds.push_back({"e4 d5 exd5 e5 dxe6 f5 exf7+ Kd7 fxg8=N", 0});
    t.seeds.push_back({"e2-e4,e7-e5,g1-f3", 1});
    t.seeds.push_back({"c3-d4,f6-g5,g3-f4,g5-e3,d2-f4", 2});
    t.seeds.push_back({"11-15,23-19,8-11,22-17", 3});
    t.words = {"O-O", "O-O-O", "0-0", "=Q", "=N", "x", "+", "#", "e.p.", "N",  "B", "R", "Q",
               "K",   "a",     "h",   "1",  "8",  ",", " ", "-", "!?",   "$1", "{", "}"};
    t.run = [](Seed const& s) {
        switch (s.kind) {
        case 0: {
            core().setGameForCode(1);
            core().movesFromString(s.data, "", "", 15, true);
            // One move read straight off the text too.
            engine().startNewGame();
            std::stringstream in(s.data);
            std::string word;
            for (int k = 0; k < 4 && in >> word; ++k) {
                (void)core().doMoveFromString(word.c_str(), 15);
            }
            break;
        }
        case 1:
            core().setGameForCode(1);
            core().movesFromString(s.data, "", "", core().getGame()->m_notation, true);
            break;
        case 2:
            core().setGameForCode(25);
            core().movesFromString(s.data, "", "", core().getGame()->m_notation, true);
            break;
        default:
            core().setGameForCode(21);
            core().movesFromString(s.data, "", "", core().getGame()->m_fileNotation, true);
            break;
        }
        std::string back;
        core().movesToString(back);
        ++g_accepted;
    };
    return t;
}

class PlainINI : public mylb::MyINIFile {
public:
    void onKeyValue(const std::string&, const std::string& key, const std::string& value) override
    {
        m_bytes += key.size() + value.size();
    }
    std::size_t m_bytes = 0;
};

Target iniTarget()
{
    Target t;
    t.name = "ini";
    for (int kind = 0; kind < 3; ++kind) {
        t.seeds.push_back({"[general]\nname=Zuvel\npath=/a b/c\non=yes\noff=no\nn=-42\ndate=2024/3/5\n", kind});
        t.seeds.push_back({"[paths]\nhome=/data\nhome=/newer\n[log]\nlog=${paths.home}/log\nvia=${log.log}/x\n", kind});
        t.seeds.push_back({"[s]\nk=${s.k}${s.k}${s.k}\nk=${s.k}${s.k}\nlong=" + std::string(500, 'v') + "\n", kind});
        t.seeds.push_back(
            {"before=1\n[one]\nkey = a value\nplain text\nurl=http://x/?a=b\n=empty key\n[]\n[two words]\nk=\n", kind});
        t.seeds.push_back({"[log]\nturn=off\nlevel=3\n[application]\ndev=no\n[general]\ntalk=x.txt\n", kind});
    }
    t.words = {"[", "]", "=", "${", "}", ".", "\n", "[general]\n", "${general.name}", "${a.", "$", "#", ";"};
    t.run = [](Seed const& s) {
        const std::string path = g_home + "/in.ini";
        writeAll(path, s.data);
        if (s.kind == 0) {
            PlainINI ini;
            ini.readFile(path.c_str());
        } else if (s.kind == 1) {
            mylb::ServiceBase service;
            service.readConfig(path.c_str());
            service.readConfig(path.c_str());
            for (auto const& section : service.m_sections)
                for (auto const& pair : section.pairs)
                    (void)service.getIntValue(section.name, pair.key);
        } else {
            XConfigFile config;
            config.readFile(path.c_str());
        }
        ++g_accepted;
    };
    return t;
}

// The window settings ("qzu.ini" and the dialogs' groups) as the window reads them: sizes and
// places fitted to the screen before a window is shown, the tool bar state restored.
Target windowTarget()
{
    Target t;
    t.name = "window";
    t.seeds.push_back({"[General]\nShowMoves=1\nShowVOntrols=1\nBoardTopStart=0\nTextZoom=3\nWhyZoom=7\n"
                       "WebBrowserZoom=5\n[MainWindow]\nSize=@Size(950 600)\n",
                       0});
    t.seeds.push_back({"[MainWindow]\nSize=@Size(99999999 99999999)\n", 0});
    t.seeds.push_back({"[MainWindow]\nSize=@Size(-1 -7)\nProperties=@ByteArray(\\0\\0\\0\\xff\\0\\0)\n", 0});
    t.seeds.push_back({"[ev]\npos=@Point(-99999 99999)\nsize=@Size(2147483647 5)\n[web]\npos=@Point(10 10)\n"
                       "size=@Size(640 480)\n",
                       1});
    t.seeds.push_back(
        {"[talk]\npos=@Point(0 0)\nsize=@Size(300 300)\n[fics]\npos=@Point(100 100)\nsize=@Size(1 1)\n", 1});
    t.words = {"@Size(",     "@Point(", "@Rect(", "@ByteArray(", ")", " ",   "-",  "99999999",
               "2147483647", "\n",      "[",      "]",           "=", "\\x", "\\0"};
    t.run = [](Seed const& s) {
        const std::string path = g_home + "/qzu.ini";
        writeAll(path, s.data);
        QSettings settings(QString::fromStdString(path), QSettings::IniFormat);
        const QRect area = mylb::availableArea();
        const QSize fallback(950, 600);
        auto check = [&](QSize stored, QVariant const& place) {
            const QSize size = mylb::fittedSize(stored, fallback, area);
            if (size.width() > area.width() || size.height() > area.height() || size.width() <= 0 || size.height() <= 0)
                fault("window", "a size that does not fit the screen", s.data);
            if (place.isValid()) {
                const QPoint at = mylb::fittedPosition(place.toPoint(), size, area);
                if (!area.intersects(QRect(at, size)))
                    fault("window", "a place off the screen", s.data);
            }
            QWidget widget;
            const QPoint p = place.toPoint();
            mylb::applyStoredGeometry(widget, stored, fallback, place.isValid() ? &p : nullptr);
            widget.show();
            (void)widget.grab();
        };
        check(settings.value("MainWindow/Size").toSize(), QVariant());
        for (const char* group : {"ev", "web", "talk", "fics", "ENGINE"})
            check(settings.value(QString(group) + "/size").toSize(), settings.value(QString(group) + "/pos"));
        QMainWindow window;
        window.addToolBar(QStringLiteral("File"))->setObjectName(QStringLiteral("File"));
        window.addToolBar(QStringLiteral("Setup"))->setObjectName(QStringLiteral("Setup"));
        (void)window.restoreState(settings.value("MainWindow/Properties").toByteArray(), 0);
        (void)settings.value("TextZoom").toInt();
        ++g_accepted;
    };
    return t;
}

// ---------------------------------------------------------------------------------------
// Position texts of xiangqi and shogi, as a game file's FEN tag, the set-up and the external
// engines hand them over: a refused text changes nothing, an accepted one gives a position
// that writes back to a text reading back the same.

Xiangqi* xiangqiGame() { return dynamic_cast<Xiangqi*>(core().getGame(CODE_XIANGQI)); }
Shogi* shogiGame() { return dynamic_cast<Shogi*>(core().getGame(CODE_SHOGI)); }

// A listed move of the side to move (the n-th), played as a person plays it.
void playListed(BaseGame& game, std::size_t n)
{
    GAMEMOVE moves[XEngine::MAX_MOVES];
    engine().resetMoveGroups();
    const int count = game.getListMoves(moves, engine().m_side);
    if (count <= 0)
        return;
    GAMEMOVE const& m = moves[n % static_cast<std::size_t>(count)];
    if (CELL* to = board().cell(m.to)) {
        engine().m_promotionType = m.type;
        (void)engine().doMove(MOVE_REAL, to, m.from >= 0 ? board().cell(m.from) : nullptr);
    }
}

Target xiangqiFenTarget()
{
    Target t;
    t.name = "xiangqifen";
    for (char const* fen : {"rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR w - - 0 1",
                            "rheakaehr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RHEAKAEHR r - - 0 1",
                            "3k5/9/9/9/9/9/9/9/4A4/4K4 b - - 12 40", "4k4/4a4/9/9/9/9/9/9/9/3K5 w",
                            "r1bakab1r/9/1cn4c1/p1p1p1p1p/9/9/P1P1P1P1P/1CN4C1/9/R1BAKAB1R b - - 3 3"})
        for (int kind = 0; kind < 2; ++kind)
            t.seeds.push_back({fen, kind});
    t.words = {"/", "9", "1", "k", "K", "a", "A", "r", "R", "c", "C", "p", "P", "h", "E", " w ", " b ", " r ", " - "};
    t.run = [](Seed const& s) {
        Xiangqi* game = xiangqiGame();
        core().setGame(game);
        engine().startNewGame();
        if (s.kind == 1)
            playListed(*game, s.data.size());
        const GameState before = GameState::take();
        const std::string fenBefore = game->fen();
        STONE side = 0;
        std::string why;
        if (!game->loadFEN(s.data, side, &why)) {
            ++g_refused;
            if (!(GameState::take() == before) || game->fen() != fenBefore)
                fault("xiangqifen", "a refused text changed the game: " + why, s.data);
            return;
        }
        ++g_accepted;
        engine().m_side = side;
        const std::string written = game->fen();
        STONE again = 0;
        if (!game->loadFEN(written, again, &why) || again != side || game->fen() != written)
            fault("xiangqifen", "the written text does not read back: " + written + " " + why, s.data);
        (void)game->perft(side, 2);
        playListed(*game, s.data.size());
    };
    return t;
}

Target sfenTarget()
{
    Target t;
    t.name = "sfen";
    for (char const* sfen : {"lnsgkgsnl/1r5b1/ppppppppp/9/9/9/PPPPPPPPP/1B5R1/LNSGKGSNL b - 1",
                             "lnsgkgsnl/1r5b1/ppppppppp/9/9/2P6/PP1PPPPPP/1B5R1/LNSGKGSNL w - 2",
                             "8l/1l+R2P3/p2pBG1pp/kps1p4/Nn1P2G2/P1P1P2PP/1PS6/1KSG3+r1/LN2+p3L w Sbgn3p 124",
                             "4k4/9/9/9/9/9/9/9/4K4 b 2P2L18p 1", "k8/9/9/9/9/9/9/9/8K w - 1"})
        for (int kind = 0; kind < 2; ++kind)
            t.seeds.push_back({sfen, kind});
    t.words = {"/", "9", "1", "+", "k", "K", "p", "P",   "l",   "L",   "n",  "N",  "s",
               "S", "g", "G", "b", "B", "r", "R", " b ", " w ", " - ", "18", "P*", " 1"};
    t.run = [](Seed const& s) {
        Shogi* game = shogiGame();
        core().setGame(game);
        engine().startNewGame();
        if (s.kind == 1)
            playListed(*game, s.data.size());
        const GameState before = GameState::take();
        const std::string sfenBefore = game->sfen();
        std::string why;
        if (!game->loadPositionText(s.data.c_str(), why)) {
            ++g_refused;
            if (!(GameState::take() == before) || game->sfen() != sfenBefore)
                fault("sfen", "a refused text changed the game: " + why, s.data);
            return;
        }
        ++g_accepted;
        const std::string written = game->sfen();
        if (!game->loadSFEN(written, &why) || game->sfen() != written)
            fault("sfen", "the written text does not read back: " + written + " " + why, s.data);
        (void)game->perftTurns(engine().m_side, 2);
        playListed(*game, s.data.size());
    };
    return t;
}

// ---------------------------------------------------------------------------------------
// Sokoban level files (kind 0) and level lists (kind 1): every level the reader keeps is
// within the board's limits and can be put on the board and played.

Target sokobanTarget()
{
    Target t;
    t.name = "sokoban";
    addFiles(t.seeds, g_source + "/resources/sokoban", {"*.txt"}, 0);
    for (Seed& seed : t.seeds)
        if (seed.data.find('#') == std::string::npos)
            seed.kind = 1;  // the list names files, it holds no map
    t.seeds.push_back({"@name=x\n; one\n#####\n#@$.#\n#####\n\n######\n#@ $.#\n# $. #\n######\n", 0});
    t.seeds.push_back({"first_steps.txt\n;comment\n  warehouse.txt  \n", 1});
    t.words = {"#", "@", "+", "$", "*", ".", " ", "\n", "@name=", "@author=", ";", "#####\n", "\t"};
    t.run = [](Seed const& s) {
        if (s.kind == 1) {
            const std::vector<std::string> files = sokoban::readList(s.data);
            if (files.size() > s.data.size() + 1)
                fault("sokoban", "more files than lines", s.data);
            ++g_accepted;
            return;
        }
        const std::string path = g_home + "/levels.txt";
        writeAll(path, s.data);
        Sokoban* game = Sokoban::pMe;
        if (!game)
            return;
        core().setGame(game);
        game->loadGroups({path});
        SokobanGroup* group = game->group(0);
        if (!group || group->m_levels.empty()) {
            ++g_refused;
            return;
        }
        ++g_accepted;
        for (sokoban::SokobanLevel const& level : group->m_levels)
            if (level.rows <= 0 || level.cols <= 0 || level.rows > sokoban::MAX_SIDE || level.cols > sokoban::MAX_SIDE)
                fault("sokoban", "a level beyond the board's limits was kept", s.data);
        if (!game->selectGroup(0))
            return;
        const int levels = static_cast<int>(group->m_levels.size());
        for (int k = 0; k < std::min(levels, 3); ++k) {
            game->selectLevel(k);
            for (int m = 0; m < 6; ++m)
                playListed(*game, s.data.size() + static_cast<std::size_t>(m));
        }
    };
    return t;
}

// ---------------------------------------------------------------------------------------
// Sudoku texts: a puzzle of 81 characters read and solved by the logical solver (kind 0,
// and kind 2 cut or filled to 81 cells), and a puzzle with its solution taken by the game
// (kind 1, two lines).

Target sudokuTarget()
{
    Target t;
    t.name = "sudoku";
    const char* const puzzles[] = {"530070000600195000098000060800060003400803001700020006060000280000419005000080079",
                                   "000000010400000000020000000000050407008000300001090000300400200050100000000806000",
                                   "8..........36......7..9.2...5...7.......457.....1...3...1....68..85...1..9....4..",
                                   "000000000000000000000000000000000000000000000000000000000000000000000000000000000"};
    for (char const* p : puzzles)
        for (int kind : {0, 2})
            t.seeds.push_back({p, kind});
    t.seeds.push_back({std::string(puzzles[0]) +
                           "\n534678912672195348198342567859761423426853791713924856961537284287419635345286179\n",
                       1});
    t.words = {"0", ".", "1", "9", "5", "\n", " "};
    t.run = [](Seed const& s) {
        if (s.kind == 0 || s.kind == 2) {
            // Kind 2: made 81 cells long with any other character empty, so that the
            // solver sees many puzzles and not only the reader's refusals.
            std::string text = s.data;
            if (s.kind == 2) {
                text.resize(sdk::kCells, '0');
                for (char& ch : text)
                    if (ch < '1' || ch > '9')
                        ch = '0';
            }
            std::uint8_t values[sdk::kCells];
            const std::string why = sdk::parsePuzzle(text, values);
            if (!why.empty()) {
                ++g_refused;
                return;
            }
            sdk::Board b;
            std::copy(values, values + sdk::kCells, b.value);
            if (!b.rebuild()) {
                ++g_refused;  // two peers hold the same digit
                return;
            }
            ++g_accepted;
            sdk::Solver solver;
            (void)solver.findSolution(b);
            return;
        }
        const std::size_t line = s.data.find('\n');
        const std::string puzzle = s.data.substr(0, line);
        const std::string solution = line == std::string::npos ? std::string() : mylb::trim(s.data.substr(line + 1));
        Sudoku* game = dynamic_cast<Sudoku*>(core().getGame(g_ZU.m_sudoku.m_gameCode));
        if (!game)
            return;
        core().setGame(game);
        if (!game->loadPuzzle(puzzle, solution)) {
            ++g_refused;
            return;
        }
        ++g_accepted;
        (void)game->isSolved();
        (void)game->hint();
    };
    return t;
}

// ---------------------------------------------------------------------------------------
// The chess server's text: the login dialogue (kind 0), what comes after it, lines and
// block-mode replies (kind 1), style-12 board lines (kind 2) and the list replies (kind 3).

class QuietFICS : public MyFICSClient {
public:
    QuietFICS() { m_socket = new QTcpSocket(this); }  // never connected: every write fails
};

std::string ficsBlock(int code, std::string const& text)
{
    const std::string id = std::to_string(code);
    return "\x15" + id + "\x16" + id + "\x16" + text + "\x17";
}

Target ficsTarget()
{
    Target t;
    t.name = "fics";
    const std::string start = "rnbqkbnr pppppppp -------- -------- ----P--- -------- PPPP-PPP RNBQKBNR";
    const std::string board12 =
        "<12> " + start + " B 4 1 1 1 1 0 93 pawnA pawnB 0 5 0 39 39 300 300 1 P/e2-e4 (0:00) e4 0 0 0";
    t.seeds.push_back({"\xff\xfd\x18Welcome\n\rlogin: ", 0});
    t.seeds.push_back(
        {"Press return to enter the server as \"GuestABCD\":\n\r**** Starting FICS session as GuestABCD(U) ****\n\rfics% ",
         0});
    t.seeds.push_back({"\n\rpassword: \n\r**** Invalid password! ****\n\r", 0});
    t.seeds.push_back({"\n\r" + board12 + "\n\rfics% ", 1});
    t.seeds.push_back(
        {"\n\rCreating: GuestABCD (++++) pawnB (1600) unrated blitz 5 0\n\r{Game 12 (GuestABCD vs. pawnB) Creating unrated blitz match.}\n\r" +
             board12 + "\n\rfics% ",
         1});
    t.seeds.push_back(
        {"\n\r{Game 93 (pawnA vs. pawnB) pawnB resigns} 1-0\n\rfics% \n\rpawnB tells you: Challenge: pawnB (1600) GuestABCD (++++) unrated blitz 5 0.\n\r",
         1});
    t.seeds.push_back(
        {ficsBlock(143, "\n\rVariable settings of GuestABCD:\n\rtime=7 inc=7 rated=0 open=1 private=0\n\r") +
             ficsBlock(146, "\n\r1500.pawnA(U) ----:robotB(C) 1650^pawnC\n\r 3 players displayed.\n\r"),
         1});
    t.seeds.push_back({board12, 2});
    t.seeds.push_back(
        {"<12> -------k -------- -------- -------- -------- -------- -------- K------- W -1 0 0 0 0 0 7 a b 2 0 0 1 1 10 10 1 none (0:00) none 1 0 0",
         2});
    t.seeds.push_back({"1500.pawnA(U) ----:robotB(C) 1650^pawnC\n1700 pawnD(TD)\n 4 players displayed.\n", 3});
    t.seeds.push_back(
        {"  93 1500 pawnA      1600 pawnB      [ br  5   0]   2:32 -  3:01 (39-39) W: 14\n  1 games displayed.\n", 3});
    t.words = {"\n\r",     "fics% ",  "<12> ",       "\x15",       "\x16",        "\x17",     " W ",    " B ",
               "--------", "(U)",     "(C)",         "^",          ".",           "Game ",    "{",      "}",
               "1-0",      "resigns", "tells you: ", "kibitzes: ", "Challenge: ", "\xff\xfd", "login: "};
    t.run = [](Seed const& s) {
        static QuietFICS client;
        MyNetClient::m_pNetClient = &client;
        client.setWindow(nullptr);
        Chess* chess = chessGame();
        core().setGame(chess);
        engine().startNewGame();
        switch (s.kind) {
        case 0:
            client.m_loginState = 0;
            client.onText(s.data);
            break;
        case 1:
            client.m_loginState = 4;
            client.m_handle = "GuestABCD";
            client.onText(s.data);
            client.onText("\n\rfics% ");
            break;
        case 2: {
            std::stringstream in(s.data);
            for (std::string line; std::getline(in, line);)
                if (client.loadBoard12(line)) {
                    ++g_accepted;
                    (void)client.checkBoard();
                } else {
                    ++g_refused;
                }
            break;
        }
        default:
            (void)client.loadPlayers(s.data);
            (void)client.loadGames(s.data);
            (void)client.loadSearchedGames(s.data);
            client.loadVariables(s.data);
            break;
        }
        (void)client.onTimerStep();
        core().setMode(MODE_PLAY);
        core().m_puzzle = nullptr;
        MyNetClient::m_pNetClient = nullptr;
    };
    return t;
}

// ---------------------------------------------------------------------------------------
// External engines' replies: "info" lines and "bestmove" answers of a UCI chess engine
// (kind 0), a USI shogi engine (kind 1) and a UCCI xiangqi engine (kind 2), read as the
// driver reads them; an answer the driver takes is a legal move of the game.

Target engineTarget()
{
    Target t;
    t.name = "engine";
    t.seeds.push_back(
        {"info depth 12 seldepth 18 score cp 31 nodes 100000 pv e2e4 e7e5 g1f3\nbestmove e2e4 ponder e7e5\n", 0});
    t.seeds.push_back({"info score mate -3 pv e2e4\nbestmove e7e8q\n", 0});
    t.seeds.push_back({"bestmove (none)\n", 0});
    t.seeds.push_back({"info depth 8 score cp -120 pv 7g7f 3c3d\nbestmove 7g7f ponder 3c3d\n", 1});
    t.seeds.push_back({"bestmove P*5e\n", 1});
    t.seeds.push_back({"bestmove 2b3c+\n", 1});
    t.seeds.push_back({"info depth 9 score 24 pv h2e2 h9g7\nbestmove h2e2\n", 2});
    t.seeds.push_back({"bestmove b0c2\n", 2});
    t.words = {"info ", "bestmove ", "score ", "cp ",  "mate ", "pv ",    "ponder ", "depth ", "\n",         " ",
               "+",     "*",         "e2e4",   "7g7f", "h2e2",  "resign", "0000",    "-",      "99999999999"};
    t.run = [](Seed const& s) {
        static char const* const TYPES[] = {"uci", "usi", "ucci"};
        static const GAME_CODE GAMES[] = {CODE_CHESS, CODE_SHOGI, CODE_XIANGQI};
        const int kind = s.kind % 3;
        BaseGame* game = core().getGame(GAMES[kind]);
        core().setGame(game);
        engine().startNewGame();
        if (s.data.size() % 2)
            playListed(*game, s.data.size());
        ExternalEngine record;
        record.m_type = TYPES[kind];
        record.m_game = game;
        record.m_name = "fuzz";
        std::stringstream in(s.data);
        for (std::string line; std::getline(in, line);) {
            std::stringstream words(line);
            std::string first, move;
            words >> first >> move;
            if (first == "info") {
                (void)MyUCIEngine::readInfo(line, record.m_score, record.m_hasScore, record.m_forecast,
                                            record.m_hasForecast);
            } else if (first == "bestmove") {
                XMove parsed;
                if (!record.stringToXMove(move.substr(0, 5).c_str(), parsed)) {
                    ++g_refused;
                    continue;
                }
                if (!ExternalEngine::isLegalAnswer(parsed)) {
                    ++g_refused;
                    continue;
                }
                ++g_accepted;
                const int before = engine().m_moveIndex;
                record.endOfSearch(parsed);
                if (engine().m_moveIndex != before + 1)
                    fault("engine", "a legal answer was not played: " + move, s.data);
            }
        }
    };
    return t;
}

// ---------------------------------------------------------------------------------------
// The dialogs' stored places and sizes ("dialogs.ini"), read by the real dialogs: each one
// opens within the screen, and writes its place back.

Target dialogsTarget()
{
    Target t;
    t.name = "dialogs";
    t.seeds.push_back({"[talk]\npos=@Point(0 2147483647)\nsize=@Size(32767 32767)\n", 0});
    t.seeds.push_back({"[webbrowser]\npos=@Point(-2147483648 -2147483648)\nsize=@Size(-1 -1)\n[ev]\npos=@Point(10 10)\n"
                       "size=@Size(640 480)\n",
                       0});
    t.seeds.push_back(
        {"[fics]\npos=@Point(100 100)\nsize=@Size(1 1)\nsplitter=@ByteArray(\\0\\0\\0\\xff\\0\\0\\0\\x1)\n"
         "[ENGINE]\npos=@Point(2147483647 2147483647)\nsize=@Size(2147483647 2147483647)\n",
         0});
    t.words = {"@Size(",     "@Point(",        "@Rect(", "@ByteArray(", ")",         " ",        "-",
               "2147483647", "-2147483648",    "32767",  "\n",          "[talk]\n",  "[fics]\n", "[ev]\n",
               "[ENGINE]\n", "[webbrowser]\n", "pos=",   "size=",       "splitter=", "\\x",      "\\0"};
    t.run = [](Seed const& s) {
        const QString path = mylb::dialogSettingsPath();
        if (path.isEmpty())
            return;
        writeAll(path.toStdString(), s.data);
        const QRect area = mylb::availableArea();
        static const std::vector<std::function<QWidget*()>> DIALOGS = {
            [] { return new MyWebBrowser; }, [] { return new MyEVGridDialog; }, [] { return new MyTalk; },
            [] { return new MyFICSDialog; }, [] { return new MyEngineManager; }};
        for (auto const& make : DIALOGS) {
            std::unique_ptr<QWidget> dialog(make());
            if (dialog->width() > area.width() || dialog->height() > area.height())
                fault("dialogs", "a dialog larger than the screen", s.data);
            if (!area.intersects(QRect(dialog->pos(), dialog->size())))
                fault("dialogs", "a dialog off the screen", s.data);
        }
        ++g_accepted;
    };
    return t;
}

class PlainXml : public mylb::MyParser {
public:
    int onStartElement(const char* name, const char** attributes) override
    {
        for (int i = 0; attributes && attributes[i]; ++i)
            m_bytes += std::strlen(attributes[i]);
        m_bytes += std::strlen(name);
        if (mylb::MyParserElement* e = currentElement())
            for (int i = 0; i < e->m_attrCount; ++i)
                (void)e->attr(e->attrName(i));
        return 0;
    }
    int onEndElement(const char*, const char* text) override
    {
        m_bytes += text ? std::strlen(text) : 0;
        return 0;
    }
    std::size_t m_bytes = 0;
};

// XML: kind 0 the plain reader (file, buffer), 1 the message table, 2 opening files,
// 3 product descriptions.
Target xmlTarget()
{
    Target t;
    t.name = "xml";
    const std::string src = g_source;
    std::string strings = readAll(src + "/resources/strings.xml");
    t.seeds.push_back({strings.substr(0, 6000) + "</resources>\n", 1});
    t.seeds.push_back({strings.substr(0, 3000) + "</resources>\n", 0});
    t.seeds.push_back({"<resources><string name=\"a\">x</string><string name=\"b\">y &amp; z</string></resources>", 1});
    for (std::string const& f : filesIn(src + "/resources", {"*.xml"}))
        if (f.find("strings.xml") == std::string::npos)
            t.seeds.push_back({readAll(f).substr(0, 8000), 2});
    addFiles(t.seeds, testData("store"), {"*.xml"}, 2);
    addFiles(t.seeds, testData("remote"), {"*.xml"}, 3);
    t.seeds.push_back({"<a b=\"1\" c='2'><d>text<![CDATA[<x>]]></d><!-- c --><e/></a>", 0});
    t.seeds.push_back({"<?xml version=\"1.0\"?>\n<!DOCTYPE a [<!ENTITY x \"y\">]>\n<a>&x;</a>", 0});
    t.words = {
        "<",
        ">",
        "</",
        "/>",
        "=\"",
        "\"",
        "&amp;",
        "&#0;",
        "&#xFFFF;",
        "&lt;",
        "<![CDATA[",
        "]]>",
        "<opening name=\"",
        "</opening>",
        "<notation value=\"",
        "<game code=\"",
        "not_good_for=\"x\"",
        "<string name=\"",
        "</string>",
        "<Program_Version>",
        "</Program_Version>",
        "<File_SHA256>",
        " a1=\"\" a2=\"\" a3=\"\" a4=\"\" a5=\"\" a6=\"\" a7=\"\" a8=\"\" a9=\"\" b1=\"\" b2=\"\" b3=\"\" b4=\"\" "
        "b5=\"\" b6=\"\" b7=\"\" ",
        "<a><a><a><a><a><a><a><a><a><a><a><a><a><a><a><a><a><a><a><a><a><a><a><a><a><a>"};
    t.run = [](Seed const& s) {
        const std::string path = g_home + "/in.xml";
        writeAll(path, s.data);
        switch (s.kind) {
        case 0: {
            PlainXml a;
            (void)a.parse(path.c_str());
            PlainXml b;
            (void)b.parseBuffer(s.data.c_str());
            QFile file(QString::fromStdString(path));
            PlainXml c;
            (void)c.parse(&file);
            break;
        }
        case 1: {
            std::map<std::string, std::string> texts;
            MessageParser parser(texts);
            QFile file(QString::fromStdString(path));
            (void)parser.parse(&file);
            break;
        }
        case 2: {
            static const GAME_CODE GAMES[] = {1, 21, 25, 30};
            BaseGame* game = core().getGame(GAMES[s.data.size() % 4]);
            if (!game)
                break;
            core().setGame(game);
            game->m_openings.clear();
            (void)zu::loadOpeningFromFile(*game, path.c_str());
            QFile file(QString::fromStdString(path));
            (void)zu::loadOpeningFromResource(*game, &file);
            // The book is asked for its moves as a game starts.
            engine().startNewGame();
            game->m_openingsLoaded = true;
            for (int k = 0; k < 3; ++k)
                if (!game->getNextMoveFromOpening())
                    break;
            game->m_openings.clear();
            game->m_openingsLoaded = false;
            break;
        }
        default: {
            MyPadFile pad;
            (void)pad.load(s.data.c_str());
            (void)zu::checkForUpdate(QByteArray::fromStdString(s.data), *mylb::MyApplBase::_current);
            break;
        }
        }
        ++g_accepted;
    };
    return t;
}

Target weightTarget()
{
    Target t;
    t.name = "weight";
    static const GAME_CODE GAMES[] = {1, 21, 25, 50};
    for (int k = 0; k < 4; ++k) {
        BaseGame* game = core().getGame(GAMES[k]);
        if (!game)
            continue;
        const std::string path = g_home + "/seed.wgt";
        if (zu::saveWeightFile(QString::fromStdString(path), *game, 0))
            t.seeds.push_back({readAll(path), k});
    }
    t.seeds.push_back({"1,2,3,,4,-5,1e9,abc,", 0});
    t.words = {",", ",,", "-", ".", "e", "1e308", "nan", "inf", "\n", "99999999999999999999"};
    t.run = [](Seed const& s) {
        BaseGame* game = core().getGame(GAMES[s.kind & 3]);
        if (!game)
            return;
        const std::string path = g_home + "/in.wgt";
        writeAll(path, s.data);
        const std::vector<EvalAttribute> saved = game->m_vecEAttributes;
        (void)zu::loadWeightFile(QString::fromStdString(path), *game, static_cast<int>(s.data.size() % 2));
        (void)zu::saveWeightFile(QString::fromStdString(g_home + "/out.wgt"), *game, 0);
        game->m_vecEAttributes = saved;
        ++g_accepted;
    };
    return t;
}

// ---------------------------------------------------------------------------------------
// The chat companion's readers

// Lines a chat is asked after each file: plain talk, the name and an srai-like one; with
// `long`, also lines as long as a line may be, which take the longest.
std::vector<std::string> chatLines(bool long_)
{
    std::vector<std::string> lines = {"hello", "my name is tom",         "what is the capital of ohio", "why", "dup x",
                                      "yes",   "what is chess?! ok. bye"};
    if (long_) {
        std::string many;
        for (int i = 0; i < 300; ++i)
            many += i % 3 ? "a " : "the ";
        lines.push_back(many);
        lines.push_back(std::string(600, 'x'));
    }
    return lines;
}

// AIML: kind 0 a file of categories, asked a few lines; 1 a variable file, saved again;
// 2 a substitution file, asked a line.
Target aimlTarget()
{
    Target t;
    t.name = "aiml";
    for (std::string const& f : filesIn(g_source + "/resources/aiml", {"*.aiml"}))
        t.seeds.push_back({readAll(f).substr(0, 60000), 0});
    addFiles(t.seeds, testData("chat/aiml"), {"*.aiml"}, 0);
    t.seeds.push_back({"<aiml><category><pattern>DUP *</pattern><template><srai>DUP <star/> <star/></srai>"
                       "</template></category><category><pattern>*</pattern><that>*</that><template><random>"
                       "<li><srai>DUP <star/></srai></li><li><condition name=\"x\" value=\"*\">y</condition></li>"
                       "</random><think><set name=\"x\"><star/></set></think><learn>x.aiml</learn></template>"
                       "</category><topic name=\"A *\"><category><pattern>_ X</pattern><template><sr/><get name=\"x\"/>"
                       "<bot name=\"name\"/><person/><gender>he</gender><input index=\"2\"/><that index=\"2,1\"/>"
                       "</template></category></topic></aiml>",
                       0});
    t.seeds.push_back({readAll(g_source + "/resources/aiml/vars.xml"), 1});
    t.seeds.push_back({readAll(g_source + "/resources/aiml/bot.xml"), 1});
    t.seeds.push_back({readAll(g_source + "/resources/aiml/substitutions.xml"), 2});
    t.words = {"<category>",
               "</category>",
               "<pattern>",
               "</pattern>",
               "<template>",
               "</template>",
               "<srai>",
               "</srai>",
               "<star/>",
               "<sr/>",
               "<that>",
               "<random><li>",
               "</li></random>",
               "*",
               "_",
               "<condition name=\"x\">",
               "<li value=\"*\">",
               "<set name=\"x\">",
               "</set>",
               "<get name=\"x\"/>",
               "<uppercase>",
               "</uppercase>",
               "<think>",
               "&amp;",
               "<html:b>",
               "<learn>",
               "<star index=\"99999999999\"/>",
               "<that index=\"-1,2147483648\"/>"};
    t.run = [](Seed const& s) {
        const std::string path = g_home + "/in.aiml";
        writeAll(path, s.data);
        const QString name = QString::fromStdString(path);
        AIMLParser parser(false);
        parser.setRandomSeed(1);
        if (s.kind == 1) {
            (void)parser.loadVars(name, s.data.size() % 2 == 0);
            (void)parser.saveVars(QString::fromStdString(g_home + "/out.xml"));
            ++g_accepted;
            return;
        }
        if (s.kind == 2 && !parser.loadSubstitutions(name)) {
            ++g_refused;
            return;
        }
        if (s.kind != 2 && !parser.loadAiml(name)) {
            ++g_refused;
            return;
        }
        for (std::string const& line : chatLines(s.data.size() % 4 == 0)) {
            const QString answer = parser.getResponse(QString::fromStdString(line), false);
            if (parser.m_depth != 0)
                fault("aiml", "the srai depth stays " + std::to_string(parser.m_depth), s.data);
            if (answer.size() > AIMLParser::MAX_TEXT + 1)
                fault("aiml", "an answer of " + std::to_string(answer.size()) + " characters", s.data);
        }
        ++g_accepted;
    };
    return t;
}

// Talk lists: kind 0 a rule file, 1 the talk list, 2 a knowledge-item file; the other files
// the list names are the program's own, copied beside it. The rule set then answers a few lines.
Target talkTarget()
{
    Target t;
    t.name = "talk";
    const std::string folder = g_home + "/talk/";
    QDir().mkpath(QString::fromStdString(folder));
    for (std::string const& f : filesIn(g_source + "/resources/talk", {"*.txt"})) {
        t.seeds.push_back({readAll(f), 0});
        writeAll(folder + QFileInfo(QString::fromStdString(f)).fileName().toStdString(), readAll(f));
    }
    writeAll(folder + "state.xml", readAll(g_source + "/resources/talk/state.xml"));
    writeAll(folder + "topic.txt", "one\ntwo\n; a comment\nthree\n");
    t.seeds.push_back({"[rules]\ngeneral.txt\nin.txt\n[data]\nstate.xml\n", 1});
    t.seeds.push_back({".t=${FOLDER}\n.u=${t}${t}\n[rules]\n${u}in.txt\n../talk/more.txt\n/dev/zero\n"
                       "[Rules]\n~\nnever.txt\n",
                       1});
    t.seeds.push_back({readAll(g_source + "/resources/talk/state.xml"), 2});
    t.seeds.push_back({"[TRANSP]\ni,i am\n,x\n[REPLACE]\na=aa\n=b\n[USERVAR]\n$v=got $v\n[RANDOM]\nr\n"
                       "[CATEGORY]\nD:default\nK:a\nT:topic.txt\nE[why]:because;so\nA[$v]:which v\n#\n"
                       "KAre you\n{\nblock\n}\nR:\nF:hello\n#\nK:hello\nF:a\n#\n%k\nbad\n",
                       0});
    t.words = {"[CATEGORY]\n",
               "[TRANSP]\n",
               "[REPLACE]\n",
               "[RANDOM]\n",
               "[USERVAR]\n",
               "K:",
               "k:",
               "R:",
               "r:",
               "F:",
               "A[",
               "]:",
               "E[",
               "C:",
               "D:",
               "T:",
               "#\n",
               "%",
               "{\n",
               "}\n",
               "~",
               "*",
               "%n",
               "%v",
               "@UV(",
               "@PROPERTY(",
               "@SAME(",
               "@SAVE(",
               "@DATE(",
               "@QUOTE(",
               ")",
               "$W",
               "$D",
               "[rules]\n",
               "[data]\n",
               "../",
               "${FOLDER}",
               "<item name=\"",
               "<parameter name=\"",
               "\" value=\""};
    t.run = [folder](Seed const& s) {
        static const char* const NAMES[] = {"in.txt", "talk.txt", "data.xml"};
        writeAll(folder + NAMES[s.kind % 3], s.data);
        writeAll(folder + "talk.txt", s.kind % 3 == 1 ? s.data
                                                      : std::string("[rules]\ngeneral.txt\nin.txt\n[data]\n") +
                                                            (s.kind % 3 == 2 ? "data.xml" : "state.xml") + "\n");
        mylb::MyTalkEngine& engine = mylb::MyTalkEngine::me;
        engine.resetAlone();
        engine.m_listFile = folder + "talk.txt";
        mylb::setTalkSeed(1);
        if (!engine.waitLoaded(static_cast<int>(g_timeout) * 1000)) {
            ++g_refused;
            return;
        }
        for (std::string const& line : chatLines(s.data.size() % 8 == 0)) {
            std::stringstream out;
            (void)engine.process(out, line);
            if (out.str().size() > (1u << 20))
                fault("talk", "an answer of " + std::to_string(out.str().size()) + " bytes", s.data);
        }
        engine.clear();
        ++g_accepted;
    };
    return t;
}

// The lexicon: a words file, looked up and matched on by the sentence patterns.
Target lexiconTarget()
{
    Target t;
    t.name = "lexicon";
    const std::string words = readAll(g_source + "/resources/words.txt");
    for (std::size_t at : {std::size_t(0), words.size() / 3, words.size() / 2, words.size() * 9 / 10})
        t.seeds.push_back({words.substr(at, 20000), 0});
    t.seeds.push_back({"[car]\ntype=n\nsynonym=Auto\nantonyms=bike\ndef=a road vehicle\nmore text\n[auto]\n"
                       "synonym=car\n[car]\nel=-2147483649\ntype=verb\n[]\n=x\n[b]\n",
                       0});
    t.words = {"[", "]\n", "type=", "synonym=", "antonyms=", "def=", "el=", "\n", "=", "n", "v", ";", "#"};
    t.run = [](Seed const& s) {
        const std::string path = g_home + "/words.txt";
        writeAll(path, s.data);
        mylb::MyWord::_words.clear();
        mylb::MyWord::load(path.c_str());
        std::size_t seen = 0;
        for (auto& entry : mylb::MyWord::_words) {
            std::stringstream d;
            entry.second.allDefinitions(d);
            seen += d.str().size() + entry.second.m_synonyms.size() + entry.second.m_antonyms.size();
            if (entry.second.m_synonyms.size() > mylb::MyWord::MAX_LIST)
                fault("lexicon", "a word of " + std::to_string(entry.second.m_synonyms.size()) + " synonyms", s.data);
        }
        for (const char* key : {"%n is %v", "* %n", "%v %"}) {
            mylb::MySentence pattern(key);
            for (const char* input : {"car is drive", "a car", "drive b", "aardvark abaci"})
                (void)pattern.isMatch(input);
        }
        mylb::MyWord::_words.clear();
        mylb::MyWord::_file.clear();
        (void)seen;
        ++g_accepted;
    };
    return t;
}

// The store opened on a damaged copy of a filled database: the reads of the start, a
// game's summary, openings, weights, archive and positions, then the writes of the exit.
Target storeTarget()
{
    Target t;
    t.name = "store";
    t.seeds.push_back({readAll(g_pristineDb), 0});
    t.seeds.push_back({readAll(g_pristineDb), 1});  // mostly the header and the first pages
    t.run = [](Seed const& s) {
        const std::string path = g_home + "/damaged.db";
        std::remove((path + "-journal").c_str());
        std::remove((path + "-wal").c_str());
        writeAll(path, s.data);
        zu::setPathToDB(path.c_str());
        if (zu::connect(false)) {
            if (XBase* core = XBase::me())
                zu::applyStoredSettings(*core, zu::readAttributes());
            (void)zu::setCurrentGame();
            zu::disconnect();
        }
        for (GAME_CODE code : {1, 21, 25}) {
            BaseGame* game = core().getGame(code);
            if (!game)
                continue;
            core().setGame(game);
            engine().startNewGame();
            game->m_openings.clear();
            (void)zu::loadOpenings(*game);
            (void)zu::loadGameEA(*game);
            zu::GameSummary summary;
            zu::getGameSummary(*game, summary);
            (void)zu::isGameInArchive(*game);
            int x = 0, o = 0, d = 0;
            std::string position;
            board().saveToString(position, 0);
            zu::getGamePositions(*game, position, x, o, d);
            game->m_openings.clear();
        }
        for (int id = 1; id <= 3; ++id) {
            zu::ArchivedGame archived;
            if (zu::readArchivedGame(id, archived))
                (void)zu::loadGameFromArchive(id);
        }
        std::string quote, author;
        mylb::findQuote(quote, author, 1);
        zu::saveAttributes();
        baseline();
        zu::saveEndedGame(*core().getGame(), 0, 0, 1, 1);
        zu::setPathToDB("");
        ++g_accepted;
    };
    return t;
}

// A database with rows in every table the start reads.
bool makePristineDb()
{
    g_pristineDb = g_home + "/pristine.db";
    const std::string work = g_home + "/fill.db";
    sqlite3* h = nullptr;
    if (sqlite3_open(work.c_str(), &h) != SQLITE_OK)
        return false;
    sqlite3_close(h);
    zu::setPathToDB(work.c_str());
    if (!zu::createAllTables(1))
        return false;
    zu::resetDataBaseData();
    for (GAME_CODE code : {1, 21, 25}) {
        if (!core().setGameForCode(code))
            continue;
        BaseGame* game = core().getGame();
        if (code == 1)
            core().movesFromString("e4,e5,Nf3,Nc6,Bb5", "", "", 15, true);
        else
            engine().startNewGame();
        zu::saveEndedGame(*game, 0, 0, 1, 1);
        zu::saveGameEA(*game);
        zu::saveAttributes(game);
        if (game->isOpenings())
            for (Opening const& opening : game->m_openings)
                zu::saveOpenings(*game, opening);
    }
    baseline();
    zu::saveAttributes();
    zu::setPathToDB("");
    return QFile::copy(QString::fromStdString(work), QString::fromStdString(g_pristineDb));
}

// Store inputs are damaged by byte flips in place rather than by the text mutations.
std::string damageDatabase(Mutator& m, std::string data, int kind)
{
    const std::size_t n = data.size();
    if (!n)
        return data;
    const std::size_t span = kind == 1 ? std::min<std::size_t>(n, 8192) : n;
    const int flips = 1 + static_cast<int>(m.below(m.chance(70) ? 4 : 64));
    for (int i = 0; i < flips; ++i) {
        const std::size_t at = m.below(span);
        if (m.chance(50))
            data[at] ^= static_cast<char>(1u << m.below(8));
        else
            data[at] = static_cast<char>(m.chance(30) ? 0xFF : m.below(256));
    }
    if (m.chance(10))
        data.resize(std::max<std::size_t>(100, m.below(n)));
    if (m.chance(5)) {  // a page zeroed
        const std::size_t page = 4096 * m.below(std::max<std::size_t>(1, n / 4096));
        std::fill(data.begin() + static_cast<long>(std::min(page, n)),
                  data.begin() + static_cast<long>(std::min(page + 4096, n)), '\0');
    }
    return data;
}

}  // namespace

int main(int argc, char** argv)
{
    std::string target = "gamefile";
    long iterations = 1000;
    std::uint64_t seed = 1;
    bool list = false;
    std::string replay;
    double maxSeconds = 0;  // 0: no limit but the iterations
    int replayKind = -1;
    g_outDir = ".";
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        auto next = [&]() -> std::string { return i + 1 < argc ? argv[++i] : ""; };
        if (a == "--target")
            target = next();
        else if (a == "--iterations")
            iterations = std::atol(next().c_str());
        else if (a == "--seed")
            seed = std::strtoull(next().c_str(), nullptr, 10);
        else if (a == "--out")
            g_outDir = next();
        else if (a == "--seconds")
            maxSeconds = std::atof(next().c_str());
        else if (a == "--timeout")
            g_timeout = static_cast<unsigned>(std::atoi(next().c_str()));
        else if (a == "--source")
            g_source = next();
        else if (a == "--replay")
            replay = next();
        else if (a == "--kind")
            replayKind = std::atoi(next().c_str());
        else if (a == "--list")
            list = true;
        else {
            std::fprintf(
                stderr,
                "usage: %s --target NAME [--iterations N] [--seed S] [--out DIR] [--seconds S] [--timeout S] [--source DIR] [--replay FILE [--kind K]] [--list]\n",
                argv[0]);
            return 2;
        }
    }
    QDir().mkpath(QString::fromStdString(g_outDir));

    // A data folder of the run's own.
    std::string tmpl = QDir::tempPath().toStdString() + "/zuvel-fuzz-XXXXXX";
    if (!mkdtemp(tmpl.data()))
        return 1;
    g_home = tmpl;
    // Gone again however the run ends (a replay, a list, a refusal): only a crash leaves it.
    struct RemoveHome {
        ~RemoveHome() { QDir(QString::fromStdString(g_home)).removeRecursively(); }
    } removeHome;
    setenv("ZUVEL_HOME", g_home.c_str(), 1);
    setenv("HOME", g_home.c_str(), 1);
    setenv("XDG_DATA_HOME", (g_home + "/data").c_str(), 1);
    setenv("XDG_CONFIG_HOME", (g_home + "/config").c_str(), 1);
    setenv("QT_QPA_PLATFORM", "offscreen", 1);

    QApplication app(argc, argv);
    QuietAppl appl;
    appl.init();
    appl.setDefaultsFolder();  // the data folder's resource folder, where the dialogs keep their places
    // Qt's own warnings (a write to the chess-server client's unconnected socket) are noise here.
    qInstallMessageHandler([](QtMsgType, QMessageLogContext const&, QString const&) {});
    mylb::loadMessages();
    {
        const std::string db = g_home + "/start.db";
        sqlite3* h = nullptr;
        sqlite3_open(db.c_str(), &h);
        sqlite3_close(h);
        zu::setPathToDB(db.c_str());
        zu::createAllTables(1);
        g_ZU.start();
        zu::setPathToDB("");
    }
    engine().m_animate = false;
    for (int side = 0; side < 2; ++side)
        board().m_players[side].m_isComputer = 0;
    engine().m_interactive = false;
    if (!makePristineDb()) {
        std::fprintf(stderr, "cannot build the database\n");
        return 1;
    }

    std::vector<std::function<Target()>> makers = {
        gameFileTarget, fenTarget,     positionTarget,   sanTarget,  iniTarget,     xmlTarget,    weightTarget,
        storeTarget,    windowTarget,  xiangqiFenTarget, sfenTarget, sokobanTarget, sudokuTarget, ficsTarget,
        engineTarget,   dialogsTarget, aimlTarget,       talkTarget, lexiconTarget};
    std::vector<Target> targets;
    for (auto& make : makers) {
        Target t = make();
        if (list)
            std::printf("%s (%zu seeds)\n", t.name.c_str(), t.seeds.size());
        if (t.name == target)
            targets.push_back(std::move(t));
    }
    if (list)
        return 0;
    if (targets.empty()) {
        std::fprintf(stderr, "unknown target %s\n", target.c_str());
        return 2;
    }
    Target& t = targets.front();
    if (t.seeds.empty()) {
        std::fprintf(stderr, "no seeds for %s\n", target.c_str());
        return 1;
    }

    g_current = g_outDir + "/" + t.name + ".cur";
    if (__sanitizer_set_death_callback)
        __sanitizer_set_death_callback(onDeath);
    std::signal(SIGALRM, onAlarm);
    std::printf("zuvel-fuzz: target %s, %zu seeds, seed %llu, current input %s\n", t.name.c_str(), t.seeds.size(),
                static_cast<unsigned long long>(seed), g_current.c_str());
    std::fflush(stdout);

    if (!replay.empty()) {
        // One input from a file, with the kind saved beside it unless --kind names one.
        Seed input{readAll(replay), replayKind};
        if (input.kind < 0)
            input.kind = std::atoi(readAll(replay + ".kind").c_str());
        g_current = replay;
        t.run(input);
        std::printf("zuvel-fuzz: replayed %s (kind %d): %d accepted, %d refused, %d faults\n", replay.c_str(),
                    input.kind, g_accepted, g_refused, g_faults);
        return g_faults ? 1 : 0;
    }

    Mutator m(seed);
    const auto started = std::chrono::steady_clock::now();
    long done = 0;
    for (; done < iterations; ++done) {
        Seed const& base = t.seeds[m.below(t.seeds.size())];
        Seed input{base.data, base.kind};
        if (done >= static_cast<long>(t.seeds.size()) || t.name == "store")
            input.data =
                t.name == "store" ? damageDatabase(m, base.data, base.kind) : m.mutate(base.data, t.seeds, t.words);
        else
            input = t.seeds[static_cast<std::size_t>(done)];  // every seed once as it is
        if (t.name != "store") {
            // The kind is kept with the input so a crash can be replayed from the file.
            writeAll(g_current, input.data);
            writeAll(g_current + ".kind", std::to_string(input.kind));
        } else {
            writeAll(g_current, input.data);
        }
        alarm(g_timeout);
        t.run(input);
        alarm(0);
        const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        if (maxSeconds > 0 && s >= maxSeconds) {
            ++done;
            break;
        }
        if ((done + 1) % 1000 == 0) {
            std::printf("  %ld runs, %.0f s, %d faults\n", done + 1, s, g_faults);
            std::fflush(stdout);
        }
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::printf("zuvel-fuzz: target %s: %ld runs in %.1f s, %d accepted, %d refused, %d faults\n", t.name.c_str(), done,
                seconds, g_accepted, g_refused, g_faults);
    return g_faults ? 1 : 0;
}
