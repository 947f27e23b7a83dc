// The window's commands around the game: the explanation and the move values, the
// evaluation weights and their comparison, the timed note, the chat window, the chess
// server start, the text zoom and the piece pickers of the set-up mode.
#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QTextDocumentFragment>

#include <cstring>
#include <sstream>
#include <string>

#include "base/myLineEdit.h"
#include "base/myQTAppl.h"
#include "chat/aimlParser.h"
#include "chat/myTalkEngine.h"
#include "chat/talkHost.h"
#include "engine/cell.h"
#include "engine/puzzle.h"
#include "engine/windowState.h"
#include "store/opening.h"
#include "store/zuDB.h"
#include "view/widgetBoard.h"
#include "window/mainWindow.h"
#include "window/optimizationJobs.h"
#include "window/webCommands.h"

namespace {

constexpr int EXPLANATION_SIZE = 512;  // the text is cut to 511 characters
constexpr int NOTE_SECONDS = 5;

mylb::MyQTAppl* appl() { return mylb::MyQTAppl::m_pMyQtAppl; }

// The chat's commands run the main window's own commands, so that its controls follow.
class WindowTalkHost : public zu::TalkHost {
public:
    // The window's command, or the core's without a window.
    template <class Default> static void run(void (MainWindow::*command)(), Default withoutWindow)
    {
        // The core's version runs only when there is no window, so a command is not carried out
        // twice.
        if (MainWindow* w = g_pWindow)
            (w->*command)();
        else
            withoutWindow();
    }
    void restart() override
    {
        // The qualified name is needed: a plain restart() would be dispatched back to this
        // override and recurse. The same holds for the other commands below.
        run(&MainWindow::restart, [this] { TalkHost::restart(); });
    }
    void back() override
    {
        run(&MainWindow::prev, [this] { TalkHost::back(); });
    }
    void forward() override
    {
        run(&MainWindow::next, [this] { TalkHost::forward(); });
    }
    void advise() override
    {
        run(&MainWindow::advise, [this] { TalkHost::advise(); });
    }
    void setPlayers(bool firstComputer, bool secondComputer) override
    {
        MainWindow* w = g_pWindow;
        // The entries of the players box: Man-Man, Man-Computer, Computer-Man.
        const int index = firstComputer && !secondComputer ? 2 : !firstComputer && secondComputer ? 1 : 0;
        // The players box has no entry for two computers, and index would be 0 (Man-Man) in that
        // case, so the choice goes to the core instead.
        if (!w || !w->m_pPlayerCombo || (firstComputer && secondComputer)) {
            TalkHost::setPlayers(firstComputer, secondComputer);
            return;
        }
        w->m_pPlayerCombo->setCurrentIndex(index);
        // Called directly because Qt sends no index change signal when the box already stands at
        // this entry.
        w->playerSelectionChanged(index);
    }
    void setSound(bool on) override
    {
        TalkHost::setSound(on);
        // Done after the setting has changed, so that the menu items are set with the new state in
        // place.
        if (XBase* core = zu::core())
            core->setMenuItems();
    }
    void turnBoard() override
    {
        TalkHost::turnBoard();
        if (MainWindow* w = g_pWindow)
            w->repaint();
    }
    bool setLevel(int level) override
    {
        MainWindow* w = g_pWindow;
        BaseGame* g = zu::currentGame();
        // A level outside the box's entries is left to the core to accept or refuse. With 5
        // entries the box takes 0 to 4.
        if (!w || !w->m_pLevelCombo || !g || level < 0 || level >= w->m_pLevelCombo->count())
            return TalkHost::setLevel(level);
        w->m_pLevelCombo->setCurrentIndex(level);
        w->levelSelectionChanged(level);
        // Reports what the game really holds after the handler, not merely that the box was moved.
        return g->m_level == level;
    }
    void help() override
    {
        run(&MainWindow::help, [this] { TalkHost::help(); });
    }
    bool showPage(const char* url) override
    {
        MainWindow* w = g_pWindow;
        // There is no fallback to the core here; false tells the caller that no page was shown.
        if (!w || !url)
            return false;
        // The window's own pointer is passed, so the chat and the help menu share one browser.
        zu::showHelp(w->m_pHelpBrowser, url);
        return true;
    }
    bool resetDatabase() override { return zu::resetDataBaseData(); }
    bool deleteOpenings() override
    {
        BaseGame* g = zu::currentGame();
        return g && zu::deleteOpening(*g);
    }
    bool optimizeForGame(int steps) override
    {
        XEngine* engine = zu::coreEngine();
        // The running-job test comes last, so it is not reached without an engine or with a step
        // count of zero or less. The engine's step count is written only after all three tests
        // pass.
        if (!engine || steps <= 0 || zu::refuseOptimizationStart(zu::kOptimizationIsRunning))
            return false;
        engine->m_optimSteps = steps;
        // Starts job 2, whereas the compare dialog passes job 1 to its base.
        return engine->startOptimization(2);
    }
};

// The constant exists for its initialiser, which installs the host during static initialisation,
// so no start-up code has to call it. The host is a function static, because the pointer handed
// over must stay valid after the lambda returns.
const bool s_talkHostInstalled = [] {
    static WindowTalkHost host;
    zu::setTalkHost(&host);
    return true;
}();

}  // namespace

