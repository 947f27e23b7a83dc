// The engine manager: the current game's engines in a table, their comment and web page,
// and the choice of one for the game it was opened for.
#include <QBrush>
#include <QComboBox>
#include <QCoreApplication>
#include <QTableWidget>
#include <QToolButton>

#include <list>

#include "engine/externalEngine.h"
#include "remote/myUCIEngine.h"
#include "support/urlRecorder.h"
#include "windowFixture.h"

namespace {

// Each test starts with an empty engine list and fills it through add(). The dialog is a member of
// the window rather than of the fixture, so the tests reach it through window() and find its
// buttons by tooltip.
class EngineManagerTest : public WindowTest {
protected:
    // saved is empty here, so the swap both parks the existing engines and leaves the global list
    // empty.
    void SetUp() override { saved.swap(ExternalEngine::all); }
    void TearDown() override
    {
        // The dialog is hidden while the test's engines are still in the global list; the swap
        // then moves them into saved, where they die with the fixture.
        window().m_engineManager.hide();
        ExternalEngine::all.swap(saved);
    }

    // An engine of the game; its program is this test's own file unless a path is given.
    ExternalEngine& add(BaseGame& game, char const* name, char const* fname, char const* url, char const* comment,
                        std::string const& path = QCoreApplication::applicationFilePath().toStdString())
    {
        // Returns a reference into the global list. It stays valid while more engines are added,
        // because a std::list does not move its elements, so tests can compare its address with a
        // game's m_externalEngine.
        ExternalEngine e;
        e.m_name = name;
        e.m_path = path;
        e.m_fname = fname;
        e.m_url = url;
        e.m_comment = comment;
        e.m_game = &game;
        // The size before the insertion is the index: the first engine gets 0, the second 1.
        e.m_index = static_cast<int>(ExternalEngine::all.size());
        ExternalEngine::all.push_back(e);
        game.m_engineNames.push_back(name);
        return ExternalEngine::all.back();
    }

    // The tooltip must match exactly; null if no button has it.
    QToolButton* button(char const* tip)
    {
        for (QToolButton* b : window().m_engineManager.findChildren<QToolButton*>())
            if (b->toolTip() == tip)
                return b;
        return nullptr;
    }

    // Rows count from 0, in the order the engines were added.
    void pick(int row)
    {
        QTableWidget* t = window().m_engineManager.table();
        t->setCurrentCell(row, 0);
    }

    // With no box recorded this is an empty string, so a comparison with an expected text fails
    // cleanly instead of reading the back of an empty vector.
    std::string lastBox() { return appl().boxes.empty() ? std::string() : appl().boxes.back().text; }

    std::list<ExternalEngine> saved;
};

}  // namespace

TEST_F(EngineManagerTest, ListsTheCurrentGamesEnginesAndSelectsOne)
{
    auto made = CurrentGame::make();
    made->m_externalEngines = true;
    // Taken before made is moved into the scope below; the game itself stays where it is, so the
    // reference remains good.
    TestGame& game = *made;
    add(game, "Fish", "Big Fish 15", "https://example.org/fish", "a strong one");
    ExternalEngine& plain = add(game, "Plain", "", "", "no page");
    CurrentGame scope(std::move(made));
    MainWindow& w = window();
    w.engineManager();
    MyEngineManager& m = w.m_engineManager;
    EXPECT_TRUE(m.isVisible());
    EXPECT_EQ(m.windowTitle(), "Engine Manager");
    QTableWidget* t = m.table();
    ASSERT_EQ(t->rowCount(), 2);
    ASSERT_EQ(t->columnCount(), 3);
    EXPECT_EQ(t->horizontalHeaderItem(1)->text(), "Full Name");
    EXPECT_EQ(t->item(0, 1)->text(), "Big Fish 15");
    EXPECT_EQ(t->item(1, 1)->text(), "Plain") << "no full name: the name";
    EXPECT_EQ(t->item(0, 2)->text(), "https://example.org/fish");

    for (char const* tip : {"Close", "Open web page", "Comment", "Select"})
        ASSERT_TRUE(button(tip)) << tip;
    // No row chosen yet.
    appl().boxes.clear();
    button("Comment")->click();
    EXPECT_EQ(lastBox(), "Select engine");
    button("Select")->click();
    EXPECT_EQ(lastBox(), "Select Engine");
    EXPECT_EQ(game.m_externalEngine, nullptr);

    // Stands ready before the click, so the address the dialog opens ends up in its list.
    UrlRecorder desktop;
    pick(0);
    button("Comment")->click();
    EXPECT_EQ(lastBox(), "a strong one");
    button("Open web page")->click();
    EXPECT_EQ(desktop.urls(), std::vector<std::string>{"https://example.org/fish"});
    // This engine was added with an empty url, so the button answers with a box instead of opening
    // a page.
    pick(1);
    button("Open web page")->click();
    EXPECT_EQ(lastBox(), "Web Page missing");
    button("Select")->click();
    EXPECT_EQ(game.m_externalEngine, &plain);
    // The combo has one entry ahead of the engines, so table row 1 is combo index 2.
    EXPECT_EQ(w.m_pEngineCombo->currentIndex(), 2) << "the window's combo shows the choice";
    button("Close")->click();
    EXPECT_FALSE(m.isVisible());
    game.m_externalEngine = nullptr;
}

