// The level on the stack: its first frame, its frame with the ready phase,
// the pause menu, the hero's death and the restart at the checkpoint, and
// its end.

#include "engine/audio/Sound.h"
#include "engine/math/SafeInt.h"
#include "engine/camera/Camera.h"
#include "engine/core/ConfigManager.h"
#include "engine/core/Game.h"
#include "engine/input/ControlBinding.h"
#include "engine/input/Controls.h"
#include "engine/input/InputManager.h"
#include "engine/log/Console.h"
#include "engine/render/Primitives.h"
#include "engine/util/Random.h"
#include "game/actors/heroes/GenericPlayer.h"
#include "game/world/GameWideState.h"
#include "game/flow/SaveSlot.h"
#include "game/flow/level/GameLevel.h"
#include "game/flow/map/GameMap.h"
#include "game/flow/menus/KBSelection.h"
#include "game/flow/menus/MenuCommon.h"
#include "game/flow/menus/ScreenOptions.h"
#include "game/flow/menus/TitleMusic.h"
#include "game/flow/menus/VolumeSelection.h"
#include "objects/effects/Particle.h"
#include "objects/pool/Basepool.h"
#include "objects/pool/StateObjects.h"
#include "script/runtime/EventScheduler.h"
#include "script/runtime/LuaCaller.h"

namespace {
// Wipe pixels per time-step unit.
constexpr float kWipeSpeed = 80.0f;
constexpr float kStartDelay = 10.0f;
constexpr float kBlinkTime = 2.5f;
constexpr float kPauseBlinkTime = 10.0f;
// The wait after the hero died is never longer than this, and from this
// much left on it "z" or "x" restarts at once.
constexpr float kLongestDeathWait = 20.0f;
constexpr float kSkippableDeathWait = 10.0f;
constexpr float kFreshDeathTimer = 50.0f;
// Frames the update skips after the pause menu closed.
constexpr int32_t kCooldownFrames = 4;
constexpr float kHoldBackTime = 1.0f;
constexpr int32_t kLastPauseEntry = 4;
constexpr int kMusicVolume = 127;

// The level script's globals that hold its functions; they go with it.
constexpr const char* kLevelCallbacks[] = {"reset",   "finish",        "update",        "onLoad",
                                           "begin",   "start",         "diedRanged",    "onMakeBoss",
                                           "onMakeMonster", "onMakeObject", "onBossDeath"};

bool KeyPressed(SDL_Keycode key) {
    return InputManager::GetInstance().GetKeyState(key) == kButtonPressed;
}

void PlayFlat(const char* name) {
    Sound::PlayOnce(name, false, Sound::kMaxVolume, 0, {0.0f, 0.0f, 0.0f});
}

// Each script global of the list that holds a function becomes nil. In a
// protected call: a script's metamethods on the globals may run, and fail.
void ClearScriptCallbacks() {
    lua_State* L = SharedLuaState();
    if (!L)
        return;
    auto clear = [](lua_State* L) {
        for (const char* name : kLevelCallbacks) {
            lua_getfield(L, LUA_GLOBALSINDEX, name);
            const bool function = lua_isfunction(L, -1);
            lua_pop(L, 1);
            if (!function)
                continue;
            lua_pushnil(L);
            lua_setfield(L, LUA_GLOBALSINDEX, name);
        }
    };
    if (!tarn::script::Protect(L, clear)) {
        LuaManager::ReportErrorValue(L, -1);
        lua_pop(L, 1);
    }
}

}  // namespace

