#pragma once
// The music the game makes as it runs, as clips in memory. Asking for a
// track starts making it (on a worker thread in the game, at once where the
// run must be deterministic: tests and tools); the clip is there when it is
// done. The library keeps the last two tracks asked for (the menu's and a
// world's, about 4 MB each) and lets older ones go; a clip still playing
// stays alive with its player.
//
// A worker never reaches its asker: it fills a job the library owns, and the
// asker picks the clip up by number in a later frame, so a screen or a game
// manager gone before its track is done leaves nothing behind to land on.
#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {
class AudioClip;
}

class MusicLibrary {
public:
    // How many tracks it keeps made.
    static constexpr size_t kKept = 2;

    static MusicLibrary& Instance();

    MusicLibrary() = default;
    ~MusicLibrary();
    MusicLibrary(const MusicLibrary&) = delete;
    MusicLibrary& operator=(const MusicLibrary&) = delete;

    // On: tracks are made on worker threads (the game). Off (the default):
    // made at once on the asking thread.
    void SetWorker(bool on);
    bool Worker();

    // The track's clip when it is made; otherwise starts making it (unless
    // it is being made) and returns null. Null for a number with no track.
    std::shared_ptr<const engine::AudioClip> Request(int number);
    // The clip when it is made, without starting anything.
    std::shared_ptr<const engine::AudioClip> Ready(int number);
    bool Making(int number);

    // Blocks until no track is being made (tests, and the library's end).
    void WaitIdle();
    // The numbers of the tracks kept made, the last asked first.
    std::vector<int> Kept();
    // Forgets every made track (tests).
    void Clear();

private:
    struct Job {
        int number = 0;
        std::atomic<bool> cancel{false};
        bool done = false;  // under the library's mutex
        std::shared_ptr<const engine::AudioClip> clip;
    };
    struct Made {
        int number = 0;
        std::shared_ptr<const engine::AudioClip> clip;
    };
    static std::shared_ptr<const engine::AudioClip> Make(int number, const std::atomic<bool>* cancel);
    void Keep(int number, std::shared_ptr<const engine::AudioClip> clip);
    void Asked(int number);
    void Collect();  // under mutex_: finished jobs' clips into made_
    std::shared_ptr<const engine::AudioClip> Find(int number);

    std::mutex mutex_;
    std::condition_variable finished_;
    bool worker_ = false;
    std::vector<int> asked_;  // the last asked first, at most kKept
    std::vector<Made> made_;
    struct Running {
        std::shared_ptr<Job> job;
        std::thread thread;
    };
    std::vector<Running> running_;
};
