// The main window: the board area with the move table and the controls panel, the actions,
// menus, tool bars and status bar, the three timers, and the control state that follows the
// core's mode, the current game and the move history.
#pragma once

#include <QMainWindow>
#include <QPointer>
#include <QSize>
#include <QString>

#include <atomic>
#include <memory>
#include <ostream>
#include <vector>

#include "chat/myTalk.h"
#include "engine/zuTypes.h"
#include "remote/myFICSClient.h"
#include "remote/myFICSDialog.h"
#include "remote/myUCIEngine.h"
#include "view/gBoard.h"
#include "view/helperBoard.h"
#include "view/myGridModel.h"
#include "view/myImage.h"
#include "window/myDBDialog.h"
#include "window/myDatabaseGame.h"
#include "window/myEVGridDialog.h"
#include "window/myOpenings.h"
#include "window/myQZU.h"
#include "window/noteWindow.h"
#include "window/piecePickers.h"
#include "window/runCompareEV.h"
#include "window/soundPlayer.h"

class BaseGame;
class CELL;
class QAction;
class QComboBox;
class QGroupBox;
class QLabel;
class QMenu;
class QModelIndex;
class QPushButton;
class QSignalMapper;
class SearchBox;
class QTableView;
class QThread;
class QToolBar;
class QToolButton;
class StoneWidget;
class WidgetBoard;
class PromoteAsk;
class WidgetShogiDrops;
class FileDownloader;
class DownloadFileHandler;
class MyWebBrowser;
class myabout;

// Holder of one action made from a bare icon name; it deletes the action it holds.
class MyAction {
public:
    MyAction() = default;
    ~MyAction() { release(); }
    MyAction(MyAction const&) = delete;
    MyAction& operator=(MyAction const&) = delete;

    // The icon is ":/images/<icon>.png"; a null tip takes the text.
    QAction* create(QMainWindow* parent, char const* text, char const* icon, char const* tip);
    void release();
    QAction* action() const { return m_action; }
    QAction* operator->() const { return m_action; }
    operator QAction*() const { return m_action; }

private:
    QAction* m_action = nullptr;
};

class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    // Entries of the thinking-time list and of the text zoom box.
    static constexpr int TIME_ENTRIES = 12;
    static constexpr int ZOOM_ENTRIES = 9;
    // The prompt icon's box in the status bar: the largest icon a prompt shows.
    static constexpr int PROMPT_ICON_SIZE = 32;
    static constexpr int GAME_SLOTS = 299;  // game codes 0 .. 298

    static int const s_thinkingSeconds[TIME_ENTRIES];
    static char const* const s_zoomLabels[ZOOM_ENTRIES];
    static int const s_zoomTextHeights[ZOOM_ENTRIES];

    explicit MainWindow(QWidget* parent = nullptr);
    ~MainWindow() override;

    // Worker threads of a computer move and of an optimiser run: each starts one new
    // MyThread or MyOptimizeThread; false when no thread could be started.
    static bool launchZuThread();
    static bool launchZuOptimizeThread();
    // Asks a running search or optimiser job to stop and waits for its thread.
    static void stopThreads();
    // Shows a text for that many seconds in the timed note, without blocking.
    void note(char const* text, int seconds);
    // The network information label (plain text).
    void setNetInfo(char const* text);
    // Starts a connection to a chess server: the login dialog, whose choice calls ficsStart.
    void runChessInternetServer(MyFICSHost& host);
    void ficsStart();
    // Shows, raises and activates the explanation window with a text in the rich-text markup.
    void showExplanation(std::string const& text);
    // A recorded move with the verdict on its value, in the rich-text markup; empty for a
    // move number without record.
    std::string moveValueText(int moveNo) const;
    // The set-up click on a cell of chess, shogi or xiangqi opens the game's piece picker
    // for that cell (true); other games handle the click themselves (false).
    bool selectStone(CELL* cell);
    // Hides the piece pickers of set-up mode (set-up has ended).
    void closePiecePickers();

    // Fits the window to the current game.
    void onNewGame();
    // The control state (recomputed from the core at every call).
    void setControls();
    void setSummaryControls();
    void setGameTime();
    void onNewMode(GAME_MODE mode);
    void loadGameLevels();
    void setForExternalEngine();
    void setShowMoves(bool show);
    // The prompt line of the status bar; an icon of one character keeps the icon shown.
    void setPrompt(int line, char const* text, char const* icon);
    // A quote of the game (the current one when null) in the prompt line.
    void showQuote(BaseGame const* game);
    // The window's own settings in "qzu.ini": part 0 the view toggles and the server
    // logins, any other part the size, orientation, tool bars and zoom levels.
    void readSettings(int part);
    void writeSettings();
    // Path of "qzu.ini"; empty while the application has no resource folder.
    static std::string settingsPath();
    // The board area changed what it shows.
    void onNewBoardMode(BoardMode mode);
    // Shows the text page's tool bar while a text page is drawn, else the Cancel tool bar
    // when the mode asks for it.
    void placeCancelBars();
    // The clock text: mm:ss, from an hour on hh:mm:ss.
    static void writeTimeText(std::ostream& out, int seconds);

    WidgetBoard* boardWidget() const { return m_pBoardWidget; }
    // The one shogi promotion question, null until first asked.
    PromoteAsk* promoteAsk() const { return m_promoteAsk; }
    HelperBoard& painter() { return *m_painter; }
    MoveModel& moveModel() { return m_moveModel; }

