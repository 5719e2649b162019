#include "api/engine/ClassBindings.h"
#include "engine/image/ColorReplacer.h"
#include "engine/image/Sprite.h"
#include "script/binding/Registration.h"

namespace {

// The sprite the arguments ask for, read from the last one back; every form
// takes its texture from the state's asset manager.
Sprite SpriteOfArguments(lua_State* L, int count, AssetMannager& assets) {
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
// the script side's. The forms with a path need a running state to load
// into: without one they give nil.
Sprite* SpriteScriptConstructor(lua_State* L) {
    const int count = lua_gettop(L) - 1;  // after the class table
    if (count < 1 || count > 4)
        return tarn::api::NewOwned<Sprite>();
    AssetMannager* assets = tarn::api::StateAssetsFor("SpriteScriptConstructor");
    if (!assets)
        return nullptr;
    return tarn::api::NewOwned<Sprite>(SpriteOfArguments(L, count, *assets));
}

// What GetMe answers: the sprite's object table.
struct SpriteTable {
    Sprite* sprite = nullptr;
};

}  // namespace

// The table booked for the sprite in the running state, or a new one booked
// there, whose metatable is the calling object table. A new table counts
// its reference, as every table of a script-owned object does, so that its
// collection releases no more than it took.
template <>
struct GenericLuaReturner<SpriteTable> {
    static void Ret(lua_State* L, const SpriteTable& table) {
        tarn::script::PushCachedObject<Sprite>(L, table.sprite, "Sprite", false, true);
    }
};

void RegisterSpriteClass() {
    const std::string name = "Sprite";
    RegisterClass<Sprite>(name, SpriteScriptConstructor);
    RegisterMethod<Sprite>(
        name, "Open", [](Sprite* s, std::string path, TextureLoadMethod method) { return s->Load(path, method); },
        kTextureDefault);
    RegisterMethod<Sprite>(name, "SetClip", &Sprite::SetClip);
    RegisterMethod<Sprite>(
        name, "Render", [](Sprite* s, GenericPoint<int> at, double angle) { s->Render(at, angle); }, 0.0);
    RegisterMethod<Sprite>(name, "Update", &Sprite::Update);
    RegisterMethod<Sprite>(name, "ResetAnimation", &Sprite::ResetAnimation, false);
    RegisterMethod<Sprite>(name, "SetFrame", &Sprite::SetFrame, 0, 0);
    RegisterMethod<Sprite>(name, "GetFrame", &Sprite::GetFrame);
    RegisterMethod<Sprite>(name, "GetWidth", &Sprite::GetWidth);
    RegisterMethod<Sprite>(name, "GetHeight", &Sprite::GetHeight);
    RegisterMethod<Sprite>(name, "GetFrameWidth", &Sprite::GetFrameWidth);
    RegisterMethod<Sprite>(name, "SetStayLastFrame", &Sprite::SetStayLastFrame);
    RegisterMethod<Sprite>(name, "GetFrameHeight", &Sprite::GetFrameHeight);
    RegisterMethod<Sprite>(name, "SetFrameCount", &Sprite::SetFrameCount);
    RegisterMethod<Sprite>(name, "GetFrameCount", &Sprite::GetFrameCount);
    RegisterMethod<Sprite>(name, "SetFrameTime", &Sprite::SetFrameTime);
    RegisterMethod<Sprite>(name, "GetFrameTime", &Sprite::GetFrameTime);
    RegisterMethod<Sprite>(name, "IsLoaded", &Sprite::IsLoaded);
    RegisterMethod<Sprite>(name, "SetCenter", &Sprite::SetCenter);
    RegisterMethod<Sprite>(name, "GetCenter", &Sprite::GetCenter);
    RegisterMethod<Sprite>(name, "SetRepeatTimes", &Sprite::SetRepeatTimes);
    RegisterMethod<Sprite>(name, "GetRepeatTimes", &Sprite::GetRepeatTimes);
    RegisterMethod<Sprite>(name, "GetCurrentFrame", &Sprite::GetFrame);
    RegisterMethod<Sprite>(name, "IsAnimationOver", &Sprite::IsAnimationOver);
    RegisterMethod<Sprite>(name, "SetScaleX", &Sprite::SetScaleX);
    RegisterMethod<Sprite>(name, "SetScaleY", &Sprite::SetScaleY);
    RegisterMethod<Sprite>(name, "SetScale", &Sprite::SetScale);
    RegisterMethod<Sprite>(name, "GetScale", &Sprite::GetScale);
    RegisterMethod<Sprite>(name, "ReBlend", &Sprite::ReBlend);
    RegisterMethod<Sprite>(name, "SetAlpha", &Sprite::SetAlpha);
    RegisterMethod<Sprite>(name, "GetAlpha", &Sprite::GetAlpha);
    RegisterMethod<Sprite>(name, "SetGrid", &Sprite::SetGrid);
    RegisterMethod<Sprite>(name, "GetGrid", [](Sprite* s) {
        const GenericPoint<int> grid = s->GetGrid();
        return GenericPoint<float>(static_cast<float>(grid.x), static_cast<float>(grid.y));
    });
    RegisterMethod<Sprite>(name, "SetFlip", &Sprite::SetFlip);
    RegisterMethod<Sprite>(name, "GetFlip", &Sprite::GetFlip);
    RegisterMethod<Sprite>(name, "GetMe", [](Sprite* s) { return SpriteTable{s->GetMe()}; });
}
