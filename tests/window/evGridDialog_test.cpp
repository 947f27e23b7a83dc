// The evaluation weights window: its buttons, the cell edit, the store commands, the
// context menu with the clipboard and weight files, the optimiser commands and their
// refusal while a job runs, and full precision through the grid, the edit and the files.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QTableView>
#include <QToolButton>
#include <QtTest/QTest>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "base/screenFit.h"
#include "engine/engineScope.h"
#include "engine/launchers.h"
#include "engine/xbase.h"
#include "engine/xengine.h"
#include "store/storeFixture.h"
#include "support/mnkGame.h"
#include "support/recordingAppl.h"
#include "support/recordingEnv.h"
#include "window/myEVGridDialog.h"
#include "window/myOptimRun.h"
#include "window/runCompareEV.h"

namespace {

// An m,n,k-game with five weights that notes which sets its evaluation took over.
class EvGame : public MnkGame {
public:
    EvGame() : MnkGame(3, 3, 3)
    {
        // The base class brings a weight of its own, so the list is emptied first. Rows 0 to 4 of
        // the table are then exactly the five weights below, and the tests address them by these
        // indexes.
        m_vecEAttributes.clear();
        addEA("runs", {10, 20});
        addEA("centre", {1.5, 2.5});
        addEA("corner", {100, -3});
        addEA("edge", {0.5, 0.25});
        // Both values tell short output from full output. With six significant digits 1234567
        // becomes 1.23457e+06, which would read back as 1234570.
        addEA("tempo", {1234567, 1e-7});
    }
    // Only notes the set number, so a test can check which sets were taken over and in which
    // order: an edit in column 2 leaves {1}, a load from the store leaves {0, 1}.
    void setEV(int side) override { evSets.push_back(side); }
    void setDefaultEvaluationValues(int side) override
    {
        // Only set 0 has built-in values to go back to: a side of 0 or below resets it, side 1
        // changes nothing, and m_value[1] is not touched in either case.
        for (EvalAttribute& a : m_vecEAttributes)
            if (side <= 0)
                a.m_value[0] = a.m_default;
    }
    std::vector<int> evSets;
};

// Records the jobs started without running them.
class RecordedJobs {
public:
    RecordedJobs()
    {
        // Stands in for the start of the optimiser thread. The job code has to be read before it
        // is cleared, and clearing it matters because a code left behind counts as a running job
        // and would make the next command refuse. Returning true reports a successful start.
        zu::setZuOptimizeThreadStarter([this] {
            jobs.push_back(XEngine::pMe->m_optimMode.load());
            XEngine::pMe->m_optimMode = 0;
            return true;
        });
    }
    // The starter holds a pointer to this object, so it must be taken out before the object goes.
    ~RecordedJobs() { zu::setZuOptimizeThreadStarter({}); }
    std::vector<int> jobs;
};

// Finds the optimiser dialogs by type among the application's top-level windows. A closed window
// can still exist as a hidden widget, so only visible ones count.
std::vector<MyOptimRun*> openOptimRuns()
{
    std::vector<MyOptimRun*> runs;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* run = qobject_cast<MyOptimRun*>(w); run && run->isVisible())
            runs.push_back(run);
    return runs;
}

