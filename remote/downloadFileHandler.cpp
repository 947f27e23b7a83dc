/*
 * Downloads one file, hashes it while it arrives and keeps it only when the SHA-256 matches the
 * expected value. Starting a run sends a request; each arriving block goes to both the hash and a
 * temporary file; the end of a reply leads either to another request for a redirect or to the
 * final checks and the rename. `m_reply` and `m_pFile` hold the work in progress and are null when
 * there is none. A run that is not cut short by destruction ends in `finish`, after any temporary
 * file has been kept or discarded.
 */
#include "remote/downloadFileHandler.h"

#include <QDebug>
#include <QFileInfo>
#include <QNetworkReply>
#include <QTemporaryFile>

#include "base/myApplBase.h"
#include "remote/webFetch.h"

namespace {

const int SHA256_HEX_DIGITS = 64;
const char* const DOWNLOADED_TEXT = "File downloaded";

// The expected checksum in lower case, or empty when the text is no SHA-256 in hex.
QByteArray normalisedSha256(const QByteArray& text)
{
    // Lower case matters because the later comparison is byte by byte against `toHex()`, which
    // writes lower-case digits. A 40-digit SHA-1 value, for example, fails the length test and is
    // treated as no checksum.
    const QByteArray hex = text.trimmed().toLower();
    if (hex.size() != SHA256_HEX_DIGITS)
        return QByteArray();
    for (char c : hex) {
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f')))
            return QByteArray();
    }
    return hex;
}

}  // namespace

// With `startNow`, a refusal can finish the run inside the constructor, before a caller has been
// able to connect to the signals.
DownloadFileHandler::DownloadFileHandler(const QUrl& url, const QDir& folder, const QByteArray& sha256, bool startNow,
                                         QObject* parent)
    : QObject(parent), m_folder(folder), m_url(url), m_expected(normalisedSha256(sha256))
{
    if (startNow)
        beginDownload();
}

DownloadFileHandler::~DownloadFileHandler()
{
    // Disconnecting comes first because `abort()` emits `finished`, which would otherwise run
    // `downloadFinished` on an object being destroyed.
    if (m_reply) {
        m_reply->disconnect(this);
        m_reply->abort();
    }
    discardFile();
}

// The name is judged after percent-decoding, so "%5C" counts as a backslash. Refusing a leading
// dot also rules out "..". An empty result makes `beginDownload` end with an opening error.
QString DownloadFileHandler::fileNameFor(const QUrl& url)
{
    const QString name = url.fileName(QUrl::FullyDecoded);
    if (name.isEmpty() || name.startsWith(QLatin1Char('.')) || name.contains(QLatin1Char('/')) ||
        name.contains(QLatin1Char('\\')))
        return QString();
    for (const QChar c : name) {
        if (c.category() == QChar::Other_Control)
            return QString();
    }
    return name;
}

QString DownloadFileHandler::freeFileName(const QDir& folder, const QString& name)
{
    if (!QFileInfo::exists(folder.filePath(name)))
        return name;
    // Only the last dot separates the suffix: if "a.tar.gz" is taken, the next candidate is "a.tar
    // (1).gz". A dot in first place does not start a suffix.
    const int dot = name.lastIndexOf(QLatin1Char('.'));
    const QString stem = dot > 0 ? name.left(dot) : name;
    const QString suffix = dot > 0 ? name.mid(dot) : QString();
    for (int n = 1;; ++n) {
        const QString candidate = QStringLiteral("%1 (%2)%3").arg(stem).arg(n).arg(suffix);
        if (!QFileInfo::exists(folder.filePath(candidate)))
            return candidate;
    }
}

// A call during a run is ignored. After a run has ended the object can be used again, which is why
// the hash, redirect count and write flag are reset here.
void DownloadFileHandler::beginDownload()
{
    if (m_result == Result::Running)
        return;
    m_filePath.clear();
    m_resultText.clear();
    m_writeFailed = false;
    m_redirects = 0;
    m_hash.reset();
    m_result = Result::Running;

    if (!zu::isFetchAllowed(m_url)) {
        finish(Result::Refused, QStringLiteral("Download refused: ") + zu::refusedText(m_url));
        return;
    }
    if (m_expected.isEmpty()) {
        finish(Result::NoChecksum,
               QStringLiteral("Download refused: the version description gives no SHA-256 checksum for it"));
        return;
    }

    // The file name comes from the address; the bytes go to a temporary file beside it.
    m_fileName = fileNameFor(m_url);
    const QString target = m_folder.filePath(m_fileName);
    qDebug() << "Downloading file with file name: " << m_fileName;
    qDebug() << "Downloaded file will be stored at: " << target;
    qDebug() << "File being downloaded to: " << target;
    if (m_fileName.isEmpty()) {
        const QString text = QStringLiteral("Cannot create the download file: the address names no file");
        emit fileOpeningError(text);
        finish(Result::OpeningError, text);
        return;
    }
    // Qt replaces the XXXXXX with unique characters. Using the target folder lets the later rename
    // stay within one file system.
    m_pFile = new QTemporaryFile(m_folder.filePath(m_fileName + QStringLiteral(".XXXXXX.part")));
    if (!m_pFile->open()) {
        // The error text is read before `discardFile` deletes the object that holds it; the write
        // failure below keeps the same order.
        const QString text = QStringLiteral("Cannot create the download file: ") + m_pFile->errorString();
        discardFile();
        emit fileOpeningError(text);
        finish(Result::OpeningError, text);
        return;
    }

    // Send the request.
    send(m_url);
    emit fileDownloadStarted();
}

