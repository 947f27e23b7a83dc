/*
 * Runs an external engine program for one search at a time and offers a dialog for choosing
 * engines. search() starts the program, rightMessage() cuts its output into lines, and onLine()
 * leads it through greeting, ready question, position and go. endOfSearch() or fail() then lets
 * the program go through release() and reports to the ExternalEngine. A set m_process marks a
 * search in progress; since handling a line can end it, callers test m_process again afterwards.
 * checkStop() watches the time limits, and MyEngineManager lists a game's engines and passes on
 * the choice.
 */
#include "remote/myUCIEngine.h"

#include <QBrush>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QTableWidget>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <sstream>

#include "base/Logger.h"
#include "base/myApplBase.h"
#include "base/myMessages.h"
#include "base/myUrl.h"
#include "base/screenFit.h"
#include "engine/baseGame.h"
#include "engine/externalEngine.h"
#include "engine/xbase.h"
#include "engine/xengine.h"

namespace {

void logLine(std::string const& a, std::string const& b = std::string())
{
    if (mylb::Logger::pMe)
        mylb::Logger::pMe->print(a.c_str(), b.empty() ? nullptr : b.c_str());
}

// An engine program in a process group of its own, so that it ends with every process it
// started (a script's commands, helper programs).
class EngineProcess : public QProcess {
public:
    using QProcess::QProcess;
    // The group's number, equal to the program's process id. It is kept with the process because
    // m_group of the driver is reset in release(), while the destructor still has to reach
    // programs that were told to quit.
    qint64 m_group = 0;

protected:
    // Runs in the child before the program is loaded; two zeros make the child the leader of a new
    // group named after itself.
    void setupChildProcess() override { ::setpgid(0, 0); }
};

void signalGroup(qint64 group, int signal)
{
    // A negative number addresses the whole group. Values of 0 and 1 must not get through: kill(0)
    // would signal this program's own group, and kill(-1) every process it may signal.
    if (group > 1)
        ::kill(static_cast<pid_t>(-group), signal);
}

// Fills in what differs between the protocols; ready, bestMove and quit stay as EngineProtocol
// sets them.
EngineProtocol makeProtocol(char const* name, char const* init, char const* newGame, char const* position,
                            bool newGameAfterReady)
{
    EngineProtocol p;
    p.name = name;
    p.init = init;
    p.newGame = newGame;
    p.position = position;
    p.newGameAfterReady = newGameAfterReady;
    return p;
}

EngineProtocol const UCI = makeProtocol("uci", "uci\n", "ucinewgame\n", "fen", false);
// Here the new game is announced only after "readyok". That branch of onLine() does not test for
// an empty text, so a protocol with this flag needs a newGame line.
EngineProtocol const USI = makeProtocol("usi", "usi\n", "usinewgame\n", "sfen", true);
EngineProtocol const UCCI = makeProtocol("ucci", "ucci\n", "", "fen", false);

// Splits at any run of white space, so repeated blanks give no empty words and a blank line gives
// an empty list.
std::vector<std::string> words(std::string const& line)
{
    std::vector<std::string> out;
    std::istringstream in(line);
    std::string w;
    while (in >> w)
        out.push_back(w);
    return out;
}

}  // namespace

std::string EngineProtocol::optionLine(std::string const& option, std::string const& value) const
{
    // Option "Hash Size" with value "64" becomes "setoption name Hash Size value 64", but for UCCI
    // "setoption Hash_Size 64": that form has no words to mark where the name ends, so the name
    // must not contain blanks.
    if (name != UCCI.name)
        return "setoption name " + option + " value " + value + "\n";
    std::string word = option;
    std::replace(word.begin(), word.end(), ' ', '_');
    return "setoption " + word + " " + value + "\n";
}

// An unknown or empty type is treated as UCI. The reference is to one of the constants above, so
// search() can keep its address.
EngineProtocol const& EngineProtocol::forType(std::string const& type)
{
    if (type == USI.name)
        return USI;
    if (type == UCCI.name)
        return UCCI;
    return UCI;
}

// ---------------------------------------------------------------------------------------
// The driver

MyUCIEngine::MyUCIEngine(QObject* parent) : QObject(parent)
{
    // The timer notices an expired limit even when the program writes nothing, up to about a
    // quarter of a second late.
    m_stopTimer.setInterval(250);
    connect(&m_stopTimer, &QTimer::timeout, this, &MyUCIEngine::checkStop);
}

