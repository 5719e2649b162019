#include "game/flow/level/GameLevel.h"

#include <SDL.h>

#include "engine/camera/Camera.h"
#include "engine/core/ConfigManager.h"
#include "engine/core/Game.h"
#include "engine/log/Format.h"
#include "game/actors/heroes/GenericPlayer.h"
#include "game/flow/GameSettings.h"
#include "game/world/GameWideState.h"
#include "game/flow/RichPresence.h"
#include "game/flow/map/GameMap.h"
#include "game/flow/map/Tileset.h"
#include "game/flow/menus/TitleMusic.h"
#include "objects/effects/Particle.h"
#include "objects/pool/Basepool.h"
#include "objects/pool/StateObjects.h"

namespace {
// The signals scripts send: the checkpoint was reached, a character was met.
constexpr int32_t kCheckpointSignal = 4;
constexpr int32_t kNpcSignal = 6;
constexpr int32_t kNpcCount = 9;
}  // namespace

GameLevel::GameLevel(const std::string& file, bool restartAfterDeath, int32_t slot)
    : fileName(file), restart(restartAfterDeath) {
    GameWideState& wide = GameWide();
    wide.StartLevel(this, slot, file);
    ObjectsOf(*this).particlePool = MakeParticlePool();

    Camera& camera = Camera::GetInstance();
    camera.speed = 64.0f;
    camera.limitsLocked = false;
    const GenericPoint<int> screen = ConfigManager::GetInstance().GetLogicalSize();
    camera.Initiate(32, 32, {0.0f, 0.0f, static_cast<float>(screen.x), static_cast<float>(screen.y)});
    completed = false;

    LoadLevelFile();

    // A description that could not be read has already marked the level
    // finished; everything else starts as a fresh level does.
    closeRequest = false;
    paused = false;
    bgmFaded = false;
    deathTimer = 50.0f;
    pauseBlinkTimer = 10.0f;
    pauseCursor = 0;
    startDelay = 10.0f;
    startBlinkTimer = 2.5f;
    startBlink = true;
    levelTarget.Generate(screen.x, screen.y);
}

GameLevel::~GameLevel() {
    // Nothing reaches the level from now on; a level below it on the stack
    // (this one was started over it) runs again. The objects of its pools
    // are forgotten as the pools go.
    GameLevel* below = LevelBelow();
    GameWide().ForgetLevel(this, below, below ? below->progressIndex : -1);
    // Sounds and pictures go while the audio device and the window are
    // still open; the pools go with the state's objects after this.
    levelTarget.FreeTexture();
    SDL_ShowCursor(SDL_ENABLE);
    if (bgm)
        bgm->Stop();
    if (bossBgm)
        bossBgm->Stop();
    bgm.reset();
    bossBgm.reset();
    // Back on the menus, the title's tune goes on where it was, unless the
    // scripts did something else with it meanwhile.
    if (!Game::Engine().IsClosed())
        titleMusicPause.LetGo();
    menuFont.reset();
    // The engine camera may follow this level's rectangle. A level below,
    // running again, has it follow its own instead; what the camera follows
    // for that level (this one never began) stays.
    Camera& camera = Camera::GetInstance();
    if (!below)
        camera.FollowNothing(camera.smoothing);
    else if (camera.GetFollowRect() == &cameraRect)
        camera.FollowRect(&below->cameraRect, false);
    cameraTarget = nullptr;
    secondCameraTarget = nullptr;
    assetManager.Erase();
    StateObjects& objects = ObjectsOf(*this);
    objects.depthMap.clear();
    objects.poolManager.ErasePools();
    delete objects.particlePool;
    objects.particlePool = nullptr;
    map.reset();
    tileset.reset();
    SetPresenceDetails(tarn::presence::kMenuDetails);
}

GameLevel* GameLevel::LevelBelow() const {
    const auto& stack = Game::Engine().GetStack();
    for (auto state = stack.rbegin(); state != stack.rend(); ++state)
        if (*state != this)
            if (auto* level = dynamic_cast<GameLevel*>(*state))
                return level;
    return nullptr;
}

GameLevel* GameLevel::Current() {
    return dynamic_cast<GameLevel*>(GameWide().currentLevel);
}

void GameLevel::CheckSignal(int32_t type, int32_t value) {
    if (type == kCheckpointSignal) {
        if (GenericPlayer* hero = GetCurrentPlayer())
            hero->hurtSinceCheck = false;
        return;
    }
    if (type != kNpcSignal || value < 1 || value > kNpcCount)
        return;
    GameSettings::SetInt(Format("npc%d", value), 1);
    // Every such setting is entered, so that the file lists them all.
    for (int32_t i = 1; i <= kNpcCount; ++i)
        GameSettings::GetInt(Format("npc%d", i), 0);
}
