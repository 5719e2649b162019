#include "engine/core/Game.h"

#include <GL/glew.h>
#include <SDL_ttf.h>

#include <cstdlib>
#include <ctime>

#include "engine/audio/Sound.h"
#include "engine/audio/SoundLoader.h"
#include "engine/audio/SoundSourcePool.h"
#include "engine/core/Behavior.h"
#include "engine/core/BuildInfo.h"
#include "engine/core/ConfigManager.h"
#include "engine/core/CrashHandler.h"
#include "engine/core/GenericState.h"
#include "engine/core/StartFlags.h"
#include "engine/core/ThreadPool.h"
#include "engine/input/InputManager.h"
#include "engine/io/ResourceManager.h"
#include "engine/log/Console.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderState.h"
#include "engine/render/ScreenManager.h"
#include "engine/render/Shader.h"
#include "engine/util/Random.h"
#include "game/flow/GameWideState.h"
#include "game/flow/Palette.h"
#include "script/runtime/EventScheduler.h"
#include "script/runtime/LuaCaller.h"
#include "script/runtime/LuaInterface.h"

namespace {
Game gameInstance;
Game* recordedInstance = nullptr;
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
    return recordedInstance;
}

uint64_t Game::GetFrameCounter() {
    return gameInstance.frameCounter;
}

GenericState* Game::GetCurrentState() {
    if (!recordedInstance || recordedInstance->stack.empty())
        return nullptr;
    return recordedInstance->stack.back();
}

void Game::SetBehavior(DefaultBehavior* behavior) {
    currentBehavior = behavior;
}

DefaultBehavior& Game::GetBehavior() {
    return currentBehavior ? *currentBehavior : DefaultBehavior::GetInstance();
}

// Runs at exit: a program that ends without Game::Close (exit(1) during
// start-up) still closes in order. States still queued are not deleted.
void GameExitCleanup() {
    if (recordedInstance && !recordedInstance->closed)
        recordedInstance->Close();
    recordedInstance = nullptr;
}

Game::~Game() = default;

void Game::init() {
    if (recordedInstance) {
        PrintTagged("Game::init", "It seems you created a new Game instance. Well. Closing");
        recordedInstance->Close();
        std::exit(1);
    }
    // The console is made first so that it outlives everything that logs
    // from its exit-time clean-up.
    Console::GetInstance(true);
    quit = false;
    frameCounter = 1;
    closed = false;
    started = false;
    audio = true;
    currentTicksF = 0.0f;
    currentTicks = previousTicks = previousIntTicks = 0;
    recordedInstance = this;
    static const bool cleanupRegistered = std::atexit(GameExitCleanup) == 0;
    (void)cleanupRegistered;

    if (!GetBehavior().OnPreInit())
        return;

    InstallSignalHandlers();
    InstallCrashHandler();

    if (HasStartFlag(kStartLines))
        PrintTagged("Game::init", "Starting...");
    ConsoleWriteText("Tarn engine V ");
    ConsoleWriteText("4.3");
    ConsoleWriteText("\n");
    ConsoleWriteText("Start flags: ");
    ConsoleWriteUInt(StartFlags());
    ConsoleWriteText("\n");
    ConsoleWriteText("Built at: ");
    ConsoleWriteText(BuildDate());
    ConsoleWriteText(" ");
    ConsoleWriteText(BuildTime());
    ConsoleWriteText("\n");
    ConsoleWriteText("Has lua support enabled\n");

    if (HasStartFlag(kStartSDL)) {
        if (SDL_Init(SDL_INIT_TIMER | SDL_INIT_AUDIO | SDL_INIT_VIDEO | SDL_INIT_JOYSTICK | SDL_INIT_HAPTIC |
                     SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS) != 0)
            PrintTaggedF("Game::init", "SDL may nor work because [%s]", SDL_GetError());
        else
            PrintTagged("Game::init", "SDL is on!");
    }
    if (HasStartFlag(kStartFonts)) {
        if (TTF_Init() == -1)
            PrintTagged("Game::init", "TTF not working");
        else
            PrintTagged("Game::init", "TTF is on!");
    }
    if (HasStartFlag(kStartAudio))
        ConfigManager::GetInstance().SetSoundAvailable(audio);

    if (HasStartFlag(kStartScreen)) {
        StartScreen();
        if (!window)
            return;
    }

    if (HasStartFlag(kStartBaseFiles)) {
        ConsoleWriteText("Loading basefiles\n");
        ResourceManager& resources = ResourceManager::GetInstance();
        if (!resources.Load("engine/enginedata.kelp", "engine")) {
            PrintTagged("Game::init", "engine/enginedata.kelp missing!!!");
            Console::GetInstance(true).CloseFile();
            std::exit(1);
        }
        if (!resources.Load("engine/ui.kelp", "ui"))
            PrintTagged("Game::init", "engine/ui.kelp missing!!!");
    }
    LogStartLines();

    if (HasStartFlag(kStartInput)) {
        Console::GetInstance(true).PrintLine("Opening input");
        InputManager::GetInstance().OpenJoysticks();
    }

    ConfigManager::GetInstance().PrintArgs();

    if (HasStartFlag(kStartAudio))
        StartAudio();

    const int64_t seed = SeedFromArguments(ConfigManager::GetInstance().GetArgs(), std::time(nullptr));
    Random::Seed(static_cast<int32_t>(seed));

    if (HasStartFlag(kStartThreads)) {
        Console::GetInstance(true).PrintLine("Starting threads");
        ThreadPool::GetInstance().Init();
    }
    if (HasStartFlag(kStartConsoleLine))
        Console::GetInstance(true).PrintLine("Opening console graphical");
    if (HasStartFlag(kStartLua)) {
        LuaInterface::GetInstance().Startup();
    }

    currentTicks = static_cast<int32_t>(SDL_GetTicks());
    currentTicksF = static_cast<float>(currentTicks);
    if (HasStartFlag(kStartLines))
        PrintTaggedF("Game::init", "Tarn started in %f seconds", static_cast<double>(SDL_GetTicks()) / 1000.0);
    previousTicks = 0;
    currentTicksF = 0.0f;
    started = true;
}

