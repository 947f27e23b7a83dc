// The window's actions, menus, tool bars and status bar, each made once by the constructor.
#include <QAction>
#include <QComboBox>
#include <QFrame>
#include <QIcon>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QSignalMapper>
#include <QStatusBar>
#include <QStyle>
#include <QToolBar>

#include <algorithm>

#include <cstdio>

#include "base/myMessages.h"
#include "engine/windowState.h"
#include "remote/fileDownloader.h"
#include "remote/myFICSClient.h"
#include "remote/webAddresses.h"
#include "view/myImage.h"
#include "window/mainWindow.h"

// Replaces what the holder had: an earlier action is deleted first, so a second call leaves no old
// one on the window. The path buffer has 80 bytes and snprintf cuts what doesn't fit; ":/images/",
// ".png" and the end mark take 14, leaving 66 for the icon name. "yes" gives ":/images/yes.png".
// The text is translated in the context "QMainWindow", while makeAction below looks its texts up
// under "MainWindow", so a translation has to be filed under the matching one.
QAction* MyAction::create(QMainWindow* parent, char const* text, char const* icon, char const* tip)
{
    release();
    char path[80];
    std::snprintf(path, sizeof path, ":/images/%s.png", icon ? icon : "");
    // The window is the parent although the holder deletes the action too. That works because
    // MainWindow's members are destroyed before the QObject base deletes the remaining children,
    // and a deleted action takes itself off its parent's list.
    m_action = new QAction(QIcon(path), QMainWindow::tr(text), parent);
    m_action->setStatusTip(QMainWindow::tr(tip ? tip : text));
    return m_action;
}

// Works on an empty holder as well, since deleting null does nothing. Deleting a QAction also
// removes it from the menus and tool bars that show it.
void MyAction::release()
{
    delete m_action;
    // The reset to null lets the destructor run after an explicit release without deleting the
    // action twice, and makes action() report an empty holder.
    m_action = nullptr;
}

namespace {

// An action with a full icon path; the status tip is always given.
QAction* makeAction(MainWindow* window, char const* text, char const* icon, char const* tip)
{
    // The window owns the action as its parent. The menus and tool bars that list it later don't,
    // so one action can stand in several of them with a shared enabled, visible and checked state.
    auto* action = new QAction(QIcon(icon), MainWindow::tr(text), window);
    action->setStatusTip(MainWindow::tr(tip));
    return action;
}

}  // namespace

