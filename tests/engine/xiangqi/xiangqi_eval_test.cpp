// The xiangqi evaluation, read through its weights: raising a weight by one changes the
// score by the number of times its feature counts, seen from the side asked.
#include <gtest/gtest.h>

#include <cctype>
#include <sstream>

#include "xiangqi_fixture.h"

namespace {

class XiangqiEvalTest : public XiangqiTest {
protected:
    void TearDown() override
    {
        game->setDefaultEvaluationValues(-1);
        game->setEV(0);
        XiangqiTest::TearDown();
    }
    int weight(char const* name)
    {
        for (std::size_t i = 0; i < game->m_vecEAttributes.size(); ++i)
            if (game->m_vecEAttributes[i].m_name == name)
                return static_cast<int>(i);
        ADD_FAILURE() << "no weight " << name;
        return 0;
    }
    // How much the score for `me` grows when the weight grows by one.
    double slope(char const* name, STONE me)
    {
        const int w = weight(name);
        EvalAttribute& a = game->m_vecEAttributes[w];
        const double base = a.m_value[0];
        game->setEV(0);
        const double before = game->eval(me, me ^ 1);
        a.m_value[0] = base + 1;
        game->setEV(0);
        const double after = game->eval(me, me ^ 1);
        a.m_value[0] = base;
        game->setEV(0);
        return after - before;
    }
};

}  // namespace

TEST_F(XiangqiEvalTest, TheTwelveWeightsAreRegisteredWithTheirDefaults)
{
    const std::pair<char const*, double> defaults[] = {
        {"Material - phase 1", 30}, {"Material - phase 2", 40}, {"Material - phase 3", 50}, {"Cannon against king", 20},
        {"Linked cannons", 5},      {"Horse/Cannon", 10},       {"Linked horses", 5},       {"Horse blocker", 50},
        {"Horse mobility", 10},     {"Cannon mobility", 2},     {"Chariot mobility", 5},    {"Weak rook", 1},
    };
    ASSERT_EQ(game->m_vecEAttributes.size(), 12u);
    for (std::size_t i = 0; i < 12; ++i) {
        EXPECT_EQ(game->m_vecEAttributes[i].m_name, defaults[i].first);
        EXPECT_EQ(game->m_vecEAttributes[i].m_value[0], defaults[i].second);
        EXPECT_EQ(game->m_vecEAttributes[i].m_value[1], defaults[i].second);
    }
    // Seen from either side the score is the same with the sign changed.
    EXPECT_EQ(game->eval(0, 1), -game->eval(1, 0));
}

TEST_F(XiangqiEvalTest, EachWeightCountsItsFeature)
{
    struct Case {
        char const* what;
        char const* fen;
        char const* weight;
        double slope;  // for side 0
    };
    const Case cases[] = {
        {"two cannons on the enemy king's row", "C2k4C/9/9/9/9/9/9/9/9/4K4 w", "Cannon against king", 2},
        {"two cannons on one row are linked", "C2k4C/9/9/9/9/9/9/9/9/4K4 w", "Linked cannons", 1},
        {"cannons without a horse", "C2k4C/9/9/9/9/9/9/9/9/4K4 w", "Horse/Cannon", -1},
        {"cannons beside a horse", "C2k4C/9/9/9/9/9/9/9/9/4KN3 w", "Horse/Cannon", 0},
        {"no cannons, no penalty", "3k5/9/9/9/9/9/9/9/9/4K4 w", "Horse/Cannon", 0},
        {"the blue side's cannon without a horse", "3k5/9/9/9/9/9/9/9/9/c3K4 w", "Horse/Cannon", 1},
        {"a chariot in the corner with both neighbours taken", "4k4/9/9/9/9/9/9/9/P8/RN1K5 w", "Weak rook", -2},
        {"a chariot in the corner with one neighbour taken", "4k4/9/9/9/9/9/9/9/9/RN1K5 w", "Weak rook", -1},
        {"a horse's occupied neighbours", "4k4/9/9/9/9/9/9/9/P8/RN1K5 w", "Horse blocker", -1},
        {"material in the opening", "4k4/9/9/9/9/9/9/9/P8/RN1K5 w", "Material - phase 1", 30 + 270 + 600},
        {"material of another phase does not count", "4k4/9/9/9/9/9/9/9/P8/RN1K5 w", "Material - phase 3", 0},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        setFEN(c.fen);
        game->m_phase = 0;
        EXPECT_EQ(slope(c.weight, 0), c.slope) << c.fen;
        EXPECT_EQ(slope(c.weight, 1), -c.slope) << c.fen;
    }
}

