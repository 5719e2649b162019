// The input manager inside the running engine: polled every frame, window
// events reaching the behavior, the screen and the quit flag.
#include <gtest/gtest.h>

#include <SDL.h>

#include <string>

#include "engine/core/Game.h"
#include "engine/core/StartFlags.h"
#include "engine/input/InputManager.h"
#include "engine/render/ScreenManager.h"
#include "tests/support/EngineHarness.h"
#include "tests/support/TestFiles.h"

using tarn::test::Journal;

namespace {

// Records the window hooks besides what the test behavior records.
class WindowBehavior : public tarn::test::TestBehavior {
public:
    using TestBehavior::TestBehavior;
    // Records the size, then returns whatever DefaultBehavior::OnResize returns, so that handling
    // still runs.
    bool OnResize(int32_t width, int32_t height) override {
        journal.push_back("OnResize(" + std::to_string(width) + "," + std::to_string(height) + ")");
        return DefaultBehavior::OnResize(width, height);
    }
    void OnFocus(bool gained) override { journal.push_back(gained ? "OnFocus(true)" : "OnFocus(false)"); }
    void OnRestore() override { journal.push_back("OnRestore"); }
};

// The engine of the test harness, with the window hooks recording into
// their own journal once it has started.
struct WindowEngine {
    // Members start in declaration order, so the journal exists before hooks takes a reference to
    // it, and the engine starts after both. The behavior is installed only once the constructor
    // body runs. Destruction runs in reverse, so the engine shuts down while the hooks still
    // exist.
    explicit WindowEngine(uint32_t flags) : hooks(flags, journal), engine(flags) { Game::SetBehavior(&hooks); }
    Journal journal;
    WindowBehavior hooks;
    tarn::test::EngineHarness engine;
};

// Only the type and the window sub-event are set; the rest is zeroed. If the push fails, the
// ASSERT ends just this helper, not the test.
void PushWindowEvent(SDL_WindowEventID id) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = static_cast<Uint8>(id);
    ASSERT_EQ(SDL_PushEvent(&event), 1);
}

void PushKey(SDL_Keycode key, bool down) {
    SDL_Event event{};
    event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.keysym.sym = key;
    ASSERT_EQ(SDL_PushEvent(&event), 1);
}

constexpr uint32_t kInputOnly = kStartSDL | kStartInput;

}  // namespace

// Each step polls input before the state updates. The state therefore sees the key as pressed in
// the first frame after the down event, held in the next, released after the up event, and then
// up.
TEST(InputEngine, EveryFrameIsPolledBeforeTheStateUpdates) {
    tarn::test::EngineHarness engine(kInputOnly);
    Game& game = Game::Engine();
    tarn::test::RecordingState* state = engine.Make("S");
    std::vector<ButtonState> seen;
    state->onUpdate = [&](tarn::test::RecordingState&) { seen.push_back(InputManager::GetInstance().GetKeyState(SDLK_j)); };
    game.PushState(state);
    game.Begin();
    engine.Steps(1);  // Begin
    PushKey(SDLK_j, true);
    engine.Steps(2);
    PushKey(SDLK_j, false);
    engine.Steps(2);
    EXPECT_EQ(seen, (std::vector<ButtonState>{kButtonPressed, kButtonHeld, kButtonReleased, kButtonUp}));
}

TEST(InputEngine, StartUpOpensControllersAndShutDownClosesThem) {
    ASSERT_EQ(SDL_Init(SDL_INIT_JOYSTICK), 0);
    // Two axes, four buttons and one hat, which the start-up log prints as "4 B, 2 A, 1 H".
    const int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, 2, 4, 1);
    ASSERT_GE(index, 0);
    const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(index);
    {
        tarn::test::EngineHarness engine(kInputOnly);
        // A controller present before the engine starts is opened during start-up into slot 0 and
        // flags the change; Close leaves no records.
        EXPECT_EQ(InputManager::GetInstance().GetJoystickSlot(0), id);
        EXPECT_TRUE(InputManager::GetInstance().joysticksChanged);
        Game::Engine().Close();
        EXPECT_TRUE(InputManager::GetInstance().GetJoysticks().empty());
    }
    // The console file ends its lines with \r\n.
    const std::string log = tarn::test::CloseAndReadConsoleFile();
    EXPECT_NE(log.find("Opening input\r\n"), std::string::npos);
    EXPECT_NE(log.find("Joystick 0 ["), std::string::npos) << log;
    EXPECT_NE(log.find("] has 4 B, 2 A, 1 H\r\n"), std::string::npos) << log;
}

