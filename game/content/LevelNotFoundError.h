#pragma once
// No level of the level document has the asked-for id.
#include <stdexcept>
#include <string>

class LevelNotFoundError : public std::out_of_range {
public:
    explicit LevelNotFoundError(const std::string& what) : std::out_of_range(what) {}
};
