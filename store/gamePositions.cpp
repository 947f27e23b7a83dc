/*
 * Looks up how often x won, o won or nobody won after a given position. The overload taking a
 * position string does the query; the one taking a move index first fetches the string from the
 * engine's history, and evaluatePosition writes the live board to one. Counts are zeroed before
 * anything can fail, so an early return leaves zeros.
 */
#include "store/gamePositions.h"

#include "base/myDB.h"
#include "engine/baseBoard.h"
#include "engine/baseGame.h"
#include "engine/xbase.h"
#include "engine/xengine.h"
#include "store/gameArchive.h"
#include "store/zuDB.h"

namespace zu {

void getGamePositions(BaseGame const& game, std::string const& position, int& xWin, int& oWin, int& nullGames)
{
    xWin = oWin = nullGames = 0;
    if (position.empty())
        return;
    StoreSession session(true);
    if (!session)
        return;
    int const variant = getGameVarId(GameVariant::of(game));
    if (!variant)
        return;
    mylb::MyRecordset* rs = session.query(std::string("select xWin, oWin, nullGames from ") + TBL_POSITIONS +
                                              " where game_var_id = ? and board_setup = ?",
                                          {variant, position});
    if (!rs)
        return;
    if (!rs->eof()) {
        xWin = rs->getIntValue(0);
        oWin = rs->getIntValue(1);
        nullGames = rs->getIntValue(2);
    }
    rs->close();
}

void getGamePositions(BaseGame const& game, int index, int& xWin, int& oWin, int& nullGames)
{
    xWin = oWin = nullGames = 0;
    XEngine const* engine = XEngine::pMe;
    // The index must lie below both the move count and the array size, since it goes straight into
    // m_history.
    if (!engine || index < 0 || index >= engine->m_moveCount || index >= XEngine::HISTORY_SIZE)
        return;
    getGamePositions(game, engine->m_history[index].position, xWin, oWin, nullGames);
}

int evaluatePosition(STONE side)
{
    XBase* core = XBase::me();
    if (!core || !core->m_pBoard || !core->getGame())
        return 0;
    std::string position;
    core->m_pBoard->saveToString(position, side);
    int xWin = 0, oWin = 0, draws = 0;
    getGamePositions(*core->getGame(), position, xWin, oWin, draws);
    // Draws are left out: 5 wins for x and 3 for o give 2 for side 0 and -2 otherwise.
    return side == 0 ? xWin - oWin : oWin - xWin;
}

}  // namespace zu
