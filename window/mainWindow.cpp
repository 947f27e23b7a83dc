/*
 * Builds the main window around the board, fits it to the current game, and starts and stops the
 * worker threads. The constructor connects the window to the core, creates actions, menus and
 * status bar, then the board area and the controls, and only then calls onNewGame(), which uses
 * all of them. onNewGame() reads the current game and shows, hides or refills widgets to match, so
 * it has to run again whenever another game becomes current. The destructor goes the other way:
 * threads are stopped first, settings are written next, and then the links from longer-lived
 * objects back to the window are cut.
 */
#include "window/mainWindow.h"

#include <QAction>
#include <QApplication>
#include <QBrush>
#include <QComboBox>
#include <QFontMetrics>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QStatusBar>
#include <QStyle>
#include <QTableView>
#include <QThread>
#include <QTime>
#include <QTimer>
#include <QToolButton>

#include <algorithm>
#include <ctime>
#include <sstream>
#include <string>

#include "base/myMessages.h"
#include "base/myQTAppl.h"
#include "chat/myTalkEngine.h"
#include "engine/externalEngine.h"
#include "engine/launchers.h"
#include "engine/levelNames.h"
#include "engine/windowState.h"
#include "store/attributes.h"
#include "store/gameFile.h"
#include "view/widgetBoard.h"
#include "window/myThread.h"
#include "window/myWebBrowser.h"
#include "window/myabout.h"
#include "window/promoteAsk.h"
#include "window/qtxEnv.h"
#include "window/stoneWidget.h"

// While this is null, the starters below and both launch methods return false. The destructor
// clears it only if it still names the window being destroyed.
MainWindow* g_pWindow = nullptr;

namespace {
// Whenever the window is part of the program, the engine's worker threads are started by
// the window g_pWindow names; without one nothing starts.
const bool s_startersInstalled = [] {
    // This runs during static initialisation, before any window exists. The two functions
    // therefore look at g_pWindow each time they are called, not when they are installed.
    zu::setDefaultThreadStarters(
        [] {
            if (!g_pWindow)
                return false;
            g_pWindow->launchZuThread();
            return true;
        },
        [] {
            if (!g_pWindow)
                return false;
            g_pWindow->launchZuOptimizeThread();
            return true;
        });
    return true;
}();
}  // namespace

// Seconds per move, in the order of the time combo's entries: the combo is filled by index, so a
// position in one is a position in the other. The steps are 30 seconds up to 330, then one jump to
// 600.
int const MainWindow::s_thinkingSeconds[TIME_ENTRIES] = {30, 60, 90, 120, 150, 180, 210, 240, 270, 300, 330, 600};
// Shares its index with s_zoomTextHeights, and m_textZoom is stored as that index. Entry 2 is
// "150%" with height 18, which is 12 times 1.5; a new entry needs its place in both tables.
char const* const MainWindow::s_zoomLabels[ZOOM_ENTRIES] = {"100%", "125%", "150%", "175%", "200%",
                                                            "225%", "250%", "275%", "300%"};
int const MainWindow::s_zoomTextHeights[ZOOM_ENTRIES] = {12, 15, 18, 21, 24, 27, 30, 33, 36};

namespace {

QString message(int code) { return QString::fromUtf8(mylb::getMessage(code)); }
QString caption(int code) { return message(code) + ":"; }

// The returned text belongs to the application object or the message table, so callers convert it
// at once and do not keep the pointer.
char const* applicationName()
{
    mylb::MyApplBase* appl = mylb::MyApplBase::_current;
    return appl && !appl->m_name.empty() ? appl->m_name.c_str() : mylb::getMessage(MSG_APP_NAME);
}

// The combo's label of a thinking time: minutes, a colon and two digits of seconds.
// Room a status bar leaves around each of its widgets.
constexpr int STATUS_GAP = 8;

// The height of the star that marks the stronger side.
constexpr int STAR_SIZE = 16;

// The seconds are padded to two digits: 60 gives "1:00", 150 gives "2:30" and 600 gives "10:00".
QString timeLabel(int seconds) { return QString("%1:%2").arg(seconds / 60).arg(seconds % 60, 2, 10, QChar('0')); }

}  // namespace

// ---------------------------------------------------------------------------------------
// Construction

