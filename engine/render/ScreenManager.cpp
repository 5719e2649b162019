#include "engine/render/ScreenManager.h"

#include "engine/core/Behavior.h"
#include "engine/core/ConfigManager.h"
#include "engine/core/Game.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/log/Console.h"
#include "engine/render/DrawBatch.h"
#include "engine/render/TargetObjects.h"

ScreenManager& ScreenManager::GetInstance() {
    static ScreenManager instance;
    return instance;
}

ScreenManager::~ScreenManager() {
    Close();
}

SDL_Window* ScreenManager::StartScreen(const std::string& title) {
    if (SDL_GetCurrentDisplayMode(0, &displayMode) == 0)
        displaySize = {displayMode.w, displayMode.h};
    scaledSize = ConfigManager::GetInstance().GetLogicalSize();
    Console& console = Console::GetInstance(true);
    auto logSizes = [&] {
        console.PrintLine(Format("[ScreenManager::StartScreen] Display size suported is %dx%d.", displaySize.x,
                                 displaySize.y));
        console.PrintLine(Format("[ScreenManager::StartScreen] Impossible to create%dx%d dummy display.",
                                 scaledSize.x, scaledSize.y));
    };
    if (displaySize.x != 0 && displaySize.y != 0 && (displaySize.x < scaledSize.x || displaySize.y < scaledSize.y))
        logSizes();
    logicalSize = scaledSize;

    // The drawing code mixes fixed-function GL with shaders and framebuffers:
    // a compatibility context, never a core profile.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_COMPATIBILITY);
    Uint32 flags = SDL_WINDOW_OPENGL;
    if (ConfigManager::GetInstance().GetWindowMode() != 0)
        flags |= SDL_WINDOW_RESIZABLE;
    window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, scaledSize.x,
                              scaledSize.y, flags);
    if (!window) {
        logSizes();
        return nullptr;
    }
    context = SDL_GL_CreateContext(window);
    if (!context) {
        // Without a context every GL call that follows would fail or crash:
        // report it as a window that could not be made.
        console.PrintLine(Format("[ScreenManager::StartScreen] No OpenGL context: %s", SDL_GetError()));
        SDL_DestroyWindow(window);
        window = nullptr;
        return nullptr;
    }
    SDL_GL_SetSwapInterval(0);
    SDL_SetWindowFullscreen(window, 0);
    return window;
}

bool ScreenManager::CreateScreenTarget() {
    drawsThroughTarget = true;
    tarn::CreateTargetObjects(logicalSize.x, logicalSize.y, targetTexture, targetDepth, targetFramebuffer);
    CheckGLErrors();
    return true;
}

void ScreenManager::ApplyViewport() {
    tarn::FlushDrawing();
    glViewport(0, 0, scaledSize.x, scaledSize.y);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0, logicalSize.x, logicalSize.y, 0, 1.0, -1.0);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    tarn::DrawBatch::Get().SetView(static_cast<float>(logicalSize.x), static_cast<float>(logicalSize.y), scaledSize.x,
                                   scaledSize.y);
}

void ScreenManager::OnWindowResized() {
    if (!window)
        return;
    int w = 0;
    int h = 0;
    SDL_GetWindowSize(window, &w, &h);
    Console::GetInstance(true).PrintLine(Format("Resized screen to %d:%d", w, h));
    if (!Game::GetBehavior().OnResize(w, h))
        return;
    tarn::FlushDrawing();
    if (drawsThroughTarget) {
        // The frame is drawn at window resolution.
        tarn::ResizeTargetStorage(targetTexture, targetDepth, scaledSize.x, scaledSize.y);
    } else {
        glViewport(letterboxOffset.x, letterboxOffset.y, scaledSize.x, scaledSize.y);
    }
}

