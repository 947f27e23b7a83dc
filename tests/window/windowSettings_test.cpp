// The window's own settings in "qzu.ini": a first start, the round trip of every key, the
// limits of the stored zoom levels, and saved server passwords, which live only in the
// credential store.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QSplitter>
#include <QToolBar>

#include <climits>
#include <functional>
#include <memory>

#include "base/myMessages.h"
#include "base/screenFit.h"
#include "chat/myTalk.h"
#include "engine/baseBoard.h"
#include "engine/xbase.h"
#include "remote/myFICSClient.h"
#include "remote/myFICSDialog.h"
#include "remote/myUCIEngine.h"
#include "support/recordingAppl.h"
#include "window/credentialStore.h"
#include "window/mainWindow.h"
#include "window/myEVGridDialog.h"
#include "window/myWebBrowser.h"
#include "window/noteWindow.h"
#include "window/windowSettings.h"

namespace {

class WindowSettingsTest : public ::testing::Test {
public:
    static void SetUpTestSuite()
    {
        mylb::loadMessages();
        s_appl = std::make_unique<RecordingAppl>();
        s_appl->prepareFolders();
    }
    static void TearDownTestSuite() { s_appl.reset(); }

protected:
    void SetUp() override
    {
        zu::setCredentialStore(&m_store);
        QFile::remove(path());
        initFICSHosts();
        g_FICS.m_login.clear();
        g_FICS.m_password.clear();
        g_FICS.m_savePassword = false;
        MyWebBrowser::m_zoomValue = 0;
        MyTextWindow::m_zoomValue = MyTextWindow::DEFAULT_ZOOM;
        if (XBase::me()->m_pBoard)
            XBase::me()->m_pBoard->setRowStartFromTop(true);
        // The window's least size follows the game it shows: these windows show none, as
        // on a core that was never started.
        m_game = XBase::me()->getGame();
        XBase::me()->setGame(nullptr);
    }
    void TearDown() override
    {
        m_window.reset();
        XBase::me()->setGame(m_game);
        zu::setCredentialStore(nullptr);
        QFile::remove(path());
        g_FICS.m_login.clear();
        g_FICS.m_password.clear();
        g_FICS.m_savePassword = false;
    }

    static QString path() { return QString::fromStdString(MainWindow::settingsPath()); }
    // The file as text, to look for what must never be in it.
    static std::string fileText()
    {
        QFile f(path());
        return f.open(QIODevice::ReadOnly) ? f.readAll().toStdString() : std::string();
    }

    MainWindow& open()
    {
        m_window = std::make_unique<MainWindow>();
        g_pWindow = m_window.get();
        m_window->show();
        return *m_window;
    }
    // Writes the settings as the program does at its end.
    void close()
    {
        g_pWindow = nullptr;
        m_window.reset();
    }
    static BaseBoard& board() { return *XBase::me()->m_pBoard; }

    MemoryCredentialStore m_store;
    std::unique_ptr<MainWindow> m_window;
    BaseGame* m_game = nullptr;
    static inline std::unique_ptr<RecordingAppl> s_appl;
};

}  // namespace

