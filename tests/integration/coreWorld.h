// The application object started as the program starts it, once per test process, on a
// database of its own; and a recording environment bound to it for the length of a test.
#pragma once

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <string>

#include "base/myMessages.h"
#include "engine/baseBoard.h"
#include "engine/baseGame.h"
#include "engine/myMenuP.h"
#include "engine/zu.h"
#include "store/storeFixture.h"
#include "store/zuDB.h"
#include "support/recordingAppl.h"
#include "support/recordingEnv.h"
#include "support/sqliteProbe.h"
#include "support/testenv.h"

namespace coretest {

// A game of placements on a small square board: a move puts a stone of the side to move
// on a free cell (and empties its source). Registered while it lives; never left current
// when it goes.
class PlacementGame : public BaseGame {
public:
    explicit PlacementGame(GAME_CODE code = 9100, int rows = 6, int cols = 6)
    {
        m_gameCode = code;
        m_rows = rows;
        m_cols = cols;
        m_notation = NOTATION_ALGEBRAIC;
        m_moveKind = MOVES_EITHER;
        m_levelCount = 4;
        m_displayName = "Placement";
    }
    // A game that goes away is not left current.
    ~PlacementGame() override
    {
        if (g_ZU.getGame() == this)
            g_ZU.setGame(BaseGame::m_pGames[0] != this ? BaseGame::m_pGames[0] : nullptr);
        if (MyMenuP::s_selected == &m_gameMenu) {
            MyMenuP::s_selected = nullptr;
            MyMenuP::s_selectedMenu = nullptr;
        }
        if (MyMenuP::s_me == &m_gameMenu)
            MyMenuP::s_me = &g_ZU.m_menuMain;
    }
    void onBegin(bool) override {}
    bool isValidMove(CELL* to, CELL*) override { return to && to->m_stone == STONE_FREE; }
    MoveCode onMove(MOVE_TYPE type, CELL* to, CELL* from) override
    {
        if (!to || to->m_stone != STONE_FREE || !m_pBoard)
            return MOVE_REJECTED;
        if (type == MOVE_CLASSIFY || type == MOVE_SEARCH) {
            m_pBoard->toStack(to);
            if (from)
                m_pBoard->toStack(from);
        }
        to->m_stone = XEngine::pMe ? XEngine::pMe->m_side : STONE_X;
        if (from)
            from->m_stone = STONE_FREE;
        return MOVE_DONE;
    }
};

using zutest::dbValue;

// Runs the core's start-up once; the store is left without a path afterwards.
inline void startCore()
{
    static bool started = false;
    if (started)
        return;
    started = true;
    mylb::loadMessages();
    const std::string db = zuvelTestHome().toStdString() + "/start-x.db";
    zutest::createEmptyDatabase(db);
    zu::setPathToDB(db.c_str());
    zu::createAllTables(1);
    g_ZU.start();
    zu::setPathToDB("");
}

// The started core with a recording environment; the first game is current again at the
// start of every test.
class CoreTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        startCore();
        zu::setPathToDB("");
        g_ZU.setGame(BaseGame::m_pGames[0]);
        g_ZU.m_engine.startNewGame();
        g_ZU.m_mode = MODE_PLAY;
        g_ZU.m_menuType = 0;
        MyMenuP::s_me = &g_ZU.m_menuMain;
        m_previousEnv = g_ZU.m_pEnv;
        g_ZU.m_pEnv = &env;
    }
    void TearDown() override
    {
        g_ZU.m_pEnv = m_previousEnv;
        g_ZU.m_sound = false;
        // A person plays side 0 and the computer side 1, both without names.
        for (int side = 0; side < 2; ++side) {
            g_ZU.m_pBoard->m_players[side].m_isComputer = side;
            g_ZU.m_pBoard->m_players[side].m_name.clear();
        }
    }

    BaseBoard& board() { return *g_ZU.m_pBoard; }

    // Gives every item of the menu a place and clicks the first item with that code: a
    // press, then a release.
    int click(MyMenuP& menu, int code, bool again = false)
    {
        MyMenuP::s_me = &menu;
        if (!again)
            menu.m_clicked = nullptr;
        for (int i = 0; i < menu.m_count; ++i) {
            MenuItem& item = menu.m_items[i];
            item.m_x = 10;
            item.m_y = 10 + 40 * i;
            item.m_w = 100;
            item.m_h = 30;
        }
        MenuItem* item = menu.getItemByCode(code);
        EXPECT_NE(item, nullptr) << code;
        if (!item)
            return 0;
        const int x = item->m_x + 5, y = item->m_y + 5;
        sg::onMenuSelect(x, y);
        return g_ZU.onClick(x, y);
    }

    RecordingEnv env;
    MyEnv* m_previousEnv = nullptr;
};

// A core test that writes and reads game files: an application base that records its boxes,
// a folder of the test's own (named after `folder`), and the position and the move text of
// the game on the board.
class FileTest : public CoreTest {
protected:
    explicit FileTest(char const* folder) : m_dir(zuvelTestHome() + "/" + folder + "-XXXXXX") {}
    void SetUp() override
    {
        CoreTest::SetUp();
        m_appl.init();
        ASSERT_TRUE(m_dir.isValid());
    }

    std::string path(char const* name) const { return (m_dir.path() + "/" + name).toStdString(); }
    std::string position()
    {
        std::string p;
        board().saveToString(p, g_ZU.m_engine.m_side);
        return p;
    }
    std::string moveText()
    {
        std::string m;
        g_ZU.movesToString(m);
        return m;
    }

    RecordingAppl m_appl;
    QTemporaryDir m_dir;
};

}  // namespace coretest
