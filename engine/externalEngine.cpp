/*
 * Connects the program with separate engine programs that speak UCI, USI or UCCI. load reads a
 * list of them, and its reader hands suitable sections to createEngine, which appends a record and
 * adds the name to the game. Around a search, positionText describes the game to the engine,
 * stringToXMove reads a move from its text, isLegalAnswer tries it against the game's rules and
 * endOfSearch plays it; searchFail ends the turn without a move. The text methods take game and
 * board from XEngine::pMe, so their results hold only for its current position.
 */
#include "engine/externalEngine.h"

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <sstream>

#include <QDebug>
#include <QFile>
#include <QFileInfo>

#include "base/Logger.h"
#include "base/myApplBase.h"
#include "base/myINIFile.h"
#include "base/myString.h"
#include "engine/baseBoard.h"
#include "engine/baseGame.h"
#include "engine/games/chess/chessCells.h"
#include "engine/notation.h"
#include "engine/xbase.h"
#include "engine/xengine.h"

std::string ExternalEngine::home_folder;
std::string ExternalEngine::ini_file;
// Appending to a list does not move its records, so pointers to them, such as a game's
// m_externalEngine, stay valid while more engines are added.
std::list<ExternalEngine> ExternalEngine::all;
#if defined(Q_OS_MACOS)
char const ExternalEngine::PLATFORM = 'm';
#elif defined(Q_OS_WIN)
char const ExternalEngine::PLATFORM = 'w';
#else
char const ExternalEngine::PLATFORM = 'l';
#endif

