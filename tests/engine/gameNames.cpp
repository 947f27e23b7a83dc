// The games carry the names start-up gives them from the first test on, as in the program:
// a menu or a text one test builds shows them, whichever test ran before.
#include <gtest/gtest.h>

#include "base/myMessages.h"
#include "engine/baseGame.h"

namespace {

class GameNames : public ::testing::Environment {
public:
    void SetUp() override
    {
        mylb::loadMessages();
        for (int i = 0; BaseGame::m_pGames[i]; ++i)
            BaseGame::m_pGames[i]->m_displayName = mylb::getMessage(BaseGame::m_pGames[i]->m_name);
    }
};

::testing::Environment* const s_names = ::testing::AddGlobalTestEnvironment(new GameNames);

}  // namespace
