// The trigger and moving blocks in Lua. QuickTimeEventBlock(x, y) makes a
// "lua" trigger, which hands every event to the function under "call" on
// its table; MovingBlock(x, y, speed, kind) makes a platform whose life
// SetDuration limits. Both land in the running state's pool of their class
// (nil without one, or with no free place in it) and belong to it.
#include "api/game/GameApiBindings.h"
#include "api/game/GameObjectMethods.h"
#include "game/actors/blocks/MovingBlock.h"
#include "game/actors/blocks/QuickTimeEventBlock.h"
#include "objects/pool/StateObjects.h"
#include "script/binding/Registration.h"

namespace {

QuickTimeEventBlock* MakeTrigger(lua_State* L) {
    static const std::string name = "QuickTimeEventBlock";
    PointCurrentFunctionName(name);
    const int top = lua_gettop(L);
    const int given = top - 1;  // after the class table
    const int32_t y = LuaReader<int32_t>::Read(L, top, given >= 1);
    const int32_t x = LuaReader<int32_t>::Read(L, top - 1, given >= 2);
    StateObjects* objects = CurrentObjects();
    if (!objects)
        return nullptr;
    return static_cast<QuickTimeEventBlock*>(objects->poolManager.Create<QuickTimeEventBlock>(
        QuickTimeEventBlock(x, y, QuickTimeEventBlock::kScriptEvent)));
}

MovingBlock* MakePlatform(lua_State* L) {
    static const std::string name = "MovingBlock";
    PointCurrentFunctionName(name);
    const int top = lua_gettop(L);
    const int given = top - 1;
    const std::string kind = LuaReader<std::string>::Read(L, top, given >= 1);
    const GenericPoint<float> speed = LuaReader<GenericPoint<float>>::Read(L, top - 1, given >= 2);
    const int32_t y = LuaReader<int32_t>::Read(L, top - 2, given >= 3);
    const int32_t x = LuaReader<int32_t>::Read(L, top - 3, given >= 4);
    StateObjects* objects = CurrentObjects();
    if (!objects)
        return nullptr;
    return static_cast<MovingBlock*>(objects->poolManager.Create<MovingBlock>(
        MovingBlock(static_cast<float>(x), static_cast<float>(y), speed, kind)));
}

}  // namespace

void RegisterQuickTimeEventBlockClass() {
    const std::string name = "QuickTimeEventBlock";
    RegisterClass<QuickTimeEventBlock>(name, MakeTrigger);
    tarn::api::RegisterGameObjectMembers<QuickTimeEventBlock>(name, {"IsDead"});
    RegisterGameMethod<QuickTimeEventBlock>(name, "Register", &QuickTimeEventBlock::Register);
    tarn::api::RegisterGameObjectMembers<QuickTimeEventBlock>(
        name, {"Kill", "Is", "SetX", "SetY", "GetX", "GetY", "SetWidth", "GetWidth", "SetHeight", "GetHeight"});
    RegisterGameMethod<QuickTimeEventBlock>(name, "SetSprite", &QuickTimeEventBlock::SetSprite);
    tarn::api::RegisterGameObjectMembers<QuickTimeEventBlock>(name, {"SetBox", "GetBox"});
    RegisterField<QuickTimeEventBlock>("ExtraX", &QuickTimeEventBlock::ExtraX);
    RegisterField<QuickTimeEventBlock>("ExtraY", &QuickTimeEventBlock::ExtraY);
    RegisterField<QuickTimeEventBlock>("storeInt", &QuickTimeEventBlock::storeInt);
    RegisterFlagField<QuickTimeEventBlock>("showCb", &QuickTimeEventBlock::showCb);
    RegisterField<QuickTimeEventBlock>("stateId", &QuickTimeEventBlock::stateId);
}

void RegisterMovingBlockClass() {
    const std::string name = "MovingBlock";
    RegisterClass<MovingBlock>(name, MakePlatform);
    // No default for add: a call without it is refused.
    RegisterGameMethod<MovingBlock>(name, "SetDuration", &MovingBlock::SetDuration);
    RegisterGameMethod<MovingBlock>(name, "GetDuration", &MovingBlock::GetDuration);
}
