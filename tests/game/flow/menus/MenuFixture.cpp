/*
 * Sets up and drives the menu tests. SetUp starts an engine harness with the fixture's services,
 * mounts the demo packages and resets the settings and controls. OpenState pushes a screen and
 * steps the engine until that screen is on top and has run a frame. Frame and the key helpers work
 * as a pair: Down and Up only queue SDL events, and the next Frame's input update reads them
 * before the top state updates. StepUntilClosed, TakePlayedSounds and the pad helpers read what
 * the engine, the asset manager and the input manager expose.
 */
#include "tests/game/flow/menus/MenuFixture.h"

#include <algorithm>
#include <filesystem>

#include "engine/assets/AssetMannager.h"
#include "engine/core/StartFlags.h"
#include "engine/input/Controls.h"
#include "engine/input/InputManager.h"
#include "engine/io/BasePath.h"
#include "engine/io/ResourceManager.h"
#include "game/flow/GameSettings.h"
#include "tests/support/TestFiles.h"

namespace tarn::test {

void MenuTest::SetUp() {
    // No window has the focus here; SDL would drop controller events.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    engine = std::make_unique<EngineHarness>(services);
    ASSERT_TRUE(Game::Engine().IsStarted());
    ASSERT_TRUE(MountDemoPackages());
    GameSettings::Clear();
    ASSERT_TRUE(Controls::ResetToDefaults());
}

// Begin is called only when the stack is still empty after the push. The loop steps the engine at
// most 10 times, until the state is on top and its frameCounter has reached 1, and the assert
// fails if that never happens.
void MenuTest::OpenState(GenericState* state) {
    Game& game = Game::Engine();
    game.PushState(state);
    if (game.GetStack().empty())
        game.Begin();
    for (int i = 0; i < 10 && (game.GetStack().empty() || game.GetStack().back() != state || state->frameCounter < 1);
         ++i)
        game.Step();
    ASSERT_EQ(Game::GetCurrentState(), state);
}

// Input is updated first so that events queued before this call reach this frame's Update; drawing
// is skipped once that update has finished the state.
void MenuTest::Frame(float dt) {
    InputManager::GetInstance().Update(dt);
    GenericState* top = Game::GetCurrentState();
    ASSERT_NE(top, nullptr);
    top->Update(dt);
    if (!top->finished)
        top->Render();
}

namespace {
void PushKey(SDL_Keycode key, bool down) {
    SDL_Event event{};
    event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    event.key.keysym.sym = key;
    ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
}
}  // namespace

void MenuTest::Down(SDL_Keycode key) {
    PushKey(key, true);
}

void MenuTest::Up(SDL_Keycode key) {
    PushKey(key, false);
}

// The release is queued after the frame, so the key is down for exactly this frame and comes up in
// the next one.
void MenuTest::Press(SDL_Keycode key, float dt) {
    Down(key);
    Frame(dt);
    Up(key);
}

// The check comes before each step, so a state that is already gone returns true without stepping;
// after 10 steps the state is taken as not leaving.
bool MenuTest::StepUntilClosed(GenericState* state) {
    Game& game = Game::Engine();
    for (int i = 0; i < 10; ++i) {
        const auto& stack = game.GetStack();
        if (std::find(stack.begin(), stack.end(), state) == stack.end())
            return true;
        game.Step();
    }
    return false;
}

void MenuTest::ReloadSettings() {
    GameSettings::Clear();
    ASSERT_TRUE(GameSettings::Load());
}

std::set<std::string> MenuTest::TakePlayedSounds() {
    std::set<std::string> played;
    for (const auto& [name, handle] : AssetMannager::GetGlobal().GetSounds())
        played.insert(name);
    // Forgotten, not released: sounds that still hold a buffer keep it.
    AssetMannager::GetGlobal().DropTables();
    return played;
}

// The zero-length input update lets the manager handle the device-added event and open the pad, so
// PadHandle can find it.
SDL_JoystickID MenuTest::AttachPad() {
    const int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, 2, 8, 1);
    EXPECT_GE(index, 0) << SDL_GetError();
    const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(index);
    InputManager::GetInstance().Update(0.0f);
    return id;
}

// Gives nullptr for an id the input manager has not opened.
SDL_Joystick* MenuTest::PadHandle(SDL_JoystickID id) {
    const auto& pads = InputManager::GetInstance().GetJoysticks();
    const auto found = pads.find(id);
    return found == pads.end() ? nullptr : found->second->joystick;
}

}  // namespace tarn::test
