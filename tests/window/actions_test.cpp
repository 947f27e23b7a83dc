// The window's actions, menus, tool bars and status bar against their tables.
#include <QComboBox>
#include <QFile>
#include <QIcon>
#include <QImage>
#include <QKeySequence>
#include <QLabel>
#include <QMenuBar>
#include <QStatusBar>

#include "engine/baseGame.h"
#include "remote/myFICSClient.h"
#include "view/myImage.h"
#include "windowFixture.h"

namespace {

// Holds the main window's actions, menus, tool bars, server submenu and status bar labels against
// expected values written out as literals. A row of the action table reaches its action by pointer
// to member, either a plain QAction pointer or a MyAction holder, and actionOf turns both into a
// QAction* for the checks. The menu and tool bar tests flatten their actions with texts(), where a
// leading ">" marks a submenu, "-" a separator and "[widget]" an embedded widget, so one vector
// comparison covers content, order and count. Most checks read the fixture's window(), while the
// start texts of the labels need a newly built MainWindow.
struct ActionRow {
    // Pointers to members let the table be constant and exist before any window does. In each row
    // exactly one of member and holder is set, and the other is nullptr.
    QAction* MainWindow::*member;  // a QAction* member, or
    MyAction MainWindow::*holder;  // a MyAction holder
    char const* text;
    char const* icon;  // file under :/images/
    // Read before keys: when this is not NONE, the text in keys is ignored.
    int standardKey;   // QKeySequence::StandardKey, or -1
    // Must not be null, since the test looks at its first character to tell "" from a real
    // sequence.
    char const* keys;  // a key sequence as text, or ""
    char const* tip;
};

// QKeySequence numbers its standard keys from 0 upwards, so a negative value cannot collide with
// one.
constexpr int NONE = -1;
// Each macro expands to two initialisers, filling member and holder together, so the six items
// written in a row set all seven fields.
#define A(m) &MainWindow::m, nullptr
#define H(m) nullptr, &MainWindow::m

// In creation order.
const ActionRow kActions[] = {
    {A(m_pExitAction), "&Exit", "exit.png", QKeySequence::Close, "", "Exit"},
    {A(m_pOpenAction), "&Open", "open.png", QKeySequence::Open, "", "Open the document on the disk"},
    {A(m_pSaveAction), "&Save", "save.png", QKeySequence::Save, "", "Save the document to disk"},
    {A(m_pRestartAction), "&Restart", "restart.png", NONE, "F5", "Restart game"},
    {A(m_pAdviseAction), "&Advise", "advise.png", NONE, "F3", "Ask computer for help"},
    {A(m_pMenuAction), "&Menu", "menu.png", NONE, "F2", "Run menu"},
    {A(m_pFirstAction), "&First", "first.png", QKeySequence::MoveToStartOfDocument, "", "To the start of the game"},
    {A(m_pPrevAction), "&Prev", "prev.png", QKeySequence::Back, "", "One move back"},
    {A(m_pNextAction), "&Next", "next.png", QKeySequence::Forward, "", "One move forward"},
    {A(m_pLastAction), "&Last", "last.png", QKeySequence::MoveToEndOfDocument, "", "To the last move"},
    {A(m_pExplainAction), "&Explain", "why.png", NONE, "F4", "Explain move"},
    {A(m_pHelpAction), "&Help", "help.png", QKeySequence::HelpContents, "", "Help"},
    {A(m_pProductInfoAction), "&Product Info", "question.png", NONE, "", "Product Information"},
    {A(m_pAboutAction), "&About", "zu.png", NONE, "", "About"},
    {A(m_pShowMovesAction), "&Show/Hide moves", "grid.png", NONE, "", "Show/Hide moves"},
    {A(m_pShowControlsAction), "&Show/Hide controls", "controls.png", NONE, "", "Show/Hide Controls"},
    {A(m_pPropertiesAction), "&Properties", "property.png", QKeySequence::Preferences, "", "Game's properties"},
    {A(m_pCancelAction), "&Cancel", "cancel.png", QKeySequence::Cancel, "", "Cancel"},
    {H(m_doneAction), "Done", "yes.png", NONE, "", "Done"},
    {H(m_giveUpAction), "Give Up", "stop.png", NONE, "", "Give Up"},
    {H(m_googleAction), "Google Search", "google.png", NONE, "", "Google Search"},
    {H(m_wikipediaAction), "Wikipedia", "wikipedia.png", NONE, "", "Wikipedia"},
    {H(m_engineManagerAction), "Engine Manager", "engine.png", NONE, "", "Engine Manager"},
    {A(m_pClearAction), "&Clear", "clear.png", NONE, "", "Clear"},
    {A(m_pChangePlayerAction), "&Change Player", "change_player.png", NONE, "", "Change player"},
    {A(m_pTalkAction), "&Talk", "talk.png", NONE, "", "Talk"},
    {A(m_pSaveOpeningAction), "&Save as openings", "save.png", NONE, "", "Save game as openings in Database"},
    {H(m_saveInDBAction), "Save in database", "database.png", NONE, "", "Save in database"},
    {A(m_pBrowseOpeningsAction), "&Browse Openings", "list.png", NONE, "", "Browse Openings"},
    {A(m_pBrowseDBAction), "&Browse databases", "list.png", NONE, "", "Browse databases"},
    {A(m_pAndroidAction), "&Zuvel for Android", "android.png", NONE, "", "Get Zuvel for Android"},
    {A(m_pSaveImageAction), "&Save board as image", "desktop.png", NONE, "", "Save board as image"},
    {A(m_pApplWebAction), "&Application Web Site", "zu.png", NONE, "", "Visit the application web site"},
    {A(m_pGameWebAction), "&Game Web Site", "web-browser.png", NONE, "", "Game information on the web"},
    {A(m_pCheckUpdatesAction), "&Check for Updates", "update_me.png", NONE, "", "Check for Updates"},
};

// Tries the direct pointer first and falls back to the holder's action(), which gives nullptr once
// the holder is released. Callers therefore check the result before using it.
QAction* actionOf(MainWindow& w, ActionRow const& row) { return row.member ? w.*row.member : (w.*row.holder).action(); }

// QIcon has no equality operator, so icons are compared as pixels drawn at one size. The
// conversion matters because QImage treats two images of different formats as unequal.
QImage iconImage(QIcon const& icon) { return icon.pixmap(16, 16).toImage().convertToFormat(QImage::Format_ARGB32); }

class ActionsTest : public WindowTest {};

}  // namespace

