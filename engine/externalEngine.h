// One external engine program (UCI, USI or UCCI) and the list of them.
#pragma once

#include <list>
#include <string>

#include "engine/gameMove.h"
#include "engine/zuTypes.h"

class ExternalEngine {
public:
    // Folder of the engine programs; empty stands for the default, see homeFolder().
    static std::string home_folder;
    // home_folder, or the application folder's "engines" subfolder while it is empty.
    static std::string homeFolder();

    // The engine list; records keep their place, games point at them.
    static std::list<ExternalEngine> all;
    // Reads the engine list file; a path that does not start with ":" must name an
    // existing file. False when it cannot be read.
    static bool load(char const* path);
    // The record of that exact name, the last one of equal names; null when none.
    static ExternalEngine* findByName(std::string const& name);

    // The program answered `move`: plays it as the pending request's move (GUI thread).
    void endOfSearch(XMove& move);
    // The program cannot answer: the computer's turn ends without a move and the text is
    // shown in an information box.
    void searchFail(char const* text);

    std::string m_name;
    MOVE_TYPE m_moveType = MOVE_REAL;  // of the pending request: 3 a real move, 0 a hint
    int m_timeLimit = 0;               // thinking time of the request in seconds
    int m_score = 0;                   // score of the last answer
    bool m_hasScore = false;
    std::string m_forecast;  // expected line of the last answer
    bool m_hasForecast = false;
};
