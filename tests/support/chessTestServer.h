// A scripted chess server on 127.0.0.1 for the server client's tests: it sends exactly the
// bytes a test gives it, one write each (line ends, telnet bytes and block frames as they
// are), and keeps every byte the client writes.
#pragma once

#include <QByteArray>
#include <QObject>
#include <QStringList>
#include <QTcpServer>

class QTcpSocket;

class ChessTestServer : public QObject {
public:
    ChessTestServer();
    ~ChessTestServer() override;

    // Listens on 127.0.0.1 at a free port.
    bool start();
    quint16 port() const { return m_server.serverPort(); }

    bool hasClient() const { return m_client != nullptr; }
    // One write to the client.
    void send(QByteArray const& bytes);
    // A block-mode reply: start, identifier, separator, code, separator, text, end.
    static QByteArray block(int code, QByteArray const& text);
    void closeClient();

    // Every byte the client wrote, and the lines among them (without their line feed).
    QByteArray const& received() const { return m_received; }
    QStringList lines() const;
    // Forgets what was received so far.
    void clearReceived() { m_received.clear(); }
    // Runs the event loop until a received line equals the text (a guard, not a timing).
    bool waitForLine(QString const& line, int ms = 10000);
    // Runs the event loop until the client has connected.
    bool waitForClient(int ms = 10000);
    bool waitForClose(int ms = 10000);

    // Closes the connection when the client sends its quit request (the default).
    bool m_closeOnQuit = true;
    int m_connections = 0;

private:
    QTcpServer m_server;
    QTcpSocket* m_client = nullptr;
    QByteArray m_received;
};