TEST_F(WindowSettingsTest, AFirstStartTakesTheDefaultsAndTheEndWritesTheFile)
{
    ASSERT_FALSE(path().isEmpty());
    ASSERT_FALSE(QFile::exists(path()));
    MainWindow& w = open();
    // (No smaller than the window's layout allows.)
    const QSize first = QSize(950, 600).expandedTo(w.minimumSize());
    EXPECT_EQ(w.size(), first);
    EXPECT_TRUE(w.m_showMoves);
    EXPECT_TRUE(w.m_showControls);
    EXPECT_EQ(w.m_textZoom, 0);
    EXPECT_EQ(MyTextWindow::m_zoomValue, 2) << "the explanation window at 100%";
    EXPECT_EQ(MyWebBrowser::m_zoomValue, 0);
    EXPECT_FALSE(w.m_pFileToolBar->isHidden());
    for (QToolBar* bar : {w.m_pSetupToolBar, w.m_pCancelToolBar, w.m_pTextModeToolBar})
        EXPECT_TRUE(bar->isHidden()) << bar->objectName().toStdString();
    EXPECT_EQ(w.m_pendingSound.load(), 7) << "the greeting waits for the sound timer";
    close();

    ASSERT_TRUE(QFile::exists(path()));
    QSettings file(path(), QSettings::IniFormat);
    EXPECT_EQ(file.value("MainWindow/Size").toSize(), first);
    EXPECT_EQ(file.value("ShowMoves").toInt(), 1);
    EXPECT_EQ(file.value("ShowVOntrols").toInt(), 1);
    EXPECT_EQ(file.value("WhyZoom").toInt(), 2);
    EXPECT_FALSE(file.value("MainWindow/Properties").toByteArray().isEmpty());
    EXPECT_EQ(file.childGroups(), (QStringList{"MainWindow"})) << "no server group without a login";
    // "General" holds the keys without a group.
    const std::string text = fileText();
    EXPECT_NE(text.find("[General]"), std::string::npos);
    EXPECT_NE(text.find("[MainWindow]"), std::string::npos);
}

TEST_F(WindowSettingsTest, EveryKeyComesBackAtTheNextStart)
{
    MainWindow& w = open();
    w.resize(760, 560);  // a size that fits the offscreen screen (800 x 600)
    w.move(23, 17);      // where the window stands is not kept
    const QSize size = w.size();
    w.m_showMoves = false;
    w.m_showControls = false;
    w.m_textZoom = 3;
    MyTextWindow::m_zoomValue = 7;
    MyWebBrowser::m_zoomValue = 5;
    board().setRowStartFromTop(false);
    w.m_pTextModeToolBar->show();
    w.m_pSetupToolBar->show();
    w.m_pCancelToolBar->show();
    close();

    QSettings file(path(), QSettings::IniFormat);
    EXPECT_EQ(file.value("MainWindow/Size").toSize(), size);
    EXPECT_FALSE(file.contains("MainWindow/Pos")) << "the size is stored, not the place";
    EXPECT_EQ(file.value("BoardTopStart").toInt(), 0);
    EXPECT_EQ(file.value("ShowMoves").toInt(), 0);
    EXPECT_EQ(file.value("ShowVOntrols").toInt(), 0);
    EXPECT_EQ(file.value("TextZoom").toInt(), 3);
    EXPECT_EQ(file.value("WhyZoom").toInt(), 7);
    EXPECT_EQ(file.value("WebBrowserZoom").toInt(), 5);

    // A place an earlier version kept is not read, and the next write drops it.
    file.setValue("MainWindow/Pos", QPoint(23, 17));
    file.sync();
    board().setRowStartFromTop(true);
    MyWebBrowser::m_zoomValue = 0;
    MyTextWindow::m_zoomValue = MyTextWindow::DEFAULT_ZOOM;
    MainWindow& again = open();
    EXPECT_EQ(again.size(), size);
    EXPECT_NE(again.pos(), QPoint(23, 17)) << "the window manager places the window";
    EXPECT_FALSE(again.m_showMoves);
    EXPECT_FALSE(again.m_showControls);
    EXPECT_EQ(again.m_textZoom, 3);
    EXPECT_EQ(again.m_pZoomCombo->currentIndex(), 3);
    EXPECT_EQ(MyTextWindow::m_zoomValue, 7);
    EXPECT_EQ(MyWebBrowser::m_zoomValue, 5);
    EXPECT_FALSE(board().m_rowsFromTop) << "a board flipped during a run starts flipped";
    // The stored tool bar state: "TextMode" as it was, "File" shown and the other two hidden.
    EXPECT_FALSE(again.m_pTextModeToolBar->isHidden());
    EXPECT_FALSE(again.m_pFileToolBar->isHidden());
    EXPECT_TRUE(again.m_pSetupToolBar->isHidden());
    EXPECT_TRUE(again.m_pCancelToolBar->isHidden());
    close();
    EXPECT_FALSE(QSettings(path(), QSettings::IniFormat).contains("MainWindow/Pos"));
    board().setRowStartFromTop(true);
}

