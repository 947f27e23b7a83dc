/*
 * Checks how stored opening lines are matched against the moves played, and how they are parsed,
 * kept in the database and written to XML files. A test builds an Opening from move text, puts
 * stones into the engine's history with played(), and asks isMatch() for the next move. Board,
 * core and engine come from the WorldTest fixture, where a second game of 15 by 15 cells is made
 * current. Matching reads that shared engine state, so the history has to be filled before
 * isMatch() is called.
 */
#include <gtest/gtest.h>

#include <QFile>

#include <functional>
#include <set>
#include <utility>
#include <vector>

#include "base/myApplBase.h"
#include "engine/openingFile.h"
#include "store/gameArchive.h"
#include "store/opening.h"
#include "storeWorld.h"

using storetest::TestGame;

namespace {

constexpr int N = 15;              // a five-in-a-row board
using Cell = std::pair<int, int>;  // grid row, column

// Replaces the 8 by 8 game of the base fixture with one whose flags permit mirrored and transposed
// matches. A test that wants none turns them off first.
class OpeningTest : public storetest::WorldTest {
protected:
    void SetUp() override
    {
        WorldTest::SetUp();
        m_five = std::make_unique<TestGame>(100, N, N);
        m_five->m_notation = NOTATION_INDEX;  // cell index + 1
        m_five->m_mirrorRows = m_five->m_mirrorCols = m_five->m_transpose = true;
        use(*m_five);
    }
    void TearDown() override
    {
        // The core goes back to the base fixture's game before m_five is destroyed; otherwise it
        // would hold a pointer to a deleted game until the base TearDown() removes it.
        m_core->setGame(m_game.get());
        m_five.reset();
        WorldTest::TearDown();
    }

    int index(Cell c) const { return at(c.first, c.second); }
    // NOTATION_INDEX counts cells from 1 while index() counts from 0, so the cell with index 0 is
    // written "1".
    std::string token(Cell c) const { return std::to_string(index(c) + 1); }
    std::string text(std::vector<Cell> const& line) const
    {
        std::string s;
        for (Cell const& c : line)
            s += (s.empty() ? "" : ",") + token(c);
        return s;
    }
    // Puts placements on the given cells into the engine's history.
    void played(std::vector<Cell> const& cells)
    {
        // Each record starts from a fresh XMoveH, so a from cell left by an earlier step cannot
        // turn a placement into a from-to move. Older records past the new count stay in the
        // array.
        for (std::size_t i = 0; i < cells.size(); ++i) {
            engine().m_history[i] = XMoveH();
            engine().m_history[i].to = index(cells[i]);
        }
        engine().m_moveIndex = engine().m_moveCount = static_cast<int>(cells.size());
    }
    int proposed(Opening& o)
    {
        GAMEMOVE const* m = o.isMatch();
        return m ? m->to : -100;
    }

    std::unique_ptr<TestGame> m_five;
};

// The seven symmetries of the square other than the identity, written geometrically.
std::vector<std::pair<char const*, std::function<Cell(Cell)>>> const kSymmetries = {
    {"rotate 90",
     [](Cell c) {
         // Cell (2,5) goes to (5,12): the old column becomes the row, and the old row is counted
         // from the far edge, 14 - 2.
         return Cell{c.second, N - 1 - c.first};
     }},
    {"rotate 180",
     [](Cell c) {
         return Cell{N - 1 - c.first, N - 1 - c.second};
     }},
    {"rotate 270",
     [](Cell c) {
         return Cell{N - 1 - c.second, c.first};
     }},
    {"flip rows",
     [](Cell c) {
         return Cell{N - 1 - c.first, c.second};
     }},
    {"flip columns",
     [](Cell c) {
         return Cell{c.first, N - 1 - c.second};
     }},
    {"transpose", [](Cell c) { return Cell{c.second, c.first}; }},
    {"anti-transpose", [](Cell c) { return Cell{N - 1 - c.second, N - 1 - c.first}; }},
};

}  // namespace

