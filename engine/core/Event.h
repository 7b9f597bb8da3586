#pragma once
// A multicast callback. Invoke calls the handlers subscribed before the call,
// in subscription order; a handler may unsubscribe itself or others, subscribe
// new ones (they wait for the next call), or destroy the object that holds
// the event.
//
// Each handler runs through the engine's guard on its own: one that throws
// is logged and the next one still runs.
//
// A handler bound to an owner (Subscribe(owner, fn)) is skipped, and
// dropped, once that owner is destroyed. Bind every handler that captures a
// component's `this` to that component:
//
//   tap->Tapped.Subscribe(*this, [this](engine::TapGesture& t) { OnTap(t); });
#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <utility>
#include <vector>

#include "engine/core/Guard.h"
#include "engine/core/Object.h"

namespace engine {

using Subscription = std::uint64_t;

template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    Event() = default;
    // A copy has the same handlers under the same ids, subscribed to it on their own.
    Event(const Event& o) {
        if (!o.state_) return;
        state_ = std::make_shared<State>();
        state_->nextId = o.state_->nextId;
        for (auto& e : o.state_->entries)
            if (e->live) state_->entries.push_back(std::make_shared<Entry>(*e));
    }
    Event& operator=(const Event& o) {
        if (this != &o) *this = Event(o);
        return *this;
    }
    Event(Event&&) noexcept = default;
    Event& operator=(Event&&) noexcept = default;

    Subscription Subscribe(Handler fn) {
        return Add(std::make_shared<Entry>(Entry{0, std::move(fn), {}, false, true}));
    }

    // Runs fn only while owner lives; owner must be an engine object (a
    // component or game object made by the engine).
    Subscription Subscribe(const Object& owner, Handler fn) {
        auto weak = owner.weak_from_this();
        if (weak.expired()) throw std::logic_error("an event handler's owner must be an object made by the engine");
        return Add(std::make_shared<Entry>(Entry{0, std::move(fn), std::move(weak), true, true}));
    }

    void Unsubscribe(Subscription id) {
        if (!state_) return;
        for (auto& e : state_->entries)
            if (e->id == id && e->live) {
                e->live = false;
                state_->Compact();
                return;
            }
    }
    void Clear() {
        if (state_) state_->Clear();
    }
    // Counts handlers whose owner is gone until the next call drops them.
    bool HasSubscribers() const { return SubscriberCount() > 0; }
    size_t SubscriberCount() const {
        size_t n = 0;
        if (state_)
            for (auto& e : state_->entries)
                if (e->live) ++n;
        return n;
    }

    void Invoke(Args... args) const {
        if (!state_) return;
        // Held for the call: a handler may destroy the object that holds this event.
        std::shared_ptr<State> state = state_;
        ++state->depth;
        const size_t n = state->entries.size();
        for (size_t i = 0; i < n; ++i) {
            std::shared_ptr<Entry> e = state->entries[i];
            if (!e->live) continue;
            if (!e->bound) {
                Guard(UnboundName(), "event handler", [&] { e->fn(args...); });
                continue;
            }
            std::shared_ptr<const Object> owner = e->owner.lock();
            if (!owner || owner->IsDestroyed()) {
                e->live = false;
                continue;
            }
            Guard(*owner, "event handler", [&] { e->fn(args...); });
        }
        --state->depth;
        state->Compact();
    }

private:
    struct Entry {
        Subscription id;
        Handler fn;
        std::weak_ptr<const Object> owner;
        bool bound;
        bool live;
    };
    struct State {
        std::vector<std::shared_ptr<Entry>> entries;
        Subscription nextId = 0;
        int depth = 0;  // calls in progress; entries are only removed outside them
        void Compact() {
            if (depth > 0) return;
            std::erase_if(entries, [](const std::shared_ptr<Entry>& e) { return !e->live; });
        }
        void Clear() {
            for (auto& e : entries) e->live = false;
            Compact();
        }
    };

    static const SharedName& UnboundName() {
        static const SharedName name = std::make_shared<const std::string>("(event)");
        return name;
    }

    Subscription Add(std::shared_ptr<Entry> e) {
        if (!state_) state_ = std::make_shared<State>();
        e->id = ++state_->nextId;
        state_->entries.push_back(std::move(e));
        return state_->entries.back()->id;
    }

    std::shared_ptr<State> state_;
};

}  // namespace engine
