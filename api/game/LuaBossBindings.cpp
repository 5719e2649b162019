// LuaBoss in Lua: LuaBoss(x, y) makes a boss in the running state's LuaBoss
// pool (every level has room for four) and answers its table, or nil where
// there is no such pool or no free place. The pool owns the boss, which
// records itself as the script's boss when the pool takes it.
#include "api/game/GameApiBindings.h"
#include "api/game/GameObjectMethods.h"
#include "game/actors/bosses/LuaBoss.h"
#include "objects/pool/StateObjects.h"
#include "script/binding/Registration.h"

namespace {

LuaBoss* MakeLuaBoss(lua_State* L) {
    static const std::string name = "LuaBoss";
    PointCurrentFunctionName(name);
    const int top = lua_gettop(L);
    const int given = top - 1;  // after the class table
    const int32_t y = LuaReader<int32_t>::Read(L, top, given >= 1);
    const int32_t x = LuaReader<int32_t>::Read(L, top - 1, given >= 2);
    StateObjects* objects = CurrentObjects();
    if (!objects)
        return nullptr;
    return static_cast<LuaBoss*>(
        objects->poolManager.Create<LuaBoss>(LuaBoss(static_cast<float>(x), static_cast<float>(y))));
}

}  // namespace

void RegisterLuaBossClass() {
    const std::string name = "LuaBoss";
    RegisterClass<LuaBoss>(name, MakeLuaBoss);
    RegisterGameObjectClass<LuaBoss>(name);
    using IntGet = internal_register<int32_t, LuaBoss>;
    using IntSet = internal_register<void, LuaBoss, int32_t>;
    using FlagGet = internal_register<bool, LuaBoss>;
    using FlagSet = internal_register<void, LuaBoss, bool>;
    using Plain = internal_register<void, LuaBoss>;
    IntGet::LambdaRegisterStackOpt(name, "GetBehaviorId", &LuaBoss::GetBehaviorId);
    IntSet::LambdaRegisterStackOpt(name, "SetBehaviorId", &LuaBoss::SetBehaviorId);
    IntGet::LambdaRegisterStackOpt(name, "GetMasterBehaviorId", &LuaBoss::GetMasterBehaviorId);
    IntSet::LambdaRegisterStackOpt(name, "SetMasterBehaviorId", &LuaBoss::SetMasterBehaviorId);
    FlagGet::LambdaRegisterStackOpt(name, "GetImmune", &LuaBoss::GetImmune);
    FlagSet::LambdaRegisterStackOpt(name, "SetImmune", &LuaBoss::SetImmune);
    IntGet::LambdaRegisterStackOpt(name, "GetHealth", &LuaBoss::GetHealth);
    IntSet::LambdaRegisterStackOpt(name, "SetHealth", &LuaBoss::SetHealth);
    FlagGet::LambdaRegisterStackOpt(name, "GetCanCombo", &LuaBoss::GetCanCombo);
    FlagSet::LambdaRegisterStackOpt(name, "SetCanCombo", &LuaBoss::SetCanCombo);
    Plain::LambdaRegisterStackOpt(name, "UnbindShader", &LuaBoss::UnbindShader);
    Plain::LambdaRegisterStackOpt(name, "BindShader", &LuaBoss::BindShader);
    FlagSet::LambdaRegisterStackOpt(name, "SetComboLock", &LuaBoss::SetComboLock);
    RegisterField<LuaBoss>("health", &Boss::health);
    RegisterField<LuaBoss>("dmg", &Boss::dmg);
    RegisterField<LuaBoss>("forcedAlive", &Boss::forcedAlive);
    RegisterField<LuaBoss>("superSpiky", &Boss::superSpiky);
    RegisterField<LuaBoss>("perspective", &LuaBoss::perspective);
}
