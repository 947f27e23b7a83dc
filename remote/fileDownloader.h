// Fetches one file into memory: the product description of the version check. The request
// goes out when the object is built; the bytes are kept only when a complete answer arrived.
#pragma once

#include <QByteArray>
#include <QNetworkAccessManager>
#include <QObject>
#include <QString>
#include <QUrl>

class QNetworkReply;

class FileDownloader : public QObject {
    Q_OBJECT
public:
    enum class Status { Running, Finished, Failed };

    // A description is a few kilobytes; more than this is not held in memory.
    static constexpr qint64 MAX_BYTES = 1 << 20;

    FileDownloader(QUrl url, QObject* parent);
    ~FileDownloader() override;

    // Sends the request again after a failure; does nothing while one runs or once the file
    // has arrived.
    void fetch();

    // The body of a complete 2xx answer; empty before it has arrived and after a failure.
    QByteArray downloadedData() const { return m_DownloadedData; }
    Status status() const { return m_status; }
    // Why the last fetch failed; empty otherwise.
    const QString& errorText() const { return m_errorText; }
    const QUrl& url() const { return m_url; }

signals:
    // Every fetch ends with it, successful or not.
    void downloaded();

private slots:
    void fileDownloaded(QNetworkReply* reply);

private:
    void send(const QUrl& url);
    void fail(const QString& text);

    QUrl m_url;
    QNetworkAccessManager m_WebCtrl;
    QByteArray m_DownloadedData;
    QNetworkReply* m_reply = nullptr;
    int m_redirects = 0;  // followed so far in this fetch
    Status m_status = Status::Running;
    QString m_errorText;
};
