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
    void Close();

    bool DrawsThroughTarget() const { return drawsThroughTarget; }
    SDL_Window* GetWindow() const { return window; }
    SDL_GLContext GetContext() const { return context; }
    GenericPoint<int> GetDisplaySize() const { return displaySize; }
    GenericPoint<int> GetScaledSize() const { return scaledSize; }
    GenericPoint<int> GetLogicalSize() const { return logicalSize; }
    GenericPoint<int> GetLetterboxOffset() const { return letterboxOffset; }
    GenericPoint<int> GetMaxTextureSize() const { return maxTextureSize; }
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
    SDL_DisplayMode displayMode{};
};

// Logs every pending GL error as "GL error: <name>".
void CheckGLErrors();
