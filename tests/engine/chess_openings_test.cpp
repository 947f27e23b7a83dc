// The built-in chess openings: read through the opening-file reader from the resources,
// and every line replayed move by move as legal moves of the game.
#include <gtest/gtest.h>

#include <QFile>

#include <algorithm>
#include <set>
#include <string>

#include "chess_game_fixture.h"
#include "engine/opening.h"
#include "engine/openingFile.h"

TEST_F(ChessGameTest, BuiltInOpeningsAreTwentyLegalLines)
{
    chess->m_openings.clear();
    // The core names the game "Chess" at start-up, which gives this file name.
    char const* const name = chess->m_displayName;
    chess->m_displayName = "Chess";
    EXPECT_EQ(zu::openingFileName(*chess), "chess.xml");
    chess->m_displayName = name;
    QFile file(":/resources/chess.xml");
    ASSERT_TRUE(zu::loadOpeningFromResource(*chess, &file));
    ASSERT_EQ(chess->m_openings.size(), 20U);

    std::set<std::string> names, lines;
    for (Opening& opening : chess->m_openings) {
        names.insert(opening.m_name);
        lines.insert(opening.m_moves);
        EXPECT_TRUE(opening.m_goodForX && opening.m_goodForO) << opening.m_name;
        opening.load(board(), *chess);
        const std::size_t tokens =
            1 + static_cast<std::size_t>(std::count(opening.m_moves.begin(), opening.m_moves.end(), ','));
        ASSERT_EQ(opening.m_gameMoves.size(), tokens) << opening.m_name << ": a token does not parse";
        ASSERT_GE(tokens, 6U) << opening.m_name;

        chess->onBegin(false);
        engine().m_side = 0;
        engine().m_moveIndex = engine().m_moveCount = 0;
        for (GAMEMOVE const& m : opening.m_gameMoves) {
            const std::string text = std::string(chess::SQUARENAME[m.from]) + chess::SQUARENAME[m.to];
            ASSERT_EQ(play(text), MOVE_DONE) << opening.m_name << " " << text << " in " << chess->fen();
        }
    }
    EXPECT_EQ(names.size(), 20U);
    EXPECT_EQ(lines.size(), 20U);
    chess->m_openings.clear();
}
