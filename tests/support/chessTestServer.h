// A scripted chess server on 127.0.0.1 for the server client's tests: it sends exactly the
// bytes a test gives it, one write each (line ends, telnet bytes and block frames as they
// are), and keeps every byte the client writes. It can also cut what it sends into pieces
// of one to three bytes a write, as a slow link delivers them, and answer requests as a
// server that ignores "iset block 1".
#pragma once

#include <QByteArray>
#include <QObject>
#include <QStringList>
#include <QTcpServer>

#include <map>

class QTcpSocket;

class ChessTestServer : public QObject {
public:
    ChessTestServer();
    ~ChessTestServer() override;

    // Listens on 127.0.0.1 at a free port.
    bool start();
    quint16 port() const { return m_server.serverPort(); }

    bool hasClient() const { return m_client != nullptr; }
    // One write to the client (in pieces while `m_pieces` is set).
    void send(QByteArray const& bytes);
    // A block-mode reply: start, identifier, separator, code, separator, text, end.
    static QByteArray block(int code, QByteArray const& text);
    void closeClient();
    // Closes the connection that many milliseconds from now, as a server that drops it.
    void closeClientAfter(int ms);

    // Every byte the client wrote, and the lines among them (without their line feed).
    QByteArray const& received() const { return m_received; }
    QStringList lines() const;
    // Forgets what was received so far.
    void clearReceived() { m_received.clear(), m_lineStart = 0; }
    // Runs the event loop until a received line equals the text (a guard, not a timing).
    bool waitForLine(QString const& line, int ms = 10000);
    // Runs the event loop until the client has connected.
    bool waitForClient(int ms = 10000);
    bool waitForClose(int ms = 10000);

    // Closes the connection when the client sends its quit request (the default).
    bool m_closeOnQuit = true;
    int m_connections = 0;
    // Above 0: sends in pieces of one, two and three bytes in turn, each its own write, the
    // first of this size; the turn goes on from one text to the next.
    int m_pieces = 0;
    // Plain mode: a request, whatever number precedes it, gets the reply of its text here
    // without a block, then the prompt.
    std::map<QByteArray, QByteArray> m_plainReplies;
    // A line the client sends (as sent, without its line feed) gets these bytes as they stand:
    // a move refused, say.
    std::map<QByteArray, QByteArray> m_replies;

private:
    void write(QByteArray const& bytes);

    QTcpServer m_server;
    QTcpSocket* m_client = nullptr;
    QByteArray m_received;
    void answer(QByteArray const& line);

    int m_lineStart = 0;  // where the first line not yet answered begins
};

namespace chesstest {

// Boards of style-12 lines, ranks from 8 down: the start, 1. e4 and 1. e4 e5.
inline constexpr char const* START = "rnbqkbnr pppppppp -------- -------- -------- -------- PPPPPPPP RNBQKBNR";
inline constexpr char const* AFTER_E4 = "rnbqkbnr pppppppp -------- -------- ----P--- -------- PPPP-PPP RNBQKBNR";
inline constexpr char const* AFTER_E5 = "rnbqkbnr pppp-ppp -------- ----p--- ----P--- -------- PPPP-PPP RNBQKBNR";
// The shortest mate, 1. f3 e5 2. g4 Qh4#: the board after each of its four moves.
inline constexpr char const* FOOLS_MATE[4] = {
    "rnbqkbnr pppppppp -------- -------- -------- -----P-- PPPPP-PP RNBQKBNR",
    "rnbqkbnr pppp-ppp -------- ----p--- -------- -----P-- PPPPP-PP RNBQKBNR",
    "rnbqkbnr pppp-ppp -------- ----p--- ------P- -----P-- PPPPP--P RNBQKBNR",
    "rnb-kbnr pppp-ppp -------- ----p--- ------Pq -----P-- PPPPP--P RNBQKBNR",
};

// A style-12 board line: ranks from 8 down, side to move, double-push file, the game, its
// players, the user's relation, the move number, the last move and the clocks.
QByteArray board12(char const* ranks, char side, int dpush, int game, char const* white, char const* black,
                   int relation, int moveNo, char const* last, char const* wtime = "300", char const* btime = "300");

}  // namespace chesstest
