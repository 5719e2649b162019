// g_level's music and placed sounds: the running level's music and boss
// music, the hand-over between them as the main boss wakes and dies, the
// title's music, and one-shot sounds placed by where they happen on screen.
#include <memory>

#include "api/game/CurrentLevel.h"
#include "api/game/GameApiBindings.h"
#include "engine/audio/Sound.h"
#include "engine/log/Console.h"
#include "game/actors/bosses/Boss.h"
#include "game/flow/menus/TitleMusic.h"
#include "objects/ObjectSound.h"
#include "objects/binding/GameObjectTables.h"
#include "script/binding/Registration.h"

namespace {

constexpr const char* kTable = "g_level";
constexpr int kMusicChannel = 1;
constexpr float kBossFadeRate = 0.5f;
constexpr float kMusicFadeRate = 0.01f;
// checkMusicRunning brings the level music back to one step below the
// volume the fade functions go to.
constexpr int kFadeInVolume = 126;
constexpr float kFullVolume = 127.0f;
// Defaults of the placed sounds' optional arguments.
constexpr float kPlaceScale = 100.0f;
const GenericRect<float> kNoArea{0.0f, 0.0f, 0.0f, 0.0f};
constexpr float kPlacePitch = 1.0f;

// Pushes a new table of the sound, booked in the running state in place of
// any earlier one: the owner's own object, which scripts never delete
// (each table counts a reference that its collection or destroy gives
// back). A missing sound raises the null-reference error once the call
// returns.
void PushSound(Sound* sound) {
    auto push = [sound](lua_State* L) {
        static const std::string kSound = "Sound";
        RegisterObject<Sound>(L, sound, kSound, true);
    };
    tarn::script::PushForCall(SharedLuaState(), push);
}

Sound* LevelMusic() {
    GameLevel* level = tarn::api::CurrentLevel();
    return level ? level->bgm.get() : nullptr;
}

Sound* BossMusic() {
    GameLevel* level = tarn::api::CurrentLevel();
    return level ? level->bossBgm.get() : nullptr;
}

// The level music gives way to the boss music once the main boss wakes,
// and the boss music fades when the boss is gone or dead; with fadeIn the
// level music comes back (unless this call just started the boss music).
void CheckMusicRunning(bool fadeIn) {
    GameLevel* level = tarn::api::CurrentLevel();
    if (!level)
        return;
    GameObject* mainBoss = GameWide().mainBoss;
    bool startedBossMusic = false;
    if (level->bossBgm && level->bossBgm->IsPlaying()) {
        if (!mainBoss || mainBoss->IsDead()) {
            level->bossBgm->FadeOut(kBossFadeRate, 0.0f);
            level->bgmFaded = false;
        }
    } else if (auto* boss = dynamic_cast<Boss*>(mainBoss); boss && !boss->IsDead() && boss->masterBehaviorId != 0) {
        if (level->bossBgm)
            level->bossBgm->Play(false);
        level->bgmFaded = true;
        startedBossMusic = true;
    }
    if (!fadeIn || startedBossMusic)
        return;
    PrintOutputLine("fading in");
    if (level->bgm && !level->bgm->IsPlaying()) {
        level->bgm->SetVolume(0);
        level->musicVolume = kFullVolume;
        level->bgm->FadeIn(kMusicFadeRate, static_cast<float>(kFadeInVolume), true);
    }
}

// The new level music is a copy of the script's sound (the same buffer)
// on the music channel, not started.
void SetBGM(Sound sound) {
    GameLevel* level = tarn::api::CurrentLevel();
    if (!level)
        return;
    if (level->bgm)
        level->bgm->Stop();
    level->bgm = std::make_unique<Sound>(sound);
    level->bgm->SetClassType(kMusicChannel);
}

void SetBossBGM(std::string name) {
    GameLevel* level = tarn::api::CurrentLevel();
    if (!level)
        return;
    if (level->bossBgm)
        level->bossBgm->Stop();
    level->bossBgm = std::make_unique<Sound>(name, kMusicChannel);
}

void FadeOut(Sound* music, float rate) {
    if (music)
        music->FadeOut(rate, 0.0f);
}

void FadeIn(Sound* music, float rate) {
    if (music)
        music->FadeIn(rate, kFullVolume, true);
}

}  // namespace

void RegisterMusicFunctions() {
    RegisterTableFunction(kTable, "checkMusicRunning", CheckMusicRunning);
    RegisterTableFunction(kTable, "GetBGM", [] { PushSound(LevelMusic()); });
    RegisterTableFunction(kTable, "SetBGM", SetBGM);
    RegisterTableFunction(kTable, "GetBossBGM", [] { PushSound(BossMusic()); });
    RegisterTableFunction(kTable, "SetBossBGM", SetBossBGM);
    RegisterTableFunction(kTable, "FadeOutBGM", [](float rate) { FadeOut(LevelMusic(), rate); });
    RegisterTableFunction(kTable, "FadeInBGM", [](float rate) { FadeIn(LevelMusic(), rate); });
    RegisterTableFunction(kTable, "FadeOutBossBGM", [](float rate) { FadeOut(BossMusic(), rate); });
    RegisterTableFunction(kTable, "FadeInBossBGM", [](float rate) { FadeIn(BossMusic(), rate); });
    RegisterTableFunction(
        kTable, "Make3DEffect",
        [](GameObject* obj, std::string name, float scale, GenericRect<float> area, float pitch) {
            PlaySoundAtObject(obj, name, scale, pitch, area);
        },
        kPlaceScale, kNoArea, kPlacePitch);
    RegisterTableFunction(
        kTable, "MakePosition3DEffect",
        [](GenericPoint<float> p, std::string name, float scale, GenericRect<float> area, float pitch) {
            PlaySoundAtPoint(p, name, scale, pitch, area);
        },
        kPlaceScale, kNoArea, kPlacePitch);
}

void RegisterTitleMusicFunction() {
    RegisterTableFunction(kTable, "GetTitleBGM", [] { PushSound(TitleMusic()); });
}
