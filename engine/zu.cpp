/*
 * Publishes the application object through a static pointer and binds its board.
 */
#include "engine/zu.h"

ZU* ZU::s_pZU = nullptr;

ZU::ZU()
{
    setBoard(&m_board);
    s_pZU = this;
}

ZU::~ZU()
{
    if (s_pZU == this)
        s_pZU = nullptr;
}