TEST_F(OpeningTest, MatchesUnderEverySymmetryOfTheSquare)
{
    // A line on no axis of symmetry: each image is matched under exactly one transform.
    std::vector<Cell> const line = {{2, 5}, {3, 9}, {10, 4}, {6, 11}, {12, 1}};
    Opening o;
    o.m_moves = text(line);
    o.load(*m_board, *m_five);
    ASSERT_EQ(o.m_gameMoves.size(), line.size());

    std::set<int> indexes;
    for (auto const& s : kSymmetries) {
        std::vector<Cell> image;
        for (Cell const& c : line)
            image.push_back(s.second(c));
        XMoveH first;
        first.to = index(image[0]);
        // findIndex() gives the number of the transform that carries the stored first move onto
        // the played one. The eight images of (2,5) all differ, so the number is unambiguous.
        int const t = o.findIndex(*m_board, *m_five, first, o.m_gameMoves[0]);
        EXPECT_GE(t, 0) << s.first;
        indexes.insert(t);
        // With k stones of the image played, stone k of the same image must be proposed, so the
        // transform has to be applied to the answer too. After the fifth stone nothing is left to
        // propose.
        for (std::size_t k = 1; k < line.size(); ++k) {
            played(std::vector<Cell>(image.begin(), image.begin() + static_cast<long>(k)));
            EXPECT_EQ(proposed(o), index(image[k])) << s.first << " after " << k;
        }
        // A move off the line ends the match.
        std::vector<Cell> wrong(image.begin(), image.begin() + 2);
        // (0,0) goes through the same symmetry, so the stone is wrong in this orientation too.
        // With flipped rows the line expects (11,9) and gets (14,0).
        wrong[1] = s.second({0, 0});
        played(wrong);
        EXPECT_EQ(o.isMatch(), nullptr) << s.first;
    }
    EXPECT_EQ(indexes, (std::set<int>{0, 1, 2, 3, 4, 5, 6}));  // the seven transforms are the seven symmetries

    // The line as stored matches too, after the seven.
    XMoveH first;
    first.to = index(line[0]);
    EXPECT_EQ(o.findIndex(*m_board, *m_five, first, o.m_gameMoves[0]), Opening::IDENTITY);
    played({line[0], line[1]});
    EXPECT_EQ(proposed(o), index(line[2]));
    // No moves played gives the first move as stored.
    played({});
    EXPECT_EQ(proposed(o), index(line[0]));
    // Exhausted.
    played(line);
    EXPECT_EQ(o.isMatch(), nullptr);
}

TEST_F(OpeningTest, CentreStoneTellsNoOrientation)
{
    // Each symmetry maps the centre (7,7) to itself, so the first stone cannot pick a transform
    // and the second has to. The line is (7,7), (8,8), (9,6), (4,9).
    int const c = N / 2;
    std::vector<Cell> const line = {{c, c}, {c + 1, c + 1}, {c + 2, c - 1}, {c - 3, c + 2}};
    Opening o;
    o.m_moves = text(line);

    // The second stone as stored: it lies on the main diagonal, so the transpose (5) is the
    // lowest transform that keeps it, and the rest follows transposed.
    auto transpose = [](Cell x) { return Cell{x.second, x.first}; };
    // The transpose leaves (8,8) unchanged, so the third move (9,6) is proposed as (6,9) and the
    // fourth, (4,9), as (9,4).
    played({line[0], line[1]});
    EXPECT_EQ(proposed(o), index(transpose(line[2])));
    played({line[0], line[1], transpose(line[2])});
    EXPECT_EQ(proposed(o), index(transpose(line[3])));
    // The transform is settled by the second stone and not chosen again later, so the third move
    // as stored, (9,6), counts as leaving the line although the identity would fit it.
    played({line[0], line[1], line[2]});  // not the transposed move
    EXPECT_EQ(o.isMatch(), nullptr);

    // Its mirror image across the middle row: transform 0.
    auto flipRows = [](Cell x) { return Cell{N - 1 - x.first, x.second}; };
    // Rotating by 270 degrees also takes (8,8) to (6,8), but it would send the next stone (9,6) to
    // (8,9). The expected answer (5,6) shows that the lower-numbered transform wins.
    played({line[0], flipRows(line[1])});
    EXPECT_EQ(proposed(o), index(flipRows(line[2])));
    // The first move is not compared at all.
    played({{0, 0}, flipRows(line[1])});
    EXPECT_EQ(proposed(o), index(flipRows(line[2])));
}

