#pragma once
// The error the catalogue framework raises for misuse and broken data; its
// message is one of the framework's fixed texts.
#include <stdexcept>
#include <string>

namespace Tarn::LevelManager {

class LevelManagerException : public std::runtime_error {
public:
    explicit LevelManagerException(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace Tarn::LevelManager
