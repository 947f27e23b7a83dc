// The internet chess server client: the connection and login, the requests, the server's
// replies and lists, its board lines and the games played and observed there. Everything
// runs on the GUI thread on the socket's signals; nothing waits.
#pragma once

#include <QObject>

#include <ctime>
#include <map>
#include <string>
#include <vector>

#include "engine/myNetClient.h"
#include "engine/puzzle.h"
#include "remote/ficsTables.h"

class QTcpSocket;
class QTimer;

// What the client asks of the main window; the window installs its own (do nothing here).
class MyFICSWindow {
public:
    virtual ~MyFICSWindow() = default;
    // The game information panel; the text is rich text whose foreign parts are escaped.
    virtual void setNetInfo(char const* /*html*/) {}
    virtual bool isMoveTableShown() const { return false; }
    virtual void setShowMoves(bool /*show*/) {}
    // The window already shows a server game (observed or played).
    virtual bool isServerView() const { return false; }
    // A server's game is about to be shown: the window keeps the local game to put it
    // back once no server game is shown any more.
    virtual void keepLocalGame() {}
};

// The fields of the last style-12 board line.
struct FICSBoardLine {
    char board[8][8];  // row 0 is rank 1; ' ' an empty square
    int sideToMove = 2;
    int doublePushFile = -1;
    bool castling[4] = {false, false, false, false};  // K, k, Q, q
    int halfMoves = 0;
    int gameNumber = 0;
    std::string white, black;
    int relation = 99;
    int increment = 0;
    int whiteStrength = 0, blackStrength = 0;
    std::string whiteTime, blackTime;
    int moveNumber = 0;
    std::string lastMove;  // cell-to-cell form after the piece letter, e.g. "e2-e4"

    void reset();
};

class MyFICSClient : public QObject, public MyNetClient {
    Q_OBJECT
public:
    // Bounds on what the server may send: longer lines and blocks are skipped as malformed.
    static constexpr int MAX_LINE = 1024;
    static constexpr int MAX_BLOCK = 256 * 1024;
    static constexpr int MAX_HANDLE = 120;
    // Lines and blocks read from the input before the event loop gets its turn.
    static constexpr int INPUT_SLICE = 200;
    // Bytes held unread before more are taken from the socket, and the socket's buffer.
    static constexpr int INPUT_HOLD = 1024 * 1024;
    // Seconds a list reply may take before the periodic requests go on without it.
    static constexpr int REPLY_TIMEOUT = 30;
    // The periodic requests by code, in the order in which empty lists are asked for.
    static constexpr int CODE_VARS = 143, CODE_WHO = 146, CODE_GAMES = 43, CODE_SOUGHT = 157;
    static constexpr int SERVER_LISTS = 4;  // players, games, seeks, variables
    // Milliseconds: a connection that is not made, and a server that stays after quit.
    static constexpr int CONNECT_TIMEOUT_MS = 5000;
    static constexpr int QUIT_TIMEOUT_MS = 3000;
    // Milliseconds from the connection to the end of the login.
    static constexpr int LOGIN_TIMEOUT_MS = 20000;

    explicit MyFICSClient(QObject* parent = nullptr);
    ~MyFICSClient() override;

    // MyNetClient.
    void onSaveEnv() override;
    void onRestoreEnv() override;
    int send(char const* text) override;
    bool doMove(char const* move) override;
    int getMoveNumber() override { return m_line.moveNumber; }
    char const* getPlayersName(int side) const override;

    void setHost(MyFICSHost& host);
    void setWindow(MyFICSWindow* window);
    bool isConnected() const { return m_connected; }
    bool isReady() const { return m_connected && m_loginState == 4; }
    // Starts connecting to the record's address; false when that cannot even start (no
    // address). A connection that fails later is reported with "Cannot connect to server".
    bool doConnect();
    void disconnect();
    void freeResources();
    void puzzleStop();

    // The requests (block code first in block mode, then the command and its arguments).
    void executeCommand(int code, char const* command, char const* args);
    void executeCommand(int code);
    void executeCommand(FICSCmd const& row, char const* args);
    void executeCommand(int code, char const* command, int number);
    void cmdPuzzle(char const* text);

    // Called once a second by the dialog: a periodic request; its code, else 0.
    int onTimerStep();
    // Empties the list of a list request's code: the next tick asks for it again. While
    // a game is observed or the puzzle bot sets one no list is asked for: the list keeps
    // its rows and is asked for once that ends (false).
    bool askAgain(int code);