void GameLevel::Begin() {
    GameWideState& wide = GameWide();
    // A demonstration repeats the same run every time.
    Random::Seed(wide.demonstration ? 0 : static_cast<int32_t>(Random::ClockSeed()));
    liveCameraBlocks.insert(liveCameraBlocks.end(), mapCameraBlocks.begin(), mapCameraBlocks.end());
    backgroundY = 0.0f;
    backgroundYSpeed = 0.0f;
    wide.comboStatus.target = nullptr;
    wide.comboStatus.comboHits = 0;
    wide.comboStatus.timer = 0.0f;
    wide.BeginLevelFrame();

    // Only the level's own music plays under it.
    titleMusicPause.Take();

    Camera& camera = Camera::GetInstance();
    cameraRect = {0.0f, 0.0f, 16.0f, 16.0f};
    camera.FollowNothing(false);
    camera.FollowRect(&cameraRect, false);
    StepCamera(1.0f);
    if (!menuFont) {
        menuFont = std::make_unique<CustomFont>(menu::kFontTable);
        menuFont->SetSprite(letters);
    }

    SpawnFromMap();
    if (!map)
        return;
    SaveSlot::Write(wide.saveSlot);
    Controls::GetMap().ClearForced();
    startDelay = kStartDelay;
    startBlinkTimer = kBlinkTime;
    startBlink = true;
    SetCameraTarget(wide.currentPlayer, false, false, {0.0f, 0.0f});
    StepCamera(0.01f);
    CallLuaGlobal("start");
    if (frameChart.entries.empty()) {
        frameChart.fontSize = 5;
        frameChart.width = 64.0f;
        frameChart.height = 64.0f;
        frameChart.smoothing = true;
        const uint32_t colours[] = {FormatRGBA(255, 0, 0, 255), FormatRGBA(255, 100, 0, 255),
                                    FormatRGBA(255, 100, 100, 255), FormatRGBA(255, 255, 0, 255),
                                    FormatRGBA(255, 255, 100, 255)};
        for (int i = 0; i < 5; ++i)
            frameChart.AddEntry(std::to_string(i), colours[i], 0.0f);
    }
}

void GameLevel::SpawnFromMap() {
    GameWideState& wide = GameWide();
    if (!restart) {
        if (!map)
            return;
        map->SpawnObjects(bossType);
        StoreCheckpoint();
        return;
    }
    if (map)
        map->SpawnObjects(bossType);
    const Checkpoint& checkpoint = wide.checkpoint;
    if (checkpoint.levelFile != fileName) {
        wide.closedStatus = kClosedOtherCheckpoint;
        finished = true;
        return;
    }
    if (GameObject* hero = wide.currentPlayer) {
        hero->box.x = static_cast<float>(checkpoint.x);
        hero->box.y = static_cast<float>(checkpoint.y);
    }
    wide.wallTrigger.clear();
    // The limits come back as they were stored; none were stored when the
    // far corner is still at zero.
    Camera& camera = Camera::GetInstance();
    camera.limitsLocked = true;
    camera.minX = static_cast<float>(checkpoint.limits[0]);
    camera.minY = static_cast<float>(checkpoint.limits[1]);
    camera.maxX = static_cast<float>(checkpoint.limits[2]);
    camera.maxY = static_cast<float>(checkpoint.limits[3]);
    if (checkpoint.limits[2] == 0 && checkpoint.limits[3] == 0)
        camera.limitsLocked = false;
}

