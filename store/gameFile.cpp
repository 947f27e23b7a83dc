#include "store/gameFile.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <mutex>
#include <sstream>
#include <string>
#include <vector>

#include <QFileInfo>
#include <QString>

#include "base/Logger.h"
#include "base/myApplBase.h"
#include "base/mySaveFile.h"
#include "base/myString.h"
#include "engine/baseBoard.h"
#include "engine/baseGame.h"
#include "engine/externalEngine.h"
#include "engine/myEnv.h"
#include "engine/xbase.h"
#include "engine/xengine.h"

namespace {

// The longest line the reader takes; a longer one makes the file a broken one. Lines of
// the own format hold ten moves or one set-up position (at most 577 characters).
constexpr std::size_t MAX_LINE = 65536;
// A game file, even a collection of thousands of games, is far smaller than this.
constexpr qint64 MAX_GAME_FILE_SIZE = 32 * 1024 * 1024;
// Warnings and section names are cut to these lengths.
constexpr std::size_t MAX_WARNING = 255;
constexpr std::size_t MAX_SECTION = 39;
// A game names a few attributes of its own start; more make no record of ours.
constexpr std::size_t MAX_ATTRS = 16;
// Only the first game of a file is played; of a collection this many are kept, so that a
// file of empty records costs no more memory than a file of games.
constexpr std::size_t MAX_GAMES = 100000;
// The game type of a PDN file without a "GameType" tag, as the PDN standard has it:
// International draughts.
constexpr PDN_GAME_TYPE DEFAULT_PDN_TYPE = 20;
// The name written for a computer player without one.
char const* const COMPUTER_NAME = "Zuvel";

// Keys, sections and tags compared without regard to case (ASCII, as the formats have them).
bool sameText(std::string const& a, char const* b)
{
    const std::size_t n = std::strlen(b);
    if (a.size() != n)
        return false;
    for (std::size_t i = 0; i < n; ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

// The number at the start of a text, read as atoi reads it (blanks, a sign, digits), but a
// number too large for an int is cut to its limits instead of wrapping round; `digits`
// says whether there was one.
int numberOf(std::string const& text, bool* digits = nullptr)
{
    std::size_t i = 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i])))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        negative = text[i++] == '-';
    long long value = 0;
    bool any = false;
    for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i) {
        any = true;
        if (value <= INT_MAX)
            value = value * 10 + (text[i] - '0');
    }
    if (digits)
        *digits = any;
    if (negative)
        value = -value;
    return value > INT_MAX ? INT_MAX : value < INT_MIN ? INT_MIN : static_cast<int>(value);
}

// A value of a file that is left out, and why, in the log.
void logLeftOut(std::string const& key, std::string const& value, std::string const& why)
{
    if (mylb::Logger* log = mylb::Logger::pMe)
        log->write("The file's " + key + "=" + value.substr(0, 40) + " is left out: " + why, mylb::Logger::eol);
}

// Some move in a move-list text, not only separators.
bool holdsMoves(std::string const& moves) { return moves.find_first_not_of(",\n\r \t") != std::string::npos; }

// The value fits a field of that many bits.
bool fits(int value, int bits) { return value >= 0 && value < (1 << bits); }

// Warnings shown since the last load began: a load that failed without one says why itself.
int g_warnings = 0;
// The file whose first record is being put into play, for the refusals that name it.
std::string g_file;

void warn(bool show, std::string text)
{
    if (!show)
        return;
    ++g_warnings;
    if (text.size() > MAX_WARNING)
        text.resize(MAX_WARNING);
    if (mylb::Logger* log = mylb::Logger::pMe)
        log->write(text, mylb::Logger::eol);
    if (mylb::MyApplBase* appl = mylb::MyApplBase::_current)
        appl->warning(text.c_str(), nullptr);
}

// The reason of a failed load, in the person's words.
std::string loadFailureText(int code)
{
    switch (code) {
    case 0:
        return "it holds no game this program can read";
    case GAME_FILE_BROKEN:
        return "it is not a game file, or it is damaged (a line is broken or a value is out of range)";
    case GAME_FILE_UNKNOWN_GAME:
        return "it names a game this program does not know";
    default:
        return "its game cannot be put on the board";
    }
}

// The line of `text` that starts at `at`, without its line end, and where the next one
// starts. False at the end of the text; `tooLong` is set for a line beyond MAX_LINE.
bool nextLine(std::string const& text, std::size_t& at, std::string& line, bool& tooLong)
{
    if (at >= text.size())
        return false;
    std::size_t end = text.find('\n', at);
    if (end == std::string::npos)
        end = text.size();
    tooLong = end - at > MAX_LINE;
    line.assign(text, at, tooLong ? 0 : end - at);
    at = end + 1;
    return true;
}

// Result tokens of PGN and PDN move text; none of them can be a move.
bool isResultToken(std::string const& word)
{
    static char const* const RESULTS[] = {"1-0", "0-1", "1/2-1/2", "*", "2-0", "0-2", "1-1"};
    for (char const* r : RESULTS)
        if (word == r)
            return true;
    return false;
}

class Reader {
public:
    Reader(unsigned kind, bool show, std::vector<GameInfo>& games, BaseGame* loader)
        : m_kind(kind), m_show(show), m_games(games), m_loader(loader)
    {
    }

    // 0 when the whole text was read; a negative code ends the reading at once.
    int read(std::string const& text);
    int remembered() const { return m_remembered; }

private:
    enum class Section { Keys, Date, Moves, Comment };

    GameInfo* record() { return m_record; }
    // A record of the file's kind, of the game the kind holds when the record names none.
    // Past MAX_GAMES the lines are still read (a broken one still refuses the file) into one
    // spare record that is not kept.
    void newRecord()
    {
        m_plies = 0;
        m_loader = defaultGame(m_kind);
        GameInfo fresh(m_kind, m_loader);
        if (m_kind == GameInfo::OWN || m_kind == GameInfo::POSITION)
            fresh.gameCode = 0;
        if (m_games.size() < MAX_GAMES) {
            m_games.push_back(std::move(fresh));
            m_record = &m_games.back();
        } else {
            m_spare = std::move(fresh);
            m_record = &m_spare;
        }
        m_braces = false;
        m_variations = 0;
    }
    static BaseGame* defaultGame(unsigned kind);

