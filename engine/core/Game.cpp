#include "engine/core/Game.h"

#include <GL/glew.h>
#include <SDL_ttf.h>

#include <cstdlib>
#include <ctime>
#include <exception>
#include <string>

#include "engine/audio/LoopbackAudio.h"
#include "engine/audio/Sound.h"
#include "engine/audio/SoundLoader.h"
#include "engine/audio/SoundSourcePool.h"
#include "engine/core/Behavior.h"
#include "engine/core/BuildInfo.h"
#include "engine/core/ConfigManager.h"
#include "engine/core/CrashHandler.h"
#include "engine/core/GenericState.h"
#include "engine/core/ScriptHost.h"
#include "engine/core/StartFlags.h"
#include "engine/core/ThreadPool.h"
#include "engine/input/InputManager.h"
#include "engine/io/ResourceManager.h"
#include "engine/log/Console.h"
#include "engine/render/DrawBatch.h"
#include "engine/render/PaletteProgram.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderState.h"
#include "engine/render/ScreenManager.h"
#include "engine/render/Shader.h"
#include "engine/util/Random.h"

namespace {
Game gameInstance;
DefaultBehavior* currentBehavior = nullptr;
}  // namespace

uint32_t& StartFlags() {
    static uint32_t flags = 0xFFFF;
    return flags;
}

int64_t StateIdentity(const GenericState* state) {
    return static_cast<int64_t>(reinterpret_cast<intptr_t>(state));
}

Game& Game::Engine() {
    return gameInstance;
}

Game* Game::GetInstance() {
    return Game::recorded;
}

uint64_t Game::GetFrameCounter() {
    return gameInstance.frameCounter;
}

GenericState* Game::GetCurrentState() {
    if (!Game::recorded || Game::recorded->stack.empty())
        return nullptr;
    return Game::recorded->stack.back();
}

void Game::SetPlayTimeCounter(const bool* counting, int32_t* total) {
    playTimeCounting = counting;
    playTimeTotal = total;
}

void Game::SetVsyncStep(void (*step)()) {
    vsyncStep = step;
}

void Game::SetBehavior(DefaultBehavior* behavior) {
    currentBehavior = behavior;
}

DefaultBehavior& Game::GetBehavior() {
    return currentBehavior ? *currentBehavior : DefaultBehavior::GetInstance();
}

Game::~Game() = default;

void Game::Begin() {
    frameCounter = 2;
    if (!GetBehavior().OnLoad()) {
        Console::GetInstance(true).PrintLine("[Game::Begin]<OnLoad> Returned false. May not continue!");
        Close();
        std::exit(1);
    }
    if (!pending.empty()) {
        GenericState* first = pending.front();
        pending.pop_front();
        stack.push_back(first);
        first->frameCounter = 0;
    }
}

bool Game::ShouldQuit() {
    FlushSignalLines();
    if (quit)
        return true;
    const GenericState* top = stack.empty() ? nullptr : stack.back();
    const bool wantsEnd = stack.empty() || !top || top->closeRequest;
    if (wantsEnd && pending.empty()) {
        quit = true;
        return true;
    }
    if (CloseRequestExpired()) {
        Console::GetInstance(true).PrintLine("[Game::ShouldQuit] The close request was not answered; closing");
        quit = true;
        return true;
    }
    return false;
}

void Game::RequestExit(int status) {
    // The first request ends the program; later ones only repeat it.
    if (!exitRequested)
        exitStatus = status;
    exitRequested = true;
    InputManager::GetInstance().quitRequested = true;
}

bool Game::CloseRequestExpired() {
    // A close request reaches the states through the input manager's flag:
    // the title saves the settings, a level its progress, and each then
    // sets its close flag. A quit event still waiting in the queue (input
    // not polled yet, or not started) counts as a request too.
    bool requested = exitRequested || (HasStartFlag(kStartInput) && InputManager::GetInstance().quitRequested);
    if (!requested && SDL_WasInit(SDL_INIT_EVENTS)) {
        SDL_PumpEvents();
        requested = SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_QUIT, SDL_QUIT) > 0;
    }
    if (!requested) {
        closeRequestSince = 0;
        return false;
    }
    const uint32_t now = SDL_GetTicks();
    if (closeRequestSince == 0) {
        closeRequestSince = now == 0 ? 1 : now;
        return false;
    }
    return now - closeRequestSince >= CloseGraceMilliseconds;
}

void Game::PushState(GenericState* state) {
    state->stateId = nextStateId;
    nextStateId += 2;
    pending.push_back(state);
    ScriptHost* scripts = GetScriptHost();
    if (scripts && HasStartFlag(kStartLua)) {
        const GenericState* top = stack.empty() ? nullptr : stack.back();
        scripts->StatePushed(state, top);
    }
}

void Game::PopFinishedState() {
    GenericState* finished = stack.back();
    finished->Finish();
    if (ScriptHost* scripts = GetScriptHost())
        scripts->StatePopped(finished);
    stack.pop_back();
    if (!stack.empty())
        stack.back()->Resume(finished);
    delete finished;
}

void Game::MovePendingState() {
    GenericState* next = pending.front();
    if (!stack.empty())
        stack.back()->Pause(next);
    pending.pop_front();
    stack.push_back(next);
    next->frameCounter = 0;
}