    // The readers (public for the tests; the socket's bytes reach them through readyRead).
    void onText(std::string const& text);
    bool login(std::string const& chunk);
    static int decodePlayer(NETPlayer& player, std::string const& line, int position);
    bool loadPlayers(std::string const& text);
    bool loadGames(std::string const& text);
    bool loadSearchedGames(std::string const& text);
    void loadVariables(std::string const& text);
    void checkResponse(std::string const& text);
    bool loadBoard12(std::string const& line);
    void syncBoard();
    bool checkBoard() const;
    void showOutput(std::string const& text) const;

    static MyFICSClient* toMe;

    // State.
    QTcpSocket* m_socket = nullptr;
    QTimer* m_connectTimer = nullptr;
    QTimer* m_quitTimer = nullptr;
    QTimer* m_loginTimer = nullptr;
    int m_loginTimeoutMs = LOGIN_TIMEOUT_MS;
    bool m_connected = false;
    int m_loginState = 0;
    int m_style = 12;
    int m_refreshIndex = 0;
    int m_tickCounter = 0;
    int m_pendingTicks = 0;  // ticks the pending command or the awaited list has waited
    int m_awaited = 0;       // code of the periodic list request whose reply is awaited
    // Per list (players, games, seeks, variables): its reply was read, or given up, since
    // the list was last emptied.
    bool m_listRead[SERVER_LISTS] = {};
    // Per list: asked for again as soon as the ticks may ask, its rows kept till then.
    bool m_askLater[SERVER_LISTS] = {};
    std::string m_handle;
    std::string m_pendingCommand;
    std::string m_matchPartner;
    bool m_echo = true;
    bool m_showUnrated = true;
    bool m_showComputers = true;
    bool m_showHumans = true;
    bool m_showBlitz = true;
    bool m_showStandard = true;
    bool m_showLightning = true;
    bool m_blockMode = true;
    bool m_freed = false;
    bool m_replyWaitCheck = true;
    std::time_t m_lastSend = 0;
    std::time_t m_lastReceive = 0;
    XPuzzle m_puzzle;
    bool m_solveAsked = false;
    MyFICSHost* m_host = &g_FICS;
    FICSGame m_observedGame;
    char m_createdType = 0;  // game-type letter of the user's game the server created last
    std::map<std::string, std::string> m_variables;
    std::vector<FICSGame> m_games;
    std::vector<FICSGamePlay> m_seeks;
    FICSBoardLine m_line;

public slots:
    void connected();
    void disconnected();
    void bytesWritten(qint64) {}
    void readyRead();

private:
    void dropSocket();
    void connectFailed();
    void lostConnection();
    void loginTimedOut();
    // What the login waits for from the server in its present step.
    std::string awaitedLoginText() const;
    void emptyLists();
    void processInput();
    void continueInputLater();
    void promptAtEnd(std::string const& rest);
    void handleBlock(std::string const& frame);
    void handleLine(std::string const& line);
    // The list at that place (players, games, seeks, variables): emptied, read from a
    // reply's text, complete.
    void emptyList(int index);
    void readList(int index, std::string const& text);
    void listDone(int index);
    // A server message: true when it was one; an unknown line ends the reply waited for
    // unless `keepWaiting`.
    bool handleMessage(std::string const& line, bool keepWaiting = false);
    void askChallenge(std::string const& line);
    void puzzleKibitz(std::string const& text);
    void puzzleSolution(std::string const& text);
    void gameEnded(std::string const& who, std::string const& reason);
    void gameCreated(std::string const& line);
    char shownGameType() const;
    void showLoginText(std::string const& text);
    // The login text not yet shown, shown now.
    void flushLoginText();
    // One line for the console, cut with a mark when it is longer than a line may be (or
    // when it is known to be `cut` already).
    void showLine(std::string const& line, bool cut = false) const;
    bool readPlainList(std::string const& line);
    void listRead(int code);
    void writeBoard();
    void showInfo();
    void setClocks();
    std::string stripTelnet(QByteArray const& bytes);
    void reset() { m_pendingCommand.clear(), m_echo = true; }

    MyFICSWindow* m_window = nullptr;
    std::string m_input;           // bytes after the login not yet taken apart
    std::string m_loginText;       // login dialogue text since the last step
    std::string m_loginLine;       // the login text's unfinished line, not yet in the console
    bool m_skipLoginLine = false;  // the rest of an over-long login line is dropped
    std::string m_reply;           // lines without block since the last prompt or request
    bool m_inBlock = false;
    bool m_skipLine = false;       // an over-long line is being skipped
    size_t m_scanned = 0;          // bytes of the input searched for an end without finding one
    bool m_continueInput = false;  // the reading goes on at the event loop's next turn
    bool m_inputLeft = false;      // the last slice ended before the input did
    int m_telnet = 0;              // telnet command bytes still to drop
};