MainWindow::MainWindow(QWidget* parent) : QMainWindow(parent)
{
    // The window owns the painter; the board widget made later gets only the raw pointer, so the
    // painter has to exist before createBoardArea().
    m_painter = std::make_unique<HelperBoard>();
    m_painter->m_onNewMode = [this](BoardMode mode) { onNewBoardMode(mode); };

    // From here on the core reaches the window.
    QTXEnv& env = QTXEnv::me();
    env.bind(this);
    m_qzu.m_pMainWindow = this;
    m_qzu.install();

    // Settings are read in two passes: this one before the widgets are created, the second near
    // the end, once they exist.
    readSettings(0);
    m_ficsClient.setWindow(&m_ficsWindow);
    connect(&m_login, &LoginToServer::decided, this, &MainWindow::ficsStart);

    m_pZoomCombo = new QComboBox();
    m_pZoomCombo->setMinimumWidth(m_pZoomCombo->fontMetrics().horizontalAdvance("100000%"));
    for (char const* label : s_zoomLabels)
        m_pZoomCombo->addItem(label);
    // Connected after the labels are added, because the first item put into an empty combo changes
    // its index and would already call zoomText.
    connect(m_pZoomCombo, qOverload<int>(&QComboBox::currentIndexChanged), this, &MainWindow::zoomText);

    if (BaseGame* chess = zu::core() ? zu::core()->getGame(CODE_CHESS) : nullptr)
        m_chessImage.load(chess->m_displayName, ":/images/games/chess.png");
    if (BaseGame* xiangqi = zu::core() ? zu::core()->getGame(CODE_XIANGQI) : nullptr)
        m_xiangqiImage.load(xiangqi->m_displayName, ":/images/games/xiangqi.png");

    createActions();
    createMenus();
    createToolBars();
    // The status bar and the menus have to exist before createBoardArea(), which measures them to
    // find the window's smallest width.
    createStatusBar();

    setWindowTitle(QString::fromUtf8(mylb::getMessage(MSG_APP_NAME)));
    setUnifiedTitleAndToolBarOnMac(true);

    createBoardArea();
    m_note.setAnchor(m_pBoardWidget);
    if (XEngine* engine = zu::coreEngine())
        m_countdown = engine->m_timeLimit;
    createControls();

    onNewGame();
    // Called once by hand, since the timer below ticks for the first time only a second after its
    // start.
    onSecondTimer();

    // The three timers are children of the window and end with it. They tick every 10 ms for the
    // animation, every second for the clock and every 100 ms for sounds, and only while an event
    // loop runs.
    auto* animation = new QTimer(this);
    connect(animation, &QTimer::timeout, m_pBoardWidget, &WidgetBoard::animate);
    animation->start(10);
    auto* clock = new QTimer(this);
    connect(clock, &QTimer::timeout, this, &MainWindow::onSecondTimer);
    clock->start(1000);
    auto* sound = new QTimer(this);
    connect(sound, &QTimer::timeout, this, &MainWindow::onSoundTimer);
    sound->start(100);

    readSettings(1);
    m_pendingSound = 7;

    // A stored index outside the table falls back to entry 0, "100%". Setting the combo then calls
    // zoomText if the index differs from the current one.
    if (m_textZoom < 0 || m_textZoom >= ZOOM_ENTRIES)
        m_textZoom = 0;
    m_pZoomCombo->setCurrentIndex(m_textZoom);

    // Comes after the widgets and settings are in place, since a restored game refreshes the
    // controls.
    restoreAfterCrash();
    env.m_enabled = true;
}

MainWindow::~MainWindow()
{
    // A search or optimiser job still running is stopped and waited for: it must not touch
    // the core or the window while they are saved and destroyed.
    stopThreads();
    m_ficsClient.setWindow(nullptr);
    // The settings as the user last saw them, and the core's state in the store.
    writeSettings();
    // Another window may have been bound in the meantime; the binding is dropped only if it still
    // points here.
    QTXEnv& env = QTXEnv::me();
    if (env.m_pWindow == this)
        env.bind(nullptr);
    m_qzu.uninstall();
    delete m_pHelpBrowser;
    m_pHelpBrowser = nullptr;
    delete m_pAbout;
    m_pAbout = nullptr;
    // The loop variable is a reference to the array's slot, so the slot itself becomes null after
    // the delete.
    for (QAction*& action : m_pGameActions) {
        delete action;
        action = nullptr;
    }
    // The core outlives the window: it keeps no pointer to the window's game menus.
    if (XBase* core = zu::core())
        for (GameCategory& category : core->m_categories)
            category.m_qmenu = nullptr;
    if (g_pWindow == this)
        g_pWindow = nullptr;
}

