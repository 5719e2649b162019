#include "script/runtime/LuaTestRun.h"

#include <cstdlib>
#include <vector>

#include "engine/core/ConfigManager.h"
#include "engine/core/Game.h"
#include "engine/core/StartFlags.h"
#include "engine/log/Console.h"
#include "engine/render/ScreenCapture.h"
#include "engine/render/ScreenManager.h"
#include "script/binding/Registration.h"
#include "script/runtime/LuaCaller.h"
#include "script/runtime/LuaManager.h"
#include "script/runtime/Protected.h"
#include "script/runtime/ScriptExit.h"

namespace {

// Never destroyed: the console, made before it, hears lines until the
// process ends.
std::vector<std::string>& MarkedLines() {
    static auto& lines = *new std::vector<std::string>();
    return lines;
}

void CollectLine(const std::string& line) {
    MarkedLines().push_back(line);
}

int32_t StepFrames(int32_t count) {
    Game& game = Game::Engine();
    int32_t done = 0;
    while (done < count && !game.ShouldQuit()) {
        game.Step();
        ++done;
    }
    return done;
}

// The length every following frame counts, from now on a fixed clock (a
// group that plays long stretches may count the frames of a 60 Hz screen);
// answers the length before, 0 for the real clock. Lengths below 1 change
// nothing.
int32_t SetFrameMilliseconds(int32_t milliseconds) {
    const int32_t before = Game::FixedFrameMilliseconds;
    if (milliseconds >= 1)
        Game::FixedFrameMilliseconds = milliseconds;
    return before;
}

// Pushes its own result: an array of the lines since the mark, made in a
// protected call (see script/runtime/Protected.h).
void PushLinesSinceMark() {
    lua_State* L = SharedLuaState();
    auto push = [](lua_State* L) {
        const std::vector<std::string>& lines = MarkedLines();
        lua_createtable(L, static_cast<int>(lines.size()), 0);
        for (size_t i = 0; i < lines.size(); ++i) {
            lua_pushlstring(L, lines[i].data(), lines[i].size());
            lua_rawseti(L, -2, static_cast<int>(i + 1));
        }
    };
    tarn::script::PushForCall(L, push);
}

// The screen target as the last frame left it, read once per frame: cases
// read many pixels of one frame.
const tarn::Picture& FramePicture() {
    static tarn::Picture picture;
    static uint64_t readAtFrame = 0;
    if (picture.width == 0 || readAtFrame != Game::GetFrameCounter()) {
        picture = tarn::ReadScreenTarget();
        readAtFrame = Game::GetFrameCounter();
    }
    return picture;
}

// How many target pixels a logical pixel spans: the target is kept at the
// window's scale.
int32_t TargetScale() {
    if (!HasStartFlag(kStartScreen))
        return 1;
    const tarn::Picture& picture = FramePicture();
    const GenericPoint<int> logical = ConfigManager::GetInstance().GetLogicalSize();
    return logical.x > 0 && picture.width >= logical.x ? picture.width / logical.x : 1;
}

// A pixel of the target itself, in target pixels.
SDL_Color TargetPixel(int32_t x, int32_t y) {
    if (!HasStartFlag(kStartScreen))
        return SDL_Color{0, 0, 0, 0};
    const tarn::Picture& picture = FramePicture();
    if (x < 0 || y < 0 || x >= picture.width || y >= picture.height)
        return SDL_Color{0, 0, 0, 0};
    const uint8_t* pixel = picture.At(x, y);
    return SDL_Color{pixel[0], pixel[1], pixel[2], pixel[3]};
}

// (x, y) in logical pixels, read at the middle of the logical pixel's block
// of target pixels.
SDL_Color ScreenPixel(int32_t x, int32_t y) {
    const int32_t scale = TargetScale();
    return TargetPixel(x * scale + scale / 2, y * scale + scale / 2);
}

const tarn::script::RegisteredClass* RegisteredClassNamed(const std::string& className) {
    for (const tarn::script::RegisteredClass& registered : tarn::script::RegisteredClasses())
        if (registered.name == className)
            return &registered;
    return nullptr;
}

int32_t LiveObjects(const std::string& className) {
    const tarn::script::RegisteredClass* registered = RegisteredClassNamed(className);
    return registered ? static_cast<int32_t>(registered->liveCount()) : -1;
}

// Every object of the class the script side still keeps (counted, or made
// for scripts and not yet collected): one it lost would stay in this count.
int32_t KeptObjects(const std::string& className) {
    const tarn::script::RegisteredClass* registered = RegisteredClassNamed(className);
    return registered ? static_cast<int32_t>(registered->recordCount()) : -1;
}

// Queues an event as the window system would hand it to SDL: the input
// manager takes it at its next update like any other.
bool QueueEvent(SDL_Event& event) {
    return SDL_WasInit(SDL_INIT_EVENTS) != 0 && SDL_PushEvent(&event) == 1;
}

uint32_t WindowId() {
    SDL_Window* window = ScreenManager::GetInstance().GetWindow();
    return window ? SDL_GetWindowID(window) : 0;
}

// A key by SDL's name for it ("x", "return", "left"), going down or up.
bool QueueKey(const std::string& name, bool down) {
    const SDL_Keycode key = SDL_GetKeyFromName(name.c_str());
    if (key == SDLK_UNKNOWN)
        return false;
    SDL_Event event{};
    event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.windowID = WindowId();
    event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    event.key.keysym.sym = key;
    event.key.keysym.scancode = SDL_GetScancodeFromKey(key);
    return QueueEvent(event);
}

// The window's close button: the window's own close event, then the quit
// request SDL adds when the last window closes.
bool QueueWindowClose() {
    SDL_Event close{};
    close.type = SDL_WINDOWEVENT;
    close.window.windowID = WindowId();
    close.window.event = SDL_WINDOWEVENT_CLOSE;
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    return QueueEvent(close) && QueueEvent(quit);
}

void MakeHelperTable() {
    CreateGlobalTable("g_test");
    RegisterTableFunction("g_test", "Step", StepFrames);
    RegisterTableFunction("g_test", "FrameMilliseconds", SetFrameMilliseconds);
    RegisterTableFunction("g_test", "Mark", [] { MarkedLines().clear(); });
    RegisterTableFunction("g_test", "Lines", PushLinesSinceMark);
    RegisterTableFunction("g_test", "Pixel", ScreenPixel);
    RegisterTableFunction("g_test", "TargetPixel", TargetPixel);
    RegisterTableFunction("g_test", "TargetScale", TargetScale);
    RegisterTableFunction("g_test", "Live", LiveObjects);
    RegisterTableFunction("g_test", "Kept", KeptObjects);
    RegisterTableFunction("g_test", "Key", QueueKey);
    RegisterTableFunction("g_test", "CloseWindow", QueueWindowClose);
    // The screen target as the last frame left it, as a PNG file (for a
    // person to look at what a test saw).
    RegisterTableFunction("g_test", "Screenshot", [](const std::string& path) {
        return HasStartFlag(kStartScreen) && tarn::WriteScreenTargetPng(path);
    });
}

// require looks in the script's own folder first. Made in Lua in a
// protected call: the entry script ran before.
void SearchScriptFolder(lua_State* L, const std::string& path) {
    const size_t slash = path.find_last_of('/');
    const std::string folder = (slash == std::string::npos ? "." : path.substr(0, slash)) + "/?.lua;";
    auto search = [&folder](lua_State* L) {
        lua_getfield(L, LUA_GLOBALSINDEX, "package");
        lua_pushlstring(L, folder.data(), folder.size());
        lua_getfield(L, -2, "path");
        lua_concat(L, 2);
        lua_setfield(L, -2, "path");
    };
    const int top = lua_gettop(L);
    if (!tarn::script::Protect(L, search))
        LuaManager::ReportErrorValue(L, -1);
    lua_settop(L, top);
}

}  // namespace

std::string RequestedLuaTest() {
    const char* path = std::getenv("TARN_LUA_TEST");
    return path ? path : "";
}

int RunLuaTestScript(const std::string& path) {
    lua_State* L = SharedLuaState();
    if (!L) {
        Console::GetInstance(true).PrintLine("[LuaTest] FAIL " + path + ": the script runtime did not start");
        return 1;
    }
    MakeHelperTable();
    SearchScriptFolder(L, path);
    Console::SetLineObserver(CollectLine);
    int code = 0;
    if (!LuaCaller::LoadFile(path)) {
        Console::GetInstance(true).PrintLine("[LuaTest] FAIL " + path + ": cannot be loaded");
        code = 1;
    } else {
        SetCurrentFunctionName(path);
        if (!LuaManager::Pcall(0, 0)) {
            // Stopped by its own os.exit: the program ends as the script asked.
            if (!IsExitMark(L, -1)) {
                Console::GetInstance(true).PrintLine("[LuaTest] FAIL " + path + ": raised an error");
                code = 1;
            }
            lua_pop(L, 1);
        }
    }
    Console::SetLineObserver(nullptr);
    lua_settop(L, 0);
    return code;
}