void GameLevel::Update(float dt) {
    GameWideState& wide = GameWide();
    if (completing) {
        wipe -= dt * kWipeSpeed;
        if (wipe <= 0.0f) {
            PrintOutputLine("aaa: " + fileName);
            finished = true;
            wide.closedStatus = kClosedCompleted;
            wide.levelTimer = 0.0f;
            completed = true;
            SaveProgress(completed);
            return;
        }
    }
    InputManager& input = InputManager::GetInstance();
    // The pause menu and the frames after it read no other input; the close
    // request is answered all the same.
    if (input.quitRequested && (inputCooldown > 0 || paused)) {
        AnswerCloseRequest();
        return;
    }
    if (inputCooldown > 0) {
        --inputCooldown;
        return;
    }
    GenericPlayer* hero = GetCurrentPlayer();
    // The ready phase is over once its delay has run out; a delay that
    // lands on 0 exactly has run out too.
    if (startDelay <= 0.0f) {
        if (paused) {
            UpdatePauseMenu(dt);
            return;
        }
        if ((Controls::IsPressed(kActionPause) || Controls::IsPressed(kActionSelect)) && hero && !hero->IsDead() &&
            hero->health > 0) {
            paused = true;
            pauseCursor = 0;
            pauseBlink = true;
            PlayFlat(menu::kCursorSound);
        }
        if (input.joysticksChanged) {
            paused = true;
            pausedByUnplug = true;
            PlayFlat(menu::kCursorSound);
        }
    }
    if (map)
        map->UpdateAnimatedTiles(dt);
    if (backgroundYSpeed != 0.0f)
        backgroundY += backgroundYSpeed * dt;
    if (Basepool<Particle>* particles = ObjectsOf(*this).particlePool)
        particles->UpdateVisible(dt);

    // The last reason written wins: lives, then the close request, then
    // the hero.
    if (wide.lives == 0) {
        finished = true;
        wide.closedStatus = kClosedNoLives;
    }
    if (input.quitRequested)
        AnswerCloseRequest();
    if (!wide.currentPlayer) {
        ConsoleWriteText("No player found. Deleting instance\n");
        finished = true;
        wide.closedStatus = kClosedNoPlayer;
    } else if (wide.currentPlayer->IsDead()) {
        UpdateDeadHero(dt);
        return;
    } else if (paused) {
        return;
    }
    if (startDelay > 0.0f) {
        UpdateStartPhase(dt);
        return;
    }
    UpdatePlay(dt);
}

// The program ends through the level: its progress is saved when the
// engine finishes it on the way out.
void GameLevel::AnswerCloseRequest() {
    closeRequest = true;
    GameWide().closedStatus = kClosedQuitRequest;
}

void GameLevel::UpdateDeadHero(float dt) {
    deathTimer -= dt;
    if (deathTimer > kLongestDeathWait)
        deathTimer = kLongestDeathWait;
    const bool skip = deathTimer <= kSkippableDeathWait && (KeyPressed(SDLK_z) || KeyPressed(SDLK_x));
    if (!skip && deathTimer > 0.0f)
        return;
    GameWideState& wide = GameWide();
    if (wide.difficulty != 0)
        wide.lives -= 1;
    ConsoleWriteText("Deaths: 1\n");
    ResetAfterDeath();
}

void GameLevel::UpdateStartPhase(float dt) {
    CollectDrawn(false);
    startBlinkTimer -= dt;
    if (startBlinkTimer <= 0.0f) {
        startBlinkTimer = kBlinkTime;
        startBlink = !startBlink;
    }
    startDelay -= dt;
    if (startDelay <= 0.0f && bgm && !bgm->IsPlaying()) {
        bgm->SetVolume(kMusicVolume);
        bgm->Play(true);
    }
}

void GameLevel::UpdatePlay(float dt) {
    ObjectsOf(*this).poolManager.UpdateAll(dt);
    UpdateBossFight(dt);
    StepCamera(dt);
    CollectDrawn(true);
    CallLuaGlobal("update", dt);
    Controls::GetMap().UpdateForced(dt);
}

void GameLevel::CollectDrawn(bool withParticles) {
    StateObjects& objects = ObjectsOf(*this);
    objects.depthMap.clear();
    objects.poolManager.CollectVisible(objects.depthMap);
    if (withParticles && objects.particlePool)
        objects.particlePool->CollectVisible(objects.depthMap);
}

