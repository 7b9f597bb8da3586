#pragma once
// Completions of the local game service, as a remote service would deliver
// them: on the main thread, in a later frame than the request (the Input
// phase of the current world). With no world they run at once. Pending
// completions die with their world.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class ServiceCompletions {
public:
    static void Post(std::function<void()> fn);
    // Completions still waiting in the current world.
    static size_t PendingCount();
    void Deliver();

private:
    struct Pending {
        std::uint64_t frame;
        std::function<void()> fn;
    };
    std::vector<Pending> pending_;
};
