// What the framework and the games ask of the game store. The store installs its
// implementation at start-up (store/storeSeam.h); until then, as in perft and the engine's
// own tests, nothing is stored or read and every call answers false, 0 or null.
#pragma once

#include <mutex>

#include "engine/storedSettings.h"
#include "engine/zuTypes.h"

class BaseGame;
class Opening;

namespace zu {

class GameStore {
public:
    virtual ~GameStore() = default;

    // The connection, opened read-only or for writing, and whether it is open.
    virtual bool connect(bool readOnly);
    virtual void disconnect();
    virtual bool isConnected();

    // The application attributes and the games' rows: what a game switch saves and what
    // the start reads back for the core to apply.
    virtual void saveAttributes(BaseGame const* game);
    virtual void saveCurrentGame(BaseGame const* game);
    virtual StoredSettings readAttributes();
    virtual BaseGame* setCurrentGame();
    // One named attribute of a game (a game's own settings).
    virtual void saveGameAttr(BaseGame const* game, char const* name, char const* value);

    // Ended games and the openings they used.
    virtual bool saveEndedGame(BaseGame const& game, GAME_RESULT result, int first, int second, WIN_PLAYER win);
    virtual bool updateOpening(Opening const& opening);
    // The stored openings of the game's variant, and one more of them: its new id, else 0.
    virtual bool loadOpenings(BaseGame& game);
    virtual int saveOpenings(BaseGame const& game, Opening const& opening);

    // The evaluation weights of the optimiser.
    virtual bool loadGameEA(BaseGame& game);
    virtual bool saveGameEA(BaseGame const& game);

    // The stored statistics of the board position for the side to move.
    virtual int evaluatePosition(STONE side);
    // A generated sudoku puzzle.
    virtual void saveSudoku(char const* puzzle, char const* solution, int freeCells);
};

// The installed store, or one that keeps nothing. Install on the GUI thread before any
// worker runs; null restores the empty one.
GameStore& gameStore();
void setGameStore(GameStore* store);

// Guards the store and the games' opening lists, which the search thread reads.
std::recursive_mutex& storeMutex();

// Writes "Store: <operation> failed[: <detail>]" to the log.
void logStoreFailure(char const* operation, char const* detail = nullptr);

}  // namespace zu
