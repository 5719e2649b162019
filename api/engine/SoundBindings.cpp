#include "api/engine/ClassBindings.h"
#include "engine/audio/Sound.h"
#include "script/binding/Registration.h"

namespace {

// Sound(name): a sound on the current state's buffer of the file (not
// loaded when the file cannot be); any other call a default sound. Both
// are the script side's, so neither outlives its last table.
Sound* MakeSound(lua_State* L) {
    if (lua_gettop(L) != 2)
        return tarn::api::NewOwned<Sound>();
    const std::string name = LuaBase::Get<std::string>(L);
    return tarn::api::NewOwned<Sound>(tarn::api::CurrentAssets().MakeSound(name));
}

}  // namespace

void RegisterSoundClass() {
    RegisterClass<Sound>("Sound", MakeSound);
}
