/*
 * Turns a disk file or Qt resource into a series of prepared lines. Both readFile and readLine go
 * through prepareNext, which pulls raw text into m_line with readRaw, edits it in place and passes
 * it to onLine. m_line is the one shared buffer, so each successful read overwrites the previous
 * line. readRaw prefers m_device to m_fp, and release sets both to null before another file is
 * opened. A file opened with a "w" mode is held by m_save and committed in release.
 */
#include "base/myTextFile.h"

#include <QFile>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <sys/stat.h>

#include "base/Logger.h"
#include "base/myApplBase.h"
#include "base/mySaveFile.h"
#include "base/myString.h"

namespace mylb {

namespace {
const int REPLACE_PASSES = 100;

void logCannotOpen(const char* path)
{
    // Reported even while logging is off.
    if (Logger* log = Logger::pMe)
        log->printAlways("MyTextFile>Cannot open file: ", path, "\n");
}
}  // namespace

MyTextFile::MyTextFile() { m_line[0] = '\0'; }

// Calls release rather than close, because a virtual onClose called from here would no longer
// reach a derived class. A pending write is still committed.
MyTextFile::~MyTextFile() { release(); }

// An override that returns false ends the loop in readFile early, yet readFile still returns true.
bool MyTextFile::onLine(char*) { return true; }
void MyTextFile::onDecodeLine(char*) {}
void MyTextFile::onClose() {}

void MyTextFile::setFilePath(const char* path)
{
    m_filePath = path;
    m_fileFolder = getFolderForFilePath(m_filePath, true);
}

bool MyTextFile::readFile(const char* path)
{
    release();
    if (!path)
        path = "";
    m_lineNo = 0;
    if (path[0] == ':') {
        QFile resource(QString::fromUtf8(path));
        if (!resource.open(QIODevice::ReadOnly | QIODevice::Text)) {
            logCannotOpen(path);
            return false;
        }
        m_device = &resource;
        while (readLine()) {
        }
        onClose();
        // resource is local to this block, so the pointer must not outlive it.
        m_device = nullptr;
        return true;
    }
    setFilePath(path);
    m_fp = std::fopen(path, "r");
    struct stat st;
    if (m_fp && (::fstat(::fileno(m_fp), &st) != 0 || S_ISDIR(st.st_mode)))
        release();  // a folder opens, but holds no lines
    if (!m_fp) {
        logCannotOpen(path);
        return false;
    }
    while (readLine()) {
    }
    onClose();
    release();
    return true;
}

bool MyTextFile::open(const char* path, const char* mode)
{
    release();
    m_lineNo = 0;
    if (!path || !mode || path[0] == '\0')
        return false;
    setFilePath(path);
    if (mode[0] == 'w') {
        m_save.reset(new MySaveFile(m_filePath));
        m_fp = m_save->open(std::strchr(mode, '+') != nullptr);
        if (!m_fp)
            m_save.reset();
    } else {
        m_fp = std::fopen(path, mode);
    }
    return m_fp != nullptr;
}

bool MyTextFile::readRaw()
{
    if (m_device) {
        if (m_device->atEnd())
            return false;
        const QByteArray raw = m_device->readLine();
        if (raw.isEmpty())
            return false;
        const int n = std::min(raw.size(), RAW_LINE_MAX);
        std::memcpy(m_line, raw.constData(), n);
        m_line[n] = '\0';
        return true;
    }
    // fgets keeps the newline. A line of 1200 characters, newline included, arrives as pieces of
    // 511, 511 and 178, and m_lineNo counts each piece.
    if (m_fp)
        return std::fgets(m_line, RAW_LINE_MAX + 1, m_fp) != nullptr;
    return false;
}

void MyTextFile::substitute(const char* token, const char* value)
{
    replace(m_line, sizeof(m_line), token, value, REPLACE_PASSES);
}

MyTextFile::Step MyTextFile::prepareNext(bool& answer)
{
    answer = false;
    for (;;) {
        if (!readRaw())
            return Step::End;
        ++m_lineNo;
        if (!m_commentChars.empty()) {
            char* cut = std::strpbrk(m_line, m_commentChars.c_str());
            if (cut)
                *cut = '\0';
        }
        if (m_trim)
            trim(m_line);
        // With trimming off, a blank line still holds its newline and is not skipped.
        if (!(m_skipEmpty && m_line[0] == '\0'))
            break;
    }
    if (m_lowerCase) {
        // The cast keeps bytes above 127 from reaching tolower as negative values, which would be
        // undefined behaviour.
        for (char* c = m_line; *c; ++c)
            *c = static_cast<char>(std::tolower(static_cast<unsigned char>(*c)));
    }
    if (m_decode) {
        onDecodeLine(m_line);
        substitute("${FILE}", m_filePath.c_str());
        substitute("${FOLDER}", m_fileFolder.c_str());
        if (MyApplBase* appl = MyApplBase::_current) {
            substitute("${APPL_FOLDER}", appl->m_installFolder.c_str());
            appl->decode(m_line, sizeof(m_line));
        }
    }
    if (m_variables) {
        // Runs before the definition test below, so a definition can use variables set earlier.
        for (const auto& var : m_vars)
            substitute(var.first.c_str(), var.second.c_str());
        // ".dir=/tmp" stores "/tmp" under "${dir}", and a later "${dir}/x" becomes "/tmp/x". The
        // answer is true so that readFile goes on, although onLine is not called.
        if (m_line[0] == '.') {
            if (char* eq = std::strchr(m_line, '=')) {
                *eq = '\0';
                m_vars["${" + std::string(m_line + 1) + "}"] = std::string(eq + 1);
                *eq = '=';
                answer = true;
                return Step::Consumed;
            }
        }
    }
    answer = onLine(m_line);
    return Step::Line;
}

bool MyTextFile::readLine()
{
    bool answer = false;
    prepareNext(answer);
    return answer;
}

void MyTextFile::rewind()
{
    if (m_device)
        m_device->seek(0);
    else if (m_fp)
        std::rewind(m_fp);
    m_lineNo = 0;
}

bool MyTextFile::readLine(int n)
{
    if (n < 1 || (!m_fp && !m_device))
        return false;
    rewind();
    // Comments and blank lines count here: n = 3 skips two raw lines. If the third is empty and
    // m_skipEmpty is set, prepareNext moves on to a later one.
    for (int i = 1; i < n; ++i) {
        if (!readRaw())
            return false;
        ++m_lineNo;
    }
    bool answer = false;
    return prepareNext(answer) != Step::End;
}

int MyTextFile::countLines()
{
    if (m_lineCount != 0)
        return m_lineCount;
    int count = 0;
    while (readRaw())
        ++count;
    m_lineCount = count;
    return count;
}

void MyTextFile::close()
{
    // Comes before release so that an override can still write to the open file.
    onClose();
    release();
}

void MyTextFile::release()
{
    m_device = nullptr;  // a resource device lives only inside readFile
    if (m_save) {
        m_save->commit();
        m_save.reset();
        // The stream came from m_save, so it is not passed to fclose here.
        m_fp = nullptr;
    } else if (m_fp) {
        std::fclose(m_fp);
        m_fp = nullptr;
    }
}

MyTextFile& MyTextFile::print(const char* text)
{
    if (m_fp && text)
        std::fputs(text, m_fp);
    return *this;
}

MyTextFile& MyTextFile::println(const char* text)
{
    print(text);
    if (m_fp)
        std::fputc('\n', m_fp);
    return *this;
}

}  // namespace mylb
