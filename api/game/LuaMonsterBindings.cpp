// LuaMonster in Lua: LuaMonster(x, y) makes an enemy in the running state's
// LuaMonster pool (a level whose instance list names it) and answers its
// table, or nil where there is no such pool or no free place in it. The
// pool owns the enemy: script tables never delete it. Its tuning and state
// are fields of the table's "data".
#include "api/game/GameApiBindings.h"
#include "api/game/GameObjectMethods.h"
#include "game/actors/monsters/LuaMonster.h"
#include "objects/pool/StateObjects.h"
#include "script/binding/Registration.h"

namespace {

LuaMonster* MakeLuaMonster(lua_State* L) {
    static const std::string name = "LuaMonster";
    PointCurrentFunctionName(name);
    const int top = lua_gettop(L);
    const int given = top - 1;  // after the class table
    const float y = LuaReader<float>::Read(L, top, given >= 1);
    const float x = LuaReader<float>::Read(L, top - 1, given >= 2);
    StateObjects* objects = CurrentObjects();
    if (!objects)
        return nullptr;
    return static_cast<LuaMonster*>(objects->poolManager.Create<LuaMonster>(LuaMonster(x, y)));
}

template <typename V>
using Field = std::pair<const char*, V Monster::*>;

// The Monster members scripts steer, by type, in the order they are entered.
const Field<bool> kFlags[] = {
    {"canCombo", &Monster::canCombo},
    {"immune", &Monster::immune},
    {"fxAsSheet", &Monster::fxAsSheet},
    {"canRenderFx", &Monster::canRenderFx},
    {"chanceDirOnAttack", &Monster::chanceDirOnAttack},
    {"spiky", &Monster::spiky},
    {"haveDrag", &Monster::haveDrag},
    {"flipOnDir", &Monster::flipOnDir},
    {"ignoreGround", &Monster::ignoreGround},
    {"CanJump", &Monster::CanJump},
    {"BlinkOnDamage", &Monster::BlinkOnDamage},
    {"forceMonsterCollision", &Monster::forceMonsterCollision},
    {"showCB", &Monster::showCB},
    {"ignoreGravity", &Monster::ignoreGravity},
};
const Field<bool> kStateFlags[] = {
    {"OnGround", &Monster::OnGround},
    {"Attacked", &Monster::Attacked},
    {"walking", &Monster::walking},
    {"ForceChangeDir", &Monster::ForceChangeDir},
    {"willDie", &Monster::willDie},
    {"Attacking", &Monster::Attacking},
    {"MonsterCollision", &Monster::MonsterCollision},
    {"freezeAnimation", &Monster::freezeAnimation},
};
const Field<int32_t> kInts[] = {
    {"dmg", &Monster::dmg},
    {"sprSizeX", &Monster::sprSizeX},
    {"sprSizeY", &Monster::sprSizeY},
    {"RenderOffsetY", &Monster::RenderOffsetY},
    {"RenderOffsetX", &Monster::RenderOffsetX},
    {"AttackFrame", &Monster::AttackFrame},
    {"scorePerKill", &Monster::scorePerKill},
    {"fxsprY", &Monster::fxsprY},
    {"idleFrame", &Monster::idleFrame},
    {"sprX", &Monster::sprX},
    {"sprY", &Monster::sprY},
    {"dir", &Monster::dir},
    {"walkingFrame", &Monster::walkingFrame},
    {"MaxFrames", &Monster::MaxFrames},
    {"fxsprSizeX", &Monster::fxsprSizeX},
    {"fxsprSizeY", &Monster::fxsprSizeY},
    {"todo", &Monster::todo},
    {"health", &Monster::health},
};
const Field<float> kFloats[] = {
    {"masterchangedirDelay", &Monster::masterchangedirDelay},
    {"fallSpeed", &Monster::fallSpeed},
    {"blinkDuration", &Monster::blinkDuration},
    {"blinkDefautDuration", &Monster::blinkDefautDuration},
    {"changedirDelay", &Monster::changedirDelay},
    {"checkDelay", &Monster::checkDelay},
    {"AttackDelay", &Monster::AttackDelay},
    {"SprDelay", &Monster::SprDelay},
    {"SprMaxDelay", &Monster::SprMaxDelay},
    {"jumpspeed", &Monster::jumpspeed},
    {"oldX", &Monster::oldX},
    {"damageY", &Monster::damageY},
    {"sx", &Monster::sx},
    {"sy", &Monster::sy},
};

template <typename V, size_t N>
void EnterFields(const Field<V> (&fields)[N]) {
    for (const auto& [name, member] : fields)
        RegisterField<LuaMonster>(name, member);
}

}  // namespace

// The sheets `sprite` and `fx` are no fields: the field types have no
// picture, and SetSprite gives the body its sheet.
void RegisterLuaMonsterBindings() {
    const std::string name = "LuaMonster";
    RegisterClass<LuaMonster>(name, MakeLuaMonster);
    RegisterGameObjectClass<LuaMonster>(name);
    EnterFields(kFlags);
    RegisterField<LuaMonster>("solid", &GameObject::solid);
    EnterFields(kStateFlags);
    RegisterField<LuaMonster>("fxDeadMobIsBig", &LuaMonster::fxDeadMobIsBig);
    RegisterField<LuaMonster>("justCombed", &Monster::justCombed);
    RegisterField<LuaMonster>("canBeDamaged", &Monster::canBeDamaged);
    EnterFields(kInts);
    RegisterField<LuaMonster>("fxDeadMob", &LuaMonster::fxDeadMob);
    RegisterField<LuaMonster>("perspective", &Monster::perspective);
    EnterFields(kFloats);
    internal_register<void, LuaMonster, Sprite>::LambdaRegisterStackOpt(name, "SetSprite", &LuaMonster::SetSprite);
    internal_register<void, LuaMonster>::LambdaRegisterStackOpt(name, "SetAsHeavy", &LuaMonster::SetAsHeavy);
}