class EvDialog : public storetest::StoreTest {
protected:
    void SetUp() override
    {
        StoreTest::SetUp();
        m_appl.prepareFolders();  // the dialogs keep their places in the data folder
        // A place left by an earlier run would override the built-in size that the first test
        // expects.
        QSettings(mylb::dialogSettingsPath(), QSettings::IniFormat).remove("ev");
        m_scope = std::make_unique<EngineScope<EvGame>>(std::make_unique<EvGame>());
        XBase::me()->m_pEnv = &m_env;
        XBase::me()->setMode(MODE_PLAY);
        e().m_optimAttribute = -1;
        e().m_optimSteps = 10;
        // The dialog comes after the game scope, the environment and the engine fields, since its
        // commands work on all of them.
        m_dialog = std::make_unique<MyEVGridDialog>();
        m_dialog->refresh(&game());
        m_dialog->show();
    }
    void TearDown() override
    {
        // The dialog goes first because its end writes "ev/pos" and "ev/size". Removing the group
        // before that would leave the stored place behind for the next test.
        m_dialog.reset();
        for (MyOptimRun* run : openOptimRuns())
            run->close();
        QSettings(mylb::dialogSettingsPath(), QSettings::IniFormat).remove("ev");
        XBase::me()->setMode(MODE_PLAY);
        // m_env belongs to the fixture and dies with it, so the pointer to it must not stay in
        // XBase.
        XBase::me()->m_pEnv = nullptr;
        e().m_optimMode = 0;
        e().m_optimAttribute = -1;
        e().m_optimSteps = 10;
        // e() and game() reach through the scope, so it is released only after the engine fields
        // are back to their start values.
        m_scope.reset();
        StoreTest::TearDown();
    }

    XEngine& e() { return m_scope->engine(); }
    EvGame& game() { return m_scope->game(); }
    // Reads the number itself at full precision. The set is one less than the table column: column
    // 2 is set 1.
    double value(int row, int set) { return game().m_vecEAttributes[row].m_value[set]; }
    // Reads the text of a table cell through the model, so it also tells whether the table was
    // refreshed after a change. Column 0 holds the name, columns 1 and 2 the two sets.
    std::string shown(int row, int col)
    {
        return m_dialog->model().data(m_dialog->model().index(row, col), Qt::DisplayRole).toString().toStdString();
    }
    // A point in viewport coordinates, halfway across the column and 5 pixels from the top. Only
    // the column matters, because the menu commands act on a whole set.
    QPoint columnPoint(int col)
    {
        QTableView* t = m_dialog->table();
        return QPoint(t->columnViewportPosition(col) + t->columnWidth(col) / 2, 5);
    }
    // Right-clicks a column and answers the menu with `choice` (none: no choice).
    void contextMenu(int col, std::string const& choice = {})
    {
        if (!choice.empty())
            m_appl.menuChoices = {choice};
        m_dialog->showContextMenu(columnPoint(col));
        // When the menu does not open, as over the name column, the answer is still waiting here.
        // Left in place it would answer the next menu.
        m_appl.menuChoices.clear();
    }
    int boxes(std::string const& kind) const
    {
        int n = 0;
        for (auto const& b : m_appl.boxes)
            n += b.kind == kind;
        return n;
    }
    // Counts messages with exactly this text since the test began, so expected numbers add up over
    // the steps of a test.
    int messages(std::string const& text) const
    {
        int n = 0;
        for (auto const& c : m_env.calls)
            n += c.op == "message" && c.text == text;
        return n;
    }
    QString file(const char* name) const { return QString::fromStdString(path(name)); }
    // Compares the bytes, not the values: unlike ==, it tells 0.0 from -0.0 and accepts a NaN that
    // came back unchanged.
    static bool sameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

    std::unique_ptr<EngineScope<EvGame>> m_scope;
    RecordingEnv m_env;
    RecordingAppl m_appl;
    // Declared last, so it is destroyed before the recorders and the scope even if TearDown did
    // not get to release it.
    std::unique_ptr<MyEVGridDialog> m_dialog;
};

