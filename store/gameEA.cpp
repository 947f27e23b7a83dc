/*
 * Loads and stores a game's evaluation weights, two values per attribute, in rows keyed by variant
 * and by the attribute's index in m_vecEAttributes. Loading overwrites just the entries it finds
 * rows for, while saving updates or inserts a row per index under one VariantWrite. Since the
 * index is the key, reordering the list would give stored values to other attributes.
 */
#include "store/gameEA.h"

#include <sstream>
#include <string>

#include "base/myDB.h"
#include "engine/baseGame.h"
#include "store/gameArchive.h"
#include "store/variantWrite.h"
#include "store/zuDB.h"

namespace zu {

namespace {

// A weight as the stream's default form writes it (six significant digits), so that a
// stored weight reads back as the text it was written as.
double sixDigits(double value)
{
    // For example 0.12345678 becomes the text 0.123457 and is returned as that number.
    std::ostringstream out;
    out << value;
    return std::stod(out.str());
}

std::string const kEA = TBL_GAME_EA;

}  // namespace

bool loadGameEA(BaseGame& game)
{
    StoreSession session(true);
    if (!session)
        return false;
    int const variant = getGameVarId(GameVariant::of(game));
    // Nothing stored yet is no failure: the game keeps its present values and the answer is true,
    // unless the lookup failed.
    if (!variant)
        return !session.failed();
    mylb::MyRecordset* rs =
        session.query("select ea_index, value_0, value_1 from " + kEA + " where game_var_id = ?", {variant});
    if (!rs)
        return false;
    int const n = static_cast<int>(game.m_vecEAttributes.size());
    for (; !rs->eof(); rs->moveNext()) {
        int const i = rs->getIntValue(0);
        if (i < 0 || i >= n)
            continue;
        game.m_vecEAttributes[static_cast<std::size_t>(i)].m_value[0] = rs->getDoubleValue(1);
        game.m_vecEAttributes[static_cast<std::size_t>(i)].m_value[1] = rs->getDoubleValue(2);
    }
    rs->close();
    return true;
}

bool saveGameEA(BaseGame const& game)
{
    VariantWrite w("saveGameEA", game);
    if (!w)
        return false;
    StoreSession& session = w.session();
    int const variant = w.variant();
    session.db().beginWrite();
    // Stops at the first failed statement; endWrite after the loop is still reached.
    for (std::size_t i = 0; i < game.m_vecEAttributes.size() && !session.failed(); ++i) {
        EvalAttribute const& a = game.m_vecEAttributes[i];
        int const index = static_cast<int>(i);
        double const v0 = sixDigits(a.m_value[0]);
        double const v1 = sixDigits(a.m_value[1]);
        if (session.hasRow("select 1 from " + kEA + " where game_var_id = ? and ea_index = ?", {variant, index}))
            session.exec("update " + kEA + " set value_0 = ?, value_1 = ? where game_var_id = ? and ea_index = ?",
                         {v0, v1, variant, index});
        else
            session.exec("insert into " + kEA +
                             " (game_var_id, ea_index, name, value_0, value_1) values (?, ?, ?, ?, ?)",
                         {variant, index, a.m_name, v0, v1});
    }
    session.db().endWrite();
    // The statements' own results are not tested above, so this is where a failure in the loop
    // shows.
    if (!w.commit()) {
        logStoreFailure("saveGameEA", "the weights were not stored");
        return false;
    }
    return true;
}

}  // namespace zu
