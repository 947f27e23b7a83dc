// The chess server client: connection, login, requests, the reading of the server's bytes
// into blocks and lines, the list readers and the periodic requests.
#include "remote/myFICSClient.h"

#include <QTcpSocket>
#include <QTimer>

#include <algorithm>
#include <cstring>
#include <iterator>

#include "base/Logger.h"
#include "base/myQTAppl.h"
#include "engine/xbase.h"
#include "remote/ficsText.h"
#include "remote/myFICSDialog.h"

MyFICSClient* MyFICSClient::toMe = nullptr;

using fics::contains;
using fics::isAboveBlank;
using fics::trimmed;

namespace {

constexpr char BLOCK_START = 0x15;
constexpr char BLOCK_SEPARATOR = 0x16;
constexpr char BLOCK_END = 0x17;

MyFICSWindow s_noWindow;

// At exit no socket signal may arrive any more.
void releaseClient()
{
    if (MyFICSClient::toMe)
        MyFICSClient::toMe->freeResources();
}

MyFICSDialog* dialog() { return MyFICSDialog::m_pMe; }

GAME_MODE coreMode()
{
    XBase* core = XBase::me();
    return core ? core->m_mode.load() : MODE_PLAY;
}

int leadingNumber(std::string const& s) { return std::atoi(s.c_str()); }

// The server's text for a name that enters without a password, `Press return to enter the
// server as "GuestABCD":`, up to its colon.
bool guestTextArrived(std::string const& text)
{
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    const size_t at = lower.find("press return");
    return at != std::string::npos && lower.find(':', at) != std::string::npos;
}

// The server's question for the word: the last line received that holds more than blanks,
// ended or not, is the word alone (`whole`) or ends in it, blanks after it aside; letters of
// any case.
bool asks(std::string const& text, char const* word, bool whole)
{
    size_t stop = text.size();
    while (stop > 0 && !isAboveBlank(text[stop - 1]))
        --stop;
    const size_t end = text.find_last_of("\r\n", stop == 0 ? 0 : stop - 1);
    std::string line = trimmed(end == std::string::npos ? text.substr(0, stop) : text.substr(end + 1, stop - end - 1));
    std::transform(line.begin(), line.end(), line.begin(), [](unsigned char c) { return std::tolower(c); });
    const size_t n = std::strlen(word);
    return whole ? line == word : line.size() >= n && line.compare(line.size() - n, n, word) == 0;
}

// The lists the client keeps, in the order of their place (the refresh index): the code of
// the request that asks for each, its command and the word of the server's end line
// ("3 players displayed"); the variables have no end line.
struct ListKind {
    int code;
    char const* command;
    char const* endWord;
};
constexpr ListKind LISTS[] = {{MyFICSClient::CODE_WHO, "who", "player"},
                              {MyFICSClient::CODE_GAMES, "games", "game"},
                              {MyFICSClient::CODE_SOUGHT, "sought", "ad"},
                              {MyFICSClient::CODE_VARS, "vars", nullptr}};
constexpr int LIST_COUNT = static_cast<int>(std::size(LISTS));
static_assert(LIST_COUNT == MyFICSClient::SERVER_LISTS, "one read flag per list");
constexpr int VARIABLES = 3;  // the place of the variables among the lists

// The place of a list request's list among the lists, -1 for another request.
int listIndex(int code)
{
    for (int i = 0; i < LIST_COUNT; ++i)
        if (LISTS[i].code == code)
            return i;
    return -1;
}

// The place of the list whose reply is read under that pending command, -1 for none.
int listOfCommand(std::string const& command)
{
    for (int i = 0; i < LIST_COUNT; ++i)
        if (command == LISTS[i].command)
            return i;
    return -1;
}

// The login text kept while the client waits for the server's next question.
constexpr size_t MAX_LOGIN_TEXT = 16384;
// The answer of a server that takes a block code for a command: "143: Command not found".
constexpr char NOT_FOUND[] = ": Command not found";

}  // namespace

void FICSBoardLine::reset() { *this = FICSBoardLine(), std::memset(board, ' ', sizeof board); }

MyFICSClient::MyFICSClient(QObject* parent) : QObject(parent)
{
    initFICSHosts();
    m_clockKind = 1;
    m_puzzle.m_gameCode = CODE_CHESS;
    m_line.reset();
    m_window = &s_noWindow;
    toMe = this;
    mylb::MyQTAppl::addExitDuty(&releaseClient);
}

MyFICSClient::~MyFICSClient()
{
    freeResources();
    if (toMe == this)
        toMe = nullptr;
    if (m_pNetClient == this)
        m_pNetClient = nullptr;
    if (XBase* core = XBase::me())
        if (core->m_puzzle == &m_puzzle)
            core->m_puzzle = nullptr;
}

void MyFICSClient::setHost(MyFICSHost& host)
{
    m_host = &host;
    m_blockMode = host.m_blockMode != 0;
}

void MyFICSClient::setWindow(MyFICSWindow* window) { m_window = window ? window : &s_noWindow; }

char const* MyFICSClient::getPlayersName(int side) const
{
    return side == 0 ? m_line.white.c_str() : m_line.black.c_str();
}

// ---------------------------------------------------------------------------------------
// Connection

void MyFICSClient::emptyLists()
{
    m_games.clear();
    m_seeks.clear();
    m_players.clear();
    // The variables are the session's (another name has its own): asked for again.
    m_variables.clear();
    std::fill(std::begin(m_listRead), std::end(m_listRead), false);
    std::fill(std::begin(m_askLater), std::end(m_askLater), false);
    m_awaited = 0;
    m_pendingTicks = 0;
}