    int onBracketLine(std::string const& inner);
    int onTag(std::string const& inner);
    int onGameType(std::string const& value);
    int onKeyLine(std::string const& line);
    void onMoveLine(std::string const& line);
    // PGN and PDN move text without comments, variations, NAGs and result tokens.
    std::string movesOnly(std::string const& line);

    unsigned m_kind;
    bool m_show;
    std::vector<GameInfo>& m_games;
    BaseGame* m_loader;  // the game of the record being read, for its stone names
    GameInfo* m_record = nullptr;
    GameInfo m_spare;
    bool m_newGame = true;
    Section m_section = Section::Keys;
    int m_remembered = 0;
    bool m_braces = false;  // inside a "{...}" comment
    int m_variations = 0;   // depth of "(...)" variations
    // Plies of the record's move text so far: past one more than the history keeps, the
    // rest would never be shown and is not kept.
    std::size_t m_plies = 0;
};

BaseGame* Reader::defaultGame(unsigned kind)
{
    XBase* core = XBase::me();
    if (!core)
        return nullptr;
    if (kind == GameInfo::PGN)
        return core->getGame(CODE_CHESS);
    if (kind == GameInfo::PDN)
        return core->getGameForPDN(DEFAULT_PDN_TYPE);
    return nullptr;
}

int Reader::read(std::string const& text)
{
    std::string raw;
    bool tooLong = false;
    for (std::size_t at = 0; nextLine(text, at, raw, tooLong);) {
        if (tooLong)
            return GAME_FILE_BROKEN;
        const std::string line = mylb::trim(raw);
        if (line.empty() || line[0] == '#') {
            m_newGame = true;
            continue;
        }
        // A comment of the move text may hold anything, also a "[" at a line start.
        const bool inComment = m_kind != GameInfo::OWN && (m_braces || m_variations > 0);
        if (line[0] == '[' && !inComment) {
            if (line.size() < 2 || line.back() != ']')
                return GAME_FILE_BROKEN;
            const int code = onBracketLine(mylb::trim(line.substr(1, line.size() - 2)));
            if (code < 0)
                return code;
            continue;
        }
        if (m_kind == GameInfo::OWN && m_section != Section::Moves) {
            GameInfo* info = record();
            if (!info)
                continue;  // before the first game
            if (m_section == Section::Comment) {
                info->comment += line + '\n';
                continue;
            }
            const int code = onKeyLine(line);
            if (code < 0)
                return code;
            continue;
        }
        if (m_kind != GameInfo::OWN) {
            m_newGame = false;
            if (line[0] == '%' && !inComment)
                continue;  // an escape line of PGN
        }
        onMoveLine(line);
    }
    return 0;
}

int Reader::onBracketLine(std::string const& inner)
{
    if (m_kind != GameInfo::OWN) {
        if (m_newGame) {
            m_newGame = false;
            newRecord();
        }
        return onTag(inner);
    }
    const std::string name = inner.substr(0, MAX_SECTION);
    if (sameText(name, "GAME"))
        newRecord();
    if (sameText(name, "MOVE"))
        m_section = Section::Moves;
    else if (sameText(name, "COMMENT"))
        m_section = Section::Comment;
    else if (sameText(name, "DATE"))
        m_section = Section::Date;
    else
        m_section = Section::Keys;
    return 0;
}

int Reader::onTag(std::string const& inner)
{
    GameInfo* info = record();
    if (!info)
        return 0;  // before the first game
    const std::size_t gap = inner.find_first_of(" \t");
    if (gap == std::string::npos) {
        m_remembered = GAME_FILE_BROKEN;
        return 0;
    }
    const std::string name = inner.substr(0, gap);
    std::string value = mylb::trim(inner.substr(gap + 1));
    if (!value.empty() && value[0] == '"') {
        value.erase(0, 1);
        if (!value.empty() && value.back() == '"')
            value.pop_back();
    }
    if (sameText(name, "Event")) {
        info->comment = value;
    } else if (sameText(name, "Date")) {
        // Not kept.
    } else if (sameText(name, "Result")) {
        if (value == "1-0")
            info->result = 0;
        else if (value == "0-1")
            info->result = 1;
        else if (value == "1/2-1/2")
            info->result = 2;
    } else if (sameText(name, "GameType")) {
        return onGameType(value);
    } else if (sameText(name, "FEN")) {
        info->fen = value;
    } else if (m_loader && sameText(name, m_loader->getStoneName(0))) {
        info->nameX = value;
    } else if (m_loader && sameText(name, m_loader->getStoneName(1))) {
        info->nameO = value;
    }
    return 0;
}

int Reader::onGameType(std::string const& value)
{
    GameInfo* info = record();
    XBase* core = XBase::me();
    std::vector<std::string> fields;
    std::stringstream in(value);
    for (std::string field; std::getline(in, field, ',');) {
        field = mylb::trim(field);
        if (!field.empty())
            fields.push_back(field);
    }
    // The game: by its number (for PDN its game type, else the program's code), or by its
    // name when the first field reads as 0. A number no game has, negative or too large
    // for a number, names no game; it never falls on another one.
    BaseGame* game = nullptr;
    bool named = false;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const int number = numberOf(fields[i]);
        if (i == 0) {
            if (number != 0) {
                if (core && number > 0 && m_kind == GameInfo::PDN)
                    game = core->getGameForPDN(number);
                if (core && number > 0 && !game)
                    game = core->getGame(number);
                continue;
            }
            named = true;
            game = core ? core->getGameForName(fields[i].c_str()) : nullptr;
            if (!game) {
                warn(m_show, "Cannot find game " + fields[i]);
                break;
            }
        } else if (i == 2 || i == 3) {
            if (!fits(number, 5))
                return GAME_FILE_BROKEN;
            if (i == 2)
                info->cols = number;
            else
                info->rows = number;
        }
    }
    if (!game)
        return named || !fields.empty() ? GAME_FILE_UNKNOWN_GAME : 0;
    // The record holds the program's code of the game, whatever numbering named it.
    info->gameCode = game->m_gameCode;
    m_loader = game;
    return 0;
}

