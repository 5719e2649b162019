#include "api/game/GameApiBindings.h"
#include "game/flow/Locale.h"
#include "script/binding/Registration.h"

// g_engine: the locale texts the menus show, filled by the scripts.
void RegisterLocaleFunctions() {
    RegisterTableFunction("g_engine", "RegisterLocale",
                          [](std::string key, std::string text) { RegisterLocale(key, text); });
    RegisterTableFunction("g_engine", "ClearLocale", [] { ClearLocale(); });
}
