#pragma once
// The one guard around every call from the engine into game code: an
// exception is logged at error level with the object's name, and the caller
// goes on with the next call.
//
// The guard holds its own copy of the name (a shared, immutable string), so a
// call that destroys its object, and the name with it, still reports safely.
#include <exception>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Object.h"

namespace engine {

void ReportGuardedFailure(std::string_view objectName, std::string_view what, const char* reason);

namespace detail {
template <class F>
bool GuardedCall(const std::string& name, std::string_view what, F&& f) {
    try {
        std::forward<F>(f)();
        return true;
    } catch (const std::exception& e) {
        ReportGuardedFailure(name, what, e.what());
    } catch (...) {
        ReportGuardedFailure(name, what, "unknown exception");
    }
    return false;
}
}  // namespace detail

// Reports with the name the object had when the call began.
template <class F>
bool Guard(const Object& who, std::string_view what, F&& f) {
    SharedName name = who.GuardName();
    return detail::GuardedCall(*name, what, std::forward<F>(f));
}

template <class F>
bool Guard(const SharedName& name, std::string_view what, F&& f) {
    // A copy, not a reference: `name` may live in what the call destroys (an
    // object, a handler's entry), and the report after it must still read it.
    // A linter's "unnecessary copy" fix brings back that use-after-free.
    SharedName keep = name;
    return detail::GuardedCall(*keep, what, std::forward<F>(f));
}

// A name that is not an object's (a backend, a system): copied.
template <class F>
bool Guard(std::string name, std::string_view what, F&& f) {
    return detail::GuardedCall(name, what, std::forward<F>(f));
}

}  // namespace engine
