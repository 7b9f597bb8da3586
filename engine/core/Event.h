#pragma once
// A multicast callback: subscribers are called in subscription order over a
// snapshot, so a handler may unsubscribe itself (or others) while it runs.
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

using Subscription = std::uint64_t;

template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    Subscription Subscribe(Handler fn) {
        auto id = ++nextId_;
        handlers_.push_back(std::make_shared<Entry>(Entry{id, std::move(fn), true}));
        return id;
    }
    void Unsubscribe(Subscription id) {
        for (auto it = handlers_.begin(); it != handlers_.end(); ++it) {
            if ((*it)->id == id) {
                (*it)->live = false;
                handlers_.erase(it);
                return;
            }
        }
    }
    void Clear() {
        for (auto& h : handlers_) h->live = false;
        handlers_.clear();
    }
    bool HasSubscribers() const { return !handlers_.empty(); }
    size_t SubscriberCount() const { return handlers_.size(); }

    // A handler removed by an earlier handler of the same call is skipped.
    void Invoke(Args... args) const {
        auto snapshot = handlers_;
        for (auto& h : snapshot)
            if (h->live) h->fn(args...);
    }

private:
    struct Entry {
        Subscription id;
        Handler fn;
        bool live;
    };
    std::vector<std::shared_ptr<Entry>> handlers_;
    Subscription nextId_ = 0;
};

}  // namespace engine
