#include "tests/game/flow/DemoScene.h"

#include "engine/camera/Camera.h"
#include "engine/core/ConfigManager.h"
#include "engine/core/StartFlags.h"
#include "engine/image/ColorReplacer.h"
#include "engine/io/ResourceManager.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderState.h"
#include "engine/render/ScreenManager.h"
#include "engine/render/PaletteProgram.h"
#include "objects/effects/HalfDead.h"
#include "objects/effects/Particle.h"
#include "objects/pickups/HealthItem.h"
#include "objects/pool/Basepool.h"

namespace {
// The four grey levels the art is drawn in, darkest first.
constexpr uint8_t kGreys[4] = {0, 85, 170, 255};

// A green four-colour palette, darkest first (r, g, b, a in 0..1).
constexpr float kDemoColors[4][4] = {
    {0.059f, 0.220f, 0.059f, 1.0f},
    {0.188f, 0.384f, 0.188f, 1.0f},
    {0.545f, 0.675f, 0.059f, 1.0f},
    {0.608f, 0.737f, 0.059f, 1.0f},
};
}  // namespace

bool InstallDemoPalette() {
    if (!CurrentPaletteShader.Load("engine:vertex.glvs", "engine:palette.glfs"))
        return false;
    for (int i = 0; i < 4; ++i)
        for (int c = 0; c < 4; ++c)
            ShaderColors[i][c] = kDemoColors[i][c];
    // The bands around the picture take the darkest colour too.
    for (int c = 0; c < 4; ++c)
        GetRenderState().clearColor[c] = kDemoColors[0][c];
    ScreenManager::GetInstance().SetProgram(GetCurrentShader());
    return true;
}

namespace {
constexpr const char* kHeroSheet = "engine:hero.png";
constexpr const char* kCoinSheet = "engine:coin.png";
constexpr const char* kFontSheet = "engine:font.png";
constexpr const char* kFontTable = "engine:font.kelpt";
constexpr int kTitleSize = 9;

uint32_t Grey(uint8_t level) {
    return FormatRGBA(level, level, level, 255);
}
}  // namespace

ColorReplacer DemoScene::TwinColors() {
    ColorReplacer colors;
    for (int i = 0; i < 4; ++i)
        colors.AddReplacer(Grey(kGreys[i]), Grey(kGreys[(i + 2) % 4]));
    return colors;
}

DemoScene::DemoScene() {
    objects.poolManager.AddPool<HealthItem>(1);
    objects.particlePool = MakeParticlePool();
}

DemoScene::~DemoScene() {
    // The demo's pictures and sounds go with it, while the window and the
    // audio device are still open.
    assetManager.Erase();
    twinAssets.Erase();
    delete objects.particlePool;
    objects.particlePool = nullptr;
}

void DemoScene::Begin() {
    if (!HasStartFlag(kStartScreen))
        return;
    if (CurrentPaletteShader.program == 0)
        InstallDemoPalette();
    ConfigManager::GetInstance().SetWindowIcon("engine:icon.png");
    // Two frames a second.
    hero = assetManager.MakeSprite(kHeroSheet, 4, 5.0f);
    twin = Sprite(twinAssets.MakeReplacedTexture(Sprite(), kHeroSheet, TwinColors()), kHeroSheet, 4, 0.0f, 1,
                  kTextureNearest);
    coinSheet = assetManager.MakeSprite(kCoinSheet);
    coinSheet.SetScale({2.0f, 2.0f});
    coin.SetGridSize(8.0f, 8.0f);
    coin.SetAnimation(0, 4, 1.5f);

    // Until the game's load hook mounts its packages, the demo mounts the
    // three it draws and plays from.
    ResourceManager& resources = ResourceManager::GetInstance();
    if (!resources.GetPackage("kestrun"))
        resources.Load("data.kelp", "kestrun");
    if (!resources.GetPackage("sound"))
        resources.Load("snd.kelp", "sound");
    if (!resources.GetPackage("bgmusic"))
        resources.Load("bgm.kelp", "bgmusic");
    music = assetManager.MakeSound(kTune);
    music.SetClassType(kMusicChannel);
    // Up to three quarters of full volume over about four seconds.
    music.FadeIn(0.02f, 96.0f, true);

    // The level's view of the screen: the camera rectangle at the origin
    // and zones around it, inside which the pickup and the particles live.
    const GenericPoint<int> size = ConfigManager::GetInstance().GetLogicalSize();
    Camera::GetInstance().Initiate(16, 32, {0.0f, 0.0f, static_cast<float>(size.x), static_cast<float>(size.y)});
    objects.poolManager.Create<HealthItem>(HealthItem(kPickupX, kPickupY, 0));

    title = Text(kTitle, kTitleSize, SDL_Color{kGreys[0], kGreys[0], kGreys[0], 255});
    font = std::make_unique<CustomFont>(kFontTable);
    font->SetSprite(assetManager.MakeSprite(kFontSheet));
}

void DemoScene::Update(float dt) {
    // dt is in tenths of a second: 40 logical pixels per second.
    position += dt * 4.0f;
    const float width = static_cast<float>(ConfigManager::GetInstance().GetLogicalSize().x);
    if (position > width) {
        position -= width + 16.0f;
        Sound::PlayOnce(kWrapSound, false, 128, kEffectsChannel, {});
        SpawnAnimatedParticle(kExplosionX, kExplosionY, 0.0f, 0.0f, 6, 1.0f, 0, HalfDead::kExplosion);
    }
    hero.Update(dt);
    coin.Update(dt);
    objects.particlePool->UpdateVisible(dt);
    objects.poolManager.UpdateAll(dt);
    objects.depthMap.clear();
    objects.poolManager.CollectVisible(objects.depthMap);
    objects.particlePool->CollectVisible(objects.depthMap);
}

void DemoScene::Render() {
    const GenericPoint<int> size = ConfigManager::GetInstance().GetLogicalSize();
    const float w = static_cast<float>(size.x);
    const float h = static_cast<float>(size.y);
    const float band = w / 4.0f;
    // Lightest band on the left.
    for (int i = 0; i < 4; ++i) {
        const uint8_t grey = kGreys[3 - i];
        DrawSquareColor({band * static_cast<float>(i), 0.0f, band, h}, grey, grey, grey, 255, false, 0.0f);
    }
    DrawLineColor({0.0f, h - 12.0f}, {w, h - 12.0f}, kGreys[0], kGreys[0], kGreys[0], 255, 2.0f);
    DrawCircleColor({w / 2.0f, 24.0f}, 12.0f, kGreys[0], kGreys[0], kGreys[0], 255, false, 24);
    hero.Render(static_cast<int>(position), static_cast<int>(h / 2.0f) - 8, 0.0);
    twin.Render(kTwinX, kTwinY, 0.0);
    coin.Render(kCoinX, kCoinY, coinSheet, SDL_FLIP_NONE, 0.0f);
    for (auto& [key, drawn] : objects.depthMap)
        for (GameObject* object : drawn)
            object->Render();
    DrawSquareColor({static_cast<float>(kPanelX), static_cast<float>(kPanelY), static_cast<float>(kPanelW),
                     static_cast<float>(kPanelH)},
                    kGreys[3], kGreys[3], kGreys[3], 255, false, 0.0f);
    title.Render(kTitleX, kTitleY);
    if (font)
        font->RenderText(kFontLine, kFontLineX, kFontLineY, 255);
}
