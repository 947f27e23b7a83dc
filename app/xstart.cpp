#include "app/xstart.h"

#include <QCoreApplication>
#include <QDate>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QThread>

#include <sqlite3.h>

#include <cstdio>
#include <memory>
#include <string>

#include "app/xconfig.h"
#include "base/Logger.h"
#include "base/myMessages.h"
#include "base/myQTAppl.h"
#include "chat/aimlParser.h"
#include "chat/myTalkEngine.h"
#include "chat/myTalkRule.h"
#include "chat/myWord.h"
#include "engine/baseGame.h"
#include "engine/myEnv.h"
#include "engine/webLinks.h"
#include "engine/xbase.h"
#include "store/myQuote.h"
#include "store/zuDB.h"

namespace zu {

void nameApplication()
{
    QCoreApplication::setApplicationName("Zuvel");
    QCoreApplication::setOrganizationName("Pellworth");
    QCoreApplication::setOrganizationDomain("pellworth.example");
}

const char* const SETTINGS_FILE = "Zuvel.ini";
const char* const DATABASE_FILE = "x.db";

namespace {
const char* const BUNDLE_NAME = "Zuvel.app";
const char* const DEFAULT_TALK = ":/resources/talk.txt";
const char* const DEFAULT_WORDS = ":/resources/words.txt";
const std::string::size_type RELEASE_DATE_MAX = 79;

const char* const LOCK_FILE = "zuvel.lock";

// What start-up found that the person must be told, once the window shows.
std::string& startUpNotice()
{
    static std::string notice;
    return notice;
}

// The data folder's lock, held from start-up to the end of the program.
std::unique_ptr<QLockFile>& folderLock()
{
    static std::unique_ptr<QLockFile> lock;
    return lock;
}
QString& folderLockPath()
{
    static QString path;
    return path;
}

// Told once, from whatever thread wrote: through the window's message (which reaches the
// GUI thread) once there is one, else as a warning box on the GUI thread.
void tellStoreWriteFailure(std::string const& text)
{
    // Also for a script that runs the program: the run ends with code 3, and this says why.
    std::fprintf(stderr, "%s\n", text.c_str());
    if (mylb::Logger* log = mylb::Logger::pMe)
        log->write(text, mylb::Logger::eol);
    XBase* core = XBase::me();
    if (core && core->m_pEnv) {
        core->m_pEnv->message(text.c_str());
        return;
    }
    QCoreApplication* app = QCoreApplication::instance();
    mylb::MyApplBase* appl = mylb::MyApplBase::_current;
    if (appl && app && QThread::currentThread() == app->thread())
        appl->warning(text.c_str(), nullptr);
}

// Makes the database file with every table; false with the reason when it cannot be made
// whole, and then no part of it is left behind (it holds nothing yet).
bool createStoreFile(mylb::MyQTAppl& appl, const std::string& path, std::string& why)
{
    sqlite3* db = nullptr;
    const int rc = sqlite3_open(path.c_str(), &db);
    if (rc != SQLITE_OK)
        why = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    sqlite3_close(db);
    if (rc == SQLITE_OK && createAllTables(appl.m_dbVersion, &why))
        return true;
    QFile::remove(QString::fromStdString(path));
    QFile::remove(QString::fromStdString(path + "-journal"));
    return false;
}

// A store that could not be made or completed is not used at all this run, and the run
// counts as one whose store failed: its game stays in the move log for the next start.
void useNoStore(const std::string& why)
{
    setPathToDB("");
    getXDB()->forgetPath();
    noteStoreUnavailable(why);
}

std::string goOnWithoutStore(const std::string& path, const std::string& why, bool made)
{
    useNoStore(why);
    return "The database file " + path + (made ? " could not be made (" : " could not be completed (") + why +
           "). Zuvel goes on without it: games and results of this session are not stored; the game in progress "
           "is kept in the move log, which the next start offers.";
}

// The database file: created with every table when none exists or when it is empty; a file
// SQLite cannot read is set aside with the date, a new one made, and the person told.
// What the person must be told about it comes back (empty when nothing).
std::string prepareDatabase(mylb::MyQTAppl& appl)
{
    const std::string path = appl.getResourceFile(DATABASE_FILE, nullptr);
    setPathToDB(path.c_str());
    resetStoreWriteFailures();
    setStoreWriteFailureHandler(tellStoreWriteFailure);
    if (path.empty())
        return std::string();
    std::string why;
    switch (checkStoreFile(path, why)) {
    case StoreFile::Missing:
        if (!createStoreFile(appl, path, why))
            return goOnWithoutStore(path, why, true);
        return std::string();
    case StoreFile::Empty:
        if (!createStoreFile(appl, path, why))
            return goOnWithoutStore(path, why, true);
        break;
    case StoreFile::Damaged: {
        // A folder in the file's place holds no earlier games.
        const bool folder = QFileInfo(QString::fromStdString(path)).isDir();
        std::string moveWhy;
        const std::string aside = setStoreFileAside(path, moveWhy);
        if (aside.empty()) {
            setPathToDB("");
            return "The database file " + path + " cannot be read (" + why + ") and " + moveWhy +
                   ". Zuvel goes on without it: games and results of this session are not stored.";
        }
        std::string madeWhy;
        const bool made = createStoreFile(appl, path, madeWhy);
        if (!made)
            useNoStore(madeWhy);
        const std::string notMade = "; a new database could not be made (" + madeWhy +
                                    "), so games and results of this session are not stored.";
        if (folder)
            return "In place of the database file " + path + " there was a folder. It was set aside as " + aside +
                   (made ? " and a new, empty database was made." : notMade);
        return "The database file " + path + " could not be read (" + why + "). It was set aside as " + aside +
               (made ? " and a new, empty database was made in its place." : notMade) +
               " Your earlier games and results are in the file set aside.";
    }
    case StoreFile::Sound:
        // A store from before a table was added gets the missing ones.
        if (!createAllTables(appl.m_dbVersion, &why))
            return goOnWithoutStore(path, why, false);
        break;
    }
    mylb::MyTalkEngine::me.m_listFile = DEFAULT_TALK;
    mylb::MyWord::remember(DEFAULT_WORDS);
    return std::string();
}
}  // namespace

bool lockDataFolder(mylb::MyQTAppl& appl)
{
    std::unique_ptr<QLockFile>& held = folderLock();
    if (appl.m_folder.empty())
        return true;
    const QString path = QString::fromStdString(appl.m_folder) + QLatin1Char('/') + QLatin1String(LOCK_FILE);
    if (held && held->isLocked() && folderLockPath() == path)
        return true;  // a second start-up of this process on its own folder
    held.reset();
    auto lock = std::make_unique<QLockFile>(path);
    // Stale only when its program is gone (the lock names its process): never by age alone.
    lock->setStaleLockTime(0);
    if (lock->tryLock(0)) {
        held = std::move(lock);
        folderLockPath() = path;
        return true;
    }
    if (lock->error() == QLockFile::LockFailedError) {
        const std::string text = "Zuvel is already running with the data folder " + appl.m_folder +
                                 ". Use that window, or close it and start Zuvel again.";
        std::fprintf(stderr, "%s\n", text.c_str());
        appl.warning(text.c_str(), nullptr);
        return false;
    }
    // A folder where no lock can be made (read-only): the program still runs.
    return true;
}

void releaseDataFolder() { folderLock().reset(); }

void tellStartUpNotice(mylb::MyQTAppl& appl)
{
    const std::string notice = std::move(startUpNotice());
    startUpNotice().clear();
    if (!notice.empty())
        appl.warning(notice.c_str(), nullptr);
}

bool startUp(mylb::MyQTAppl& appl, const QString& programPath)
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
    // Before anything of the folder is read or written: another program may be using it.
    if (!lockDataFolder(appl))
        return false;
    appl.m_pDB = getXDB();
    appl.m_webHome = urlForAppl();
    appl.calculateDotsPerInch();
    const std::string storeNotice = prepareDatabase(appl);

