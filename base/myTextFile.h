// Line reader: reads a disk file or a Qt resource (a path starting with ":") line by line,
// prepares each line (comments, trimming, empty lines, case, substitutions, line variables)
// and hands it to onLine. It can also write plain lines to a disk file it has opened.
#pragma once

#include <cstdio>
#include <map>
#include <memory>
#include <string>

class QIODevice;

namespace mylb {

class MySaveFile;

class MyTextFile {
public:
    // A raw line is read in pieces of at most this many characters.
    static constexpr int RAW_LINE_MAX = 511;
    // Room of the current line: a raw piece and everything the substitutions put in.
    static constexpr int LINE_SIZE = 2048;

    MyTextFile();
    virtual ~MyTextFile();

    MyTextFile(const MyTextFile&) = delete;
    MyTextFile& operator=(const MyTextFile&) = delete;

    // Reads the whole file through onLine; false when it cannot be opened (logged).
    bool readFile(const char* path);
    // Opens a disk file with a C mode ("r", "w", "a", ...). A file opened for writing
    // ("w...") is written to a temp file that replaces the target at close().
    bool open(const char* path, const char* mode);
    // Reads and prepares the next line; false at the end, else the answer of onLine.
    bool readLine();
    // Rewinds, skips n - 1 raw lines and prepares the next one into m_line.
    bool readLine(int n);
    // Number of lines of the rest of the open file (cached in m_lineCount).
    int countLines();
    // Calls onClose and closes what is open (committing a file opened for writing).
    void close();

    MyTextFile& print(const char* text);
    MyTextFile& println(const char* text);

    virtual bool onLine(char* line);
    virtual void onDecodeLine(char* line);
    virtual void onClose();

    char m_line[LINE_SIZE];
    FILE* m_fp = nullptr;
    QIODevice* m_device = nullptr;
    int m_lineNo = 0;
    int m_lineCount = 0;
    bool m_trim = true;
    bool m_decode = false;
    bool m_lowerCase = false;
    bool m_skipEmpty = true;
    bool m_variables = false;
    std::string m_commentChars = ";#";
    std::string m_filePath;
    std::string m_fileFolder;
    std::map<std::string, std::string> m_vars;  // keyed by "${name}"

protected:
    // Replaces every occurrence of a token in the current line, bounded by its room.
    void substitute(const char* token, const char* value);

private:
    enum class Step { End, Consumed, Line };
    void setFilePath(const char* path);
    bool readRaw();
    Step prepareNext(bool& answer);
    void rewind();
    void release();

    std::unique_ptr<MySaveFile> m_save;  // set while a file opened for writing is open
};

}  // namespace mylb
