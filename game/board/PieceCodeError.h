#pragma once
// A cell text that should hold a piece but is not a piece code.
#include <stdexcept>
#include <string>

class PieceCodeError : public std::runtime_error {
public:
    explicit PieceCodeError(const std::string& what) : std::runtime_error(what) {}
};