int Reader::onKeyLine(std::string const& line)
{
    GameInfo* info = record();
    const std::size_t eq = line.find('=');
    if (eq == std::string::npos)
        return GAME_FILE_BROKEN;
    const std::string key = mylb::trim(line.substr(0, eq));
    std::string value = line.substr(eq + 1);
    mylb::trimLeft(value);
    const int number = numberOf(value);
    const bool date = m_section == Section::Date;

    // A number that does not fit its field makes the file a broken one.
    auto field = [number](int bits, int low = 0) { return number >= low && fits(number, bits); };

    if (sameText(key, "TYPE")) {
        // No game has a code of 0 or less: such a TYPE names an unknown game, not none.
        info->gameCode = number > 0 ? number : -1;
    } else if (sameText(key, "BOARDSHAPE")) {
        if (number < 0 || number > static_cast<int>(GameInfo::HEXAGON))
            return GAME_FILE_BROKEN;
        info->boardShape = number;
    } else if (sameText(key, "ROWS") || sameText(key, "COLS")) {
        if (!field(5))
            return GAME_FILE_BROKEN;
        if (sameText(key, "ROWS"))
            info->rows = number;
        else
            info->cols = number;
    } else if (sameText(key, "BLOCKS")) {
        if (!field(4))
            return GAME_FILE_BROKEN;
        info->blocks = number;
    } else if (sameText(key, "BLOCK_VAR")) {
        info->blockVar = number;
    } else if (sameText(key, "GameSubType")) {
        if (!field(9))
            return GAME_FILE_BROKEN;
        info->subType = number;
        info->subTypeGiven = true;
    } else if (sameText(key, "Result")) {
        if (!field(2))
            return GAME_FILE_BROKEN;
        info->result = number;
    } else if (sameText(key, "LevelX") || sameText(key, "LevelO")) {
        if (!field(5))
            return GAME_FILE_BROKEN;
        if (sameText(key, "LevelX"))
            info->levelX = number;
        else
            info->levelO = number;
    } else if (sameText(key, "SecondsX") || sameText(key, "SecondsO")) {
        // A clock that cannot be one is left out: the game is not lost for it.
        if (number > BaseGame::MAX_CLOCK_SECONDS)
            logLeftOut(key, value,
                       "a clock holds at most " + std::to_string(BaseGame::MAX_CLOCK_SECONDS) + " seconds (999:59:59)");
        else if (number >= 0 && !value.empty() && std::isdigit(static_cast<unsigned char>(value[0])))
            info->seconds[sameText(key, "SecondsX") ? 0 : 1] = number;
    } else if (sameText(key, "GameTime")) {
        // Only told, never needed: a value that is no length is left out.
        if (number > BaseGame::MAX_GAME_SECONDS)
            logLeftOut(key, value, "a game is taken to last at most 366 days");
        else if (number >= 0)
            info->gameSeconds = number;
    } else if (sameText(key, "current stone")) {
        if (!value.empty() && (value[0] == 'x' || value[0] == 'X'))
            info->side = 0;
        else if (!value.empty() && (value[0] == 'o' || value[0] == 'O'))
            info->side = 1;
    } else if (date) {
        if (sameText(key, "DAY")) {
            if (!field(5))
                return GAME_FILE_BROKEN;
            info->day = number;
        } else if (sameText(key, "MONTH")) {
            if (number < 1 || number > 12)
                return GAME_FILE_BROKEN;
            info->month = number - 1;
        } else if (sameText(key, "YEAR")) {
            if (!field(12))
                return GAME_FILE_BROKEN;
            info->year = number;
        }
    } else if (sameText(key, "NAME_X")) {
        info->nameX = value;
    } else if (sameText(key, "NAME_O")) {
        info->nameO = value;
    } else if (sameText(key, "NOTATION")) {
        if (number >= 0 && number <= 14)
            info->notation = number;
    } else if (sameText(key, "BOARD")) {
        info->setup = value;
    } else if (sameText(key, "ATTR")) {
        // "name:value"; a line without a name is not one of ours and is left out.
        const std::size_t colon = value.find(':');
        if (colon != std::string::npos && colon > 0 && info->attrs.size() < MAX_ATTRS)
            info->attrs.emplace_back(mylb::trim(value.substr(0, colon)), value.substr(colon + 1));
    }
    return 0;
}

std::string Reader::movesOnly(std::string const& line)
{
    std::string text;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char ch = line[i];
        if (m_braces) {
            if (ch == '}')
                m_braces = false;
            text += ' ';
            continue;
        }
        if (ch == '{') {
            m_braces = true;
            text += ' ';
        } else if (ch == ';') {
            break;  // the rest of the line is a comment
        } else if (ch == '(') {
            ++m_variations;
            text += ' ';
        } else if (ch == ')') {
            if (m_variations > 0)
                --m_variations;
            text += ' ';
        } else {
            text += m_variations > 0 ? ' ' : ch;
        }
    }
    // Annotations and results go, as do the marks "!" and "?" after a move.
    std::stringstream in(text);
    std::string out;
    for (std::string word; in >> word;) {
        if (word[0] == '$' || isResultToken(word))
            continue;
        while (!word.empty() && (word.back() == '!' || word.back() == '?'))
            word.pop_back();
        if (word.empty())
            continue;
        if (!out.empty())
            out += ' ';
        out += word;
    }
    return out;
}

