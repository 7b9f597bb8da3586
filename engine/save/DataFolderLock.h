#pragma once
// The lock a process holds on a data folder while it may write the save:
// "quadrelle.lock" in the folder, locked with flock(2), so every process
// (another game, quadrelle-save) sees it and the system lets it go however
// the holder ends. A name there that is not such a file (a link, a folder, a
// file of the user's) is refused, and left as it is. The lock file and the
// two-writer rule are described in docs/save-format.md, "Two writers".
#include <filesystem>
#include <memory>
#include <string>

namespace engine {

class DataFolderLock {
public:
    static constexpr const char* kFileName = "quadrelle.lock";

    enum class Outcome {
        Held,    // the lock is ours
        Busy,    // another holder has it
        Failed,  // the lock file could not be made or locked, or is not ours
    };
    struct Attempt {
        Outcome outcome = Outcome::Failed;
        std::unique_ptr<DataFolderLock> lock;  // set when Held
        std::string why;                       // Busy: who holds it; Failed: what went wrong
    };

    // Takes the lock at once or not at all.
    static Attempt TryAcquire(const std::filesystem::path& folder);

    ~DataFolderLock();  // lets the lock go
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

    const std::filesystem::path& File() const { return file_; }

private:
    DataFolderLock(int fd, std::filesystem::path file) : fd_(fd), file_(std::move(file)) {}
    int fd_;
    std::filesystem::path file_;
};

}  // namespace engine
