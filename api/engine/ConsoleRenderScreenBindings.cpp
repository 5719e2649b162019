#include "api/engine/EngineRegistrars.h"
#include "engine/render/Primitives.h"
#include "engine/render/ScreenManager.h"
#include "script/binding/Registration.h"

namespace {

// Drawing goes at once into the framebuffer bound now (the screen target,
// or a render target between its Bind and UnBind), in its projection's
// pixels; colour channels are bytes, 0 to 255.
void RegisterRenderTable() {
    const std::string table = "g_render";
    CreateGlobalTable(table);
    RegisterTableFunction(table, "DrawSquareColor", DrawSquareColor, uint8_t{255}, false, 0.0f);
    RegisterTableFunction(table, "DrawLineColor", DrawLineColor);
    RegisterTableFunction(table, "FormatARGB", FormatARGB);
    RegisterTableFunction(table, "FormatRGBA", FormatRGBA);
    RegisterTableFunction(table, "GetR", GetR);
    RegisterTableFunction(table, "GetG", GetG);
    RegisterTableFunction(table, "GetB", GetB);
    RegisterTableFunction(table, "GetA", GetA);
    // The alpha's default is held as an int: using it logs its conversion.
    RegisterTableFunction(table, "DrawCircleColor", DrawCircleColor, 255, false, 16);
}

void RegisterScreenTable() {
    const std::string table = "g_screen";
    CreateGlobalTable(table);
    RegisterTableFunction(table, "ScreenShake", [](float x, float y, float interval, float duration) {
        ScreenManager::GetInstance().StartShake({x, y}, interval, duration);
    });
    RegisterTableFunction(table, "GetFps", [] { return ScreenManager::GetInstance().GetFPS(); });
    // The size, in window pixels, of the area the screen is shown in.
    RegisterTableFunction(table, "GetScreenSize", [] {
        const GenericPoint<int> size = ScreenManager::GetInstance().GetScaledSize();
        return GenericPoint<float>(static_cast<float>(size.x), static_cast<float>(size.y));
    });
}

}  // namespace

// g_console is not made here: the Lua start-up makes it after every entry
// point has run.
void RegisterConsoleRenderScreenBindings() {
    RegisterRenderTable();
    RegisterScreenTable();
}
