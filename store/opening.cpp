/*
 * Keeps the opening book of a game variant in a database table and loads it into the game's own
 * list. Rows are tied to a variant id, looked up from the game, while single openings are changed
 * or deleted by their opening id. Each write to the table stands between beginWrite and endWrite,
 * and objects in memory are changed only after the database has accepted the change.
 */
#include "store/opening.h"

#include <mutex>

#include "base/myDB.h"
#include "base/myString.h"
#include "engine/baseBoard.h"
#include "engine/baseGame.h"
#include "engine/xengine.h"
#include "store/gameArchive.h"
#include "store/zuDB.h"

namespace zu {

namespace {

std::string const kOpenings = TBL_OPENINGS;

// Clears the game's two pointers to openings, so that they can't outlive the list entries when the
// list is emptied.
void forgetOpenings(BaseGame& game)
{
    game.m_openingInUse = nullptr;
    game.m_lastOpening = nullptr;
}

}  // namespace

bool loadOpenings(BaseGame& game)
{
    if (!game.hasOpeningBook())
        return false;
    StoreSession session(false);
    // A list that already has entries is kept, even when the session could not be opened; this
    // also prevents a second call from adding every opening twice.
    if (!game.m_openings.empty())
        return true;
    if (!session)
        return false;
    int const variant = getGameVarId(GameVariant::of(game));
    if (!variant)
        return false;
    mylb::MyRecordset* rs = session.query("select opening_id, [name], moves, xWin, oWin, nGames, notation from " +
                                              kOpenings + " where game_var_id = ? and active = 1 order by [name]",
                                          {variant});
    if (!rs)
        return false;
    for (; !rs->eof(); rs->moveNext())
        Opening(game, rs->getStrValue(1), rs->getStrValue(2), rs->getIntValue(0), rs->getIntValue(5),
                rs->getIntValue(3), rs->getIntValue(4), rs->getIntValue(6));
    rs->close();
    return true;
}

int saveOpenings(BaseGame const& game, Opening const& opening)
{
    StoreSession session(false);
    if (!session) {
        logStoreFailure("saveOpenings", "the database cannot be opened");
        return 0;
    }
    if (opening.m_name.empty() || opening.m_moves.empty()) {
        logStoreFailure("saveOpenings", "an opening needs a name and moves");
        return 0;
    }
    // The transaction spans the duplicate check, a variant row that may be added, the choice of
    // the id and the insert. Only the last line commits, so every earlier return leaves without a
    // commit.
    StoreTransaction tx(session);
    if (session.failed())
        return 0;
    GameVariant const v = GameVariant::of(game);
    int variant = getGameVarId(v);
    if (variant) {
        // An opening is a duplicate by its moves, whatever its name. A variant not yet in the
        // store can't have one, so the other branch doesn't check.
        if (session.hasRow("select 1 from " + kOpenings + " where game_var_id = ? and moves = ?",
                           {variant, opening.m_moves}))
            return 0;
    } else {
        variant = addGameVar(v);
    }
    if (!variant || session.failed())
        return 0;
    // The new id is one above the highest: after 41 comes 42. As `last` is at least 0 here, ids
    // start at 1 and 0 stays free to mean that nothing was saved.
    int const last = session.intField("select max(opening_id) from " + kOpenings, {}, -1);
    if (last < 0)
        return 0;
    session.db().beginWrite();
    session.exec("insert into " + kOpenings +
                     " (opening_id, game_var_id, [name], moves, notation) values (?, ?, ?, ?, ?)",
                 {last + 1, variant, opening.m_name, opening.m_moves, opening.m_notation});
    session.db().endWrite();
    return tx.commit() ? last + 1 : 0;
}

bool updateOpening(Opening const& opening)
{
    StoreSession session(false);
    if (!session)
        return false;
    session.db().beginWrite();
    bool const ok = session.exec("update " + kOpenings + " set xWin = ?, oWin = ? where opening_id = ?",
                                 {opening.m_xWin, opening.m_oWin, opening.m_id});
    session.db().endWrite();
    return ok;
}

bool renameOpening(Opening& opening, char const* name)
{
    std::string const newName = name ? name : "";
    StoreSession session(false);
    if (!session || newName.empty())
        return false;
    session.db().beginWrite();
    bool const ok =
        session.exec("update " + kOpenings + " set [name] = ? where opening_id = ?", {newName, opening.m_id});
    session.db().endWrite();
    // The name in memory follows only a successful update, so after a failure it still matches the
    // stored one.
    if (ok)
        opening.m_name = newName;
    return ok;
}

// Removes the stored row only; the object passed in and the game's list stay as they are.
bool deleteOpening(Opening const& opening)
{
    StoreSession session(false);
    if (!session)
        return false;
    session.db().beginWrite();
    bool const ok = session.exec("delete from " + kOpenings + " where opening_id = ?", {opening.m_id});
    session.db().endWrite();
    return ok;
}

bool deleteOpening(BaseGame& game)
{
    StoreSession session(false);
    if (!session)
        return false;
    int const variant = getGameVarId(GameVariant::of(game));
    if (!variant)
        return false;
    session.db().beginWrite();
    bool const ok = session.exec("delete from " + kOpenings + " where game_var_id = ?", {variant});
    session.db().endWrite();
    // When the delete fails, the list in memory is kept too, so the game goes on with the openings
    // it had.
    if (!ok)
        return false;
    forgetOpenings(game);
    while (!game.m_openings.empty())
        game.m_openings.pop_back();
    return true;
}

}  // namespace zu
