// The program's one log writer.
#pragma once

#include <atomic>
#include <cstdio>
#include <mutex>
#include <string>

namespace mylb {

// Receives every print call of the log writer.
class LogSink {
public:
    virtual ~LogSink() = default;
    virtual void onPrint(const char* a, const char* b, const char* c) = 0;
};

// Writes to "log.txt" in the log folder, and copies to standard output and the Qt debug
// stream. The file is opened and closed for every write; the first opening of a run rewrites
// it, later ones append. Every call is serialised, so several threads may log at once.
class Logger {
public:
    static Logger* pMe;
    static const char* eol;
    static const char* DATE_TIME_FORMAT;

    Logger();
    ~Logger();
    Logger(const Logger&) = delete;
    Logger& operator=(const Logger&) = delete;

    static bool isReady() { return pMe != nullptr; }

    // Switches and level.
    bool isOn() const { return m_on; }
    void setOn(bool on) { m_on = on; }
    bool isQt() const { return m_qt; }
    void setQt(bool on) { m_qt = on; }
    bool isConsole() const { return m_console; }
    void setConsole(bool on) { m_console = on; }
    int getLevel() const { return m_level; }
    void setLevel(int level) { m_level = level; }
    int getIndent() const { return m_indent; }
    void setIndent(int indent) { m_indent = indent < 0 ? 0 : indent; }
    void setSink(LogSink* sink);

    // Where the file lives. The application base gives the folder and the file name;
    // setPath names the file directly (the next opening uses it).
    void setFolder(const std::string& folder, const std::string& fileName);
    void setPath(const std::string& path);
    std::string getFolder() const;
    std::string getFileName() const;
    std::string getPath() const;
    // m_path := folder joined with the file name.
    void start();

    // Opens the log file (rewriting it at the first opening of a run) without keeping it;
    // returns the kept stream when one is kept; null when there is no path or it cannot be opened.
    FILE* openFile();

    // Writes a and b; a's line feeds are followed by the indent, carriage returns dropped.
    Logger& write(const std::string& a, const std::string& b = std::string());
    Logger& write(const char* a, const char* b = nullptr);
    // a, " " b when given, " " c when given; also to the sink, the console and the Qt stream.
    Logger& print(const char* a, const char* b = nullptr, const char* c = nullptr);
    Logger& print(const char* a, int n, const char* c = nullptr);
    // As print, but also while logging is off (reports that must not be lost).
    Logger& printAlways(const char* a, const char* b = nullptr, const char* c = nullptr);

    Logger& operator<<(char c);
    Logger& operator<<(int n);
    Logger& operator<<(double d);
    Logger& operator<<(float f);
    Logger& operator<<(const char* s) { return write(s); }
    Logger& operator<<(const std::string& s) { return write(s, std::string()); }

    // %c char, %i int, %s C text, %d double, %f double as float, %% a "%".
    void logf(const char* format, ...);
    void log_date_time();
    // min(n, 79) - 1 copies of ch, the end of line, and an empty line.
    void log_line(int n, char ch);
    // Starts the file over, empty.
    void clear();

    // Keeps the file open for the following writes until close.
    bool open();
    void close();

private:
    void writeLocked(const char* a, size_t aLen, const char* b, size_t bLen);
    void printLocked(const char* a, const char* b, const char* c);
    void closeUnlessKept(FILE* fp);

    LogSink* m_pSink = nullptr;
    std::atomic<int> m_indent{0};
    std::atomic<int> m_level{0};
    std::atomic<bool> m_on{false};
    std::atomic<bool> m_qt{true};
    std::atomic<bool> m_console{false};
    bool m_truncate = true;
    std::string m_folder;
    std::string m_fileName;
    std::string m_path;
    FILE* m_fp = nullptr;
    mutable std::recursive_mutex m_lock;
};

}  // namespace mylb