TEST_F(OpeningTest, WithoutPermissionsOnlyTheStoredLineMatches)
{
    m_five->m_mirrorRows = m_five->m_mirrorCols = m_five->m_transpose = false;
    std::vector<Cell> const line = {{2, 5}, {3, 9}, {10, 4}};
    Opening o;
    o.m_moves = text(line);
    played({line[0], line[1]});
    EXPECT_EQ(proposed(o), index(line[2]));
    for (auto const& s : kSymmetries) {
        played({s.second(line[0])});
        EXPECT_EQ(o.isMatch(), nullptr) << s.first;
    }
    played({});
    EXPECT_EQ(proposed(o), index(line[0]));

    // From-to moves compare both cells.
    Opening step;
    step.m_moves = token({1, 1}) + "-" + token({2, 2}) + "," + token({3, 3});
    XMoveH h;
    h.from = index({1, 1});
    h.to = index({2, 2});
    engine().m_history[0] = h;
    engine().m_moveIndex = engine().m_moveCount = 1;
    EXPECT_EQ(proposed(step), index({3, 3}));
    engine().m_history[0].from = index({1, 2});
    EXPECT_EQ(step.isMatch(), nullptr);
}

TEST_F(OpeningTest, ParsingStopsAtABadToken)
{
    Opening o;
    // Blanks around a token are skipped. The parse ends at "zz" and keeps the two moves before it;
    // the valid "4" behind it is not read.
    o.m_moves = " 1 , 2 ,zz,4";
    o.load(*m_board, *m_five);
    ASSERT_EQ(o.m_gameMoves.size(), 2u);
    EXPECT_EQ(o.m_gameMoves[0].to, 0);
    EXPECT_EQ(o.m_gameMoves[1].to, 1);
    Opening bad;
    // A bad first token leaves the opening with no moves, so isMatch() has nothing to propose even
    // when the history is empty.
    bad.m_moves = "zz,1";
    bad.load(*m_board, *m_five);
    EXPECT_TRUE(bad.m_gameMoves.empty());
    played({});
    EXPECT_EQ(bad.isMatch(), nullptr);
    Opening longToken;
    longToken.m_moves = "1," + std::string(96, '1');
    longToken.load(*m_board, *m_five);
    EXPECT_EQ(longToken.m_gameMoves.size(), 1u);
}

TEST_F(OpeningTest, FromGameWritesThePlayedMoves)
{
    XMoveH a, b;
    // The first record is a placement, as its from cell keeps the default; the second goes from
    // cell 4 to cell 20. Counting from 1 turns them into "5" and "5-21".
    a.to = 4;
    b.from = 4;
    b.to = 20;
    engine().m_history[0] = a;
    engine().m_history[1] = b;
    engine().m_moveCount = engine().m_moveIndex = 2;
    Opening o;
    o.fromGame(*m_five);
    EXPECT_EQ(o.m_moves, "5,5-21");
    o.load(*m_board, *m_five);
    ASSERT_EQ(o.m_gameMoves.size(), 2u);
    EXPECT_EQ(o.m_gameMoves[1].from, 4);
    EXPECT_EQ(o.m_gameMoves[1].to, 20);
}