public slots:
    void levelSelectionChanged(int index);
    void playerSelectionChanged(int index);
    void cmtimeSelectionChanged(int index);
    void engineSelectionChanged(int index);
    void done();
    void giveUp();
    void changePlayer();
    void showHideMoves();
    void showHideControls();

    void exit();
    // The file commands: false when the dialog was cancelled or nothing could be written.
    bool open();
    // Opens the game file `name` as File > Open does once a name is chosen.
    bool openFile(QString const& name);
    bool save();
    void restart();
    // Restart from the window's action: asks first while a game is in progress.
    void askRestart();
    void advise();
    void runMenu();
    void first();
    void prev();
    void next();
    void last();
    void why();
    void help();
    void helpProductInfo();
    void about();
    void property();
    void cancel();
    SearchBox* googleSearch();  // the box it shows
    void wikipedia();
    void engineManager();
    void clear();
    void talk();
    void saveOpening();
    void saveInDB();
    void browseOpening();
    void browseDB();
    void forAndroid();
    bool saveBoardAsImage();
    void applWebInfo();
    void applGameInfo();
    void checkVersion();

    void setGame(int code);
    void FICSHostMenuActionTriggered(QAction* action);
    void onTableMoveClicked(QModelIndex const& index);
    void showContextMenu(QPoint const& point);
    void clearSummary();
    void compareComputers();
    void showEV();
    void zoomText(int index);

    void onSecondTimer();
    void onSoundTimer();
    void onComputer(bool busy);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void createActions();
    void createMenus();
    void createToolBars();
    void createStatusBar();
    void createBoardArea();
    void createControls();
    void restoreAfterCrash();
    void runCoreCommand(int code);
    void setNavigation();
    void setStrongerSide();
    void selectLastMove();
    void updatePlayerLabels();
    // The level and players combos show the core's level and player kinds.
    void showLevelAndPlayers();

