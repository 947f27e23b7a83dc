/*
 * Makes the decisions for a download whose caller drives the loop. The caller sends the request
 * from makeFetchRequest, asks isRedirect about the finished reply, and then takes the next address
 * from redirectTarget or judges the final answer with fetchFailure. No state is held here, so the
 * caller must keep the first address and count the redirects.
 */
#include "remote/webFetch.h"

#include <QNetworkReply>
#include <QVariant>

namespace zu {

namespace {

bool isHttps(const QUrl& url) { return url.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0; }

int statusOf(QNetworkReply* reply)
{
    // The attribute is missing when no HTTP answer came, for example after a failed connection; 0
    // stands for that.
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    return status.isValid() ? status.toInt() : 0;
}

}  // namespace

bool isFetchAllowed(const QUrl& url)
{
    if (!url.isValid() || url.host().isEmpty())
        return false;
    if (isHttps(url))
        return true;
    return url.scheme().compare(QLatin1String("http"), Qt::CaseInsensitive) == 0 &&
           url.host() == QLatin1String("127.0.0.1");
}

bool isRedirectAllowed(const QUrl& first, const QUrl& target)
{
    return isFetchAllowed(target) && !(isHttps(first) && !isHttps(target));
}

QNetworkRequest makeFetchRequest(const QUrl& url)
{
    QNetworkRequest request(url);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    request.setTransferTimeout(FETCH_STALL_TIMEOUT_MS);
    return request;
}

bool isRedirect(QNetworkReply* reply)
{
    switch (statusOf(reply)) {
    case 301:
    case 302:
    case 303:
    case 307:
    case 308:
        return true;
    default:
        return false;
    }
}

QUrl redirectTarget(QNetworkReply* reply, const QUrl& first, QString& refusal)
{
    const QUrl location = reply->attribute(QNetworkRequest::RedirectionTargetAttribute).toUrl();
    if (location.isEmpty()) {
        refusal = QStringLiteral("Redirect without a target");
        return QUrl();
    }
    // A Location may be relative: "y.xml" answered for "/a/x.xml" becomes "/a/y.xml". The rule
    // needs the resolved address, since a relative one has no scheme or host.
    const QUrl target = reply->url().resolved(location);
    if (!isRedirectAllowed(first, target)) {
        refusal = QStringLiteral("Redirect refused: ") + refusedText(target);
        return QUrl();
    }
    return target;
}

QString fetchFailure(QNetworkReply* reply)
{
    if (reply->error() != QNetworkReply::NoError)
        return reply->errorString();
    const int status = statusOf(reply);
    // Status 0 passes, as there is no code to judge. A 302 would be reported as a failure here, so
    // isRedirect has to be asked first.
    if (status != 0 && (status < 200 || status > 299))
        return QStringLiteral("The server answered %1 %2")
            .arg(status)
            .arg(reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString());
    return QString();
}

QString refusedText(const QUrl& url)
{
    return QStringLiteral("only https addresses are fetched, not ") + url.toDisplayString();
}

}  // namespace zu