// The same position with the colours exchanged (rows mirrored, the other side to move)
// scores the same for the side that stands where the other stood: no term takes a side for
// the other. The linked-horse term is left out: it reads the side's last horse in cell
// order, the most advanced horse of Red but the rearmost of Blue.
TEST_F(XiangqiEvalTest, ExchangingTheColoursExchangesTheScore)
{
    game->m_vecEAttributes[weight("Linked horses")].m_value[0] = 0;
    game->setEV(0);
    auto mirrored = [](std::string const& fen) {
        const std::string placement = fen.substr(0, fen.find(' '));
        std::vector<std::string> rows;
        std::stringstream in(placement);
        for (std::string row; std::getline(in, row, '/');)
            rows.push_back(row);
        std::string out;
        for (auto r = rows.rbegin(); r != rows.rend(); ++r) {
            for (char c : *r)
                out += std::isupper(static_cast<unsigned char>(c))   ? char(std::tolower(c))
                       : std::islower(static_cast<unsigned char>(c)) ? char(std::toupper(c))
                                                                     : c;
            out += '/';
        }
        out.pop_back();
        return out + (fen.find(" w") != std::string::npos ? " b" : " w");
    };
    for (char const* fen : {"r1ba1a3/4kn3/2n1b4/pNp1p1p1p/4c4/6P2/P1P2R2P/1CcC5/9/2BAKAB2 w",
                            "r1bakab1r/9/1cn3nc1/p1p1p1p1p/9/2P6/P3P1P1P/1C2C1N2/9/RNBAKAB1R w",
                            "3akab2/9/4b4/p8/9/9/P8/4B4/4A4/2BAK4 b", "C2k4C/9/9/9/9/9/9/9/9/4KN3 w"}) {
        SCOPED_TRACE(fen);
        for (int phase = 0; phase < 3; ++phase) {
            setFEN(fen);
            game->m_phase = phase;
            const double red = game->eval(0, 1), blue = game->eval(1, 0);
            setFEN(mirrored(fen));
            game->m_phase = phase;
            EXPECT_EQ(game->eval(1, 0), red);
            EXPECT_EQ(game->eval(0, 1), blue);
        }
    }
}

TEST_F(XiangqiEvalTest, TheEndingMultiplierCountsOnlyWithFewerThanThirteenPieces)
{
    const int w = weight("Material - phase 3");
    auto values = [this]() {
        GAMEMOVE list[xq::MAX_LIST];
        const int n = game->getListMoves(list, engine().m_side);
        std::vector<double> v;
        for (int i = 0; i < n; ++i)
            v.push_back(list[i].value);
        return v;
    };
    for (char const* fen :
         {"rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR w", "3akab2/9/4b4/p8/9/9/P8/4B4/4A4/2BAK4 w"}) {
        setFEN(fen);
        const bool ending = game->m_pos.occupied.count() < 13;
        const std::vector<double> before = values();
        game->m_vecEAttributes[w].m_value[0] += 10;
        game->setEV(0);
        const std::vector<double> after = values();
        game->m_vecEAttributes[w].m_value[0] -= 10;
        game->setEV(0);
        ASSERT_EQ(before.size(), after.size());
        ASSERT_FALSE(before.empty());
        // Red is a piece and two advisors up in the ending.
        const double material = game->m_pos.material[0] - game->m_pos.material[1];
        for (std::size_t i = 0; i < before.size(); ++i)
            EXPECT_EQ(after[i] - before[i], ending ? 10 * material : 0.0) << fen << " move " << i;
    }
}
