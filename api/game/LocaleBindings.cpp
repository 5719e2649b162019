#include "api/game/GameApiBindings.h"
#include "game/flow/Locale.h"
#include "script/binding/Registration.h"

// g_engine: the locale texts the menus show, filled by the scripts. A key
// without a text reads as itself.
void RegisterLocaleFunctions() {
    RegisterTableFunction("g_engine", "ClearLocale", [] { ClearLocale(); });
    RegisterTableFunction("g_engine", "RegisterLocale", [](std::string key, std::string text) {
        RegisterLocale(key, text);
        return true;
    });
    RegisterTableFunction("g_engine", "tr", [](std::string key) { return GetLocaleText(key); });
}
