#pragma once
// The one guard around every call from the engine into game code: an
// exception is logged at error level with the object's name, and the caller
// goes on with the next call.
#include <exception>
#include <string_view>
#include <utility>

#include "engine/core/Log.h"

namespace engine {

void ReportGuardedFailure(std::string_view objectName, std::string_view what, const char* reason);

template <class F>
bool Guard(std::string_view objectName, std::string_view what, F&& f) {
    try {
        std::forward<F>(f)();
        return true;
    } catch (const std::exception& e) {
        ReportGuardedFailure(objectName, what, e.what());
    } catch (...) {
        ReportGuardedFailure(objectName, what, "unknown exception");
    }
    return false;
}

}  // namespace engine