MyUCIEngine::~MyUCIEngine()
{
    // No slot of this object may run any more while the loop below waits for programs to end.
    if (m_process)
        disconnect(m_process, nullptr, this, nullptr);
    // The running program and those told to quit that have not left yet end with the driver.
    for (QProcess* p : findChildren<QProcess*>(QString(), Qt::FindDirectChildrenOnly)) {
        // Signalled even if the program itself has ended, as helpers it started may still live in
        // its group.
        if (auto* engine = dynamic_cast<EngineProcess*>(p))
            signalGroup(engine->m_group, SIGKILL);
        if (p->state() == QProcess::NotRunning)
            continue;
        p->kill();
        // The wait is bounded, so a program that cannot be ended holds up the destructor for a
        // second at most.
        p->waitForFinished(1000);
    }
}

int MyUCIEngine::depthFor(BaseGame const& game, int levelScale)
{
    // With offset 2, level 3, factor 1 and scale 2 the depth is (2 + 3 * 1 + 1) * 2 = 12. A scale
    // of 0 or less counts as 1.
    return (game.m_depthOffset + game.m_level * game.m_depthFactor + 1) * std::max(levelScale, 1);
}

bool MyUCIEngine::readInfo(std::string const& line, int& score, bool& hasScore, std::string& forecast,
                           bool& hasForecast)
{
    // "info depth 8 score cp 35 pv e2e4 e7e5" sets score to 35 and forecast to "e2e4 e7e5". What a
    // line does not contain leaves its output untouched, so values of earlier lines remain. A
    // score in another unit, such as "score mate 3", is passed over.
    const std::vector<std::string> w = words(line);
    if (w.empty() || w[0] != "info")
        return false;
    bool any = false;
    for (std::size_t i = 1; i < w.size(); ++i) {
        if (w[i] == "score" && i + 2 < w.size() && w[i + 1] == "cp") {
            char* end = nullptr;
            const long v = std::strtol(w[i + 2].c_str(), &end, 10);
            // The whole word must be a number; "35x" is not taken.
            if (end && *end == '\0') {
                score = static_cast<int>(v);
                hasScore = any = true;
            }
        } else if (w[i] == "pv" && i + 1 < w.size()) {
            std::string pv;
            // The line of moves reaches to the end, so the rest of the words belong to it and the
            // scan stops after it.
            for (std::size_t j = i + 1; j < w.size(); ++j)
                pv += (pv.empty() ? "" : " ") + w[j];
            forecast = pv;
            hasForecast = any = true;
            break;
        }
    }
    return any;
}

void MyUCIEngine::write(std::string const& text)
{
    if (!m_process)
        return;
    m_sent.push_back(text);
    // Logged without its line end: "stop\n" appears as "stop". The comparison counts as 1 or 0 in
    // the subtraction.
    logLine("to engine:", text.substr(0, text.size() - (!text.empty() && text.back() == '\n')));
    m_process->write(text.data(), static_cast<qint64>(text.size()));
}

