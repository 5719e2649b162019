#include "api/engine/DrawingLimits.h"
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
    RegisterEngineTableFunction(table, "DrawSquareColor", DrawSquareColor, uint8_t{255}, false, 0.0f);
    RegisterEngineTableFunction(table, "DrawLineColor", DrawLineColor);
    RegisterEngineTableFunction(table, "FormatARGB", FormatARGB);
    RegisterEngineTableFunction(table, "FormatRGBA", FormatRGBA);
    RegisterEngineTableFunction(table, "GetR", GetR);
    RegisterEngineTableFunction(table, "GetG", GetG);
    RegisterEngineTableFunction(table, "GetB", GetB);
    RegisterEngineTableFunction(table, "GetA", GetA);
    // The alpha's default is held as an int: using it logs its conversion.
    RegisterEngineTableFunction(
        table, "DrawCircleColor",
        [](GenericPoint<float> centre, float radius, uint8_t r, uint8_t g, uint8_t b, uint8_t a, bool outline,
           int32_t segments) {
            const int32_t drawn = tarn::api::BoundedCount("DrawCircleColor", "segments", segments,
                                                          tarn::api::kMostCircleSegments);
            DrawCircleColor(centre, radius, r, g, b, a, outline, drawn);
        },
        255, false, 16);
}

void RegisterScreenTable() {
    const std::string table = "g_screen";
    CreateGlobalTable(table);
    RegisterEngineTableFunction(table, "ScreenShake", [](float x, float y, float interval, float duration) {
        ScreenManager::GetInstance().StartShake({x, y}, interval, duration);
    });
    RegisterEngineTableFunction(table, "GetFps", [] { return ScreenManager::GetInstance().GetFPS(); });
    // The size, in window pixels, of the area the screen is shown in.
    RegisterEngineTableFunction(table, "GetScreenSize", [] {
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
