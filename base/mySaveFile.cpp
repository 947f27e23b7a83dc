#include "base/mySaveFile.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QSettings>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "base/myString.h"

namespace mylb {

namespace {
std::atomic<unsigned> g_tempCounter{0};

// A name beside `path` that no other write of this program uses.
std::string tempName(const std::string& path)
{
    return path + ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(g_tempCounter++);
}

// The folder to open for a file's entry: "." for a bare name.
std::string folderOf(const std::string& path)
{
    return path.find('/') == std::string::npos ? std::string(".") : getFolderForFilePath(path, true);
}
}  // namespace

MySaveFile::MySaveFile(const std::string& path) : m_path(path) {}

MySaveFile::~MySaveFile() { discard(); }

FILE* MySaveFile::open(bool readToo)
{
    discard();
    if (m_path.empty())
        return nullptr;
    for (int attempt = 0; attempt < 16; ++attempt) {
        m_tempPath = tempName(m_path);
        // O_EXCL: never reuse or follow anything already there; the umask decides the mode.
        const int fd = ::open(m_tempPath.c_str(), (readToo ? O_RDWR : O_WRONLY) | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0) {
            if (errno == EEXIST)
                continue;
            m_tempPath.clear();
            return nullptr;
        }
        struct stat st;
        if (::stat(m_path.c_str(), &st) == 0 && S_ISREG(st.st_mode))
            (void)::fchmod(fd, st.st_mode & 07777);  // keep the mode of the file we replace
        m_fp = ::fdopen(fd, readToo ? "w+" : "w");
        if (!m_fp) {
            ::close(fd);
            ::unlink(m_tempPath.c_str());
            m_tempPath.clear();
        }
        return m_fp;
    }
    m_tempPath.clear();
    return nullptr;
}

bool MySaveFile::commit()
{
    if (!m_fp)
        return false;
    bool ok = std::fflush(m_fp) == 0 && !std::ferror(m_fp);
    ok = ok && ::fsync(::fileno(m_fp)) == 0;
    ok = (std::fclose(m_fp) == 0) && ok;
    m_fp = nullptr;
    if (ok)
        ok = std::rename(m_tempPath.c_str(), m_path.c_str()) == 0;
    if (!ok) {
        ::unlink(m_tempPath.c_str());
        m_tempPath.clear();
        return false;
    }
    m_tempPath.clear();
    const int dir = ::open(folderOf(m_path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        (void)::fsync(dir);
        ::close(dir);
    }
    return true;
}

void MySaveFile::discard()
{
    if (m_fp) {
        std::fclose(m_fp);
        m_fp = nullptr;
    }
    if (!m_tempPath.empty()) {
        ::unlink(m_tempPath.c_str());
        m_tempPath.clear();
    }
}

bool writeWholeFile(const std::string& path, const std::string& bytes, std::string* why)
{
    auto fail = [why](int error) {
        if (why)
            *why = std::strerror(error);
        return false;
    };
    MySaveFile file(path);
    FILE* fp = file.open();
    if (!fp)
        return fail(errno);
    if (std::fwrite(bytes.data(), 1, bytes.size(), fp) != bytes.size()) {
        const int error = errno;
        file.discard();
        return fail(error);
    }
    return file.commit() || fail(errno);
}

bool commitSaveFile(QSaveFile& file)
{
    if (!file.isOpen())
        return false;
    const bool written = file.flush() && file.error() == QFileDevice::NoError && ::fsync(file.handle()) == 0;
    if (!written) {
        file.cancelWriting();
        (void)file.commit();  // removes the temp file
        return false;
    }
    return file.commit();
}

namespace {

// A value as the file gives it back: INI text has no types but those it spells out, so
// numbers and texts come back as texts.
bool sameValue(const QVariant& written, const QVariant& read)
{
    if (written == read)
        return true;
    return written.canConvert<QString>() && read.canConvert<QString>() && written.toString() == read.toString();
}

}  // namespace

bool saveSettingsFile(const QString& path, const std::function<void(QSettings&)>& change, std::string* why)
{
    auto fail = [why](const std::string& reason) {
        if (why)
            *why = reason;
        return false;
    };
    const std::string target = QFile::encodeName(path).toStdString();
    const QString scratch = QFile::decodeName(tempName(target).c_str());
    const QString check = scratch + QStringLiteral("-read");
    QFile::remove(scratch);
    QFile::remove(check);

    // Step 1. What the file holds now and the changes, into a new file beside it.
    QStringList keys;
    QVariantList values;
    {
        QSettings old(path, QSettings::IniFormat);
        QSettings out(scratch, QSettings::IniFormat);
        for (const QString& key : old.allKeys())
            out.setValue(key, old.value(key));
        change(out);
        out.sync();
        if (out.status() != QSettings::NoError) {
            QFile::remove(scratch);
            return fail("it cannot be written");
        }
        keys = out.allKeys();
        for (const QString& key : keys)
            values.append(out.value(key));
    }
    // Step 2. Read back under a name QSettings has not seen: what it wrote, not what it
    // remembers.
    if (!QFile::rename(scratch, check)) {
        QFile::remove(scratch);
        return fail("it cannot be written");
    }
    bool complete = true;
    {
        QSettings in(check, QSettings::IniFormat);
        complete = in.status() == QSettings::NoError && in.allKeys().size() == keys.size();
        for (int i = 0; complete && i < keys.size(); ++i)
            complete = sameValue(values[i], in.value(keys[i]));
    }
    // Step 3. Synced, then in place of the old file.
    const std::string checkPath = QFile::encodeName(check).toStdString();
    const int fd = complete ? ::open(checkPath.c_str(), O_RDONLY | O_CLOEXEC) : -1;
    const bool synced = fd >= 0 && ::fsync(fd) == 0;
    if (fd >= 0)
        ::close(fd);
    if (!complete || !synced || std::rename(checkPath.c_str(), target.c_str()) != 0) {
        QFile::remove(check);
        return fail(complete ? "it cannot be written" : "the disk took only part of it");
    }
    const int dir = ::open(folderOf(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        (void)::fsync(dir);
        ::close(dir);
    }
    return true;
}

}  // namespace mylb
