#include "api/engine/ClassBindings.h"
#include "engine/io/ResourceManager.h"
#include "script/binding/Registration.h"

// g_assets: mounting and dropping resource packages, with the package
// manager's own rules and messages (an alias in use stays mounted).
void RegisterAssetsTable() {
    CreateGlobalTable("g_assets");
    RegisterEngineTableFunction("g_assets", "LoadResources", [](const std::string& file, const std::string& alias) {
        return ResourceManager::GetInstance().Load(file, alias);
    });
    RegisterEngineTableFunction("g_assets", "EraseResource",
                                [](const std::string& alias) { ResourceManager::GetInstance().Unload(alias); });
}
