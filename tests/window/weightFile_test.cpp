// Weight text files: the exact bytes written, the reading rules of the first line, and a
// round trip of every weight of a real game at full precision.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cmath>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "engine/zu.h"
#include "support/testenv.h"
#include "window/weightFile.h"

namespace {

// Weight files are checked here by saving one set of a game's weights or loading one into it, then
// comparing raw file bytes or the values in memory. Each test gets its own temporary directory
// from the fixture, and most build a bare game whose weights each hold two values, picked by set
// number 0 or 1. The order of registration matters, since files carry values by position and no
// names. The last test works on a shared global game instead, so it copies the weights first and
// puts them back.
class PlainGame : public BaseGame {
public:
    void onBegin(bool) override {}
};

class WeightFile : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Qt replaces the XXXXXX with a unique suffix and removes the directory when the object is
        // destroyed, so files don't carry over between tests.
        m_dir = std::make_unique<QTemporaryDir>(zuvelTestHome() + "/weights-XXXXXX");
        ASSERT_TRUE(m_dir->isValid());
    }
    QString path(const char* name) const { return m_dir->path() + "/" + name; }
    std::string read(QString const& file) const
    {
        QFile f(file);
        // The marker keeps a missing file apart from an empty one, which the test of a game
        // without weights depends on.
        return f.open(QIODevice::ReadOnly) ? f.readAll().toStdString() : "<none>";
    }
    void write(QString const& file, std::string const& text) const
    {
        // Binary mode keeps "\r\n" and "\n" exactly as given. The file is flushed and closed when
        // f goes out of scope, before a test loads it.
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text.data(), static_cast<qint64>(text.size()));
    }
    // The set number indexes m_value directly without a range check, so pass only 0 or 1.
    static std::vector<double> values(BaseGame const& game, int set)
    {
        std::vector<double> v;
        for (EvalAttribute const& a : game.m_vecEAttributes)
            v.push_back(a.m_value[set]);
        return v;
    }
    static void fill(BaseGame& game, int n, double first, double second)
    {
        for (int i = 0; i < n; ++i)
            game.addEA(("w" + std::to_string(i)).c_str(), {first, second});
    }

    std::unique_ptr<QTemporaryDir> m_dir;
};

TEST_F(WeightFile, OneSetIsWrittenAsValuesEachFollowedByACommaWithoutLineEnd)
{
    PlainGame game;
    game.addEA("a", {7, 2});
    game.addEA("b", {8, 0.5});
    game.addEA("c", {9, -3});
    // Set 1 is the second number of each pair, so 7, 8 and 9 must not show up in the file.
    ASSERT_TRUE(zu::saveWeightFile(path("set1.txt"), game, 1));
    EXPECT_EQ(read(path("set1.txt")), "2,0.5,-3,");

    // Read into set 0 of the same game: set 0 takes the values, set 1 keeps its own.
    game.m_vecEAttributes[1].m_value[1] = 99;
    ASSERT_TRUE(zu::loadWeightFile(path("set1.txt"), game, 0));
    EXPECT_EQ(values(game, 0), (std::vector<double>{2, 0.5, -3}));
    EXPECT_EQ(values(game, 1), (std::vector<double>{2, 99, -3}));

    // An existing file is replaced; a game without weights writes an empty file.
    PlainGame none;
    ASSERT_TRUE(zu::saveWeightFile(path("set1.txt"), none, 0));
    EXPECT_EQ(read(path("set1.txt")), "");
    EXPECT_EQ(QDir(m_dir->path()).entryList(QDir::Files), QStringList{"set1.txt"}) << "no temp file is left";
}

TEST_F(WeightFile, TheFirstLineIsAppliedByPosition)
{
    // An empty field keeps the old value but still uses up a position: "1,,2," leaves the second
    // weight at 5 and puts 2 in the third. A field that is no number, such as " x", gives 0
    // instead. Weights past the last field keep their 5.
    const struct {
        std::string text;
        std::vector<double> set0;
    } cases[] = {
        {"1,,2,", {1, 2, 5, 5}},
        {"1, x,3", {1, 0, 3, 5}},
        {"4,3,2,1,0,-1,", {4, 3, 2, 1}},  // fields beyond the weights are ignored
        {"", {5, 5, 5, 5}},
        {",,,", {5, 5, 5, 5}},
        {"\n7,7,7,7", {5, 5, 5, 5}},  // an empty first line: the second is never read
        {"6\n7,7,7,7", {6, 5, 5, 5}},
        {"8,9\r\n1,1", {8, 9, 5, 5}},
    };
    for (auto const& c : cases) {
        PlainGame game;
        fill(game, 4, 5, 6);
        write(path("in.txt"), c.text);
        EXPECT_TRUE(zu::loadWeightFile(path("in.txt"), game, 0));
        EXPECT_EQ(values(game, 0), c.set0) << '"' << c.text << '"';
        EXPECT_EQ(values(game, 1), (std::vector<double>(4, 6)));
    }
}

