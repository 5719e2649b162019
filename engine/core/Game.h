#pragma once
#include <AL/alc.h>
#include <SDL.h>

#include <atomic>
#include <cstdint>
#include <deque>
#include <memory>

class DefaultBehavior;
class GenericState;
class LoopbackAudio;
class ScreenManager;

// The engine instance: brings the services up in a fixed order, owns the
// state stack and the queue of states waiting to be pushed, runs one step
// per frame and shuts everything down in a fixed order.
class Game {
public:
    // The one engine object, whether started or not; main drives it.
    static Game& Engine();
    // The engine instance once Game::init has run, else null.
    static Game* GetInstance();
    static GenericState* GetCurrentState();
    // The frame counter that prefixes every log line; 0 before start-up.
    static uint64_t GetFrameCounter();

    // The game's play-time counter: while *counting is true, each frame's
    // milliseconds are added to *total. Null pointers: nothing counts.
    static void SetPlayTimeCounter(const bool* counting, int32_t* total);
    // The game's vsync step: run every frame, with the window open, before
    // the screen target is cleared, so that a change the game asked for
    // takes effect on the next frame. Null: none.
    static void SetVsyncStep(void (*step)());

    // The behavior the engine calls; the game installs its own before init.
    static void SetBehavior(DefaultBehavior* behavior);
    static DefaultBehavior& GetBehavior();

    void init();
    void Begin();
    void Step();
    bool ShouldQuit();
    // Takes the state over, gives it the next state id and queues it.
    void PushState(GenericState* state);
    void Close();

    // Safe from a signal handler: ends the loop at once.
    void RequestQuit() { quit.store(true); }
    // The program is to end with this exit status: the states are asked to
    // close as by the window's close button (a level saves its progress, the
    // title the settings), then the ordinary shut-down runs.
    void RequestExit(int status);
    bool ExitRequested() const { return exitRequested; }
    // What main ends the process with: 0 unless an exit asked for another.
    int ExitStatus() const { return exitStatus; }
    bool IsStarted() const { return started; }
    bool IsClosed() const { return closed; }
    // The quit flag: the loop is ending or the engine is shutting down.
    bool IsQuitting() const { return quit.load(); }
    SDL_Window* GetWindow() const { return window; }

    // Milliseconds of the current and the previous frame (Step fills them).
    float GetCurrentTicks() const { return currentTicksF; }
    int32_t GetPreviousTicks() const { return previousTicks; }
    int32_t GetFrameMilliseconds() const { return currentTicks - previousIntTicks; }
    // The time step of the current frame: 1.0 is 100 ms, never above 0.2.
    float GetDeltaTime() const { return dt; }

    const std::deque<GenericState*>& GetStack() const { return stack; }
    const std::deque<GenericState*>& GetPending() const { return pending; }

    // Frames per second the loop sleeps down to.
    static inline int32_t FrameRateCap = 300;
    // Test runs only (0 in a normal run): every frame counts exactly this
    // many milliseconds and the loop does not sleep out the frame's budget,
    // so a run plays alike on an idle or a loaded machine, and fast.
    static inline int32_t FixedFrameMilliseconds = 0;
    // How long a close request (the window's close button, a quit event)
    // waits for the top state to close before the loop ends anyway.
    static inline uint32_t CloseGraceMilliseconds = 1000;

    ~Game();

private:
    friend void GameExitCleanup();
    // The instance Game::init recorded; null before it and after exit.
    static inline Game* recorded = nullptr;
    static inline const bool* playTimeCounting = nullptr;
    static inline int32_t* playTimeTotal = nullptr;
    static inline void (*vsyncStep)() = nullptr;
    void Update();
    void Render();
    // Draws the screen target into the window, letterboxed and scaled.
    void PresentScreenTarget(ScreenManager& screen);
    void PopFinishedState();
    void MovePendingState();
    void StartScreen();
    void StartAudio();
    // The loopback device on a fixed clock where OpenAL Soft has one, else
    // the default device.
    ALCdevice* OpenAudioDevice();
    void CloseAudio();
    void LogStartLines();

    // Whether a close request is waiting for the top state to answer; the
    // loop ends once the top state closes or the grace time has passed.
    bool CloseRequestExpired();

    std::atomic<bool> quit{false};
    bool exitRequested = false;
    int exitStatus = 0;
    // SDL ticks when an unanswered close request was first seen; 0: none.
    uint32_t closeRequestSince = 0;
    uint64_t frameCounter = 0;
    // The id the next pushed state gets; ids go up by two.
    int32_t nextStateId = 0;
    std::deque<GenericState*> pending;
    std::deque<GenericState*> stack;
    bool closed = false;
    bool started = false;
    bool audio = false;
    float currentTicksF = 0.0f;
    int32_t currentTicks = 0;
    int32_t previousTicks = 0;
    int32_t previousIntTicks = 0;
    float dt = 0.0f;
    SDL_Window* window = nullptr;
    ALCdevice* audioDevice = nullptr;
    ALCcontext* audioContext = nullptr;
    // The device mixes on the fixed frame clock (a test run): each step
    // mixes its frame's milliseconds. Null on the real clock.
    std::unique_ptr<LoopbackAudio> audioClock;
};

// A state's identity as the scripts see it: its address as an integer.
int64_t StateIdentity(const GenericState* state);