TEST_F(WindowSettingsTest, StoredZoomLevelsAreKeptInRange)
{
    struct Case {
        int why, web, text;
        int expectWhy, expectWeb, expectText;
    } const cases[] = {
        {10, 12, 12, 8, 8, 0},  // too large: 8, and the text zoom falls back to its first entry
        {-1, -3, -2, 2, 0, 0},  // negative: the defaults stay
        {8, 8, 8, 8, 8, 8},
        {0, 0, 0, 0, 0, 0},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.why);
        {
            QSettings file(path(), QSettings::IniFormat);
            file.clear();
            file.setValue("WhyZoom", c.why);
            file.setValue("WebBrowserZoom", c.web);
            file.setValue("TextZoom", c.text);
        }
        MyWebBrowser::m_zoomValue = 0;
        MyTextWindow::m_zoomValue = MyTextWindow::DEFAULT_ZOOM;
        MainWindow& w = open();
        EXPECT_EQ(MyTextWindow::m_zoomValue, c.expectWhy);
        EXPECT_EQ(MyWebBrowser::m_zoomValue, c.expectWeb);
        EXPECT_EQ(w.m_textZoom, c.expectText);
        EXPECT_EQ(w.m_pZoomCombo->currentIndex(), c.expectText);
        close();
        EXPECT_EQ(QSettings(path(), QSettings::IniFormat).value("TextZoom").toInt(), c.expectText);
    }
}

// A damaged or hand-edited file cannot make a window larger than the screen (a huge size
// crashed the program at every start) or put a window off every screen.
TEST_F(WindowSettingsTest, StoredSizesAndPlacesAreFittedToTheScreen)
{
    const QRect area = mylb::availableArea();
    ASSERT_FALSE(area.isEmpty());
    struct Case {
        const char* size;
        bool kept;
    } const cases[] = {
        {"@Size(99999999 99999999)", false},
        {"@Size(-5 -5)", false},
        {"@Size(3 3)", false},
        {"@Size(700 550)", true},
        {"nonsense", false},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.size);
        {
            QFile file(path());
            ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write(QByteArray("[MainWindow]\nSize=") + c.size + "\n");
        }
        MainWindow& w = open();
        EXPECT_LE(w.width(), area.width());
        EXPECT_LE(w.height(), area.height());
        EXPECT_GE(w.width(), 100);
        if (c.kept) {
            EXPECT_EQ(w.size(), QSize(700, 550));
        }
        close();
    }
    // A place off every screen that an earlier version stored leaves the window on the screen.
    {
        QFile file(path());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write("[MainWindow]\nSize=@Size(700 550)\nPos=@Point(-100000 90000000)\n");
    }
    EXPECT_TRUE(area.contains(open().geometry()));
    close();

    // The same rules for any stored geometry: a size that fits is kept, a place off every
    // screen is centred.
    EXPECT_EQ(mylb::fittedSize(QSize(500, 400), QSize(700, 500), area), QSize(500, 400));
    EXPECT_EQ(mylb::fittedSize(QSize(1 << 28, 400), QSize(700, 500), area), QSize(area.width(), 400));
    EXPECT_EQ(mylb::fittedSize(QSize(-1, -1), QSize(700, 500), area), QSize(700, 500).boundedTo(area.size()));
    const QSize size(300, 200);
    EXPECT_EQ(mylb::fittedPosition(area.topLeft() + QPoint(10, 10), size, area), area.topLeft() + QPoint(10, 10));
    const QPoint centred = mylb::fittedPosition(QPoint(-100000, 90000000), size, area);
    EXPECT_TRUE(area.contains(QRect(centred, size))) << centred.x() << "," << centred.y();
}

