#pragma once
// The four sides of a piece, in the order its side codes are kept.
#include <array>
#include <cstdint>

enum class Sides : std::int32_t { RIGHT = 0, DOWN = 1, LEFT = 2, UP = 3 };

// A piece's side codes, indexed by Sides; 0 is a blank side.
using SideCodes = std::array<std::int32_t, 4>;

constexpr int SideIndex(Sides s) { return static_cast<int>(s); }