TEST_F(EvDialog, TheWindowHasItsEightToolButtonsAndOneRowPerWeight)
{
    const char* const tips[] = {"Close", "Load from DB", "Save to DB",        "Default values",
                                "Swap",  "Compare",      "Optimize for game", "Optimize"};
    // Direct children come in the order they were added, which is what lets the loop match them
    // with the tips by index. Buttons inside child widgets are left out.
    const QList<QToolButton*> buttons = m_dialog->findChildren<QToolButton*>(QString(), Qt::FindDirectChildrenOnly);
    ASSERT_EQ(buttons.size(), 8);
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(buttons[i]->toolTip(), tips[i]);
        EXPECT_FALSE(buttons[i]->icon().isNull()) << tips[i];
        EXPECT_EQ(buttons[i]->toolButtonStyle(), Qt::ToolButtonIconOnly);
    }
    EXPECT_EQ(m_dialog->size(), QSize(390, 350)) << "no stored place: the built-in size";
    EXPECT_EQ(m_dialog->table()->contextMenuPolicy(), Qt::CustomContextMenu);
    EXPECT_EQ(m_dialog->selectedRow(), -1);
    EXPECT_EQ(m_dialog->table()->model(), &m_dialog->model());
    EXPECT_EQ(m_dialog->model().rowCount(), 5);
    EXPECT_EQ(m_dialog->model().headerData(0, Qt::Horizontal).toString(), "Name");
    EXPECT_EQ(m_dialog->model().headerData(2, Qt::Horizontal).toString(), "2");
    EXPECT_EQ(shown(4, 0), "tempo");
    // The table shows six significant digits, so 1234567 appears rounded. The clipboard and the
    // files carry the full value instead.
    EXPECT_EQ(shown(4, 1), "1.23457e+06");
    EXPECT_EQ(shown(4, 2), "1e-07");

    // "Close" only hides the window.
    QTest::mouseClick(buttons[0], Qt::LeftButton);
    EXPECT_FALSE(m_dialog->isVisible());
}

TEST_F(EvDialog, ThePlaceAndSizeAreKeptInGroupEvWhenTheWindowGoes)
{
    m_dialog->resize(420, 300);
    m_dialog->move(40, 50);
    // The position is read back rather than assumed, since the window system may not place the
    // window at exactly 40, 50.
    const QPoint pos = m_dialog->pos();
    // Destroying the dialog is what stores its place; the settings are opened afterwards to read
    // what it wrote.
    m_dialog.reset();
    QSettings settings(mylb::dialogSettingsPath(), QSettings::IniFormat);
    EXPECT_EQ(settings.value("ev/size").toSize(), QSize(420, 300));
    EXPECT_EQ(settings.value("ev/pos").toPoint(), pos);
    // Never shown or refreshed, so the stored place must already be applied by the constructor.
    MyEVGridDialog again;
    EXPECT_EQ(again.size(), QSize(420, 300));
    EXPECT_EQ(again.pos(), pos);
}

TEST_F(EvDialog, AClickOnAValueEditsItAndAClickOnANameOnlySelectsTheRow)
{
    QTableView* table = m_dialog->table();
    m_appl.inputs = {"7.25"};
    // A real mouse click on the cell of row 1, column 2, which also checks that the table's click
    // signal reaches the edit. The other edits call the slot directly.
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, table->visualRect(m_dialog->model().index(1, 2)).center());
    EXPECT_EQ(m_dialog->selectedRow(), 1);
    EXPECT_EQ(value(1, 1), 7.25);
    // Only the edited set is taken over by the game, once.
    EXPECT_EQ(game().evSets, std::vector<int>{1});
    EXPECT_EQ(shown(1, 2), "7.25") << "the table follows the edit";

    m_appl.inputs = {"9"};
    m_dialog->onTableMoveClicked(m_dialog->model().index(3, 0));
    EXPECT_EQ(m_dialog->selectedRow(), 3);
    // The one box is from the click on the value above; the prepared "9" is never asked for.
    EXPECT_EQ(boxes("input"), 1) << "no input box for the name column";
}

TEST_F(EvDialog, StoreDefaultAndSwapCommands)
{
    m_dialog->save();
    // Both sets are overwritten in memory, so the values found after load() can only come from the
    // store.
    game().setEATo(0, 5);
    game().setEATo(1, 6);
    m_dialog->load();
    EXPECT_EQ(value(2, 0), 100);
    EXPECT_EQ(value(2, 1), -3);
    // Loading hands both sets to the game's evaluation, set 0 first.
    EXPECT_EQ(game().evSets, (std::vector<int>{0, 1}));
    EXPECT_EQ(shown(2, 2), "-3");

    m_dialog->swap();
    EXPECT_EQ(value(1, 0), 2.5);
    EXPECT_EQ(value(1, 1), 1.5);
    EXPECT_EQ(shown(1, 1), "2.5");
    // A second swap undoes the first, which shows that the values are exchanged and not copied
    // over one another.
    m_dialog->swap();
    EXPECT_EQ(value(1, 0), 1.5);
    EXPECT_EQ(value(1, 1), 2.5);

    game().setEATo(0, 0);
    m_dialog->setEVToDefault();
    EXPECT_EQ(value(2, 0), 100) << "set 0 is back to the built-in values";
    EXPECT_EQ(value(2, 1), -3) << "set 1 keeps its values";
    EXPECT_EQ(shown(2, 1), "100");
}

