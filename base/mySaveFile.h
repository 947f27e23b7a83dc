// Safe writing of a whole file through a C stream: the text goes to a fresh temp file
// beside the target, which replaces the target only when everything was written.
#pragma once

#include <cstdio>
#include <functional>
#include <string>

class QSaveFile;
class QSettings;
class QString;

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

// Writes a whole file through MySaveFile: the bytes, synced, then renamed over the target.
// False (the old file untouched, the reason in `why`) when any of it fails.
bool writeWholeFile(const std::string& path, const std::string& bytes, std::string* why = nullptr);

// Commits a QSaveFile only when everything written reached the file and is synced. Qt 5's
// own commit renames the temp file over the target even when the last buffered write
// failed (a full disk), which leaves an empty file where a good one was.
bool commitSaveFile(QSaveFile& file);

// Changes an INI settings file (QSettings' format) as `change` does, or leaves it as it
// was: the whole new file is written beside it, read back under another name to make sure
// it is complete (QSettings, like QSaveFile, can take a cut-short write for a good one),
// synced and renamed over it. False, with the reason in `why`, when it could not be written.
bool saveSettingsFile(const QString& path, const std::function<void(QSettings&)>& change, std::string* why = nullptr);

}  // namespace mylb
