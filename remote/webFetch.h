// The rules every download of the program follows: https only (plain http only to the
// loopback address 127.0.0.1); redirects are followed by the caller, one at a time, only to
// addresses that pass the same rule and never from https down to http, at most
// FETCH_MAX_REDIRECTS of them; a transfer that stalls is given up.
#pragma once

#include <QNetworkRequest>
#include <QString>
#include <QUrl>

class QNetworkReply;

namespace zu {

constexpr int FETCH_MAX_REDIRECTS = 5;
// A transfer that receives nothing for this long is given up.
constexpr int FETCH_STALL_TIMEOUT_MS = 30000;

// True for an https address with a host, or an http address of host 127.0.0.1.
bool isFetchAllowed(const QUrl& url);

// True when a fetch that started at `first` may follow a redirect to `target`: the target
// passes isFetchAllowed and does not leave https for http.
bool isRedirectAllowed(const QUrl& first, const QUrl& target);

// A GET request that leaves redirects to the caller.
QNetworkRequest makeFetchRequest(const QUrl& url);

// True when the reply is a redirect answer (301, 302, 303, 307, 308). Its body means nothing.
bool isRedirect(QNetworkReply* reply);

// The target of a finished redirect reply, resolved against the reply's address, when the
// rules allow it for a fetch that started at `first`; else an empty address and `refusal`
// tells why.
QUrl redirectTarget(QNetworkReply* reply, const QUrl& first, QString& refusal);

// Why a finished reply failed, or an empty text when it brought a complete 2xx answer.
QString fetchFailure(QNetworkReply* reply);

// The text of a refused address.
QString refusedText(const QUrl& url);

}  // namespace zu