// Has to run before createMenus and createToolBars, which add the pointers set here. Each action
// is connected straight to a slot of the window; the slots take no argument, so the checked flag
// that triggered carries is dropped, as are the results of slots such as open and save.
void MainWindow::createActions()
{
    m_pExitAction = makeAction(this, "&Exit", ":/images/exit.png", "Exit");
    // setShortcuts with a standard key takes the platform's own bindings, which can be several
    // keys or none. The actions that use setShortcut, such as Restart with F5, have the same
    // single key on each platform.
    m_pExitAction->setShortcuts(QKeySequence::Close);
    connect(m_pExitAction, &QAction::triggered, this, &MainWindow::exit);

    m_pOpenAction = makeAction(this, "&Open", ":/images/open.png", "Open the document on the disk");
    m_pOpenAction->setShortcuts(QKeySequence::Open);
    connect(m_pOpenAction, &QAction::triggered, this, &MainWindow::open);

    m_pSaveAction = makeAction(this, "&Save", ":/images/save.png", "Save the document to disk");
    m_pSaveAction->setShortcuts(QKeySequence::Save);
    connect(m_pSaveAction, &QAction::triggered, this, &MainWindow::save);

    m_pRestartAction = makeAction(this, "&Restart", ":/images/restart.png", "Restart game");
    m_pRestartAction->setShortcut(QKeySequence("F5"));
    connect(m_pRestartAction, &QAction::triggered, this, &MainWindow::askRestart);

    m_pAdviseAction = makeAction(this, "&Advise", ":/images/advise.png", "Ask computer for help");
    m_pAdviseAction->setShortcut(QKeySequence("F3"));
    connect(m_pAdviseAction, &QAction::triggered, this, &MainWindow::advise);

    m_pMenuAction = makeAction(this, "&Menu", ":/images/menu.png", "Run menu");
    m_pMenuAction->setShortcut(QKeySequence("F2"));
    connect(m_pMenuAction, &QAction::triggered, this, &MainWindow::runMenu);

    m_pFirstAction = makeAction(this, "&First", ":/images/first.png", "To the start of the game");
    m_pFirstAction->setShortcuts(QKeySequence::MoveToStartOfDocument);
    connect(m_pFirstAction, &QAction::triggered, this, &MainWindow::first);

    m_pPrevAction = makeAction(this, "&Prev", ":/images/prev.png", "One move back");
    m_pPrevAction->setShortcuts(QKeySequence::Back);
    connect(m_pPrevAction, &QAction::triggered, this, &MainWindow::prev);

    m_pNextAction = makeAction(this, "&Next", ":/images/next.png", "One move forward");
    m_pNextAction->setShortcuts(QKeySequence::Forward);
    connect(m_pNextAction, &QAction::triggered, this, &MainWindow::next);

    m_pLastAction = makeAction(this, "&Last", ":/images/last.png", "To the last move");
    m_pLastAction->setShortcuts(QKeySequence::MoveToEndOfDocument);
    connect(m_pLastAction, &QAction::triggered, this, &MainWindow::last);

    m_pExplainAction = makeAction(this, "&Explain", ":/images/why.png", "Explain move");
    m_pExplainAction->setShortcut(QKeySequence("F4"));
    connect(m_pExplainAction, &QAction::triggered, this, &MainWindow::why);

    m_pHelpAction = makeAction(this, "&Help", ":/images/help.png", "Help");
    m_pHelpAction->setShortcuts(QKeySequence::HelpContents);
    connect(m_pHelpAction, &QAction::triggered, this, &MainWindow::help);

    m_pProductInfoAction = makeAction(this, "&Product Info", ":/images/question.png", "Product Information");
    connect(m_pProductInfoAction, &QAction::triggered, this, &MainWindow::helpProductInfo);

    m_pAboutAction = makeAction(this, "&About", ":/images/zu.png", "About");
    connect(m_pAboutAction, &QAction::triggered, this, &MainWindow::about);

    m_pShowMovesAction = makeAction(this, "&Show/Hide moves", ":/images/grid.png", "Show/Hide moves");
    m_pShowMovesAction->setCheckable(true);
    // The check mark starts from the member's value, so the mark and the state agree from the
    // beginning. triggered isn't emitted by setChecked, so code can correct the mark later without
    // running showHideMoves and flipping the state again.
    m_pShowMovesAction->setChecked(m_showMoves);
    connect(m_pShowMovesAction, &QAction::triggered, this, &MainWindow::showHideMoves);

    m_pShowControlsAction = makeAction(this, "&Show/Hide controls", ":/images/controls.png", "Show/Hide Controls");
    m_pShowControlsAction->setCheckable(true);
    m_pShowControlsAction->setChecked(m_showControls);
    connect(m_pShowControlsAction, &QAction::triggered, this, &MainWindow::showHideControls);

    m_pPropertiesAction = makeAction(this, "&Properties", ":/images/property.png", "Game's properties");
    m_pPropertiesAction->setShortcuts(QKeySequence::Preferences);
    connect(m_pPropertiesAction, &QAction::triggered, this, &MainWindow::property);

    // One Cancel action serves three tool bars: text mode, cancel and set-up. Disabling or hiding
    // it changes it in all three at once.
    m_pCancelAction = makeAction(this, "&Cancel", ":/images/cancel.png", "Cancel");
    m_pCancelAction->setShortcuts(QKeySequence::Cancel);
    connect(m_pCancelAction, &QAction::triggered, this, &MainWindow::cancel);

    // create returns the new action, so it can be connected in the same expression. The null tip
    // makes "Done" the status tip too.
    connect(m_doneAction.create(this, "Done", "yes", nullptr), &QAction::triggered, this, &MainWindow::done);
    connect(m_giveUpAction.create(this, "Give Up", "stop", "Give Up"), &QAction::triggered, this, &MainWindow::giveUp);
    // Give Up is placed in the File tool bar but starts invisible, so no button shows there until
    // the action is made visible.
    m_giveUpAction->setVisible(false);
    connect(m_googleAction.create(this, "Google Search", "google", nullptr), &QAction::triggered, this,
            &MainWindow::googleSearch);
    connect(m_wikipediaAction.create(this, "Wikipedia", "wikipedia", nullptr), &QAction::triggered, this,
            &MainWindow::wikipedia);
    connect(m_engineManagerAction.create(this, "Engine Manager", "engine", nullptr), &QAction::triggered, this,
            &MainWindow::engineManager);

    m_pClearAction = makeAction(this, "&Clear", ":/images/clear.png", "Clear");
    connect(m_pClearAction, &QAction::triggered, this, &MainWindow::clear);

    m_pChangePlayerAction = makeAction(this, "&Change Player", ":/images/change_player.png", "Change player");
    connect(m_pChangePlayerAction, &QAction::triggered, this, &MainWindow::changePlayer);

    m_pTalkAction = makeAction(this, "&Talk", ":/images/talk.png", "Talk");
    connect(m_pTalkAction, &QAction::triggered, this, &MainWindow::talk);

    m_pSaveOpeningAction =
        makeAction(this, "&Save as openings", ":/images/save.png", "Save game as openings in Database");
    connect(m_pSaveOpeningAction, &QAction::triggered, this, &MainWindow::saveOpening);

    connect(m_saveInDBAction.create(this, "Save in database", "database", nullptr), &QAction::triggered, this,
            &MainWindow::saveInDB);

    m_pBrowseOpeningsAction = makeAction(this, "&Browse Openings", ":/images/list.png", "Browse Openings");
    connect(m_pBrowseOpeningsAction, &QAction::triggered, this, &MainWindow::browseOpening);

    m_pBrowseDBAction = makeAction(this, "&Browse databases", ":/images/list.png", "Browse databases");
    connect(m_pBrowseDBAction, &QAction::triggered, this, &MainWindow::browseDB);

    m_pAndroidAction = makeAction(this, "&Zuvel for Android", ":/images/android.png", "Get Zuvel for Android");
    connect(m_pAndroidAction, &QAction::triggered, this, &MainWindow::forAndroid);

    m_pSaveImageAction = makeAction(this, "&Save board as image", ":/images/desktop.png", "Save board as image");
    connect(m_pSaveImageAction, &QAction::triggered, this, &MainWindow::saveBoardAsImage);

    m_pApplWebAction = makeAction(this, "&Application Web Site", ":/images/zu.png", "Visit the application web site");
    connect(m_pApplWebAction, &QAction::triggered, this, &MainWindow::applWebInfo);

    m_pGameWebAction = makeAction(this, "&Game Web Site", ":/images/web-browser.png", "Game information on the web");
    connect(m_pGameWebAction, &QAction::triggered, this, &MainWindow::applGameInfo);

    // The product description is asked for at start only when the settings say so; else
    // "Check for Updates" asks for it.
    if (zu::updateCheckAtStart())
        m_pDownloader = new FileDownloader(zu::padFileUrl(), this);

    // Made whether or not the downloader above was created, so m_pDownloader can still be null
    // when this action is triggered.
    m_pCheckUpdatesAction = makeAction(this, "&Check for Updates", ":/images/update_me.png", "Check for Updates");
    connect(m_pCheckUpdatesAction, &QAction::triggered, this, &MainWindow::checkVersion);
}

