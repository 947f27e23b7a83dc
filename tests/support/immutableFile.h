// A file marked immutable while the object lives, so that even root cannot write it (which
// file permissions alone do not stop).
#pragma once

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <string>

namespace zutest {

class ImmutableFile {
public:
    explicit ImmutableFile(std::string const& path) : m_fd(::open(path.c_str(), O_RDONLY))
    {
        int flags = 0;
        if (m_fd >= 0 && ::ioctl(m_fd, FS_IOC_GETFLAGS, &flags) == 0) {
            flags |= FS_IMMUTABLE_FL;
            m_set = ::ioctl(m_fd, FS_IOC_SETFLAGS, &flags) == 0;
        }
    }
    ~ImmutableFile()
    {
        int flags = 0;
        if (m_set && ::ioctl(m_fd, FS_IOC_GETFLAGS, &flags) == 0) {
            flags &= ~FS_IMMUTABLE_FL;
            ::ioctl(m_fd, FS_IOC_SETFLAGS, &flags);
        }
        if (m_fd >= 0)
            ::close(m_fd);
    }
    ImmutableFile(ImmutableFile const&) = delete;
    ImmutableFile& operator=(ImmutableFile const&) = delete;
    bool isSet() const { return m_set; }

private:
    int m_fd;
    bool m_set = false;
};

}  // namespace zutest