void MyFICSClient::emptyList(int index)
{
    switch (index) {
    case 0:
        m_players.clear();
        break;
    case 1:
        m_games.clear();
        break;
    case 2:
        m_seeks.clear();
        break;
    case VARIABLES:
        m_variables.clear();
        break;
    default:
        break;
    }
}

bool MyFICSClient::askAgain(int code)
{
    const int index = listIndex(code);
    if (index < 0)
        return true;
    const GAME_MODE mode = coreMode();
    if (mode == MODE_SERVER_PUZZLE || mode == MODE_SERVER_OBSERVE) {
        m_askLater[index] = true;
        return false;
    }
    m_askLater[index] = false;
    emptyList(index);
    m_listRead[index] = false;
    m_pendingCommand.clear();
    return true;
}

void MyFICSClient::listRead(int code)
{
    const int index = listIndex(code);
    if (index >= 0)
        m_listRead[index] = true;
    if (m_awaited == code) {
        m_awaited = 0;
        m_pendingTicks = 0;
    }
}

void MyFICSClient::dropSocket()
{
    if (m_connectTimer)
        m_connectTimer->stop();
    if (m_quitTimer)
        m_quitTimer->stop();
    if (m_loginTimer)
        m_loginTimer->stop();
    if (!m_socket)
        return;
    QTcpSocket* socket = m_socket;
    m_socket = nullptr;
    socket->disconnect(this);
    socket->abort();
    socket->deleteLater();
}

bool MyFICSClient::doConnect()
{
    m_replyWaitCheck = true;
    m_loginState = 0;
    m_pendingCommand.clear();
    m_echo = true;
    m_input.clear();
    m_loginText.clear();
    m_loginLine.clear();
    m_skipLoginLine = false;
    m_reply.clear();
    m_handle.clear();
    m_createdType = 0;
    m_inBlock = m_skipLine = false;
    m_scanned = 0;
    m_continueInput = m_inputLeft = false;
    m_telnet = 0;
    m_blockMode = m_host && m_host->m_blockMode != 0;
    emptyLists();
    if (m_connected)
        return true;
    dropSocket();
    const std::string address = m_host ? m_host->address() : std::string();
    if (address.empty() || m_freed)
        return false;
    // The console keeps the last session's text until now.
    if (MyFICSDialog* d = dialog())
        d->clearConsole();
    m_socket = new QTcpSocket(this);
    m_socket->setReadBufferSize(INPUT_HOLD);
    connect(m_socket, &QTcpSocket::connected, this, &MyFICSClient::connected);
    connect(m_socket, &QTcpSocket::disconnected, this, &MyFICSClient::disconnected);
    connect(m_socket, &QTcpSocket::bytesWritten, this, &MyFICSClient::bytesWritten);
    connect(m_socket, &QTcpSocket::readyRead, this, &MyFICSClient::readyRead);
    // A connection that cannot be made is reported once, whether the socket says so or
    // the time runs out.
    connect(m_socket, &QAbstractSocket::errorOccurred, this, [this](QAbstractSocket::SocketError) {
        if (!m_connected)
            connectFailed();
        else if (m_socket && m_socket->state() != QAbstractSocket::ConnectedState)
            disconnected();
    });
    if (!m_connectTimer) {
        m_connectTimer = new QTimer(this);
        m_connectTimer->setSingleShot(true);
        connect(m_connectTimer, &QTimer::timeout, this, [this] {
            if (!m_connected)
                connectFailed();
        });
    }
    m_connectTimer->start(CONNECT_TIMEOUT_MS);
    m_socket->connectToHost(QString::fromStdString(address), static_cast<quint16>(m_host->port()), QIODevice::ReadWrite,
                            QAbstractSocket::AnyIPProtocol);
    m_refreshIndex = 0;
    return true;
}

void MyFICSClient::connectFailed()
{
    // Reported once, whether the socket says so or the time runs out.
    if (!m_socket)
        return;
    dropSocket();
    if (MyFICSDialog* d = dialog())
        d->onConnectFailed();
    if (mylb::MyApplBase* appl = mylb::MyApplBase::_current)
        appl->message("Cannot connect to server", nullptr);
}

void MyFICSClient::connected()
{
    if (m_connectTimer)
        m_connectTimer->stop();
    m_connected = true;
    m_pNetClient = this;
    // A login that does not complete in time is ended with a word of what did not come.
    if (!m_loginTimer) {
        m_loginTimer = new QTimer(this);
        m_loginTimer->setSingleShot(true);
        connect(m_loginTimer, &QTimer::timeout, this, &MyFICSClient::loginTimedOut);
    }
    m_loginTimer->start(m_loginTimeoutMs);
    if (MyFICSDialog* d = dialog()) {
        d->onConnect();
        d->setControls();
    }
}

void MyFICSClient::disconnect()
{
    if (!m_connected)
        return;
    // The game ends here for the user: the local game put back now is none of the server's.
    m_playing = false;
    restoreEnv();
    m_loginState = 0;
    executeCommand(97, "quit", nullptr);
    if (MyFICSDialog* d = dialog())
        d->onDisconnect();
    if (XBase* core = XBase::me())
        core->setMode(MODE_PLAY);
    // A server that does not close after the quit is closed here.
    if (m_socket) {
        if (!m_quitTimer) {
            m_quitTimer = new QTimer(this);
            m_quitTimer->setSingleShot(true);
            connect(m_quitTimer, &QTimer::timeout, this, [this] {
                if (m_socket && m_connected)
                    disconnected();
            });
        }
        m_quitTimer->start(QUIT_TIMEOUT_MS);
    }
}

