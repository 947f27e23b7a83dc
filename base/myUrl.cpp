/*
 * Passes web addresses to one replaceable handler. The text form of openUrl parses its input and
 * calls the QUrl form, which checks isWebUrl before the handler sees the address; openWebPage adds
 * a message when that fails. s_handler is shared, so functions read or replace it only while
 * holding s_lock.
 */
#include "base/myUrl.h"

#include <QDesktopServices>

#include "base/myApplBase.h"

#include <mutex>

namespace mylb {

namespace {

bool defaultOpen(const QUrl& url) { return QDesktopServices::openUrl(url); }

std::mutex s_lock;
UrlHandler s_handler = defaultOpen;

}  // namespace

bool isWebUrl(const QUrl& url)
{
    if (!url.isValid() || url.host().isEmpty())
        return false;
    const QString scheme = url.scheme().toLower();
    return scheme == QLatin1String("http") || scheme == QLatin1String("https");
}

bool openUrl(const QUrl& url)
{
    if (!isWebUrl(url))
        return false;
    UrlHandler handler;
    {
        // The handler is copied under the lock but called after it is released, so a slow handler
        // holds up no other caller and one that calls setOpenUrlHandler does not deadlock.
        std::lock_guard<std::mutex> guard(s_lock);
        handler = s_handler;
    }
    return handler(url);
}

bool openUrl(const QString& text)
{
    const QString trimmed = text.trimmed();
    // fromUserInput turns a bare path into a file address; only web addresses pass below,
    // but a text starting like a path is never taken for a host name either.
    if (trimmed.isEmpty() || trimmed.startsWith(QLatin1Char('/')) || trimmed.startsWith(QLatin1Char('.')) ||
        trimmed.startsWith(QLatin1Char('~')))
        return false;
    return openUrl(QUrl::fromUserInput(trimmed));
}

bool openWebPage(const QUrl& url)
{
    if (openUrl(url))
        return true;
    MyApplBase* appl = MyApplBase::_current;
    // Without an application base no message can be shown, and the result alone reports the
    // failure.
    if (!appl)
        return false;
    const QString address = url.toDisplayString();
    const QString text =
        isWebUrl(url) ? QStringLiteral("No web browser could be opened for this page. Its address is:\n%1").arg(address)
                      : QStringLiteral("This address cannot be opened: %1").arg(address);
    appl->message(text.toUtf8().constData(), "Zuvel");
    return false;
}

UrlHandler setOpenUrlHandler(UrlHandler handler)
{
    std::lock_guard<std::mutex> guard(s_lock);
    UrlHandler previous = s_handler;
    // Calling an empty std::function throws, so the default takes its place.
    s_handler = handler ? std::move(handler) : UrlHandler(defaultOpen);
    return previous;
}

}  // namespace mylb
