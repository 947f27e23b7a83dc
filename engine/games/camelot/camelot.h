// The Camelot family: one class template over the word count of its cell sets.
#pragma once

#include "base/myMessages.h"
#include "engine/baseGame.h"

// N is the number of 64-bit words of the cell sets that hold a position.
template <int N>
class CamelotBase : public BaseGame {
public:
    void onBegin(bool) override {}
};

class Camelot final : public CamelotBase<3> {
public:
    Camelot()
    {
        m_gameCode = 292;
        m_hasRules = false;
        m_rows = 16;
        m_cols = 12;
        m_gameGroup = 15;
        m_name = MSG_GAME_CAMELOT;
        m_levelCount = 5;
    }
};

class Cam final : public CamelotBase<2> {
public:
    Cam()
    {
        m_gameCode = 293;
        m_hasRules = false;
        m_rows = 13;
        m_cols = 7;
        m_gameGroup = 15;
        m_name = MSG_GAME_CAM;
        m_levelCount = 7;
    }
};

class Camette final : public CamelotBase<1> {
public:
    Camette()
    {
        m_gameCode = 295;
        m_hasRules = false;
        m_rows = 7;
        m_cols = 5;
        m_gameGroup = 15;
        m_name = MSG_GAME_CAMETTE;
        m_levelCount = 8;
    }
};

class Chivalry final : public CamelotBase<4> {
public:
    Chivalry()
    {
        m_gameCode = 294;
        m_hasRules = false;
        m_rows = 16;
        m_cols = 14;
        m_gameGroup = 15;
        m_name = MSG_GAME_CHIVALRY;
        m_levelCount = 8;
    }
};

extern Camelot g_camelot;
extern Cam g_cam;
extern Camette g_camette;
extern Chivalry g_Chivalry;
