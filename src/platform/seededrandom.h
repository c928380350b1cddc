#pragma once

#include <cstdint>

// The pseudo-random generator of the print patterns: the classic linear
// congruential rand() (values 0..32767), seeded once. The program seeds it
// from the time, tests with a fixed number, so a pattern can be repeated.
class SeededRandom {
public:
    static constexpr int MAX = 0x7FFF;

    explicit SeededRandom(std::uint32_t seed)
        : state_(seed)
    {
    }
    void Seed(std::uint32_t seed) { state_ = seed; }
    int Next()
    {
        state_ = state_ * 214013u + 2531011u;
        return static_cast<int>((state_ >> 16) & MAX);
    }

private:
    std::uint32_t state_;
};
