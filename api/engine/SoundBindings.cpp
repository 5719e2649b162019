#include "api/engine/ClassBindings.h"
#include "engine/audio/Sound.h"
#include "engine/core/Game.h"
#include "engine/core/GenericState.h"
#include "engine/log/Console.h"
#include "script/binding/Registration.h"

namespace {

// Sound(name): a sound on the current state's buffer of the file (not
// loaded when the file cannot be); any other call a default sound. Both
// are the script side's, so neither outlives its last table. A name while
// no state is on the stack (the start-up script) has no asset manager to
// load into: nil, with a warning.
Sound* MakeSound(lua_State* L) {
    if (lua_gettop(L) != 2)
        return tarn::api::NewOwned<Sound>();
    const std::string name = LuaBase::Get<std::string>(L);
    GenericState* state = Game::GetCurrentState();
    if (!state) {
        Console::Printf("[Sound][Warning] No state to load [%s] for; Sound gives nil", name);
        return nullptr;
    }
    return tarn::api::NewOwned<Sound>(state->assetManager.MakeSound(name));
}

}  // namespace

void RegisterSoundClass() {
    const std::string name = "Sound";
    RegisterClass<Sound>(name, MakeSound);
    RegisterMethod<Sound>(name, "Open", &Sound::Open);
    RegisterMethod<Sound>(name, "SetVolume", &Sound::SetVolume);
    RegisterMethod<Sound>(name, "Play", &Sound::Play, false);
    RegisterMethod<Sound>(name, "SetRepeat", &Sound::SetRepeat);
    RegisterMethod<Sound>(name, "SetOffset", &Sound::SetOffset);
    RegisterMethod<Sound>(name, "Stop", &Sound::Stop);
    RegisterMethod<Sound>(name, "Kill", &Sound::Kill);
    RegisterMethod<Sound>(name, "Pause", &Sound::Pause);
    RegisterMethod<Sound>(name, "Resume", &Sound::Resume);
    RegisterMethod<Sound>(name, "Toggle", &Sound::Toggle);
    RegisterMethod<Sound>(name, "GetPosition", &Sound::GetPosition);
    RegisterMethod<Sound>(name, "GetDuration", &Sound::GetDuration);
    RegisterMethod<Sound>(name, "IsOpen", &Sound::IsOpen);
    RegisterMethod<Sound>(name, "IsPlaying", &Sound::IsPlaying);
    RegisterMethod<Sound>(name, "IsPaused", &Sound::IsPaused);
    RegisterMethod<Sound>(name, "PrePlay", &Sound::PrePlay);
    RegisterMethod<Sound>(name, "GetFileName", &Sound::GetFileName);
    RegisterMethod<Sound>(name, "SetClassType", &Sound::SetClassType);
    RegisterMethod<Sound>(name, "GetClassType", &Sound::GetClassType);
    RegisterMethod<Sound>(name, "SetPitch", &Sound::SetPitch);
    RegisterMethod<Sound>(name, "FadeOut", &Sound::FadeOut, 1.0f, 0.0f);
    RegisterMethod<Sound>(name, "FadeIn", &Sound::FadeIn, 1.0f, 128.0f, false);
}
