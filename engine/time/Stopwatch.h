#pragma once
#include <cstdint>
#include "engine/core/ScriptTracked.h"

// Wall-clock milliseconds on SDL's tick counter since the last reset.
class Stopwatch : public ScriptTracked {
public:
    // Starts at the current tick count, as the script constructor does.
    Stopwatch();

    void Reset();
    // Elapsed milliseconds as an unsigned 32-bit difference: it wraps rather
    // than going negative while the start lies in the future.
    uint32_t Get() const;
    // Moves the start ms into the future, so Get reads ms less than the time
    // elapsed since this call.
    void Set(uint32_t ms);

    uint32_t start = 0;
};
