// The built-in shogi openings: read through the opening-file reader from the resources,
// and every line replayed move by move as legal moves of the game.
#include <gtest/gtest.h>

#include <QFile>

#include <algorithm>
#include <set>

#include "engine/opening.h"
#include "engine/openingFile.h"
#include "shogi_fixture.h"

TEST_F(ShogiGameTest, BuiltInOpeningsAreLegalLines)
{
    shogi->m_openings.clear();
    char const* const name = shogi->m_displayName;
    shogi->m_displayName = "Shogi";
    EXPECT_EQ(zu::openingFileName(*shogi), "shogi.xml");
    shogi->m_displayName = name;
    QFile file(":/resources/shogi.xml");
    ASSERT_TRUE(zu::loadOpeningFromResource(*shogi, &file));
    ASSERT_GE(shogi->m_openings.size(), 8U);

    std::set<std::string> names;
    for (Opening& opening : shogi->m_openings) {
        names.insert(opening.m_name);
        restart();
        opening.load(board(), *shogi);
        const std::size_t tokens =
            1 + static_cast<std::size_t>(std::count(opening.m_moves.begin(), opening.m_moves.end(), ','));
        ASSERT_EQ(opening.m_gameMoves.size(), tokens) << opening.m_name << ": a token does not parse";
        for (GAMEMOVE const& m : opening.m_gameMoves) {
            ASSERT_GE(m.from, 0) << opening.m_name;
            CELL* from = &board().m_cells[m.from];
            // Each book move is a move of the game's own list, with the kind it names.
            shogi::Move move{m.from, m.to, m.type, 0.0};
            ASSERT_EQ(shogi->m_pos.m_type[m.from], from->m_type);
            const std::string text = shogitest::usi(move, from->m_type);
            ASSERT_TRUE(isLegal(text)) << opening.m_name << " " << text << " in " << shogi->sfen();
            ASSERT_EQ(play(text), MOVE_DONE) << opening.m_name << " " << text;
        }
    }
    EXPECT_EQ(names.size(), shogi->m_openings.size());
    shogi->m_openings.clear();
}
