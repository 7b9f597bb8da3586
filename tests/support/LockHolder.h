#pragma once
// Another process that holds a data folder's lock, as a running game does:
// forked at construction, it takes the lock and keeps it until the object is
// destroyed. The child makes only plain system calls.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/save/DataFolderLock.h"

namespace testing_support {

class LockHolder {
public:
    explicit LockHolder(const std::filesystem::path& folder) {
        const std::string file = (folder / engine::DataFolderLock::kFileName).string();
        int ready[2], hold[2];
        if (pipe(ready) != 0 || pipe(hold) != 0) return;
        pid_ = fork();
        if (pid_ == 0) {
            close(ready[0]);
            close(hold[1]);
            int fd = open(file.c_str(), O_RDWR | O_CREAT, 0644);
            char ok = fd >= 0 && flock(fd, LOCK_EX | LOCK_NB) == 0 ? '1' : '0';
            (void)!write(ready[1], &ok, 1);
            char c;
            (void)!read(hold[0], &c, 1);  // returns when the parent closes its end
            _exit(0);
        }
        close(ready[1]);
        close(hold[0]);
        release_ = hold[1];
        char ok = '0';
        (void)!read(ready[0], &ok, 1);
        close(ready[0]);
        held_ = ok == '1';
    }
    ~LockHolder() { Release(); }
    LockHolder(const LockHolder&) = delete;
    LockHolder& operator=(const LockHolder&) = delete;

    bool Held() const { return held_; }
    // Ends the holder; the lock is free when this returns.
    void Release() {
        if (pid_ <= 0) return;
        close(release_);
        waitpid(pid_, nullptr, 0);
        pid_ = -1;
    }

private:
    pid_t pid_ = -1;
    int release_ = -1;
    bool held_ = false;
};

}  // namespace testing_support