// ---------------------------------------------------------------------------------------
// Explanations

void MainWindow::showExplanation(std::string const& text)
{
    // The text is replaced before the window comes up. Raising and activating matter when it is
    // already open behind another window.
    m_textWindow.setText(text);
    m_textWindow.show();
    m_textWindow.raise();
    m_textWindow.activateWindow();
}

void MainWindow::why()
{
    XEngine* engine = zu::coreEngine();
    if (!engine)
        return;
    // Zero-filled, so the text is an empty string if the engine writes nothing.
    char buffer[EXPLANATION_SIZE] = {};
    engine->why(buffer, EXPLANATION_SIZE);
    showExplanation(buffer);
}

std::string MainWindow::moveValueText(int moveNo) const
{
    BaseGame* game = zu::currentGame();
    BaseBoard* board = zu::coreBoard();
    XEngine* engine = zu::coreEngine();
    // The number must lie below both the count of moves and the used part of the history, since it
    // indexes that array directly.
    if (!game || !board || !engine || moveNo < 0 || moveNo >= engine->m_moveCount || moveNo >= XEngine::HISTORY_USED)
        return std::string();
    // The turn as the move table writes it; its value is that of its last part.
    XMoveH const& record = engine->m_history[moveNo];
    // A turn may span several records. If move 6 belongs to a turn starting at 4, the records 4, 5
    // and 6 are written, which is 6 - 4 + 1 = 3.
    const int first = engine->turnStart(moveNo);
    std::stringstream out;
    game->writeTurn(out, game->m_notation, &engine->m_history[first], moveNo - first + 1);
    out << "(br)";
    // The value is seen from the side that made the move: positive favours record.side, negative
    // the other one. A value of -20 for side 0 therefore names side 1.
    if (record.value > 0)
        out << game->getStoneName(record.side) << " has the stronger position";
    else if (record.value < 0)
        out << game->getStoneName(record.side == 1 ? 0 : 1) << " has the stronger position";
    else
        out << "Equal position";
    out << "(p)";
    std::string text = out.str();
    // Keeps to the same 511 characters that the engine's explanation has room for.
    if (text.size() > EXPLANATION_SIZE - 1)
        text.resize(EXPLANATION_SIZE - 1);
    return text;
}

void MainWindow::showContextMenu(QPoint const& point)
{
    if (!zu::showsStrongerSide(zu::currentGame()))
        return;
    // The table view reports the point in its viewport's coordinates.
    const QModelIndex index = m_pMoveTable->indexAt(point);
    // A click beside the table's cells gives no valid index.
    if (!index.isValid())
        return;
    const int move = m_moveModel.moveGrid().getMoveNo(index.row(), index.column());
    if (move < 0)
        return;
    const std::string text = moveValueText(move);
    // Empty text means the move number was refused or a core object is absent; the explanation
    // window then stays as it is.
    if (!text.empty())
        showExplanation(text);
}

// ---------------------------------------------------------------------------------------
// Evaluation weights