TEST_F(EngineManagerTest, ADialogLeftOpenGivesAnotherGameNothing)
{
    auto first = CurrentGame::make();
    add(*first, "Fish", "", "", "");
    // Keeps the first game reachable once first has been moved from; the scope below keeps it
    // alive.
    BaseGame* owner = first.get();
    {
        CurrentGame scope(std::move(first));
        window().engineManager();
        pick(0);
        auto second = CurrentGame::make(9001);
        TestGame& other = *second;
        // The second game becomes current while the dialog is still open with row 0 of the first
        // game's list picked. The scopes end in reverse order, so the first game outlasts this
        // one.
        CurrentGame now(std::move(second));
        appl().boxes.clear();
        button("Select")->click();
        EXPECT_EQ(other.m_externalEngine, nullptr) << "the engine of the first game is not given to this one";
        EXPECT_EQ(owner->m_externalEngine, nullptr);
        // The second game has no engines, so the old pick no longer counts and the dialog asks for
        // a choice.
        EXPECT_EQ(lastBox(), "Select Engine");
        EXPECT_EQ(window().m_engineManager.m_game, &other) << "the list follows the current game";
        EXPECT_EQ(window().m_engineManager.table()->rowCount(), 0);
    }
}

TEST_F(EngineManagerTest, AMissingProgramIsShownAndRefused)
{
    auto made = CurrentGame::make();
    made->m_externalEngines = true;
    TestGame& game = *made;
    // The default path is the running test program, which is sure to exist; the next engine gets a
    // path that does not.
    ExternalEngine& there = add(game, "There", "", "", "");
    add(game, "Gone", "Gone Fish", "https://example.org/gone", "was here", "/nonexistent/engines/gone");
    CurrentGame scope(std::move(made));
    MainWindow& w = window();
    // The installed engine is the standing choice, which both refusals below must leave untouched.
    game.m_externalEngine = &there;
    w.setControls();
    ASSERT_EQ(w.m_pEngineCombo->count(), 3);
    EXPECT_EQ(w.m_pEngineCombo->itemData(2, Qt::ForegroundRole).value<QBrush>().color(), QColor(Qt::gray));
    // The installed engine has no colour of its own at all, so the combo's default applies.
    EXPECT_FALSE(w.m_pEngineCombo->itemData(1, Qt::ForegroundRole).isValid());

    w.engineManager();
    QTableWidget* t = w.m_engineManager.table();
    ASSERT_EQ(t->rowCount(), 2);
    EXPECT_EQ(t->item(1, 1)->text(), "Gone Fish (not installed: /nonexistent/engines/gone)");
    for (int col = 0; col < 3; ++col) {
        EXPECT_EQ(t->item(1, col)->foreground().color(), QColor(Qt::gray)) << col;
        EXPECT_NE(t->item(0, col)->foreground().color(), QColor(Qt::gray)) << col;
    }
    const std::string refused = "The engine Gone is not installed: /nonexistent/engines/gone is missing";
    // Chosen in the dialog or in the window's combo, it is refused and the choice stands.
    appl().boxes.clear();
    pick(1);
    button("Comment")->click();
    EXPECT_EQ(lastBox(), "was here") << "its comment and page are still there";
    button("Select")->click();
    EXPECT_EQ(lastBox(), refused);
    EXPECT_EQ(game.m_externalEngine, &there);
    // Emptied again, so that the same text below can only come from the combo's refusal and not
    // from the dialog's.
    appl().boxes.clear();
    w.engineSelectionChanged(2);
    EXPECT_EQ(lastBox(), refused);
    EXPECT_EQ(game.m_externalEngine, &there);
    // Index 2 was asked for, but the combo shows index 1 again, the engine still in use.
    EXPECT_EQ(w.m_pEngineCombo->currentIndex(), 1);
    game.m_externalEngine = nullptr;
}

// One program listed for two games (fairy-stockfish for shogi over USI and for xiangqi over
// UCCI): the combo gives each game its own record, with its own protocol.
TEST_F(EngineManagerTest, OneNameForTwoGamesGivesEachGameItsOwnRecord)
{
    auto first = CurrentGame::make();
    auto second = CurrentGame::make(9001);
    first->m_externalEngines = second->m_externalEngines = true;
    ExternalEngine& mine = add(*first, "Fairy", "", "", "");
    mine.m_type = "usi";
    add(*second, "Fairy", "", "", "").m_type = "ucci";  // the later one: what a lookup by name alone finds
    TestGame& game = *first;
    // Keeps the second game alive without making it current, since its engine record still points
    // to it.
    auto keep = std::move(second);
    CurrentGame scope(std::move(first));
    window().setControls();
    window().engineSelectionChanged(1);
    // Both records have the same name, so only the address tells which one was chosen.
    EXPECT_EQ(game.m_externalEngine, &mine);
    game.m_externalEngine = nullptr;
}