TEST_F(EvDialog, TheContextMenuOpensOnlyOverAValueColumn)
{
    contextMenu(0, "Copy");
    EXPECT_EQ(boxes("menu"), 0);
    // Two pixels from the right edge of the viewport lies past the last column, where no set can
    // be meant.
    m_dialog->showContextMenu(QPoint(m_dialog->table()->viewport()->width() - 2, 5));
    EXPECT_EQ(boxes("menu"), 0) << "beside the columns";

    contextMenu(2, "Set to 0");
    ASSERT_EQ(boxes("menu"), 1);
    EXPECT_EQ(m_appl.boxes.back().items, (std::vector<std::string>{"Copy", "Save", "Load", "Set to 0"}));
    for (int row = 0; row < 5; ++row) {
        EXPECT_EQ(value(row, 1), 0) << "the last column is set 1";
        EXPECT_NE(value(row, 0), 0);
    }
    EXPECT_EQ(shown(0, 2), "0");
    contextMenu(1);  // no choice: nothing happens
    EXPECT_EQ(value(0, 0), 10);
}

TEST_F(EvDialog, CopyPutsOneValuePerLineOnTheClipboardAtFullPrecision)
{
    contextMenu(1, "Copy");
    // Every value ends with a line break, the last one too, and the rows keep the table's order.
    EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(), "10\n1.5\n100\n0.5\n1234567\n");
    contextMenu(2, "Copy");
    EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(), "20\n2.5\n-3\n0.25\n1e-07\n");
}

TEST_F(EvDialog, SaveAndLoadGoThroughTheFileDialogs)
{
    m_appl.fileNames = {path("set1.txt")};
    contextMenu(2, "Save");
    ASSERT_EQ(boxes("saveFile"), 1);
    EXPECT_EQ(m_appl.boxes.back().title, "Save file");
    EXPECT_TRUE(m_appl.boxes.back().hasParent);
    QFile written(file("set1.txt"));
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    // A file holds one set as a single line, with a comma after every value including the last.
    EXPECT_EQ(written.readAll().toStdString(), "20,2.5,-3,0.25,1e-07,");

    m_appl.fileNames = {path("set1.txt")};
    // The file does not tie its values to a set: what was saved from set 1 is read into set 0, so
    // "corner" goes from 100 to -3 there.
    contextMenu(1, "Load");
    EXPECT_EQ(boxes("openFile"), 1);
    EXPECT_EQ(m_appl.boxes.back().title, "Open File");
    EXPECT_EQ(value(2, 0), -3);
    EXPECT_EQ(value(0, 1), 20) << "set 1 keeps its values";
    EXPECT_EQ(shown(2, 1), "-3") << "the table shows what was read";

    // Cancelled dialogs change nothing.
    contextMenu(2, "Save");
    // The only file name was used up by the load above, so this dialog and the one before it
    // answer as cancelled.
    contextMenu(2, "Load");
    EXPECT_EQ(value(2, 1), -3);
}

