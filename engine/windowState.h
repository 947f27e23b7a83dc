// The core as the window reads it: the current game, the board model, the engine, and the
// game flags under the names the window's rules use.
#pragma once

#include "engine/baseBoard.h"
#include "engine/baseGame.h"
#include "engine/myEnv.h"
#include "engine/myMenuP.h"
#include "engine/xbase.h"
#include "engine/xengine.h"

namespace zu {

inline XBase* core() { return XBase::me(); }
inline BaseGame* currentGame() { return core() ? core()->getGame() : nullptr; }
inline BaseBoard* coreBoard() { return core() ? core()->m_pBoard : nullptr; }
inline XEngine* coreEngine() { return core() ? &core()->m_engine : nullptr; }
inline GAME_MODE coreMode() { return core() ? core()->m_mode.load() : MODE_PLAY; }
// The computer is searching a move (or an external engine thinks).
inline bool isSearching() { return core() && core()->m_engine.m_thinking.load(); }
// A worker thread may be changing the board, the game or the move history (a computer
// move is searched and played, or an optimiser job plays its games): the GUI thread then
// reads none of them.
inline bool isBoardInUse()
{
    XEngine const* e = core() ? &core()->m_engine : nullptr;
    return e && (e->m_thinking.load() || e->isOptimizing() || e->m_optimMode.load() != 0);
}
inline bool isServerMode(GAME_MODE mode) { return mode >= MODE_SERVER_PUZZLE && mode <= MODE_SERVER_PLAY; }
inline bool isServerGameMode(GAME_MODE mode) { return mode == MODE_SERVER_OBSERVE || mode == MODE_SERVER_PLAY; }
// An in-board text page is shown in place of the board.
inline bool isTextShown() { return !MyMenuP::s_textCode.empty() || !MyMenuP::s_text.empty(); }

// Game flags, as the window names them.
inline bool isPuzzle(BaseGame const* g) { return g && g->m_singlePlayer; }
inline bool hasOpponent(BaseGame const* g) { return g && g->m_computerOpponent; }
inline bool keepsMoveList(BaseGame const* g) { return g && g->m_showMoves; }
inline bool showsFirst(BaseGame const* g) { return g && g->m_showFirst; }
inline bool allowsMoveTable(BaseGame const* g) { return g && g->m_moveListAllowed; }
inline bool canGiveUp(BaseGame const* g) { return g && g->m_giveUpAllowed; }
inline bool hasProperties(BaseGame const* g) { return g && g->m_optionsMenu; }
inline bool showsStrongerSide(BaseGame const* g) { return g && g->m_moveValueShown; }
inline bool offersEngines(BaseGame const* g) { return g && g->m_externalEngines; }
inline int firstHistoryIndex(BaseGame const* g) { return g ? g->m_protectedMoves : 0; }

}  // namespace zu
