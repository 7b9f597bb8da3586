#include "engine/save/DataFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine {

namespace fs = std::filesystem;

DataFolderLock::Attempt DataFolderLock::TryAcquire(const fs::path& folder) {
    Attempt a;
    std::error_code ec;
    fs::create_directories(folder, ec);
    fs::path file = folder / kFileName;
    int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        a.why = "could not open " + file.string() + ": " + std::strerror(errno);
        return a;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        int err = errno;
        if (err == EWOULDBLOCK) {
            char buf[32] = {};
            ssize_t n = ::pread(fd, buf, sizeof buf - 1, 0);
            std::string pid = n > 0 ? std::string(buf, static_cast<size_t>(n)) : std::string();
            while (!pid.empty() && (pid.back() == '\n' || pid.back() == ' ')) pid.pop_back();
            a.outcome = Outcome::Busy;
            a.why =
                pid.empty() ? "another process holds " + file.string() : "process " + pid + " holds " + file.string();
        } else {
            a.why = "could not lock " + file.string() + ": " + std::strerror(err);
        }
        ::close(fd);
        return a;
    }
    std::string pid = std::to_string(::getpid()) + "\n";
    if (::ftruncate(fd, 0) == 0) (void)!::pwrite(fd, pid.data(), pid.size(), 0);
    a.outcome = Outcome::Held;
    a.lock.reset(new DataFolderLock(fd, std::move(file)));
    return a;
}

DataFolderLock::~DataFolderLock() {
    // Emptied first, so a reader never names a process that let the lock go.
    (void)!::ftruncate(fd_, 0);
    ::close(fd_);
}

}  // namespace engine
