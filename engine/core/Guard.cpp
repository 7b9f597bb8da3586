/*
 * Formats the error line for a guarded call that threw, for example "Door: event handler failed:
 * bad index".
 */
#include "engine/core/Guard.h"

#include <string>

namespace engine {

void ReportGuardedFailure(std::string_view objectName, std::string_view what, const char* reason) {
    std::string m;
    m.append(objectName.empty() ? "(unnamed)" : objectName)
        .append(": ")
        .append(what)
        .append(" failed: ")
        .append(reason);
    Log::Error(m);
}

}  // namespace engine
