// The program's long-lived objects, built by static construction in this one translation
// unit so that their order is fixed: the position keys first (drawn before anything seeds
// the random generator), the transposition-table handle (its tables are allocated on first
// use), the stand-in environment, then the application object with its games and the
// board, and after it the four Camelot-family games. Each game registers itself when built,
// so BaseGame::m_pGames lists every game in exactly this order.
#include "engine/hashKeys.h"
#include "engine/myEnv.h"
#include "engine/transposition.h"
#include "engine/zu.h"

MyHashKeys g_myHashKeys;
MyTranspositionTable g_myTranspositionTable;
zu::HeadlessEnv g_headlessEnv;
ZU g_ZU;
