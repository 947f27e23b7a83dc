#include "engine/xstart.h"

#include <QDate>
#include <QDateTime>
#include <QFileInfo>

#include <string>

#include "base/Logger.h"
#include "base/myMessages.h"
#include "base/myQTAppl.h"
#include "engine/webLinks.h"
#include "engine/xconfig.h"

namespace zu {

const char* const SETTINGS_FILE = "Zuvel.ini";

namespace {
const char* const BUNDLE_NAME = "Zuvel.app";
const char* const DEFAULT_TALK = ":/resources/talk.txt";
const std::string::size_type RELEASE_DATE_MAX = 79;
}  // namespace

void startUp(mylb::MyQTAppl& appl, const QString& programPath)
{
    // Installation date: the program file's modification time as a UTC date.
    const QDate installed = QFileInfo(programPath).lastModified().toUTC().date();

    appl.init();
    if (installed.isValid())
        appl.setIntsallDate(installed.year(), installed.month() - 1, installed.day());

    const int bundle = programPath.indexOf(QLatin1String(BUNDLE_NAME));
    const QString install = bundle >= 0 ? programPath.left(bundle + int(qstrlen(BUNDLE_NAME))) : programPath;
    appl.setInstallForExec(install.toUtf8().constData());

    appl.m_iniFileName = SETTINGS_FILE;
    appl.setDefaultsFolder();
    appl.m_webHome = urlForAppl();
    appl.calculateDotsPerInch();

    // The application's own keys; without a settings file their defaults still apply.
    XConfigFile config;
    if (!appl.m_iniFilePath.empty())
        config.readFile(appl.m_iniFilePath.c_str());
    config.afterRead();

    if (appl.m_aiml.m_listFile.empty())
        appl.m_aiml.m_listFile = DEFAULT_TALK;

    if (mylb::Logger* log = mylb::Logger::pMe)
        log->write("Start of " + appl.m_name + ", data folder " + appl.m_folder, "\n");

    appl.onStart();

    // Release date and version come from the message table.
    mylb::loadMessages();
    appl.m_releaseDate = std::string(mylb::getMessage(MSG_RELEASE_DATE)).substr(0, RELEASE_DATE_MAX);
    appl.setVersion(mylb::getMessage(MSG_VERSION));
}

}  // namespace zu
