// A tiny HTTP/1.1 server on 127.0.0.1 for the network tests: fixed answers per path,
// redirects, and answers cut short. One request per connection.
#pragma once

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QTcpServer>
#include <QUrl>

class QTcpSocket;

class HttpTestServer {
public:
    struct Answer {
        int status = 200;
        QByteArray reason = "OK";
        QByteArray body;
        QList<QPair<QByteArray, QByteArray>> headers;
        // Bytes of the body sent before the connection is closed; -1 sends all of it. The
        // Content-Length always announces the whole body.
        int cutAfter = -1;
    };

    HttpTestServer();
    ~HttpTestServer();

    // Listens on 127.0.0.1 at a free port.
    bool start();
    QUrl url(const QString& path) const;

    void serve(const QString& path, const QByteArray& body);
    void serve(const QString& path, const Answer& answer);
    void redirect(const QString& path, const QByteArray& location, int status = 302);

    // The paths asked for, in order.
    const QStringList& requests() const { return m_requests; }
    int count(const QString& path) const { return m_requests.count(path); }

private:
    void answer(QTcpSocket* socket, const QByteArray& request);

    QTcpServer m_server;
    QMap<QString, Answer> m_answers;
    QMap<QTcpSocket*, QByteArray> m_pending;  // request bytes read so far
    QStringList m_requests;
};

// Reads a file of tests/data.
QByteArray testData(const QString& name);