// Builds the menu bar from left to right. The fixed menus reuse the actions of createActions,
// while the New Game menu and the server list make their own entries from the core's categories
// and the host table. MyAction members convert to QAction* when they are passed to addAction.
void MainWindow::createMenus()
{
    m_pFileMenu = menuBar()->addMenu(tr("&File"));
    m_pFileMenu->addAction(m_pMenuAction);
    m_pFileMenu->addAction(m_pSaveAction);
    m_pFileMenu->addAction(m_pOpenAction);
    m_pFileMenu->addSeparator();
    m_pFileMenu->addAction(m_pBrowseDBAction);
    m_pFileMenu->addAction(m_saveInDBAction);
    m_pFileMenu->addSeparator();
    m_pFileMenu->addAction(m_pExitAction);

    m_pViewMenu = menuBar()->addMenu(tr("&View"));
    m_pViewMenu->addAction(m_pShowMovesAction);
    m_pViewMenu->addAction(m_pShowControlsAction);

    m_pGameMenu = menuBar()->addMenu(tr("&Game"));
    m_pGameMenu->addAction(m_pFirstAction);
    m_pGameMenu->addAction(m_pPrevAction);
    m_pGameMenu->addAction(m_pNextAction);
    m_pGameMenu->addAction(m_pLastAction);
    m_pGameMenu->addSeparator();
    m_pGameMenu->addAction(m_pAdviseAction);
    m_pGameMenu->addAction(m_pRestartAction);
    m_pGameMenu->addAction(m_pPropertiesAction);
    m_pGameMenu->addAction(m_engineManagerAction);

    m_pNewGameMenu = menuBar()->addMenu(tr("&New Game"));
    // One mapper turns the trigger of many game entries into a single signal that carries the game
    // code, so setGame needs just one connection.
    m_pGameMapper = new QSignalMapper(this);
    // Without a core the New Game menu stays empty and the slots of m_pGameActions stay null. The
    // mapper already exists at this point, so the connection after this block is valid either way.
    if (XBase* core = zu::core()) {
        // The categories belong to the core and can keep a menu pointer set earlier. The second
        // pass takes a parent's non-null m_qmenu for a usable menu, so the pointers must be
        // cleared before it starts.
        for (GameCategory& category : core->m_categories)
            category.m_qmenu = nullptr;
        // A category is shown when it has games or a shown sub-category.
        bool shown[GAME_CATEGORIES] = {};
        for (int i = 0; i < GAME_CATEGORIES; ++i) {
            if (core->m_categories[i].m_games.empty())
                continue;
            // Marks the category and its ancestors. If category 5 has games and its parent 2 has
            // none, both 5 and 2 are marked, so the sub-menu has a menu to hang in. The index
            // comes from pointer subtraction, so parents must lie in the same m_categories array,
            // and the chain must end in null.
            for (GameCategory* c = &core->m_categories[i]; c; c = c->m_parent)
                shown[c - core->m_categories] = true;
        }
        // A second pass is needed because a parent may be marked by a category that comes after it
        // in the array; its menu can't be decided until the marks are complete.
        for (int i = 0; i < GAME_CATEGORIES; ++i) {
            GameCategory& category = core->m_categories[i];
            if (!shown[i])
                continue;
            const QString title = QString::fromUtf8(mylb::getMessage(category.m_name));
            // A parent's menu exists here only if the parent stands earlier in the array.
            // Otherwise, as for a category without parent, the menu is added directly to New Game.
            QMenu* parentMenu =
                category.m_parent && category.m_parent->m_qmenu ? category.m_parent->m_qmenu : m_pNewGameMenu;
            category.m_qmenu = parentMenu->addMenu(title);
            for (BaseGame* game : category.m_games) {
                const QString name = QString::fromUtf8(game->m_displayName);
                auto* entry = new QAction(name, this);
                entry->setStatusTip(name);
                if (!game->m_hasRules) {
                    // Listed so the menu shows the whole collection, but not offered yet.
                    const QString later = tr("%1 is not playable in this version yet").arg(name);
                    entry->setEnabled(false);
                    entry->setStatusTip(later);
                    entry->setToolTip(later);
                    // QMenu doesn't show the tool tips of its actions by default, so without this
                    // the explanation would appear in the status bar alone. It switches tips on
                    // for the whole category menu.
                    category.m_qmenu->setToolTipsVisible(true);
                }
                // The cast gives null when no image is found or when it is of another class; the
                // entry then simply has no icon.
                auto* image = dynamic_cast<MyImage*>(mylb::MyBaseImage::findMyImage(mylb::getIcon(game->m_name)));
                if (image && !image->isNull())
                    if (QIcon* icon = image->getIcon())
                        entry->setIcon(*icon);
                // Both steps are needed: setMapping stores the code for this entry, and the
                // connection makes its trigger reach the mapper, which finds the code by the
                // sender. The empty qOverload picks map() rather than map(QObject*).
                m_pGameMapper->setMapping(entry, game->m_gameCode);
                connect(entry, &QAction::triggered, m_pGameMapper, qOverload<>(&QSignalMapper::map));
                category.m_qmenu->addAction(entry);
                // Guards the array of 299 slots: code 298 is stored, while an entry with code 299
                // would stay in the menu and still send its code, but have no slot. If two games
                // share a code, the later one keeps the slot.
                if (game->m_gameCode >= 0 && game->m_gameCode < GAME_SLOTS)
                    m_pGameActions[game->m_gameCode] = entry;
            }
        }
    }
    connect(m_pGameMapper, &QSignalMapper::mappedInt, this, &MainWindow::setGame);

    m_pOpeningsMenu = menuBar()->addMenu(tr("&Openings"));
    m_pOpeningsMenu->addAction(m_pSaveOpeningAction);
    m_pOpeningsMenu->addAction(m_pBrowseOpeningsAction);

    m_pToolsMenu = menuBar()->addMenu(tr("&Tools"));
    m_pToolsMenu->addAction(m_pAndroidAction);
    m_pToolsMenu->addAction(m_pSaveImageAction);
    m_pToolsMenu->addAction(m_pApplWebAction);
    m_pToolsMenu->addAction(m_pCheckUpdatesAction);
    m_pToolsMenu->addAction(m_googleAction);
    m_pToolsMenu->addAction(m_pTalkAction);
    m_pServersMenu = m_pToolsMenu->addMenu("Chess Internet Servers");
    // The host table ends with a null pointer, which stops the loop. The index goes into the
    // action's data because the servers share one handler, which receives the action and can read
    // from it which host was chosen.
    for (int i = 0; g_FICSHosts[i]; ++i) {
        auto* entry = new QAction(QString::fromStdString(g_FICSHosts[i]->m_name), this);
        entry->setIcon(QIcon(":/images/fics.png"));
        entry->setData(i);
        m_pServersMenu->addAction(entry);
    }
    // Connected on the sub-menu rather than on Tools, whose triggered signal would also report the
    // other tools.
    connect(m_pServersMenu, &QMenu::triggered, this, &MainWindow::FICSHostMenuActionTriggered);

    menuBar()->addSeparator();

    // The leading blank is part of the text that is looked up, so a translation must have it in
    // its key too.
    m_pHelpMenu = menuBar()->addMenu(tr(" &Help"));
    m_pHelpMenu->addAction(m_pHelpAction);
    m_pHelpMenu->addAction(m_pProductInfoAction);
    m_pHelpMenu->addAction(m_pAboutAction);
    m_pHelpMenu->addAction(m_pGameWebAction);
    m_pHelpMenu->addAction(m_wikipediaAction);
}

