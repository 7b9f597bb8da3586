/*
 * Renders numbered music tracks on demand and hands them out as shared clips. A request puts its
 * number at the front of asked_, which decides what stays in made_ and which jobs in running_ are
 * cancelled. A worker renders without the lock, then publishes its clip and done flag under
 * mutex_; a later call joins the thread and moves the clip into made_. Asked, Keep, Collect and
 * Find expect mutex_ to be held already.
 */
#include "game/music/MusicLibrary.h"

#include <algorithm>
#include <system_error>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "engine/audio/AudioClip.h"
#include "engine/audio/Synth.h"
#include "engine/core/Log.h"
#include "game/music/WorldMusic.h"

MusicLibrary& MusicLibrary::Instance() {
    static MusicLibrary library;
    return library;
}

MusicLibrary::~MusicLibrary() {
    {
        std::lock_guard lock(mutex_);
        // Cancelling first shortens the wait. The threads use this object, and destroying a
        // std::thread that is still joinable ends the program, so WaitIdle must join them all.
        for (auto& r : running_) r.job->cancel = true;
    }
    WaitIdle();
}

void MusicLibrary::SetWorker(bool on) {
    std::lock_guard lock(mutex_);
    worker_ = on;
}

bool MusicLibrary::Worker() {
    std::lock_guard lock(mutex_);
    return worker_;
}

std::shared_ptr<const engine::AudioClip> MusicLibrary::Make(int number, const std::atomic<bool>* cancel) {
    std::shared_ptr<const engine::AudioClip> clip;
    {
        // Empty samples give a null clip. The inner block frees the buffer before the trim below.
        engine::synth::Buffer samples = music::Render(number, cancel);
        if (!samples.empty())
            clip = engine::AudioClip::FromPcm16(music::TrackName(number), engine::synth::ToPcm16(samples),
                                                engine::synth::kRate, 1);
    }
#if defined(__GLIBC__)
    // The working buffers (about 25 MB) are freed by now, but the allocator
    // would keep their pages; the player keeps only the clip.
    malloc_trim(0);
#endif
    return clip;
}

void MusicLibrary::Asked(int number) {
    // Erasing first keeps each number once: with {2, 1}, asking for 1 gives {1, 2}, while asking
    // for 3 gives {3, 2} and drops track 1.
    std::erase(asked_, number);
    asked_.insert(asked_.begin(), number);
    if (asked_.size() > kKept) asked_.resize(kKept);
    auto wanted = [&](int n) { return std::find(asked_.begin(), asked_.end(), n) != asked_.end(); };
    std::erase_if(made_, [&](const Made& m) { return !wanted(m.number); });
    // A track nobody waits for any more need not be finished.
    for (auto& r : running_)
        if (!wanted(r.job->number)) r.job->cancel = true;
}

void MusicLibrary::Keep(int number, std::shared_ptr<const engine::AudioClip> clip) {
    // The track may have been pushed out of asked_ while it was being made; its clip is then
    // dropped.
    if (!clip || std::find(asked_.begin(), asked_.end(), number) == asked_.end()) return;
    std::erase_if(made_, [&](const Made& m) { return m.number == number; });
    made_.push_back({number, std::move(clip)});
}

void MusicLibrary::Collect() {
    for (auto it = running_.begin(); it != running_.end();) {
        if (!it->job->done) {
            ++it;
            continue;
        }
        // Done: the thread has set its result and only returns now.
        it->thread.join();
        // A cancelled job's result is dropped even if it finished.
        if (!it->job->cancel) Keep(it->job->number, std::move(it->job->clip));
        it = running_.erase(it);
    }
}

std::shared_ptr<const engine::AudioClip> MusicLibrary::Find(int number) {
    for (auto& m : made_)
        if (m.number == number) return m.clip;
    return nullptr;
}

std::shared_ptr<const engine::AudioClip> MusicLibrary::Request(int number) {
    if (number < 1 || number > music::TrackCount()) return nullptr;
    std::unique_lock lock(mutex_);
    Collect();
    Asked(number);
    if (auto clip = Find(number)) return clip;
    // A cancelled job does not count as making the track, since its clip will be dropped; a fresh
    // one starts beside it.
    for (auto& r : running_)
        if (r.job->number == number && !r.job->cancel) return nullptr;
    if (worker_) {
        auto job = std::make_shared<Job>();
        job->number = number;
        try {
            // The caller still holds mutex_ here, so the worker cannot mark the job done before
            // running_ lists it. Its own share of the job keeps it alive.
            std::thread t([this, job] {
                auto clip = Make(job->number, &job->cancel);
                std::lock_guard done(mutex_);
                job->clip = std::move(clip);
                job->done = true;
                finished_.notify_all();
            });
            running_.push_back({job, std::move(t)});
            return nullptr;
        } catch (const std::system_error& e) {
            // No threads here (a web build without them): made at once instead.
            engine::Log::Warning(std::string("music: no worker thread (") + e.what() + "); making track " +
                                 std::to_string(number) + " at once");
        }
    }
    // Rendering takes long, so other callers are not kept waiting on the mutex. Keep then checks
    // again whether the track is still wanted; the caller gets the clip either way.
    lock.unlock();
    auto clip = Make(number, nullptr);
    lock.lock();
    Keep(number, clip);
    return clip;
}

std::shared_ptr<const engine::AudioClip> MusicLibrary::Ready(int number) {
    std::lock_guard lock(mutex_);
    Collect();
    return Find(number);
}

bool MusicLibrary::Making(int number) {
    std::lock_guard lock(mutex_);
    Collect();
    return std::any_of(running_.begin(), running_.end(),
                       [&](const Running& r) { return r.job->number == number && !r.job->cancel; });
}

void MusicLibrary::WaitIdle() {
    std::unique_lock lock(mutex_);
    // The wait releases mutex_ so that workers can publish. Cancelled jobs are waited for too.
    finished_.wait(lock, [&] {
        return std::all_of(running_.begin(), running_.end(), [](const Running& r) { return r.job->done; });
    });
    Collect();
}

std::vector<int> MusicLibrary::Kept() {
    std::lock_guard lock(mutex_);
    Collect();
    std::vector<int> out;
    // Walking asked_ gives the order; a number whose clip is not made yet is left out.
    for (int n : asked_)
        if (Find(n)) out.push_back(n);
    return out;
}

void MusicLibrary::Clear() {
    {
        std::lock_guard lock(mutex_);
        for (auto& r : running_) r.job->cancel = true;
    }
    // WaitIdle takes mutex_ itself, so the lock above must be released first.
    WaitIdle();
    std::lock_guard lock(mutex_);
    made_.clear();
    asked_.clear();
}
