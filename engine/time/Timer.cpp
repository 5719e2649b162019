/*
 * Restart reloads the remaining time and spends a repeat; Update subtracts only while enabled.
 */
#include "engine/time/Timer.h"

void Timer::Restart() {
    time = duration;
    enabled = true;
    if (repeats > 0)
        --repeats;
}

void Timer::Update(float dt) {
    if (enabled)
        time -= dt;
}
