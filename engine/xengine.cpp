#include "engine/xengine.h"

#include "engine/baseBoard.h"
#include "engine/baseGame.h"

XEngine* XEngine::pMe = nullptr;

XEngine::XEngine() { pMe = this; }

XEngine::~XEngine()
{
    if (pMe == this)
        pMe = nullptr;
}

void XEngine::setGame(BaseGame* game)
{
    m_game = game;
    if (!game)
        return;
    game->m_pBoard = m_board;
    if (m_board)
        m_board->m_layout = game->m_layout;
}
