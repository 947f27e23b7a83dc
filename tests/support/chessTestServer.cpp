/*
 * Plays the server end of one chess connection at a time and logs what the client writes. Arriving
 * bytes collect in m_received; each finished line goes to answer(), which looks it up in two reply
 * tables and sends a match from a zero timer through send() and write(). m_client is the
 * connection being written to: a newer one replaces it, and while it is null, writes are dropped.
 * Sending and waiting run the event loop, so a client in the same thread goes on working
 * meanwhile.
 */
#include "support/chessTestServer.h"

#include <QHostAddress>
#include <QTcpSocket>
#include <QTest>
#include <QTimer>

#include <cctype>

ChessTestServer::ChessTestServer()
{
    connect(&m_server, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket* socket = m_server.nextPendingConnection()) {
            ++m_connections;
            if (m_client)
                m_client->deleteLater();
            m_client = socket;
            connect(socket, &QTcpSocket::readyRead, this, [this, socket] {
                const QByteArray bytes = socket->readAll();
                m_received += bytes;
                if (m_closeOnQuit && (m_received.contains("97 quit\n") || m_received.startsWith("quit\n") ||
                                      m_received.contains("\nquit\n")))
                    closeClient();
                // m_lineStart outlives the call, so a line split over two reads waits for its end:
                // "ab\ncd" answers "ab", sets m_lineStart to 3 and leaves "cd".
                for (int nl; (nl = m_received.indexOf('\n', m_lineStart)) >= 0;) {
                    const QByteArray line = m_received.mid(m_lineStart, nl - m_lineStart);
                    m_lineStart = nl + 1;
                    answer(line);
                }
            });
            connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
                // A replaced socket may report its end late; it must not clear the newer client.
                if (m_client == socket)
                    m_client = nullptr;
                socket->deleteLater();
            });
        }
    });
}

ChessTestServer::~ChessTestServer() { closeClient(); }

bool ChessTestServer::start() { return m_server.listen(QHostAddress(QHostAddress::LocalHost), 0); }

void ChessTestServer::write(QByteArray const& bytes)
{
    if (!m_client)
        return;
    m_client->write(bytes);
    m_client->flush();
}

void ChessTestServer::send(QByteArray const& bytes)
{
    if (m_pieces <= 0) {
        write(bytes);
        // One write reaches the client before the next is made.
        QTest::qWait(30);
        return;
    }
    // The step uses the old size before the turn moves on: five bytes starting at m_pieces 2 go
    // out as 2 and 3, and the next text starts with 1.
    for (int at = 0; at < bytes.size(); at += m_pieces, m_pieces = m_pieces % 3 + 1) {
        write(bytes.mid(at, m_pieces));
        QTest::qWait(1);
    }
    QTest::qWait(30);
}

void ChessTestServer::answer(QByteArray const& line)
{
    // A match on the whole line wins over the plain table, where "12 games" is looked up as
    // "games".
    auto whole = m_replies.find(line);
    if (whole != m_replies.end()) {
        QTimer::singleShot(0, this, [this, text = whole->second] { send(text); });
        return;
    }
    int at = 0;
    while (at < line.size() && (std::isdigit(static_cast<unsigned char>(line[at])) || line[at] == ' '))
        ++at;
    auto it = m_plainReplies.find(line.mid(at));
    if (it == m_plainReplies.end())
        return;
    // After the client's signal has returned, as a server answers later.
    QTimer::singleShot(0, this, [this, text = it->second] { send("\n\r" + text + "fics% "); });
}

QByteArray ChessTestServer::block(int code, QByteArray const& text)
{
    const QByteArray id = QByteArray::number(code);
    return "\x15" + id + "\x16" + id + "\x16" + text + "\x17";
}

QByteArray chesstest::board12(char const* ranks, char side, int dpush, int game, char const* white, char const* black,
                              int relation, int moveNo, char const* last, char const* wtime, char const* btime)
{
    // The clocks stand before the move number, unlike in the parameter list, and the caller adds
    // the line end.
    return QByteArray("<12> ") + ranks + " " + side + " " + QByteArray::number(dpush) + " 1 1 1 1 0 " +
           QByteArray::number(game) + " " + white + " " + black + " " + QByteArray::number(relation) + " 5 0 39 39 " +
           wtime + " " + btime + " " + QByteArray::number(moveNo) + " " + last + " (0:00) none 0 0 0";
}

void ChessTestServer::closeClient()
{
    if (QTcpSocket* socket = m_client) {
        m_client = nullptr;
        socket->disconnectFromHost();
        socket->deleteLater();
    }
}

void ChessTestServer::closeClientAfter(int ms)
{
    QTimer::singleShot(ms, this, [this] { closeClient(); });
}

QStringList ChessTestServer::lines() const
{
    // "a\nb\n" splits into a, b and an empty tail, which is dropped; an unfinished last line is
    // listed too.
    QStringList out = QString::fromUtf8(m_received).split('\n');
    if (!out.isEmpty() && out.last().isEmpty())
        out.removeLast();
    return out;
}

bool ChessTestServer::waitForLine(QString const& line, int ms)
{
    return QTest::qWaitFor([&] { return lines().contains(line); }, ms);
}

bool ChessTestServer::waitForClient(int ms)
{
    return QTest::qWaitFor([&] { return m_client != nullptr; }, ms);
}

bool ChessTestServer::waitForClose(int ms)
{
    // Also true before any client has connected, so wait for the client first.
    return QTest::qWaitFor([&] { return m_client == nullptr; }, ms);
}