public:
    bool m_showMoves = true;
    bool m_showControls = true;
    MyTalk m_talk;
    MyOpenings m_openings;
    MyDBDialog m_dbDialog;
    MoveModel m_moveModel;
    MyFICSClient m_ficsClient;
    MyFICSDialog m_ficsDialog;
    LoginToServer m_login;
    // What the chess server client asks of the window.
    class FICSWindow : public MyFICSWindow {
    public:
        explicit FICSWindow(MainWindow& w) : m_w(w) {}
        // The client's rich text, shown as the plain text it stands for.
        void setNetInfo(char const* html) override;
        bool isMoveTableShown() const override { return m_w.m_showMoves; }
        void setShowMoves(bool show) override { m_w.setShowMoves(show); }
        bool isServerView() const override { return m_w.m_serverView; }
        void keepLocalGame() override { m_w.keepLocalGame(); }

    private:
        MainWindow& m_w;
    };
    FICSWindow m_ficsWindow{*this};
    // The window shows a server game (observed or played); kept while a puzzle runs.
    bool m_serverView = false;
    // What showing a chess server's game (modes 6 to 8) changes, as it was before: put back
    // once the window shows none any more.
    struct BeforeServer {
        bool kept = false;
        QSize size;
        int players[2] = {0, 0};
        int playerBox = 0;
    } m_beforeServer;
    // The local game a server's game took the board from (its text and the number of its
    // moves played), put back with the rest.
    struct LocalGame {
        bool kept = false;
        std::string text;
        int place = -1;
    } m_localGame;
    void keepLocalGame();
    void endServerView();
    MyUCIEngine m_uciEngine;
    MyEngineManager m_engineManager;
    MyDatabaseGame m_databaseGame;
    MyEVGridDialog m_evDialog;
    MyNote m_note;
    MyTextWindow m_textWindow;
    QTableView* m_pMoveTable = nullptr;
    QSize m_restoreSize{0, 0};
    int m_restoreTries = 0;
    static constexpr int RESTORE_TRIES = 10;
    int m_textZoom = 0;
    WidgetShogiDrops* m_pDrops[2] = {nullptr, nullptr};
    WidgetBoard* m_pBoardWidget = nullptr;
    PromoteAsk* m_promoteAsk = nullptr;
    QGroupBox* m_pControls = nullptr;
    QComboBox* m_pLevelCombo = nullptr;
    QComboBox* m_pPlayerCombo = nullptr;
    QComboBox* m_pTimeCombo = nullptr;
    QComboBox* m_pZoomCombo = nullptr;
    QComboBox* m_pEngineCombo = nullptr;
    QToolButton* m_pEngineButton = nullptr;
    QGroupBox* m_pSummaryBox = nullptr;
    QGroupBox* m_pTimePerMoveBox = nullptr;
    QGroupBox* m_pGameTimeBox = nullptr;
    QGroupBox* m_pPlayersBox = nullptr;
    QGroupBox* m_pNetInfoBox = nullptr;
    QLabel* m_pPlayerLabel[2] = {nullptr, nullptr};
    QLabel* m_pGameTimeLabel[2] = {nullptr, nullptr};
    QLabel* m_pNetInfoLabel = nullptr;
    QLabel* m_pEngineLabel = nullptr;
    StoneWidget* m_pPlayerStone[2] = {nullptr, nullptr};
    StoneWidget* m_pTimeStone[2] = {nullptr, nullptr};
    QLabel* m_pSummaryLabel[5] = {};
    QPushButton* m_pClearSummaryButton = nullptr;
    std::atomic<int> m_pendingSound{8};
    int m_countdown = 0;
    int m_promptSeconds = 0;  // ticks of the one-second timer since the prompt changed
    // Plays the sounds; made at the first sound (a test installs its own player instead).
    std::unique_ptr<QtSoundPlayer> m_pMediaPlayer;
    // A control update was skipped while a worker had the board.
    bool m_controlsPending = false;
    // The logins found in the settings at start and whether a password was kept for them:
    // a changed login or a cleared save flag removes the password kept for the old one.
    struct StartLogin {
        std::string server;
        std::string login;
        bool saved = false;
    };
    std::vector<StartLogin> m_startLogins;
    // The window's agent in the core.
    MyQZU m_qzu;
    MyImage m_chessImage;
    MyImage m_xiangqiImage;
    std::unique_ptr<HelperBoard> m_painter;

    // Actions (created by createActions, in this order).
    QAction* m_pExitAction = nullptr;
    QAction* m_pOpenAction = nullptr;
    QAction* m_pSaveAction = nullptr;
    QAction* m_pRestartAction = nullptr;
    QAction* m_pAdviseAction = nullptr;
    QAction* m_pMenuAction = nullptr;
    QAction* m_pFirstAction = nullptr;
    QAction* m_pPrevAction = nullptr;
    QAction* m_pNextAction = nullptr;
    QAction* m_pLastAction = nullptr;
    QAction* m_pExplainAction = nullptr;
    QAction* m_pHelpAction = nullptr;
    QAction* m_pProductInfoAction = nullptr;
    QAction* m_pAboutAction = nullptr;
    QAction* m_pShowMovesAction = nullptr;
    QAction* m_pShowControlsAction = nullptr;
    QAction* m_pPropertiesAction = nullptr;
    QAction* m_pCancelAction = nullptr;
    MyAction m_doneAction;
    MyAction m_giveUpAction;
    MyAction m_googleAction;
    MyAction m_wikipediaAction;
    MyAction m_engineManagerAction;
    QAction* m_pClearAction = nullptr;
    QAction* m_pChangePlayerAction = nullptr;
    QAction* m_pTalkAction = nullptr;
    QAction* m_pSaveOpeningAction = nullptr;
    MyAction m_saveInDBAction;
    QAction* m_pBrowseOpeningsAction = nullptr;
    QAction* m_pBrowseDBAction = nullptr;
    QAction* m_pAndroidAction = nullptr;
    QAction* m_pSaveImageAction = nullptr;
    QAction* m_pApplWebAction = nullptr;
    QAction* m_pGameWebAction = nullptr;
    FileDownloader* m_pDownloader = nullptr;
    QAction* m_pCheckUpdatesAction = nullptr;

    // Menus, tool bars and status bar.
    QMenu* m_pFileMenu = nullptr;
    QMenu* m_pViewMenu = nullptr;
    QMenu* m_pGameMenu = nullptr;
    QMenu* m_pNewGameMenu = nullptr;
    QMenu* m_pOpeningsMenu = nullptr;
    QMenu* m_pToolsMenu = nullptr;
    QMenu* m_pServersMenu = nullptr;
    QMenu* m_pHelpMenu = nullptr;
    QSignalMapper* m_pGameMapper = nullptr;
    QAction* m_pGameActions[GAME_SLOTS] = {};
    QToolBar* m_pFileToolBar = nullptr;
    QToolBar* m_pSetupToolBar = nullptr;
    QToolBar* m_pCancelToolBar = nullptr;
    bool m_cancelWanted = false;  // the mode asks for Cancel
    bool m_textPage = false;      // the board widget draws a text page
    QToolBar* m_pTextModeToolBar = nullptr;
    QLabel* m_pPromptIcon = nullptr;
    QLabel* m_pPromptLabel = nullptr;
    QLabel* m_pInfoLabel = nullptr;
    QLabel* m_pClockIcon = nullptr;
    QLabel* m_pTimeLabel = nullptr;

    // Made on first use.
    MyWebBrowser* m_pHelpBrowser = nullptr;
    myabout* m_pAbout = nullptr;
    std::unique_ptr<RunCompareEV> m_pCompare;
    std::unique_ptr<MyChessSelectStone> m_pChessPicker;
    std::unique_ptr<MyShogiSelectStone> m_pShogiPicker;
    std::unique_ptr<MyXiangqiSelectStone> m_pXiangqiPicker;
    DownloadFileHandler* m_pDownload = nullptr;

    int m_noteCode = 0;  // seconds of the last note
    QString m_noteText;
};

// The one main window; null until main has built it.
extern MainWindow* g_pWindow;
