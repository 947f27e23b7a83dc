#include "engine/xbase.h"

#include <cstdlib>
#include <ctime>

#include <QString>

#include "engine/baseBoard.h"
#include "engine/baseGame.h"
#include "engine/myEnv.h"

XBase* XBase::s_me = nullptr;
XBase* g_pZUBase = nullptr;

XBase::XBase()
{
    s_me = this;
    g_pZUBase = this;
    m_pGames = BaseGame::m_pGames;
    for (int group = 9; group <= 13; ++group)
        m_categories[group].setParent(&m_categories[4]);
    m_categories[15].setParent(&m_categories[5]);
    MyMenuP::s_agent = this;
    m_menuMain.m_kind = 1;
    m_menuHelp.m_kind = 3;
    m_menuPlayers.m_kind = 4;
    m_menuSetup.m_kind = 5;
    std::srand(static_cast<unsigned>(std::time(nullptr)));
}

XBase::~XBase()
{
    if (MyMenuP::s_agent == this)
        MyMenuP::s_agent = nullptr;
    if (s_me == this)
        s_me = nullptr;
    if (g_pZUBase == this)
        g_pZUBase = nullptr;
}

XBase* XBase::me() { return s_me; }

void XBase::runSelectStoneDialog()
{
    if (m_windowAgent)
        m_windowAgent->runSelectStoneDialog();
}

void XBase::help()
{
    if (m_windowAgent)
        m_windowAgent->help();
}

void XBase::showEV()
{
    if (m_windowAgent)
        m_windowAgent->showEV();
}

void XBase::setBoard(BaseBoard* board)
{
    m_pBoard = board;
    m_engine.m_board = board;
    if (m_pGame)
        m_pGame->m_pBoard = board;
}

void XBase::setGame(BaseGame* game)
{
    if (game == m_pGame)
        return;
    m_pGame = game;
    m_engine.setGame(game);
    if (game && m_pEnv)
        m_pEnv->onNewGame(game);
}

void XBase::setMode(GAME_MODE mode)
{
    if (m_mode.exchange(mode) == mode)
        return;
    if (m_pEnv)
        m_pEnv->onNewMode(mode);
}

void XBase::sound(xSound code)
{
    if (m_sound && m_pEnv)
        m_pEnv->onSound(code);
}

BaseGame* XBase::getGame(GAME_CODE code) const
{
    for (int i = 0; m_pGames && m_pGames[i]; ++i)
        if (m_pGames[i]->m_gameCode == code)
            return m_pGames[i];
    return nullptr;
}

BaseGame* XBase::getGameForPDN(PDN_GAME_TYPE type) const
{
    for (int i = 0; m_pGames && m_pGames[i]; ++i)
        if (m_pGames[i]->m_pdnGameType == type)
            return m_pGames[i];
    return nullptr;
}

BaseGame* XBase::getGameForName(char const* name) const
{
    if (!name)
        return nullptr;
    const QString wanted = QString::fromUtf8(name);
    for (int i = 0; m_pGames && m_pGames[i]; ++i)
        if (wanted.compare(QString::fromUtf8(m_pGames[i]->m_displayName), Qt::CaseInsensitive) == 0)
            return m_pGames[i];
    return nullptr;
}

bool XBase::setGameForCode(GAME_CODE code)
{
    BaseGame* game = getGame(code);
    if (!game)
        return false;
    setGame(game);
    return true;
}

bool XBase::setGameForName(char const* name)
{
    BaseGame* game = getGameForName(name);
    if (!game)
        return false;
    setGame(game);
    return true;
}
