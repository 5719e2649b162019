#include "api/game/GameApiBindings.h"
#include "engine/input/Controls.h"
#include "script/binding/Registration.h"

// g_controls: the action queries over the key constants (TE_KEY_UP 0 to
// TE_KEY_B 8), forced actions included, and emptying the control map.
void RegisterControlsFunctions() {
    RegisterTableFunction("g_controls", "KeyPress", [](int32_t action) { return Controls::IsPressed(action); });
    RegisterTableFunction("g_controls", "IsKeyDown", [](int32_t action) { return Controls::IsDown(action); });
    RegisterTableFunction("g_controls", "IsKeyUp", [](int32_t action) { return Controls::IsUp(action); });
    RegisterTableFunction("g_controls", "KeyRelease", [](int32_t action) { return Controls::IsReleased(action); });
    RegisterTableFunction("g_controls", "clear", [] { Controls::Clear(); });
}
