// Downloads one file into a folder on disk: the installer archive of the version check.
//
// The bytes go to a temporary file in the target folder while the SHA-256 checksum given by
// the product description is computed over them. Only a complete answer with the right
// checksum is kept, under the name of the address's last path part or, when a file of that
// name exists, a free name beside it ("Zuvel (1).zip"); nothing is ever overwritten, run or
// opened. Every other end deletes the temporary file. The outcome is told truthfully through
// result() and resultText() and shown once as a message.
#pragma once

#include <QByteArray>
#include <QCryptographicHash>
#include <QDir>
#include <QNetworkAccessManager>
#include <QObject>
#include <QString>
#include <QUrl>

class QNetworkReply;
class QTemporaryFile;

class DownloadFileHandler : public QObject {
    Q_OBJECT
public:
    enum class Result {
        Idle,  // not started
        Running,
        Downloaded,        // kept under filePath()
        Refused,           // the address breaks the https-only rule
        NoChecksum,        // no valid SHA-256 to check against: nothing is fetched
        OpeningError,      // no file could be made in the folder
        NetworkError,      // the transfer failed or ended early; nothing kept
        ChecksumMismatch,  // the bytes do not match the checksum; deleted
        WriteError,        // the file could not be written or kept
    };

    // `sha256` is the expected checksum as 64 hex digits (either case). With startNow the
    // download begins at once.
    DownloadFileHandler(const QUrl& url, const QDir& folder, const QByteArray& sha256, bool startNow,
                        QObject* parent = nullptr);
    ~DownloadFileHandler() override;

    // Starts the download; does nothing while one runs. A failure found before any request
    // is sent ends the attempt at once.
    void beginDownload();

    Result result() const { return m_result; }
    // "File downloaded" after success, else why the download failed.
    const QString& resultText() const { return m_resultText; }
    bool isRunning() const { return m_result == Result::Running; }
    // Path of the kept file after success; empty otherwise.
    const QString& filePath() const { return m_filePath; }

    // The file name an address gives: its last path part, decoded; empty when that is no
    // usable name (empty, "." or "..", hidden, or holding control characters).
    static QString fileNameFor(const QUrl& url);
    // `name` when no such entry exists in the folder, else the first free "stem (n).suffix".
    static QString freeFileName(const QDir& folder, const QString& name);

signals:
    void fileDownloadStarted();
    void fileOpeningError(QString text);
    void fileDownloadError(QString text);
    // Every attempt ends with it, whatever the result.
    void fileDownloadFinished();

private slots:
    void downloadReadyRead();
    void downloadFinished();

private:
    void send(const QUrl& url);
    void finish(Result result, const QString& text);
    void discardFile();
    bool keepFile();

    QTemporaryFile* m_pFile = nullptr;  // the temporary target while a download runs
    QDir m_folder;
    QUrl m_url;
    QNetworkReply* m_reply = nullptr;
    QNetworkAccessManager m_manager;
    QByteArray m_expected;  // lower-case hex
    QCryptographicHash m_hash{QCryptographicHash::Sha256};
    bool m_writeFailed = false;
    int m_redirects = 0;  // followed so far in this download
    Result m_result = Result::Idle;
    QString m_resultText;
    QString m_fileName;
    QString m_filePath;
};
