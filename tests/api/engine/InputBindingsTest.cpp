// g_input over keys and mouse buttons pushed as SDL events, one input
// update per frame as the engine runs it.
#include <gtest/gtest.h>

#include <SDL.h>

#include "engine/input/InputManager.h"
#include "tests/script/ScriptHarness.h"

using namespace tarn::test;

namespace {

// Fails the test with SDL's error text when SDL_PushEvent does not answer 1. The event then waits
// in SDL's queue until the next Frame takes it in.
void Push(SDL_Event event) {
    ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
}
void Key(SDL_Keycode key, bool down) {
    // Only type, state and keycode are set. The zero-initialised rest leaves scancode and
    // modifiers at 0.
    SDL_Event event{};
    event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    event.key.keysym.sym = key;
    Push(event);
}
void MouseButton(int button, bool down) {
    SDL_Event event{};
    event.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    // The button number is narrowed to Uint8, so only 0 to 255 pass through unchanged.
    event.button.button = static_cast<Uint8>(button);
    event.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    Push(event);
}
void Frame() {
    // One input update with a 0.1 second step. Pushed events reach g_input only here, so every
    // query after it reads the state of the last Frame call.
    InputManager::GetInstance().Update(0.1f);
}

constexpr uint32_t kFlags = kStartSDL | kStartInput | kStartScreen;

// The key queries of g_input for the key, as "press,down,release,up,state".
std::string KeyQueries(ScriptHarness& lua, const std::string& key) {
    // The key is spliced in as Lua source and passed as k, so callers give an expression such as
    // "g_input.SDLK_LEFT". GetKeyState's number is concatenated last.
    return lua.Text("(function(k) local i = g_input return tostring(i.KeyPress(k)) .. ',' .. "
                    "tostring(i.IsKeyDown(k)) .. ',' .. tostring(i.KeyRelease(k)) .. ',' .. "
                    "tostring(i.IsKeyUp(k)) .. ',' .. i.GetKeyState(k) end)(" + key + ")");
}

std::string MouseQueries(ScriptHarness& lua, int button) {
    // Answers in the order "press,release,pressed,released".
    return lua.Text("(function(b) local i = g_input return tostring(i.MousePress(b)) .. ',' .. "
                    "tostring(i.MouseRelease(b)) .. ',' .. tostring(i.IsMousePressed(b)) .. ',' .. "
                    "tostring(i.IsMouseReleased(b)) end)(" + std::to_string(button) + ")");
}

}  // namespace

TEST(InputBindings, KeyConstantsAndNames) {
    ScriptHarness lua("", kFlags);
    const struct {
        const char* name;
        SDL_Keycode key;
    } constants[] = {{"SDLK_LEFT", SDLK_LEFT},     {"SDLK_BACKSLASH", SDLK_BACKSLASH}, {"SDLK_F12", SDLK_F12},
                     {"SDLK_VOLUMEUP", SDLK_VOLUMEUP}, {"SDLK_TAB", SDLK_TAB}, {"SDLK_PRINTSCREEN", SDLK_PRINTSCREEN}};
    // Each constant g_input exposes must equal SDL's own keycode of that name.
    for (const auto& constant : constants)
        EXPECT_EQ(lua.Number(std::string("g_input.") + constant.name), constant.key) << constant.name;
    lua.Run("count = 0; for k, v in pairs(g_input) do if type(v) == 'number' then count = count + 1 end end");
    // Counts every number-valued field of g_input. Adding or dropping a key constant changes the
    // 22.
    EXPECT_EQ(lua.Number("count"), 22);
    EXPECT_EQ(lua.Number("g_input.GetKeyByName('Left')"), lua.Number("g_input.SDLK_LEFT"));
    // GetKeyByName takes SDL's key name and answers 0 for a name SDL does not know.
    EXPECT_EQ(lua.Number("g_input.GetKeyByName('no such key')"), 0);
}

