#include "remote/webAddresses.h"

#include <QString>

#include "base/myApplBase.h"
#include "base/myINIFile.h"

namespace zu {

const char* const KEY_PAD_URL = "pad_url";
const char* const KEY_INSTALLER_URL = "installer_url";
const char* const KEY_UPDATE_CHECK_AT_START = "check_updates_at_start";

const char* const DEFAULT_PAD_URL = "https://zuvel.example.org/zuvel/zuvel_pad.xml";
const char* const DEFAULT_INSTALLER_URL = "https://zuvel.example.org/zuvel/download/Zuvel.zip";

namespace {

QUrl addressSetting(const char* key, const char* fallback)
{
    const std::string& value = mylb::g_serviceBase.getValue(mylb::MyApplBase::SEC_APP, key);
    return QUrl(QString::fromUtf8(value.empty() ? fallback : value.c_str()));
}

}  // namespace

QUrl padFileUrl() { return addressSetting(KEY_PAD_URL, DEFAULT_PAD_URL); }

QUrl installerUrl() { return addressSetting(KEY_INSTALLER_URL, DEFAULT_INSTALLER_URL); }

bool updateCheckAtStart()
{
    const QString value =
        QString::fromUtf8(mylb::g_serviceBase.getValue(mylb::MyApplBase::SEC_APP, KEY_UPDATE_CHECK_AT_START).c_str())
            .trimmed()
            .toLower();
    return value == QLatin1String("yes") || value == QLatin1String("1") || value == QLatin1String("true");
}

}  // namespace zu
