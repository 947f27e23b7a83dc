// The web search box: one suggestion request after typing, to the suggestion host of the
// settings with the phrase encoded, the suggestions in a popup, and the result page opened
// through the desktop browser.
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

#include "base/myINIFile.h"
#include "base/myLineEdit.h"
#include "remote/gSuggestCompletion.h"
#include "support/httpTestServer.h"
#include "support/urlRecorder.h"
#include "window/searchBox.h"
#include "windowFixture.h"

namespace {

// Appends one pair to the last settings section, opening a new "application" section only when the
// last one has another name. Two calls in a row therefore share one section. An existing key is
// not looked up or replaced, so the settings are cleared first.
void setAddress(const char* key, const std::string& value)
{
    auto& sections = mylb::g_serviceBase.m_sections;
    if (sections.empty() || sections.back().name != "application") {
        sections.emplace_back();
        sections.back().name = "application";
    }
    sections.back().pairs.push_back({key, value});
}

class SearchBoxTest : public WindowTest {
protected:
    void SetUp() override
    {
        mylb::g_serviceBase.clear();
        // The server has to be running before its address is asked for on the next line.
        ASSERT_TRUE(server.start());
        setAddress("suggest_url", server.url("/").toString().toStdString());
        setAddress("search_url", "https://search.example.org/");
    }
    void TearDown() override { mylb::g_serviceBase.clear(); }

    // Finds a button by its tool tip, as the test has no named member for it; null when no tip
    // matches.
    QToolButton* button(QWidget& box, char const* tip)
    {
        for (QToolButton* b : box.findChildren<QToolButton*>())
            if (b->toolTip() == tip)
                return b;
        return nullptr;
    }

    HttpTestServer server;
    UrlRecorder desktop;
};

}  // namespace

TEST_F(SearchBoxTest, TypingAsksOnceAndTheChosenSuggestionIsSearched)
{
    // The typed "&" must travel as %26, since a bare one would end the q parameter and leave only
    // "a" as the phrase; the blank becomes %20.
    const QString request = "/complete/search?output=toolbar&q=a%26b%20c";
    server.serve(request,
                 "<toplevel><CompleteSuggestion><suggestion data=\"a&amp;b chess\"/></CompleteSuggestion>"
                 "<CompleteSuggestion><suggestion data=\"a&amp;b checkers\"/></CompleteSuggestion></toplevel>");
    SearchBox box;
    box.show();
    EXPECT_EQ(box.windowTitle(), "Search with Google");
    EXPECT_EQ(box.width(), 400);
    // Five keys are typed, yet one request is expected below: the phrase goes out when the timer
    // fires, not at each key.
    QTest::keyClicks(box.editor(), "a&b c");
    EXPECT_TRUE(box.completer()->timer()->isActive());
    QTreeWidget* popup = box.completer()->popup();
    ASSERT_TRUE(QTest::qWaitFor([&] { return popup->topLevelItemCount() == 2; }, 5000))
        << server.requests().join(" ").toStdString();
    EXPECT_EQ(server.requests(), QStringList{request}) << "one request, the phrase encoded";
    EXPECT_EQ(popup->currentItem()->text(0), "a&b chess");
    // Return in the popup takes the current suggestion and searches for it.
    QTest::keyClick(popup, Qt::Key_Down);
    // The key event is handed straight to the completer's filter, so the test does not depend on
    // which widget has the focus.
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    box.completer()->eventFilter(popup, &enter);
    EXPECT_EQ(box.editor()->text(), "a&b checkers");
    // The recorder shows the address as QUrl::toString does: blanks readable, "&" kept encoded.
    EXPECT_EQ(desktop.urls(), std::vector<std::string>{"https://search.example.org/search?q=a%26b checkers"});
    EXPECT_FALSE(box.isVisible());
}

TEST_F(SearchBoxTest, SearchBeforeTheTimerSendsNoRequestAndSetTextSendsNone)
{
    auto game = CurrentGame::make();
    game->m_webSearch = "board games";
    CurrentGame scope(std::move(game));
    SearchBox* box = window().googleSearch();
    ASSERT_TRUE(box);
    EXPECT_EQ(box->editor()->text(), "board games");
    EXPECT_FALSE(box->completer()->timer()->isActive()) << "text set by the program asks nothing";
    // The program's text is removed first, so that the typed "x" alone accounts for the running
    // timer.
    box->editor()->clear();
    QTest::keyClicks(box->editor(), "x");
    ASSERT_TRUE(box->completer()->timer()->isActive());
    // With the field empty again the search address ends in a bare "q=".
    box->editor()->clear();
    button(*box, "Search")->click();
    EXPECT_EQ(desktop.urls(), std::vector<std::string>{"https://search.example.org/search?q="});
    // A request that must not come cannot be waited for by a condition, so a fixed pause gives a
    // timer left running the chance to fire.
    QTest::qWait(700);
    EXPECT_TRUE(server.requests().isEmpty());
}
