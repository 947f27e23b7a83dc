// Game text files: the program's own sectioned format, written and read, and PGN, PDN and
// position files, which are only read. Reading collects one record per game of the file;
// the first one is then put into play.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "base/myTextFile.h"
#include "engine/zuTypes.h"

class BaseGame;

// One game read from a file, or built from the current game by the writer. The numbers
// are kept in fields of the widths the format allows; the reader refuses a value that
// does not fit instead of cutting it.
struct GameInfo {
    // Kinds of file.
    static constexpr unsigned OWN = 0, POSITION = 1, PGN = 2, PDN = 3;
    // Board shapes: square with eight directions, any other board with rows and columns,
    // hexagon-shaped.
    static constexpr unsigned SQUARE = 0, RECTANGLE = 1, HEXAGON = 2;

    unsigned fileKind : 3;
    unsigned boardShape : 2;
    unsigned rows : 5;  // on a hexagon the length of the shortest row
    unsigned cols : 5;  // on a hexagon the length of the longest row
    unsigned side : 2;  // side to move of a set-up position: 0 x, 1 o, 2 none
    unsigned blocks : 4;
    unsigned day : 5;      // 0 when the game has no date
    unsigned month : 4;    // counted from 0
    unsigned year : 12;    // 0 when the game has no date
    unsigned result : 2;   // GAME_RESULT; 3 no result
    unsigned subType : 9;  // meant only where subTypeGiven; else the game keeps its own
    unsigned levelX : 5;   // level of side x when the computer played it, else 0
    unsigned levelO : 5;
    bool subTypeGiven = false;
    int blockVar = 0;
    // The program's code of the record's game (a PDN game type or a name is looked up as
    // the file is read); 0 while the record names no game, -1 for a code no game can have.
    GAME_CODE gameCode = 0;
    // Notation the file names for its moves, -1 when it names none. It is the notation of
    // the record's game once the record is applied.
    int notation = -1;
    // Seconds each side's clock had used; -1 when the file does not say.
    int seconds[2] = {-1, -1};
    std::string nameX, nameO;
    int gameSeconds = -1;  // how long a finished game took; -1 when the file does not say
    std::string comment;   // lines of a COMMENT section, or an "Event" tag
    std::string moves;     // move-list text
    std::string setup;     // set-up position string; empty for the normal start
    std::string fen;       // a PGN "FEN" tag: the start position in the game's own text
    std::string gameComment;
    // The game's own start ("ATTR" lines: a puzzle's layout), handed to the game before
    // the moves are replayed.
    std::vector<std::pair<std::string, std::string>> attrs;

    // A new record of a file of that kind for the game (its code and variant), or for none.
    explicit GameInfo(unsigned kind = OWN, BaseGame const* game = nullptr);
};

// Result codes of reading, besides the number of games read.
constexpr int GAME_FILE_BROKEN = -2;        // a broken line or a value out of range
constexpr int GAME_FILE_UNKNOWN_GAME = -3;  // a "GameType" that names no registered game
constexpr int GAME_FILE_NOT_APPLIED = -1;   // the record cannot be put into play

// The kind of file a path names by its last ending (".pos", ".pgn", ".pdn", without
// regard to case); every other path is of the own format.
unsigned gameFileKind(std::string const& path);
// The kind of the file's text: the own format when its first line (past empty and comment
// lines) is its "[GAME]" section, whatever the file is named; otherwise the path's kind.
unsigned gameFileKind(std::string const& path, std::string const& text);

// Reads every game of the file into `games` (at most the first 100,000) and puts the first
// one into play. A PGN file without a "GameType" tag holds chess, a PDN file International
// draughts; a file in the own format or a position file names its game or holds none.
// The number of games read when the first was applied; 0 when the file did not open or
// held no game (none named, or neither moves nor a position); a negative code otherwise.
// A refused file leaves the game in progress as it was. With showMessages the failures
// are shown as warnings that name the file and why.
int loadFile(char const* path, bool showMessages, std::vector<GameInfo>& games);

namespace zu {

// Writes the current game in the own format, replacing the file (or adding at its end).
// The file is written whole through a temp file or not at all; false when it cannot be.
bool saveFile(char const* path, bool append);
// Makes the record's game current and replays it: 0, or -1 when the record cannot be put
// into play (nothing is changed then).
int applyGameInfo(GameInfo const& info, bool showMessages);
// Loads the first game of a file with messages and refreshes the board; true when it was
// put into play.
bool loadFile(char const* path);

// The text of the current game in the own format, as saveFile writes it; the move log
// also names the external engine the game is played with.
std::string gameFileText(bool withEngine = false);
// Puts a game written by gameFileText back into play, standing after `place` of its moves
// (all of them when the text has fewer); false, and nothing changed, when it cannot be.
bool restoreGameText(std::string const& text, int place);

// The move log: the game in progress written after every move ("mv.txt" in the log
// folder), which the next start offers to restore after a run that did not end cleanly.
// Writes it to `path` (from any thread) and remembers how that went.
bool writeMoveLog(char const* path);
// Puts the move log's game back into play (as loadFile does) with the external engine it
// was played with, when that program is still installed.
bool restoreMoveLog(char const* path);
// What the move log holds of this run: nothing written yet, the game in progress as the
// last write left it, or a last write that failed (with its reason).
enum class MoveLog { NotWritten, Kept, Failed };
MoveLog moveLogState(std::string* failure = nullptr);

}  // namespace zu

// A line reader that takes every line.
class ZuFile : public mylb::MyTextFile {
public:
    bool onLine(char*) override { return true; }
};
