#include "base/mySaveFile.h"

#include <atomic>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace mylb {

namespace {
std::atomic<unsigned> g_tempCounter{0};

std::string folderOf(const std::string& path)
{
    const std::string::size_type slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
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
        m_tempPath = m_path + ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(g_tempCounter++);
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

}  // namespace mylb