TEST(InputEngine, FocusAndRestoreReachTheBehavior) {
    WindowEngine engine(kInputOnly);
    // Start-up entries are dropped so that only the pushed events count; MOVED reaches no hook and
    // leaves no entry.
    engine.journal.clear();
    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    PushWindowEvent(SDL_WINDOWEVENT_RESTORED);
    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    PushWindowEvent(SDL_WINDOWEVENT_MOVED);
    InputManager::GetInstance().Update(0.0f);
    EXPECT_EQ(engine.journal, (Journal{"OnFocus(false)", "OnRestore", "OnFocus(true)"}));
}

TEST(InputEngine, WindowEventsAreLoggedOrIgnoredById) {
    WindowEngine engine(kInputOnly);
    testing::internal::CaptureStdout();
    // SHOWN and HIDDEN are printed by name. MINIMIZED and TAKE_FOCUS, numbered 7 and 15 in SDL2,
    // are printed as unhooked. The other four print nothing.
    for (SDL_WindowEventID id : {SDL_WINDOWEVENT_SHOWN, SDL_WINDOWEVENT_EXPOSED, SDL_WINDOWEVENT_HIDDEN,
                                 SDL_WINDOWEVENT_ENTER, SDL_WINDOWEVENT_LEAVE, SDL_WINDOWEVENT_RESIZED,
                                 SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_TAKE_FOCUS})
        PushWindowEvent(id);
    InputManager::GetInstance().Update(0.0f);
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "[InputManager::Update]Shown\n"
              "[InputManager::Update]Hidden\n"
              "Unhooked[SDL_WINDOWEVENT] event id 7\n"
              "Unhooked[SDL_WINDOWEVENT] event id 15\n");
}

TEST(InputEngine, SizeChangeRefitsTheScreen) {
    WindowEngine engine(kInputOnly | kStartScreen);
    ScreenManager& screen = ScreenManager::GetInstance();
    ASSERT_NE(screen.GetWindow(), nullptr);
    SDL_SetWindowSize(screen.GetWindow(), 480, 432);
    // Draining the events first keeps whatever the size change produced out of the check, since
    // the journal is cleared only afterwards.
    for (int i = 0; i < 5; ++i)
        InputManager::GetInstance().Update(0.0f);  // whatever the window system reports
    engine.journal.clear();
    PushWindowEvent(SDL_WINDOWEVENT_SIZE_CHANGED);
    InputManager::GetInstance().Update(0.0f);
    int w = 0;
    int h = 0;
    SDL_GetWindowSize(screen.GetWindow(), &w, &h);
    // The hook receives the window's current size, read back from SDL rather than assumed to be
    // 480 by 432.
    const std::string expected = "OnResize(" + std::to_string(w) + "," + std::to_string(h) + ")";
    ASSERT_FALSE(engine.journal.empty());
    EXPECT_EQ(engine.journal.back(), expected);
    // The scaled size is the base size times the smaller whole-number ratio; at 480 by 432 both
    // ratios are 3, giving 480 by 432.
    EXPECT_EQ(screen.GetScaledSize(), GenericPoint<int>(160 * (w / 160 < h / 144 ? w / 160 : h / 144),
                                                        144 * (w / 160 < h / 144 ? w / 160 : h / 144)));
}

TEST(InputEngine, WindowCloseAsksTheTopStateToClose) {
    WindowEngine engine(kInputOnly | kStartScreen);
    Game& game = Game::Engine();
    ASSERT_NE(ScreenManager::GetInstance().GetWindow(), nullptr);
    auto* state = new tarn::test::RecordingState("S", engine.journal);
    game.PushState(state);
    game.Begin();
    game.Step();
    EXPECT_FALSE(game.ShouldQuit());
    PushWindowEvent(SDL_WINDOWEVENT_CLOSE);
    InputManager::GetInstance().Update(0.0f);
    // The close event only raises quitRequested; ShouldQuit stays false until the top state sets
    // closeRequest.
    EXPECT_TRUE(InputManager::GetInstance().quitRequested);
    // The request waits for the state; the window stays until the shut-down.
    EXPECT_FALSE(game.ShouldQuit());
    EXPECT_NE(ScreenManager::GetInstance().GetWindow(), nullptr);
    state->closeRequest = true;
    EXPECT_TRUE(game.ShouldQuit());
    // Closing the engine then tears the window down, which it logs.
    game.Close();
    const std::string log = tarn::test::CloseAndReadConsoleFile();
    EXPECT_NE(log.find("[Forcing window terminate]\r\n"), std::string::npos) << log;
}
