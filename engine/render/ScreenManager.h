#pragma once
#include <GL/glew.h>
#include <SDL.h>

#include <string>

#include "engine/math/GenericPoint.h"
#include "engine/render/Shader.h"

// The one window, its OpenGL context and the sizes that relate the small
// logical screen to the window. The game draws into the screen target, which
// Game::Render then draws into the window, scaled and letterboxed, through
// the screen shader. The screen shake and the frame-rate counter live here
// too, since both work in window pixels and frames.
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

    // The program through which the screen target reaches the window.
    void SetProgram(const Shader& program) { screenShader = program; }
    const Shader& GetScreenShader() const { return screenShader; }

    // Moves the picture by a random offset within the amplitude (logical
    // pixels), renewed every interval, for the duration (time-step units).
    // A shake started while another runs replaces it.
    void StartShake(GenericPoint<float> amplitude, float interval, float duration);
    // Once per frame: advances the shake and the frame-rate counter.
    void UpdateShake(float dt);
    bool IsShaking() const { return shaking; }
    GenericPoint<float> GetShakeOffset() const { return shakeOffset; }
    GenericPoint<float> GetShakeAmplitude() const { return shakeAmplitude; }
    // Frames counted over the last second (0 until the first one passed).
    float GetFPS() const { return framesPerSecond; }

    bool DrawsThroughTarget() const { return drawsThroughTarget; }
    SDL_Window* GetWindow() const { return window; }
    SDL_GLContext GetContext() const { return context; }
    GenericPoint<int> GetDisplaySize() const { return displaySize; }
    const SDL_DisplayMode& GetDisplayMode() const { return displayMode; }
    GenericPoint<int> GetScaledSize() const { return scaledSize; }
    GenericPoint<int> GetLogicalSize() const { return logicalSize; }
    GenericPoint<int> GetLetterboxOffset() const { return letterboxOffset; }
    GenericPoint<int> GetMaxTextureSize() const { return maxTextureSize; }
    GenericPoint<float> GetScale() const { return scale; }
    GenericPoint<float> GetUnroundedScale() const { return unroundedScale; }
    bool IsFullscreen() const { return fullscreen; }
    void SetFullscreen(bool value) { fullscreen = value; }
    void SetMaxTextureSize(int width, int height) { maxTextureSize = {width, height}; }

    // The screen target: colour texture, depth renderbuffer, framebuffer.
    GLuint targetTexture = 0;
    GLuint targetDepth = 0;
    GLuint targetFramebuffer = 0;

    ~ScreenManager();
    ScreenManager(const ScreenManager&) = delete;
    ScreenManager& operator=(const ScreenManager&) = delete;

private:
    ScreenManager() = default;

    Shader screenShader;
    bool drawsThroughTarget = true;
    bool fullscreen = false;
    SDL_GLContext context = nullptr;
    float framesPerSecond = 0.0f;
    float frameRateTimer = 11.0f;
    int frameCount = 0;
    bool shaking = false;
    float shakeTimeLeft = 0.0f;
    float shakeInterval = 0.0f;
    float shakeCountdown = 0.0f;
    float scaleGranularity = 1.0f;
    GenericPoint<float> shakeAmplitude;
    GenericPoint<float> shakeOffset;
    GenericPoint<float> minimumScale{1.0f, 1.0f};
    SDL_Window* window = nullptr;
    GenericPoint<int> displaySize;
    GenericPoint<int> scaledSize;
    GenericPoint<int> logicalSize;
    GenericPoint<int> letterboxOffset;
    GenericPoint<int> maxTextureSize;
    GenericPoint<float> scale{1.0f, 1.0f};
    GenericPoint<float> unroundedScale;
    SDL_DisplayMode displayMode{};
};

// The name CheckGLErrors logs for a GL error code ("??????" when unknown).
const char* GLErrorName(GLenum error);
// Logs every pending GL error as "GL error: <name>".
void CheckGLErrors();