TEST_F(EvDialog, EveryWeightKeepsFullPrecisionThroughTheEditAndTheFiles)
{
    // 0.1 + 0.2 is 0.30000000000000004 and needs 17 significant digits to come back unchanged; any
    // shorter text would give a different double.
    game().m_vecEAttributes[0].m_value[0] = 0.1 + 0.2;
    game().m_vecEAttributes[3].m_value[1] = 1.0 / 3;
    const std::vector<EvalAttribute> before = game().m_vecEAttributes;
    // Confirming the offered text of every value leaves it exactly as it was.
    for (int row = 0; row < 5; ++row)
        for (int col = 1; col <= 2; ++col) {
            // With no answer prepared the first click only opens the box, and its offered text is
            // recorded. The second click then types that same text back, so a text offered with
            // too few digits would change the weight.
            m_appl.inputs.clear();
            m_dialog->onTableMoveClicked(m_dialog->model().index(row, col));
            m_appl.inputs = {m_appl.boxes.back().text};
            m_dialog->onTableMoveClicked(m_dialog->model().index(row, col));
        }
    // Both sets through their files and back.
    m_appl.fileNames = {path("s0.txt"), path("s1.txt")};
    contextMenu(1, "Save");
    contextMenu(2, "Save");
    // Zeroing both sets makes sure that the bits compared below were really read from the files.
    contextMenu(1, "Set to 0");
    contextMenu(2, "Set to 0");
    m_appl.fileNames = {path("s0.txt"), path("s1.txt")};
    contextMenu(1, "Load");
    contextMenu(2, "Load");
    for (std::size_t i = 0; i < before.size(); ++i)
        for (int set : {0, 1})
            EXPECT_TRUE(sameBits(game().m_vecEAttributes[i].m_value[set], before[i].m_value[set]))
                << i << "/" << set << ": " << before[i].m_value[set];
}

TEST_F(EvDialog, AGameWithoutWeightsShowsAnEmptyTable)
{
    MnkGame empty(3, 3, 3);
    empty.m_gameCode = MnkGame::CODE + 1;
    empty.m_vecEAttributes.clear();
    // The current game now points to a local object, so it has to be set back before the function
    // ends.
    XBase::me()->setGame(&empty);
    m_dialog->refresh(&empty);
    EXPECT_EQ(m_dialog->model().rowCount(), 0);
    // A text that is already there shows that copying an empty set really replaces the clipboard.
    QGuiApplication::clipboard()->setText("old");
    m_appl.menuChoices = {"Copy"};
    m_dialog->showContextMenu(QPoint(m_dialog->table()->columnViewportPosition(1) + 2, 5));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "");
    m_appl.menuChoices = {"Save"};
    m_appl.fileNames = {path("empty.txt")};
    m_dialog->showContextMenu(QPoint(m_dialog->table()->columnViewportPosition(1) + 2, 5));
    QFile written(file("empty.txt"));
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(written.size(), 0);
    XBase::me()->setGame(&game());
}

TEST_F(EvDialog, TheCommandsFollowTheCurrentGame)
{
    MnkGame other(3, 3, 3);
    other.m_gameCode = MnkGame::CODE + 1;
    XBase::me()->setGame(&other);
    // The dialog was last refreshed with game(), but the command looks up the current game in
    // XBase and switches the window over to it.
    m_dialog->swap();
    EXPECT_EQ(m_dialog->grid().m_pGame, &other) << "the window shows the game the command acted on";
    // A plain MnkGame has one weight of its own.
    EXPECT_EQ(m_dialog->model().rowCount(), 1);
    EXPECT_EQ(value(1, 0), 1.5) << "the game shown before is left alone";
    XBase::me()->setGame(&game());
}

TEST_F(EvDialog, OptimizeHandsTheLastClickedRowToTheEngine)
{
    m_dialog->optimize();
    EXPECT_EQ(e().m_optimAttribute, -1) << "no row clicked yet: every weight";
    auto runs = openOptimRuns();
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_TRUE(runs[0]->ui()->chkAll->isChecked());
    // Closed so that the next look finds only the dialog opened by the second command.
    runs[0]->close();

    m_dialog->onTableMoveClicked(m_dialog->model().index(4, 0));
    m_dialog->optimize();
    EXPECT_EQ(e().m_optimAttribute, 4) << "also after a click on the name column";
    runs = openOptimRuns();
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_FALSE(runs[0]->ui()->chkAll->isChecked());
    EXPECT_EQ(runs[0]->ui()->txtEA->text(), "tempo");

    // Must be in place before "OK" is clicked, or the click would start a real optimisation.
    RecordedJobs jobs;
    QTest::mouseClick(runs[0]->ui()->cmdOK, Qt::LeftButton);
    EXPECT_EQ(jobs.jobs, std::vector<int>{3});
    EXPECT_TRUE(openOptimRuns().empty());
}

