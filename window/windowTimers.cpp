// The main window's prompt line, its one-second and 100 ms timers (clock, thinking-time
// countdown, due computer moves, quotes, sounds and notes) and the busy state while the
// computer thinks.
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLayout>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QTime>

#include <cassert>
#include <string>

#include "base/myMessages.h"
#include "engine/baseBoard.h"
#include "engine/windowState.h"
#include "store/myQuote.h"
#include "window/mainWindow.h"
#include "window/qtxEnv.h"
#include "window/soundPlayer.h"

namespace {

// Quiet ticks of the one-second timer since the last quote; shared by the whole program.
int g_quoteTicks = 0;
constexpr int QUOTE_EVERY = 20;

// What the prompt says of a click on the board (a cell refused, a piece to choose first, the
// start of the game reached) is gone after this many seconds: it belongs to that click.
constexpr int CLICK_PROMPT_SECONDS = 5;

bool isClickPrompt(int code)
{
    return code == MSG_CELL_IS_NOT_AVAILABLE || code == MSG_SELECT_YOUR_STONE || code == MSG_MUST_SELECT_EMPTY_CELL ||
           code == MSG_BEGIN_GAME;
}

}  // namespace

void MainWindow::setPrompt(int, char const* text, char const* icon)
{
    assert(zu::isGuiThread());
    m_promptSeconds = 0;
    m_pPromptLabel->setText(QString::fromUtf8(text ? text : ""));
    if (!icon || !*icon)
        m_pPromptIcon->clear();
    else if (icon[1] != '\0')
        m_pPromptIcon->setText(QString("<img align=\"bottom\" src=\":/images/%1\">").arg(QString::fromUtf8(icon)));
    // A name of one character keeps the icon shown.
}

void MainWindow::onSecondTimer()
{
    assert(zu::isGuiThread());
    m_pTimeLabel->setText(QTime::currentTime().toString(Qt::TextDate));
    const GAME_MODE mode = zu::coreMode();
    if (zu::hasOpponent(zu::currentGame()) && (mode == MODE_PLAY || mode == MODE_GAME_OVER) && !zu::isTextShown()) {
        if (zu::isSearching()) {
            if (m_countdown > 0) {
                --m_countdown;
                setPrompt(0, QString("Time: %1 sec.").arg(m_countdown).toUtf8().constData(), "0");
            }
        } else {
            // A busy state that outlived its search ends here.
            if (!m_pTimeCombo->isEnabled())
                onComputer(false);
            if (XBase* core = zu::core())
                core->doComputerMoveAsNeeded();
            if (++g_quoteTicks >= QUOTE_EVERY) {
                g_quoteTicks = 0;
                showQuote(nullptr);
            }
        }
    }
    if (++m_promptSeconds >= CLICK_PROMPT_SECONDS)
        if (BaseBoard* board = zu::coreBoard())
            if (isClickPrompt(board->promptCode()))
                board->setPrompt(-1, false, 0);
    if (m_restoreSize.width() > 0 && m_restoreSize.height() > 0) {
        // While the panels just shown or hidden are still being laid out the window may not
        // shrink yet: the size is asked for again at the next ticks, a few times at most.
        if (QLayout* l = layout())
            l->activate();
        resize(m_restoreSize);
        if (size() == m_restoreSize || ++m_restoreTries >= RESTORE_TRIES) {
            m_restoreSize = QSize(0, 0);
            m_restoreTries = 0;
        }
    }
}

void MainWindow::onSoundTimer()
{
    assert(zu::isGuiThread());
    // The pending sound, while the sound switch is on; off, it stays pending.
    XBase* core = zu::core();
    if (core && core->m_sound.load() && m_pendingSound.load() != zu::SOUND_NONE) {
        const int code = m_pendingSound.exchange(zu::SOUND_NONE);
        const QUrl url = zu::soundUrl(code);
        if (!url.isEmpty()) {
            SoundPlayer* player = zu::installedSoundPlayer();
            if (!player) {
                if (!m_pMediaPlayer)
                    m_pMediaPlayer = std::make_unique<QtSoundPlayer>();
                player = m_pMediaPlayer.get();
            }
            player->play(url);
        }
    }
    // A note the core left (a game's end, also on the search thread).
    std::string text;
    int seconds = 5;
    QTXEnv& env = QTXEnv::me();
    if (env.takeNote(text, seconds))
        env.note(text.c_str(), seconds);
    // A control update that waited for a worker to leave the board.
    if (m_controlsPending && !zu::isBoardInUse())
        setControls();
}

void MainWindow::showQuote(BaseGame const* game)
{
    if (mylb::MyQuote::size() <= 0)
        return;
    if (!game)
        game = zu::currentGame();
    const int code = !game ? 0 : game->m_quoteCode != -1 ? game->m_quoteCode : game->m_gameCode;
    mylb::MyQuote quote;
    if (!quote.getQuotes(code) && !quote.getQuotes(0))
        return;
    // The store's texts go into markup: escaped, so that they show as written.
    const QString text = QString::fromStdString(quote.m_quote).toHtmlEscaped();
    QString shown = text;
    if (!quote.m_author.empty())
        shown = "<font size=\"8pt\"><b>" + QString::fromStdString(quote.m_author).toHtmlEscaped() + "</b>: " + text +
                "</font>";
    setPrompt(0, shown.toUtf8().constData(), "quote.png");
}

void MainWindow::onComputer(bool busy)
{
    assert(zu::isGuiThread());
    if (busy) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        // The move driver posts both calls, so the end of a search always comes after its
        // start; a quick search may have ended before this call ran, and then the window
        // does not go busy at all.
        if (!zu::isSearching()) {
            if (QApplication::overrideCursor())
                QApplication::restoreOverrideCursor();
            return;
        }
        if (XEngine* engine = zu::coreEngine())
            m_countdown = engine->m_timeLimit;
        for (QAction* a : {m_pFirstAction, m_pPrevAction, m_pNextAction, m_pLastAction})
            a->setEnabled(false);
    } else {
        while (QApplication::overrideCursor())
            QApplication::restoreOverrideCursor();
        setControls();
    }
    const bool on = !busy;
    for (QAction* a : {m_pRestartAction, m_pExplainAction, m_pAdviseAction, m_pOpenAction, m_pSaveAction, m_pMenuAction,
                       m_pClearAction})
        a->setEnabled(on);
    m_pMoveTable->setEnabled(on);
    m_pClearSummaryButton->setEnabled(on);
    m_pNewGameMenu->menuAction()->setEnabled(on);
    m_pOpeningsMenu->menuAction()->setEnabled(on);
    m_pTimeCombo->setEnabled(on);
    m_pLevelCombo->setEnabled(on);
    m_pPlayerCombo->setEnabled(on);
}
