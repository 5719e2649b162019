#pragma once
#include "engine/core/ScriptTracked.h"

// A countdown that its owner advances by hand with the frame's time step.
// Nothing advances it on its own: scripts call Update from their own update
// functions, native objects embed one and restart it when they need it.
class Timer : public ScriptTracked {
public:
    // A restart copies the duration into the remaining time; a running
    // countdown keeps going with its old length.
    void SetDuration(float duration) { this->duration = duration; }
    void Restart();
    void Update(float dt);
    float Get() const { return time; }
    // Finished from the update that reaches 0 until restarted or disabled.
    bool HasFinished() const { return enabled && time <= 0.0f; }
    void Enable() { enabled = true; }
    // Freezes the remaining time; enabling again resumes from there.
    void Disable() { enabled = false; }
    bool IsEnabled() const { return enabled; }
    float GetDuration() const { return duration > 0.0f ? duration : 0.0f; }

    // Remaining time in time-step units; scripts read and write it as m_time.
    float time = 0.0f;
    bool enabled = false;
    float duration = 0.0f;
    // Counts restarts down while positive; owners read it to stop repeating.
    int repeats = 0;
};
