#include "engine/save/DataFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
// flock does nothing in the browser's file system; the page took a lock of the
// browser's own (navigator.locks) for this tab before the game started.
EM_JS(int, quadrelle_tab_holds_data_folder, (), { return Module.quadrelleHoldsLock == false ? 0 : 1; });
#endif

namespace engine {

namespace fs = std::filesystem;

namespace {

// The longest lock file this class writes: a process id and a newline.
constexpr off_t kLongestLockFile = 32;

std::string NotOurs(const fs::path& file, const std::string& what) {
    return file.string() + " is " + what + ", not a lock file of Quadrelle's; nothing was changed (move it away " +
           "and try again)";
}

// What makes the open file something this class must not write to, or
// empty text when it is a lock file of ours: a plain file of this user's,
// under one name, empty or holding a process id.
std::string Foreign(int fd) {
    struct stat st {};
    if (::fstat(fd, &st) != 0) return std::string("a file that cannot be examined (") + std::strerror(errno) + ")";
    if (!S_ISREG(st.st_mode)) return S_ISDIR(st.st_mode) ? "a folder" : "not a plain file";
    if (st.st_uid != ::geteuid()) return "a file of another user";
    if (st.st_nlink != 1) return "a file with other names (a hard link)";
    if (st.st_size > kLongestLockFile) return "a file with other content";
    char buf[kLongestLockFile] = {};
    ssize_t n = ::pread(fd, buf, sizeof buf, 0);
    if (n < 0) return std::string("a file that cannot be read (") + std::strerror(errno) + ")";
    for (ssize_t i = 0; i < n; ++i)
        if (!(buf[i] >= '0' && buf[i] <= '9') && buf[i] != '\n' && buf[i] != ' ') return "a file with other content";
    return {};
}

}  // namespace

DataFolderLock::Attempt DataFolderLock::TryAcquire(const fs::path& folder) {
    Attempt a;
    std::error_code ec;
    fs::create_directories(folder, ec);
    fs::path file = folder / kFileName;
    // Never through a link and never truncated on open: the name may have
    // been made to point at a file of the user's.
    int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY, 0644);
    if (fd < 0) {
        int err = errno;
        a.why = err == ELOOP    ? NotOurs(file, "a symbolic link")
                : err == EISDIR ? NotOurs(file, "a folder")
                                : "could not open " + file.string() + ": " + std::strerror(err);
        return a;
    }
    if (std::string what = Foreign(fd); !what.empty()) {
        ::close(fd);
        a.why = NotOurs(file, what);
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
#ifdef __EMSCRIPTEN__
    if (!quadrelle_tab_holds_data_folder()) {
        ::close(fd);
        a.outcome = Outcome::Busy;
        a.why = "another tab of the game holds " + file.string();
        return a;
    }
#endif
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
