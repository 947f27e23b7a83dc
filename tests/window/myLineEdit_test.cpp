// The line edit with its history of ten lines, driven by real key events, and the list
// chooser that brings an entry back.
#include <gtest/gtest.h>

#include <QKeyEvent>
#include <QListView>
#include <QPushButton>
#include <QSignalSpy>
#include <QStringListModel>
#include <QTest>

#include <string>
#include <vector>

#include "base/myLineEdit.h"

namespace {

// A parent that counts the keys that reach it.
class KeyParent : public QWidget {
public:
    int keys = 0;

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        ++keys;
        event->accept();
    }
};

void enter(MyLineEdit& edit, const QString& text)
{
    edit.setText(text);
    QTest::keyClick(&edit, Qt::Key_Return);
}

std::string shown(MyLineEdit const& edit) { return edit.text().toStdString(); }

}  // namespace

TEST(MyLineEdit, ElevenReturnsKeepTheLastTenTrimmed)
{
    MyLineEdit edit;
    for (int i = 1; i <= 11; ++i)
        enter(edit, QString("  line %1 ").arg(i));
    std::vector<std::string> expected;
    for (int i = 2; i <= 11; ++i)
        expected.push_back("line " + std::to_string(i));
    EXPECT_EQ(edit.history(), expected);
    EXPECT_EQ(edit.getLastItem(), "line 11");

    // Up walks back to the oldest kept entry and stops there; Down walks forward to the newest.
    for (int i = 11; i >= 2; --i) {
        QTest::keyClick(&edit, Qt::Key_Up);
        EXPECT_EQ(shown(edit), "line " + std::to_string(i));
    }
    QTest::keyClick(&edit, Qt::Key_Up);
    EXPECT_EQ(shown(edit), "line 2");
    for (int i = 3; i <= 11; ++i) {
        QTest::keyClick(&edit, Qt::Key_Down);
        EXPECT_EQ(shown(edit), "line " + std::to_string(i));
    }
    QTest::keyClick(&edit, Qt::Key_Down);
    EXPECT_EQ(shown(edit), "line 11") << "Down at the newest entry changes nothing";
}

TEST(MyLineEdit, UpAndDownAfterAReturn)
{
    MyLineEdit edit;
    EXPECT_EQ(edit.getLastItem(), "");
    enter(edit, "first");
    enter(edit, "second");
    edit.setText("typing");
    QTest::keyClick(&edit, Qt::Key_Down);
    EXPECT_EQ(shown(edit), "typing") << "right after a Return Down changes nothing";
    QTest::keyClick(&edit, Qt::Key_Up);
    EXPECT_EQ(shown(edit), "second");
    QTest::keyClick(&edit, Qt::Key_Up);
    EXPECT_EQ(shown(edit), "first");
    QTest::keyClick(&edit, Qt::Key_Down);
    EXPECT_EQ(shown(edit), "second");

    // An empty line and a repeated one are entries too; Up then shows the empty text.
    enter(edit, "   ");
    enter(edit, "first");
    EXPECT_EQ(edit.history(), (std::vector<std::string>{"first", "second", "", "first"}));
    QTest::keyClick(&edit, Qt::Key_Up);
    EXPECT_EQ(shown(edit), "first");
    QTest::keyClick(&edit, Qt::Key_Up);
    EXPECT_EQ(shown(edit), "");

    // Other keys are typed as usual.
    edit.clear();
    QTest::keyClicks(&edit, "ab");
    EXPECT_EQ(shown(edit), "ab");
}

TEST(MyLineEdit, UpAndDownWithAnEmptyHistoryAreConsumed)
{
    KeyParent parent;
    auto* edit = new MyLineEdit(&parent);
    QTest::keyClick(edit, Qt::Key_Up);
    QTest::keyClick(edit, Qt::Key_Down);
    EXPECT_EQ(parent.keys, 0);
    QTest::keyClick(edit, Qt::Key_F5);
    EXPECT_EQ(parent.keys, 1) << "a key the line edit ignores still reaches the parent";
}

