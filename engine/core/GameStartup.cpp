// Bringing the engine's services up and down, in their fixed order.
#include "engine/core/Game.h"

#include <GL/glew.h>
#include <SDL_ttf.h>

#include <cstdlib>

#include "engine/audio/LoopbackAudio.h"
#include "engine/audio/Sound.h"
#include "engine/audio/SoundLoader.h"
#include "engine/audio/SoundSourcePool.h"
#include "engine/camera/Camera.h"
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
#include "engine/render/Primitives.h"
#include "engine/render/RenderState.h"
#include "engine/render/ScreenManager.h"
#include "engine/render/Shader.h"
#include "engine/util/Random.h"

// Runs at exit: a program that ends without Game::Close (exit(1) during
// start-up) still closes in order, and so deletes every state it owns.
void GameExitCleanup() {
    if (Game::recorded && !Game::recorded->closed)
        Game::recorded->Close();
    Game::recorded = nullptr;
}

namespace {
// At exit the run-time destroys a service made after the clean-up was
// registered before the clean-up runs. The services Game::Close closes are
// made first, so that it finds each of them alive whichever way the
// program ends, and each one's own exit-time clean-up finds it closed. (The
// console is made before, the script host when it is installed; the sound
// source pool is made only by the audio step, which opens a device for it.)
void RegisterExitCleanup() {
    ResourceManager::GetInstance();
    ScreenManager::GetInstance();
    tarn::DrawBatch::Get();
    InputManager::GetInstance();
    Sound::GetFades();
    // Objects the close deletes let go of the camera as they end.
    Camera::GetInstance();
    std::atexit(GameExitCleanup);
}
}  // namespace

void Game::init() {
    if (Game::recorded) {
        PrintTagged("Game::init", "It seems you created a new Game instance. Well. Closing");
        Game::recorded->Close();
        std::exit(1);
    }
    // The console is made first so that it outlives everything that logs
    // from its exit-time clean-up.
    Console::GetInstance(true);
    quit = false;
    closeRequestSince = 0;
    frameCounter = 1;
    closed = false;
    started = false;
    audio = true;
    currentTicksF = 0.0f;
    currentTicks = previousTicks = previousIntTicks = 0;
    Game::recorded = this;
    static const bool cleanupRegistered = (RegisterExitCleanup(), true);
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

    const int64_t seed = SeedFromArguments(ConfigManager::GetInstance().GetArgs(), Random::ClockSeed());
    Random::Seed(static_cast<int32_t>(seed));

    if (HasStartFlag(kStartThreads)) {
        Console::GetInstance(true).PrintLine("Starting threads");
        ThreadPool::GetInstance().Init();
    }
    if (HasStartFlag(kStartConsoleLine))
        Console::GetInstance(true).PrintLine("Opening console graphical");
    if (HasStartFlag(kStartLua)) {
        if (ScriptHost* scripts = GetScriptHost())
            scripts->Startup();
    }

    currentTicks = static_cast<int32_t>(SDL_GetTicks());
    currentTicksF = static_cast<float>(currentTicks);
    if (HasStartFlag(kStartLines))
        PrintTaggedF("Game::init", "Tarn started in %f seconds", static_cast<double>(SDL_GetTicks()) / 1000.0);
    previousTicks = 0;
    currentTicksF = 0.0f;
    // A fixed clock starts at 0, one frame after its previous tick: its
    // first frame and anything that asks for a frame's length before it
    // read that length, not how long the start-up took.
    if (FixedFrameMilliseconds > 0) {
        currentTicks = 0;
        previousIntTicks = -FixedFrameMilliseconds;
    }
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
    tarn::DrawBatch& batch = tarn::DrawBatch::Get();
    batch.SetBlending(true);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glViewport(0, 0, logical.x, logical.y);
    CheckGLErrors();
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0, logical.x, logical.y, 0, 1.0, -1.0);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glPushMatrix();
    batch.SetView(static_cast<float>(logical.x), static_cast<float>(logical.y), logical.x, logical.y);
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
    audioDevice = OpenAudioDevice();
    bool playable = false;
    if (!audioDevice) {
        console.PrintLine("Cannot start audio");
    } else {
        // OpenAL's error state belongs to a context: asked before one is
        // current, it reports an invalid operation that no call made.
        audioContext = alcCreateContext(audioDevice, audioClock ? LoopbackAudio::ContextAttributes() : nullptr);
        if (!audioContext || !alcMakeContextCurrent(audioContext)) {
            console.PrintLine("Some error on audio!");
        } else {
            playable = true;
        }
    }
    if (playable) {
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
    // Without a device and a current context every OpenAL call fails: sound
    // is then not available, so each sound operation quietly does nothing
    // instead of logging its errors on every call.
    if (!playable)
        ConfigManager::GetInstance().SetSoundAvailable(false);
    SoundSourcePool::GetInstance();
}

ALCdevice* Game::OpenAudioDevice() {
    // On a fixed clock a real device would still play each sound for its
    // real length, however many frames had run meanwhile.
    audioClock = FixedFrameMilliseconds > 0 ? LoopbackAudio::Open() : nullptr;
    return audioClock ? audioClock->GetDevice() : alcOpenDevice(nullptr);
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
    audioClock.reset();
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
    // States pushed but never moved onto the stack are owned all the same:
    // they are deleted without any call, having never begun.
    while (!pending.empty()) {
        delete pending.front();
        pending.pop_front();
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
        if (ScriptHost* scripts = GetScriptHost())
            scripts->Close();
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
