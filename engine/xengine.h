// The move driver and search engine: one instance, held by the application core.
#pragma once

#include "engine/gameMove.h"
#include "engine/zuTypes.h"

class BaseGame;
class BaseBoard;

class XEngine {
public:
    static constexpr int HISTORY_SIZE = 1000;  // records 0 .. 998 are used
    static constexpr int MAX_MOVES = 4000;

    XEngine();
    ~XEngine();
    XEngine(XEngine const&) = delete;
    XEngine& operator=(XEngine const&) = delete;

    static XEngine* pMe;

    // Binds the current game: its board link and the board's layout kind follow.
    void setGame(BaseGame* game);

    int m_searchLevel = 20;
    int m_moveIndex = 0;  // moves played in the current position: the next history record
    int m_moveCount = 0;  // valid history records
    STONE m_side = 0;     // side to move
    BaseGame* m_game = nullptr;
    BaseBoard* m_board = nullptr;
    GAMEMOVE m_moves[MAX_MOVES];
    XMoveH m_history[HISTORY_SIZE];
};
