// The world of the store dialogs' tests: a fresh "x.db" with the whole schema in a temp
// folder (the store fixture), an application object that records and answers the boxes,
// the core with a small m,n,k game as the current game, and an environment that records
// repaints.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/baseBoard.h"
#include "engine/baseGame.h"
#include "engine/myEnv.h"
#include "engine/xbase.h"
#include "engine/xengine.h"
#include "store/gameArchive.h"
#include "store/storeFixture.h"
#include "support/mnkGame.h"
#include "support/recordingAppl.h"
#include "support/recordingEnv.h"

namespace dialogtest {

// The core of this test binary: the program's own when it is linked in, else one made here
// that lives as long as the process (as the program's does).
inline XBase& core()
{
    if (!XBase::me())
        new XBase;
    XBase& c = *XBase::me();
    if (!c.m_pBoard)
        c.setBoard(new BaseBoard);
    return c;
}

// Makes a game the current one on the core's board, persons on both sides and the engine
// idle; puts the previous game and the players back afterwards.
class CurrentGame {
public:
    explicit CurrentGame(BaseGame& game) : m_previous(core().getGame())
    {
        XEngine& e = core().m_engine;
        m_animate = e.m_animate.exchange(false);
        e.m_side = 0;
        e.m_moveIndex = e.m_moveCount = 0;
        e.m_endHandling = true;
        e.m_computerDue = false;
        e.m_thinking = false;
        for (int i = 0; i < 2; ++i) {
            m_kinds[i] = board().m_players[i].m_isComputer;
            board().m_players[i].m_isComputer = 0;
        }
        use(game);
    }
    ~CurrentGame()
    {
        XEngine& e = core().m_engine;
        e.m_animate = m_animate;
        e.m_moveIndex = e.m_moveCount = 0;
        e.m_side = 0;
        for (int i = 0; i < 2; ++i)
            board().m_players[i].m_isComputer = m_kinds[i];
        board().resetAnimation();
        core().setMode(MODE_PLAY);
        core().setGame(m_previous);
        if (m_previous)
            board().initBoard(*m_previous);
    }
    CurrentGame(CurrentGame const&) = delete;
    CurrentGame& operator=(CurrentGame const&) = delete;

    static void use(BaseGame& game)
    {
        core().setGame(&game);
        board().initBoard(game);
        core().m_engine.startNewGame();
    }
    static BaseBoard& board() { return *core().m_pBoard; }

private:
    BaseGame* m_previous;
    bool m_animate = true;
    int m_kinds[2] = {0, 0};
};

class DialogTest : public storetest::StoreTest {
protected:
    void SetUp() override
    {
        // First: the application object brings the log writer the store fixture then uses.
        if (!mylb::MyApplBase::_current)
            m_ownAppl = std::make_unique<RecordingAppl>();
        StoreTest::SetUp();
        m_appl = dynamic_cast<RecordingAppl*>(mylb::MyApplBase::_current);
        ASSERT_NE(m_appl, nullptr) << "the boxes must be answered by a recording application";
        m_appl->boxes.clear();
        m_appl->answers.clear();
        m_appl->inputs.clear();
        m_appl->textInputs.clear();
        m_appl->defaultAnswer = false;
        m_previousEnv = MyEnv::pMe;
        m_env = std::make_unique<RecordingEnv>();
        m_game = std::make_unique<MnkGame>(3, 3, 3);
        m_current = std::make_unique<CurrentGame>(*m_game);
    }
    void TearDown() override
    {
        m_current.reset();
        m_game.reset();
        m_env.reset();
        MyEnv::pMe = m_previousEnv;
        StoreTest::TearDown();
        m_ownAppl.reset();
    }

    XBase& core() { return dialogtest::core(); }
    XEngine& engine() { return core().m_engine; }
    BaseBoard& board() { return CurrentGame::board(); }
    STONE stoneAt(char const* name)
    {
        XMove m;
        board().fromString(name, 0, m);
        return board().m_cells[m.to].m_stone;
    }
    // Plays moves on the current game as a user's game would have them.
    void play(std::string const& moves)
    {
        core().movesFromString(moves, "", "", 0, true);
        ASSERT_EQ(m_appl->m_lastError, "") << moves;
    }
    // Archives the current game as it stands on the board.
    bool archive(int result, char const* first = "You", char const* second = "Computer", char const* comment = "")
    {
        m_game->saveGame();
        return zu::saveGameInArchive(*m_game, result, first, second, comment);
    }
    std::vector<RecordingAppl::Box> const& boxes() const { return m_appl->boxes; }

    std::unique_ptr<RecordingAppl> m_ownAppl;
    RecordingAppl* m_appl = nullptr;
    MyEnv* m_previousEnv = nullptr;
    std::unique_ptr<RecordingEnv> m_env;
    std::unique_ptr<MnkGame> m_game;
    std::unique_ptr<CurrentGame> m_current;
};

}  // namespace dialogtest