void MyFICSClient::disconnected()
{
    if (!m_socket && !m_connected)
        return;
    const bool wasConnected = m_connected;
    dropSocket();
    m_connected = false;
    m_playing = false;
    m_handle.clear();
    emptyLists();
    m_pendingCommand.clear();
    if (MyFICSDialog* d = dialog())
        d->onDisconnect();
    if (m_pNetClient == this)
        m_pNetClient = nullptr;
    const GAME_MODE mode = coreMode();
    const int state = m_loginState;
    m_loginState = 0;
    if (mode == MODE_SERVER_PUZZLE || mode == MODE_SERVER_OBSERVE) {
        if (XBase* core = XBase::me())
            core->setMode(MODE_PLAY);
    } else if (mode == MODE_SERVER_PLAY) {
        stopPlay();
    } else if (state == 0 || !wasConnected) {
        return;
    }
    lostConnection();
}

void MyFICSClient::lostConnection()
{
    // Said as a note and kept in the console, which stays until the next connection.
    const std::string name = m_host ? m_host->m_name : std::string();
    if (MyFICSDialog* d = dialog())
        d->setOutput(("You lost connection to " + name).c_str());
    if (mylb::MyQTAppl* appl = mylb::MyQTAppl::m_pMyQtAppl)
        appl->note("You lost connection to", name.c_str(), nullptr, nullptr);
}

std::string MyFICSClient::awaitedLoginText() const
{
    MyFICSHost const& host = *m_host;
    switch (m_loginState) {
    case 0:
        return "its \"login:\" question";
    case 1:
        return host.m_guest ? "its \"Press return to enter the server as ...:\" text" : "its \"password:\" question";
    case 2:
        return "the line \"" + trimmed(host.m_sessionMarker) + " ...\"";
    default:
        return "its prompt \"" + host.m_prompt + "\"";
    }
}

void MyFICSClient::loginTimedOut()
{
    if (!m_connected || m_loginState >= 4 || m_freed)
        return;
    // What came of the server's last line is shown, then why the login ends.
    flushLoginText();
    const int seconds = (m_loginTimeoutMs + 999) / 1000;
    const std::string why = "The login did not complete within " + std::to_string(seconds) +
                            " seconds: the server did not send " + awaitedLoginText() + ".";
    if (MyFICSDialog* d = dialog())
        d->setOutput(why.c_str());
    disconnect();
    QTimer::singleShot(0, this, [why] {
        if (mylb::MyApplBase* appl = mylb::MyApplBase::_current)
            appl->warning(why.c_str(), nullptr);
    });
}

void MyFICSClient::freeResources()
{
    if (m_freed)
        return;
    m_freed = true;
    if (m_socket)
        m_socket->disconnect(this);
}

void MyFICSClient::puzzleStop()
{
    cmdPuzzle("stop");
    if (XBase* core = XBase::me())
        core->setMode(MODE_PLAY);
}

// ---------------------------------------------------------------------------------------
// Requests

int MyFICSClient::send(char const* text)
{
    if (!m_socket || !text)
        return -1;
    m_lastSend = std::time(nullptr);
    return static_cast<int>(m_socket->write(text, static_cast<qint64>(std::strlen(text))));
}

void MyFICSClient::executeCommand(int code, char const* command, char const* args)
{
    if (!m_socket || !command)
        return;
    const std::string name = command;
    std::string line;
    if (m_blockMode)
        line = std::to_string(code) + " ";
    else
        m_pendingCommand = name;
    m_reply.clear();
    line += name;
    if (!args) {
        if (name == "who") {
            line += " a";
            if (!m_showUnrated)
                line += "R";
        } else if (name == "games") {
            line += " /";
            for (FICSGameType const* t = g_gameTypes; t->letter; ++t)
                if (t->standard)
                    line += t->letter;
        }
    } else if (*args) {
        line += ' ';
        line += args;
    }
    line += '\n';

    XBase* core = XBase::me();
    const GAME_MODE mode = coreMode();
    if (name == "observe") {
        m_playing = false;
    } else if (name == "unobserve") {
        if (core)
            core->setMode(MODE_PLAY);
    } else if (name == "match" || name == "accept") {
        if (mode == MODE_SERVER_PUZZLE) {
            cmdPuzzle("stop");
            if (core)
                core->setMode(MODE_PLAY);
        } else if (mode == MODE_SERVER_OBSERVE) {
            executeCommand(138);
        }
        if (name == "match")
            m_matchPartner = args ? args : "";
    } else if (name == "tell" && args) {
        const std::string a = args;
        const size_t at = a.find("puzzlebot");
        if (at != std::string::npos) {
            const std::string word = a.size() > at + 10 ? a.substr(at + 10) : std::string();
            if (word.rfind("stop", 0) == 0) {
                if (mode == MODE_SERVER_PUZZLE && core)
                    core->setMode(MODE_PLAY);
            } else if (contains(word, "gm") || contains(word, "gt") || contains(word, "gs")) {
                m_puzzle.clear();
                m_solveAsked = false;
            }
        }
    }
    if (!m_socket)
        return;
    if (send(line.c_str()) < 0) {
        lostConnection();
        disconnect();
        return;
    }
    m_lastSend = std::time(nullptr);
}

void MyFICSClient::executeCommand(int code)
{
    char const* text = ficsCommandText(code);
    if (*text)
        executeCommand(code, text, nullptr);
}

void MyFICSClient::executeCommand(FICSCmd const& row, char const* args) { executeCommand(row.code, row.text(), args); }

void MyFICSClient::executeCommand(int code, char const* command, int number)
{
    executeCommand(code, command, std::to_string(number).c_str());
}

void MyFICSClient::cmdPuzzle(char const* text)
{
    const std::string args = std::string("puzzlebot ") + (text ? text : "");
    executeCommand(132, "tell", args.c_str());
}

