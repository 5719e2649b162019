/*
 * Elapsed milliseconds are the difference between SDL's tick counter now and a stored start tick.
 */
#include "engine/time/Stopwatch.h"

#include <SDL.h>

Stopwatch::Stopwatch() : start(SDL_GetTicks()) {}

void Stopwatch::Reset() {
    start = SDL_GetTicks();
}

uint32_t Stopwatch::Get() const {
    return SDL_GetTicks() - start;
}

void Stopwatch::Set(uint32_t ms) {
    start = SDL_GetTicks() + ms;
}
