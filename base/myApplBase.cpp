/*
 * Sets up an application's folders and settings and serves the paths and texts built from them. A
 * derived class fills in names, calls init once, and calls setDefaultsFolder, which reads the
 * settings file and then derives every folder still empty from the main one. The path builders,
 * decode and about work from the fields these steps leave behind, so they give useful results only
 * afterwards. Virtual hooks run at fixed points in between, where a derived class can adjust the
 * fields.
 */
#include "base/myApplBase.h"

#include <QStandardPaths>

#include <cassert>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sys/stat.h>

#include "base/Logger.h"
#include "base/myDate.h"
#include "base/myGrid.h"
#include "base/myINIFile.h"
#include "base/myString.h"

namespace mylb {

const char* const MyApplBase::SEC_APP = "application";
const char* const MyApplBase::KEY_FOLDER = "folder";
const char* const MyApplBase::KEY_INI_FOLDER = "ini_folder";

MyApplBase* MyApplBase::_current = nullptr;
MyApplBase::NoteSink MyApplBase::s_noteSink = nullptr;

namespace {
const int REPLACE_PASSES = 100;
const char* const MAKER_SITE = "https://pellworth.example/";

// All path builders share this one buffer per thread, so two results cannot be held side by side:
// copy the first before asking for the second.
thread_local char t_path[MyApplBase::PATH_SIZE];

// The leading integer of a version part, as atoi reads it, clamped to the int range.
int versionPart(const std::string& part)
{
    // A part without leading digits counts as 0, and trailing letters are dropped: "3b" gives 3.
    // The clamp matters where long is wider than int.
    const long value = std::strtol(part.c_str(), nullptr, 10);
    if (value > INT_MAX)
        return INT_MAX;
    if (value < INT_MIN)
        return INT_MIN;
    return static_cast<int>(value);
}

// Splits "a.b.c" as setVersion does: first part major, second minor, every further part
// patch (the last one stays). Returns the last number parsed.
int parseVersion(const char* text, int& major, int& minor, int& patch)
{
    int index = 0;
    int value = 0;
    std::string part;
    auto store = [&]() {
        value = versionPart(part);
        if (index == 0)
            major = value;
        else if (index == 1)
            minor = value;
        else
            patch = value;
        ++index;
        part.clear();
    };
    for (const char* c = text ? text : ""; *c; ++c) {
        if (*c == '.')
            store();
        else
            part += *c;
    }
    // The last part has no dot after it. For a null or empty text this is the only store, and it
    // sets major to 0.
    store();
    return value;
}

bool startsWithYes(const std::string& value) { return !value.empty() && (value[0] == 'y' || value[0] == 'Y'); }
}  // namespace

bool createFolder(const std::string& path)
{
    if (path.empty())
        return false;
    if (isFolder(path.c_str()))
        return true;
    // Create each missing level; 0755 is narrowed further by the umask.
    for (std::string::size_type at = path.find('/', 1);; at = path.find('/', at + 1)) {
        // For "/a/b/c" the levels are "/a", "/a/b" and, once no slash is left, the whole path. The
        // search starts at 1 so that the leading slash does not make an empty level.
        const std::string level = path.substr(0, at);
        // The result of mkdir is not looked at: the test at the end decides, so a folder that
        // another process creates in the meantime counts as success.
        if (!level.empty() && !isFolder(level.c_str()))
            ::mkdir(level.c_str(), 0755);
        if (at == std::string::npos)
            break;
    }
    return isFolder(path.c_str());
}

void getDownloadFolder(std::string& out)
{
    out = QStandardPaths::writableLocation(QStandardPaths::DownloadLocation).toUtf8().toStdString();
}

MyApplBase::MyApplBase() : m_webHome(MAKER_SITE), m_webSite(MAKER_SITE)
{
    // Only one application object may exist at a time; everything that reaches it through _current
    // relies on that.
    assert(_current == 0);
    _current = this;
    MyDate::setFirstMonthIndex(0);
}

MyApplBase::~MyApplBase()
{
    if (_current == this)
        _current = nullptr;
}

void MyApplBase::init()
{
    if (m_initialized)
        return;
    MyDate::init();
    MyStyle::init();
    createDateMessages();
    onInit();
    // Set last, so m_initialized is still false while onInit runs. An override must not call init
    // again, or it would recurse.
    m_initialized = true;
}

int MyApplBase::setVersion(const char* text) { return parseVersion(text, m_verMajor, m_verMinor, m_verPatch); }

void MyApplBase::setIntsallDate(int year, int month, int day)
{
    m_installYear = year;
    m_installMonth = month;
    m_installDay = day;
}

std::string MyApplBase::getInstallDate() const
{
    return std::string(getMonthFullName(m_installMonth)) + " " + std::to_string(m_installDay) + ", " +
           std::to_string(m_installYear);
}

char* MyApplBase::getInstallDate(char* buffer, std::size_t size) const
{
    // A longer date is cut to size - 1 characters and still terminated. A null buffer is handed
    // back untouched.
    if (buffer && size > 0)
        std::snprintf(buffer, size, "%s", getInstallDate().c_str());
    return buffer;
}

void MyApplBase::setInstallForExec(const char* path)
{
    const std::string text(path ? path : "");
    const std::string::size_type slash = text.rfind('/');
    // "/opt/app/run" gives "/opt/app", without a closing slash.
    if (slash != std::string::npos)
        m_installFolder = text.substr(0, slash);
    else
        m_installFolder = text.substr(0, text.find('.'));
}

void MyApplBase::setDefaultsFolder()
{
    // Runs first because an override can still set m_defaultsFolder and m_iniFileName here, which
    // the next two steps use.
    onBeforeFolders();
    createFolder(m_defaultsFolder);
    // The result is not needed: without a settings file the fields stay as they are and the
    // defaults below fill the empty ones.
    readConfiguration();

    // The main folder must be settled before the resource and log folders, which are joined to it.
    if (m_folder.empty())
        m_folder = m_defaultsFolder;
    createFolder(m_folder);

    std::string joined;
    if (m_resourceFolder.empty())
        m_resourceFolder = getPathForFolderName(joined, m_folder, "resource");
    createFolder(m_resourceFolder);

    // The logger is pointed to a folder only when none was set before. It must exist by now, since
    // pMe is used without a null test.
    if (m_logFolder.empty()) {
        assert(Logger::isReady());
        m_logFolder = getPathForFolderName(joined, m_folder, "log");
        Logger::pMe->setFolder(m_logFolder, "log.txt");
    }
    createFolder(m_logFolder);

    if (m_messagesFile.empty())
        m_messagesFile = m_resourceFolder + "/" + "strings.xml";
}

bool MyApplBase::readConfiguration()
{
    if (m_iniFileName.empty())
        return false;
    std::string path;
    getPathForFolderName(path, m_defaultsFolder, m_iniFileName);
    // Until the file is known to exist nothing is changed, so a false result leaves every field as
    // it was.
    struct stat st;
    if (::stat(path.c_str(), &st) != 0)
        return false;
    m_iniFilePath = path;
    g_serviceBase.readConfig(path.c_str());

    const std::string& folder = g_serviceBase.getValue(SEC_APP, KEY_FOLDER);
    // Taken even when empty: a settings file without this key clears a folder set earlier, and
    // setDefaultsFolder then falls back to the defaults folder.
    m_folder = folder;
    if (!m_folder.empty())
        createFolder(m_folder);

    m_iniFolder = g_serviceBase.getValue(SEC_APP, KEY_INI_FOLDER);
    if (m_iniFolder.empty())
        m_iniFolder = m_folder;

    const std::string& dateFormat = g_serviceBase.getValue(SEC_APP, "dateformat");
    // From here on an empty value means "not given" and the present one stays. A new format goes
    // to MyDate as well, so that both agree.
    if (!dateFormat.empty()) {
        m_dateFormat = dateFormat;
        MyDate::setDefaultFormat(m_dateFormat);
    }
    const std::string& webHome = g_serviceBase.getValue(SEC_APP, "webhome");
    if (!webHome.empty())
        m_webHome = webHome;
    const std::string& messages = g_serviceBase.getValue(SEC_APP, "messages");
    if (!messages.empty())
        m_messagesFile = messages;
    // The setting can only switch m_dev on; a "no" does not undo a value set in code.
    if (startsWithYes(g_serviceBase.getValue(SEC_APP, "dev")))
        m_dev = true;

    // Called after all values are stored, so that an override sees them and has the last word.
    onConfigurationRead();
    return true;
}

char* MyApplBase::buildPath(const std::string& folder, const char* name, const char* suffix) const
{
    const int n =
        std::snprintf(t_path, sizeof(t_path), "%s/%s%s", folder.c_str(), name ? name : "", suffix ? suffix : "");
    // snprintf returns the length the whole path needs. 2047 characters and the closing zero just
    // fit in 2048 bytes; a length of 2048 is already cut. An empty folder is refused too, since
    // "/name" would point to the root.
    if (n < 0 || static_cast<std::size_t>(n) >= sizeof(t_path) || folder.empty()) {
        // A cut path could name another file; hand back none at all.
        t_path[0] = '\0';
    }
    return t_path;
}

char* MyApplBase::getResourceFile(const char* name, const char* suffix) const
{
    return buildPath(m_resourceFolder, name, suffix);
}

char* MyApplBase::getConfigFile(const char* name, const char* suffix) const
{
    return buildPath(m_defaultsFolder, name, suffix);
}

char* MyApplBase::getLogFile(const char* name, const char* suffix) const
{
    return buildPath(m_logFolder, name ? name : "log.txt", suffix);
}

std::string& MyApplBase::getPathForINIFile(const std::string& name, std::string& out)
{
    // Created on demand, so the caller can write the file straight away.
    createFolder(m_iniFolder);
    return getPathForFolderName(out, m_iniFolder, name);
}

void MyApplBase::decode(char* line, std::size_t size)
{
    // Each token is looked for in the line as the earlier steps left it, so a name that itself
    // contains "{$author}" gets that filled in as well. onDecode comes last and sees the result.
    replace(line, size, "{$app_name}", m_name.c_str(), REPLACE_PASSES);
    replace(line, size, "{$app_short_name}", (m_shortName.empty() ? m_name : m_shortName).c_str(), REPLACE_PASSES);
    replace(line, size, "{$author}", m_author.c_str(), REPLACE_PASSES);
    replace(line, size, "{$resource_name}", m_resourceFolder.c_str(), REPLACE_PASSES);
    onDecode(line, size);
}

void MyApplBase::onError(const char* text) const
{
    // Without a logger the text is dropped.
    if (Logger* log = Logger::pMe) {
        log->write("Error:", nullptr);
        log->write(text ? text : "", nullptr);
    }
}

void MyApplBase::about(std::stringstream& out, int plain)
{
    const char* month = getMonthFullName(m_installMonth);
    // 0 asks for the form with markup, any other value for plain lines.
    if (plain == 0) {
        out << "(h1)"
            << "About " << m_name << "(/h1)"
            << "(p)"
            << "Version: " << m_verMajor << "." << m_verMinor << "." << m_verPatch << "(br)"
            << "Company: " << m_company << "(br)"
            << "Installed: " << month << " " << m_installDay << ", " << m_installYear;
    } else {
        out << "About " << m_name << "\n"
            << "Version: " << m_verMajor << "." << m_verMinor << "." << m_verPatch << "\n"
            << "Company: " << m_company << "\n"
            << "Installed: " << month << " " << m_installDay << ", " << m_installYear;
    }
}

bool MyApplBase::isExistUpdate(const std::string& version) const
{
    int major = 0, minor = 0, patch = 0;
    // Parts are compared as numbers, the first difference deciding: 1.10.0 is newer than 1.9.5.
    // Missing parts count as 0 here, and an equal version is no update.
    parseVersion(version.c_str(), major, minor, patch);
    if (major != m_verMajor)
        return major > m_verMajor;
    if (minor != m_verMinor)
        return minor > m_verMinor;
    return patch > m_verPatch;
}

// Defaults that let the base call these without asking whether they were overridden: the hooks do
// nothing, a question is answered with false, and an error goes to the log.
void MyApplBase::onDecode(char*, std::size_t) {}
void MyApplBase::error(const char* text) { onError(text); }
bool MyApplBase::ask(const char*, const char*) { return false; }
int MyApplBase::queryCode() { return 2; }
void MyApplBase::onInit() {}
int MyApplBase::onBeforeFolders() { return 0; }
void MyApplBase::onConfigurationRead() {}
void MyApplBase::onCustom() {}

void MyApplBase::setNoteSink(NoteSink sink) { s_noteSink = sink; }

void MyApplBase::note(const char* text, int code)
{
    if (s_noteSink)
        s_noteSink(text, code);
}

void MyApplBase::note(const char* a, const char* b, const char* c, const char* d)
{
    // A null among the last three parts is skipped together with its space: "a", null, "c", null
    // gives "a c".
    std::string joined = a ? a : "";
    for (const char* part : {b, c, d}) {
        if (part) {
            joined += ' ';
            joined += part;
        }
    }
    note(joined.c_str(), 5);
}

}  // namespace mylb
