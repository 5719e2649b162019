/*
 * Converts game objects to and from their Lua tables. Pushing uses the cached-table path of the
 * GameObject handle family, and a vector becomes a 1-based array. Reading checks in order for nil,
 * a non-table, a missing __self and a foreign handle family; it warns and yields null at the first
 * failure. A list read walks the table with lua_next and reads each value the same way, keeping
 * nulls in place.
 */
#include "objects/binding/GameObjectTables.h"

#include "engine/log/Console.h"
#include "script/runtime/ScriptRecords.h"

using namespace tarn::script;

void PushGameObject(lua_State* L, GameObject* object, const std::string& className) {
    PushCachedObject<GameObject>(L, object, className, true);
}

void PushGameObjectVector(lua_State* L, const std::vector<GameObject*>& objects) {
    lua_createtable(L, static_cast<int>(objects.size()), 0);
    for (size_t i = 0; i < objects.size(); ++i) {
        PushGameObject(L, objects[i], GameObjectClassName());
        // The object's table is on top and the new array is at −2, so the table is stored under
        // index i + 1.
        lua_rawseti(L, -2, static_cast<int>(i + 1));
    }
}

void MakeSelfTable(lua_State* L, GameObject* object) {
    PushFieldProxy<GameObject>(L, object);
}

void PushLuaArg(lua_State* L, GameObject* object) {
    PushGameObject(L, object, GameObjectClassName());
}

const std::string& GameObjectClassName() {
    static const std::string name = "GameObject";
    return name;
}

GameObject* LuaReader<GameObject*>::Read(lua_State* L, int slot, bool present) {
    const int type = TypeAt(L, slot, present);
    if (IsNil(type)) {
        WarnNil(L, slot, false);
        return nullptr;
    }
    if (type != LUA_TTABLE) {
        Console::Printf("[LuaBase][Warning][%s]Argument %d is not a table", TypeName<GameObject>(), slot);
        return nullptr;
    }
    const ObjectTableView view = ViewObjectTable(L, slot);
    if (!view.hasSelf) {
        WarnNoSelf();
        return nullptr;
    }
    RawGetKey(L, slot, Key::Self);
    const SelfHandle* handle = HandleAt(L, -1);
    // Pops the __self value so the stack is as it was before the read.
    lua_pop(L, 1);
    // A Sprite's or a Timer's table holds no game object: refused, never
    // read as one.
    if (!handle || handle->family != HandleFamily<GameObject>()) {
        WarnTypeBase(TypeName<GameObject>(), view);
        return nullptr;
    }
    // The family check above is what makes this cast valid.
    return static_cast<GameObject*>(handle->object);
}

std::vector<GameObject*> LuaReader<std::vector<GameObject*>>::Read(lua_State* L, int slot, bool present) {
    std::vector<GameObject*> objects;
    const int type = TypeAt(L, slot, present);
    if (IsNil(type)) {
        WarnNil(L, slot, false);
        return objects;
    }
    if (type != LUA_TTABLE) {
        Console::Printf("[LuaBase][Warning] Expected a table of [%s] Argument %d is not a table", TypeName<GameObject*>(),
                        slot);
        return objects;
    }
    lua_pushnil(L);
    // lua_next leaves the key at −2 and the value on top. Only the value is popped, and the key
    // stays for the next step; the order follows lua_next, not the keys.
    while (lua_next(L, slot) != 0) {
        objects.push_back(LuaReader<GameObject*>::Read(L, lua_gettop(L), true));
        lua_pop(L, 1);
    }
    return objects;
}