void Game::StartScreen() {
    window = ScreenManager::GetInstance().StartScreen("Kestrun");
    if (!window) {
        PrintTagged("Game::init", "Failed creating screen");
        return;
    }
    PrintTagged("Game::init", "Screen is on!");
    PrintTagged("Game::init", "Starting openGL");
    SDL_GL_SetSwapInterval(0);
    glewExperimental = GL_TRUE;
    if (glewInit() != GLEW_OK)
        ConsoleWriteText("Error initializing GLEW!\n");
    // GLEW's start-up can leave an error behind on some drivers; report it.
    CheckGLErrors();
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    SDL_GL_SwapWindow(window);

    const GenericPoint<int> logical = ConfigManager::GetInstance().GetLogicalSize();
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glViewport(0, 0, logical.x, logical.y);
    CheckGLErrors();
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0, logical.x, logical.y, 0, 1.0, -1.0);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glPushMatrix();
    glClearColor(1, 1, 1, 1);
    CheckGLErrors();
    ScreenManager& screen = ScreenManager::GetInstance();
    if (screen.DrawsThroughTarget())
        screen.CreateScreenTarget();
    SDL_GL_SetSwapInterval(0);
    GLint maxTexture = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxTexture);
    screen.SetMaxTextureSize(maxTexture, maxTexture);
}

void Game::LogStartLines() {
    Console& console = Console::GetInstance(true);
    if (HasStartFlag(kStartSDL)) {
        SDL_version compiled;
        SDL_version linked;
        SDL_VERSION(&compiled);
        SDL_GetVersion(&linked);
        console.PrintLine(Format("Compiled with SDL version %d.%d.%d", compiled.major, compiled.minor, compiled.patch));
        console.PrintLine(Format("Linked with SDL version %d.%d.%d.", linked.major, linked.minor, linked.patch));
    }
    if (HasStartFlag(kStartFonts)) {
        SDL_version compiled;
        SDL_TTF_VERSION(&compiled);
        const SDL_version* linked = TTF_Linked_Version();
        console.PrintLine(Format("SDL_TTF compiled with %d.%d.%d", compiled.major, compiled.minor, compiled.patch));
        console.PrintLine(Format("SDL_TTF Linked with %d.%d.%d.", linked->major, linked->minor, linked->patch));
    }
}

void Game::StartAudio() {
    Console& console = Console::GetInstance(true);
    console.PrintLine("Opening audio");
    audioDevice = alcOpenDevice(nullptr);
    if (!audioDevice) {
        console.PrintLine("Cannot start audio");
    } else {
        CheckALError("on make");
        audioContext = alcCreateContext(audioDevice, nullptr);
        if (!audioContext || !alcMakeContextCurrent(audioContext)) {
            CheckALError("on device");
            console.PrintLine("Some error on audio!");
        }
        CheckALError("on make");
        alListener3f(AL_POSITION, 0.0f, 0.0f, 1.0f);
        CheckALError("on pos");
        alListener3f(AL_VELOCITY, 0.0f, 0.0f, 0.0f);
        CheckALError("on vel");
        const ALfloat orientation[6] = {0.0f, 0.0f, 1.0f, 0.0f, 1.0f, 0.0f};
        alListenerfv(AL_ORIENTATION, orientation);
        CheckALError("on ori");
    }
    audio = true;
    SoundSourcePool::GetInstance();
}

void Game::CloseAudio() {
    // A fade must not reach a source after the pool deleted it.
    Sound::ClearFades();
    PrintTagged("Game::Close", "Closing audio");
    SoundSourcePool::GetInstance().Close();
    PrintTagged("Game::Close", "Closing OpenAl");
    alcMakeContextCurrent(nullptr);
    if (audioContext) {
        alcDestroyContext(audioContext);
        audioContext = nullptr;
    }
    if (audioDevice) {
        alcCloseDevice(audioDevice);
        audioDevice = nullptr;
    }
}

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
    int quitEvents = 0;
    if (SDL_WasInit(SDL_INIT_EVENTS)) {
        SDL_PumpEvents();
        quitEvents = SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_QUIT, SDL_QUIT);
    }
    const GenericState* top = stack.empty() ? nullptr : stack.back();
    const bool wantsEnd = quitEvents > 0 || stack.empty() || !top || top->closeRequest;
    if (wantsEnd && pending.empty()) {
        quit = true;
        return true;
    }
    return false;
}