void MainWindow::restoreAfterCrash()
{
    // The question is asked only after a run that ended in a crash; refusing it leaves the new
    // game as it is.
    mylb::MyQTAppl* appl = mylb::MyQTAppl::m_pMyQtAppl;
    if (!appl || !appl->m_crashed)
        return;
    if (!appl->ask("Zuvel did not end properly last time. Restore the last position?", nullptr))
        return;
    // The move log holds the game as it stood after the last move of that run.
    const std::string path = appl->getLogFile("mv.txt", nullptr);
    if (!path.empty() && zu::restoreMoveLog(path.c_str())) {
        setControls();
        setForExternalEngine();
    }
}

void MainWindow::createBoardArea()
{
    auto* area = new QWidget(this);
    auto* outer = new QVBoxLayout(area);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* layout = new QHBoxLayout();
    outer->addLayout(layout);
    layout->setSpacing(4);
    layout->setContentsMargins(2, 2, 2, 2);

    // The panels for side 0 and side 1 end up left and right of the board. They stay hidden until
    // onNewGame() meets a game with m_handPanels.
    for (int side = 0; side < 2; ++side) {
        m_pDrops[side] = new WidgetShogiDrops(side, this);
        m_pDrops[side]->setFixedWidth(60);
        m_pDrops[side]->hide();
    }
    m_pBoardWidget = new WidgetBoard(m_painter.get(), this);
    m_pBoardWidget->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    connect(m_pBoardWidget, &WidgetBoard::menuUsed, this, &MainWindow::setControls);
    // The promotion box is created at the first request and used again afterwards; it gets its
    // square before it is shown.
    connect(m_pBoardWidget, &WidgetBoard::promotionAsked, this, [this](int x, int y) {
        if (!m_promoteAsk)
            m_promoteAsk = new PromoteAsk(m_pBoardWidget);
        m_promoteAsk->setXY(x, y);
        m_promoteAsk->show();
    });

    m_pMoveTable = new QTableView(this);
    // The view does not take ownership of the model, which is a member of the window.
    m_pMoveTable->setModel(&m_moveModel);
    // The sample text is a wide move, so its width serves for both columns. With a column of 80, a
    // scroll bar of 16 and a frame of 1, the table is fixed at 160 + 16 + 2 + 4 = 182 pixels.
    const int column = m_pMoveTable->fontMetrics().horizontalAdvance("A999-B999");
    m_pMoveTable->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_pMoveTable->horizontalHeader()->setDefaultSectionSize(column);
    m_pMoveTable->verticalHeader()->hide();
    // Both columns and the scroll bar, however small the window.
    m_pMoveTable->setFixedWidth(2 * column + m_pMoveTable->style()->pixelMetric(QStyle::PM_ScrollBarExtent) +
                                2 * m_pMoveTable->frameWidth() + 4);
    m_pMoveTable->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_pMoveTable->setSelectionMode(QAbstractItemView::SingleSelection);
    m_pMoveTable->setSelectionBehavior(QAbstractItemView::SelectItems);
    m_pMoveTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_pMoveTable->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_pMoveTable, &QTableView::clicked, this, &MainWindow::onTableMoveClicked);
    connect(m_pMoveTable, &QTableView::customContextMenuRequested, this, &MainWindow::showContextMenu);

    layout->addWidget(m_pDrops[0]);
    layout->addWidget(m_pBoardWidget);
    layout->addWidget(m_pDrops[1]);
    layout->addWidget(m_pMoveTable);
    m_pControls = new QGroupBox(this);
    layout->addWidget(m_pControls);
    // Narrower than its status bar or its menu bar on one line, the window would cut both.
    int statusWidth = style()->pixelMetric(QStyle::PM_SizeGripSize);
    // Each label counts with the larger of its set minimum and its hint, plus the gap: a minimum
    // of 120 and a hint of 90 add 128.
    for (QLabel const* label : {m_pPromptIcon, m_pPromptLabel, m_pInfoLabel, m_pClockIcon, m_pTimeLabel})
        statusWidth += std::max(label->minimumWidth(), label->minimumSizeHint().width()) + STATUS_GAP;
    // In a vertical layout a strut sets a least width, here the wider of the status bar and the
    // menu bar.
    outer->addStrut(std::max(statusWidth, menuBar()->sizeHint().width()));
    setCentralWidget(area);
}