void GameLevel::UpdatePauseMenu(float dt) {
    pauseBlinkTimer -= dt;
    if (pauseBlinkTimer <= 0.0f) {
        pauseBlinkTimer = kPauseBlinkTime;
        pauseBlink = !pauseBlink;
    }
    CollectDrawn(false);
    ControlMap& controls = Controls::GetMap();
    if (controls.IsPressed(kActionSelect)) {
        paused = false;
        pausedByUnplug = false;
        inputCooldown = kCooldownFrames;
    }
    if (controls.IsPressed(kActionA) || controls.IsPressed(kActionPause)) {
        switch (pauseCursor) {
        case 0:
            paused = false;
            pausedByUnplug = false;
            controls.HoldBack(kActionA, kHoldBackTime);
            inputCooldown = kCooldownFrames;
            break;
        case 1:
            Game::Engine().PushState(new KBSelection());
            break;
        case 2:
            Game::Engine().PushState(new VolumeSelection());
            break;
        case 3:
            Game::Engine().PushState(new ScreenOptions());
            break;
        default:
            finished = true;
            GameWide().closedStatus = kClosedPauseQuit;
            break;
        }
    }
    if (controls.IsPressed(kActionX)) {
        paused = false;
        pausedByUnplug = false;
        controls.HoldBack(kActionX, kHoldBackTime);
        inputCooldown = kCooldownFrames;
    }
    if (controls.IsPressed(kActionUp))
        pauseCursor = pauseCursor == 0 ? kLastPauseEntry : pauseCursor - 1;
    if (controls.IsPressed(kActionDown) && pauseCursor < kLastPauseEntry)
        pauseCursor += 1;
}

void GameLevel::ResetAfterDeath() {
    CallLuaGlobal("reset");
    if (bgm)
        bgm->Stop();
    if (bossBgm)
        bossBgm->Stop();
    StateObjects& objects = ObjectsOf(*this);
    for (const PoolEntry& pool : objects.poolManager.GetEntries())
        for (int i = 0; i < pool.count(); ++i)
            if (GameObject* object = pool.get(i))
                object->Kill();
    objects.poolManager.RebuildObjectList();
    objects.depthMap.clear();
    // The bosses died with the pools: the spawn below makes the level's
    // boss again (a placeholder included), so the hero can be hurt and the
    // fight can end as on a fresh start.
    GameWideState& wide = GameWide();
    wide.mainBoss = nullptr;
    wide.activeBoss = nullptr;
    wide.lastScriptBoss = nullptr;

    liveCameraBlocks.clear();
    paused = false;
    pausedByUnplug = false;
    bgmFaded = false;
    restart = true;
    deathTimer = kFreshDeathTimer;
    Camera& camera = Camera::GetInstance();
    camera.limitsLocked = false;
    const GenericPoint<int> screen = ConfigManager::GetInstance().GetLogicalSize();
    camera.Initiate(64, 64, {0.0f, 0.0f, static_cast<float>(screen.x), static_cast<float>(screen.y)});
    RunLuaGlobal("ClearInstances", StateIdentity(this));
    if (Basepool<Particle>* particles = objects.particlePool)
        for (int i = 0; i < particles->count(); ++i)
            if (Particle* particle = particles->get(i); particle && !particle->IsDead())
                particle->Kill();

    Begin();

    GenericPlayer* hero = GetCurrentPlayer();
    if (!hero)
        return;
    cameraRect.x = hero->box.x;
    cameraRect.y = hero->box.y;
    camera.rect.x = tarn::TruncateToInt(hero->box.x - camera.view.w / 2.0f);
    camera.rect.y = tarn::TruncateToInt(hero->box.y - camera.view.h / 2.0f);
    StepCamera(1.0f);
    hero->hurtFlag = true;
}

void GameLevel::Finish() {
    // A demonstration is not the player's progress.
    if (!GameWide().demonstration)
        SaveProgress(completed);
    // A level whose description could not be read ran no script and
    // scheduled nothing: the script's globals and the timed events are
    // those of the state below, a level it was started over above all,
    // which goes on with them.
    if (!scriptRan)
        return;
    EventScheduler::GetInstance().Clear();
    CallLuaGlobal("finish");
    ClearScriptCallbacks();
}

void GameLevel::SaveProgress(bool done) {
    SaveSlot::SaveProgress(progressIndex, done);
}

void GameLevel::CompleteLevel(bool withWipe) {
    if (completing)
        return;
    completing = true;
    wipe = withWipe ? 160.0f : 0.0f;
}
