#include "engine/image/Animation.h"

#include <algorithm>
#include <cmath>

#include "engine/image/Sprite.h"

void Animation::SetGridSize(float w, float h) {
    // A cell has no negative size: scripts read it as unsigned, where -2
    // would be a cell four billion pixels wide.
    sprW = std::max(tarn::TruncateToInt(w), 0);
    sprH = std::max(tarn::TruncateToInt(h), 0);
}

void Animation::Update(float dt) {
    if (paused)
        return;
    if (running)
        animationEnd = false;
    sprDelay -= dt;
    frameEnd = false;
    // A delay that is not a number never runs out: the frame stays until a
    // restart or a new frame time reloads the delay.
    if (sprDelay > 0.0f || std::isnan(sprDelay))
        return;
    frameEnd = true;
    frameApplied = false;
    lastFrame = sprX;
    sprDelay = sprMaxDelay;
    sprX = tarn::WrappingAdd(sprX, 1);
    // Unsigned, as the frame count of a sheet is: a count of 0 (or below)
    // wraps at every advance.
    if (static_cast<unsigned>(sprX) < static_cast<unsigned>(maxFrames))
        return;
    if (canRepeat) {
        loops = tarn::WrappingAdd(loops, 1);
        repeatsLeft = tarn::WrappingAdd(repeatsLeft, -1);
        sprX = 0;
    } else {
        // The row stops on its last cell.
        running = false;
        frameEnd = false;
        sprX = lastFrame;
    }
    if (repeatsLeft <= 0)
        animationEnd = true;
}

void Animation::SetAnimation(int row, int frames, float time) {
    if (time >= 0.0f)
        sprMaxDelay = time;
    sprY = row;
    maxFrames = frames;
    ResetAnimation();
}

void Animation::ResetAnimation() {
    sprDelay = sprMaxDelay;
    animationEnd = frameEnd = frameApplied = false;
    running = true;
    sprX = 0;
    loops = 0;
    repeatsLeft = repeatTimes;
}

void Animation::SetAnimationTime(float time) {
    sprDelay = sprMaxDelay = time;
}

void Animation::SetRepeatTimes(int times) {
    repeatsLeft = repeatTimes = times;
}

void Animation::ApplyFrame(Sprite& sprite, int flip) {
    if (!sprite.IsLoaded())
        return;
    if (flip >= SDL_FLIP_NONE && flip <= SDL_FLIP_VERTICAL)
        sprite.SetFlip(flip);
    sprite.clip = {static_cast<float>(static_cast<double>(sprX) * sprW),
                   static_cast<float>(static_cast<double>(sprY) * sprH), static_cast<float>(sprW),
                   static_cast<float>(sprH)};
    frameApplied = true;
}

void Animation::Render(float x, float y, Sprite& sprite, int flip, float angle) {
    Render(tarn::TruncateToInt(x), tarn::TruncateToInt(y), sprite, flip, angle);
}

void Animation::Render(int x, int y, Sprite& sprite, int flip, float angle) {
    if (!frameApplied)
        ApplyFrame(sprite, flip);
    sprite.Render(x, y, angle);
    frameApplied = false;
}