void MainWindow::createControls()
{
    m_pControls->setFlat(false);
    m_pControls->setFixedWidth(m_pControls->fontMetrics().horizontalAdvance("12345678901234567890123456789012"));
    m_pControls->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Minimum);
    m_pControls->setVisible(m_showControls);
    auto* form = new QFormLayout(m_pControls);

    // Players.
    m_pPlayersBox = new QGroupBox(message(225), m_pControls);
    auto* players = new QGridLayout(m_pPlayersBox);
    m_pLevelCombo = new QComboBox(m_pPlayersBox);
    // The signal activated comes only from the user's choice, so code may refill or set this combo
    // without calling levelSelectionChanged. The player and engine combos rely on the same.
    connect(m_pLevelCombo, qOverload<int>(&QComboBox::activated), this, &MainWindow::levelSelectionChanged);
    players->addWidget(new QLabel(tr("Level:"), m_pPlayersBox), 0, 0);
    players->addWidget(m_pLevelCombo, 0, 1);
    m_pPlayerCombo = new QComboBox(m_pPlayersBox);
    m_pPlayerCombo->addItems({"Man-Man", "Man-Computer", "Computer-Man"});
    if (BaseBoard* board = zu::coreBoard()) {
        // The index follows the order of the entries just added: only side 1 a computer gives 1,
        // only side 0 gives 2, and equal flags give 0.
        const bool first = board->m_players[0].m_isComputer != 0;
        const bool second = board->m_players[1].m_isComputer != 0;
        m_pPlayerCombo->setCurrentIndex(!first && second ? 1 : first && !second ? 2 : 0);
    }
    connect(m_pPlayerCombo, qOverload<int>(&QComboBox::activated), this, &MainWindow::playerSelectionChanged);
    players->addWidget(new QLabel(tr("Players:"), m_pPlayersBox), 1, 0);
    players->addWidget(m_pPlayerCombo, 1, 1);
    for (int side = 0; side < 2; ++side) {
        m_pPlayerStone[side] = new StoneWidget(side, m_pPlayersBox);
        m_pPlayerLabel[side] = new QLabel(m_pPlayersBox);
        // Room for the star of the stronger side from the start.
        m_pPlayerLabel[side]->setFixedHeight(std::max(m_pPlayerLabel[side]->fontMetrics().height(), STAR_SIZE) + 2);
        players->addWidget(m_pPlayerStone[side], 2 + side, 0);
        players->addWidget(m_pPlayerLabel[side], 2 + side, 1);
    }
    // Each stone is told of the other, which is possible only after the loop has created both.
    m_pPlayerStone[0]->setTwin(m_pPlayerStone[1]);
    m_pPlayerStone[1]->setTwin(m_pPlayerStone[0]);
    m_pEngineLabel = new QLabel(tr("Engine:"), m_pPlayersBox);
    m_pEngineCombo = new QComboBox(m_pPlayersBox);
    connect(m_pEngineCombo, qOverload<int>(&QComboBox::activated), this, &MainWindow::engineSelectionChanged);
    m_pEngineButton = new QToolButton(m_pPlayersBox);
    m_pEngineButton->setIcon(QIcon(":/images/engine.png"));
    m_pEngineButton->setToolTip("Engine Manager");
    connect(m_pEngineButton, &QToolButton::clicked, this, &MainWindow::engineManager);
    connect(&m_engineManager, &MyEngineManager::engineSelected, this, &MainWindow::setForExternalEngine);
    auto* engineRow = new QHBoxLayout();
    engineRow->addWidget(m_pEngineCombo, 1);
    engineRow->addWidget(m_pEngineButton);
    players->addWidget(m_pEngineLabel, 4, 0);
    players->addLayout(engineRow, 4, 1);
    form->addRow(m_pPlayersBox);

    // Game's time.
    m_pGameTimeBox = new QGroupBox(message(261), m_pControls);
    auto* times = new QGridLayout(m_pGameTimeBox);
    for (int side = 0; side < 2; ++side) {
        m_pTimeStone[side] = new StoneWidget(side, m_pGameTimeBox);
        m_pGameTimeLabel[side] = new QLabel(m_pGameTimeBox);
        // A clock past the hour moves nothing beside it, and shows the most it holds whole.
        QFontMetrics const metrics = m_pGameTimeLabel[side]->fontMetrics();
        m_pGameTimeLabel[side]->setFixedSize(metrics.horizontalAdvance("000:00:00") + 4, metrics.height());
        // Each side takes two columns, stone and clock: side 0 uses columns 0 and 1, side 1 uses 2
        // and 3.
        times->addWidget(m_pTimeStone[side], 0, 2 * side);
        times->addWidget(m_pGameTimeLabel[side], 0, 2 * side + 1);
    }
    m_pTimeStone[0]->setTwin(m_pTimeStone[1]);
    m_pTimeStone[1]->setTwin(m_pTimeStone[0]);
    form->addRow(m_pGameTimeBox);

    // Time per move.
    m_pTimePerMoveBox = new QGroupBox(message(260), m_pControls);
    auto* perMove = new QFormLayout(m_pTimePerMoveBox);
    m_pTimeCombo = new QComboBox(m_pTimePerMoveBox);
    const int seconds = zu::coreEngine() ? zu::coreEngine()->m_timeLimit.load() : 0;
    for (int i = 0; i < TIME_ENTRIES; ++i) {
        m_pTimeCombo->addItem(timeLabel(s_thinkingSeconds[i]));
        // Only an exact match selects an entry: a limit of 150 picks index 4, "2:30". Any other
        // limit leaves the combo on its first entry.
        if (s_thinkingSeconds[i] == seconds)
            m_pTimeCombo->setCurrentIndex(i);
    }
    // This signal also fires when code changes the index, so it is connected only after the combo
    // is filled and set; otherwise building the window would report a time selection.
    connect(m_pTimeCombo, qOverload<int>(&QComboBox::currentIndexChanged), this, &MainWindow::cmtimeSelectionChanged);
    perMove->addRow(tr("Computer:"), m_pTimeCombo);
    form->addRow(m_pTimePerMoveBox);

    // Summary.
    m_pSummaryBox = new QGroupBox(caption(258), m_pControls);
    auto* summary = new QFormLayout(m_pSummaryBox);
    // The message codes stand in the order of m_pSummaryLabel, so both have to be changed
    // together.
    int const captions[5] = {266, 271, 272, 273, 274};
    for (int i = 0; i < 5; ++i) {
        m_pSummaryLabel[i] = new QLabel("0", m_pSummaryBox);
        summary->addRow(caption(captions[i]), m_pSummaryLabel[i]);
    }
    m_pClearSummaryButton = new QPushButton(message(126), m_pSummaryBox);
    m_pClearSummaryButton->setToolTip("Clear summary");
    connect(m_pClearSummaryButton, &QPushButton::released, this, &MainWindow::clearSummary);
    summary->addRow(m_pClearSummaryButton);
    form->addRow(m_pSummaryBox);

    // Network game.
    m_pNetInfoBox = new QGroupBox(caption(258), m_pControls);
    auto* net = new QVBoxLayout(m_pNetInfoBox);
    m_pNetInfoLabel = new QLabel(m_pNetInfoBox);
    // Plain text shows characters such as < as they are, instead of reading the content as markup.
    m_pNetInfoLabel->setTextFormat(Qt::PlainText);
    m_pNetInfoLabel->setWordWrap(true);
    net->addWidget(m_pNetInfoLabel);
    m_pNetInfoBox->hide();
    form->addRow(m_pNetInfoBox);
}

