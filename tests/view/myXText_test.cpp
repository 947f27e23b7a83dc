// The in-board rich text: its two conditional tags, the winner and loser items, image keys,
// fields, links, and the end pages of the text resource.
#include <QUrl>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/myMessages.h"
#include "base/myUrl.h"
#include "paintFixture.h"
#include "view/myXText.h"

namespace {

using zutest::GCall;

// Runs the rich text and the board painter against a recording surface and checks the calls they
// make, so no real pixels are involved. SetUp makes a PaintGame current before anything is drawn,
// and the scope puts the previous game back when the fixture goes. The text and the painter both
// write into g, so a test resets it between two drawings to see only the newer calls. Conditions
// and field values come from the current game and the engine, which tests change directly between
// calls.
struct RichText : ::testing::Test {
    void SetUp() override
    {
        scope = std::make_unique<PaintScope>(std::make_unique<PaintGame>(6, 8, 8));
        text.m_graphics = &g;
        text.setSize(400, 400);
    }
    // Declared first and so destroyed last: the game stays current until the painter, the text and
    // the surface are gone.
    std::unique_ptr<PaintScope> scope;
    zutest::RecordingGraphics g{400, 400};
    mylb::MyXText text;
    GBoard painter;
};

TEST_F(RichText, TheSixTagsAreTheOnlyOnes)
{
    for (char const* tag : {"(not_null_game)", "(/not_null_game)", "(show_stone_total)", "(/show_stone_total)",
                            "(known_length)", "(/known_length)"})
        EXPECT_TRUE(text.isTag(tag)) << tag;
    // Near misses: an unknown word, a missing closing bracket, a capital letter and an empty
    // string. The match is exact and case-sensitive.
    for (char const* tag : {"(p)", "(not_null_game", "(Show_stone_total)", "", "(android)"})
        EXPECT_FALSE(text.isTag(tag)) << tag;
    EXPECT_FALSE(text.isTag(nullptr));
    // Showing is the default answer: a closing tag and an unlisted one both give true.
    EXPECT_TRUE(text.isShowText("(/show_stone_total)"));
    EXPECT_TRUE(text.isShowText("(anything)"));
}

TEST_F(RichText, StoneTotalSectionFollowsTheGame)
{
    char const* page = "Before (show_stone_total)Totals(/show_stone_total) after";
    text.drawText(page);
    auto words = g.texts();
    // Looks for a whole element, so "Totals" must be drawn as a call of its own, without its tags
    // or the words around it.
    EXPECT_NE(std::find(words.begin(), words.end(), "Totals"), words.end());

    scope->game().m_showStoneTotal = false;
    g.reset();
    text.drawText(page);
    words = g.texts();
    EXPECT_EQ(std::find(words.begin(), words.end(), "Totals"), words.end());
    // A new line starts where the section would have begun: "after" lies on a lower line.
    int before = 0, after = 0;
    for (GCall const& t : g.find("text")) {
        if (t.text.find("Before") != std::string::npos)
            before = t.args[1];
        if (t.text.find("after") != std::string::npos)
            after = t.args[1];
    }
    // args[1] is the y, which grows downward. If neither word were drawn, both would stay 0 and
    // this would fail as well.
    EXPECT_GT(after, before);
}

TEST_F(RichText, WinnerAndLoserDrawTheSidesPieces)
{
    // Side 1 wins, so "winner" takes the colours of m_stone[1] and "loser" those of the other
    // side, m_stone[0].
    XBase::me()->m_engine.m_winner = 1;
    g.reset();
    EXPECT_EQ(text.drawItem("winner", 50, 100), 24);
    auto drawn = g.find("ellipse");
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_TRUE(sameColors(drawn[0], g_curStyle->m_stone[1]));
    // Centred at (x + 12, y) in a box of 24: the shape is 18 wide.
    EXPECT_EQ(drawn[0].args, (std::vector<int>{62 - 9, 100 - 9, 18, 18}));
    g.reset();
    EXPECT_EQ(text.drawItem("loser", 50, 100), 24);
    ASSERT_EQ(g.find("ellipse").size(), 1u);
    EXPECT_TRUE(sameColors(g.find("ellipse")[0], g_curStyle->m_stone[0]));
    g.reset();
    // An unknown item takes no width and draws nothing, whereas a known one returns the 24 pixels
    // it occupies.
    EXPECT_EQ(text.drawItem("other", 50, 100), 0);
    EXPECT_TRUE(g.calls.empty());
    // PaintScope does not restore m_winner, so the test moves it off both side numbers, 0 and 1,
    // itself.
    XBase::me()->m_engine.m_winner = 2;
}

TEST_F(RichText, ImageKeysAndFields)
{
    std::string name = "face_win";
    // The key is rewritten in place. An ordinary name gains ".png", while "APPL" maps to a file of
    // a different name.
    text.decodeImage(name);
    EXPECT_EQ(name, "face_win.png");
    name = "APPL";
    text.decodeImage(name);
    EXPECT_EQ(name, "zu_logo.png");
    // The players of the last game: a person, the computer, or no picture.
    XEngine& engine = XBase::me()->m_engine;
    engine.m_winPlayer = 1;
    engine.m_losePlayer = 0;
    name = "winner";
    text.decodeImage(name);
    EXPECT_EQ(name, "man.png");
    name = "loser";
    text.decodeImage(name);
    EXPECT_EQ(name, "robot.png");
    engine.m_winPlayer = engine.m_losePlayer = 2;
    name = "winner";
    text.decodeImage(name);
    EXPECT_EQ(name, "winner");  // drawn as a piece instead
    // A key without a picture comes back unchanged.
    name = "no_such_key";
    text.decodeImage(name);
    EXPECT_EQ(name, "no_such_key");

    scope->game().m_displayName = "Test game";
    std::string field = "[game] on a board of [x_stones] and [o_stones]";
    // One piece for side 0 and two for side 1, so swapped fields would show. put() writes only the
    // cell, so the totals must be calculated before the text is decoded.
    scope->put(0, 0, 0);
    scope->put(0, 1, 1);
    scope->put(0, 2, 1);
    scope->board().calculateTotals();
    text.decodeText(field);
    EXPECT_EQ(field, "Test game on a board of 1 and 2");
}

TEST_F(RichText, LinksGoOnlyToTheWebThroughTheOneDoor)
{
    std::vector<QUrl> opened;
    // The handler refers to the local vector, so the earlier one is put back before the first
    // ASSERT, which could leave the test early.
    auto previous = mylb::setOpenUrlHandler([&](QUrl const& url) {
        opened.push_back(url);
        return true;
    });
    text.onWebLink("https://example.org/rules");
    text.onWebLink("file:///etc/passwd");
    text.onWebLink("");
    mylb::setOpenUrlHandler(previous);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].toString(), "https://example.org/rules");
}