TEST_F(ActionsTest, EveryActionMatchesItsTable)
{
    MainWindow& w = window();
    // Pins the length of the table, so a row added or dropped has to be matched by a change here.
    ASSERT_EQ(std::size(kActions), 35u);
    // Collects the actions already visited, to show that no two rows lead to the same object.
    QList<QAction*> created;
    for (ActionRow const& row : kActions) {
        SCOPED_TRACE(row.text);
        QAction* a = actionOf(w, row);
        // Stops the test on a null action, because the lines below dereference it.
        ASSERT_NE(a, nullptr);
        // With the window as parent, Qt deletes the action together with the window.
        EXPECT_EQ(a->parent(), &w);
        EXPECT_EQ(a->text().toStdString(), row.text);
        EXPECT_EQ(a->statusTip().toStdString(), row.tip);
        // No tool tip of its own: a tool bar button shows the text without the accelerator.
        EXPECT_EQ(a->toolTip(), QString(row.text).remove('&'));

        // The table gives the file name with its extension, unlike MyAction::create, which is
        // handed the bare name.
        const QString path = QString(":/images/") + row.icon;
        // Checked before the pixels: a missing file gives a null image, and two null images would
        // compare equal.
        ASSERT_TRUE(QFile::exists(path)) << path.toStdString();
        EXPECT_EQ(iconImage(a->icon()), iconImage(QIcon(path)));

        // Stays empty when a row has neither kind of key, which then demands an action without
        // shortcuts. "&Restart" has NONE and "F5", giving one sequence; "&Exit" takes the bindings
        // for Close, whose number depends on the platform.
        QList<QKeySequence> expected;
        if (row.standardKey != NONE)
            expected = QKeySequence::keyBindings(static_cast<QKeySequence::StandardKey>(row.standardKey));
        else if (*row.keys)
            expected = {QKeySequence(row.keys)};
        // Compares whole lists, so an additional binding or a different order fails too.
        EXPECT_EQ(a->shortcuts(), expected);
        // Must run before the push_back below, or the action would find itself in the list.
        EXPECT_FALSE(created.contains(a)) << "each action once";
        created.push_back(a);
    }
    // The two view toggles are checkable and follow the view flags.
    EXPECT_TRUE(w.m_pShowMovesAction->isCheckable());
    EXPECT_TRUE(w.m_pShowControlsAction->isCheckable());
    EXPECT_FALSE(w.m_pExitAction->isCheckable());
    // "F2" runs the in-board menu, the platform's Preferences key the properties: never the same.
    for (QKeySequence const& key : w.m_pPropertiesAction->shortcuts())
        EXPECT_NE(key, QKeySequence("F2"));
    // Holders without an accelerator take their text as status tip.
    for (QAction* a : {w.m_doneAction.action(), w.m_googleAction.action(), w.m_saveInDBAction.action()})
        EXPECT_FALSE(a->text().contains('&'));
}

