// The explanation of the last computer move, in the markup of the in-board rich text.
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <iomanip>
#include <sstream>
#include <string>

#include "base/myMessages.h"
#include "base/myString.h"
#include "engine/baseBoard.h"
#include "engine/baseGame.h"
#include "engine/externalEngine.h"
#include "engine/opening.h"
#include "engine/xbase.h"
#include "engine/xengine.h"

namespace {

constexpr int FILLED_MESSAGE = 80;

std::string seconds(double s)
{
    std::ostringstream out;
    out << std::fixed << std::setprecision(2) << s;
    return out.str();
}

std::string filled(int code, char const* name)
{
    char buffer[FILLED_MESSAGE];
    return mylb::getMessage(buffer, FILLED_MESSAGE, code, name);
}

bool holdsMove(GAMEMOVE const& m) { return m.to >= 0 && m.to < MAX_CELLS && m.to != m.from; }

// An engine's score in hundredths of a pawn, from the side it played for, as pawns in the
// favour of the side ahead.
std::string pawnsText(int centipawns, char const* side, char const* other)
{
    if (centipawns == 0)
        return "level";
    std::ostringstream out;
    out << std::fixed << std::setprecision(2) << std::abs(centipawns) / 100.0 << " pawns in favour of "
        << (centipawns > 0 ? side : other);
    return out.str();
}

}  // namespace

void XEngine::why(char* buffer, int size)
{
    if (!buffer || size <= 0)
        return;
    buffer[0] = '\0';
    BaseGame* game = m_game;
    BaseBoard* board = m_board;
    const MoveNotation notation = game ? game->m_notation : 16;
    auto move = [&](GAMEMOVE const& m) {
        std::stringstream out;
        if (board)
            board->toString(out, notation, m);
        return out.str();
    };

    std::string t = "(h1)Zuvel(/h1)(p)";

    // The sides by name: the one the computer played for and the other.
    const char* w = game ? game->getStoneName(m_computerSide) : "";
    const char* l = game ? game->getStoneName(m_computerSide ^ 1) : "";

    // A move of an external engine program.
    bool fromEngine = false;
    if (game && game->m_externalEngine) {
        ExternalEngine const& x = *game->m_externalEngine;
        t += "The external engine " + x.m_name + " played for " + w + " in " + seconds(m_searchSeconds.load()) +
             " seconds.(p)" + mylb::getMessage(MSG_COMPUTER_MOVE) + ": " + move(m_pv[ROOT_LEVEL]);
        if (x.m_hasScore)
            t += "(br)Score: " + pawnsText(x.m_score, w, l);
        if (x.m_hasForecast) {
            // The engine's line starts with the move it played: the forecast is its reply on.
            const std::string line = x.forecastText(&m_pv[ROOT_LEVEL]);
            if (x.forecastText().empty())
                t += "(br)" + std::string(mylb::getMessage(MSG_FORECAST)) + ": " + x.m_forecast;
            else if (!line.empty())
                t += "(br)" + std::string(mylb::getMessage(MSG_FORECAST)) + ": " + line;
        }
        t += "(br)";
        fromEngine = true;
    }

    // The opening in use is the one of this game; the last opening may
    // come from an earlier one.
    if (m_useOpenings && game && game->m_openingInUse) {
        t += "Openings used: " + game->m_openingInUse->m_name;
    } else if (fromEngine) {
    } else if (m_nodes == 0) {
        t += m_moveIndex == 0 ? mylb::getMessage(MSG_BEGIN_GAME)
                              : "There is no computer move to explain: the last move was played by a person.";
    } else {
        // The search and the line it expects.
        t += "The computer looked at " + mylb::counted(m_nodes, "position") + " in " + seconds(m_searchSeconds.load()) +
             " seconds.(p)";
        int commas = 0;
        for (int level = ROOT_LEVEL, n = 0; level >= 0 && holdsMove(m_pv[level]); --level, ++n) {
            if (n == 0) {
                t += mylb::getMessage(MSG_COMPUTER_MOVE);
                t += ": ";
            } else if (n == 1) {
                t += "(br)";
                t += mylb::getMessage(MSG_FORECAST);
                t += ": ";
            } else {
                t += ",";
                if (++commas % 3 == 0)
                    t += "(br)";
            }
            t += move(m_pv[level]);
        }
        t += "(p)";

        // A one-line judgement.
        const int moveClass = game ? game->m_moveClass : 0;
        std::string line;
        if (m_lastCode == MOVE_DRAWN)
            line = mylb::getMessage(MSG_NULL_GAME);
        else if (m_lastCode == MOVE_WON)
            line = std::string("Victory for ") + w;
        else if (moveClass == 2)
            line = filled(MSG_WILL_WIN, w);
        else if (moveClass == 3)
            line = filled(MSG_WILL_LOSE, w);
        else if (m_score >= WIN_VALUE)
            line = std::string("Expected victory for ") + w;
        else if (moveClass == 1)
            line = std::string("A poor move for ") + w;
        else if (moveClass == 4)
            line = "The move draws the game";
        else if (moveClass == 5)
            line = "The move prevents a loss";
        else if (moveClass == 6)
            line = "The move wins the game";
        else if (moveClass == 7)
            line = "The move loses the game";
        else if (m_score > 0)
            line = filled(MSG_STRONGER_POSITION, w);
        else if (m_score < 0)
            line = filled(MSG_STRONGER_POSITION, l);
        if (!line.empty())
            t += line + "(br)";
    }

    t += "(p){APPL}";
    const std::size_t n = std::min(t.size(), static_cast<std::size_t>(size - 1));
    std::memcpy(buffer, t.data(), n);
    buffer[n] = '\0';
    if (XBase* core = XBase::me())
        core->setMode(MODE_TEXT);
}