TEST_F(RichText, EndPagesUseTheTagsAndItemsOfTheMarkup)
{
    mylb::loadMessages();
    for (char const* key : {"end_text", "end_solitaire_text"}) {
        const std::string page = mylb::getText(key);
        ASSERT_FALSE(page.empty()) << key;
        EXPECT_NE(page.find("(show_stone_total)"), std::string::npos) << key;
        EXPECT_NE(page.find("(/show_stone_total)"), std::string::npos) << key;
        EXPECT_NE(page.find("[game]"), std::string::npos) << key;
    }
    const std::string twoPlayer = mylb::getText("end_text");
    EXPECT_NE(twoPlayer.find("{winner}"), std::string::npos);
    EXPECT_NE(twoPlayer.find("{loser}"), std::string::npos);
    EXPECT_NE(twoPlayer.find("(not_null_game)"), std::string::npos);

    // Drawn as a board page: the stone totals go when the game clears its flag.
    XBase::me()->m_mode = MODE_GAME_OVER;
    scope->game().m_displayName = "Test game";
    painter.set(&g);
    painter.draw({0, 399, 0, 399});
    const size_t withTotals = g.texts().size();
    EXPECT_GT(withTotals, 3u);
    // Only the flag changes between the two drawings, so the drop in text calls comes from the
    // hidden section.
    scope->game().m_showStoneTotal = false;
    g.reset();
    painter.draw({0, 399, 0, 399});
    EXPECT_LT(g.texts().size(), withTotals);
    for (std::string const& t : g.texts())
        EXPECT_EQ(t.find('['), std::string::npos) << t;  // every field filled
}

}  // namespace
