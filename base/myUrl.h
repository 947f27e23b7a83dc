// The one door to the desktop browser: every web address the program opens goes through
// openUrl, which accepts only http and https. Tests replace the opener with a recorder.
#pragma once

#include <QString>
#include <QUrl>

#include <functional>

namespace mylb {

// Hands an address to the desktop; true when it was accepted and opened.
using UrlHandler = std::function<bool(const QUrl&)>;

// True for a valid http or https address with a host.
bool isWebUrl(const QUrl& url);

// Opens a web address through the current handler (default QDesktopServices::openUrl).
// Anything but a valid http or https address is refused and returns false.
bool openUrl(const QUrl& url);
// The text as typed ("www.example.org" included, QUrl::fromUserInput reads it); a text that
// would name a local file is refused.
bool openUrl(const QString& text);

// A web page the person asked for: opened as openUrl does, and when no browser takes it the
// person is told so, with the address to copy (through the application base's message).
bool openWebPage(const QUrl& url);

// Replaces the handler; an empty one restores the default. Returns the previous handler.
UrlHandler setOpenUrlHandler(UrlHandler handler);

}  // namespace mylb