// Needs the actions and the zoom box to exist already. The first three bars start hidden, as they
// belong to particular modes; File is the one shown at the start.
void MainWindow::createToolBars()
{
    // QMainWindow's own context menu would let the user switch the tool bars on and off, while
    // here their visibility follows the mode.
    setContextMenuPolicy(Qt::NoContextMenu);

    m_pTextModeToolBar = addToolBar(tr("TextMode"));
    // Qt's saveState and restoreState recognise a tool bar by its object name, so the names must
    // be unique and stay the same between runs. They are not translated, unlike the titles.
    m_pTextModeToolBar->setObjectName("TextMode");
    m_pTextModeToolBar->addAction(m_pCancelAction);
    // The tool bar becomes the parent of the zoom box, so the box is hidden and shown along with
    // the bar.
    m_pTextModeToolBar->addWidget(m_pZoomCombo);
    m_pTextModeToolBar->hide();

    m_pCancelToolBar = addToolBar(tr("Cancel"));
    m_pCancelToolBar->setObjectName("Cancel");
    m_pCancelToolBar->addAction(m_pCancelAction);
    m_pCancelToolBar->hide();

    m_pSetupToolBar = addToolBar(tr("Setup Mode"));
    m_pSetupToolBar->setObjectName("SetupMode");
    m_pSetupToolBar->addAction(m_pExitAction);
    m_pSetupToolBar->addSeparator();
    m_pSetupToolBar->addAction(m_pClearAction);
    m_pSetupToolBar->addAction(m_pChangePlayerAction);
    m_pSetupToolBar->addSeparator();
    m_pSetupToolBar->addAction(m_doneAction);
    m_pSetupToolBar->addAction(m_pCancelAction);
    m_pSetupToolBar->hide();

    m_pFileToolBar = addToolBar(tr("File"));
    m_pFileToolBar->setObjectName("File");
    m_pFileToolBar->addAction(m_pExitAction);
    m_pFileToolBar->addAction(m_pMenuAction);
    m_pFileToolBar->addSeparator();
    m_pFileToolBar->addAction(m_pPropertiesAction);
    m_pFileToolBar->addAction(m_pRestartAction);
    m_pFileToolBar->addAction(m_pAdviseAction);
    m_pFileToolBar->addAction(m_pExplainAction);
    m_pFileToolBar->addAction(m_giveUpAction);
    m_pFileToolBar->addSeparator();
    m_pFileToolBar->addAction(m_pOpenAction);
    m_pFileToolBar->addAction(m_pSaveAction);
    m_pFileToolBar->addSeparator();
    m_pFileToolBar->addAction(m_pFirstAction);
    m_pFileToolBar->addAction(m_pPrevAction);
    m_pFileToolBar->addAction(m_pNextAction);
    m_pFileToolBar->addAction(m_pLastAction);
    m_pFileToolBar->addSeparator();
    m_pFileToolBar->addAction(m_pHelpAction);

    // The Game menu shows the same action, so its First entry is greyed too.
    m_pFirstAction->setEnabled(false);
}

