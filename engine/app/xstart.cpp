#include "engine/app/xstart.h"

#include <QDate>
#include <QDateTime>
#include <QFileInfo>

#include <sqlite3.h>

#include <string>

#include "base/Logger.h"
#include "base/myMessages.h"
#include "base/myQTAppl.h"
#include "chat/aimlParser.h"
#include "chat/myTalkEngine.h"
#include "chat/myWord.h"
#include "engine/games/sokoban/sokoban.h"
#include "engine/webLinks.h"
#include "engine/xbase.h"
#include "engine/app/xconfig.h"
#include "store/zuDB.h"

namespace zu {

const char* const SETTINGS_FILE = "Zuvel.ini";
const char* const DATABASE_FILE = "x.db";

namespace {
const char* const BUNDLE_NAME = "Zuvel.app";
const char* const DEFAULT_TALK = ":/resources/talk.txt";
const char* const DEFAULT_WORDS = ":/resources/words.txt";
const std::string::size_type RELEASE_DATE_MAX = 79;

// The database file: an empty one is created with every table when none exists.
void prepareDatabase(mylb::MyQTAppl& appl)
{
    const std::string path = appl.getResourceFile(DATABASE_FILE, nullptr);
    setPathToDB(path.c_str());
    if (path.empty())
        return;
    if (!QFileInfo::exists(QString::fromStdString(path))) {
        sqlite3* db = nullptr;
        const int rc = sqlite3_open(path.c_str(), &db);
        sqlite3_close(db);
        if (rc == SQLITE_OK)
            createAllTables(appl.m_dbVersion);
        return;
    }
    mylb::MyTalkEngine::me.m_listFile = DEFAULT_TALK;
    mylb::MyWord::load(DEFAULT_WORDS);
}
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
    appl.m_pDB = getXDB();
    appl.m_webHome = urlForAppl();
    appl.calculateDotsPerInch();
    prepareDatabase(appl);

    // The application's own keys; without a settings file their defaults still apply, so
    // the chat companion has its rule list and lexicon on a first run too.
    XConfigFile config;
    if (!appl.m_iniFilePath.empty())
        config.readFile(appl.m_iniFilePath.c_str());
    config.afterRead();

    if (appl.m_aiml.m_listFile.empty())
        appl.m_aiml.m_listFile = DEFAULT_TALK;
    if (!appl.m_aiml.m_newInterpreter)
        appl.m_aiml.m_newInterpreter = [] { return new AIMLParser(false); };

    if (mylb::Logger* log = mylb::Logger::pMe)
        log->write("Start of " + appl.m_name + ", data folder " + appl.m_folder, "\n");

    appl.onStart();

    // Release date and version come from the message table.
    mylb::loadMessages();
    appl.m_releaseDate = std::string(mylb::getMessage(MSG_RELEASE_DATE)).substr(0, RELEASE_DATE_MAX);
    appl.setVersion(mylb::getMessage(MSG_VERSION));
}

void startCore()
{
    if (Sokoban::pMe)
        Sokoban::pMe->load();
    if (XBase* core = XBase::me())
        core->start();
}

}  // namespace zu
