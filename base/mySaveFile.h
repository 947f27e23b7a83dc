// Safe writing of a whole file through a C stream: the text goes to a fresh temp file
// beside the target, which replaces the target only when everything was written.
#pragma once

#include <cstdio>
#include <string>

namespace mylb {

class MySaveFile {
public:
    explicit MySaveFile(const std::string& path);
    ~MySaveFile();  // discards an uncommitted temp file

    MySaveFile(const MySaveFile&) = delete;
    MySaveFile& operator=(const MySaveFile&) = delete;

    // Creates the temp file (mode "w" or "w+" style) and returns its stream, null on failure.
    FILE* open(bool readToo = false);
    FILE* stream() const { return m_fp; }
    const std::string& path() const { return m_path; }

    // Flushes, syncs and closes the stream, then renames the temp file over the target.
    // False when any step failed; the target is then left as it was.
    bool commit();
    // Closes and removes the temp file; the target stays as it was.
    void discard();

private:
    std::string m_path;
    std::string m_tempPath;
    FILE* m_fp = nullptr;
};

}  // namespace mylb