void Reader::onMoveLine(std::string const& line)
{
    GameInfo* info = record();
    if (!info)
        return;
    std::string text = line;
    if (m_kind != GameInfo::OWN) {
        text = movesOnly(line);  // also when not kept: it follows the comments
        if (text.empty())
            return;
    }
    if (m_plies > static_cast<std::size_t>(XEngine::HISTORY_USED) + 1)
        return;
    if (!info->moves.empty())
        info->moves += ",\n";

    // Move numbers go: of a word with ".", everything up to its last "." is dropped.
    std::string joined;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find_first_of(" \t", start);
        if (end == std::string::npos)
            end = text.size();
        std::string word = text.substr(start, end - start);
        const std::size_t dot = word.rfind('.');
        if (dot != std::string::npos)
            word.erase(0, dot + 1);
        if (start > 0)
            joined += ' ';
        joined += word;
        start = end + 1;
    }
    // Every run of blanks becomes one ",".
    std::string moves;
    for (std::size_t i = 0; i < joined.size(); ++i) {
        if (joined[i] == ' ') {
            if (i == 0 || joined[i - 1] != ' ')
                moves += ',';
        } else {
            moves += joined[i];
        }
    }
    // Captures written with "x" become "-"; PGN keeps them, its moves are read as SAN.
    if (m_kind != GameInfo::PGN)
        for (char& ch : moves)
            if (ch == 'x')
                ch = '-';
    for (std::size_t at = 0; at < moves.size();) {
        const std::size_t end = std::min(moves.find(',', at), moves.size());
        if (moves.find_first_not_of(" \t\r\n", at) < end)
            ++m_plies;
        at = end + 1;
    }
    info->moves += moves;
}

// The board the record's game would be played on, or why it cannot be.
bool checkGeometry(GameInfo const& info, BaseGame const& game, BoardGeometry& geometry, bool show)
{
    geometry = BoardGeometry::of(game);
    auto wrongSize = [&info, &game, show]() {
        std::stringstream text;
        text << "Invalid file - it has wrong size:" << info.rows << "x" << info.cols << " , valid sizes are ";
        for (int i = 0; i < game.sizeCount(); ++i)
            text << (i ? "," : "") << game.m_sizes[2 * i] << "x" << game.m_sizes[2 * i + 1];
        // A game without a table of sizes is played on its own board only.
        const BoardGeometry own = BoardGeometry::of(game);
        if (game.sizeCount() == 0 && own.isHexagonShaped())
            text << own.hexShortRow << "x" << own.hexLongRow;
        else if (game.sizeCount() == 0)
            text << own.rows << "x" << own.cols;
        warn(show, text.str());
        return false;
    };
    if (info.boardShape == GameInfo::HEXAGON) {
        // Only a hexagon-shaped board takes the sizes of another hexagon.
        if (!geometry.isHexagonShaped())
            return wrongSize();
        geometry.hexShortRow = static_cast<int>(info.rows);
        geometry.hexLongRow = static_cast<int>(info.cols);
    } else if (info.rows != 0 && info.cols != 0 && game.m_sizes) {
        bool offered = false;
        for (int i = 0; i < game.sizeCount(); ++i)
            offered = offered || (game.m_sizes[2 * i] == static_cast<int>(info.rows) &&
                                  game.m_sizes[2 * i + 1] == static_cast<int>(info.cols));
        if (!offered)
            return wrongSize();
        geometry.rows = static_cast<int>(info.rows);
        geometry.cols = static_cast<int>(info.cols);
    }
    if (!geometry.isValid())
        return wrongSize();
    return true;
}

// What putting a record into play changes in its game, besides the game in progress.
struct GameFields {
    explicit GameFields(BaseGame const& g)
        : rows(g.m_rows),
          cols(g.m_cols),
          dimension(g.m_dimension),
          hexShortRow(g.m_hexShortRow),
          hexLongRow(g.m_hexLongRow),
          subCode(g.getSubCode()),
          result(g.m_result),
          day(g.m_gameDay),
          month(g.m_gameMonth),
          year(g.m_gameYear),
          notation(g.m_notation),
          moves(g.m_moves),
          setup(g.m_setup),
          comment(g.m_comment)
    {
    }
    void restore(BaseGame& g) const
    {
        g.m_dimension = dimension;
        g.m_hexShortRow = hexShortRow;
        g.m_hexLongRow = hexLongRow;
        if (!g.setSizes(rows, cols)) {
            g.m_rows = rows;
            g.m_cols = cols;
        }
        g.setSubCode(subCode);
        g.m_result = result;
        g.setGameDate(day, month, year);
        g.setNotation(notation);
        g.m_moves = moves;
        g.m_setup = setup;
        g.m_comment = comment;
    }

    int rows, cols, dimension, hexShortRow, hexLongRow, subCode;
    GAME_RESULT result;
    int day, month, year;
    MoveNotation notation;
    std::string moves, setup, comment;
};

// The first record of a text in the own format.
bool recordOf(std::string const& text, GameInfo& info)
{
    std::vector<GameInfo> games;
    XBase* core = XBase::me();
    Reader reader(GameInfo::OWN, false, games, core ? core->getGame() : nullptr);
    const int code = reader.read(text);
    if (code < 0 || reader.remembered() < 0 || games.empty())
        return false;
    info = games.front();
    return true;
}

int applyRecord(GameInfo const& info, bool showMessages, bool undoRefused);

}  // namespace

GameInfo::GameInfo(unsigned kind, BaseGame const* game)
    : fileKind(kind & 7u),
      boardShape(0),
      rows(0),
      cols(0),
      side(2),
      blocks(0),
      day(0),
      month(0),
      year(0),
      result(3),
      subType(game ? static_cast<unsigned>(game->getSubCode()) & 511u : 0u),
      levelX(0),
      levelO(0),
      gameCode(game ? game->m_gameCode : 0)
{
}