void MyUCIEngine::search()
{
    logLine("Engine search");
    ExternalEngine* engine = m_engine;
    if (!engine)
        return;
    // One search at a time. The running one is not disturbed, and its m_outcome stays as it is.
    if (m_process) {
        engine->searchFail("The engine is still busy with another search.");
        return;
    }
    const QString path = QString::fromLocal8Bit(engine->m_path.c_str());
    const QFileInfo file(path);
    // Holds for the two refusals below; it is reset to None once the file has passed both tests.
    m_outcome = Outcome::NoStart;
    if (engine->m_path.empty() || !file.exists()) {
        engine->searchFail(("Cannot start engine: " + engine->m_path + " is missing").c_str());
        return;
    }
    if (!file.isFile() || !file.isExecutable()) {
        engine->searchFail(("Cannot start engine: " + engine->m_path + " is not executable").c_str());
        return;
    }
    m_outcome = Outcome::None;
    m_protocol = &EngineProtocol::forType(engine->m_type);
    engine->m_hasScore = engine->m_hasForecast = false;
    m_buffer.clear();
    m_pendingCommand.clear();
    m_sent.clear();
    // What an earlier search left must be gone before the start, as onLine() decides by these
    // flags which step comes next.
    m_handshakeBegun = m_ready = m_searching = m_stopSent = false;

    auto* process = new EngineProcess(this);
    m_process = process;
    // A program and its (empty) argument list, never a command line split at blanks.
    m_process->setProgram(path);
    m_process->setArguments(QStringList());
    connect(m_process, &QProcess::readyReadStandardOutput, this, &MyUCIEngine::rightMessage);
    connect(m_process, &QProcess::readyReadStandardError, this, &MyUCIEngine::wrongMessage);
    connect(m_process, &QProcess::errorOccurred, this, &MyUCIEngine::processError);
    connect(m_process, QOverload<int, QProcess::ExitStatus>::of(&QProcess::finished), this,
            &MyUCIEngine::processFinished);
    // This clock measures from the start of the program and so includes the greeting; m_goClock
    // starts later, with the go command.
    m_clock.start();
    m_stopTimer.start();
    logLine("Engine started", engine->m_path);
    m_process->start(QIODevice::ReadWrite);
    // Also from this side, in case the program has not got as far yet.
    m_group = process->m_group = process->processId();
    // Without a process id there is no group to set up; signalGroup() ignores such a value as
    // well.
    if (m_group > 1)
        ::setpgid(static_cast<pid_t>(m_group), static_cast<pid_t>(m_group));
    // If the start has failed already, release() has cleared m_process and write() drops the text.
    // For the same reason the lines above use the local pointer.
    write(m_protocol->init);
}

void MyUCIEngine::rightMessage()
{
    QProcess* p = m_process;
    if (!p)
        return;
    // Output comes in arbitrary pieces: from "info depth 1\ninfo de" one line is handled, and
    // "info de" waits for the rest.
    m_buffer += p->readAllStandardOutput().toStdString();
    std::size_t eol;
    // Compared with p and not just with null: handling a line can end this search, and the report
    // to the engine may begin another with a new process.
    while (m_process == p && (eol = m_buffer.find('\n')) != std::string::npos) {
        std::string line = m_buffer.substr(0, eol);
        // Taken out before onLine() is called, since that call can empty the buffer through
        // release().
        m_buffer.erase(0, eol + 1);
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        onLine(line);
    }
}

void MyUCIEngine::onLine(std::string const& line)
{
    logLine("from engine:", line);
    // The first line of output, whatever it says, counts as the sign that the program is
    // listening. Options go out before the ready question, so "readyok" comes after they have been
    // read.
    if (!m_handshakeBegun) {
        m_handshakeBegun = true;
        for (std::string const& option : m_options) {
            // Split at the first "=": "Path=a=b" sets Path to "a=b". An entry without "=" is
            // skipped.
            const std::size_t eq = option.find('=');
            if (eq != std::string::npos)
                write(m_protocol->optionLine(option.substr(0, eq), option.substr(eq + 1)));
        }
        if (!m_protocol->newGame.empty() && !m_protocol->newGameAfterReady)
            write(m_protocol->newGame);
        write(m_protocol->ready);
        return;
    }
    const std::vector<std::string> w = words(line);
    if (!m_ready) {
        if (!w.empty() && w[0] == "readyok") {
            m_ready = true;
            // A repeat that still waits for its timer finds nothing to send now.
            m_pendingCommand.clear();
            if (m_protocol->newGameAfterReady)
                write(m_protocol->newGame);
            sendPositionAndGo();
        } else if (m_pendingCommand.empty()) {
            // Asked again a little later, as some programs miss a question sent too early.
            m_pendingCommand = m_protocol->ready;
            // While m_pendingCommand is filled, further lines start no second timer. step()
            // empties it after sending, so the next line other than "readyok" can bring another
            // repeat.
            QTimer::singleShot(200, this, &MyUCIEngine::step);
        }
        return;
    }
    if (!m_searching)
        return;
    if (!w.empty() && w[0] == "info") {
        readInfo(line, m_engine->m_score, m_engine->m_hasScore, m_engine->m_forecast, m_engine->m_hasForecast);
    } else if (!w.empty() && w[0] == m_protocol->bestMove) {
        // From "bestmove e2e4 ponder e7e5" only "e2e4" is passed on. A missing move becomes an
        // empty text, which endOfSearch() reports as no move.
        endOfSearch(w.size() > 1 ? w[1] : std::string());
        return;
    }
    checkStop();
}

