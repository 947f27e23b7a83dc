// The openings dialog over openings stored for the current game: listing, choosing, the
// case rules of rename, and delete, each shown in the list at once.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>

#include <string>

#include "dialogWorld.h"
#include "store/opening.h"
#include "window/myOpenings.h"

namespace {

// Drives the MyOpenings dialog and compares three pictures of the same openings: the rows of
// tblOpenings, the current game's m_openings and the dialog's combo box. A test stores its
// openings before it builds the dialog, because the box is already filled when the constructor
// returns. Replies to prompts are queued in m_appl beforehand, as textInputs for a name and
// answers for yes or no, and the prompts that appeared are read back through boxes(). After each
// rename or delete the pictures are compared again, so a change that reached the store but not the
// list, or the reverse, shows up.
class OpeningsDialogTest : public dialogtest::DialogTest {
protected:
    void SetUp() override
    {
        DialogTest::SetUp();
        m_game->m_openingsKind = BaseGame::BOOK_THEN_SHARED_SEARCH;  // a game with a book
    }
    // Stores an opening for the current game; its id.
    int store(char const* name, char const* moves, int games = 0, int xWin = 0, int oWin = 0)
    {
        Opening o;
        o.m_name = name;
        o.m_moves = moves;
        int const id = zu::saveOpenings(*m_game, o);
        // An EXPECT and not an ASSERT, because the ASSERT macros return without a value and this
        // method returns an int.
        EXPECT_GT(id, 0) << name;
        // The counts go into the row by SQL after the save, so a dialog that is to show them must
        // be built after this.
        EXPECT_TRUE(run("update tblOpenings set nGames = " + std::to_string(games) +
                        ", xWin = " + std::to_string(xWin) + ", oWin = " + std::to_string(oWin) +
                        " where opening_id = " + std::to_string(id)));
        return id;
    }
    // The names are chosen so that the two orders differ: by id they are Beta, alpha, Gamma, by
    // name Beta, Gamma, alpha. Moves and counts differ too, so the shown text tells which opening
    // is selected.
    void storeThree()
    {
        store("Beta", "b2,a1", 7, 4, 2);
        store("alpha", "a1,b2", 1, 0, 1);
        store("Gamma", "c3,b2,a1", 12, 5, 6);
    }

    // Pointers to child widgets that belong to the dialog, so a View must not be used after its
    // dialog is gone.
    struct View {
        QComboBox* box;
        QTextEdit* moves;
        QLabel* counts[3];
        QPushButton* del;
        QPushButton* rename;
    };
    // Finds the widgets by object name; findChild gives null for a name that does not exist, and
    // the tests use the pointers unchecked.
    static View view(MyOpenings& d)
    {
        return {d.findChild<QComboBox*>("cmbOpenings"),
                d.findChild<QTextEdit*>("txtMoves"),
                {d.findChild<QLabel*>("lblGames"), d.findChild<QLabel*>("lblFirstWins"),
                 d.findChild<QLabel*>("lblSecondWins")},
                d.findChild<QPushButton*>("cmdDelete"),
                d.findChild<QPushButton*>("cmdRename")};
    }
    // The entries in box order, joined by commas; an empty box gives an empty string.
    static std::string items(QComboBox const* box)
    {
        std::string out;
        for (int i = 0; i < box->count(); ++i)
            out += (i ? "," : "") + box->itemText(i).toStdString();
        return out;
    }
    // Moves, a space, then games/first wins/second wins, as in "b2,a1 7/4/2". With no moves the
    // text begins with the space: " 0/0/0".
    static std::string shown(View const& v)
    {
        return v.moves->toPlainText().toStdString() + " " + v.counts[0]->text().toStdString() + "/" +
               v.counts[1]->text().toStdString() + "/" + v.counts[2]->text().toStdString();
    }
    // The names in order of id, whatever game they belong to. The inner select fixes the order
    // before the names are joined, and ifnull turns the null that group_concat gives for an empty
    // table into an empty string.
    std::string names()
    {
        return value("select ifnull(group_concat([name], ','), '') from"
                     " (select [name] from tblOpenings order by opening_id)");
    }
    // The names in the order the game holds them, which is the name order of the box and not the
    // id order of names().
    std::string memory() const
    {
        std::string out;
        for (Opening const& o : m_game->m_openings)
            out += (out.empty() ? "" : ",") + o.m_name;
        return out;
    }
};

}  // namespace

TEST_F(OpeningsDialogTest, AGameWithoutOpeningsShowsAnEmptyBoxWithoutDeleteAndRename)
{
    MyOpenings dialog;
    View const v = view(dialog);
    EXPECT_EQ(v.box->count(), 0);
    EXPECT_FALSE(v.del->isEnabled());
    EXPECT_FALSE(v.rename->isEnabled());
    EXPECT_EQ(shown(v), " 0/0/0");
    EXPECT_EQ(dialog.windowTitle(), "");
}

