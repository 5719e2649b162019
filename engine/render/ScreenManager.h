#pragma once
#include <GL/glew.h>
#include <SDL.h>

#include <string>

#include "engine/math/GenericPoint.h"

// The one window, its OpenGL context and the sizes that relate the small
// logical screen to the window. The game draws into the screen target, which
// Game::Render then draws into the window, scaled and letterboxed.
class ScreenManager {
public:
    static ScreenManager& GetInstance();

    SDL_Window* StartScreen(const std::string& title);
    bool CreateScreenTarget();
    // Viewport over the scaled size and the logical projection, y downward.
    void ApplyViewport();
    // The window's size changed: let the behavior decide, then refit.
    void OnWindowResized();
    // Fits the picture into a window of that size: the largest whole scale
    // that fits both ways, centred (letterbox); stretch fills the window.
    void Resize(int width, int height, bool stretch);
    void Close();
    // The window's close button was used: Close then leaves the window (and
    // its context) to SDL's shut-down.
    void ForgetWindow() {
        window = nullptr;
        context = nullptr;
    }

    bool DrawsThroughTarget() const { return drawsThroughTarget; }
    SDL_Window* GetWindow() const { return window; }
    SDL_GLContext GetContext() const { return context; }
    GenericPoint<int> GetDisplaySize() const { return displaySize; }
    GenericPoint<int> GetScaledSize() const { return scaledSize; }
    GenericPoint<int> GetLogicalSize() const { return logicalSize; }
    GenericPoint<int> GetLetterboxOffset() const { return letterboxOffset; }
    GenericPoint<int> GetMaxTextureSize() const { return maxTextureSize; }
    GenericPoint<float> GetScale() const { return scale; }
    bool IsFullscreen() const { return fullscreen; }
    void SetFullscreen(bool value) { fullscreen = value; }
    void SetMaxTextureSize(int width, int height) { maxTextureSize = {width, height}; }

    GLuint targetTexture = 0;
    GLuint targetDepth = 0;
    GLuint targetFramebuffer = 0;

    ~ScreenManager();

private:
    ScreenManager() = default;

    bool drawsThroughTarget = true;
    bool fullscreen = false;
    SDL_GLContext context = nullptr;
    SDL_Window* window = nullptr;
    GenericPoint<int> displaySize;
    GenericPoint<int> scaledSize;
    GenericPoint<int> logicalSize;
    GenericPoint<int> letterboxOffset;
    GenericPoint<int> maxTextureSize;
    float scaleGranularity = 1.0f;
    GenericPoint<float> minimumScale{1.0f, 1.0f};
    GenericPoint<float> scale{1.0f, 1.0f};
    GenericPoint<float> unroundedScale;
    SDL_DisplayMode displayMode{};
};

// Logs every pending GL error as "GL error: <name>".
void CheckGLErrors();
