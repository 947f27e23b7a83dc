/*
 * Builds the addresses the program requests, from the settings and built-in defaults. Plain
 * addresses come straight from addressSetting, while the two search addresses pass through
 * withPhrase, which appends a path and the encoded phrase to a host. Settings are looked up at
 * each call and nothing is kept here between calls.
 */
#include "remote/webAddresses.h"

#include <QString>

#include "base/myApplBase.h"
#include "base/myINIFile.h"
#include "engine/webLinks.h"

namespace zu {

const char* const KEY_PAD_URL = "pad_url";
const char* const KEY_INSTALLER_URL = "installer_url";
const char* const KEY_UPDATE_CHECK_AT_START = "check_updates_at_start";
const char* const KEY_SUGGEST_URL = "suggest_url";

const char* const DEFAULT_PAD_URL = "https://zuvel.example.org/zuvel/zuvel_pad.xml";
const char* const DEFAULT_INSTALLER_URL = "https://zuvel.example.org/zuvel/download/Zuvel.zip";
const char* const DEFAULT_SUGGEST_URL = "https://suggestqueries.google.com/";

namespace {

QUrl addressSetting(const char* key, const char* fallback)
{
    const std::string& value = mylb::g_serviceBase.getValue(mylb::MyApplBase::SEC_APP, key);
    return QUrl(QString::fromUtf8(value.empty() ? fallback : value.c_str()));
}

// The host followed by a path and a query whose last value is the encoded phrase.
QUrl withPhrase(QString host, const char* pathAndKeys, const QString& phrase)
{
    // A host set without its final slash still works, because the path text that follows has no
    // leading one.
    if (!host.endsWith('/'))
        host += '/';
    // Encoding the phrase keeps it a single query value: "a&b c" becomes "a%26b%20c", so its &
    // cannot begin another parameter.
    const QString text = host + QLatin1String(pathAndKeys) + QString::fromLatin1(QUrl::toPercentEncoding(phrase));
    // StrictMode yields an invalid QUrl for malformed text instead of repairing it.
    return QUrl(text, QUrl::StrictMode);
}

}  // namespace

QUrl suggestionUrl(const QString& phrase)
{
    return withPhrase(addressSetting(KEY_SUGGEST_URL, DEFAULT_SUGGEST_URL).toString(),
                      "complete/search?output=toolbar&q=", phrase);
}

QUrl searchResultUrl(const QString& phrase)
{
    return withPhrase(QString::fromUtf8(urlForWebSearch()), "search?q=", phrase);
}

QUrl padFileUrl() { return addressSetting(KEY_PAD_URL, DEFAULT_PAD_URL); }

QUrl installerUrl() { return addressSetting(KEY_INSTALLER_URL, DEFAULT_INSTALLER_URL); }

bool updateCheckAtStart()
{
    const QString value =
        QString::fromUtf8(mylb::g_serviceBase.getValue(mylb::MyApplBase::SEC_APP, KEY_UPDATE_CHECK_AT_START).c_str())
            .trimmed()
            .toLower();
    // After trimming and lowering, " Yes " counts as yes; an empty or unknown value means no.
    return value == QLatin1String("yes") || value == QLatin1String("1") || value == QLatin1String("true");
}

}  // namespace zu
