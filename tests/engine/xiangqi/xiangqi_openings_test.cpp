// The built-in xiangqi openings: read through the opening-file reader from the resources,
// and every line replayed move by move as legal moves of the game.
#include <gtest/gtest.h>

#include <QFile>

#include <algorithm>
#include <set>

#include "engine/opening.h"
#include "engine/openingFile.h"
#include "xiangqi_fixture.h"

// Loads the openings from the resource into an emptied list, parses each into moves and plays them
// on the board from the start position. A line passes only if every token parses and every move is
// accepted without ending the game.
TEST_F(XiangqiTest, BuiltInOpeningsAreTenLegalLines)
{
    game->m_openings.clear();
    char const* const name = game->m_displayName;
    // The file name is derived from the display name, so a fixed name is set for this check and
    // the game's own put back.
    game->m_displayName = "Xiangqi";
    EXPECT_EQ(zu::openingFileName(*game), "xiangqi.xml");
    game->m_displayName = name;
    QFile file(":/resources/xiangqi.xml");
    ASSERT_TRUE(zu::loadOpeningFromResource(*game, &file));
    ASSERT_EQ(game->m_openings.size(), 10u);

    // Sets drop duplicates, so a repeated name or line would leave fewer than ten.
    std::set<std::string> names, lines;
    for (Opening& opening : game->m_openings) {
        names.insert(opening.m_name);
        lines.insert(opening.m_moves);
        opening.load(board(), *game);
        const std::size_t tokens =
            1 + static_cast<std::size_t>(std::count(opening.m_moves.begin(), opening.m_moves.end(), ','));
        ASSERT_EQ(opening.m_gameMoves.size(), tokens) << opening.m_name << ": a token does not parse";
        setFEN("rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR w");
        for (GAMEMOVE const& m : opening.m_gameMoves) {
            const std::string text = xqtest::nameOf(m.from) + "-" + xqtest::nameOf(m.to);
            ASSERT_EQ(play(text), MOVE_DONE) << opening.m_name << " " << text << " in " << game->fen();
        }
    }
    EXPECT_EQ(names.size(), 10u);
    EXPECT_EQ(lines.size(), 10u);
    game->m_openings.clear();
    game->m_openingsLoaded = false;
}
