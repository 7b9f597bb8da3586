#pragma once
// Random draws that come out the same in every build: the standard
// library's distributions and std::shuffle are each library's own, and a
// level made from a seed (the daily puzzle's date) must be the same on
// every device. SplitMix64 for the bits, whole numbers only for the draws.
#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

class PortableRandom {
public:
    explicit PortableRandom(std::uint64_t seed) : state_(seed) {}

    std::uint64_t Next() {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }

    // A whole number from 0 to n - 1, every one as likely (n at least 1).
    int Below(int n) {
        const auto range = static_cast<std::uint64_t>(n);
        // Draws under the threshold would favour the small results.
        const std::uint64_t threshold = (0 - range) % range;
        std::uint64_t x;
        do x = Next();
        while (x < threshold);
        return static_cast<int>(x % range);
    }

    // True perMille times in a thousand.
    bool Chance(int perMille) { return Below(1000) < perMille; }

    // Every order as likely (Fisher-Yates, from the back).
    template <class T>
    void Shuffle(std::vector<T>& items) {
        for (auto i = static_cast<int>(items.size()) - 1; i > 0; --i)
            std::swap(items[static_cast<std::size_t>(i)], items[static_cast<std::size_t>(Below(i + 1))]);
    }

    // A seed from a text (64-bit FNV-1a of its bytes).
    static std::uint64_t SeedOf(std::string_view text) {
        std::uint64_t h = 0xCBF29CE484222325ull;
        for (unsigned char c : text) h = (h ^ c) * 0x100000001B3ull;
        return h;
    }

private:
    std::uint64_t state_;
};