bool MyFICSClient::doMove(char const* move)
{
    // Only a move of the user's in the server's game goes out, never one of a game put back
    // on the board.
    if (!move || !m_socket || !m_playing || m_syncing || coreMode() != MODE_SERVER_PLAY)
        return false;
    // In block mode a move carries the block identifier 1.
    const std::string line = m_blockMode ? std::string("\n1 ") + move + "\n" : std::string(move) + "\n";
    return send(line.c_str()) >= 0;
}

// ---------------------------------------------------------------------------------------
// Login

bool MyFICSClient::login(std::string const& chunk)
{
    if (m_loginState >= 4)
        return false;
    // The dialogue's texts may come in pieces: each step looks at what came since the last,
    // and answers a question only once the question itself has arrived.
    m_loginText += chunk;
    if (m_loginText.size() > MAX_LOGIN_TEXT)
        m_loginText.erase(0, m_loginText.size() - MAX_LOGIN_TEXT);
    MyFICSHost const& host = *m_host;
    switch (m_loginState) {
    case 0:
        if (!asks(m_loginText, "login:", false))
            return true;
        m_loginText.clear();
        m_loginState = 1;
        send(host.m_guest ? "guest\n" : (host.m_login + "\n").c_str());
        return true;
    case 1:
        if (host.m_guest) {
            // The empty line answers the server's guest text, once it has come whole.
            if (!guestTextArrived(m_loginText))
                return true;
            m_loginText.clear();
            m_loginState = 2;
            send("\n");
        } else if (asks(m_loginText, "password:", true)) {
            // The password goes only to the server's own question for it, never to a line
            // of the text before it that names the word.
            m_loginText.clear();
            m_loginState = 2;
            send((host.m_password + "\n").c_str());
        } else if (guestTextArrived(m_loginText)) {
            // A name the server does not know enters without a password.
            m_loginText.clear();
            m_loginState = 2;
            send("\n");
        }
        return true;
    case 2: {
        const size_t at = host.m_sessionMarker.empty() ? std::string::npos : m_loginText.find(host.m_sessionMarker);
        // The handle is read from the whole session line.
        const size_t end = at == std::string::npos ? at : m_loginText.find_first_of("\r\n", at);
        if (end != std::string::npos) {
            std::string handle;
            bool quoted = false;
            for (size_t i = at + host.m_sessionMarker.size(); i < end && handle.size() < MAX_HANDLE; ++i) {
                const char c = m_loginText[i];
                if (!isAboveBlank(c) || c == '(' || c == '*')
                    break;
                if (c == '"') {
                    if (quoted)
                        break;
                    quoted = true;
                    continue;
                }
                handle += c;
            }
            m_handle = handle;
            // What follows the line is the next step's; a prompt in it counts with the next text.
            m_loginText.erase(0, end);
            if (MyFICSDialog* d = dialog())
                d->refresh();
            send("\n");
            m_loginState = 3;
            return true;
        }
        if (at == std::string::npos && contains(m_loginText, "Invalid")) {
            m_loginText.clear();
            QTimer::singleShot(0, this, [] {
                if (mylb::MyApplBase* appl = mylb::MyApplBase::_current)
                    appl->warning("Invalid password", nullptr);
            });
            disconnect();
            return false;
        }
        return true;
    }
    case 3:
        if (!host.m_prompt.empty() && contains(m_loginText, host.m_prompt.c_str())) {
            m_loginText.clear();
            m_loginState = 4;
            if (m_loginTimer)
                m_loginTimer->stop();
            send("set shout 0\n");
            send("set cshout 0\n");
            send(("set style " + std::to_string(m_style) + "\n").c_str());
            send("set seek 0\n");
            send("set gin 0\n");
            send("set silence 1\n");
            if (m_blockMode)
                send("iset block 1\n");
            if (MyFICSDialog* d = dialog())
                d->setControls();
        }
        return true;
    default:
        return false;
    }
}

void MyFICSClient::showLoginText(std::string const& text)
{
    // Pieces are joined: the console gets whole lines, an over-long one cut (the rest of it
    // up to its end is dropped).
    size_t from = 0;
    if (m_skipLoginLine) {
        from = text.find_first_of("\r\n");
        if (from == std::string::npos)
            return;
        m_skipLoginLine = false;
    }
    m_loginLine.append(text, from, std::string::npos);
    const size_t end = m_loginLine.find_last_of("\r\n");
    if (end != std::string::npos) {
        for (std::string const& line : fics::lines(m_loginLine.substr(0, end + 1), false))
            showLine(line);
        m_loginLine.erase(0, end + 1);
    }
    if (m_loginLine.size() > static_cast<size_t>(MAX_LINE)) {
        showLine(m_loginLine, true);
        m_loginLine.clear();
        m_skipLoginLine = true;
    }
}

void MyFICSClient::flushLoginText()
{
    if (!m_loginLine.empty())
        showLine(m_loginLine);
    m_loginLine.clear();
}

void MyFICSClient::showLine(std::string const& raw, bool cut) const
{
    std::string line(raw);
    line.erase(std::remove(line.begin(), line.end(), '\r'), line.end());
    if (!cut && line.size() <= static_cast<size_t>(MAX_LINE))
        showOutput(line);
    else
        showOutput(line.substr(0, MAX_LINE) + " [cut: the line is longer than " + std::to_string(MAX_LINE) +
                   " characters]");
}

// ---------------------------------------------------------------------------------------
// Reading

