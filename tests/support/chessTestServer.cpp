#include "support/chessTestServer.h"

#include <QHostAddress>
#include <QTcpSocket>
#include <QTest>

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
            });
            connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
                if (m_client == socket)
                    m_client = nullptr;
                socket->deleteLater();
            });
        }
    });
}

ChessTestServer::~ChessTestServer() { closeClient(); }

bool ChessTestServer::start() { return m_server.listen(QHostAddress(QHostAddress::LocalHost), 0); }

void ChessTestServer::send(QByteArray const& bytes)
{
    if (!m_client)
        return;
    m_client->write(bytes);
    m_client->flush();
    // One write reaches the client before the next is made.
    QTest::qWait(30);
}

QByteArray ChessTestServer::block(int code, QByteArray const& text)
{
    const QByteArray id = QByteArray::number(code);
    return "\x15" + id + "\x16" + id + "\x16" + text + "\x17";
}

void ChessTestServer::closeClient()
{
    if (QTcpSocket* socket = m_client) {
        m_client = nullptr;
        socket->disconnectFromHost();
        socket->deleteLater();
    }
}

QStringList ChessTestServer::lines() const
{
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
    return QTest::qWaitFor([&] { return m_client == nullptr; }, ms);
}
