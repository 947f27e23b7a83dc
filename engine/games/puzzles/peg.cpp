/*
 * Gives the inert puzzle its game code and clears its rules flag.
 */
#include "engine/games/puzzles/peg.h"

Peg::Peg()
{
    m_gameCode = 249;
    m_hasRules = false;
}
