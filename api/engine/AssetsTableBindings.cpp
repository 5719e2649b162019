#include "api/engine/ClassBindings.h"
#include "script/binding/Registration.h"

void RegisterAssetsTable() {
    CreateGlobalTable("g_assets");
}
