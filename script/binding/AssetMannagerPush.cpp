/*
 * Hands asset managers to Lua through the shared push of booked object tables.
 */
#include "script/binding/AssetMannagerPush.h"

#include "script/binding/ObjectTables.h"

void PushAssetMannager(const std::string& className, lua_State* L, AssetMannager* manager, bool pushClass) {
    tarn::script::PushCachedObject<AssetMannager>(L, manager, className, pushClass);
}

// Call arguments always use the "AssetMannager" class name.
void PushLuaArg(lua_State* L, AssetMannager* manager) {
    PushAssetMannager("AssetMannager", L, manager, false);
}
