#pragma once
// One piece kind, as cached while a board is built.
#include <cstdint>
#include <string>

namespace engine {
class Template;
}

class SquareType {
public:
    std::int32_t ID = 0;
    // Never filled.
    std::string Name;
    // The piece body template of this kind; null when the kind has none.
    const engine::Template* Square = nullptr;
};