void MyUCIEngine::step()
{
    // The timer can fire after "readyok" or after the search has ended; nothing is sent then.
    if (m_process && !m_ready && !m_pendingCommand.empty()) {
        write(m_pendingCommand);
        m_pendingCommand.clear();
    }
}

void MyUCIEngine::sendPositionAndGo()
{
    XEngine* core = XEngine::pMe;
    BaseGame* game = core ? core->m_game : nullptr;
    if (!game) {
        fail(Outcome::NoStart, "The engine has no game to play.");
        return;
    }
    // The game's start and its moves, so that the program sees repetitions.
    write("position " + m_engine->positionText(m_protocol->position) + "\n");
    // A fixed time per move takes precedence; otherwise the depth follows from the game's level
    // and the engine's scale.
    if (m_moveTimeMs > 0)
        write("go movetime " + std::to_string(m_moveTimeMs) + "\n");
    else
        write("go depth " + std::to_string(depthFor(*game, m_engine->m_levelScale)) + "\n");
    m_searching = true;
    m_goClock.start();
    checkStop();
}

void MyUCIEngine::checkStop()
{
    if (!m_process || !m_engine)
        return;
    // A program that does not complete the greeting is no engine: it is given up soon.
    if (!m_ready && m_clock.elapsed() > m_handshakeMs) {
        fail(Outcome::NoHandshake, "The engine " + m_engine->m_name + " did not complete the handshake.");
        return;
    }
    // The larger of the two limits holds: m_timeLimit 5 and m_moveTimeMs 8000 give 8000 ms.
    // Seconds are widened before the multiplication, so a large limit does not overflow an int.
    const qint64 limit =
        std::max(static_cast<qint64>(std::max(m_engine->m_timeLimit, 0)) * 1000, static_cast<qint64>(m_moveTimeMs));
    // This test uses the clock from the program's start, so the grace has to cover the greeting as
    // well as the answer to "stop".
    if (m_clock.elapsed() > limit + m_graceMs) {
        fail(Outcome::Silent, "The engine " + m_engine->m_name + " did not answer in time.");
        return;
    }
    // "stop" asks for the best move found so far and is sent once; the answer then comes as a
    // normal best move line.
    if (m_searching && !m_stopSent && m_goClock.elapsed() >= limit) {
        m_stopSent = true;
        write("stop\n");
    }
}

void MyUCIEngine::wrongMessage()
{
    if (!m_process)
        return;
    // Diagnostics of the program: logged, not a failed search.
    const std::string text = m_process->readAllStandardError().toStdString();
    logLine("Error:", text);
}

void MyUCIEngine::processError(QProcess::ProcessError error)
{
    if (!m_process || !m_engine)
        return;
    // A program that fails to start sends no finished signal, so it is reported here. A crash does
    // send one and is left to processFinished(), which avoids a double report.
    if (error == QProcess::FailedToStart)
        fail(Outcome::NoStart, "Cannot start engine " + m_engine->m_path);
}

void MyUCIEngine::processFinished()
{
    if (!m_process || !m_engine)
        return;
    rightMessage();  // what it wrote before it ended still counts
    if (!m_process)
        return;
    // A last line without a line end, such as a closing "bestmove e2e4", is still in the buffer
    // and is handled as a full line. The swap empties the buffer first.
    if (!m_buffer.empty()) {
        std::string last;
        last.swap(m_buffer);
        onLine(last);
        if (!m_process)
            return;
    }
    fail(Outcome::Ended, "The engine " + m_engine->m_name + " ended without a move.");
}

