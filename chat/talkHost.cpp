/*
 * Carries out what the chat asks for directly on the core when no other host is installed. The
 * requests fetch the core, its engine, board or current game at the moment of the call and quietly
 * do nothing when it is absent. Those that return a bool answer false instead, which is also the
 * fixed answer for pages and database work.
 */
#include "chat/talkHost.h"

#include "engine/installed.h"
#include "engine/windowState.h"

namespace zu {

void TalkHost::selectGame(BaseGame& game)
{
    if (XBase* c = core())
        c->setGame(&game);
}

void TalkHost::restart()
{
    if (XEngine* e = coreEngine())
        e->startNewGame();
}

void TalkHost::back()
{
    if (XEngine* e = coreEngine())
        e->back(false, 1);
}

void TalkHost::forward()
{
    if (XEngine* e = coreEngine())
        e->forward(false, 1);
}

void TalkHost::advise()
{
    if (XEngine* e = coreEngine())
        e->advise();
}

void TalkHost::setPlayers(bool firstComputer, bool secondComputer)
{
    if (BaseBoard* b = coreBoard()) {
        b->m_players[0].m_isComputer = firstComputer ? 1 : 0;
        b->m_players[1].m_isComputer = secondComputer ? 1 : 0;
    }
}

void TalkHost::setSound(bool on)
{
    if (XBase* c = core())
        c->m_sound = on;
}

void TalkHost::turnBoard()
{
    if (BaseBoard* b = coreBoard())
        b->setRowStartFromTop(!b->m_rowsFromTop);
}

bool TalkHost::setLevel(int level)
{
    BaseGame* g = currentGame();
    // Levels run from 0 to m_levelCount - 1: with 3 levels, 3 is refused here before the game is
    // asked.
    return g && level >= 0 && level < g->m_levelCount && g->setLevel(level);
}

void TalkHost::help()
{
    if (XBase* c = core())
        c->help();
}

bool TalkHost::showPage(const char*) { return false; }

bool TalkHost::resetDatabase() { return false; }

bool TalkHost::deleteOpenings() { return false; }

bool TalkHost::optimizeForGame(int steps)
{
    XEngine* e = coreEngine();
    if (!e || steps <= 0 || isBoardInUse() || e->isBusy())
        return false;
    // The step count has to be stored before the start, which does not receive it as an argument.
    e->m_optimSteps = steps;
    return e->startOptimization(2);
}

TalkHost& talkHost() { return Installed<TalkHost>::get(); }

void setTalkHost(TalkHost* host) { Installed<TalkHost>::set(host); }

}  // namespace zu
