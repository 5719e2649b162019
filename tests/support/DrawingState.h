#pragma once
// A state whose drawing a test chooses, and reading the window back.
#include <functional>

#include "engine/core/GenericState.h"
#include "engine/render/ScreenCapture.h"

namespace tarn::test {

class DrawingState : public State {
public:
    explicit DrawingState(std::function<void()> draw) : draw(std::move(draw)) {}
    void Update(float) override {}
    void Render() override {
        if (draw)
            draw();
    }
    void Begin() override {}
    void Finish() override {}

    std::function<void()> draw;
};

// The picture the last frame showed in the window.
Picture ReadWindow();

// Draws into a fresh size x size target and reads it back, top row first.
Picture DrawIntoTarget(const std::function<void()>& draw, int size = 64);

// Pushes the state, begins it and runs frames until it has been drawn
// `frames` times.
void RunFrames(GenericState* state, int frames);

}  // namespace tarn::test
