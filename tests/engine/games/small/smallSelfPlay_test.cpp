// The computer plays each small game against itself at levels 1 and 2 until the game ends
// by its rules: every search leaves the whole position as it found it, and every move
// played is one the game's own generator lists.
#include <gtest/gtest.h>

#include <cstdio>

#include "engine/zu.h"
#include "smallGames.h"

namespace {

// Plays each listed game by computer against itself and gathers the end code and move count of
// each run, so that one final loop can check and print them by name. The play template puts the
// game on the board with a GameScope and hands over to selfPlay, which compares the position
// around every search. A record callback supplies state a game keeps outside the cells, so that it
// is compared too. Options are set on the shared game objects before a run and put back after it.
struct Played {
    MoveCode code = MOVE_REJECTED;
    int moves = 0;
};

template <class Game> Played play(Game& game, int level, std::function<std::vector<int>()> record)
{
    small::GameScope scope(game);
    Played p;
    p.code = small::selfPlay(game, level, record, &p.moves);
    // A draw is let through without m_gameOver because selfPlay also returns MOVE_DRAWN when its
    // limit of HISTORY_SIZE moves runs out.
    EXPECT_TRUE(game.m_gameOver || p.code == MOVE_DRAWN) << game.className();
    return p;
}

}  // namespace

class SmallGamesSelfPlay : public ::testing::TestWithParam<int> {};

TEST_P(SmallGamesSelfPlay, EveryGamePlaysToALegalEnd)
{
    const int level = GetParam();
    // With an empty record the comparison still covers the cells, the change stack, the engine's
    // turn state and the hash key.
    auto none = [] { return std::vector<int>(); };
    struct Row {
        char const* name;
        Played played;
    };
    std::vector<Row> rows;
    rows.push_back({"Barrier", play(g_ZU.m_barrier, level, [] { return g_ZU.m_barrier.record(); })});
    g_ZU.m_barrier.setSubCode(0);
    rows.push_back({"Barrier, jumps on", play(g_ZU.m_barrier, level, [] { return g_ZU.m_barrier.record(); })});
    // The scope inside play gives back the 0 it found, so 6 has to be set here explicitly.
    g_ZU.m_barrier.setSubCode(6);
    rows.push_back({"Clobber", play(g_ZU.m_clobber, level, none)});
    g_ZU.m_clobber.setSubCode(Clobber::FACE_OFF | Clobber::CANNIBAL);
    g_ZU.m_clobber.setSizes(5, 5);
    rows.push_back({"Clobber, cannibal face-off 5x5", play(g_ZU.m_clobber, level, none)});
    g_ZU.m_clobber.setSubCode(0);
    g_ZU.m_clobber.setSizes(8, 8);
    rows.push_back({"Cavalieri", play(g_ZU.m_cavalieriAllAssalto, level, none)});
    rows.push_back({"Zonesh", play(g_ZU.m_zonesh, level, none)});
    // The piece sets are kept beside the cells, so a search that restored only the board would be
    // caught through this record.
    rows.push_back({"Entropy", play(g_ZU.m_entropy, level, [] {
                        return std::vector<int>{int(g_ZU.m_entropy.pieces(0)), int(g_ZU.m_entropy.pieces(1))};
                    })});
    rows.push_back(
        {"Blue Nile", play(g_ZU.m_bluenile, level, [] { return std::vector<int>{g_ZU.m_bluenile.lastCell()}; })});
    rows.push_back({"Cats and dogs", play(g_ZU.m_catsDogs, level, none)});
    for (Row const& r : rows) {
        // A run broken off by a failure returns MOVE_REJECTED or a code of a game still going on,
        // and is reported here under its name.
        EXPECT_TRUE(r.played.code == MOVE_WON || r.played.code == MOVE_LOST || r.played.code == MOVE_DRAWN)
            << r.name << " ended with " << r.played.code;
        std::printf("level %d %-32s %4d moves, end %d\n", level, r.name, r.played.moves, r.played.code);
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, SmallGamesSelfPlay, ::testing::Values(1, 2));