std::string MyFICSClient::stripTelnet(QByteArray const& bytes)
{
    // Telnet commands (IAC and what follows it) are no text; the rest is kept as it came.
    std::string out;
    out.reserve(static_cast<size_t>(bytes.size()));
    for (char ch : bytes) {
        const unsigned char c = static_cast<unsigned char>(ch);
        switch (m_telnet) {
        case 0:
            if (c == 255)
                m_telnet = 1;
            else if (c != 0)
                out += ch;
            break;
        case 1:  // after IAC
            m_telnet = c >= 251 && c <= 254 ? 2 : c == 250 ? 3 : 0;
            break;
        case 2:  // the option of WILL, WONT, DO, DONT
            m_telnet = 0;
            break;
        case 3:  // a subnegotiation, up to IAC SE
            if (c == 255)
                m_telnet = 4;
            break;
        default:
            m_telnet = c == 240 ? 0 : 3;
            break;
        }
    }
    return out;
}

void MyFICSClient::readyRead()
{
    m_continueInput = false;
    if (m_freed || !m_socket)
        return;
    // Nothing more while much of what came is still to be read: the socket's buffer is
    // bounded, so a server that floods the client has to wait.
    const QByteArray bytes =
        m_input.size() < static_cast<size_t>(INPUT_HOLD) ? m_socket->read(INPUT_HOLD) : QByteArray();
    if (!bytes.isEmpty()) {
        m_lastReceive = std::time(nullptr);
        onText(stripTelnet(bytes));
    } else if (!m_input.empty()) {
        processInput();
    }
    if (m_socket && !m_freed && (m_inputLeft || m_socket->bytesAvailable() > 0))
        continueInputLater();
}

void MyFICSClient::onText(std::string const& text)
{
    if (m_freed)
        return;
    // After the quit the server's last words are only shown.
    if (m_quitTimer && m_quitTimer->isActive() && m_loginState < 4) {
        showLoginText(text);
        return;
    }
    if (m_loginState < 4) {
        if (login(text)) {
            showLoginText(text);
            return;
        }
        if (m_loginState < 4) {
            // Refused: what the server said of it is shown whole.
            showLoginText(text);
            flushLoginText();
            return;
        }
    }
    m_input += text;
    processInput();
}

void MyFICSClient::processInput()
{
    // The input is read from a position and erased once, and each search for a line's or a
    // block's end goes on where the last one stopped: the work grows with the bytes, never
    // with their square. A slice of lines at a time, so that the window keeps answering.
    m_inputLeft = false;
    MyFICSDialog* const shown = dialog();
    if (shown)
        shown->holdOutput(true);
    size_t at = 0;
    int handled = 0;
    while (at < m_input.size() && m_socket != nullptr) {
        if (handled >= INPUT_SLICE) {
            m_inputLeft = true;
            break;
        }
        const size_t from = std::max(at, m_scanned);
        if (m_inBlock) {
            const size_t end = m_input.find(BLOCK_END, from);
            if (end == std::string::npos) {
                if (m_input.size() - at > static_cast<size_t>(MAX_BLOCK)) {
                    // A block without end: dropped, the reading goes on after it.
                    at = m_input.size();
                    m_inBlock = false;
                    m_skipLine = true;
                    reset();
                }
                m_scanned = m_input.size();
                break;
            }
            const std::string frame = m_input.substr(at, end - at);
            at = end + 1;
            m_scanned = 0;
            m_inBlock = false;
            ++handled;
            handleBlock(frame);
            at = std::min(at, m_input.size());
            continue;
        }
        // The line's end, or a block's start before it.
        size_t end = from;
        while (end < m_input.size() && m_input[end] != '\n' && !(m_blockMode && m_input[end] == BLOCK_START))
            ++end;
        if (end == m_input.size()) {
            if (end - at > static_cast<size_t>(MAX_LINE)) {
                // Shown cut; the rest of it up to its end is dropped.
                if (!m_skipLine)
                    showLine(m_input.substr(at, MAX_LINE + 1), true);
                at = end;
                m_skipLine = true;
            }
            m_scanned = m_input.size();
            break;
        }
        const bool block = m_input[end] != '\n';
        const std::string line = m_input.substr(at, end - at);
        at = end + 1;
        m_scanned = 0;
        ++handled;
        if (block)
            m_inBlock = true;
        if (m_skipLine) {
            m_skipLine = false;
            continue;
        }
        if (line.size() <= static_cast<size_t>(MAX_LINE))
            handleLine(line);
        else
            showLine(line);
        at = std::min(at, m_input.size());
    }
    if (!m_blockMode && !m_inBlock && at < m_input.size())
        promptAtEnd(m_input.substr(at));
    m_input.erase(0, at);
    m_scanned = m_scanned > at ? m_scanned - at : 0;
    if (shown && shown == dialog())
        shown->holdOutput(false);
}

void MyFICSClient::promptAtEnd(std::string const& rest)
{
    // Without blocks the prompt after a reply is its end: a reply read line by line (the
    // variables) is complete, and the next request need not wait. A list ends in its own
    // end line.
    const std::string& prompt = m_host->m_prompt;
    if (prompt.empty() || trimmed(rest) != prompt)
        return;
    const int pending = listOfCommand(m_pendingCommand);
    if (pending >= 0 && pending != VARIABLES)
        return;
    m_reply.clear();
    reset();
}

void MyFICSClient::continueInputLater()
{
    if (m_continueInput)
        return;
    m_continueInput = true;
    QTimer::singleShot(0, this, [this] {
        if (m_continueInput)
            readyRead();
    });
}