TEST_F(OpeningTest, StoreOperations)
{
    auto make = [](char const* name, char const* moves) {
        Opening o;
        o.m_name = name;
        o.m_moves = moves;
        return o;
    };
    // saveOpenings() returns the id of the new row, or 0 when it stores nothing. A repeated move
    // text is refused per game variant, so "1,2" is stored once more for the other game.
    EXPECT_EQ(zu::saveOpenings(*m_five, make("Beta", "1,2")), 1);
    EXPECT_EQ(zu::saveOpenings(*m_five, make("Again", "1,2")), 0);  // same moves, same variant
    EXPECT_EQ(zu::saveOpenings(*m_game, make("Other game", "1,2")), 2);
    // Id 9 belongs to the other variant, yet the next save for m_five gets 10: opening_id alone is
    // the primary key, so ids must be unique over the whole table.
    ASSERT_TRUE(run("insert into tblOpenings (opening_id, game_var_id, name, moves) values (9, 2, 'far', 'x')"));
    EXPECT_EQ(zu::saveOpenings(*m_five, make("Alpha", "3")), 10);  // the largest id of the table, plus one
    EXPECT_EQ(zu::saveOpenings(*m_five, make("Gamma", "4")), 11);
    EXPECT_EQ(zu::saveOpenings(*m_five, make("", "5")), 0);  // no row, and no id for it
    EXPECT_EQ(zu::saveOpenings(*m_five, make("Empty", "")), 0);
    EXPECT_EQ(intValue("select count(*) from tblOpenings"), 5);
    ASSERT_TRUE(run("update tblOpenings set active = 0 where name = 'Gamma';"
                    "update tblOpenings set xWin = 3, oWin = 4, nGames = 9, notation = 2 where name = 'Beta'"));

    EXPECT_TRUE(zu::loadOpenings(*m_five));
    std::vector<std::string> names;
    for (Opening const& o : m_five->m_openings)
        names.push_back(o.m_name);
    // Gamma is left out as inactive. Alpha has id 10 and Beta id 1, so the list does not follow
    // the ids.
    EXPECT_EQ(names, (std::vector<std::string>{"Alpha", "Beta"}));
    Opening& beta = m_five->m_openings.back();
    EXPECT_EQ(beta.m_id, 1);
    EXPECT_EQ(beta.m_nGames * 100 + beta.m_xWin * 10 + beta.m_oWin, 934);
    EXPECT_EQ(beta.m_notation, 2);
    EXPECT_TRUE(beta.m_goodForX && beta.m_goodForO);
    // A filled list is not read again.
    EXPECT_TRUE(zu::loadOpenings(*m_five));
    EXPECT_EQ(m_five->m_openings.size(), 2u);
    m_five->m_openingsKind = BaseGame::OWN_SEARCH;
    EXPECT_FALSE(zu::loadOpenings(*m_five));
    m_five->m_openingsKind = BaseGame::BOOK_THEN_SHARED_SEARCH;

    beta.m_xWin = 5;
    beta.m_oWin = 6;
    EXPECT_TRUE(zu::updateOpening(beta));
    EXPECT_EQ(value("select xWin || oWin || nGames from tblOpenings where opening_id = 1"), "569");
    EXPECT_TRUE(zu::renameOpening(beta, "Beta prime"));
    EXPECT_EQ(beta.m_name, "Beta prime");
    EXPECT_EQ(value("select name from tblOpenings where opening_id = 1"), "Beta prime");
    EXPECT_FALSE(zu::renameOpening(beta, ""));
    EXPECT_EQ(beta.m_name, "Beta prime");

    EXPECT_TRUE(zu::deleteOpening(m_five->m_openings.front()));
    EXPECT_EQ(intValue("select count(*) from tblOpenings where opening_id = 10"), 0);

    // Deleting a game's openings empties its list and forgets its pointers into it.
    m_five->m_openingInUse = m_five->m_lastOpening = &beta;
    EXPECT_TRUE(zu::deleteOpening(*m_five));
    EXPECT_TRUE(m_five->m_openings.empty());
    EXPECT_EQ(m_five->m_openingInUse, nullptr);
    EXPECT_EQ(m_five->m_lastOpening, nullptr);
    // Beta and the inactive Gamma are gone; the other variant keeps its ids 2 and 9.
    EXPECT_EQ(intValue("select count(*) from tblOpenings"), 2);  // the other game's

    TestGame unknown(55, 9, 9);
    // This constructor also adds the opening to the game's list, so the temporary can be dropped.
    // Game 55 has no variant in the database, and the failed delete leaves the list as it was.
    Opening(unknown, "kept", "1", 0, 0, 0, 0, 16);
    EXPECT_FALSE(zu::deleteOpening(unknown));
    EXPECT_EQ(unknown.m_openings.size(), 1u);
    EXPECT_TRUE(zu::loadOpenings(*m_five));  // the variant is there, with no rows
    EXPECT_TRUE(m_five->m_openings.empty());
}