void DownloadFileHandler::send(const QUrl& url)
{
    m_reply = m_manager.get(zu::makeFetchRequest(url));
    connect(m_reply, &QNetworkReply::finished, this, &DownloadFileHandler::downloadFinished);
    connect(m_reply, &QNetworkReply::readyRead, this, &DownloadFileHandler::downloadReadyRead);
}

void DownloadFileHandler::downloadReadyRead()
{
    if (!m_reply || !m_pFile)
        return;
    const QByteArray bytes = m_reply->readAll();
    // The bytes are read before this test so that unwanted ones are still drained. A redirect's
    // body must reach neither file nor hash, or the checksum of the real file would fail.
    if (bytes.isEmpty() || m_writeFailed || zu::isRedirect(m_reply))
        return;
    m_hash.addData(bytes);
    if (m_pFile->write(bytes) != bytes.size()) {
        // Set before `abort()`, which can run `downloadFinished` within this call; the flag makes
        // it report a write error instead of a cancelled transfer. Nothing here may use the reply
        // or file after the abort.
        m_writeFailed = true;
        m_reply->abort();
    }
}

void DownloadFileHandler::downloadFinished()
{
    if (!m_reply)
        return;
    // Collects bytes still buffered in the reply, so it must run while `m_reply` is set.
    downloadReadyRead();
    QNetworkReply* reply = m_reply;
    m_reply = nullptr;
    // Deletion is deferred because this slot runs inside a signal of that same reply.
    reply->deleteLater();

    // A redirect is followed when the rules allow it; nothing of its body was kept.
    if (!m_writeFailed && reply->error() == QNetworkReply::NoError && zu::isRedirect(reply)) {
        QString refusal;
        const QUrl target = zu::redirectTarget(reply, m_url, refusal);
        // Redirects up to and including the limit are followed; the next one fails. The run stays
        // in the Running state while the new request is under way.
        if (!target.isEmpty() && ++m_redirects <= zu::FETCH_MAX_REDIRECTS) {
            send(target);
            return;
        }
        const QString text =
            QStringLiteral("Download failed: ") + (target.isEmpty() ? refusal : QStringLiteral("Too many redirects"));
        discardFile();
        emit fileDownloadError(text);
        finish(Result::NetworkError, text);
        return;
    }

    // Anything short of a complete answer, written in full, is thrown away.
    if (m_writeFailed || !m_pFile->flush()) {
        const QString text = QStringLiteral("Cannot write the download file: ") + m_pFile->errorString();
        discardFile();
        emit fileDownloadError(text);
        finish(Result::WriteError, text);
        return;
    }
    const QString failure = zu::fetchFailure(reply);
    if (!failure.isEmpty()) {
        const QString text = QStringLiteral("Download failed: ") + failure;
        discardFile();
        emit fileDownloadError(text);
        finish(Result::NetworkError, text);
        return;
    }

    // Check the bytes against the published checksum.
    if (m_hash.result().toHex() != m_expected) {
        const QString text =
            QStringLiteral("Download failed: the file does not match its SHA-256 checksum and was deleted");
        discardFile();
        emit fileDownloadError(text);
        finish(Result::ChecksumMismatch, text);
        return;
    }

    // Keep it under a free name.
    if (!keepFile()) {
        const QString text = QStringLiteral("Cannot keep the download file in ") + m_folder.path();
        discardFile();
        emit fileDownloadError(text);
        finish(Result::WriteError, text);
        return;
    }
    finish(Result::Downloaded, QString::fromLatin1(DOWNLOADED_TEXT));
}

bool DownloadFileHandler::keepFile()
{
    // Temporary files are created for their owner alone; the kept file becomes readable by group
    // and others.
    m_pFile->setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup |
                            QFileDevice::ReadOther);
    // The rename never replaces an existing file: when another one took the free name in
    // between, the next free name is tried.
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QString path = m_folder.filePath(freeFileName(m_folder, m_fileName));
        if (m_pFile->rename(path)) {
            // The object now names the kept file: it must not remove it.
            m_pFile->setAutoRemove(false);
            m_pFile->close();
            m_filePath = path;
            delete m_pFile;
            m_pFile = nullptr;
            return true;
        }
        // A failed rename with no file at that path is not a name clash, so another name would not
        // help.
        if (!QFileInfo::exists(path))
            return false;
    }
    return false;
}

// Does nothing without a file. The name is empty when the file was never opened, and then there is
// nothing on disk to remove.
void DownloadFileHandler::discardFile()
{
    if (!m_pFile)
        return;
    if (!m_pFile->fileName().isEmpty())
        m_pFile->remove();
    delete m_pFile;
    m_pFile = nullptr;
}

// The result is stored before the signal, so a connected slot sees the final state and may start a
// new run. The error signals are emitted earlier, while the state is still Running.
void DownloadFileHandler::finish(Result result, const QString& text)
{
    m_result = result;
    m_resultText = text;
    if (mylb::MyApplBase* appl = mylb::MyApplBase::_current) {
        const QByteArray utf8 = text.toUtf8();
        if (result == Result::Downloaded)
            appl->message(utf8.constData(), nullptr);
        else
            appl->warning(utf8.constData(), nullptr);
    }
    emit fileDownloadFinished();
}