void MyFICSClient::handleBlock(std::string const& frame)
{
    const size_t s1 = frame.find(BLOCK_SEPARATOR);
    const size_t s2 = s1 == std::string::npos ? s1 : frame.find(BLOCK_SEPARATOR, s1 + 1);
    if (s2 == std::string::npos || frame.substr(0, s1) != frame.substr(s1 + 1, s2 - s1 - 1) ||
        frame.substr(0, s1).empty()) {
        // No header of ours: plain text.
        for (std::string const& line : fics::lines(frame, false)) {
            if (line.size() <= static_cast<size_t>(MAX_LINE))
                handleLine(line);
            else
                showLine(line);
        }
        return;
    }
    const int id = std::atoi(frame.substr(0, s1).c_str());
    std::string text = frame.substr(s2 + 1);
    const int list = listIndex(id);
    if (list >= 0 && list != VARIABLES) {
        // A list's reply begins: the list is read afresh from it.
        m_pendingCommand = LISTS[list].command;
        if (id == CODE_WHO)
            if (MyFICSDialog* d = dialog())
                d->beforeCommand(CODE_WHO);
        emptyList(list);
    } else {
        m_pendingCommand = ficsCommandText(id);
    }
    showOutput(text);
    const std::string pending = m_pendingCommand;
    const int reading = listOfCommand(pending);
    if (reading >= 0 && reading != VARIABLES) {
        readList(reading, text);
        listDone(reading);
    } else if (reading == VARIABLES) {
        loadVariables(text);
        listRead(CODE_VARS);
        reset();
    } else if (pending == "resign") {
        stopPlay();
        reset();
    } else {
        checkResponse(text);
    }
    // The block is the whole reply.
    reset();
    if (reading != 0 && reading != 1)
        if (MyFICSDialog* d = dialog())
            d->setControls();
}

void MyFICSClient::readList(int index, std::string const& text)
{
    if (index == 0)
        loadPlayers(text);
    else if (index == 1)
        loadGames(text);
    else if (index == 2)
        loadSearchedGames(text);
}

void MyFICSClient::listDone(int index)
{
    reset();
    listRead(LISTS[index].code);
    MyFICSDialog* d = dialog();
    if (index == 0) {
        std::sort(m_players.begin(), m_players.end(), [](NETPlayer const& a, NETPlayer const& b) {
            return a.compare(b, NETPlayer::SORT_ASC, NETPlayer::COL_SORT) < 0;
        });
        if (d)
            d->afterCommand(146);
    } else if (index == 1) {
        if (d)
            d->setGames();
    } else if (index == 2) {
        if (d)
            d->setGamesToPlay();
    }
}

void MyFICSClient::handleLine(std::string const& raw)
{
    // Carriage returns and a leading prompt are no part of the line; a reply begins after
    // the prompt.
    std::string line;
    line.reserve(raw.size());
    for (char c : raw)
        if (c != '\r')
            line += c;
    const std::string& prompt = m_host->m_prompt;
    while (!prompt.empty() && line.rfind(prompt, 0) == 0) {
        line.erase(0, prompt.size());
        while (!line.empty() && line[0] == ' ')
            line.erase(0, 1);
        m_reply.clear();
    }
    if (trimmed(line).empty())
        return;
    showOutput(line);

    // A server that takes the block codes for commands does not speak block mode: the
    // client speaks plainly from then on, and the next tick asks again.
    if (m_blockMode) {
        size_t digits = 0;
        while (digits < line.size() && std::isdigit(static_cast<unsigned char>(line[digits])))
            ++digits;
        if (digits > 0 && line.compare(digits, sizeof NOT_FOUND - 1, NOT_FOUND) == 0) {
            m_blockMode = false;
            m_awaited = 0;
            reset();
            return;
        }
    }

    if (line.rfind("<12>", 0) == 0) {
        checkResponse(line + "\n");
    } else if (readPlainList(line)) {
        return;
    } else if (contains(line, "Variable settings of")) {
        // A reply to a request of block mode without its block: the server speaks
        // plainly, and so does the client from now on.
        if (m_blockMode && m_awaited == CODE_VARS)
            m_blockMode = false;
        m_variables.clear();
        m_pendingCommand = LISTS[VARIABLES].command;
        listRead(CODE_VARS);
        return;
    } else if (listOfCommand(m_pendingCommand) == VARIABLES && contains(line, "=")) {
        // Without blocks the variables come line by line.
        const auto kept = m_variables;
        loadVariables(line + "\n");
        for (auto const& kv : kept)
            m_variables.emplace(kv.first, kv.second);
        if (MyFICSDialog* d = dialog())
            d->setOptions();
        return;
    } else {
        // A line that is no message may be one of a list whose end line is still to come.
        const int awaited = listIndex(m_awaited), pending = listOfCommand(m_pendingCommand);
        const bool listAwaited =
            !m_blockMode && ((awaited >= 0 && awaited != VARIABLES) || (pending >= 0 && pending != VARIABLES));
        if (!handleMessage(line, listAwaited) && m_reply.size() + line.size() < static_cast<size_t>(MAX_BLOCK))
            m_reply += line + '\n';
    }
    if (MyFICSDialog* d = dialog())
        d->setControls();
}

bool MyFICSClient::readPlainList(std::string const& line)
{
    // A list without block ends in the server's own line, a count and "players displayed"
    // or the like (one player, game or ad in the singular); the lines since the reply began
    // are its entries. Talk that quotes such a line starts with a name, not a count.
    size_t at = 0;
    while (at < line.size() && line[at] == ' ')
        ++at;
    const size_t digits = at;
    while (at < line.size() && std::isdigit(static_cast<unsigned char>(line[at])))
        ++at;
    if (at == digits || at >= line.size() || line[at] != ' ')
        return false;
    const std::string rest = line.substr(at + 1);
    int list = -1;
    for (int i = 0; i < VARIABLES && list < 0; ++i)
        for (char const* form : {"s displayed", " displayed"})
            if (list < 0 && rest.rfind(std::string(LISTS[i].endWord) + form, 0) == 0)
                list = i;
    if (list < 0)
        return false;
    const std::string entries = m_reply;
    m_reply.clear();
    // A server that answers a request of block mode without a block has not taken it up.
    if (m_blockMode && m_awaited == LISTS[list].code)
        m_blockMode = false;
    if (list == 0)
        if (MyFICSDialog* d = dialog())
            d->beforeCommand(CODE_WHO);
    emptyList(list);
    readList(list, entries);
    listDone(list);
    return true;
}