TEST_F(ActionsTest, HolderBuildsTheIconPathAndReleases)
{
    // The holder is local to the test, but the actions it creates get the window as their parent.
    MyAction holder;
    // A null tip makes the text serve as the status tip, and "yes" becomes :/images/yes.png.
    QAction* a = holder.create(&window(), "Done", "yes", nullptr);
    EXPECT_EQ(a->statusTip(), "Done");
    EXPECT_EQ(iconImage(a->icon()), iconImage(QIcon(":/images/yes.png")));
    // A second create on a holder already in use. From here on the test reads b and the holder, no
    // longer a.
    QAction* b = holder.create(&window(), "X", "no_such_icon", "tip");
    EXPECT_NE(holder.action(), nullptr);
    EXPECT_TRUE(b->icon().pixmap(16, 16).isNull()) << "a missing icon leaves the action without one";
    EXPECT_EQ(b->statusTip(), "tip");
    // After the release the holder gives nullptr, and b is not touched again.
    holder.release();
    EXPECT_EQ(holder.action(), nullptr);
    (void)a;
}

TEST_F(ActionsTest, MenuBarHoldsTheSevenMenusInOrder)
{
    MainWindow& w = window();
    // Eight entries for seven menus, as the separator before Help counts as one. The blank in
    // front of "&Help" is part of that menu's title.
    EXPECT_EQ(texts(w.menuBar()->actions()), (std::vector<std::string>{">&File", ">&View", ">&Game", ">&New Game",
                                                                       ">&Openings", ">&Tools", "-", "> &Help"}));
    EXPECT_EQ(texts(w.m_pFileMenu->actions()),
              (std::vector<std::string>{"&Menu", "&Save", "&Open", "-", "&Browse databases", "Save in database", "-",
                                        "&Exit"}));
    EXPECT_EQ(texts(w.m_pViewMenu->actions()), (std::vector<std::string>{"&Show/Hide moves", "&Show/Hide controls"}));
    EXPECT_EQ(texts(w.m_pGameMenu->actions()),
              (std::vector<std::string>{"&First", "&Prev", "&Next", "&Last", "-", "&Advise", "&Restart", "&Properties",
                                        "Engine Manager"}));
    EXPECT_EQ(texts(w.m_pOpeningsMenu->actions()), (std::vector<std::string>{"&Save as openings", "&Browse Openings"}));
    // The nested submenu appears here by its title alone; its entries are checked in
    // ServerSubmenuListsTheServerRecords.
    EXPECT_EQ(texts(w.m_pToolsMenu->actions()),
              (std::vector<std::string>{"&Zuvel for Android", "&Save board as image", "&Application Web Site",
                                        "&Check for Updates", "Google Search", "&Talk", ">Chess Internet Servers"}));
    EXPECT_EQ(texts(w.m_pHelpMenu->actions()),
              (std::vector<std::string>{"&Help", "&Product Info", "&About", "&Game Web Site", "Wikipedia"}));

    // Tool-bar-only actions are in no menu.
    for (QAction* a : {w.m_pExplainAction, w.m_giveUpAction.action(), w.m_pCancelAction, w.m_doneAction.action(),
                       w.m_pClearAction, w.m_pChangePlayerAction})
        for (QMenu* m : w.findChildren<QMenu*>())
            EXPECT_FALSE(m->actions().contains(a)) << a->text().toStdString() << " in " << m->title().toStdString();
}

TEST_F(ActionsTest, ServerSubmenuListsTheServerRecords)
{
    MainWindow& w = window();
    QList<QAction*> entries = w.m_pServersMenu->actions();
    // One entry for one record: g_FICSHosts holds g_FICS at index 0 and ends with a null pointer
    // at index 1.
    ASSERT_EQ(entries.size(), 1);
    EXPECT_EQ(entries[0]->text(), "FICS");
    // The number stored in the entry is 0, the same as the position of its record in g_FICSHosts.
    EXPECT_EQ(entries[0]->data().toInt(), 0);
    EXPECT_EQ(iconImage(entries[0]->icon()), iconImage(QIcon(":/images/fics.png")));
    EXPECT_EQ(g_FICSHosts[0], &g_FICS);
    EXPECT_EQ(g_FICSHosts[1], nullptr);
}