void Game::PushState(GenericState* state) {
    pending.push_back(state);
    if (HasStartFlag(kStartLua)) {
        const GenericState* top = stack.empty() ? nullptr : stack.back();
        RunLuaGlobal("MakeState", StateIdentity(state), StateIdentity(top));
    }
}

void Game::PopFinishedState() {
    GenericState* finished = stack.back();
    finished->Finish();
    RunLuaGlobal("ClearInstances", StateIdentity(finished));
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
    previousTicks = static_cast<int32_t>(currentTicksF);
    previousIntTicks = currentTicks;
    ++frameCounter;
    currentTicks = static_cast<int32_t>(SDL_GetTicks());
    currentTicksF = static_cast<float>(currentTicks);

    if (ShouldQuit())
        return;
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
        if (wait > 0)
            SDL_Delay(static_cast<Uint32>(wait));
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
    if (countGameplay)
        savedStorage[1] += currentTicks - previousIntTicks;
    // A pending vsync request of the game is applied here.
    if (HasStartFlag(kStartScreen)) {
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
        } else {
            // Without the target the colour takes effect from the next frame.
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            const float* clear = GetRenderState().clearColor;
            glClearColor(clear[0], clear[1], clear[2], clear[3]);
        }
    }
    if (ShouldQuit())
        return;
    EventScheduler::GetInstance().RunUpdateEvents(dt);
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
        glUseProgram(CurrentPaletteShader.program);
        static const char* const names[4] = {"C1", "C2", "C3", "C4"};
        for (int i = 0; i < 4; ++i)
            CurrentPaletteShader.SetUniform4f(names[i], ShaderColors[i][0], ShaderColors[i][1], ShaderColors[i][2],
                                              ShaderColors[i][3]);
        Shader::Unbind();
    }
    stack.back()->Render();
    EventScheduler::GetInstance().RunRenderEvents();
    GetBehavior().OnPostRender();
    ScreenManager& screen = ScreenManager::GetInstance();
    if (screen.DrawsThroughTarget())
        PresentScreenTarget(screen);
    glFlush();
    SDL_GL_SwapWindow(window);
}

void Game::PresentScreenTarget(ScreenManager& screen) {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glLoadIdentity();
    const float* clear = GetRenderState().clearColor;
    glClearColor(clear[0], clear[1], clear[2], clear[3]);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    const GenericPoint<int> offset = screen.GetLetterboxOffset();
    const GenericPoint<int> scaled = screen.GetScaledSize();
    glViewport(offset.x, offset.y, scaled.x, scaled.y);
    const GLuint program = screen.GetScreenShader().program;
    if (program != 0)
        glUseProgram(program);
    glBindTexture(GL_TEXTURE_2D, screen.targetTexture);
    glEnable(GL_TEXTURE_2D);
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    const GenericPoint<int> logical = ConfigManager::GetInstance().GetLogicalSize();
    const float w = static_cast<float>(logical.x);
    const float h = static_cast<float>(logical.y);
    glTranslatef(w / 2.0f, h / 2.0f, 0.0f);
    DrawUprightTargetQuad(w, h);
    if (program != 0)
        Shader::Unbind();
}

void Game::Close() {
    closed = true;
    FlushSignalLines();
    while (!stack.empty()) {
        GenericState* top = stack.back();
        top->Finish();
        delete top;
        stack.pop_back();
    }
    quit = true;
    if (started)
        GetBehavior().OnClose();
    if (HasStartFlag(kStartBaseFiles)) {
        PrintTagged("Game::Close", "Closing engine assets");
        ResourceManager::GetInstance().Unload("engine");
    }
    if (HasStartFlag(kStartLua)) {
        PrintTagged("Game::Close", "Closing lua");
        LuaInterface::GetInstance().Close();
    }
    PrintTagged("Game::Close", "Resourcefiles");
    ResourceManager::GetInstance().CloseAll();
    PrintTagged("Game::Close", "Closing screen");
    if (HasStartFlag(kStartScreen)) {
        ScreenManager::GetInstance().Close();
        window = nullptr;
    }
    if (HasStartFlag(kStartAudio) && audio)
        CloseAudio();
    PrintTagged("Game::Close", "Closing text");
    if (HasStartFlag(kStartFonts) && TTF_WasInit())
        TTF_Quit();
    // Every controller and haptic device is let go while SDL still knows it.
    if (HasStartFlag(kStartInput))
        InputManager::GetInstance().CloseJoysticks();
    PrintTagged("Game::Close", "Closing sdl");
    PrintTagged("Game::Close", "Quit game");
    Console::GetInstance(true).CloseFile();
    SDL_Quit();
}