// Every dialog's stored place and size go through the same fitting (a Talk window of
// 32767 x 32767 took 4.2 GB and opened off the screen; a corner at the largest int made the
// fitting overflow), and they are kept under the data folder, not in the desktop's store.
TEST_F(WindowSettingsTest, EveryDialogsStoredPlaceIsFittedAndKeptInTheDataFolder)
{
    const QRect area = mylb::availableArea();
    const QString organisation = QCoreApplication::organizationName(),
                  application = QCoreApplication::applicationName();
    QCoreApplication::setOrganizationName("Pellworth");  // the names the program runs under
    QCoreApplication::setApplicationName("Zuvel");
    const QString dialogs = mylb::dialogSettingsPath();
    ASSERT_TRUE(dialogs.startsWith(QString::fromLocal8Bit(qgetenv("ZUVEL_HOME")))) << dialogs.toStdString();
    struct Case {
        const char* group;
        std::function<QWidget*()> make;
    } const cases[] = {
        {"webbrowser", [] { return new MyWebBrowser; }},
        {"ev", [] { return new MyEVGridDialog; }},
        {"talk", [] { return new MyTalk; }},
        {"fics", [] { return new MyFICSDialog; }},
        {"ENGINE", [] { return new MyEngineManager; }},
    };
    for (const char* place : {"@Point(0 2147483647)", "@Point(-2147483648 -2147483648)", "@Point(2147483647 0)"}) {
        for (Case const& c : cases) {
            SCOPED_TRACE(std::string(c.group) + " at " + place);
            QFile::remove(dialogs);
            {
                QFile file(dialogs);
                ASSERT_TRUE(file.open(QIODevice::WriteOnly));
                // The chess server's splitter says it has 2^32 - 1 parts: Qt allocated by it.
                file.write(
                    QByteArray("[") + c.group + "]\npos=" + place +
                    "\nsize=@Size(32767 32767)\nsplitter=@ByteArray(\\0\\0\\0\\xff\\0\\0\\0\\x1\\xff\\xff\\xff\\xff)\n");
            }
            std::unique_ptr<QWidget> dialog(c.make());
            EXPECT_LE(dialog->width(), area.width());
            EXPECT_LE(dialog->height(), area.height());
            EXPECT_TRUE(area.intersects(QRect(dialog->pos(), dialog->size())))
                << dialog->pos().x() << "," << dialog->pos().y();
            dialog->move(area.topLeft() + QPoint(30, 40));
            dialog->resize(400, 300);
            dialog.reset();
            QSettings kept(dialogs, QSettings::IniFormat);
            EXPECT_EQ(kept.value(QString(c.group) + "/pos").toPoint(), area.topLeft() + QPoint(30, 40));
        }
    }
    // A splitter state that Qt would take whole: an orientation of 7, a handle 100000 wide.
    {
        QSettings(dialogs, QSettings::IniFormat)
            .setValue("fics/splitter", QByteArray::fromHex("000000ff0000000000000000"
                                                           "01"
                                                           "000186a0"
                                                           "00"
                                                           "00000007"));
        MyFICSDialog fics;
        QSplitter* splitter = fics.findChild<QSplitter*>();
        ASSERT_NE(splitter, nullptr);
        EXPECT_TRUE(splitter->orientation() == Qt::Horizontal || splitter->orientation() == Qt::Vertical);
        EXPECT_LE(splitter->handleWidth(), 64);
    }
    // Nothing of the program's lands in the desktop's settings store.
    const QString desktopStore = QString::fromLocal8Bit(qgetenv("XDG_CONFIG_HOME")) + "/Pellworth/Zuvel.conf";
    EXPECT_FALSE(QFileInfo::exists(desktopStore)) << desktopStore.toStdString();
    QFile::remove(dialogs);
    QCoreApplication::setOrganizationName(organisation);
    QCoreApplication::setApplicationName(application);
}

