/*
 * Carries stored rows and name/value pairs into the running core, its board and its games. Rows
 * set a game's fields directly or through its setters, while pairs go through one of two
 * dispatchers that compare names. The application dispatcher ignores a name it does not know; the
 * game dispatcher handles the engine choice itself and hands any other name to the game.
 */
#include "engine/storedSettings.h"

#include <cstdlib>

#include "engine/baseBoard.h"
#include "engine/baseGame.h"
#include "engine/boardStyles.h"
#include "engine/externalEngine.h"
#include "engine/xbase.h"

namespace zu {

namespace {

void applyAppAttribute(XBase& core, std::string const& name, std::string const& value)
{
    // Any value but "man" makes the side a computer, an empty one included. Without a board the
    // attribute has no effect.
    for (int side = 0; side < 2; ++side) {
        if (name == WHO[side]) {
            if (core.m_pBoard)
                core.m_pBoard->m_players[side].m_isComputer = value != PLAYER_MAN ? 1 : 0;
            return;
        }
    }
    if (name == "style") {
        boardStyles().selectStyle(std::atoi(value.c_str()));
    } else if (name == "sound") {
        // Only the first character counts, and case matters: "Yes" turns sound on, "yes" or an
        // empty value turns it off.
        core.m_sound = !value.empty() && value[0] == 'Y';
    } else if (name == "cmptime") {
        // Text without a leading number gives 0, which fails the range check like 601 does, and
        // the current limit stays.
        const int seconds = std::atoi(value.c_str());
        if (seconds >= 1 && seconds <= MAX_THINKING_TIME)
            core.m_engine.m_timeLimit = seconds;
    }
}

void applyGameAttribute(BaseGame& game, std::string const& name, std::string const& value)
{
    if (name == ATTR_ENGINE) {
        // Only the games that offer external engines keep a choice.
        if (!game.m_externalEngines)
            return;
        // An empty name clears the choice, whereas a name that finds no engine leaves the pointer
        // as it was.
        if (value.empty()) {
            game.m_externalEngine = nullptr;
        } else if (ExternalEngine* engine = ExternalEngine::findByName(value, &game)) {
            // A stored choice of a program that is gone leaves the game's own search.
            if (engine->isInstalled())
                game.m_externalEngine = engine;
        }
        return;
    }
    game.loadGameAttr(name.c_str(), value.c_str());
}

}  // namespace

void applyApplicationAttributes(XBase& core, NamedValues const& values)
{
    for (auto const& value : values)
        applyAppAttribute(core, value.first, value.second);
}

void applyStoredSettings(XBase& core, StoredSettings const& settings)
{
    if (!settings.read)
        return;
    for (StoredSettings::GameRow const& row : settings.games) {
        BaseGame* game = core.getGame(row.code);
        if (!game)
            continue;
        // With five levels, 4 is set, while 5 or -1 keeps the level the game already has.
        if (row.level >= 0 && row.level < game->m_levelCount)
            game->setLevel(row.level);
        game->setSizes(row.rows, row.cols);
        game->setSubCode(row.subcode);
        game->m_moves = row.moves;
        game->m_setup = row.setup;
        game->m_comment = row.comment;
        // A stored clock beyond what a clock holds is not one.
        for (int side = 0; side < 2; ++side)
            game->m_clocks[side] =
                row.clocks[side] >= 0 && row.clocks[side] <= BaseGame::MAX_CLOCK_SECONDS ? row.clocks[side] : 0;
    }
    applyApplicationAttributes(core, settings.application);
    for (StoredSettings::GameAttributes const& attributes : settings.gameAttributes)
        for (auto const& value : attributes.values)
            applyGameAttribute(*attributes.game, value.first, value.second);
}

}  // namespace zu
