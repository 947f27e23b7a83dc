// The user's settings and every game's state as the store read them at start-up; the core
// applies them (the store only reads and writes rows).
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/zuTypes.h"

class BaseGame;
class XBase;

namespace zu {

// The longest thinking time the window offers, in seconds; a stored time from 1 up to
// this is applied at the next start.
constexpr int MAX_THINKING_TIME = 600;

// Attribute names and values shared by the store and the core.
constexpr char const* ATTR_ENGINE = "engine";
constexpr char const* PLAYER_MAN = "man";
constexpr char const* PLAYER_COMPUTER = "computer";
constexpr char const* WHO[2] = {"who_0", "who_1"};

using NamedValues = std::vector<std::pair<std::string, std::string>>;

struct StoredSettings {
    // One stored row of the game table.
    struct GameRow {
        GAME_CODE code = 0;
        int level = 0;
        int rows = 0;
        int cols = 0;
        int subcode = 0;
        std::string moves, setup, comment;
        int clocks[2] = {0, 0};
    };
    struct GameAttributes {
        BaseGame* game = nullptr;
        NamedValues values;
    };

    bool read = false;  // false when the game rows could not be read: nothing is applied
    std::vector<GameRow> games;
    NamedValues application;
    std::vector<GameAttributes> gameAttributes;
};

// Applies what was read: the game rows (rows of games that do not exist are skipped; a
// value a game refuses is dropped and the rest of its row still applies), then the
// application attributes, then each game's own attributes.
void applyStoredSettings(XBase& core, StoredSettings const& settings);
// The application attributes alone: players, colour scheme, sound and thinking time.
void applyApplicationAttributes(XBase& core, NamedValues const& values);

}  // namespace zu