void MyFICSClient::showOutput(std::string const& text) const
{
    MyFICSDialog* d = dialog();
    if (!m_echo || !d || m_freed)
        return;
    std::string out;
    size_t from = 0;
    while (from < text.size()) {
        size_t end = text.find_first_of("\r\n", from);
        if (end == std::string::npos)
            end = text.size();
        std::string line;
        int starts = 0, separators = 0;
        for (size_t i = from; i < end; ++i) {
            const char c = text[i];
            if (c == BLOCK_START)
                ++starts;
            else if (c == BLOCK_SEPARATOR)
                ++separators;
            if (isAboveBlank(c) || c == ' ')
                line += c;
        }
        from = end + 1;
        if (line.empty())
            continue;
        if (starts > 0 && separators > 0) {
            for (FICSCmd const* row = g_commands; row->name; ++row) {
                if (!row->code)
                    continue;
                const std::string twice = std::to_string(row->code) + std::to_string(row->code);
                for (size_t at; (at = line.find(twice)) != std::string::npos;)
                    line.erase(at, twice.size());
            }
        }
        out += line;
        out += '\n';
    }
    if (!out.empty())
        d->setOutput(out.c_str());
}

// ---------------------------------------------------------------------------------------
// Lists

int MyFICSClient::decodePlayer(NETPlayer& player, std::string const& line, int position)
{
    const int n = static_cast<int>(line.size());
    int i = position;
    if (i < 0 || i >= n || line[i] == '\n')
        return i;
    while (i < n && !isAboveBlank(line[i]) && line[i] != '\n')
        ++i;
    if (i >= n || line[i] == '\n')
        return i;
    std::string rating;
    for (int k = 0; k < 4 && i < n; ++k, ++i)
        if (isAboveBlank(line[i]))
            rating += line[i];
    if (i < n)
        ++i;  // the status character
    std::string handle;
    while (i < n && isAboveBlank(line[i])) {
        handle += line[i++];
        if (static_cast<int>(handle.size()) >= MAX_HANDLE)
            return -1;
    }
    handle = trimmed(handle);
    if (handle.empty())
        return i;
    int kind = 3;
    if (handle.size() >= 4) {
        const size_t k = handle.size();
        const bool close = handle[k - 1] == ')';
        const bool mark = handle[k - 2] == 'C' || handle[k - 2] == 'U';
        const bool open = handle[k - 3] == '(';
        if (close && mark && open) {
            kind = handle[k - 2] == 'C' ? 0 : 1;
            handle.erase(k - 3);
        } else if (close || open) {
            kind = 2;
        }
    }
    player.m_rating =
        std::isdigit(static_cast<unsigned char>(rating.empty() ? 'x' : rating[0])) ? leadingNumber(rating) : 0;
    player.m_name = handle;
    player.m_kind = kind;
    return i;
}

bool MyFICSClient::loadPlayers(std::string const& text)
{
    for (std::string const& line : fics::lines(text, false)) {
        if (contains(line, " players displayed"))
            return false;
        if (line.size() > static_cast<size_t>(MAX_LINE))
            continue;
        int pos = 0;
        while (pos >= 0 && pos < static_cast<int>(line.size())) {
            NETPlayer p;
            p.m_name.clear();
            const int next = decodePlayer(p, line, pos);
            if (next < 0 || next == pos)
                break;  // a malformed entry ends its line
            pos = next;
            if (p.m_kind == 2 || p.m_name.empty())
                continue;
            if (p.m_rating == 0 && !m_showUnrated)
                continue;
            if (p.m_kind == 0 ? !m_showComputers : !m_showHumans)
                continue;
            m_players.push_back(p);
        }
    }
    return true;
}

namespace {

// The words of a line with their end positions.
std::string firstWord(std::string const& line, size_t& end)
{
    size_t i = 0;
    while (i < line.size() && line[i] == ' ')
        ++i;
    size_t j = i;
    while (j < line.size() && line[j] != ' ')
        ++j;
    end = j;
    return line.substr(i, j - i);
}

bool kindAllowed(char letter, bool blitz, bool standard, bool lightning)
{
    switch (letter) {
    case 'b':
        return blitz;
    case 's':
        return standard;
    case 'l':
        return lightning;
    case 'u':
        return true;
    default:
        return false;
    }
}

}  // namespace