void MainWindow::compareComputers() { zu::compareComputers(m_pCompare); }

void MainWindow::showEV()
{
    // The callback holds this window's pointer, which is sound because the dialog is a member of
    // the same window.
    m_evDialog.m_compareCommand = [this]() { compareComputers(); };
    // Refreshed at every showing, because the current game may have changed since the last one.
    m_evDialog.refresh(zu::currentGame());
    m_evDialog.show();
    m_evDialog.raise();
}

// ---------------------------------------------------------------------------------------
// Notes

void MainWindow::note(char const* text, int seconds)
{
    m_noteCode = seconds;
    m_noteText = QString::fromUtf8(text ? text : "");
    // Set before start, so that this note runs for its own time and not for that of the note
    // before.
    m_note.setDuration(seconds);
    m_note.start(text);
}

void MainWindow::setNetInfo(char const* text)
{
    if (m_pNetInfoLabel)
        m_pNetInfoLabel->setText(QString::fromUtf8(text ? text : ""));
}

void MainWindow::FICSWindow::setNetInfo(char const* html)
{
    // The client's text arrives as HTML while the label is given plain text, so "<b>Hello</b>"
    // becomes "Hello". Null is treated as empty.
    const QString text = QTextDocumentFragment::fromHtml(QString::fromUtf8(html ? html : "")).toPlainText();
    m_w.setNetInfo(text.toUtf8().constData());
}

// ---------------------------------------------------------------------------------------
// The chat window

void MainWindow::talk()
{
    // The interpreter, unless the start-up thread is loading one.
    mylb::MyQTAppl* a = appl();
    MyAimlThread& loader = MyAimlThread::me();
    // Loading is skipped when a parser exists or the start-up thread is at work, so the files are
    // not read twice.
    if (a && !a->m_aiml.m_parser.load() && !loader.isRunning() && !loader.isBusy()) {
        if (AIMLParser* parser = a->newAimlParser()) {
            AIMLParser* none = nullptr;
            // The start-up thread may have stored a parser since the test above. The exchange
            // succeeds only while the pointer is still null; otherwise the parser made here is
            // deleted and the stored one is kept.
            if (a->m_aiml.m_parser.compare_exchange_strong(none, parser)) {
                parser->init(a->m_aiml.m_folder, a->m_aiml.m_listFile);
                // Set after init has returned. The parser pointer is published earlier, so a
                // pointer that is not null does not by itself mean that init is finished.
                mylb::MyTalkEngine::me.m_ready = true;
            } else {
                delete parser;
            }
        }
    }
    mylb::MyTalkEngine& engine = mylb::MyTalkEngine::me;
    // The engine gets its window before signon runs.
    engine.m_window = &m_talk;
    if (!engine.m_nameKnown)
        m_talk.signon();
    m_talk.show();
    m_talk.raise();
    m_talk.lineEdit()->setFocus(Qt::OtherFocusReason);
}

// ---------------------------------------------------------------------------------------
// The chess server

void MainWindow::FICSHostMenuActionTriggered(QAction* action)
{
    if (!action)
        return;
    bool ok = false;
    const int index = action->data().toInt(&ok);
    if (!ok || index < 0)
        return;
    // The table ends with a null entry and its length is not known here, so it is walked instead
    // of indexed. With three hosts, index 2 is found and index 5 does nothing.
    for (int i = 0; g_FICSHosts[i]; ++i)
        if (i == index) {
            runChessInternetServer(*g_FICSHosts[i]);
            return;
        }
}

