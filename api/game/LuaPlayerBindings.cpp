// LuaPlayer in Lua: LuaPlayer(x, y) makes the hero in the running state's
// LuaPlayer pool (a level has room for one) and makes it the current
// player; nil where there is no such pool or its place is taken. The pool
// owns the player: script tables never delete it.
#include "api/game/GameApiBindings.h"
#include "api/game/GameObjectMethods.h"
#include "game/actors/heroes/LuaPlayer.h"
#include "objects/pool/StateObjects.h"
#include "script/binding/Registration.h"

namespace {

LuaPlayer* MakeLuaPlayer(lua_State* L) {
    static const std::string name = "LuaPlayer";
    PointCurrentFunctionName(name);
    const int top = lua_gettop(L);
    const int given = top - 1;  // after the class table
    const int32_t y = LuaReader<int32_t>::Read(L, top, given >= 1);
    const int32_t x = LuaReader<int32_t>::Read(L, top - 1, given >= 2);
    StateObjects* objects = CurrentObjects();
    if (!objects)
        return nullptr;
    auto* player = static_cast<LuaPlayer*>(
        objects->poolManager.Create<LuaPlayer>(LuaPlayer(static_cast<float>(x), static_cast<float>(y))));
    if (player)
        player->Setup();
    return player;
}

}  // namespace

void RegisterLuaPlayerClass() {
    const std::string name = "LuaPlayer";
    RegisterClass<LuaPlayer>(name, MakeLuaPlayer);
    RegisterGameObjectClass<LuaPlayer>(name);
    internal_register<void, LuaPlayer, int32_t>::LambdaRegisterStackOpt(name, "SetDirection", &LuaPlayer::SetDirection);
    internal_register<void, LuaPlayer, int32_t>::LambdaRegisterStackOpt(name, "SetHealth", &LuaPlayer::SetHealth);
    internal_register<int32_t, LuaPlayer>::LambdaRegisterStackOpt(name, "GetHealth", &LuaPlayer::GetHealth);
    internal_register<bool, LuaPlayer>::LambdaRegisterStackOpt(name, "ProcessCrushing", &LuaPlayer::ProcessCrushing);
    internal_register<bool, LuaPlayer>::LambdaRegisterStackOpt(name, "Setup", &LuaPlayer::Setup);
    // The hero forms' own versions answer, as for any player class.
    internal_register<GenericRect<float>, GenericPlayer>::LambdaRegisterStackOpt(name, "GetSlash",
                                                                                 &GenericPlayer::GetSlash);
    internal_register<void, GenericPlayer, GenericRect<float>>::LambdaRegisterStackOpt(name, "SetSlash",
                                                                                       &GenericPlayer::SetSlash);
    internal_register<bool, GenericPlayer>::LambdaRegisterStackOpt(name, "GetImmune", &GenericPlayer::GetImmune);
    internal_register<void, GenericPlayer, bool>::LambdaRegisterStackOpt(name, "SetImmune", &GenericPlayer::SetImmune);
    RegisterField<LuaPlayer>("health", &GenericPlayer::health);
}