bool MyFICSClient::loadGames(std::string const& text)
{
    bool open = true;
    for (std::string const& line : fics::lines(text, true)) {
        if (contains(line, " games displayed")) {
            open = false;
            break;
        }
        if (line.size() >= 255 || contains(line, "(Exam."))
            continue;  // malformed, or an examined game
        size_t wordEnd = 0;
        const std::string number = firstWord(line, wordEnd);
        if (number.empty() || wordEnd >= line.size())
            continue;
        FICSGame game;
        game.m_number = leadingNumber(number);
        int pos = decodePlayer(game.m_white, line, static_cast<int>(wordEnd));
        if (pos < 0)
            continue;
        pos = decodePlayer(game.m_black, line, pos);
        if (pos < 0)
            continue;
        const size_t open = line.find('[', static_cast<size_t>(pos));
        const size_t close = open == std::string::npos ? open : line.find(']', open);
        if (close != std::string::npos) {
            std::string flags;
            for (size_t i = open + 1; i < close; ++i) {
                if (line[i] == '[')
                    flags.clear();
                else if (isAboveBlank(line[i]))
                    flags += line[i];
            }
            for (char c : flags) {
                if (c == 'n')
                    continue;
                if (c == 'p')
                    game.m_private = true;
                else if (!game.m_type && findFICSGameType(c))
                    game.m_type = c;
                else if (game.m_type && c == 'r')
                    game.m_rated = true;
            }
        }
        FICSGameType const* type = findFICSGameType(game.m_type);
        if (type && type->standard && game.m_number >= 1 && !game.m_private &&
            kindAllowed(game.m_type, m_showBlitz, m_showStandard, m_showLightning))
            m_games.push_back(game);
    }
    std::sort(m_games.begin(), m_games.end(), [](FICSGame const& a, FICSGame const& b) { return a.compare(b) < 0; });
    return open;
}

bool MyFICSClient::loadSearchedGames(std::string const& text)
{
    bool open = true;
    for (std::string const& line : fics::lines(text, true)) {
        if (contains(line, " ads displayed")) {
            open = false;
            break;
        }
        if (line.size() >= 255 || trimmed(line).empty())
            continue;
        size_t wordEnd = 0;
        firstWord(line, wordEnd);
        if (wordEnd >= line.size())
            continue;
        FICSGamePlay seek;
        NETPlayer p;
        const int pos = decodePlayer(p, line, static_cast<int>(wordEnd));
        if (pos < 0 || p.m_name.empty())
            continue;
        if (p.m_rating == 0 && !m_showUnrated)
            continue;
        std::string rest = line.substr(static_cast<size_t>(pos));
        std::string kind;
        for (int w = 0; w < 4; ++w) {
            size_t e = 0;
            kind = firstWord(rest, e);
            rest = rest.substr(e);
        }
        FICSGameType const* type = findFICSGameType(kind.c_str());
        if (kind.empty() || !type || !type->standard ||
            !kindAllowed(type->letter, m_showBlitz, m_showStandard, m_showLightning))
            continue;
        if (!m_host->m_guest && (p.m_kind == 0 ? !m_showComputers : !m_showHumans))
            continue;
        seek.m_kind = p.m_kind;
        seek.m_name = p.m_name;
        seek.m_rating = p.m_rating;
        seek.m_gameKind = kind;
        m_seeks.push_back(seek);
    }
    std::sort(m_seeks.begin(), m_seeks.end(),
              [](FICSGamePlay const& a, FICSGamePlay const& b) { return a.compare(b) < 0; });
    return open;
}

void MyFICSClient::loadVariables(std::string const& text)
{
    m_variables.clear();
    std::string word;
    auto take = [this](std::string const& w) {
        const size_t eq = w.find('=');
        if (eq == std::string::npos)
            return;
        const std::string name = trimmed(w.substr(0, eq));
        size_t v = eq + 1;
        while (v < w.size() && (w[v] == ' ' || w[v] == '\t'))
            ++v;
        if (!name.empty())
            m_variables[name] = w.substr(v);
    };
    for (char c : text) {
        if (c == ' ' || c == '\n') {
            take(word);
            word.clear();
        } else if (isAboveBlank(c)) {
            word += c;
            if (word.size() >= 100)
                word.clear();  // an over-long word is no variable
        }
    }
    take(word);
    if (MyFICSDialog* d = dialog())
        d->setOptions();
}

// ---------------------------------------------------------------------------------------
// The periodic requests

int MyFICSClient::onTimerStep()
{
    if (!m_socket || !m_connected || m_loginState != 4)
        return 0;
    if (m_replyWaitCheck) {
        if (m_lastReceive < m_lastSend) {
            m_replyWaitCheck = false;
            return 0;
        }
    }
    if (m_awaited || !m_pendingCommand.empty()) {
        if (++m_pendingTicks < REPLY_TIMEOUT)
            return 0;
        // A reply that does not come in time is given up: the next list is asked for, this
        // one again in its turn.
        if (m_awaited)
            m_listRead[listIndex(m_awaited)] = true;
        m_awaited = 0;
        reset();
    }
    m_pendingTicks = 0;
    const GAME_MODE mode = coreMode();
    if (mode == MODE_SERVER_PUZZLE || mode == MODE_SERVER_OBSERVE)
        return 0;
    const int before = m_tickCounter++;
    if (m_tickCounter < 2)
        return 0;
    // The first list that is empty and not yet read, in this order.
    auto wanted = [this](int code, bool empty) {
        const int index = listIndex(code);
        return (empty && !m_listRead[index]) || m_askLater[index];
    };
    const bool empty[LIST_COUNT] = {m_players.empty(), m_games.empty(), m_seeks.empty(), m_variables.empty()};
    int code = 0;
    for (int index : {VARIABLES, 0, 1, 2})
        if (!code && wanted(LISTS[index].code, empty[index]))
            m_refreshIndex = index, code = LISTS[index].code;
    if (code) {
        m_askLater[m_refreshIndex] = false;
        m_echo = false;
    } else if (mode == MODE_SERVER_PLAY) {
        if (before < 20)
            return 0;
        code = 101;
    } else {
        if (before < 119)
            return 0;
        m_refreshIndex = m_refreshIndex == 0 ? 1 : m_refreshIndex == 1 ? 2 : 0;
        m_echo = false;
        code = LISTS[m_refreshIndex].code;
    }
    if (!*ficsCommandText(code))
        return 0;
    executeCommand(code);
    if (code != 101)
        m_awaited = code;
    m_tickCounter = 0;
    return code;
}