void ScreenManager::Resize(int w, int h, bool stretch) {
    const GenericPoint<int> logical = ConfigManager::GetInstance().GetLogicalSize();
    const float g = scaleGranularity;
    if (static_cast<float>(logical.x) * minimumScale.x > static_cast<float>(w) ||
        static_cast<float>(logical.y) * minimumScale.y > static_cast<float>(h)) {
        // Too small: ask for the smallest allowed window; the window system
        // reports the new size and the fit runs again.
        if (window)
            SDL_SetWindowSize(window, static_cast<int>(static_cast<float>(logical.x) * minimumScale.x),
                              static_cast<int>(static_cast<float>(logical.y) * minimumScale.y));
        return;
    }
    float sx = std::floor(static_cast<float>(w) / static_cast<float>(logical.x) * g) / g;
    float sy = std::floor(static_cast<float>(h) / static_cast<float>(logical.y) * g) / g;
    sx = std::max(sx, 1.0f);
    sy = std::max(sy, 1.0f);
    scale = {sx, sy};
    unroundedScale = {sx, sy};
    if (!stretch) {
        const float s = std::min(sx, sy);
        scale = {s, s};
        scaledSize = {static_cast<int>(static_cast<float>(logical.x) * s),
                      static_cast<int>(static_cast<float>(logical.y) * s)};
    } else {
        scaledSize = {w, h};
    }
    while (scale.x * static_cast<float>(logical.x) > static_cast<float>(w) ||
           scale.y * static_cast<float>(logical.y) > static_cast<float>(h)) {
        scale.x = std::floor((scale.x - 1.0f / g) * g) / g;
        scale.y = std::floor((scale.y - 1.0f / g) * g) / g;
        scaledSize = {static_cast<int>(static_cast<float>(logical.x) * scale.x),
                      static_cast<int>(static_cast<float>(logical.y) * scale.y)};
    }
    letterboxOffset.x = w == logical.x ? 0 : w / 2 - scaledSize.x / 2;
    letterboxOffset.y = h == logical.y ? 0 : h / 2 - scaledSize.y / 2;
}

void ScreenManager::Close() {
    if (!window)
        return;
    ConsoleWriteText("[Terminating window]...");
    // The context takes the batch's buffer with it.
    tarn::DrawBatch::Get().ForgetGl();
    // The context is deleted with its window rather than left behind.
    if (context)
        SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(window);
    ConsoleWriteText("[Done]\n");
    window = nullptr;
    context = nullptr;
}

void ScreenManager::StartShake(GenericPoint<float> amplitude, float interval, float duration) {
    shakeAmplitude = amplitude;
    shakeInterval = interval;
    shakeCountdown = interval;
    shakeTimeLeft = duration;
    shaking = true;
}

namespace {
// A new offset for one axis, in window pixels: up to amplitude × scale
// either way of the rest position, never a modulus below 2.
float ShakeOffset(float amplitude, float axisScale) {
    // Scripts choose the amplitude: its reach is held to whole numbers an
    // int holds twice over (no reach at all for a NaN).
    float reach = amplitude * axisScale;
    reach = std::isnan(reach) ? 0.0f : std::clamp(reach, -1.0e8f, 1.0e8f);
    const int modulus = static_cast<int>(std::max(2.0f, 2.0f * reach));
    // The platform's own generator, never seeded: drawing from the engine's
    // seeded generator would shift every number the game logic draws later.
    return static_cast<float>(static_cast<int>(reach) - std::rand() % modulus);
}
}  // namespace

void ScreenManager::UpdateShake(float dt) {
    if (shaking) {
        shakeCountdown -= dt;
        shakeTimeLeft -= dt;
        if (shakeCountdown <= 0.0f) {
            shakeCountdown = shakeInterval;
            shakeOffset.x = ShakeOffset(shakeAmplitude.x, scale.x);
            shakeOffset.y = ShakeOffset(shakeAmplitude.y, scale.y);
        }
        if (shakeTimeLeft <= 0.0f) {
            shaking = false;
            shakeOffset = {0.0f, 0.0f};
            shakeAmplitude = {0.0f, 0.0f};
        }
    } else {
        shakeOffset = {0.0f, 0.0f};
    }
    ++frameCount;
    frameRateTimer -= dt;
    if (frameRateTimer <= 0.0f) {
        frameRateTimer = 10.0f;
        framesPerSecond = static_cast<float>(frameCount);
        frameCount = 0;
    }
}

const char* GLErrorName(GLenum error) {
    switch (error) {
    case GL_INVALID_ENUM: return "GL_INVALID_ENUM";
    case GL_INVALID_VALUE: return "GL_INVALID_VALUE";
    case GL_INVALID_OPERATION: return "GL_INVALID_OPERATION";
    case GL_STACK_OVERFLOW: return "GL_STACK_OVERFLOW";
    case GL_STACK_UNDERFLOW: return "GL_STACK_UNDERFLOW";
    case GL_OUT_OF_MEMORY: return "GL_OUT_OF_MEMORY";
    case GL_INVALID_FRAMEBUFFER_OPERATION: return "GL_INVALID_FRAMEBUFFER_OPERATION";
    default: return "??????";
    }
}

void CheckGLErrors() {
    for (GLenum error = glGetError(); error != GL_NO_ERROR; error = glGetError())
        Console::GetInstance(true).PrintLine(std::string("GL error: ") + GLErrorName(error));
}
