// The prompt line, the one-second timer (clock, countdown, due computer moves, quotes),
// the 100 ms timer (sounds, notes) and the busy state.
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>

#include <sqlite3.h>

#include <cstdio>
#include <thread>

#include "store/myQuote.h"
#include "store/storeFixture.h"
#include "store/zuDB.h"
#include "support/testenv.h"
#include "window/qtxEnv.h"
#include "window/soundPlayer.h"
#include "windowFixture.h"

namespace {

// Records what would be played.
class SoundRecorder : public SoundPlayer {
public:
    void play(QUrl const& url) override { played.push_back(url.toString().toStdString()); }
    std::vector<std::string> played;
};

// Tests here call the timer slots directly instead of waiting for real time, so a tick is one call
// and the counts are exact. The window, engine and core are reached through accessors and keep
// what a test writes, which is why changed flags are put back afterwards.
class WindowTimersTest : public WindowTest {
protected:
    void SetUp() override
    {
        zu::setSoundPlayer(&m_sounds);
        m_sound = core().m_sound.load();
        // 8 is one past the table codes 0 to 7. The sound timer leaves this value behind once it
        // has taken a code, so a test starts with nothing pending.
        window().m_pendingSound = 8;
    }
    void TearDown() override
    {
        // The player pointer refers to a member of this fixture, so it is withdrawn before the
        // fixture is destroyed.
        zu::setSoundPlayer(nullptr);
        core().m_sound = m_sound;
        // Tests raise this flag by hand with no search behind it. Left true, it would make the
        // next test's ticks count down.
        engine().m_thinking = false;
        window().m_pendingSound = 8;
        drain();
    }
    static std::string prompt() { return window().m_pPromptLabel->text().toStdString(); }
    static std::string icon() { return window().m_pPromptIcon->text().toStdString(); }

    SoundRecorder m_sounds;
    bool m_sound = false;
};

}  // namespace

TEST_F(WindowTimersTest, PromptIconRules)
{
    MainWindow& w = window();
    const std::string warning = "<img align=\"bottom\" src=\":/images/warning.png\">";
    w.setPrompt(0, "first", "warning.png");
    EXPECT_EQ(prompt(), "first");
    EXPECT_EQ(icon(), warning);
    // The three calls follow one another without resetting the icon, so the warning icon from the
    // first call has to survive them all while the text changes each time.
    for (char const* keep : {"0", "x", "?"}) {
        w.setPrompt(0, keep, keep);
        EXPECT_EQ(prompt(), keep);
        EXPECT_EQ(icon(), warning) << "a one-character name keeps the icon: " << keep;
    }
    w.setPrompt(0, "second", "");
    EXPECT_EQ(icon(), "");
    w.setPrompt(0, "third", "wait.png");
    // Null pointers act like empty strings here: both the text and the icon are cleared.
    w.setPrompt(0, nullptr, nullptr);
    EXPECT_EQ(prompt(), "");
    EXPECT_EQ(icon(), "");
}

TEST_F(WindowTimersTest, TheCountdownRunsWhileTheComputerThinksAndStopsAtZero)
{
    CurrentGame scope(CurrentGame::make());
    MainWindow& w = window();
    w.setPrompt(0, "Wait", "wait.png");
    engine().m_thinking = true;
    // The first tick takes 30 to 29. The 40 ticks after it are more than the 29 seconds left, so
    // the later checks show that the count stops at 0 and does not go negative.
    w.m_countdown = 30;
    w.onSecondTimer();
    EXPECT_EQ(prompt(), "Time: 29 sec.");
    EXPECT_NE(icon().find("wait.png"), std::string::npos) << "the countdown keeps the wait icon";
    for (int i = 0; i < 40; ++i)
        w.onSecondTimer();
    EXPECT_EQ(prompt(), "Time: 0 sec.");
    EXPECT_EQ(w.m_countdown, 0);
    EXPECT_FALSE(w.m_pTimeLabel->text().trimmed().isEmpty()) << "the clock shows";
}

