/*
 * Supplies the do-nothing behaviour of the store and access to the installed one. Callers reach
 * the store through gameStore(), which forwards to Installed<GameStore>, while setGameStore
 * replaces what it holds. The base methods answer false, 0, null or empty settings, so callers
 * need no check for a missing store. Code that touches the store or the opening lists shares one
 * mutex.
 */
#include "engine/gameStore.h"

#include <string>

#include "base/Logger.h"
#include "engine/installed.h"

namespace zu {

bool GameStore::connect(bool) { return false; }
void GameStore::disconnect() {}
bool GameStore::isConnected() { return false; }
void GameStore::saveAttributes(BaseGame const*) {}
void GameStore::saveCurrentGame(BaseGame const*) {}
StoredSettings GameStore::readAttributes() { return {}; }
BaseGame* GameStore::setCurrentGame() { return nullptr; }
void GameStore::saveGameAttr(BaseGame const*, char const*, char const*) {}
bool GameStore::saveEndedGame(BaseGame const&, GAME_RESULT, int, int, WIN_PLAYER) { return false; }
bool GameStore::updateOpening(Opening const&) { return false; }
bool GameStore::loadOpenings(BaseGame&) { return false; }
int GameStore::saveOpenings(BaseGame const&, Opening const&) { return 0; }
bool GameStore::loadGameEA(BaseGame&) { return false; }
bool GameStore::saveGameEA(BaseGame const&) { return false; }
int GameStore::evaluatePosition(STONE) { return 0; }
void GameStore::saveSudoku(char const*, char const*, int) {}

GameStore& gameStore() { return Installed<GameStore>::get(); }
void setGameStore(GameStore* store) { Installed<GameStore>::set(store); }

std::recursive_mutex& storeMutex()
{
    // A function-local static is built on the first call, so the mutex exists however early
    // another file's initialisation asks for it.
    static std::recursive_mutex mutex;
    return mutex;
}

void logStoreFailure(char const* operation, char const* detail)
{
    // Without a logger the failure is dropped. Operation "connect" with detail "locked" gives
    // "Store: connect failed: locked"; a null or empty detail leaves out the second colon.
    if (mylb::Logger* log = mylb::Logger::pMe) {
        std::string line = std::string("Store: ") + (operation ? operation : "") + " failed";
        if (detail && *detail)
            line += std::string(": ") + detail;
        log->write(line, mylb::Logger::eol);
    }
}

}  // namespace zu