TEST_F(WeightFile, AFileThatCannotBeOpenedOrWrittenChangesNothing)
{
    PlainGame game;
    fill(game, 2, 1, 2);
    EXPECT_FALSE(zu::loadWeightFile(path("missing.txt"), game, 0));
    EXPECT_FALSE(zu::loadWeightFile(QString(), game, 0));
    EXPECT_EQ(values(game, 0), (std::vector<double>{1, 1}));
    EXPECT_FALSE(zu::saveWeightFile(path("no/such/folder/w.txt"), game, 0));
    EXPECT_FALSE(QFileInfo::exists(path("no")));
    write(path("keep.txt"), "3,4,");
    // The sets are 0 and 1, so 2 and -1 lie just outside on either side. The refused save must
    // leave the existing text as it was.
    EXPECT_FALSE(zu::saveWeightFile(path("keep.txt"), game, 2)) << "no such set";
    EXPECT_FALSE(zu::loadWeightFile(path("keep.txt"), game, -1));
    EXPECT_EQ(read(path("keep.txt")), "3,4,");
}

TEST_F(WeightFile, ALineLongerThan255BytesCountsWhole)
{
    // Forty weights of many digits: the line runs far past byte 255, and a number crossing
    // that byte is read whole.
    PlainGame game;
    fill(game, 40, 0, 0);
    std::string line;
    std::vector<double> expected;
    for (int i = 0; i < 40; ++i) {
        const double v = 1000.0 + i + 1.0 / 7;
        expected.push_back(v);
        char text[40];
        // Seventeen significant digits are enough to get the same double back, so the values can
        // be compared exactly. Each number takes up to 19 bytes with its comma, about 760 for the
        // line.
        std::snprintf(text, sizeof text, "%.17g,", v);
        line += text;
    }
    ASSERT_GT(line.size(), 255u * 2);
    write(path("long.txt"), line);
    ASSERT_TRUE(zu::loadWeightFile(path("long.txt"), game, 1));
    EXPECT_EQ(values(game, 1), expected);
}

TEST_F(WeightFile, EveryWeightOfARealGameSurvivesAWriteAndARead)
{
    // English checkers registers sixty weights; give them values that six digits cannot
    // hold, write both sets, spoil them, and read them back.
    BaseGame& game = g_ZU.m_americanCheckers;
    ASSERT_GT(game.m_vecEAttributes.size(), 30u);
    const std::vector<EvalAttribute> saved = game.m_vecEAttributes;
    // The fixed seed gives the same sequence of generator values on every run.
    std::mt19937_64 random(11);
    std::uniform_real_distribution<double> factor(-3.0, 3.0);
    for (EvalAttribute& a : game.m_vecEAttributes) {
        // Adding 1 keeps a weight of 0 from staying 0 whatever the factor: it becomes factor / 3,
        // usually a long fraction.
        a.m_value[0] = (a.m_value[0] + 1.0) * factor(random) / 3.0;
        // Scaling by 2^-30 gives magnitudes below about 3e-9, which a fixed number of decimals
        // would flatten to zero.
        a.m_value[1] = std::ldexp(factor(random), -30);
    }
    // Six significant digits would turn this into 1234570, and the sum below into 0.3 instead of
    // 0.30000000000000004.
    game.m_vecEAttributes[0].m_value[0] = 1234567.0;
    game.m_vecEAttributes[1].m_value[0] = 0.1 + 0.2;
    const std::vector<double> first = values(game, 0), second = values(game, 1);

    ASSERT_TRUE(zu::saveWeightFile(path("set0.txt"), game, 0));
    ASSERT_TRUE(zu::saveWeightFile(path("set1.txt"), game, 1));
    EXPECT_GT(read(path("set0.txt")).size(), 255u);
    // Without this step a load that did nothing would still pass, because the game would hold the
    // expected values already.
    game.setEATo(0, 0.0);
    game.setEATo(1, 0.0);
    ASSERT_TRUE(zu::loadWeightFile(path("set0.txt"), game, 0));
    ASSERT_TRUE(zu::loadWeightFile(path("set1.txt"), game, 1));
    const std::vector<double> readFirst = values(game, 0), readSecond = values(game, 1);
    // The values read are already copied out, so the shared game is restored before the size
    // check, which ends the test if it fails.
    game.m_vecEAttributes = saved;

    ASSERT_EQ(readFirst.size(), first.size());
    for (std::size_t i = 0; i < first.size(); ++i) {
        // Comparing bytes is stricter than ==, which treats 0.0 and -0.0 as equal.
        EXPECT_EQ(std::memcmp(&readFirst[i], &first[i], sizeof(double)), 0) << i << ": " << first[i];
        EXPECT_EQ(std::memcmp(&readSecond[i], &second[i], sizeof(double)), 0) << i << ": " << second[i];
    }
}

}  // namespace
