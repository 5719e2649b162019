#pragma once
#include <cstdint>

// The engine instance. Only the frame counter exists so far; start-up, the
// frame loop and shut-down follow.
class Game {
public:
    static uint64_t GetFrameCounter() { return frameCounter; }

private:
    static inline uint64_t frameCounter = 0;
};