TEST(MyLineEdit, AReceiverOfReturnPressedFindsTheNewEntry)
{
    MyLineEdit edit;
    std::vector<std::string> seen;
    QObject::connect(&edit, &QLineEdit::returnPressed, [&] { seen.push_back(edit.getLastItem()); });
    enter(edit, "fics");
    // The keypad's Enter enters the line as well.
    edit.setText("menu");
    QTest::keyClick(&edit, Qt::Key_Enter, Qt::KeypadModifier);
    // Text beyond ASCII comes back as it was typed.
    enter(edit, QString::fromUtf8("Schach – 象棋"));
    EXPECT_EQ(seen, (std::vector<std::string>{"fics", "menu", "Schach – 象棋"}));
    edit.clear();
    QTest::keyClick(&edit, Qt::Key_Up);
    EXPECT_EQ(edit.text(), QString::fromUtf8("Schach – 象棋"));
}

TEST(MyLineEdit, TheHistoryWindowListsTheEntriesAndOkPutsTheClickedOneIn)
{
    MyLineEdit edit;
    EXPECT_EQ(edit.historyWindow(), nullptr);
    enter(edit, "one");
    enter(edit, "two");
    enter(edit, QString::fromUtf8("drei ß"));
    edit.setText("typed");

    edit.showHistory();
    MyInputList* list = edit.historyWindow();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->windowTitle(), "History");
    EXPECT_EQ(list->objectName(), "MyInputList");
    EXPECT_EQ(list->size(), QSize(325, 300));
    EXPECT_EQ(list->windowModality(), Qt::ApplicationModal);
    EXPECT_TRUE(list->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(list->listModel()->stringList(), (QStringList{"one", "two", QString::fromUtf8("drei ß")}));
    EXPECT_EQ(list->form().cmdOK->text(), "OK");
    EXPECT_EQ(list->form().cmdCancel->text(), "Cancel");

    // Cancel leaves the line edit as it was.
    QTest::mouseClick(list->form().cmdCancel, Qt::LeftButton);
    EXPECT_FALSE(list->isVisible());
    EXPECT_EQ(shown(edit), "typed");

    // OK before any click hands over an empty text.
    edit.showHistory();
    QTest::mouseClick(list->form().cmdOK, Qt::LeftButton);
    EXPECT_EQ(shown(edit), "");

    // A clicked row, also one clicked at an earlier showing.
    edit.showHistory();
    EXPECT_EQ(list, edit.historyWindow()) << "the window is made once";
    QListView* view = list->form().lstItems;
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier,
                      view->visualRect(list->listModel()->index(2)).center());
    QTest::mouseClick(list->form().cmdOK, Qt::LeftButton);
    EXPECT_EQ(edit.text(), QString::fromUtf8("drei ß"));
    enter(edit, "four");
    edit.showHistory();
    EXPECT_EQ(list->listModel()->rowCount(), 4);
    QTest::mouseClick(list->form().cmdOK, Qt::LeftButton);
    EXPECT_EQ(edit.text(), QString::fromUtf8("drei ß"));
    EXPECT_FALSE(list->isVisible());
}

TEST(MyInputList, AListWithoutOwnerRemembersNoClick)
{
    MyInputList list;
    list.setList({"a", "b"});
    list.clicked(list.listModel()->index(1));
    struct Owner : MyInputListOwner {
        int row = -2;
        std::string text = "none";
        void setData(int r, const std::string& t) override
        {
            row = r;
            text = t;
        }
    } owner;
    list.setOwner(&owner);
    list.on_cmdOK_clicked();
    EXPECT_EQ(owner.row, -1);
    EXPECT_EQ(owner.text, "");
    list.clicked(list.listModel()->index(1));
    list.on_cmdOK_clicked();
    EXPECT_EQ(owner.row, 1);
    EXPECT_EQ(owner.text, "b");
}
