/*
 * Formats messages and sends them to one log file, with optional copies to other outputs. The
 * write family adds the indent and copies to the console, while the print family adds no indent
 * and also feeds the sink and Qt's debug stream. Both get their stream from openFile and give it
 * back through closeUnlessKept. The << operators, logf, log_date_time and log_line build their
 * text first and pass it to write, so they stay silent while logging is off. The mutex is
 * recursive because locked methods call others that lock again.
 */
#include "base/Logger.h"

#include "base/myDate.h"
#include "base/myString.h"

#include <QDebug>

#include <algorithm>
#include <cassert>
#include <cstdarg>
#include <cstring>
#include <sstream>

namespace mylb {

Logger* Logger::pMe = nullptr;
const char* Logger::eol = "\n";
const char* Logger::DATE_TIME_FORMAT = "yyyy-mon-dd hh:mm:ss";

Logger::Logger()
{
    // Only one logger may live at a time. Where asserts are compiled out, a second one takes over
    // pMe, which is why the destructor clears pMe only if it still points to itself.
    assert(pMe == 0);
    pMe = this;
}

Logger::~Logger()
{
    close();
    if (pMe == this)
        pMe = nullptr;
}

void Logger::setSink(LogSink* sink)
{
    std::lock_guard<std::recursive_mutex> guard(m_lock);
    m_pSink = sink;
}

void Logger::setFolder(const std::string& folder, const std::string& fileName)
{
    std::lock_guard<std::recursive_mutex> guard(m_lock);
    m_folder = folder;
    m_fileName = fileName;
    // Rebuilds m_path at once, so a path given earlier through setPath is replaced.
    start();
}

void Logger::setPath(const std::string& path)
{
    std::lock_guard<std::recursive_mutex> guard(m_lock);
    m_path = path;
}

std::string Logger::getFolder() const
{
    std::lock_guard<std::recursive_mutex> guard(m_lock);
    return m_folder;
}

std::string Logger::getFileName() const
{
    std::lock_guard<std::recursive_mutex> guard(m_lock);
    return m_fileName;
}

std::string Logger::getPath() const
{
    std::lock_guard<std::recursive_mutex> guard(m_lock);
    return m_path;
}

void Logger::start()
{
    std::lock_guard<std::recursive_mutex> guard(m_lock);
    if (m_folder.empty())
        m_path.clear();
    else
        getPathForFolderName(m_path, m_folder, m_fileName.empty() ? std::string("log.txt") : m_fileName);
}

FILE* Logger::openFile()
{
    std::lock_guard<std::recursive_mutex> guard(m_lock);
    if (m_fp)
        return m_fp;
    // The path is worked out on demand; without a folder it stays empty, and the caller gets null
    // and skips the file.
    if (m_path.empty())
        start();
    if (m_path.empty())
        return nullptr;
    // "e": the log's descriptor is not inherited by engine processes.
    FILE* fp = fopen(m_path.c_str(), m_truncate ? "we" : "ae");
    // Cleared only after a successful opening, so a failed first attempt leaves the rewrite
    // pending. A path set later in the run is appended to, not rewritten.
    if (fp)
        m_truncate = false;
    return fp;
}

// Every stream from openFile must end up here or be closed or kept by the caller. The kept stream
// is only flushed, so its text does not wait in the buffer until close.
void Logger::closeUnlessKept(FILE* fp)
{
    if (fp && fp != m_fp)
        fclose(fp);
    else if (fp)
        fflush(fp);
}

// The caller holds m_lock. The console gets the raw text before the file is tried, so it does not
// depend on the file. With indent 2, a = "x\ny" and b = "\n", the file receives "  x\n  y\n": line
// feeds in b get no indent after them, so the next write starts at the left margin and adds its
// own.
void Logger::writeLocked(const char* a, size_t aLen, const char* b, size_t bLen)
{
    if (m_console) {
        fwrite(a, 1, aLen, stdout);
        fwrite(b, 1, bLen, stdout);
        fflush(stdout);
    }
    FILE* fp = openFile();
    if (!fp)
        return;
    const std::string indent(static_cast<size_t>(m_indent.load()), ' ');
    std::string line(indent);
    line.reserve(aLen + bLen + indent.size() + 8);
    for (size_t i = 0; i < aLen; ++i) {
        if (a[i] == '\r')
            continue;
        if (a[i] == '\n') {
            line += eol;
            line += indent;
        } else {
            line += a[i];
        }
    }
    for (size_t i = 0; i < bLen; ++i) {
        if (b[i] == '\r')
            continue;
        if (b[i] == '\n')
            line += eol;
        else
            line += b[i];
    }
    fwrite(line.data(), 1, line.size(), fp);
    closeUnlessKept(fp);
}

Logger& Logger::write(const std::string& a, const std::string& b)
{
    // The switch is atomic, so it can be read before taking the lock.
    if (!m_on)
        return *this;
    std::lock_guard<std::recursive_mutex> guard(m_lock);
    writeLocked(a.data(), a.size(), b.data(), b.size());
    return *this;
}

Logger& Logger::write(const char* a, const char* b)
{
    if (!m_on)
        return *this;
    std::lock_guard<std::recursive_mutex> guard(m_lock);
    writeLocked(a ? a : "", a ? strlen(a) : 0, b ? b : "", b ? strlen(b) : 0);
    return *this;
}

// The caller holds m_lock, and it is still held while the sink runs. The sink comes first and is
// reached even when no file can be opened; it gets a non-null a, but b and c may be null.
void Logger::printLocked(const char* a, const char* b, const char* c)
{
    if (!a)
        a = "";
    if (m_pSink)
        m_pSink->onPrint(a, b, c);
    if (m_console) {
        fputs(a, stdout);
        if (b) {
            fputs(" ", stdout);
            fputs(b, stdout);
            if (c) {
                fputs(" ", stdout);
                fputs(c, stdout);
            }
        }
        fflush(stdout);
    }
    if (m_qt) {
        QDebug dbg = qDebug();
        dbg << a;
        if (b)
            dbg << b;
        // qDebug ends its own line, so a lone line feed is left out here.
        if (c && strcmp(c, "\n") != 0)
            dbg << c;
    }
    FILE* fp = openFile();
    if (!fp)
        return;
    std::string line(a);
    if (b) {
        line += ' ';
        line += b;
    }
    if (c) {
        line += ' ';
        line += c;
    }
    fwrite(line.data(), 1, line.size(), fp);
    closeUnlessKept(fp);
}

Logger& Logger::print(const char* a, const char* b, const char* c)
{
    if (!m_on)
        return *this;
    std::lock_guard<std::recursive_mutex> guard(m_lock);
    printLocked(a, b, c);
    return *this;
}

Logger& Logger::printAlways(const char* a, const char* b, const char* c)
{
    std::lock_guard<std::recursive_mutex> guard(m_lock);
    printLocked(a, b, c);
    return *this;
}

Logger& Logger::print(const char* a, int n, const char* c)
{
    if (!m_on)
        return *this;
    if (!a)
        a = "";
    std::lock_guard<std::recursive_mutex> guard(m_lock);
    if (m_pSink) {
        const std::string num = std::to_string(n);
        m_pSink->onPrint(a, num.c_str(), c);
    }
    if (m_console) {
        fprintf(stdout, "%s %d", a, n);
        if (c)
            fputs(c, stdout);
        fflush(stdout);
    }
    if (m_qt) {
        QDebug dbg = qDebug();
        dbg << a << n;
        if (c && strcmp(c, "\n") != 0)
            dbg << c;
    }
    FILE* fp = openFile();
    if (!fp)
        return *this;
    fprintf(fp, "%s%d%s", a, n, c ? c : "");
    closeUnlessKept(fp);
    return *this;
}

Logger& Logger::operator<<(char c) { return write(std::string(1, c), std::string()); }

Logger& Logger::operator<<(int n)
{
    std::ostringstream out;
    out << n;
    return write(out.str(), std::string());
}

// Default stream formatting keeps six significant digits: 1234567.0 is logged as 1.23457e+06.
Logger& Logger::operator<<(double d)
{
    std::ostringstream out;
    out << d;
    return write(out.str(), std::string());
}

Logger& Logger::operator<<(float f)
{
    std::ostringstream out;
    out << f;
    return write(out.str(), std::string());
}

// The letters differ from printf: an int needs %i, because %d reads a double, and a mismatched
// argument is undefined behaviour. "%s=%i" with "x" and 3 logs "x=3" and a line feed.
void Logger::logf(const char* format, ...)
{
    if (!m_on || !format)
        return;
    std::ostringstream out;
    va_list args;
    va_start(args, format);
    for (const char* p = format; *p; ++p) {
        if (*p != '%') {
            out << *p;
            continue;
        }
        // A single "%" at the very end has no letter after it and is dropped.
        if (!*++p)
            break;
        switch (*p) {
        case 'c':
            // Variadic calls promote char to int and float to double, so those are the types to
            // fetch.
            out << static_cast<char>(va_arg(args, int));
            break;
        case 'i':
            out << va_arg(args, int);
            break;
        case 's': {
            const char* s = va_arg(args, const char*);
            out << (s ? s : "");
            break;
        }
        case 'd':
            out << va_arg(args, double);
            break;
        case 'f':
            out << static_cast<float>(va_arg(args, double));
            break;
        default:
            // An unknown letter is printed as it stands and takes no argument, which is also how
            // "%%" gives "%".
            out << *p;
            break;
        }
    }
    va_end(args);
    write(out.str(), "\n");
}

void Logger::log_date_time()
{
    if (!m_on)
        return;
    MyDate date;
    date.now();
    char buf[80];
    write(date.toString(buf, sizeof buf, DATE_TIME_FORMAT), "\n");
}

void Logger::log_line(int n, char ch)
{
    // n = 10 gives 9 characters, n = 200 is capped at 78, and n below 2, negative included, gives
    // none.
    const int count = n < 2 ? 0 : std::min(n, 79) - 1;
    std::string line(static_cast<size_t>(count), ch);
    line += eol;
    write(line, "\n");
}

void Logger::clear()
{
    std::lock_guard<std::recursive_mutex> guard(m_lock);
    // Must be set before openFile, which picks the rewriting mode from it. The kept stream is
    // closed first, as openFile would otherwise return it and nothing would be emptied. Afterwards
    // no stream is kept, so open has to be called again if that is wanted.
    m_truncate = true;
    close();
    if (FILE* fp = openFile())
        fclose(fp);
}

bool Logger::open()
{
    if (!m_on)
        return false;
    std::lock_guard<std::recursive_mutex> guard(m_lock);
    if (m_fp)
        return true;
    // m_fp is null here, so openFile returns a fresh stream; storing it is what makes
    // closeUnlessKept leave it open.
    m_fp = openFile();
    return m_fp != nullptr;
}

void Logger::close()
{
    std::lock_guard<std::recursive_mutex> guard(m_lock);
    if (m_fp) {
        fclose(m_fp);
        // Reset so that the next write opens the file anew and a second close does nothing.
        m_fp = nullptr;
    }
}

}  // namespace mylb