void MyUCIEngine::release(bool sendQuit)
{
    QProcess* p = m_process;
    m_stopTimer.stop();
    m_handshakeBegun = m_ready = m_searching = m_stopSent = false;
    m_pendingCommand.clear();
    m_buffer.clear();
    if (!p)
        return;
    // Has to come before m_process is cleared, because write() sends nothing without it.
    if (sendQuit && p->state() != QProcess::NotRunning)
        write(m_protocol ? m_protocol->quit : std::string("quit\n"));
    // From here on the driver counts as free, and a new search can start while the old program is
    // still leaving.
    m_process = nullptr;
    const qint64 group = m_group;
    m_group = 0;
    // The end of a program let go must not reach processFinished(), which would take it for a
    // failure of the next search.
    disconnect(p, nullptr, this, nullptr);
    // What the program started goes with it.
    if (p->state() == QProcess::NotRunning) {
        // The program has ended, but helpers in its group may have outlived it.
        signalGroup(group, SIGKILL);
        p->deleteLater();
        return;
    }
    // The program also sees the end of its input, which many take as a reason to leave.
    p->closeWriteChannel();
    connect(p, QOverload<int, QProcess::ExitStatus>::of(&QProcess::finished), p, [p, group] {
        signalGroup(group, SIGKILL);
        p->deleteLater();
    });
    // A program that does not leave after "quit" is asked to end, then killed.
    const int termGrace = m_termGraceMs;
    // Both timers have p as their context, so they lapse when it is deleted after an early exit.
    // The group is captured by value, since m_group may belong to the next program by then.
    QTimer::singleShot(m_quitGraceMs, p, [p, group, termGrace]() {
        signalGroup(group, SIGTERM);
        QTimer::singleShot(termGrace, p, [p, group]() {
            signalGroup(group, SIGKILL);
            p->kill();
        });
    });
}

void MyUCIEngine::fail(Outcome outcome, std::string const& text)
{
    m_outcome = outcome;
    logLine("Engine failed:", text);
    // Released before the report, so that the engine may start a new search from within
    // searchFail() without being told that this one is busy.
    release(true);
    if (m_engine)
        m_engine->searchFail(text.c_str());
}

void MyUCIEngine::endOfSearch(std::string const& text)
{
    logLine("Move:", text);
    // As in fail(), the program is let go before the engine hears the result.
    release(true);
    ExternalEngine* engine = m_engine;
    if (!engine)
        return;
    // Different programs' ways of saying that there is no move to play.
    if (text.empty() || text == "(none)" || text == "0000" || text == "resign") {
        m_outcome = Outcome::NoMove;
        engine->searchFail(("The engine " + engine->m_name + " has no move in this position.").c_str());
        return;
    }
    // Five characters hold two squares and a promotion letter, as in "e7e8q"; anything longer is
    // cut off.
    const std::string moveText = text.substr(0, 5);
    XMove move;
    if (!engine->stringToXMove(moveText.c_str(), move)) {
        logLine("Fatal engine of engine - cannot decode move", moveText);
        m_outcome = Outcome::Undecodable;
        engine->searchFail(("Cannot decode the engine's move " + moveText).c_str());
        return;
    }
    // Being readable is not enough: a well-formed move may still not fit the position, and this
    // gets an outcome of its own.
    if (!ExternalEngine::isLegalAnswer(move)) {
        m_outcome = Outcome::Illegal;
        engine->searchFail(("The engine's move " + moveText + " is not legal here").c_str());
        return;
    }
    // Set before the call, as the engine may look at it or begin the next search from there.
    m_outcome = Outcome::Played;
    engine->endOfSearch(move);
}

// ---------------------------------------------------------------------------------------
// The engine manager

namespace {

QToolButton* toolButton(QWidget* parent, char const* icon, char const* tip)
{
    auto* b = new QToolButton(parent);
    b->setIcon(QIcon(QString::fromLatin1(icon)));
    b->setToolTip(QString::fromLatin1(tip));
    return b;
}

}  // namespace

MyEngineManager::MyEngineManager(QWidget* parent) : QDialog(parent)
{
    setWindowTitle("Engine Manager");
    auto* layout = new QVBoxLayout(this);
    auto* row = new QHBoxLayout;
    QToolButton* close = toolButton(this, ":/images/exit.png", "Close");
    QToolButton* web = toolButton(this, ":/images/web-browser.png", "Open web page");
    QToolButton* info = toolButton(this, ":/images/info.png", "Comment");
    QToolButton* pick = toolButton(this, ":/images/yes.png", "Select");
    connect(close, &QToolButton::clicked, this, &MyEngineManager::closeMe);
    connect(web, &QToolButton::clicked, this, &MyEngineManager::openWeb);
    connect(info, &QToolButton::clicked, this, &MyEngineManager::comment);
    connect(pick, &QToolButton::clicked, this, &MyEngineManager::select);
    for (QToolButton* b : {close, web, info, pick})
        row->addWidget(b);
    row->addStretch();
    layout->addLayout(row);
    m_table = new QTableWidget(0, 3, this);
    m_table->setHorizontalHeaderLabels({"Name", "Full Name", "URL"});
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    layout->addWidget(m_table);
    readSettings();
}