TEST_F(ActionsTest, ToolBarsCarryTheirObjectNamesAndContents)
{
    MainWindow& w = window();
    w.show();
    // The search is limited to direct children, which Qt returns in the order they were added to
    // the window. The comparison by index below depends on that order.
    QList<QToolBar*> bars = w.findChildren<QToolBar*>(QString(), Qt::FindDirectChildrenOnly);
    // Guards the indexing in the loop, which reads bars 0 to 3.
    ASSERT_EQ(bars.size(), 4);
    struct Bar {
        QToolBar* bar;
        char const* title;
        // The object name is what QMainWindow uses to recognise a bar when it saves and restores
        // its layout, so it is checked apart from the title. They differ for one bar: "Setup Mode"
        // is the title, "SetupMode" the name.
        char const* name;
        std::vector<std::string> contents;
    };
    const std::vector<Bar> expected = {
        {w.m_pTextModeToolBar, "TextMode", "TextMode", {"&Cancel", "[widget]"}},
        {w.m_pCancelToolBar, "Cancel", "Cancel", {"&Cancel"}},
        {w.m_pSetupToolBar,
         "Setup Mode",
         "SetupMode",
         {"&Exit", "-", "&Clear", "&Change Player", "-", "Done", "&Cancel"}},
        {w.m_pFileToolBar,
         "File",
         "File",
         {"&Exit", "&Menu", "-", "&Properties", "&Restart", "&Advise", "&Explain", "Give Up", "-", "&Open", "&Save",
          "-", "&First", "&Prev", "&Next", "&Last", "-", "&Help"}},
    };
    for (std::size_t i = 0; i < expected.size(); ++i) {
        Bar const& b = expected[i];
        SCOPED_TRACE(b.name);
        EXPECT_EQ(bars[static_cast<int>(i)], b.bar) << "added in this order";
        EXPECT_EQ(b.bar->windowTitle().toStdString(), b.title);
        EXPECT_EQ(b.bar->objectName().toStdString(), b.name);
        EXPECT_EQ(texts(b.bar->actions()), b.contents);
        EXPECT_EQ(w.toolBarArea(b.bar), Qt::TopToolBarArea);
    }
    // This combo box is the "[widget]" entry of the text mode bar.
    EXPECT_EQ(w.m_pZoomCombo->parentWidget(), w.m_pTextModeToolBar);
    // Without this policy QMainWindow offers a context menu from which the user can hide the tool
    // bars.
    EXPECT_EQ(w.contextMenuPolicy(), Qt::NoContextMenu);
    w.hide();
}

TEST_F(ActionsTest, StatusBarLabelsStartWithTheirBlanks)
{
    MainWindow& w = window();
    struct Label {
        QLabel* label;
        QString text;
        Qt::TextFormat format;
        bool framed;
    };
    // Listed in the order the labels stand in the bar, since the loop pairs them by index with the
    // children found.
    const std::vector<Label> expected = {
        {w.m_pPromptIcon, QString(), Qt::RichText, false},
        {w.m_pPromptLabel, QString(14, ' '), Qt::AutoText, false},
        {w.m_pInfoLabel, QString(14, ' '), Qt::AutoText, true},
        {w.m_pClockIcon, "<img src=\":/images/time.png\">", Qt::RichText, false},
        {w.m_pTimeLabel, QString(11, ' '), Qt::AutoText, true},
    };
    // Direct children only, so a label nested inside another widget of the bar would not shift the
    // indexes.
    QList<QLabel*> inBar = w.statusBar()->findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly);
    ASSERT_EQ(inBar.size(), 5);
    for (std::size_t i = 0; i < expected.size(); ++i) {
        Label const& l = expected[i];
        EXPECT_EQ(inBar[static_cast<int>(i)], l.label) << "label " << i << " in order";
        EXPECT_EQ(l.label->textFormat(), l.format);
        EXPECT_EQ(l.label->frameShape(), l.framed ? QFrame::Panel : QFrame::NoFrame) << i;
        // The shadow has a meaning only for a label with a frame, so the two framed ones alone are
        // asked for it.
        if (l.framed) {
            EXPECT_EQ(l.label->frameShadow(), QFrame::Sunken) << i;
        }
    }
    // The labels are rewritten by the timers and the control state; a fresh window shows
    // the start texts of those that no update has touched yet.
    TakeBack back;
    // Declared after back, so C++ destroys this window first and back afterwards.
    MainWindow fresh;
    EXPECT_EQ(fresh.m_pPromptLabel->text(), QString(14, ' '));
    EXPECT_EQ(fresh.m_pClockIcon->text(), "<img src=\":/images/time.png\">");
    EXPECT_TRUE(fresh.m_pPromptIcon->text().isEmpty());
}
