// The end of a level's boss fight: the fight's timer, the level music fading
// out as the main boss wakes and the boss music as it fights, and once it is
// dead the script's word, the fanfare, the wait and the completion wipe.
#include "engine/audio/Sound.h"
#include "engine/input/ControlBinding.h"
#include "engine/input/Controls.h"
#include "engine/log/Console.h"
#include "game/actors/bosses/Boss.h"
#include "game/world/GameWideState.h"
#include "game/flow/level/GameLevel.h"
#include "script/runtime/LuaCaller.h"

namespace {
constexpr const char* kFanfare = "sound:fanfarra.ogg";
// Music volume steps lost per time unit while the boss wakes.
constexpr float kFadeSpeed = 10.0f;
// The wait after a boss that died before its music played.
constexpr float kQuietWait = 10.0f;

// The boss's phase; an object that is no boss has none.
int32_t PhaseOf(GameObject* boss) {
    const auto* asBoss = dynamic_cast<const Boss*>(boss);
    return asBoss ? asBoss->masterBehaviorId : 0;
}
}  // namespace

void GameLevel::UpdateBossFight(float dt) {
    GameWideState& wide = GameWide();
    if (wide.mainBoss)
        wide.levelTimer += dt;

    if (!bgmFaded && wide.mainBoss && PhaseOf(wide.mainBoss) == Boss::kPhaseAwake) {
        musicVolume -= dt * kFadeSpeed;
        if (musicVolume >= 0.0f) {
            if (bgm)
                bgm->SetVolume(static_cast<int>(musicVolume));
        } else {
            bgmFaded = true;
            PrintOutputLine("fade");
            if (bgm)
                bgm->Stop();
        }
    }
    if (bgmFaded && wide.mainBoss && PhaseOf(wide.mainBoss) == Boss::kPhaseFight) {
        if (bossBgm)
            bossBgm->Play(true);
        bgmFaded = false;
    }

    if (!wide.bossChecks)
        return;
    if (wide.mainBoss && !wide.mainBoss->IsDead())
        return;
    if (wide.mainBoss) {
        // The script may hold the level in the fight (false, nil or an
        // error); it is asked again next frame.
        const int answer = CallLuaGlobal("onBossDeath");
        if (answer != 1 && answer != -1)
            return;
        if (!wide.bossChecks)
            return;
        bgmFaded = true;
        if (bossBgm && bossBgm->IsPlaying()) {
            bossBgm->Stop();
            Sound::PlayOnce(kFanfare, false, Sound::kMaxVolume, 0, {0.0f, 0.0f, 0.0f});
            deathTimer = wide.deadTimer;
        } else {
            deathTimer = kQuietWait;
        }
        wide.mainBoss = nullptr;
    }

    deathTimer -= dt;
    const bool pressed = Controls::IsPressed(kActionA) || Controls::IsPressed(kActionX);
    if (((pressed && deathTimer <= 0.0f) || deathTimer <= -wide.deadTimer) && !completing) {
        wipe = 160.0f;
        completing = true;
    }
}
