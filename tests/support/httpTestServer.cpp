/*
 * Answers HTTP requests from a table of prepared replies keyed by path. Each socket's bytes gather
 * in m_pending until the request head is complete; answer() then logs the path, writes the reply
 * and closes the connection. A path without an entry gets a 404, and setting a path again replaces
 * its earlier answer.
 */
#include "support/httpTestServer.h"

#include <QFile>
#include <QTcpSocket>

HttpTestServer::HttpTestServer()
{
    QObject::connect(&m_server, &QTcpServer::newConnection, [this]() {
        while (QTcpSocket* socket = m_server.nextPendingConnection()) {
            QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            QObject::connect(socket, &QObject::destroyed, [this, socket]() { m_pending.remove(socket); });
            QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket]() {
                QByteArray& pending = m_pending[socket];
                pending += socket->readAll();
                // The blank line ends the request head, which may arrive over several reads; a
                // request body is not waited for.
                if (pending.contains("\r\n\r\n")) {
                    const QByteArray request = pending;
                    pending.clear();
                    answer(socket, request);
                }
            });
        }
    });
}

HttpTestServer::~HttpTestServer()
{
    m_server.close();
    // The sockets report their end into m_pending: let them go while it exists.
    qDeleteAll(m_server.findChildren<QTcpSocket*>());
}

bool HttpTestServer::start() { return m_server.listen(QHostAddress::LocalHost, 0); }

QUrl HttpTestServer::url(const QString& path) const
{
    return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(m_server.serverPort()).arg(path));
}

void HttpTestServer::serve(const QString& path, const QByteArray& body)
{
    Answer answer;
    answer.body = body;
    m_answers[path] = answer;
}

void HttpTestServer::serve(const QString& path, const Answer& answer) { m_answers[path] = answer; }

void HttpTestServer::redirect(const QString& path, const QByteArray& location, int status)
{
    Answer answer;
    answer.status = status;
    answer.reason = "Found";
    answer.body = "<html>moved to " + location + "</html>";  // a body that must not be taken for the file
    answer.headers.append({"Location", location});
    m_answers[path] = answer;
}

void HttpTestServer::answer(QTcpSocket* socket, const QByteArray& request)
{
    // "GET /a?x=1 HTTP/1.1" yields "/a?x=1": the query stays part of the key, so it must be served
    // under that full text.
    const QList<QByteArray> words = request.left(request.indexOf("\r\n")).split(' ');
    const QString path = words.size() >= 2 ? QString::fromLatin1(words[1]) : QString();
    // Logged before the lookup, so requests that end in a 404 count as well.
    m_requests.append(path);

    Answer reply;
    if (m_answers.contains(path)) {
        reply = m_answers.value(path);
    } else {
        reply.status = 404;
        reply.reason = "Not Found";
        reply.body = "<html>not here</html>";
    }
    QByteArray head = "HTTP/1.1 " + QByteArray::number(reply.status) + " " + reply.reason + "\r\n";
    head += "Content-Length: " + QByteArray::number(reply.body.size()) + "\r\n";
    head += "Connection: close\r\n";
    for (const auto& header : reply.headers)
        head += header.first + ": " + header.second + "\r\n";
    head += "\r\n";
    socket->write(head);
    // With a ten-byte body and cutAfter 4, the head announces 10 but only 4 bytes follow; 0 sends
    // the head alone.
    socket->write(reply.cutAfter < 0 ? reply.body : reply.body.left(reply.cutAfter));
    // Qt closes the socket only after the bytes still queued have been written.
    socket->disconnectFromHost();
}

QByteArray testData(const QString& name)
{
    QFile file(QStringLiteral(ZUVEL_TEST_DATA "/") + name);
    // A file that cannot be opened gives the same empty result as an empty one.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