void Game::Step() {
    // The previous frame's lines reach the log file now: a person can follow
    // a running game, and a killed one loses at most the frame it was in.
    Console::GetInstance(true).Flush();
    previousTicks = static_cast<int32_t>(currentTicksF);
    previousIntTicks = currentTicks;
    ++frameCounter;
    currentTicks = FixedFrameMilliseconds > 0 ? currentTicks + FixedFrameMilliseconds
                                              : static_cast<int32_t>(SDL_GetTicks());
    currentTicksF = static_cast<float>(currentTicks);
    // Sound on the fixed clock plays for as long as the frame counts.
    if (audioClock)
        audioClock->Advance(currentTicks - previousIntTicks);

    if (ShouldQuit())
        return;
    // Nothing the frame's work throws ends the program: the frame ends with
    // a line saying why, and the next one runs.
    try {
        if (!stack.empty() && stack.back()->finished) {
            PopFinishedState();
        } else if (!pending.empty()) {
            MovePendingState();
        } else if (stack.empty()) {
            quit = true;
        } else {
            GenericState* top = stack.back();
            if (++top->frameCounter == 1) {
                top->Begin();
                return;
            }
            Update();
            if (top->finished)
                return;
            Render();
            const float wait = 1000.0f / static_cast<float>(FrameRateCap) -
                               (static_cast<float>(SDL_GetTicks()) - currentTicksF);
            if (wait > 0 && FixedFrameMilliseconds <= 0)
                SDL_Delay(static_cast<Uint32>(wait));
        }
    } catch (const std::exception& failure) {
        PrintTagged("Game::Step", std::string("The frame failed: ") + failure.what());
    }
}

void Game::Update() {
    dt = (currentTicksF - static_cast<float>(previousTicks)) / 100.0f;
    if (dt > 0.2f)
        dt = 0.2f;
    if (HasStartFlag(kStartInput))
        InputManager::GetInstance().Update(dt);
    if (HasStartFlag(kStartAudio))
        Sound::UpdateFades(dt);
    if (playTimeCounting && *playTimeCounting && playTimeTotal)
        *playTimeTotal += currentTicks - previousIntTicks;
    // The swap interval belongs to the window's context.
    if (vsyncStep && HasStartFlag(kStartScreen) && window)
        vsyncStep();
    if (HasStartFlag(kStartScreen)) {
        // Scripts may have drawn since the last frame was shown.
        tarn::FlushDrawing();
        ScreenManager& screen = ScreenManager::GetInstance();
        if (screen.DrawsThroughTarget()) {
            // A shake slides the picture within the target; the uncovered
            // strip keeps the clear colour.
            const GenericPoint<int> scaled = screen.GetScaledSize();
            const GenericPoint<float> shake = screen.GetShakeOffset();
            glViewport(static_cast<GLint>(shake.x), static_cast<GLint>(shake.y), scaled.x, scaled.y);
            glBindFramebuffer(GL_FRAMEBUFFER, screen.targetFramebuffer);
            glBindTexture(GL_TEXTURE_2D, 0);
            const float* clear = GetRenderState().clearColor;
            glClearColor(clear[0], clear[1], clear[2], clear[3]);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            tarn::DrawBatch::Get().ResetTargetAlpha(clear[3] >= 1.0f);
        } else {
            // Without the target the colour takes effect from the next frame.
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            const float* clear = GetRenderState().clearColor;
            glClearColor(clear[0], clear[1], clear[2], clear[3]);
        }
    }
    if (ShouldQuit())
        return;
    if (ScriptHost* scripts = GetScriptHost())
        scripts->RunUpdateEvents(dt);
    stack.back()->Update(dt);
    if (HasStartFlag(kStartScreen))
        ScreenManager::GetInstance().UpdateShake(dt);
}

void Game::Render() {
    if (!HasStartFlag(kStartScreen))
        return;
    if (CurrentPaletteShader.program != 0) {
        // The screen shader is the same program: the colours set here are in
        // force when the target is presented below.
        tarn::DrawBatch::Get().UseProgram(CurrentPaletteShader.program);
        static const char* const names[4] = {"C1", "C2", "C3", "C4"};
        for (int i = 0; i < 4; ++i)
            CurrentPaletteShader.SetUniform4f(names[i], ShaderColors[i][0], ShaderColors[i][1], ShaderColors[i][2],
                                              ShaderColors[i][3]);
        Shader::Unbind();
    }
    stack.back()->Render();
    if (ScriptHost* scripts = GetScriptHost())
        scripts->RunRenderEvents();
    GetBehavior().OnPostRender();
    ScreenManager& screen = ScreenManager::GetInstance();
    if (screen.DrawsThroughTarget())
        PresentScreenTarget(screen);
    tarn::FlushDrawing();
    glFlush();
    SDL_GL_SwapWindow(window);
}

void Game::PresentScreenTarget(ScreenManager& screen) {
    tarn::DrawBatch& batch = tarn::DrawBatch::Get();
    batch.Flush();
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    const float* clear = GetRenderState().clearColor;
    glClearColor(clear[0], clear[1], clear[2], clear[3]);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    const GenericPoint<int> offset = screen.GetLetterboxOffset();
    const GenericPoint<int> scaled = screen.GetScaledSize();
    glViewport(offset.x, offset.y, scaled.x, scaled.y);
    const GLuint program = screen.GetScreenShader().program;
    if (program != 0)
        batch.UseProgram(program);
    // A target that every draw left opaque replaces the cleared window as
    // it is: without a program, blending it would give the same pixels.
    const bool opaque = program == 0 && batch.TargetAlphaKept();
    if (opaque)
        batch.SetBlending(false);
    const GenericPoint<int> logical = ConfigManager::GetInstance().GetLogicalSize();
    const float w = static_cast<float>(logical.x);
    const float h = static_cast<float>(logical.y);
    tarn::Transform2D transform;
    transform.Translate(w / 2.0f, h / 2.0f);
    DrawUprightTargetQuad(screen.targetTexture, transform, w, h);
    if (program != 0)
        Shader::Unbind();
    if (opaque)
        batch.SetBlending(true);
    batch.Flush();
    glBindTexture(GL_TEXTURE_2D, 0);
}
