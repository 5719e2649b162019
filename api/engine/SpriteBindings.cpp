#include "api/engine/ClassBindings.h"
#include "engine/image/ColorReplacer.h"
#include "engine/image/Sprite.h"
#include "script/binding/Registration.h"

namespace {

// The sprite the arguments ask for, read from the last one back; every form
// takes its texture from the current state's asset manager.
Sprite SpriteOfArguments(lua_State* L, int count) {
    AssetMannager& assets = tarn::api::CurrentAssets();
    switch (count) {
    case 4: {
        const int32_t repeats = LuaBase::Get<int32_t>(L);
        const float time = LuaBase::Get<float>(L);
        const int32_t frames = LuaBase::Get<int32_t>(L);
        const std::string path = LuaBase::Get<std::string>(L);
        Sprite sprite(assets.makeTexture(kTextureNearest, path), path, frames, time, repeats, kTextureDefault);
        return sprite.IsLoaded() ? sprite : Sprite();
    }
    case 3: {
        const float time = LuaBase::Get<float>(L);
        const int32_t frames = LuaBase::Get<int32_t>(L);
        const std::string path = LuaBase::Get<std::string>(L);
        return assets.MakeSprite(path, frames, time);
    }
    case 2: {
        const ColorReplacer replacer = LuaBase::Get<ColorReplacer>(L);
        const std::string path = LuaBase::Get<std::string>(L);
        return assets.MakeReplacedSprite(path, replacer);
    }
    default:
        return assets.MakeSprite(LuaBase::Get<std::string>(L));
    }
}

// Sprite(), Sprite(path), Sprite(path, replacer), Sprite(path, frames,
// time) and Sprite(path, frames, time, repeats); five or more arguments are
// not read and give a default sprite, as no argument does. Every sprite is
// the script side's.
Sprite* SpriteScriptConstructor(lua_State* L) {
    const int count = lua_gettop(L) - 1;  // after the class table
    if (count < 1 || count > 4)
        return tarn::api::NewOwned<Sprite>();
    return tarn::api::NewOwned<Sprite>(SpriteOfArguments(L, count));
}

}  // namespace

void RegisterSpriteClass() {
    RegisterClass<Sprite>("Sprite", SpriteScriptConstructor);
}