unsigned gameFileKind(std::string const& path)
{
    const std::size_t dot = path.rfind('.');
    if (dot == std::string::npos)
        return GameInfo::OWN;
    const std::string ending = path.substr(dot);
    if (sameText(ending, ".pos"))
        return GameInfo::POSITION;
    if (sameText(ending, ".pdn"))
        return GameInfo::PDN;
    if (sameText(ending, ".pgn"))
        return GameInfo::PGN;
    return GameInfo::OWN;
}

unsigned gameFileKind(std::string const& path, std::string const& text)
{
    for (std::size_t at = 0; at < text.size();) {
        std::size_t end = text.find('\n', at);
        if (end == std::string::npos)
            end = text.size();
        const std::string line = mylb::trim(text.substr(at, end - at));
        if (!line.empty() && line[0] != '#')
            return sameText(line, "[GAME]") ? GameInfo::OWN : gameFileKind(path);
        at = end + 1;
    }
    return gameFileKind(path);
}

namespace zu {
// While a file is read and put into play the move log keeps the game in progress: the
// writes asked for meanwhile wait, and are made once the file has been accepted.
void holdMoveLog();
void releaseMoveLog(bool write);
}  // namespace zu

namespace {

int loadFileHeld(char const* path, bool showMessages, std::vector<GameInfo>& games);

}  // namespace

int loadFile(char const* path, bool showMessages, std::vector<GameInfo>& games)
{
    zu::holdMoveLog();
    const int code = loadFileHeld(path, showMessages, games);
    zu::releaseMoveLog(code > 0);
    return code;
}

namespace {

int loadFileHeld(char const* path, bool showMessages, std::vector<GameInfo>& games)
{
    games.clear();
    const std::string file = path ? path : "";
    XBase* core = XBase::me();

    // Step 2. Only a regular file of a game file's size is read: a device such as
    // /dev/zero or a huge file would hold the window for ever.
    g_warnings = 0;
    const QFileInfo info(QString::fromStdString(file));
    if (file.empty() || !info.exists()) {
        warn(showMessages, "Cannot open file " + file + ": there is no such file");
        return 0;
    }
    if (!info.isFile()) {
        warn(showMessages, "Cannot open file " + file + ": it is not a game file but " +
                               (info.isDir() ? "a folder" : "a device or another special file"));
        return 0;
    }
    if (info.size() > MAX_GAME_FILE_SIZE) {
        warn(showMessages, "Cannot open file " + file + ": it is " + std::to_string(info.size() / (1024 * 1024)) +
                               " MB, more than the " + std::to_string(MAX_GAME_FILE_SIZE / (1024 * 1024)) +
                               " MB a game file may have");
        return 0;
    }
    // The file is read whole before anything is changed.
    std::string text;
    text.reserve(static_cast<std::size_t>(info.size()));
    std::FILE* fp = std::fopen(file.c_str(), "rb");
    if (fp) {
        char buffer[65536];
        for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, fp)) > 0;) {
            text.append(buffer, n);
            if (text.size() > static_cast<std::size_t>(MAX_GAME_FILE_SIZE))
                break;  // it grew while it was read
        }
    }
    if (!fp || std::ferror(fp)) {
        const int error = errno;
        if (fp)
            std::fclose(fp);
        warn(showMessages, "Cannot open file " + file + ": " + std::strerror(error));
        return 0;
    }
    std::fclose(fp);
    // Editors on some systems start a text with a UTF-8 byte-order mark.
    if (text.compare(0, 3, "\xEF\xBB\xBF") == 0)
        text.erase(0, 3);

    // What the program wrote opens again under any name: its first line tells the format.
    const unsigned kind = gameFileKind(file, text);
    Reader reader(kind, showMessages, games, core ? core->getGame() : nullptr);
    const int code = reader.read(text);
    text = std::string();
    // A failure that nothing has told yet is told here, in words.
    auto tell = [&](int result, std::string const& why = std::string()) {
        if (g_warnings == 0 && result <= 0)
            warn(showMessages, "Cannot open file " + file + ": " + (why.empty() ? loadFailureText(result) : why));
        return result;
    };
    if (code < 0)
        return tell(code);

    if (reader.remembered() < 0)
        return tell(reader.remembered());
    if (games.empty())
        return tell(0);
    // A record that names no game, or gives neither moves nor a position, is no game.
    GameInfo const& first = games.front();
    if (first.gameCode == 0)
        return tell(0, "it does not say which game it holds");
    // A TYPE no game has (also one too large for a number) names an unknown game.
    if (core && (first.gameCode < 0 || (!core->getGame(first.gameCode) && !core->getGameForPDN(first.gameCode))))
        return tell(GAME_FILE_NOT_APPLIED, loadFailureText(GAME_FILE_UNKNOWN_GAME));
    if (first.fileKind != GameInfo::OWN && !holdsMoves(first.moves) && first.fen.empty() && first.setup.empty())
        return tell(0, "it holds no moves and no position");
    g_file = file;
    const int applied = zu::applyGameInfo(first, showMessages);
    g_file.clear();
    return applied < 0 ? tell(applied) : static_cast<int>(games.size());
}

}  // namespace

namespace zu {

int applyGameInfo(GameInfo const& info, bool showMessages) { return applyRecord(info, showMessages, true); }

}  // namespace zu