TEST_F(OpeningsDialogTest, TheStoredOpeningsAreListedAndAChoiceShowsItsMovesAndCounts)
{
    storeThree();
    MyOpenings dialog;  // reads the game's openings, which it had not looked for yet
    dialog.show();
    View const v = view(dialog);
    // Capitals sort before small letters here, so "alpha" comes last although it was stored
    // second.
    EXPECT_EQ(items(v.box), "Beta,Gamma,alpha") << "the store's order by name";
    EXPECT_EQ(memory(), "Beta,Gamma,alpha");
    EXPECT_EQ(dialog.selectedName(), "Beta");
    EXPECT_EQ(shown(v), "b2,a1 7/4/2");
    EXPECT_TRUE(v.del->isEnabled());
    EXPECT_TRUE(v.rename->isEnabled());

    // Choosing in the box (the keyboard activates the next item).
    v.box->setFocus();
    QTest::keyClick(v.box, Qt::Key_Down);
    EXPECT_EQ(dialog.selectedName(), "Gamma");
    EXPECT_EQ(shown(v), "c3,b2,a1 12/5/6");

    // The lookup ignores letter case; an unknown name shows nothing.
    dialog.selectItem("ALPHA");
    EXPECT_EQ(shown(v), "a1,b2 1/0/1");
    // The selected name is the text passed in, not the stored spelling "alpha".
    EXPECT_EQ(dialog.selectedName(), "ALPHA");
    dialog.selectItem("Delta");
    EXPECT_EQ(shown(v), " 0/0/0");
}

TEST_F(OpeningsDialogTest, RenameFollowsTheCaseRules)
{
    storeThree();
    MyOpenings dialog;
    View const v = view(dialog);
    dialog.selectItem("Gamma");

    // One attempt at renaming "Gamma" that must change nothing. nameIsUsed tells whether the
    // refusal is announced by a second box.
    struct Case {
        char const* answer;  // null: cancelled
        bool nameIsUsed;
    } const unchanged[] = {
        {nullptr, false},                  // cancelled
        {"GAMMA", false},                  // its own name in other letter case
        {"gamma", false}, {"beta", true},  // another opening's name, in any case
        {"ALPHA", true},  {"Beta", true},
    };
    for (Case const& c : unchanged) {
        // Emptied for each case, so that index 0 is this round's input box and index 1 its
        // message.
        m_appl->boxes.clear();
        // With no text queued, the input counts as cancelled.
        if (c.answer)
            m_appl->textInputs = {std::string(c.answer)};
        QTest::mouseClick(v.rename, Qt::LeftButton);
        ASSERT_GE(boxes().size(), 1u) << (c.answer ? c.answer : "cancel");
        EXPECT_EQ(boxes()[0].kind, "inputText");
        EXPECT_EQ(boxes()[0].title, "Zuvel");
        EXPECT_EQ(boxes()[0].first, "New name:");
        EXPECT_TRUE(boxes()[0].hasParent);
        EXPECT_EQ(boxes()[0].text, "Gamma") << "the input starts from the selected name";
        // One box is the input alone; two are the input followed by the "Name is used" message.
        ASSERT_EQ(boxes().size(), c.nameIsUsed ? 2u : 1u) << (c.answer ? c.answer : "cancel");
        if (c.nameIsUsed) {
            EXPECT_EQ(boxes()[1].kind, "message");
            EXPECT_EQ(boxes()[1].text, "Name is used");
            EXPECT_EQ(boxes()[1].title, "Zuvel");
        }
        EXPECT_EQ(names(), "Beta,alpha,Gamma");
        EXPECT_EQ(memory(), "Beta,Gamma,alpha");
        EXPECT_EQ(dialog.selectedName(), "Gamma");
    }

    // A new name: the store and the list change, the box is refilled and the renamed one
    // stays on show.
    m_appl->textInputs = {std::string("Königsgambit")};
    dialog.renameOpening();
    EXPECT_EQ(names(), "Beta,alpha,Königsgambit");
    EXPECT_EQ(memory(), "Beta,Königsgambit,alpha");
    EXPECT_EQ(items(v.box), "Beta,Königsgambit,alpha");
    EXPECT_EQ(dialog.selectedName(), "Königsgambit");
    EXPECT_EQ(v.box->currentText().toStdString(), "Königsgambit");
    EXPECT_EQ(shown(v), "c3,b2,a1 12/5/6");

    // Letter case is ignored beyond ASCII too.
    dialog.selectItem("Beta");
    // Drops the boxes of the earlier renames, so the two expected below are this attempt's input
    // and its refusal. "Beta" is selected, so the clash is with another opening and not with its
    // own name.
    m_appl->boxes.clear();
    m_appl->textInputs = {std::string("KÖNIGSGAMBIT")};
    dialog.renameOpening();
    ASSERT_EQ(boxes().size(), 2u);
    EXPECT_EQ(boxes()[1].text, "Name is used");
}