TEST_F(EvDialog, OptimizeForGameAsksForTheStepsAndStartsJobTwo)
{
    RecordedJobs jobs;
    // Five refused answers: zero, a negative number, a text that reads as 0, a cancelled box and
    // an empty text. Only a step count above zero starts the job.
    m_appl.textInputs = {std::string("0"), std::string("-4"), std::string("abc"), std::nullopt, std::string("")};
    for (int i = 0; i < 5; ++i)
        m_dialog->optimForGame();
    EXPECT_TRUE(jobs.jobs.empty());
    EXPECT_EQ(e().m_optimSteps, 10);
    ASSERT_EQ(boxes("inputText"), 5);
    auto const& box = m_appl.boxes.back();
    EXPECT_EQ(box.title, "Optimization for games");
    EXPECT_EQ(box.first, "Steps:");
    EXPECT_EQ(box.text, "10");
    EXPECT_TRUE(box.hasParent);

    e().m_optimSteps = 3;
    m_appl.textInputs = {std::string("25")};
    m_dialog->optimForGame();
    EXPECT_EQ(m_appl.boxes.back().text, "10") << "always 10, whatever the engine holds";
    EXPECT_EQ(e().m_optimSteps, 25);
    EXPECT_EQ(jobs.jobs, std::vector<int>{2});
}

TEST_F(EvDialog, WhileAJobRunsTheJobCommandsAndTheEditsRefuse)
{
    RecordedJobs jobs;
    // Setting the mode alone is enough to count as a running job; no thread is involved.
    XBase::me()->setMode(MODE_OPTIMIZE);
    m_dialog->optimize();
    m_appl.textInputs = {std::string("25")};
    m_dialog->optimForGame();
    EXPECT_EQ(messages("Optimization is running"), 2);
    EXPECT_TRUE(openOptimRuns().empty());
    EXPECT_EQ(boxes("inputText"), 0);
    EXPECT_TRUE(jobs.jobs.empty());

    // The job changes the weights on its thread: the window's changes wait for its end.
    m_dialog->swap();
    m_dialog->setEVToDefault();
    m_dialog->load();
    contextMenu(1, "Set to 0");
    m_appl.inputs = {"5"};
    m_dialog->onTableMoveClicked(m_dialog->model().index(0, 1));
    EXPECT_EQ(value(0, 0), 10);
    EXPECT_EQ(value(1, 0), 1.5);
    EXPECT_EQ(boxes("input"), 0);
    // Two refusals from the job commands above and five more from swap, defaults, load, "Set to 0"
    // and the cell edit.
    EXPECT_EQ(messages("Optimization is running"), 7);

    // Reading is allowed: the clipboard gets the values as they stand.
    contextMenu(1, "Copy");
    EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString().substr(0, 3), "10\n");
}

TEST_F(EvDialog, CompareRunsTheWindowsCommandOrShowsTheDialogsOwn)
{
    int calls = 0;
    m_dialog->m_compareCommand = [&calls] { ++calls; };
    // A command set by the window takes the place of the dialog's own; without one, compare()
    // opens a RunCompareEV itself.
    m_dialog->compare();
    EXPECT_EQ(calls, 1);
    m_dialog->m_compareCommand = nullptr;
    m_dialog->compare();
    bool shownCompare = false;
    for (QWidget* w : QApplication::topLevelWidgets())
        shownCompare |= qobject_cast<RunCompareEV*>(w) && w->isVisible();
    EXPECT_TRUE(shownCompare);
}

}  // namespace