namespace {

// A finished game as its file tells it: its players (in the own format a side with a level,
// or the computer's name, was the computer's; PGN and PDN name persons), the winner's text
// for them and, where the file says it, its length. The person's player settings stay.
void restoreFinishedGame(GameInfo const& info, BaseGame& game, XEngine& engine)
{
    std::string const* names[2] = {&info.nameX, &info.nameO};
    const int levels[2] = {static_cast<int>(info.levelX), static_cast<int>(info.levelO)};
    XEngine::FileGame& shown = engine.m_fileGame;
    shown = XEngine::FileGame();
    shown.players = true;
    for (int side = 0; side < 2; ++side) {
        const std::string name = mylb::trim(*names[side]);
        shown.computer[side] = levels[side] != 0 || name == COMPUTER_NAME;
        shown.levels[side] = levels[side];
        // PGN writes "?" for a name it does not know.
        shown.names[side] = name == "?" ? std::string() : name.substr(0, 47);
    }
    engine.nameWinner();
    shown.lengthKnown = info.gameSeconds >= 0;
    if (shown.lengthKnown)
        game.m_startTime = game.m_endTime - static_cast<std::time_t>(info.gameSeconds);
}

int applyRecord(GameInfo const& info, bool showMessages, bool undoRefused)
{
    XBase* core = XBase::me();
    if (!core || !core->m_pBoard)
        return GAME_FILE_NOT_APPLIED;
    BaseBoard& board = *core->m_pBoard;

    BaseGame* game = info.gameCode > 0 ? core->getGame(info.gameCode) : nullptr;
    if (!game && info.gameCode > 0)
        game = core->getGameForPDN(info.gameCode);
    if (!game)
        return GAME_FILE_NOT_APPLIED;

    // The board and the set-up are checked before anything changes.
    BoardGeometry geometry;
    if (!checkGeometry(info, *game, geometry, showMessages))
        return GAME_FILE_NOT_APPLIED;
    if (info.setup.size() > static_cast<std::size_t>(geometry.cellCount()) + 1) {
        warn(showMessages, "Invalid file - the set-up position does not fit the board");
        return GAME_FILE_NOT_APPLIED;
    }

    // Nothing of a file that is refused shows: its game's notes wait for the verdict.
    struct NoteHold {
        MyEnv* env;
        bool shown = true;
        explicit NoteHold(bool hold) : env(hold ? MyEnv::pMe : nullptr)
        {
            if (env)
                env->holdNotes();
        }
        ~NoteHold()
        {
            if (env)
                env->endNoteHold(shown);
        }
    } noteHold(undoRefused);

    // What the record is found to lack only once it stands on the board (its game's own
    // start, a set-up the game refuses, moves that are not the game's): the game in
    // progress and what the record's game keeps are noted to be put back then.
    BaseGame* previous = core->getGame();
    const std::string previousText = undoRefused ? zu::gameFileText() : std::string();
    const GameFields fields(*game);
    auto putBack = [&]() {
        noteHold.shown = false;
        GameInfo before;
        if (previous && recordOf(previousText, before))
            applyRecord(before, false, false);
        else if (previous)
            core->setGame(previous);
        fields.restore(*game);
    };
    // A refusal names the file when a file is being opened.
    auto refusal = [](std::string const& why) {
        return g_file.empty() ? "Invalid file - " + why : "Cannot open file " + g_file + ": " + why;
    };

    core->setGame(game);

    // Replayed silently, with persons on both sides.
    const int players[2] = {board.m_players[0].m_isComputer, board.m_players[1].m_isComputer};
    const bool interactive = core->m_engine.m_interactive;
    board.m_players[0].m_isComputer = board.m_players[1].m_isComputer = 0;
    core->m_engine.m_interactive = false;
    auto restorePlayers = [&]() {
        board.m_players[0].m_isComputer = players[0];
        board.m_players[1].m_isComputer = players[1];
        core->m_engine.m_interactive = interactive;
    };

    if (info.boardShape == GameInfo::HEXAGON) {
        game->m_dimension = 6;
        game->m_hexShortRow = geometry.hexShortRow;
        game->m_hexLongRow = geometry.hexLongRow;
    } else if (info.rows != 0 && info.cols != 0) {
        game->setSizes(static_cast<int>(info.rows), static_cast<int>(info.cols));
    }

    if (info.subTypeGiven)
        game->setSubCode(static_cast<int>(info.subType));
    // The game's own start first: the moves are replayed on it. A record without it (a
    // sudoku file without its puzzle) holds no game to replay.
    std::string attrNote;
    const bool replayable = game->loadFileAttrs(info.attrs, attrNote);
    // The game in progress is back on the board before the refusal is told.
    if (!replayable && undoRefused) {
        restorePlayers();
        putBack();
        warn(showMessages, refusal(attrNote.empty() ? "it does not hold the start of its game" : attrNote));
        return GAME_FILE_NOT_APPLIED;
    }
    core->m_engine.startNewGame();
    game->m_result = static_cast<GAME_RESULT>(info.result);
    game->setGameDate(static_cast<int>(info.day), static_cast<int>(info.month), static_cast<int>(info.year));

    if (info.notation >= 0)
        game->setNotation(info.notation);
    MoveNotation notation = game->m_notation;
    if ((notation == NOTATION_ALGEBRAIC || notation == NOTATION_SHOGI) &&
        info.moves.find_first_of("abcdefghijklmnopqrstuvwxy") == std::string::npos)
        notation = game->m_fileNotation;
    // The moves of a chess game in PGN are in standard algebraic notation, whatever
    // notation the game writes itself.
    if (info.fileKind == GameInfo::PGN && game->m_pgnInSan)
        notation = NOTATION_SAN;

    // Step 7. A start position in the game's own text (a PGN's FEN tag) starts the game
    // from it; the moves follow.
    std::string fenWhy;
    bool fenRefused = false;
    XBase::Replay replay = XBase::Replay::Whole;
    if (!replayable) {
        // A new game of its kind (only while the game in progress is put back).
    } else if (!info.fen.empty()) {
        fenRefused = !game->loadPositionText(info.fen.c_str(), fenWhy);
        if (!fenRefused) {
            if (!info.gameComment.empty())
                game->m_comment = info.gameComment;
            replay = core->movesFromString(info.moves, std::string(), std::string(), notation, false);
        }
    } else {
        replay = core->movesFromString(info.moves, info.setup, info.gameComment, notation, true);
    }
    restorePlayers();

    // The game drops a set-up it refuses: the record is refused whole. So is a record of
    // which not one move can be played: its moves are those of another game than it names.
    // Otherwise a move that cannot be played ends the replay there; the game is kept as far
    // as it goes, and the person is told where it stopped.
    const bool checkSetup = !info.setup.empty() || !info.fen.empty();
    const bool setupRefused = fenRefused || (checkSetup && info.fen.empty() && game->m_setup.empty());
    mylb::MyApplBase* appl = mylb::MyApplBase::_current;
    const std::string stopped = appl ? appl->m_lastError : std::string();
    const bool nonePlayed =
        replay == XBase::Replay::Stopped && core->m_engine.m_moveCount == 0 && holdsMoves(info.moves);
    if (undoRefused && setupRefused) {
        putBack();
        warn(showMessages,
             "Invalid file - the game refuses the set-up position" + (fenWhy.empty() ? "" : ": " + fenWhy));
        return GAME_FILE_NOT_APPLIED;
    }
    if (undoRefused && nonePlayed) {
        const std::string name = game->m_displayName && *game->m_displayName ? game->m_displayName : "its game";
        putBack();
        warn(showMessages, refusal("its moves are not moves of " + name + " (" + stopped + ")"));
        return GAME_FILE_NOT_APPLIED;
    }
    for (int side = 0; side < 2; ++side)
        if (info.seconds[side] >= 0)
            game->m_clocks[side] = info.seconds[side];
    // The computer answers a game put into play with its side to move.
    if (undoRefused)
        core->m_computerDue = core->isComputerToMove() && !game->m_gameOver;
    if (game->m_gameOver && info.fileKind != GameInfo::POSITION)
        restoreFinishedGame(info, *game, core->m_engine);
    if (!setupRefused && replay == XBase::Replay::Stopped && !stopped.empty())
        warn(showMessages, "The game is shown up to its first move that cannot be played - " + stopped);
    else if (!setupRefused && replay == XBase::Replay::TooLong)
        warn(showMessages, stopped);
    return 0;
}

}  // namespace