TEST_F(OpeningsDialogTest, AfterARenameDeleteAsksForTheRenamedOpening)
{
    storeThree();
    MyOpenings dialog;
    dialog.show();
    View const v = view(dialog);
    // The last opening in the box, chosen by the keyboard, renamed by mouse.
    v.box->setFocus();
    QTest::keyClick(v.box, Qt::Key_End);
    ASSERT_EQ(dialog.selectedName(), "alpha");
    m_appl->textInputs = {std::string("Italian Game")};
    QTest::mouseClick(v.rename, Qt::LeftButton);
    EXPECT_EQ(items(v.box), "Beta,Gamma,Italian Game");
    EXPECT_EQ(v.box->currentText().toStdString(), "Italian Game");
    EXPECT_EQ(shown(v), "a1,b2 1/0/1");

    // The rename left its input box in the record; without this the delete question would not be
    // at index 0.
    m_appl->boxes.clear();
    m_appl->answers = {true};
    QTest::mouseClick(v.del, Qt::LeftButton);
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].text, "Delete the opening \"Italian Game\"?");
    EXPECT_EQ(names(), "Beta,Gamma");
    EXPECT_EQ(items(v.box), "Beta,Gamma");
}

TEST_F(OpeningsDialogTest, DeleteAsksAndTheOpeningLeavesTheListAtOnce)
{
    storeThree();
    MyOpenings dialog;
    View const v = view(dialog);
    dialog.selectItem("Gamma");

    m_appl->answers = {false};
    QTest::mouseClick(v.del, Qt::LeftButton);
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].kind, "ask");
    EXPECT_EQ(boxes()[0].text, "Delete the opening \"Gamma\"?") << "the opening by its name";
    EXPECT_EQ(boxes()[0].title, "Zuvel");
    EXPECT_EQ(names(), "Beta,alpha,Gamma");
    EXPECT_EQ(items(v.box), "Beta,Gamma,alpha");

    // The opening the game follows is deleted: the game forgets it.
    Opening* gamma = m_game->getOpening("gamma");
    ASSERT_NE(gamma, nullptr);
    // Both pointers are set to the opening about to be deleted, so the nulls checked below can
    // come from the delete alone.
    m_game->m_openingInUse = m_game->m_lastOpening = gamma;
    m_appl->answers = {true};
    dialog.deleteOpening();
    EXPECT_EQ(names(), "Beta,alpha");
    EXPECT_EQ(items(v.box), "Beta,alpha");
    EXPECT_EQ(memory(), "Beta,alpha");
    EXPECT_EQ(m_game->m_openingInUse, nullptr);
    EXPECT_EQ(m_game->m_lastOpening, nullptr);
    // With its opening gone the selection falls back to the first entry.
    EXPECT_EQ(dialog.selectedName(), "Beta");

    // The next browse lists the same.
    dialog.loadOpenings();
    EXPECT_EQ(items(v.box), "Beta,alpha");

    // Deleting the last ones leaves nothing of them on show.
    m_appl->answers = {true, true};
    dialog.deleteOpening();
    dialog.deleteOpening();
    EXPECT_EQ(names(), "");
    EXPECT_EQ(v.box->count(), 0);
    EXPECT_EQ(shown(v), " 0/0/0");
    EXPECT_FALSE(v.del->isEnabled());
    EXPECT_FALSE(v.rename->isEnabled());
}

TEST_F(OpeningsDialogTest, DeleteTakesEveryOpeningOfTheNameFromTheStoreAndTheList)
{
    storeThree();
    // A second opening whose name differs from "Gamma" in letter case alone, which makes four rows
    // in the store.
    store("GAMMA", "c3,a1", 2, 1, 1);
    MyOpenings dialog;
    View const v = view(dialog);
    dialog.selectItem("gamma");
    // A single yes covers both spellings: four rows become two.
    m_appl->answers = {true};
    dialog.deleteOpening();
    EXPECT_EQ(names(), "Beta,alpha");
    EXPECT_EQ(memory(), "Beta,alpha");
    EXPECT_EQ(items(v.box), "Beta,alpha");
}

TEST_F(OpeningsDialogTest, AfterTheGameChangedRenameAndDeleteDoNothing)
{
    storeThree();
    MyOpenings dialog;
    EXPECT_EQ(dialog.selectedName(), "Beta");

    MnkGame other(4, 4, 3);
    // A code of its own, so the openings stored for m_game are not listed for this game.
    other.m_gameCode = MnkGame::CODE + 1;
    other.m_openingsKind = BaseGame::BOOK_THEN_SHARED_SEARCH;
    // From here the dialog still holds the list of m_game while another game is current.
    dialogtest::CurrentGame::use(other);
    // Replies are queued although no change is expected: if the dialog did go ahead, the rename or
    // delete would be carried out and the names below would differ.
    m_appl->textInputs = {std::string("Delta")};
    dialog.renameOpening();
    m_appl->answers = {true};
    dialog.deleteOpening();
    EXPECT_EQ(names(), "Beta,alpha,Gamma");
    EXPECT_EQ(memory(), "Beta,Gamma,alpha");
    for (auto const& b : boxes())
        EXPECT_NE(b.kind, "message") << b.text;

    // Browsing now lists the game that is current then.
    dialog.loadOpenings();
    EXPECT_EQ(view(dialog).box->count(), 0);
    // Put back before the local game goes out of scope, or the current game would refer to a
    // destroyed object.
    dialogtest::CurrentGame::use(*m_game);
}