// ---------------------------------------------------------------------------------------
// A new current game

void MainWindow::onNewGame()
{
    // There may be no current game; g is therefore tested before each direct use, and the title
    // then stays at the program's name and a colon.
    BaseGame* g = zu::currentGame();
    loadGameLevels();
    QString title = QString::fromUtf8(mylb::getMessage(MSG_APP_NAME)) + ":";
    if (g) {
        title += QString::fromUtf8(g->m_displayName);
        if (char const* info = g->getTitleInfo())
            title += " - " + QString::fromUtf8(info);
    }
    setWindowTitle(title);

    setControls();
    if (m_pBoardWidget)
        m_pBoardWidget->repaint();

    const bool puzzle = zu::isPuzzle(g);
    // The move table needs both answers from the game. The user's own choice, m_showMoves, affects
    // only whether the table is visible, not whether the menu entry is enabled.
    const bool moveList = zu::keepsMoveList(g) && zu::allowsMoveTable(g);
    m_wikipediaAction->setVisible(g && !g->m_wikiPage.empty());
    m_engineManagerAction->setVisible(zu::offersEngines(g));
    // A missing game hides the menu entry; the test for g has to come first, as isOpenings() is
    // called on it.
    m_pOpeningsMenu->menuAction()->setVisible(g && g->isOpenings());
    m_pPropertiesAction->setVisible(zu::hasProperties(g));
    m_pControls->setVisible(!puzzle);
    m_pPlayersBox->setVisible(!puzzle);
    m_pTimePerMoveBox->setVisible(!puzzle);
    m_pGameTimeBox->setVisible(!puzzle);
    m_pAdviseAction->setVisible(!puzzle);
    m_pExplainAction->setVisible(!puzzle);
    m_pPlayerCombo->setEnabled(!puzzle);
    m_giveUpAction->setVisible(zu::canGiveUp(g));
    m_pMoveTable->setVisible(m_showMoves && moveList);
    m_pShowMovesAction->setEnabled(moveList);
    m_pShowControlsAction->setEnabled(zu::hasOpponent(g));

    setSummaryControls();
    for (StoneWidget* stone : {m_pPlayerStone[0], m_pPlayerStone[1], m_pTimeStone[0], m_pTimeStone[1]})
        stone->repaint();

    const bool hand = g && g->m_handPanels;
    for (WidgetShogiDrops* drops : m_pDrops)
        drops->setVisible(hand);

    setGameTime();

    // A game without external engines hides the whole row, so the combo may keep an earlier game's
    // entries until the next refill.
    if (!g || g->m_engineNames.empty()) {
        m_pEngineCombo->hide();
        m_pEngineLabel->hide();
        m_pEngineButton->hide();
    } else {
        m_pEngineCombo->clear();
        // Entry 0 is the program itself, so the game's engine at position i in m_engineNames sits
        // at i + 1 in the combo.
        m_pEngineCombo->addItem(QString::fromUtf8(applicationName()));
        for (std::string const& name : g->m_engineNames) {
            m_pEngineCombo->addItem(QString::fromStdString(name));
            // A program that is missing is greyed.
            ExternalEngine const* e = ExternalEngine::findByName(name, g);
            // An engine that is not found by name is greyed like one that is not installed; both
            // stay in the list.
            if (!e || !e->isInstalled())
                m_pEngineCombo->setItemData(m_pEngineCombo->count() - 1, QBrush(Qt::gray), Qt::ForegroundRole);
        }
        // Runs after the refill, because clear() has dropped the earlier selection along with the
        // entries.
        setForExternalEngine();
        m_pEngineCombo->show();
        m_pEngineLabel->show();
        m_pEngineButton->show();
    }
}

// ---------------------------------------------------------------------------------------
// Notes

// ---------------------------------------------------------------------------------------
// Worker threads

bool MainWindow::launchZuThread()
{
    if (!g_pWindow)
        return false;
    return zu::startWorker(new MyThread);
}

bool MainWindow::launchZuOptimizeThread()
{
    if (!g_pWindow)
        return false;
    return zu::startWorker(new MyOptimizeThread);
}

void MainWindow::stopThreads()
{
    // The search and optimiser workers end first, then the games' own work, and the chat's thread
    // is joined last. The destructor calls this before anything else, while every object the
    // threads may use still exists.
    zu::stopAndJoinWorkers();
    // The threads of the games (a sudoku being made, the sokoban solver) and the chat's
    // reading of its rules: none may outlive the window, or post to an application object
    // that main() destroys before the core's static objects.
    if (XBase* core = zu::core())
        core->stopGameWork();
    mylb::MyTalkEngine::me.join();
}