namespace zu {

bool loadFile(char const* path)
{
    std::vector<GameInfo> games;
    const int code = ::loadFile(path, true, games);
    XBase* core = XBase::me();
    if (core && core->m_pBoard) {
        core->m_pBoard->refresh();
        core->m_pBoard->resetAnimation();
    }
    return code > 0;
}

bool restoreGameText(std::string const& text, int place)
{
    GameInfo info;
    if (!recordOf(text, info) || applyRecord(info, false, true) < 0)
        return false;
    XBase* core = XBase::me();
    if (core && place >= 0 && place < core->m_engine.m_moveCount)
        core->m_engine.goToRecord(place, false);
    if (core && core->m_pBoard) {
        core->m_pBoard->refresh();
        core->m_pBoard->resetAnimation();
    }
    return true;
}

namespace {
// The move log's key of the external engine the game is played with.
char const* const ENGINE_KEY = "ENGINE";

// Writes a text whole through a temp file, or not at all.
bool writeWhole(char const* path, std::string const& text)
{
    mylb::MySaveFile file(path);
    std::FILE* fp = file.open();
    if (!fp)
        return false;
    if (std::fwrite(text.data(), 1, text.size(), fp) != text.size()) {
        file.discard();
        return false;
    }
    return file.commit();
}
}  // namespace

std::string gameFileText(bool withEngine)
{
    XBase* core = XBase::me();
    BaseGame* game = core ? core->getGame() : nullptr;
    if (!game || !core->m_pBoard)
        return std::string();
    BaseBoard const& board = *core->m_pBoard;
    XEngine const& engine = core->m_engine;

    std::stringstream out;
    out << "[GAME]\n";
    out << "TYPE=" << game->m_gameCode << '\n';
    BaseGame const* named = core->getGame(game->m_gameCode);
    out << "NAME=" << (named && named->m_displayName ? named->m_displayName : "") << '\n';
    const unsigned shape = game->m_dimension == 8 ? GameInfo::SQUARE
                           : game->m_rows != 0    ? GameInfo::RECTANGLE
                                                  : GameInfo::HEXAGON;
    out << "BOARDSHAPE=" << shape << '\n';
    const unsigned rows = static_cast<unsigned>(shape == GameInfo::HEXAGON ? game->m_hexShortRow : game->m_rows) & 31u;
    const unsigned cols = static_cast<unsigned>(shape == GameInfo::HEXAGON ? game->m_hexLongRow : game->m_cols) & 31u;
    if (rows != 0)
        out << "ROWS=" << rows << '\n';
    if (cols != 0)
        out << "COLS=" << cols << '\n';
    out << "NOTATION=" << game->m_notation << '\n';
    if (withEngine && game->m_externalEngine && !game->m_externalEngine->m_name.empty() &&
        game->m_externalEngine->m_name.find_first_of("\n\r") == std::string::npos)
        out << ENGINE_KEY << '=' << game->m_externalEngine->m_name << '\n';
    // The players of the game on the board: a finished game from a file keeps its own.
    static char const* const NAME_KEYS[2] = {"NAME_X", "NAME_O"};
    for (int side = 0; side < 2; ++side) {
        std::string const& given = engine.m_fileGame.players ? engine.playerName(side) : board.m_players[side].m_name;
        const std::string name = given.empty() && engine.playedByComputer(side) ? COMPUTER_NAME : given;
        if (!name.empty())
            out << NAME_KEYS[side] << '=' << name << '\n';
    }
    out << "Result=" << (static_cast<unsigned>(game->m_result) & 3u) << '\n';
    if (game->m_gameOver && engine.m_fileGame.lengthKnown && game->getGameTime() >= 0)
        out << "GameTime=" << static_cast<long long>(game->getGameTime()) << '\n';
    static char const* const LEVEL_KEYS[2] = {"LevelX", "LevelO"};
    for (int side = 0; side < 2; ++side) {
        const unsigned level = engine.m_fileGame.players ? static_cast<unsigned>(engine.m_fileGame.levels[side]) & 31u
                               : board.m_players[side].m_isComputer ? static_cast<unsigned>(game->m_level) & 31u
                                                                    : 0u;
        if (level != 0)
            out << LEVEL_KEYS[side] << '=' << level << '\n';
    }
    // The clocks, so that a game put back (a refused file, the move log) keeps them.
    if (game->m_clocks[0] >= 1.0 || game->m_clocks[1] >= 1.0) {
        static char const* const SECONDS_KEYS[2] = {"SecondsX", "SecondsO"};
        for (int side = 0; side < 2; ++side)
            out << SECONDS_KEYS[side] << '='
                << static_cast<long long>(std::min(std::max(game->m_clocks[side], 0.0), double(INT_MAX))) << '\n';
    }
    out << "GameSubType=" << (static_cast<unsigned>(game->getSubCode()) & 511u) << '\n';
    if (game->m_blockKeys)
        out << "BLOCKS=0\nBLOCK_VAR=0\n";
    if (board.m_setupState != 0) {
        if (board.m_setupSide == 0 || board.m_setupSide == 1)
            out << "current stone=" << (board.m_setupSide == 0 ? 'x' : 'o') << '\n';
        if (!game->m_setup.empty())
            out << "BOARD=" << game->m_setup << '\n';
    }
    std::vector<std::pair<std::string, std::string>> attrs;
    game->getFileAttrs(attrs);
    for (auto const& attr : attrs) {
        // A text that would break the line or its name is not written.
        if (attr.first.empty() || attr.first.find_first_of(":\n\r") != std::string::npos ||
            attr.second.find_first_of("\n\r") != std::string::npos)
            continue;
        out << "ATTR=" << attr.first << ':' << attr.second << '\n';
    }
    const unsigned year = static_cast<unsigned>(game->m_gameYear) & 4095u;
    if (year != 0) {
        out << "[DATE]\n";
        out << "DAY=" << (static_cast<unsigned>(game->m_gameDay) & 31u) << '\n';
        out << "MONTH=" << game->m_gameMonth + 1 << '\n';
        out << "YEAR=" << year << '\n';
    }
    out << "[MOVE]\n";
    const int count = std::min(engine.m_moveCount, XEngine::HISTORY_SIZE);
    for (int i = 0; i < count; ++i) {
        if (i > 0) {
            out << ',';
            if (i % 10 == 0)
                out << '\n';
        }
        board.toString(out, game->m_notation, engine.m_history[i]);
    }
    out << '\n';
    return out.str();
}

namespace {
std::mutex g_moveLogMutex;
MoveLog g_moveLog = MoveLog::NotWritten;
std::string g_moveLogFailure;
int g_moveLogHolds = 0;
std::string g_heldMoveLog;  // the path of a write asked for while held
}  // namespace

void holdMoveLog()
{
    std::lock_guard<std::mutex> lock(g_moveLogMutex);
    if (g_moveLogHolds++ == 0)
        g_heldMoveLog.clear();
}

void releaseMoveLog(bool write)
{
    std::string path;
    {
        std::lock_guard<std::mutex> lock(g_moveLogMutex);
        if (g_moveLogHolds == 0 || --g_moveLogHolds > 0)
            return;
        path.swap(g_heldMoveLog);
    }
    if (write && !path.empty())
        writeMoveLog(path.c_str());
}

bool writeMoveLog(char const* path)
{
    {
        std::lock_guard<std::mutex> lock(g_moveLogMutex);
        if (g_moveLogHolds > 0) {
            g_heldMoveLog = path ? path : "";
            return true;
        }
    }
    errno = 0;
    const bool written = path && *path && writeWhole(path, gameFileText(true));
    const int error = errno;
    std::lock_guard<std::mutex> lock(g_moveLogMutex);
    g_moveLog = written ? MoveLog::Kept : MoveLog::Failed;
    g_moveLogFailure = written ? std::string() : std::string(error ? std::strerror(error) : "it cannot be written");
    return written;
}

MoveLog moveLogState(std::string* failure)
{
    std::lock_guard<std::mutex> lock(g_moveLogMutex);
    if (failure)
        *failure = g_moveLogFailure;
    return g_moveLog;
}

bool saveFile(char const* path, bool append)
{
    if (!path || !*path)
        return false;
    XBase* core = XBase::me();
    if (!core || !core->getGame() || !core->m_pBoard)
        return false;
    std::string text;
    if (append) {
        // The old content goes first into the new file.
        if (std::FILE* old = std::fopen(path, "rb")) {
            char buffer[4096];
            for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, old)) > 0;)
                text.append(buffer, n);
            std::fclose(old);
        }
    }
    return writeWhole(path, text + gameFileText());
}

bool restoreMoveLog(char const* path)
{
    // The engine the game was played with (read first: the game put back is logged anew).
    std::string name;
    std::ifstream in(path ? path : "");
    const std::string key = std::string(ENGINE_KEY) + '=';
    for (std::string line; std::getline(in, line) && line != "[MOVE]";)
        if (line.compare(0, key.size(), key) == 0)
            name = line.substr(key.size());
    in.close();
    if (!loadFile(path))
        return false;
    XBase* core = XBase::me();
    BaseGame* game = core ? core->getGame() : nullptr;
    if (name.empty() || !game || !game->m_externalEngines)
        return true;
    // Only while its program is still there.
    ExternalEngine* engine = ExternalEngine::findByName(name, game);
    if (engine && engine->isInstalled()) {
        game->m_externalEngine = engine;
        writeMoveLog(path);
    } else if (mylb::Logger* log = mylb::Logger::pMe) {
        log->write("The move log's engine " + name + " is not installed: the game goes on with Zuvel's own search",
                   mylb::Logger::eol);
    }
    return true;
}

}  // namespace zu