// Where the data folder is the default one, the places an earlier version kept in the
// desktop's settings store are taken over once; the old file is only read.
TEST_F(WindowSettingsTest, AnEarlierVersionsDialogPlacesAreTakenOverInTheDefaultFolder)
{
    const QString dialogs = mylb::dialogSettingsPath();
    QFile::remove(dialogs);
    // The names the program runs under, which choose the desktop's store.
    const QString organisation = QCoreApplication::organizationName(),
                  application = QCoreApplication::applicationName();
    QCoreApplication::setOrganizationName("Pellworth");
    QCoreApplication::setApplicationName("Zuvel");
    QString earlierFile;
    {
        QSettings earlier;  // the desktop's store under the organisation's name
        earlier.setValue("talk/pos", QPoint(60, 70));
        earlier.setValue("talk/size", QSize(450, 380));
        earlier.setValue("unrelated/key", 1);
        earlierFile = earlier.fileName();
    }
    const QByteArray home = qgetenv("ZUVEL_HOME");
    {
        // A data folder that ZUVEL_HOME names takes nothing over.
        ASSERT_FALSE(mylb::dialogSettingsPath().isEmpty());
        EXPECT_FALSE(QFileInfo::exists(dialogs));
    }
    qunsetenv("ZUVEL_HOME");
    const QString path = mylb::dialogSettingsPath();
    qputenv("ZUVEL_HOME", home);
    ASSERT_EQ(path, dialogs);
    QSettings taken(dialogs, QSettings::IniFormat);
    EXPECT_EQ(taken.value("talk/pos").toPoint(), QPoint(60, 70));
    EXPECT_EQ(taken.value("talk/size").toSize(), QSize(450, 380));
    EXPECT_FALSE(taken.contains("unrelated/key"));
    EXPECT_TRUE(QFileInfo::exists(earlierFile));
    QFile::remove(earlierFile);
    QFile::remove(dialogs);
    QCoreApplication::setOrganizationName(organisation);
    QCoreApplication::setApplicationName(application);
}

TEST_F(WindowSettingsTest, AFileWithoutKeysIsNotAFirstStart)
{
    {
        QSettings file(path(), QSettings::IniFormat);
        file.setValue("ShowMoves", 1);
    }
    MainWindow& w = open();
    EXPECT_NE(w.size(), QSize(950, 600)) << "the size hint, not the first start's size";
    EXPECT_FALSE(board().m_rowsFromTop) << "a missing BoardTopStart numbers the rows from the bottom";
    close();
    board().setRowStartFromTop(true);
}

// A first start and a start from a file that holds none of the keys give the same board
// and display: the defaults of the keys ("BoardTopStart" 0 numbers the rows from the
// bottom), whatever the board did before the window read its settings.
TEST_F(WindowSettingsTest, AFirstStartTakesTheDefaultsOfAFileWithoutTheKeys)
{
    struct Start {
        bool rowsFromTop, showMoves, showControls;
        int textZoom, whyZoom, webZoom;
        bool fileBar, setupBar, cancelBar, textModeBar;
        bool operator==(Start const& o) const
        {
            return rowsFromTop == o.rowsFromTop && showMoves == o.showMoves && showControls == o.showControls &&
                   textZoom == o.textZoom && whyZoom == o.whyZoom && webZoom == o.webZoom && fileBar == o.fileBar &&
                   setupBar == o.setupBar && cancelBar == o.cancelBar && textModeBar == o.textModeBar;
        }
    };
    auto start = [this] {
        board().setRowStartFromTop(true);  // a board as it is before any settings are read
        MyWebBrowser::m_zoomValue = 0;
        MyTextWindow::m_zoomValue = MyTextWindow::DEFAULT_ZOOM;
        MainWindow& w = open();
        const Start s{board().m_rowsFromTop,
                      w.m_showMoves,
                      w.m_showControls,
                      w.m_textZoom,
                      MyTextWindow::m_zoomValue,
                      MyWebBrowser::m_zoomValue,
                      !w.m_pFileToolBar->isHidden(),
                      !w.m_pSetupToolBar->isHidden(),
                      !w.m_pCancelToolBar->isHidden(),
                      !w.m_pTextModeToolBar->isHidden()};
        close();
        return s;
    };
    ASSERT_FALSE(QFile::exists(path()));
    const Start first = start();
    EXPECT_FALSE(first.rowsFromTop) << "a first start numbers the rows from the bottom";

    QFile::remove(path());
    {
        QSettings file(path(), QSettings::IniFormat);
        file.setValue("Unrelated", 1);
    }
    const Start without = start();
    EXPECT_FALSE(without.rowsFromTop);
    EXPECT_TRUE(first == without);
    board().setRowStartFromTop(true);
}

