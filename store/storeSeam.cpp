/*
 * Puts the store's free functions behind the framework's GameStore interface. The overrides hand
 * their arguments on unchanged and keep no state of their own, so locking, opening and failure
 * handling stay in the functions they call. installGameStore() registers the single adapter
 * object.
 */
#include "store/storeSeam.h"

#include "engine/gameStore.h"
#include "store/attributes.h"
#include "store/gameArchive.h"
#include "store/gameEA.h"
#include "store/gamePositions.h"
#include "store/opening.h"
#include "store/zuDB.h"

namespace zu {

namespace {

class SqliteStore final : public GameStore {
public:
    // The zu:: prefix matters here and below: inside the class the bare name finds the member
    // first, so connect(readOnly) would call itself without end.
    bool connect(bool readOnly) override { return zu::connect(readOnly); }
    void disconnect() override { zu::disconnect(); }
    bool isConnected() override { return getXDB()->isConnected(); }
    void saveAttributes(BaseGame const* game) override { zu::saveAttributes(game); }
    void saveCurrentGame(BaseGame const* game) override { zu::saveCurrentGame(game); }
    StoredSettings readAttributes() override { return zu::readAttributes(); }
    BaseGame* setCurrentGame() override { return zu::setCurrentGame(); }
    void saveGameAttr(BaseGame const* game, char const* name, char const* value) override
    {
        zu::saveGameAttr(game, name, value);
    }
    bool saveEndedGame(BaseGame const& game, GAME_RESULT result, int first, int second, WIN_PLAYER win) override
    {
        return zu::saveEndedGame(game, result, first, second, win);
    }
    bool updateOpening(Opening const& opening) override { return zu::updateOpening(opening); }
    bool loadOpenings(BaseGame& game) override { return zu::loadOpenings(game); }
    int saveOpenings(BaseGame const& game, Opening const& opening) override { return zu::saveOpenings(game, opening); }
    bool loadGameEA(BaseGame& game) override { return zu::loadGameEA(game); }
    bool saveGameEA(BaseGame const& game) override { return zu::saveGameEA(game); }
    int evaluatePosition(STONE side) override { return zu::evaluatePosition(side); }
    void saveSudoku(char const* puzzle, char const* solution, int freeCells) override
    {
        zu::saveSudoku(puzzle, solution, freeCells);
    }
};

}  // namespace

void installGameStore()
{
    // Built on the first call, so this also works while other statics are still being initialized,
    // which is when zuDB.cpp calls it. The address stays valid after the return, and a repeated
    // call registers the same object.
    static SqliteStore store;
    setGameStore(&store);
}

}  // namespace zu