// ---------------------------------------------------------------------------------------
// Opening files

namespace {

class OpeningFileTest : public OpeningTest {
protected:
    static std::string data(char const* name) { return std::string(ZUVEL_TEST_DATA) + "/store/" + name; }
    static std::string describe(BaseGame const& game)
    {
        std::string s;
        for (Opening const& o : game.m_openings)
            s += o.m_name + "|" + o.m_moves + "|" + std::to_string(o.m_notation) + "|" + (o.m_goodForX ? "x" : "-") +
                 (o.m_goodForO ? "o" : "-") + "\n";
        return s;
    }
};

}  // namespace

TEST_F(OpeningFileTest, ReaderTakesNotationsSidesAndTrimmedTexts)
{
    EXPECT_TRUE(zu::loadOpeningFromFile(*m_five, data("openings_test.xml").c_str()));
    // The move text is trimmed at its ends only: the blanks inside "4, 5 ,6" stay, and go into the
    // table that way too.
    EXPECT_EQ(describe(*m_five), "Plain|1,2,3|16|xo\n"
                                 "Not for o|4, 5 ,6|16|x-\n"
                                 "Centre|0,R1,R1D4|2|xo\n"
                                 "Centre|7,8|2|xo\n"
                                 "Shogi|9|7|xo\n"
                                 "An|10|8|-o\n");
    std::vector<int> ids;
    for (Opening const& o : m_five->m_openings)
        ids.push_back(o.m_id);
    EXPECT_EQ(ids, (std::vector<int>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(value("select group_concat(moves || '@' || notation, ';') from (select * from tblOpenings order by 1)"),
              "1,2,3@16;4, 5 ,6@16;0,R1,R1D4@2;7,8@2;9@7;10@8");

    // Read again: each move text is stored once, yet every opening joins the list.
    EXPECT_TRUE(zu::loadOpeningFromFile(*m_five, data("openings_test.xml").c_str()));
    EXPECT_EQ(m_five->m_openings.size(), 12u);
    EXPECT_EQ(m_five->m_openings.back().m_id, 0);
    EXPECT_EQ(intValue("select count(*) from tblOpenings"), 6);
}

TEST_F(OpeningFileTest, BrokenAndMissingFiles)
{
    // The opening read before the break is kept although the load reports failure, so a caller
    // cannot take false to mean that the list is unchanged.
    EXPECT_FALSE(zu::loadOpeningFromFile(*m_five, data("openings_broken.xml").c_str()));
    EXPECT_EQ(describe(*m_five), "Kept|1,2|16|xo\n");
    EXPECT_NE(logText().find("line 3"), std::string::npos) << logText();
    EXPECT_FALSE(zu::loadOpeningFromFile(*m_five, path("none.xml").c_str()));
    EXPECT_FALSE(zu::loadOpeningFromResource(*m_five, nullptr));  // no ":/resources/test_game.xml"
    EXPECT_EQ(zu::openingFileName(*m_five), "test_game.xml");
    QFile file(QString::fromStdString(data("openings_test.xml")));
    EXPECT_TRUE(zu::loadOpeningFromResource(*m_five, &file));
    EXPECT_EQ(m_five->m_openings.size(), 7u);
}

TEST_F(OpeningFileTest, WrittenFileReadsBackTheSame)
{
    // The name holds the five characters that XML has predefined entities for. Unescaped, the
    // quotes would end the attribute early and the other signs would break the markup.
    Opening(*m_five, "Q&A <one> \"quoted\" 'x'", "1,2,3", 0, 0, 0, 0, 16);
    Opening(*m_five, "Not for x", "0,R1,R1D4", 0, 0, 0, 0, 2);
    m_five->m_openings.back().m_goodForX = false;
    Opening(*m_five, "Not for o", "4-5", 0, 0, 0, 0, 16);
    m_five->m_openings.back().m_goodForO = false;
    std::string const file = path("out.xml");
    ASSERT_TRUE(zu::saveOpeningInFile(*m_five, file.c_str()));

    QFile written(QString::fromStdString(file));
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    std::string const text = written.readAll().toStdString();
    EXPECT_EQ(text.find("<game code=\"100\"><notation value=\"16\"/><opening name="), 0u);
    EXPECT_NE(text.find("name=\"Q&amp;A &lt;one&gt; &quot;quoted&quot; &apos;x&apos;\">\n1,2,3\n</opening>\n"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("<opening name=\"Not for x\" not_good_for=\"x\">\n0,R1,R1D4\n</opening>\n"), std::string::npos);
    EXPECT_EQ(text.substr(text.size() - 7), "</game>");

    TestGame reader(100, N, N);
    EXPECT_TRUE(zu::loadOpeningFromFile(reader, file.c_str()));
    EXPECT_EQ(describe(reader), describe(*m_five));

    // The file still holds the longer text from before; the exact comparison below shows that
    // saving replaces it entirely.
    TestGame none(101, N, N);
    ASSERT_TRUE(zu::saveOpeningInFile(none, file.c_str()));
    QFile again(QString::fromStdString(file));
    ASSERT_TRUE(again.open(QIODevice::ReadOnly));
    EXPECT_EQ(again.readAll().toStdString(), "<game code=\"101\"></game>");

    // A folder that does not exist: reported, and nothing half-written is left.
    EXPECT_FALSE(zu::saveOpeningInFile(*m_five, path("no/such/folder/out.xml").c_str()));
}

namespace {

// Just the folders of an application.
class FoldersOnly : public mylb::MyApplBase {
public:
    void warning(char const*, char const*) override {}
    void message(char const*, char const*) override {}
    bool inputBox(char*, int, char const*) override { return false; }
};

}  // namespace

TEST_F(OpeningFileTest, DefaultFileInTheResourceFolder)
{
    Opening(*m_five, "One", "1,2", 0, 0, 0, 0, 16);
    // Without an application there is no resource folder: reported, nothing written.
    EXPECT_FALSE(zu::saveOpeningInFile(*m_five, nullptr));
    {
        // A null path stands for the file in the application's resource folder. That folder is
        // known only while appl lives, so the inner block bounds its life and the load after it
        // fails again.
        FoldersOnly appl;
        appl.m_resourceFolder = m_dir->path().toStdString();
        ASSERT_TRUE(zu::saveOpeningInFile(*m_five, nullptr));
        // Written under the name the reader looks for.
        EXPECT_TRUE(QFile::exists(m_dir->path() + "/test_game.xml"));
        TestGame reader(100, N, N);
        reader.m_displayName = "Test Game";
        EXPECT_TRUE(zu::loadOpeningFromFile(reader, nullptr));
        EXPECT_EQ(describe(reader), describe(*m_five));
    }
    EXPECT_FALSE(zu::loadOpeningFromFile(*m_five, nullptr));
}
