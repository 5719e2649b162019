#include "engine/render/ScreenManager.h"

#include "engine/core/Behavior.h"
#include "engine/core/ConfigManager.h"
#include "engine/core/Game.h"

#include <algorithm>
#include <cmath>
#include "engine/log/Console.h"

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
    SDL_GL_SetSwapInterval(0);
    SDL_SetWindowFullscreen(window, 0);
    return window;
}

bool ScreenManager::CreateScreenTarget() {
    drawsThroughTarget = true;
    glActiveTexture(GL_TEXTURE0);
    glGenTextures(1, &targetTexture);
    glBindTexture(GL_TEXTURE_2D, targetTexture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, logicalSize.x, logicalSize.y, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindTexture(GL_TEXTURE_2D, 0);

    glGenRenderbuffers(1, &targetDepth);
    glBindRenderbuffer(GL_RENDERBUFFER, targetDepth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT16, logicalSize.x, logicalSize.y);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);

    glGenFramebuffers(1, &targetFramebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, targetFramebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, targetTexture, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, targetDepth);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    CheckGLErrors();
    return true;
}

void ScreenManager::ApplyViewport() {
    glViewport(0, 0, scaledSize.x, scaledSize.y);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0, logicalSize.x, logicalSize.y, 0, 1.0, -1.0);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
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
    if (drawsThroughTarget) {
        // The frame is drawn at window resolution.
        glBindTexture(GL_TEXTURE_2D, targetTexture);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, scaledSize.x, scaledSize.y, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        glBindTexture(GL_TEXTURE_2D, 0);
        glBindRenderbuffer(GL_RENDERBUFFER, targetDepth);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT16, scaledSize.x, scaledSize.y);
        glBindRenderbuffer(GL_RENDERBUFFER, 0);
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
    // The context is deleted with its window rather than left behind.
    if (context)
        SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(window);
    ConsoleWriteText("[Done]\n");
    window = nullptr;
    context = nullptr;
}

void CheckGLErrors() {
    for (GLenum error = glGetError(); error != GL_NO_ERROR; error = glGetError()) {
        const char* name = "??????";
        switch (error) {
        case GL_INVALID_ENUM: name = "GL_INVALID_ENUM"; break;
        case GL_INVALID_VALUE: name = "GL_INVALID_VALUE"; break;
        case GL_INVALID_OPERATION: name = "GL_INVALID_OPERATION"; break;
        case GL_STACK_OVERFLOW: name = "GL_STACK_OVERFLOW"; break;
        case GL_STACK_UNDERFLOW: name = "GL_STACK_UNDERFLOW"; break;
        case GL_OUT_OF_MEMORY: name = "GL_OUT_OF_MEMORY"; break;
        case GL_INVALID_FRAMEBUFFER_OPERATION: name = "GL_INVALID_FRAMEBUFFER_OPERATION"; break;
        default: break;
        }
        Console::GetInstance(true).PrintLine(std::string("GL error: ") + name);
    }
}