    // The application's own keys; without a settings file their defaults still apply, so
    // the chat companion has its rule list and lexicon on a first run too.
    XConfigFile config;
    if (!appl.m_iniFilePath.empty())
        config.readFile(appl.m_iniFilePath.c_str());
    config.afterRead();

    if (appl.m_aiml.m_listFile.empty())
        appl.m_aiml.m_listFile = DEFAULT_TALK;
    // The chat rules' QUOTE takes its quotes from the store.
    mylb::setQuoteSource([](std::string& quote, std::string& author) {
        mylb::findQuote(quote, author, 0);
        return !quote.empty();
    });
    if (!appl.m_aiml.m_newInterpreter)
        appl.m_aiml.m_newInterpreter = [] { return new AIMLParser(false); };

    if (mylb::Logger* log = mylb::Logger::pMe)
        log->write("Start of " + appl.m_name + ", data folder " + appl.m_folder, "\n");
    if (!storeNotice.empty()) {
        if (mylb::Logger* log = mylb::Logger::pMe)
            log->write("Store: " + storeNotice, mylb::Logger::eol);
        std::fprintf(stderr, "%s\n", storeNotice.c_str());
    }
    startUpNotice() = storeNotice;

    appl.onStart();

    // Release date and version come from the message table.
    mylb::loadMessages();
    appl.m_releaseDate = std::string(mylb::getMessage(MSG_RELEASE_DATE)).substr(0, RELEASE_DATE_MAX);
    appl.setVersion(mylb::getMessage(MSG_VERSION));
    return true;
}

void startCore()
{
    for (int i = 0; i < BaseGame::m_totalGames; ++i)
        BaseGame::m_pGames[i]->loadFiles();
    if (XBase* core = XBase::me())
        core->start();
}

}  // namespace zu
