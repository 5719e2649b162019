#pragma once
#include "engine/core/ScriptTracked.h"

class Sprite;

// A frame clock over one row of a sprite sheet, kept apart from the sprite
// it draws with: one sheet serves several animations, and an animation can
// switch to another row (another action) at any time. Scripts read and
// write the fields directly. Times are in the engine's time step.
class Animation : public ScriptTracked {
public:
    // Cells of w × h texture pixels, each truncated toward zero; a negative
    // size counts as 0.
    void SetGridSize(float w, float h);
    void Update(float dt);
    void Pause(bool value) { paused = value; }
    bool IsAnimationEnd() const { return animationEnd; }
    bool IsFrameEnd() const { return frameEnd; }
    // Row and frames of the action; a negative time keeps the frame time.
    void SetAnimation(int row, int frames, float time);
    void ResetAnimation();
    void SetAnimationTime(float time);
    void SetRepeatTimes(int times);
    // Puts the current cell into the sprite; a flip of 0, 1 or 2 replaces
    // the sprite's flip, any other leaves it.
    void ApplyFrame(Sprite& sprite, int flip);
    void Render(float x, float y, Sprite& sprite, int flip, float angle);
    void Render(int x, int y, Sprite& sprite, int flip, float angle);

    int loops = 0;        // completed passes through the row
    int repeatsLeft = 0;  // counts down at every completed pass
    int sprX = 0;         // the current frame
    int sprY = 0;         // the row
    int sprW = 0;         // cell size in texture pixels
    int sprH = 0;
    int maxFrames = 1;
    float sprDelay = 1.0f;     // time left on the current frame
    float sprMaxDelay = 1.0f;  // the frame time
    bool canRepeat = true;
    int lastFrame = 0;  // the frame before the last advance
    int repeatTimes = 0;
    bool paused = false;
    bool animationEnd = false;
    bool frameEnd = false;
    // The current cell is already in the sprite for the next draw.
    bool frameApplied = false;
    bool running = true;
};