// Fills the status bar and then fixes its sizes, so that changing texts don't move the layout. The
// labels are permanent widgets: they sit at the right in the order of their creation, and a
// temporary message such as an action's status tip doesn't cover them.
void MainWindow::createStatusBar()
{
    auto label = [this](QString const& text, Qt::TextFormat format, bool framed) {
        auto* l = new QLabel(text, this);
        l->setTextFormat(format);
        if (framed)
            l->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        statusBar()->addPermanentWidget(l, 0);
        return l;
    };
    m_pPromptIcon = label(QString(), Qt::RichText, false);
    m_pPromptLabel = label(QString(14, ' '), Qt::AutoText, false);
    m_pInfoLabel = label(QString(14, ' '), Qt::AutoText, true);
    m_pClockIcon = label("<img src=\":/images/time.png\">", Qt::RichText, false);
    m_pTimeLabel = label(QString(11, ' '), Qt::AutoText, true);

    // One height for every prompt, with or without an icon (the tallest is 32 pixels): the
    // board above never moves when a message comes or goes. A long prompt is cut rather
    // than widening the window, and the icon keeps its place whether shown or not.
    const int line = fontMetrics().height();
    // With a 15 pixel font line the icon decides, max(32, 19) = 32; with a large font of 40 pixels
    // the text does, max(32, 44) = 44.
    const int height = std::max(PROMPT_ICON_SIZE, line + 4);
    m_pPromptIcon->setFixedSize(PROMPT_ICON_SIZE, height);
    m_pPromptIcon->setAlignment(Qt::AlignCenter);
    m_pPromptLabel->setFixedHeight(height);
    // The board's own prompts fit whole, also in the smallest window.
    int prompt = fontMetrics().horizontalAdvance(QString(24, 'x'));
    const QString cell = QString::fromUtf8(mylb::getMessage(MSG_CELL_IS_NOT_AVAILABLE));
    // Measures the prompts in the current language and keeps the widest, plus one average
    // character of room; the 24 x's above are the lower limit. The "Cell" message is measured a
    // second time with the word for a square put in, on a copy because replace changes the string
    // itself. Where the text has no "Cell", the copy stays equal and adds nothing.
    for (QString const& text :
         {cell, QString(cell).replace("Cell", QString::fromUtf8(mylb::getMessage(MSG_SQUARE))),
          QString::fromUtf8(mylb::getMessage(MSG_BEGIN_GAME)), QString::fromUtf8(mylb::getMessage(MSG_INVALID_MOVE)),
          QString::fromUtf8(mylb::getMessage(MSG_SELECT_YOUR_STONE)),
          QString::fromUtf8(mylb::getMessage(MSG_MUST_SELECT_EMPTY_CELL)),
          QString::fromUtf8(mylb::getMessage(MSG_CLICK_TO_START))})
        prompt = std::max(prompt, fontMetrics().horizontalAdvance(text) + fontMetrics().averageCharWidth());
    // An explicit minimum replaces the one QLabel derives from its text. Without it a long prompt
    // would raise the window's minimum width.
    m_pPromptLabel->setMinimumWidth(prompt);
    m_pPromptLabel->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    // A framed label shows its text inside its frame.
    auto fit = [](QLabel* label, QString const& widest) {
        // Adds the frame and margin on both sides and one average character to spare. A text of 90
        // pixels with a frame of 1, no margin and an average character of 7 gives 90 + 2 + 0 + 7 =
        // 99.
        label->setFixedWidth(label->fontMetrics().horizontalAdvance(widest) + 2 * label->frameWidth() +
                             2 * label->margin() + label->fontMetrics().averageCharWidth());
    };
    // The samples stand for the widest text expected, here a half-move number of five digits. A
    // longer text would be cut, since the width is fixed.
    fit(m_pInfoLabel, "Half-move: 00000");
    fit(m_pTimeLabel, "00:00:00 PM");
    for (QLabel* l : {m_pInfoLabel, m_pClockIcon, m_pTimeLabel})
        l->setFixedHeight(height);
    // Leaves room for the style's frame above and below and 4 pixels more: labels of 32 with a
    // frame width of 1 give 32 + 2 + 4 = 38.
    statusBar()->setFixedHeight(height + 2 * statusBar()->style()->pixelMetric(QStyle::PM_DefaultFrameWidth) + 4);
}
