#pragma once
// A state that runs particles and pooled effects the way a level does, the
// game package's sheets and sounds made small by the test, and a player
// stand-in that records what it is given.
#include <AL/al.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/audio/SoundLoader.h"
#include "engine/audio/SoundSourcePool.h"
#include "engine/camera/Camera.h"
#include "engine/core/Game.h"
#include "engine/core/GenericState.h"
#include "engine/io/ResourceManager.h"
#include "objects/GameObject.h"
#include "objects/effects/Particle.h"
#include "objects/pool/Basepool.h"
#include "tests/engine/image/ImageFixtures.h"
#include "tests/objects/PoolRunState.h"
#include "tests/support/SoundFixtures.h"
#include "tests/support/TestFiles.h"
#include "tools/kelppack/PackageWriter.h"

namespace tarn::test {

// Updates the particles first, then the registered pools, and draws them
// all in the order of their draw keys.
class EffectState : public PoolRunState {
public:
    EffectState() { particlePool = MakeParticlePool(); }
    ~EffectState() override {
        delete particlePool;
        particlePool = nullptr;
    }
    void Update(float dt) override {
        particlePool->UpdateVisible(dt);
        poolManager.UpdateAll(dt);
        depthMap.clear();
        poolManager.CollectVisible(depthMap);
        particlePool->CollectVisible(depthMap);
    }

    Particle* ParticleAt(int index) { return particlePool->get(index); }
    // The live particles, in slot order.
    std::vector<Particle*> LiveParticles() {
        std::vector<Particle*> live;
        for (int i = 0; i < particlePool->count(); ++i)
            if (!particlePool->get(i)->IsDead())
                live.push_back(particlePool->get(i));
        return live;
    }
};

// Makes the state the current one (the top of the stack) without running
// any of its frames.
inline void Enter(GenericState* state) {
    Game& game = Game::Engine();
    game.PushState(state);
    if (game.GetStack().empty())
        game.Begin();
    while (game.GetStack().empty() || game.GetStack().back() != state)
        game.Step();
}

// The camera at the level's origin, with zones that take in everything.
inline void OpenCamera() {
    Camera& camera = Camera::GetInstance();
    camera.rect = {0, 0, 160, 144};
    camera.view = {0.0f, 0.0f, 160.0f, 144.0f};
    camera.updateZone = {-100000, -100000, 200000, 200000};
    camera.renderZone = {-100000, -100000, 200000, 200000};
}

// Cells of w × h whose colour tells their column and row (FrameColor of
// column + 4 × row), each with a marker in its top-left quarter.
inline std::vector<uint8_t> Sheet(int columns, int rows, int w, int h) {
    return MakePng(columns * w, rows * h, SheetPixels(w, h));
}

// The game package "kestrun" with the sheets the effects and items load.
inline void MountGameSheets() {
    MountImages("kestrun", {{"fx explosao peq.png", Sheet(6, 1, 16, 16)},
                            {"fx dead mobs.png", Sheet(3, 2, 16, 32)},
                            {"fx dead mobs big.png", Sheet(3, 2, 32, 32)},
                            {"item disq.png", Sheet(6, 1, 16, 16)},
                            {"item vida.png", Sheet(4, 1, 16, 16)},
                            {"item hp.png", Sheet(4, 1, 16, 16)}});
}

// The effects package "sound" with sounds long enough to still play when
// the test looks.
inline void MountGameSounds() {
    WavOptions options;
    options.bits = 8;
    options.rate = 8000;
    options.frames = 8000 * 20;
    const std::vector<uint8_t> wav = MakeWav(options);
    kelp::PackageWriter writer;
    for (const char* name : {"boom.wav", "yay1.wav", "yay3.wav", "yay5.wav"})
        writer.Add(name, wav);
    WriteFile("sound.kelp", writer.Build());
    ASSERT_TRUE(ResourceManager::GetInstance().Load("sound.kelp", "sound"));
}

// The OpenAL buffer the state loaded for the sound, 0 when it has none.
inline ALuint BufferOf(GenericState& state, const std::string& name) {
    const auto& sounds = state.assetManager.GetSounds();
    const auto found = sounds.find(name);
    if (found == sounds.end() || !RecordOf(found->second))
        return 0;
    return RecordOf(found->second)->buffer;
}

// The buffers of the playing sources, in source order.
inline std::vector<ALuint> PlayingBuffers() {
    std::vector<ALuint> playing;
    for (ALuint source : SoundSourcePool::GetInstance().GetSources()) {
        ALint state = 0;
        alGetSourcei(source, AL_SOURCE_STATE, &state);
        if (state != AL_PLAYING)
            continue;
        ALint buffer = 0;
        alGetSourcei(source, AL_BUFFER, &buffer);
        playing.push_back(static_cast<ALuint>(buffer));
    }
    return playing;
}

// Stands in for the hero: a box, and a record of what it was given.
class PlayerDouble : public GameObject {
public:
    static constexpr const char* kTypeName = "PlayerDouble";
    explicit PlayerDouble(GenericRect<float> at) {
        OBJ_REGISTER();
        box = at;
    }
    bool IsDead() override { return false; }
    void NotifyDamage(GameObject* source, int32_t amount) override { gifts.emplace_back(source, amount); }

    std::vector<std::pair<GameObject*, int32_t>> gifts;
};

}  // namespace tarn::test
