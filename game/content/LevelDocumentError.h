#pragma once
// The level document is missing or broken; the message says what and where.
#include <stdexcept>
#include <string>

class LevelDocumentError : public std::runtime_error {
public:
    explicit LevelDocumentError(const std::string& what) : std::runtime_error(what) {}
};