TEST_F(WindowTimersTest, APuzzleHasAClockButNoCountdownNorComputerMove)
{
    auto game = CurrentGame::make();
    game->m_singlePlayer = true;
    game->m_computerOpponent = false;
    CurrentGame scope(std::move(game));
    MainWindow& w = window();
    // Emptied first, so that any text found at the end was written by this one tick.
    w.m_pTimeLabel->clear();
    w.setPrompt(0, "kept", "");
    // The same flag and count as in the countdown test. Only the kind of game differs, so an
    // unchanged 30 and an unchanged prompt come from the single-player setting.
    engine().m_thinking = true;
    w.m_countdown = 30;
    w.onSecondTimer();
    EXPECT_EQ(w.m_countdown, 30);
    EXPECT_EQ(prompt(), "kept");
    EXPECT_FALSE(w.m_pTimeLabel->text().isEmpty());
}

TEST_F(WindowTimersTest, ABusyStateWithoutASearchEndsAtTheNextTick)
{
    CurrentGame scope(CurrentGame::make());
    MainWindow& w = window();
    engine().m_thinking = true;
    // Puts the window into its busy state by hand: the time combo is disabled and a wait cursor is
    // set, both of which the tick must undo.
    w.onComputer(true);
    ASSERT_FALSE(w.m_pTimeCombo->isEnabled());
    // The search ended without its end reaching the window.
    engine().m_thinking = false;
    w.onSecondTimer();
    EXPECT_TRUE(w.m_pTimeCombo->isEnabled());
    // Override cursors form a stack in Qt. Null means that each one pushed was also popped.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(WindowTimersTest, TheBusyStateDisablesWhatChangesTheGame)
{
    CurrentGame scope(CurrentGame::make());
    MainWindow& w = window();
    // A limit other than the 120 set at the end, so a countdown of 90 can only have been taken
    // from the engine's limit.
    engine().m_timeLimit = 90;
    engine().m_thinking = true;
    // Enabled beforehand, because the later check is that the busy state leaves this combo alone.
    w.m_pEngineCombo->setEnabled(true);
    w.onComputer(true);
    EXPECT_EQ(w.m_countdown, 90);
    ASSERT_NE(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
    std::vector<QAction*> const actions = {w.m_pRestartAction, w.m_pExplainAction, w.m_pAdviseAction, w.m_pOpenAction,
                                           w.m_pSaveAction,    w.m_pMenuAction,    w.m_pClearAction,  w.m_pFirstAction,
                                           w.m_pPrevAction,    w.m_pNextAction,    w.m_pLastAction};
    for (QAction* a : actions)
        EXPECT_FALSE(a->isEnabled()) << a->text().toStdString();
    std::vector<QWidget*> const widgets = {w.m_pMoveTable, w.m_pClearSummaryButton, w.m_pTimeCombo, w.m_pLevelCombo,
                                           w.m_pPlayerCombo};
    for (QWidget* widget : widgets)
        EXPECT_FALSE(widget->isEnabled()) << widget->metaObject()->className();
    EXPECT_FALSE(w.m_pNewGameMenu->menuAction()->isEnabled());
    EXPECT_FALSE(w.m_pOpeningsMenu->menuAction()->isEnabled());
    EXPECT_TRUE(w.m_pEngineCombo->isEnabled()) << "the engine combo stays usable";

    engine().m_thinking = false;
    w.onComputer(false);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    // The first, previous, next and last actions are not in this list, so the test leaves open
    // whether they are enabled after the busy state.
    for (QAction* a : {w.m_pRestartAction, w.m_pExplainAction, w.m_pAdviseAction, w.m_pOpenAction, w.m_pSaveAction,
                       w.m_pMenuAction, w.m_pClearAction})
        EXPECT_TRUE(a->isEnabled()) << a->text().toStdString();
    for (QWidget* widget : widgets)
        EXPECT_TRUE(widget->isEnabled()) << widget->metaObject()->className();
    EXPECT_TRUE(w.m_pNewGameMenu->menuAction()->isEnabled());
    engine().m_timeLimit = 120;
}

TEST_F(WindowTimersTest, TheSoundTableAndTheSoundSwitch)
{
    MainWindow& w = window();
    // The index is the sound code. Codes 0, 5 and 6 share one sound.
    const char* const table[] = {"beep5", "error", "kills", "tada", "oops", "beep5", "beep5", "hello"};
    core().m_sound = true;
    for (int code = 0; code < 8; ++code) {
        w.m_pendingSound = code;
        w.onSoundTimer();
        EXPECT_EQ(w.m_pendingSound.load(), 8);
    }
    std::vector<std::string> expected;
    for (char const* name : table)
        expected.push_back(std::string("qrc:/sounds/") + name + ".mp3");
    // Comparing the whole list checks the order and also that each code played exactly once.
    EXPECT_EQ(m_sounds.played, expected);

    // No sound for other codes, and the code is cleared.
    m_sounds.played.clear();
    // Values on both sides of the table: 9 is just above the idle 8, and -1 would index before the
    // first entry.
    for (int code : {9, -1, 100}) {
        w.m_pendingSound = code;
        w.onSoundTimer();
        EXPECT_EQ(w.m_pendingSound.load(), 8);
    }
    EXPECT_TRUE(m_sounds.played.empty());

    // With the switch off the sound stays pending until it is on again.
    core().m_sound = false;
    w.m_pendingSound = 3;
    w.onSoundTimer();
    EXPECT_EQ(w.m_pendingSound.load(), 3);
    EXPECT_TRUE(m_sounds.played.empty());
    core().m_sound = true;
    w.onSoundTimer();
    EXPECT_EQ(m_sounds.played, (std::vector<std::string>{"qrc:/sounds/tada.mp3"}));
}

TEST_F(WindowTimersTest, EveryTableSoundIsACompiledInResource)
{
    for (int code = 0; code < 8; ++code) {
        const QUrl url = zu::soundUrl(code);
        EXPECT_EQ(url.scheme(), "qrc");
        // Qt opens a resource under a colon path, so the URL path /sounds/tada.mp3 is looked up as
        // :/sounds/tada.mp3.
        EXPECT_TRUE(QFile::exists(":" + url.path())) << url.toString().toStdString();
    }
    EXPECT_TRUE(zu::soundUrl(8).isEmpty());
    EXPECT_TRUE(zu::soundUrl(-1).isEmpty());
}

TEST_F(WindowTimersTest, APendingNoteIsShownOnceByTheSoundTimer)
{
    MainWindow& w = window();
    w.m_noteText.clear();
    // The note is posted from another thread and shown by the timer slot in this one. Joining
    // first makes sure it is in place before the tick.
    std::thread worker([] { QTXEnv::me().postNote("Victory", 2); });
    worker.join();
    w.onSoundTimer();
    EXPECT_EQ(w.m_noteText.toStdString(), "Victory");
    EXPECT_EQ(w.m_noteCode, 2);
    EXPECT_TRUE(QTXEnv::me().m_noteText.empty());
    // Emptied so that a second delivery of the same note would be visible.
    w.m_noteText.clear();
    w.onSoundTimer();
    EXPECT_TRUE(w.m_noteText.isEmpty()) << "shown once";
}

namespace {

// A store with a few quotes: two for the test game, one for no game.
class QuoteTimersTest : public WindowTimersTest {
protected:
    // The base set-up runs first. The store then creates its own tables, and the rows are inserted
    // through a separate SQLite handle.
    void SetUp() override
    {
        WindowTimersTest::SetUp();
        m_db = zuvelTestHome().toStdString() + "/quotes-x.db";
        // Removes a file left by an earlier run, since the rows below use the fixed ids 1 and 2.
        std::remove(m_db.c_str());
        ASSERT_TRUE(storetest::createEmptyDatabase(m_db));
        zu::setPathToDB(m_db.c_str());
        ASSERT_TRUE(zu::createAllTables(1));
        // The store lets go of the file before the second handle opens it and writes.
        zu::disconnect();
        sqlite3* h = nullptr;
        ASSERT_EQ(sqlite3_open(m_db.c_str(), &h), SQLITE_OK);
        // The first quote holds characters that need escaping in rich text. The second has neither
        // author nor game, which makes it the general fallback.
        ASSERT_EQ(sqlite3_exec(h,
                               "insert into tblQuotes (id, quote, author, game_code) values"
                               " (1, 'Play <well> & win', 'A. Author', 9000), (2, 'General words', null, null);",
                               nullptr, nullptr, nullptr),
                  SQLITE_OK);
        sqlite3_close(h);
        // The total is static and outlives a test. It is reset here and in the tear-down so that a
        // count from one database is not used with another.
        mylb::MyQuote::_totalQuotes = -1;
    }
    void TearDown() override
    {
        zu::disconnect();
        zu::setPathToDB("");
        mylb::MyQuote::_totalQuotes = -1;
        WindowTimersTest::TearDown();
    }
    std::string m_db;
};

}  // namespace

TEST_F(QuoteTimersTest, AQuoteFollowsEveryTwentiethQuietTick)
{
    CurrentGame scope(CurrentGame::make());
    MainWindow& w = window();
    // No computer move is due, so the ticks do nothing but count.
    engine().m_computerDue = false;
    // Count to the next quote, wherever the program's count stands.
    int ticks = 0;
    w.setPrompt(0, "none", "");
    // The loop ends when a quote replaces the marker text. The limit of 30 stops it if none comes,
    // and the check after it demands one within 20.
    while (prompt() == "none" && ticks < 30) {
        w.onSecondTimer();
        ++ticks;
    }
    ASSERT_LE(ticks, 20);
    const std::string quote = "<font size=\"8pt\"><b>A. Author</b>: Play &lt;well&gt; &amp; win</font>";
    EXPECT_EQ(prompt(), quote);
    EXPECT_NE(icon().find("quote.png"), std::string::npos);

    // Ticks while a text is shown or the computer searches do not count.
    w.setPrompt(0, "none", "");
    // Ten quiet ticks, then 60 that must not count, then nine more make 19, so the marker is still
    // there. The next tick is the twentieth. Had any of the 60 counted, the quote would have come
    // early.
    for (int i = 0; i < 10; ++i)
        w.onSecondTimer();
    MyMenuP::s_text = "a page";
    for (int i = 0; i < 30; ++i)
        w.onSecondTimer();
    MyMenuP::s_text.clear();
    engine().m_thinking = true;
    // With the count already at 0, the thinking ticks write no time into the prompt, and the
    // marker text survives.
    w.m_countdown = 0;
    for (int i = 0; i < 30; ++i)
        w.onSecondTimer();
    engine().m_thinking = false;
    for (int i = 0; i < 9; ++i)
        w.onSecondTimer();
    EXPECT_EQ(prompt(), "none");
    w.onSecondTimer();
    EXPECT_EQ(prompt(), quote) << "the twentieth quiet tick";

    // A game without quotes of its own takes one of no game; without author, the text alone.
    w.showQuote(core().getGame());
    // No row has game code 9001, so the row without a game is used.
    auto other = CurrentGame::make(9001);
    w.showQuote(other.get());
    EXPECT_EQ(prompt(), "General words");
    other->m_quoteCode = 9000;
    w.showQuote(other.get());
    EXPECT_EQ(prompt(), quote) << "the game's quote code before its game code";
}

TEST_F(WindowTimersTest, WithoutQuotesThePromptStays)
{
    CurrentGame scope(CurrentGame::make());
    // A store that cannot open (without a path the store reopens the last one it had).
    zu::setPathToDB((zuvelTestHome() + "/missing/none.db").toStdString().c_str());
    mylb::MyQuote::_totalQuotes = -1;
    window().setPrompt(0, "kept", "");
    // A null game is accepted. With no quote to be had, the prompt keeps its text.
    window().showQuote(nullptr);
    EXPECT_EQ(prompt(), "kept");
    zu::setPathToDB("");
}
