// One external engine program (UCI, USI or UCCI) and the list of them.
#pragma once

#include <list>
#include <string>

#include "engine/gameMove.h"
#include "engine/zuTypes.h"

class BaseGame;

class ExternalEngine {
public:
    // Folder of the engine programs; empty stands for the default, see homeFolder().
    static std::string home_folder;
    // home_folder, or the application folder's "engines" subfolder while it is empty.
    static std::string homeFolder();
    // The list file last read.
    static std::string ini_file;
    // Letter of the "os" key that this build loads ("l" Linux, "m" macOS, "w" Windows).
    static char const PLATFORM;

    // The engine list; records keep their place, games point at them.
    static std::list<ExternalEngine> all;
    // Reads the engine list file; a path that does not start with ":" must name an
    // existing file. False when it cannot be read.
    static bool load(char const* path);
    // The record of that exact name, the last one of equal names; null when none.
    static ExternalEngine* findByName(std::string const& name);
    // The same among the records of one game (one name may stand for several games).
    static ExternalEngine* findByName(std::string const& name, BaseGame const* game);

    // True when the program file is there (asked each time: a program may come or go).
    bool isInstalled() const;
    // The message that the program is not installed, with its path.
    std::string missingText() const;
    // Makes `engine` (null: the game's own search) the game's choice; an engine whose
    // program is missing is refused with missingText() in an information box.
    static bool choose(BaseGame& game, ExternalEngine* engine);

    // Converts the program's move text (e2e4, e7e8q, 7g7f+, P*5e, h2e2) for the current
    // game and reads it; false when it names no cell.
    bool stringToXMove(char const* text, XMove& move) const;
    // The reverse: the program's text of a record of the current game's history (e2e4,
    // e7e8q, e1g1 for castling; 7g7f, 2b3c+, P*5e; h2e2); empty when it names no cell.
    std::string engineMoveText(XMoveH const& move) const;
    // The line the program expects (its last forecast) written as the game's move list
    // writes moves (e7-e8=Q, h3-e3), as far as its moves can be read; separated by ", ".
    // With `played`, the line after that move: a first move that is that one is left out.
    std::string forecastText(GAMEMOVE const* played = nullptr) const;
    // What follows "position " for the current position: the start of the game ("startpos"
    // for the chess start, else `kind` and its text) and " moves ..." with the game's moves,
    // so that the program sees repetitions; the current position alone when the history
    // does not reach back to the start.
    std::string positionText(std::string const& kind) const;
    // True when the current game's side to move has this move among its legal moves.
    static bool isLegalAnswer(XMove const& move);
    // The program answered `move`: plays it as the pending request's move (GUI thread).
    void endOfSearch(XMove& move);
    // The program cannot answer: the computer's turn ends without a move and the text is
    // shown in an information box.
    void searchFail(char const* text);

    int m_index = 0;
    BaseGame* m_game = nullptr;  // the game of the list section
    std::string m_name;
    std::string m_fname;
    std::string m_comment;
    std::string m_path;
    std::string m_url;
    std::string m_type = "uci";  // "uci", "usi" or "ucci"
    std::string m_download;
    MOVE_TYPE m_moveType = MOVE_REAL;              // of the pending request: 3 a real move, 0 a hint
    MoveNotation m_notation = NOTATION_ALGEBRAIC;  // of a xiangqi answer
    int m_score = 0;                               // score of the last answer
    int m_levelScale = 1;                          // factor of the depth asked for
    std::string m_forecast;                        // expected line of the last answer
    bool m_hasScore = false;
    bool m_hasForecast = false;
    int m_timeLimit = 0;  // thinking time of the request in seconds
    int m_proctype = 0;
};

namespace zu {
// Checks one entry of the list (game, name, path, a known protocol) and appends it; the
// new record's index, or -1 when it is refused. An entry whose program file is missing is
// kept (logged), and shown as missing.
int createEngine(BaseGame* game, std::string const& name, std::string const& path, std::string const& url,
                 std::string const& type, int levelScale);
}  // namespace zu