namespace {

constexpr GAME_CODE CHESS = 1;
constexpr GAME_CODE SHOGI = 2;
constexpr GAME_CODE XIANGQI = 245;
// positionText compares the start position with this exact text before it writes the short form.
constexpr char const* CHESS_START = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1";

// The engines name the squares as our board does, in these notations, but for xiangqi,
// whose engines count the ranks from 0 where we count from 1: the one mapping between the
// two names, used in both directions.
MoveNotation squareNotation(GAME_CODE game, MoveNotation own) { return game == CHESS ? 9 : game == SHOGI ? 7 : own; }
// Added when reading an engine's move and subtracted when writing one: the engine's h2 is our h3.
int rankShift(GAME_CODE game) { return game == XIANGQI ? 1 : 0; }

// A letter and a rank number with the number moved by delta; empty when the text is none.
std::string shiftRank(std::string const& square, int delta)
{
    // Without a shift the text is returned unchecked, so chess and shogi names pass through
    // whatever their form.
    if (delta == 0)
        return square;
    if (square.size() < 2 || square.size() > 3 || !std::isalpha(static_cast<unsigned char>(square[0])))
        return std::string();
    for (std::size_t i = 1; i < square.size(); ++i)
        if (!std::isdigit(static_cast<unsigned char>(square[i])))
            return std::string();
    // Ranks may have two digits on our side: a9 moved by 1 is a10, and a10 moved by -1 is a9
    // again.
    return square.substr(0, 1) + std::to_string(std::atoi(square.c_str() + 1) + delta);
}

void logLine(char const* a, char const* b = nullptr)
{
    if (mylb::Logger::pMe)
        mylb::Logger::pMe->print(a, b);
}

std::string lower(std::string text)
{
    // The cast matters because tolower is undefined for negative values, which a plain char above
    // 127 can have.
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// The reader of the list: one pending entry per section, flushed at the next section and
// at the end.
class XEngineFile : public mylb::MyINIFile {
public:
    // The variable is stored under its full spelling, dollar sign and braces included.
    void defineVariable(std::string const& name, std::string const& value) { m_vars["${" + name + "}"] = value; }

    void onSection(std::string const& section) override
    {
        // The fields still describe the previous section, so they must be flushed before they are
        // reset. On the first section os is empty and nothing is created.
        flushEngine();
        name.clear();
        fname.clear();
        path.clear();
        url.clear();
        comment.clear();
        download.clear();
        type = "uci";
        levelScale = 1;
        active = true;
        proctype = 0;
        // os stays: a section without it keeps the previous one's.
        XBase* core = XBase::me();
        // The section name is the name of a game. For an unknown one the pointer is null, and
        // createEngine then refuses the entry.
        game = core ? core->getGameForName(section.c_str()) : nullptr;
    }

    void onKeyValue(std::string const& section, std::string const& key, std::string const& value) override
    {
        if (mylb::Logger::pMe && mylb::Logger::pMe->getLevel() >= 2)
            mylb::Logger::pMe->print((section + "," + key + "," + value).c_str());
        // Keys match in any letter case, while the values are kept as written. Unknown keys are
        // ignored.
        const std::string k = lower(key);
        if (k == "name")
            name = value;
        else if (k == "fname")
            fname = value;
        else if (k == "path")
            path = value;
        else if (k == "type")
            type = value;
        else if (k == "url")
            url = value;
        else if (k == "os")
            os = value;
        else if (k == "comment")
            comment = value;
        else if (k == "download")
            download = value;
        else if (k == "levelscale")
            levelScale = std::atoi(value.c_str());
        else if (k == "active")
            active = value.empty() || std::tolower(static_cast<unsigned char>(value[0])) != 'n';
        else if (k == "proctype" && !value.empty()) {
            const char c = static_cast<char>(std::tolower(static_cast<unsigned char>(value[0])));
            if (c == 's')
                proctype = 1;
            else if (c == 'e')
                proctype = 0;
        }
    }

    // Creates an engine for each letter in os that equals PLATFORM: with the value wl, Linux and
    // Windows each find one match. The fields are not cleared here, so flushing the same section
    // twice would add its engine twice.
    void flushEngine()
    {
        for (auto it = os.rbegin(); it != os.rend() && active; ++it) {
            if (*it != ExternalEngine::PLATFORM)
                continue;
            const int index = zu::createEngine(game, name, path, url, type, levelScale);
            if (index < 0)
                continue;
            // createEngine does not take these fields, so they are filled in afterwards on the
            // record with the returned index.
            for (ExternalEngine& e : ExternalEngine::all)
                if (e.m_index == index) {
                    e.m_fname = fname;
                    e.m_proctype = proctype;
                    e.m_download = download;
                    e.m_comment = comment;
                }
        }
    }

    std::string name, fname, path, type = "uci", url, os, comment, download;
    bool active = true;
    int levelScale = 1;
    int proctype = 0;
    BaseGame* game = nullptr;
};

}  // namespace

// Appends a record and returns its index in the list, or -1 if the game, name or path is missing
// or the type is unknown. A missing program is only logged and does not stop the registration.
int zu::createEngine(BaseGame* game, std::string const& name, std::string const& path, std::string const& url,
                     std::string const& type, int levelScale)
{
    if (!game || path.empty() || name.empty())
        return -1;
    // Only the comparison ignores letter case; the record keeps the type as it was given.
    const std::string t = lower(type);
    if (t != "uci" && t != "usi" && t != "ucci") {
        logLine("Invalid type of external engine:", type.c_str());
        return -1;
    }
    // Kept in the list, shown as missing and refused when chosen.
    if (!QFileInfo(QString::fromLocal8Bit(path.c_str())).isFile())
        logLine("External engine not installed:", path.c_str());
    game->m_engineNames.push_back(name);
    ExternalEngine record;
    record.m_name = name;
    record.m_path = path;
    record.m_game = game;
    record.m_url = url;
    record.m_type = type;
    record.m_levelScale = levelScale;
    // Taken before the record is appended, so it equals the record's position in the list.
    record.m_index = static_cast<int>(ExternalEngine::all.size());
    ExternalEngine::all.push_back(record);
    return record.m_index;
}

// Reads the list at path and adds its engines to those already known. It returns false if the list
// or the engines folder cannot be found or the reading fails.
bool ExternalEngine::load(char const* path)
{
    if (!path || !*path)
        return false;
    // A path that starts with a colon names a Qt resource, which is exempt from the check for a
    // file on disk.
    if (path[0] != ':' && !QFileInfo(QString::fromLocal8Bit(path)).isFile())
        return false;
    ini_file = path;
    XEngineFile file;
    std::string folder = homeFolder();
    if (folder.empty())
        return false;
    // Has to be defined before the file is read, so that values can refer to the folder.
    file.defineVariable("ENGINE_FOLDER", folder);
    if (!file.readFile(path))
        return false;
    // No further section follows the last one, so its entry is flushed here.
    file.flushEngine();
    return true;
}

ExternalEngine* ExternalEngine::findByName(std::string const& name)
{
    // Searching from the end lets the entry added last win when a name occurs twice.
    for (auto it = all.rbegin(); it != all.rend(); ++it)
        if (it->m_name == name)
            return &*it;
    return nullptr;
}

ExternalEngine* ExternalEngine::findByName(std::string const& name, BaseGame const* game)
{
    for (auto it = all.rbegin(); it != all.rend(); ++it)
        if (it->m_name == name && it->m_game == game)
            return &*it;
    return nullptr;
}

std::string ExternalEngine::homeFolder()
{
    // A folder that has been set takes precedence. Without an application object the result is
    // empty, which makes load fail.
    if (!home_folder.empty() || !mylb::MyApplBase::_current)
        return home_folder;
    std::string path;
    return mylb::getPathForFolderName(path, mylb::MyApplBase::_current->m_folder, "engines");
}

// Rewrites the engine's move text into a form our board can read and lets the board parse it. On
// failure the content of move must not be used: it has been reset and may be partly filled.
bool ExternalEngine::stringToXMove(char const* text, XMove& move) const
{
    move = XMove{};
    XEngine* engine = XEngine::pMe;
    BaseGame* game = engine ? engine->m_game : nullptr;
    BaseBoard* board = engine ? engine->m_board : nullptr;
    if (!text || !game || !board)
        return false;
    std::string t(text);
    t = t.substr(0, 20);
    std::string converted = t;
    MoveNotation notation = m_notation;
    // Only bare coordinate moves need rewriting. A text that already has a dash goes to the board
    // unchanged, in this engine's own notation.
    const bool coordinates = game->m_moveKind == BaseGame::MOVES_FROM_TO && t.find('-') == std::string::npos;
    if (coordinates && game->m_gameCode == XIANGQI) {
        const int shift = rankShift(XIANGQI);
        // The engine's ranks have one digit, so a move is exactly four characters: h2e2 becomes
        // h3-e3, and a9 becomes a10.
        const std::string from = t.size() == 4 ? shiftRank(t.substr(0, 2), shift) : std::string();
        const std::string to = t.size() == 4 ? shiftRank(t.substr(2, 2), shift) : std::string();
        if (from.empty() || to.empty())
            return false;
        converted = from + "-" + to;
    } else if (coordinates && game->m_gameCode == SHOGI) {
        notation = squareNotation(SHOGI, notation);
        if (t.size() >= 4 && t[1] == '*')
            converted = t.substr(0, 1) + t.substr(2, 2);  // a drop: P*5e is P5e
        else if (t.size() >= 4)
            converted = t.substr(0, 2) + "-" + t.substr(2, 2) + (t.size() > 4 && t[4] == '+' ? "+" : "");
        else
            return false;
    } else if (coordinates && game->m_gameCode == CHESS) {
        notation = squareNotation(CHESS, notation);
        if (t.size() < 4)
            return false;
        converted = t.substr(0, 2) + "-" + t.substr(2, 2);
        // A fifth character names the promotion piece, written in capitals for side 1 and in small
        // letters for the other side: e7e8q becomes e7-e8=Q or e7-e8=q.
        if (t.size() > 4 && !std::isspace(static_cast<unsigned char>(t[4]))) {
            const char c = engine->m_side == 1 ? static_cast<char>(std::toupper(static_cast<unsigned char>(t[4])))
                                               : static_cast<char>(std::tolower(static_cast<unsigned char>(t[4])));
            converted += std::string("=") + c;
        }
    }
    logLine("Move text:", converted.c_str());
    // The target is checked only after parsing, so that callers can use it as a cell index.
    return board->fromString(converted.c_str(), notation, move) && move.to >= 0 && move.to < board->m_count;
}

// The reverse of stringToXMove: writes a move as the engine expects it. An empty text means that
// the move cannot be expressed, and positionText depends on that signal.
std::string ExternalEngine::engineMoveText(XMoveH const& move) const
{
    XEngine const* engine = XEngine::pMe;
    BaseGame const* game = engine ? engine->m_game : nullptr;
    BaseBoard const* board = engine ? engine->m_board : nullptr;
    if (!game || !board || move.to < 0 || move.to >= board->m_count || move.from >= board->m_count)
        return std::string();
    const GAME_CODE code = game->m_gameCode;
    const MoveNotation notation = squareNotation(code, m_notation);
    // Names a cell as the board does and then moves the rank back to the engine's counting. The
    // result is empty if the shifted name is not a letter followed by a number.
    auto square = [&](int cell) {
        std::stringstream name;
        board->toString(name, notation, &board->m_cells[cell], nullptr);
        return shiftRank(name.str(), -rankShift(code));
    };
    const std::string to = square(move.to);
    if (to.empty())
        return std::string();
    // A negative from marks a dropped piece, which has no starting cell.
    if (move.from < 0) {
        // A drop: the piece's capital letter, "*" and the cell.
        if (code != SHOGI)
            return std::string();
        return std::string(1, zu::toChar(1, move.type)) + "*" + to;
    }
    const std::string from = square(move.from);
    if (from.empty())
        return std::string();
    std::string text = from + to;
    // A pawn that arrives as another piece has been promoted; a move of any other piece gets no
    // suffix.
    if (code == CHESS && move.fromType == zu::chessCell::PAWN_T && move.type != zu::chessCell::PAWN_T)
        text += zu::toChar(0, move.type);  // the promotion piece in small letters
    else if (code == SHOGI && move.type != move.fromType)
        text += '+';
    return text;
}

// Writes the engine's expected line for display, in the game's notation and not the engine's. It
// ends at the first word that cannot be read and keeps what came before.
std::string ExternalEngine::forecastText(GAMEMOVE const* played) const
{
    XEngine const* engine = XEngine::pMe;
    BaseGame const* game = engine ? engine->m_game : nullptr;
    BaseBoard const* board = engine ? engine->m_board : nullptr;
    if (!game || !board)
        return std::string();
    // The pieces of the later moves are not on the board yet: the cells are written, and
    // what the program's text says of a promotion or a drop.
    const MoveNotation notation = squareNotation(game->m_gameCode, game->m_notation);
    std::istringstream words(m_forecast);
    std::string word, line;
    while (words >> word) {
        XMove move;
        if (!stringToXMove(word.c_str(), move))
            break;
        // The forecast may begin with the move just played, which is then left out: with e2e4
        // played, the line e2e4 e7e5 starts at e7e5. Only the first word is compared, since played
        // is cleared after it and the same move may return later.
        if (played && line.empty() && move.from == played->from && move.to == played->to) {
            played = nullptr;
            continue;
        }
        played = nullptr;
        std::stringstream text;
        CELL const* from = move.from >= 0 ? &board->m_cells[move.from] : nullptr;
        // A drop has no starting cell, so the piece letter is taken from the engine's own word.
        if (!from)
            text << word.substr(0, 1) << '*';
        board->toString(text, notation, from, &board->m_cells[move.to]);
        if (game->m_gameCode == CHESS && word.size() > 4 && std::isalpha(static_cast<unsigned char>(word[4])))
            text << '=' << static_cast<char>(std::toupper(static_cast<unsigned char>(word[4])));
        else if (game->m_gameCode == SHOGI && from && word.back() == '+')
            text << '+';
        line += (line.empty() ? "" : ", ") + text.str();
    }
    return line;
}

// Describes the current game for the engine, if possible as the start position and the moves
// since, for instance startpos moves e2e4 e7e5. The moves let it recognise repetitions, which a
// bare position cannot show. Without usable history it gives the current position alone.
std::string ExternalEngine::positionText(std::string const& kind) const
{
    XEngine const* engine = XEngine::pMe;
    BaseGame* game = engine ? engine->m_game : nullptr;
    if (!game)
        return kind;
    std::stringstream now;
    game->toFEN(now);
    std::string start = now.str();
    std::string moves;
    const int plies = engine->m_moveIndex;
    // The history counts only if it is complete up to the current move, fits its buffer and was
    // started in this same game.
    if (plies > 0 && plies <= engine->m_moveCount && plies < XEngine::HISTORY_USED &&
        engine->m_historyStartGame == game && !engine->m_historyStart.empty()) {
        for (int i = 0; i < plies; ++i) {
            const std::string text = engineMoveText(engine->m_history[i]);
            if (text.empty()) {
                // A list with a hole would lead to another position, so one move without a text
                // discards all of them.
                moves.clear();
                break;
            }
            moves += " " + text;
        }
        // The start is exchanged only together with the moves; otherwise it remains the current
        // position.
        if (!moves.empty())
            start = engine->m_historyStart;
    }
    std::string text = game->m_gameCode == CHESS && start == CHESS_START ? "startpos" : kind + " " + start;
    if (!moves.empty())
        text += " moves" + moves;
    return text;
}

bool ExternalEngine::isInstalled() const
{
    // Looks at the disk on each call, so a program installed later is found without loading the
    // list again.
    return !m_path.empty() && QFileInfo(QString::fromLocal8Bit(m_path.c_str())).isFile();
}

std::string ExternalEngine::missingText() const
{
    return "The engine " + m_name + " is not installed: " + m_path + " is missing";
}

// Sets the engine a game plays with. A null engine is accepted and removes the choice, while a
// missing program is reported and leaves the previous choice in place.
bool ExternalEngine::choose(BaseGame& game, ExternalEngine* engine)
{
    if (engine && !engine->isInstalled()) {
        if (mylb::MyApplBase::_current)
            mylb::MyApplBase::_current->message(engine->missingText().c_str(), nullptr);
        return false;
    }
    game.m_externalEngine = engine;
    return true;
}

// Tries the move in classifying mode and reports whether the game accepts it.
bool ExternalEngine::isLegalAnswer(XMove const& move)
{
    XEngine* engine = XEngine::pMe;
    BaseGame* game = engine ? engine->m_game : nullptr;
    BaseBoard* board = engine ? engine->m_board : nullptr;
    if (!game || !board || move.to < 0 || move.to >= board->m_count)
        return false;
    // The game's own rules must take it, with its promotion or dropped piece.
    const STONE_TYPE saved = engine->m_promotionType;
    // doMove takes only the two cells, so the promoted or dropped piece has to reach it through
    // this field. The old value is put back afterwards.
    engine->m_promotionType = move.type;
    game->beforeMove(MOVE_CLASSIFY);
    const MoveCode code =
        engine->doMove(MOVE_CLASSIFY, board->cell(move.to), move.from >= 0 ? board->cell(move.from) : nullptr);
    engine->m_promotionType = saved;
    return code != MOVE_REJECTED;
}

// Plays the engine's answer and ends its turn. The cell numbers are used as indices without a
// check here, so move must already have a valid target, as isLegalAnswer tests.
void ExternalEngine::endOfSearch(XMove& move)
{
    XEngine* engine = XEngine::pMe;
    if (!engine || !engine->m_board || !engine->m_game) {
        if (engine)
            engine->m_thinking = false;
        return;
    }
    BaseBoard& board = *engine->m_board;
    engine->m_thinking = false;
    engine->m_searchSeconds = engine->searchSecondsSoFar();
    board.m_to = board.cell(move.to);
    board.m_from = move.from >= 0 ? board.cell(move.from) : nullptr;
    engine->m_promotionType = move.type;
    engine->m_game->beforeMove(m_moveType);
    // The root of the main line is set to the move before it is played, so that both name the same
    // move.
    GAMEMOVE& root = engine->m_pv[XEngine::ROOT_LEVEL];
    root.from = move.from;
    root.to = move.to;
    root.type = move.type;
    const MoveCode code = engine->doMove(m_moveType, board.m_to, board.m_from);
    // Called whatever doMove returned, so the computer's turn ends even if the move is refused.
    // The message is shown only for a real move.
    engine->endComputer();
    if (code == MOVE_REJECTED && m_moveType == MOVE_REAL && mylb::MyApplBase::_current)
        mylb::MyApplBase::_current->message("The engine's move was refused.", nullptr);
}

// Ends the search without playing anything. The engine state is reset before the message is shown,
// and either object may be absent.
void ExternalEngine::searchFail(char const* text)
{
    if (XEngine* engine = XEngine::pMe) {
        engine->m_thinking = false;
        engine->endComputer();
    }
    if (mylb::MyApplBase::_current)
        mylb::MyApplBase::_current->message(text ? text : "", nullptr);
}
