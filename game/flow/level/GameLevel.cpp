#include "game/flow/level/GameLevel.h"

#include "engine/camera/Camera.h"
#include "engine/core/ConfigManager.h"
#include "game/flow/GameWideState.h"
#include "game/flow/map/GameMap.h"
#include "game/flow/map/Tileset.h"
#include "objects/effects/Particle.h"
#include "objects/pool/Basepool.h"
#include "objects/pool/StateObjects.h"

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
    // Sounds and pictures go while the audio device and the window are
    // still open; the pools go with the state's objects after this.
    if (bgm)
        bgm->Stop();
    if (bossBgm)
        bossBgm->Stop();
    levelTarget.FreeTexture();
    menuFont.reset();
    tileset.reset();
    assetManager.Erase();
    StateObjects& objects = ObjectsOf(*this);
    delete objects.particlePool;
    objects.particlePool = nullptr;
}
