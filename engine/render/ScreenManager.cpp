#include "engine/render/ScreenManager.h"

#include "engine/core/ConfigManager.h"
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