MyEngineManager::~MyEngineManager() { writeSettings(); }

void MyEngineManager::start(BaseGame* game)
{
    // Set before the rows are filled, because recordOf() looks names up in this game.
    m_game = game;
    m_table->clearContents();
    m_table->setRowCount(0);
    if (game) {
        m_table->setRowCount(static_cast<int>(game->m_engineNames.size()));
        // Row i shows entry i of m_engineNames, and recordOf() relies on that; sorting the table
        // would break the tie.
        for (int i = 0; i < m_table->rowCount(); ++i) {
            const std::string& name = game->m_engineNames[static_cast<std::size_t>(i)];
            ExternalEngine const* e = recordOf(i);
            std::string full = e && !e->m_fname.empty() ? e->m_fname : name;
            // A program that is not there is greyed, its path shown.
            const bool missing = !e || !e->isInstalled();
            // A missing engine Foo with path /opt/foo is shown as "Foo (not installed: /opt/foo)";
            // without a record the path is empty.
            if (missing)
                full += " (not installed: " + (e ? e->m_path : std::string()) + ")";
            const std::string cells[] = {name, full, e ? e->m_url : std::string()};
            for (int col = 0; col < 3; ++col) {
                auto* item = new QTableWidgetItem(QString::fromStdString(cells[col]));
                if (missing) {
                    item->setForeground(QBrush(Qt::gray));
                    item->setToolTip(QString::fromStdString(e ? e->missingText() : name));
                }
                m_table->setItem(i, col, item);
            }
        }
    }
    m_table->resizeColumnsToContents();
    show();
}

ExternalEngine* MyEngineManager::recordOf(int row) const
{
    // With no game, no current row (-1) or a row past the end the answer is null, which the
    // callers turn into a request to select an engine.
    if (!m_game || row < 0 || row >= static_cast<int>(m_game->m_engineNames.size()))
        return nullptr;
    // The record of the bound game: names may repeat over games.
    return ExternalEngine::findByName(m_game->m_engineNames[static_cast<std::size_t>(row)], m_game);
}

int MyEngineManager::currentRow() const
{
    const QModelIndex index = m_table->selectionModel()->currentIndex();
    return index.isValid() ? index.row() : -1;
}

void MyEngineManager::message(char const* text)
{
    if (mylb::MyApplBase::_current)
        mylb::MyApplBase::_current->message(text, nullptr);
}

void MyEngineManager::closeMe() { close(); }

void MyEngineManager::comment()
{
    ExternalEngine* e = recordOf(currentRow());
    if (!e) {
        message("Select engine");
        return;
    }
    message(e->m_comment.c_str());
}

void MyEngineManager::openWeb()
{
    ExternalEngine* e = recordOf(currentRow());
    if (!e) {
        message(mylb::getMessage(MSG_SELECT_ENGINE));
        return;
    }
    if (e->m_url.empty()) {
        message("Web Page missing");
        return;
    }
    mylb::openWebPage(QUrl(QString::fromStdString(e->m_url)));
}

void MyEngineManager::select()
{
    ExternalEngine* e = recordOf(currentRow());
    if (!e) {
        message(mylb::getMessage(MSG_SELECT_ENGINE));
        return;
    }
    XBase* core = XBase::me();
    BaseGame* current = core ? core->getGame() : nullptr;
    // A list opened for another game offers nothing to the current one.
    if (current != m_game) {
        start(current);
        message(mylb::getMessage(MSG_SELECT_ENGINE));
        return;
    }
    // A program that is missing is refused with a message.
    if (ExternalEngine::choose(*current, e))
        emit engineSelected();
}

void MyEngineManager::readSettings() { mylb::restoreDialogGeometry(*this, "ENGINE", QSize(500, 300)); }

void MyEngineManager::writeSettings() { mylb::saveDialogGeometry(*this, "ENGINE"); }
