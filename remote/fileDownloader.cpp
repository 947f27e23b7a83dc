/*
 * Downloads one URL into memory and reports the outcome through downloaded(), with status()
 * telling success from failure. fetch() resets the state and checks the address, send() issues one
 * GET, and fileDownloaded() takes each finished reply and either follows a redirect with another
 * send(), fails or stores the body. m_reply marks the request in progress: while it is set,
 * fetch() does nothing, and other replies are ignored.
 */
#include "remote/fileDownloader.h"

#include <QNetworkReply>

#include "remote/webFetch.h"

namespace {
const char* const TOO_LARGE_PROPERTY = "zuvelTooLarge";
}

FileDownloader::FileDownloader(QUrl url, QObject* parent) : QObject(parent), m_url(std::move(url))
{
    connect(&m_WebCtrl, &QNetworkAccessManager::finished, this, &FileDownloader::fileDownloaded);
    fetch();
}

FileDownloader::~FileDownloader()
{
    // The manager deletes its replies with it; none may report back into a dying object.
    m_WebCtrl.disconnect(this);
    if (m_reply)
        m_reply->abort();
}

void FileDownloader::fetch()
{
    if (m_reply || m_status == Status::Finished)
        return;
    m_DownloadedData.clear();
    m_errorText.clear();
    m_redirects = 0;
    if (!zu::isFetchAllowed(m_url)) {
        m_status = Status::Failed;
        m_errorText = QStringLiteral("Request refused: ") + zu::refusedText(m_url);
        // Heard after the caller has connected, like any other end of a fetch.
        QMetaObject::invokeMethod(
            this, [this]() { emit downloaded(); }, Qt::QueuedConnection);
        return;
    }
    m_status = Status::Running;
    send(m_url);
}

void FileDownloader::send(const QUrl& url)
{
    m_reply = m_WebCtrl.get(zu::makeFetchRequest(url));
    QNetworkReply* reply = m_reply;
    connect(reply, &QNetworkReply::downloadProgress, this, [reply](qint64 received, qint64 total) {
        if (received > MAX_BYTES || total > MAX_BYTES) {
            // The mark must come before abort(), which emits finished at once and so runs
            // fileDownloaded(), where the mark is read. An unknown total is -1, so then only the
            // received count can trip the limit.
            reply->setProperty(TOO_LARGE_PROPERTY, true);
            reply->abort();
        }
    });
}

void FileDownloader::fileDownloaded(QNetworkReply* reply)
{
    reply->deleteLater();
    if (reply != m_reply)
        return;
    // Cleared before any outcome is signalled, so that a slot of downloaded() may call fetch()
    // again after a failure.
    m_reply = nullptr;
    if (reply->property(TOO_LARGE_PROPERTY).toBool()) {
        fail(QStringLiteral("The file is larger than %1 bytes").arg(MAX_BYTES));
        return;
    }
    if (reply->error() == QNetworkReply::NoError && zu::isRedirect(reply)) {
        QString refusal;
        const QUrl target = zu::redirectTarget(reply, m_url, refusal);
        if (target.isEmpty()) {
            // The count runs across all hops, as only fetch() resets it.
            fail(refusal);
        } else if (++m_redirects > zu::FETCH_MAX_REDIRECTS) {
            fail(QStringLiteral("Too many redirects"));
        } else {
            send(target);
        }
        return;
    }
    const QString failure = zu::fetchFailure(reply);
    if (!failure.isEmpty()) {
        fail(failure);
        return;
    }
    m_DownloadedData = reply->readAll();
    m_status = Status::Finished;
    emit downloaded();
}

void FileDownloader::fail(const QString& text)
{
    m_DownloadedData.clear();
    m_status = Status::Failed;
    m_errorText = text;
    emit downloaded();
}