TEST_F(WindowSettingsTest, ASavedPasswordGoesToTheCredentialStoreOnly)
{
    open();
    g_FICS.m_login = "alice";
    g_FICS.m_password = "s3cret-pw";
    g_FICS.m_savePassword = true;
    close();

    EXPECT_EQ(fileText().find("s3cret-pw"), std::string::npos);
    QSettings file(path(), QSettings::IniFormat);
    EXPECT_EQ(file.value("FICS/FICSLoginName").toString(), "alice");
    EXPECT_FALSE(file.contains("FICS/FICSLoginPswd"));
    QString kept;
    ASSERT_TRUE(m_store.get(zu::credentialService("FICS"), "alice", kept));
    EXPECT_EQ(kept, "s3cret-pw");

    // The next start finds the login and the password.
    g_FICS.m_login.clear();
    g_FICS.m_password.clear();
    g_FICS.m_savePassword = false;
    open();
    EXPECT_EQ(g_FICS.m_login, "alice");
    EXPECT_EQ(g_FICS.m_password, "s3cret-pw");
    EXPECT_TRUE(g_FICS.m_savePassword);

    // The user clears "save password": nothing is kept for the account any more.
    g_FICS.m_savePassword = false;
    close();
    EXPECT_FALSE(m_store.get(zu::credentialService("FICS"), "alice", kept));
    g_FICS.m_password.clear();
    open();
    EXPECT_FALSE(g_FICS.m_savePassword);
    EXPECT_TRUE(g_FICS.m_password.empty());
    close();
}

TEST_F(WindowSettingsTest, AChangedLoginLeavesNothingKeptForTheOldOne)
{
    m_store.set(zu::credentialService("FICS"), "alice", "old-pw");
    {
        QSettings file(path(), QSettings::IniFormat);
        file.setValue("FICS/FICSLoginName", "alice");
    }
    open();
    ASSERT_EQ(g_FICS.m_password, "old-pw");
    g_FICS.m_login = "bob";
    g_FICS.m_password = "bob-pw";
    close();
    QString kept;
    EXPECT_FALSE(m_store.get(zu::credentialService("FICS"), "alice", kept));
    ASSERT_TRUE(m_store.get(zu::credentialService("FICS"), "bob", kept));
    EXPECT_EQ(kept, "bob-pw");
}

TEST_F(WindowSettingsTest, AnOldClearTextPasswordMovesToTheStoreAndLeavesTheFile)
{
    {
        QSettings file(path(), QSettings::IniFormat);
        file.setValue("FICS/FICSLoginName", "carol");
        file.setValue("FICS/FICSLoginPswd", "plain-old");
    }
    open();
    EXPECT_EQ(g_FICS.m_login, "carol");
    EXPECT_EQ(g_FICS.m_password, "plain-old") << "it still logs in";
    EXPECT_TRUE(g_FICS.m_savePassword);
    EXPECT_EQ(fileText().find("plain-old"), std::string::npos) << "removed from the file at once";
    QString kept;
    ASSERT_TRUE(m_store.get(zu::credentialService("FICS"), "carol", kept));
    EXPECT_EQ(kept, "plain-old");
    close();
    EXPECT_EQ(fileText().find("plain-old"), std::string::npos);
}

TEST_F(WindowSettingsTest, WithoutACredentialStoreNoPasswordIsSaved)
{
    m_store.m_unavailable = true;
    {
        QSettings file(path(), QSettings::IniFormat);
        file.setValue("FICS/FICSLoginName", "dave");
        file.setValue("FICS/FICSLoginPswd", "plain-dave");
    }
    open();
    EXPECT_EQ(g_FICS.m_password, "plain-dave") << "used for this run";
    g_FICS.m_savePassword = true;
    close();
    EXPECT_EQ(fileText().find("plain-dave"), std::string::npos) << "never back into the file";
    EXPECT_TRUE(m_store.m_items.empty());
    QSettings file(path(), QSettings::IniFormat);
    EXPECT_EQ(file.value("FICS/FICSLoginName").toString(), "dave") << "the login is still written";

    g_FICS.m_password.clear();
    g_FICS.m_savePassword = false;
    open();
    EXPECT_TRUE(g_FICS.m_password.empty());
    EXPECT_FALSE(g_FICS.m_savePassword);
    close();
}
