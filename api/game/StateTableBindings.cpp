// g_state (Signal, GetTicks, GetObjectFromPool) and the plain globals
// Typeof and Typename.
#include <cstring>
#include <optional>
#include <vector>

#include "api/game/LuaStartBindings.h"
#include "engine/core/Game.h"
#include "engine/core/GenericState.h"
#include "engine/log/Console.h"
#include "objects/TypeRegistry.h"
#include "objects/binding/GameObjectTables.h"
#include "objects/pool/StateObjects.h"
#include "script/binding/Registration.h"

namespace {

// What g_state.Signal hands the running state: a kind (0 none, 1 int,
// 2 float, 3 double, 4 uint, 5 uint64, 6 void, 7 str) and 8 bytes of value,
// all zero for kind 0. A state's Signal takes it as the four 32-bit words
// of the record: kind, the padding after it (0), the value's low word, its
// high word.
struct SignalRef {
    int32_t kind = 0;
    uint64_t value = 0;

    template <typename V>
    void Set(int32_t newKind, V newValue) {
        static_assert(sizeof(V) <= sizeof(value));
        kind = newKind;
        value = 0;
        std::memcpy(&value, &newValue, sizeof(V));
    }
};

// The value under one of the record's key names (at the top of the stack).
bool ReadSignalValue(lua_State* L, const char* key, SignalRef& ref) {
    using namespace tarn::script;
    const double number = lua_tonumber(L, -1);
    if (std::strcmp(key, "int") == 0)
        ref.Set(1, NumberToInt32(number));
    else if (std::strcmp(key, "float") == 0)
        ref.Set(2, static_cast<float>(number));
    else if (std::strcmp(key, "double") == 0)
        ref.Set(3, number);
    else if (std::strcmp(key, "uint") == 0)
        ref.Set(4, NumberToUInt32(number));
    else if (std::strcmp(key, "uint64") == 0)
        ref.Set(5, NumberToUInt64(number));
    else if (std::strcmp(key, "void") == 0)
        ref.Set(6, lua_touserdata(L, -1));  // null for anything but a userdata
    else if (std::strcmp(key, "str") == 0)
        // Only while the call lasts: the table keeps the string alive.
        ref.Set(7, lua_type(L, -1) == LUA_TSTRING ? lua_tostring(L, -1) : nullptr);
    else
        return false;
    return true;
}

}  // namespace

// A table with one of the keys int, float, double, uint, uint64, void and
// str; with several, the one the traversal visits last counts. Other keys
// are skipped; nil and other values give a record of kind 0.
template <>
struct LuaReader<SignalRef> {
    static SignalRef Read(lua_State* L, int slot, bool present) {
        using namespace tarn::script;
        SignalRef ref;
        const int type = TypeAt(L, slot, present);
        if (IsNil(type)) {
            WarnNil(L, slot, false);
            return ref;
        }
        if (type != LUA_TTABLE) {
            WarnAt(L, "[LuaBase][Warning]Argument %d is not a table", slot, false);
            return ref;
        }
        lua_pushnil(L);
        while (lua_next(L, slot) != 0) {
            // Only string keys name a part; a number key is never turned
            // into text here, which would break the traversal.
            if (lua_type(L, -2) == LUA_TSTRING)
                ReadSignalValue(L, lua_tostring(L, -2), ref);
            lua_pop(L, 1);
        }
        return ref;
    }
};

namespace {

bool Signal(SignalRef ref) {
    GenericState* state = Game::GetCurrentState();
    if (!state) {
        tarn::api::WarnNoState("Signal", "nothing signalled");
        return false;
    }
    const auto low = static_cast<int32_t>(static_cast<uint32_t>(ref.value));
    const auto high = static_cast<int32_t>(static_cast<uint32_t>(ref.value >> 32));
    return state->Signal(ref.kind, 0, low, high);
}

uint64_t GetTicks() {
    GenericState* state = Game::GetCurrentState();
    return state ? state->GetFrameCounter() : uint64_t{0};
}

// The live objects of the running state (group -1) or of one of its groups
// (none for a number that names no group), as their object tables.
std::optional<std::vector<GameObject*>> GetObjectFromPool(int32_t group) {
    GenericState* state = Game::GetCurrentState();
    if (!state) {
        tarn::api::WarnNoState("GetObjectFromPool", "no objects");
        return std::nullopt;
    }
    std::vector<GameObject*> live;
    // Asking a LuaObject whether it is dead runs Lua, which may make objects
    // and so rebuild the list: the list walked stays valid meanwhile.
    const ObjectList list = ObjectsOf(*state).poolManager.GetObjects(group);
    for (int32_t i = 0; i < list.count; ++i)
        if (list.objects[i] && !list.objects[i]->IsDead())
            live.push_back(list.objects[i]);
    return live;
}

}  // namespace

namespace tarn::api {

void WarnNoState(const char* function, const std::string& outcome) {
    PrintTagged(function, "[Warning]No state is running; " + outcome);
}

}  // namespace tarn::api

void RegisterStateTable() {
    CreateGlobalTable("g_state");
    RegisterTableFunction("g_state", "Signal", Signal);
    RegisterTableFunction("g_state", "GetTicks", GetTicks);
}

void RegisterTypeNames() {
    LambdaRegister("Typeof", [](const std::string& name) { return TypeRegistry::GetInstance().NumberOf(name); });
    LambdaRegister("Typename", [](int32_t number) { return TypeRegistry::GetInstance().NameOf(number); });
}

void RegisterStateObjectQuery() {
    RegisterTableFunction("g_state", "GetObjectFromPool", GetObjectFromPool);
}
