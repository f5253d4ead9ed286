/*
 * Takes write access from a path on construction and gives it back on destruction, if taking it
 * worked.
 */
#include "tests/support/UnwritableFile.h"

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace sky::test {

UnwritableFile::UnwritableFile(std::filesystem::path file) : file_(std::move(file)) {
    applied_ = lock(true);
}

UnwritableFile::~UnwritableFile() {
    if (applied_) (void)lock(false);
}

bool UnwritableFile::lock(bool on) const {
    if (::geteuid() != 0) {
        // A folder keeps its search right, so that the files in it can still be read.
        const bool folder = std::filesystem::is_directory(file_);
        // Unlocking sets these fixed modes, not the ones the path had before.
        return ::chmod(file_.c_str(), on ? (folder ? 0555 : 0444) : (folder ? 0755 : 0644)) == 0;
    }
    const int fd = ::open(file_.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    int flags = 0;
    // The current flags are read first so that only the immutable bit changes; if that fails,
    // nothing is set.
    bool done = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    flags = on ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
    done = done && ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    ::close(fd);
    return done;
}

} // namespace sky::test
