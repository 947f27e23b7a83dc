/*
 * Answers two separate questions about a path, each from what the file system or Qt's compiled-in
 * resources report at that moment. The two checks share no state and neither calls the other, so a
 * caller that needs both the place and the size settled has to ask both.
 */
#include "base/fileChecks.h"

#include <QDir>
#include <QFileInfo>
#include <QString>

namespace mylb {

namespace {

QString qs(const std::string& text) { return QString::fromUtf8(text.c_str()); }

}  // namespace

bool regularFileOfSize(const std::string& path, long long maxBytes, std::string& why)
{
    const QFileInfo info(qs(path));
    if (path.empty() || !info.exists()) {
        why = "there is no such file";
        return false;
    }
    // A link is followed: what counts is what it leads to.
    if (!info.isFile()) {
        why = info.isDir() ? "it is a folder" : "it is a device or another special file";
        return false;
    }
    // The limit itself is allowed: with 100 as maxBytes, 100 bytes pass and 101 do not.
    if (info.size() > maxBytes) {
        why = "it holds " + std::to_string(info.size()) + " bytes, more than the " + std::to_string(maxBytes) +
              " it may have";
        return false;
    }
    return true;
}

bool liesIn(const std::string& path, const std::string& folder)
{
    // Qt marks compiled-in resources with a leading colon. Such paths have no links to resolve, so
    // cleaning the text is enough for them.
    const bool compiledIn = path.rfind(":", 0) == 0;
    if (path.empty() || compiledIn != (folder.rfind(":", 0) == 0))
        return false;
    QString f;
    QString p;
    if (compiledIn) {
        f = QDir::cleanPath(qs(folder));
        p = QDir::cleanPath(qs(path));
    } else {
        // Both resolved, links and ".." included, so that no name leads out of the folder.
        f = QFileInfo(qs(folder.empty() ? std::string(".") : folder)).canonicalFilePath();
        const QFileInfo file(qs(path));
        // canonicalFilePath gives an empty text for a missing file, so its folder is resolved
        // instead and the name is put back below.
        p = file.exists() ? file.canonicalFilePath() : QFileInfo(file.absolutePath()).canonicalFilePath();
        if (!file.exists() && !p.isEmpty())
            p += QLatin1Char('/') + file.fileName();
    }
    if (f.isEmpty() || p.isEmpty())
        return false;
    // The closing slash keeps "/data/settings/a" out of "/data/set". It also means that a folder
    // does not lie in itself.
    return p.startsWith(f.endsWith(QLatin1Char('/')) ? f : f + QLatin1Char('/'));
}

}  // namespace mylb