TEST(InputBindings, KeysThroughTheirFrames) {
    ScriptHarness lua("", kFlags);
    Frame();
    EXPECT_EQ(KeyQueries(lua, "g_input.SDLK_LEFT"), "false,false,false,true,0");
    EXPECT_EQ(lua.Number("g_input.GetPressedKey()"), -1);
    EXPECT_EQ(lua.Text("tostring(g_input.IsAnyKeyPressed())"), "false");

    Key(SDLK_LEFT, true);
    Frame();
    // In the frame that took the key-down event, both the press and the down query hold, and the
    // state reads 3. Before any event it read 0.
    EXPECT_EQ(KeyQueries(lua, "g_input.SDLK_LEFT"), "true,true,false,false,3");
    EXPECT_EQ(lua.Number("g_input.GetPressedKey()"), SDLK_LEFT);
    EXPECT_EQ(lua.Text("tostring(g_input.IsAnyKeyPressed())"), "true");
    // HaltInput changes no answer.
    lua.Run("g_input.HaltInput()");
    EXPECT_EQ(KeyQueries(lua, "g_input.SDLK_LEFT"), "true,true,false,false,3");

    Frame();
    // A later frame with no new event ends the press but keeps the key down, so the state reads 2.
    EXPECT_EQ(KeyQueries(lua, "g_input.SDLK_LEFT"), "false,true,false,false,2");
    EXPECT_EQ(lua.Text("tostring(g_input.IsAnyKeyPressed())"), "false");
    Key(SDLK_LEFT, false);
    Frame();
    // In the release frame, release and up hold and the state reads 1. One frame later it is back
    // to 0.
    EXPECT_EQ(KeyQueries(lua, "g_input.SDLK_LEFT"), "false,false,true,true,1");
    Frame();
    EXPECT_EQ(KeyQueries(lua, "g_input.SDLK_LEFT"), "false,false,false,true,0");

    // Down and up within one frame: pressed in that frame, released in the next.
    Key(SDLK_TAB, true);
    Key(SDLK_TAB, false);
    Frame();
    // Both events land in one update: the key still reads as pressed, with state 3, and its
    // release shows only in the following frame.
    EXPECT_EQ(KeyQueries(lua, "g_input.SDLK_TAB"), "true,true,false,false,3");
    Frame();
    EXPECT_EQ(KeyQueries(lua, "g_input.SDLK_TAB"), "false,false,true,true,1");
}

TEST(InputBindings, MouseButtonsPointerAndClipboard) {
    ScriptHarness lua("", kFlags);
    Frame();
    EXPECT_EQ(MouseQueries(lua, SDL_BUTTON_LEFT), "false,false,false,true");
    MouseButton(SDL_BUTTON_LEFT, true);
    Frame();
    // In the press frame, MousePress and IsMousePressed hold. The next frame keeps only
    // IsMousePressed.
    EXPECT_EQ(MouseQueries(lua, SDL_BUTTON_LEFT), "true,false,true,false");
    Frame();
    EXPECT_EQ(MouseQueries(lua, SDL_BUTTON_LEFT), "false,false,true,false");
    MouseButton(SDL_BUTTON_LEFT, false);
    Frame();
    // In the release frame, MouseRelease and IsMouseReleased hold.
    EXPECT_EQ(MouseQueries(lua, SDL_BUTTON_LEFT), "false,true,false,true");
    // Numbers past the sixteen buttons read as up.
    for (int button : {-1, 16, 1000})
        EXPECT_EQ(MouseQueries(lua, button), "false,false,false,true") << button;

    const GenericPoint<float> p = InputManager::GetInstance().GetMouse();
    lua.Run("m = g_input.GetMouse()");
    EXPECT_EQ(lua.Number("m.x"), p.x);
    EXPECT_EQ(lua.Number("m.y"), p.y);
    // A zero-size rect at the pointer and a rect ending exactly at it both count as inside. One
    // starting 0.5 past it does not, and a NaN x answers false.
    EXPECT_EQ(lua.Text("tostring(g_input.IsMouseInside({x = m.x, y = m.y, w = 0, h = 0}))"), "true");
    EXPECT_EQ(lua.Text("tostring(g_input.IsMouseInside({x = m.x - 4, y = m.y - 4, w = 4, h = 4}))"), "true");
    EXPECT_EQ(lua.Text("tostring(g_input.IsMouseInside({x = m.x + 0.5, y = m.y, w = 4, h = 4}))"), "false");
    EXPECT_EQ(lua.Text("tostring(g_input.IsMouseInside({x = 0/0, y = m.y, w = 4, h = 4}))"), "false");

    // SDL_SetClipboardText answers 0 on success.
    ASSERT_EQ(SDL_SetClipboardText("pasted text"), 0) << SDL_GetError();
    EXPECT_EQ(lua.Text("g_input.GetClipboard()"), "pasted text");
    ASSERT_EQ(SDL_SetClipboardText(""), 0) << SDL_GetError();
    // An empty clipboard reads as an empty string, not nil.
    EXPECT_EQ(lua.Text("g_input.GetClipboard()"), "");

    // No controller: nothing rumbles and nothing is said.
    LogCapture log;
    // With no controller attached, Vibrate writes nothing to the log.
    lua.Run("g_input.Vibrate(0.5, 300)");
    EXPECT_EQ(log.Take(), "");
}