void MainWindow::runChessInternetServer(MyFICSHost& host)
{
    initFICSHosts();
    // A connection stays as it is: the user is told, and for the same server the
    // server window comes up again.
    if (m_ficsClient.isConnected()) {
        MyFICSHost const* current = m_ficsClient.m_host;
        std::string text = "You connected to the " + (current ? current->m_name : std::string());
        // Servers are compared by id, not by address, and a connection without a host counts as a
        // different server.
        const bool same = current && current->m_id == host.m_id;
        if (!same)
            text += "Disconect from it, before connect to " + host.m_name;
        if (appl())
            appl()->message(text.c_str(), nullptr);
        if (same) {
            m_ficsDialog.refresh();
            m_ficsDialog.show();
            m_ficsDialog.raise();
        }
        return;
    }
    // The host is stored in the client first, because ficsStart takes it from there once the login
    // dialog has an answer. Showing the dialog does not wait for that answer.
    m_ficsClient.setHost(host);
    m_login.setUserName(QString::fromStdString(host.m_login));
    m_login.setUserPswd(QString::fromStdString(host.m_password));
    m_login.setSavePassword(host.m_savePassword);
    m_login.setWindowTitle(QString::fromStdString(host.m_name));
    m_login.show();
    m_login.raise();
}

void MainWindow::ficsStart()
{
    MyFICSHost* host = m_ficsClient.m_host;
    // A cancelled login leaves the host's record untouched.
    if (m_login.m_choice == LoginToServer::CANCELLED || !host)
        return;
    if (m_login.m_choice == LoginToServer::LOGIN) {
        // Written through the pointer into the host's own record, so the next login dialog for
        // this server starts with these values.
        host->m_login = m_login.m_name.toStdString();
        host->m_password = m_login.m_password.toStdString();
        host->m_guest = false;
        host->m_savePassword = m_login.isSavePassword();
    } else if (m_login.m_choice == LoginToServer::GUEST) {
        // The stored name and password stay, ready for a later login under that name.
        host->m_guest = true;
    }
    if (m_ficsClient.doConnect()) {
        m_ficsDialog.refresh();
        m_ficsDialog.show();
        m_ficsDialog.raise();
    } else if (appl()) {
        appl()->message("Cannot connect to server", nullptr);
    }
}

// ---------------------------------------------------------------------------------------
// Text zoom

void MainWindow::zoomText(int index)
{
    if (index < 0 || index >= ZOOM_ENTRIES)
        return;
    // Remembered even without a painter, while an index out of range changes nothing.
    m_textZoom = index;
    if (m_painter) {
        // Each text page starts from the layout's base height.
        mylb::MyGText& text = m_painter->text();
        text.m_defaultTextHeight = s_zoomTextHeights[index];
        // The current height is set along with the default one, so the two agree before the
        // repaint below.
        text.m_textHeight = s_zoomTextHeights[index];
    }
    if (MyEnv::pMe)
        MyEnv::pMe->repaint();
}

// ---------------------------------------------------------------------------------------
// Piece pickers

bool MainWindow::selectStone(CELL* cell)
{
    BaseGame* game = zu::currentGame();
    if (!game || !cell)
        return false;
    QDialog* picker = nullptr;
    switch (game->m_piecePicker) {
    case PICKER_CHESS:
        // Each picker is built at its first use and kept for the next.
        if (!m_pChessPicker)
            m_pChessPicker = std::make_unique<MyChessSelectStone>();
        // Needed at every call, since a kept picker was last given another cell.
        m_pChessPicker->setCell(cell);
        picker = m_pChessPicker.get();
        break;
    case PICKER_SHOGI:
        if (!m_pShogiPicker)
            m_pShogiPicker = std::make_unique<MyShogiSelectStone>();
        m_pShogiPicker->setCell(cell);
        picker = m_pShogiPicker.get();
        break;
    case PICKER_XIANGQI:
        if (!m_pXiangqiPicker)
            m_pXiangqiPicker = std::make_unique<MyXiangqiSelectStone>();
        m_pXiangqiPicker->setCell(cell);
        picker = m_pXiangqiPicker.get();
        break;
    default:
        // A game with no picker of its own opens nothing, and false tells the caller so.
        return false;
    }
    picker->show();
    // True means that a picker was opened, not that a piece has been chosen; show() returns before
    // the user picks.
    return true;
}

void MainWindow::closePiecePickers()
{
    // Pickers that were not built yet are null in this list and are skipped. The others are
    // hidden, not destroyed, so selectStone can show them again.
    for (QDialog* picker :
         std::initializer_list<QDialog*>{m_pChessPicker.get(), m_pShogiPicker.get(), m_pXiangqiPicker.get()})
        if (picker)
            picker->hide();
}
