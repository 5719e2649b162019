#pragma once
#include <cstdint>

#include "engine/assets/AssetMannager.h"
#include "objects/pool/DepthMap.h"
#include "objects/pool/PoolManager.h"

class Particle;
template <typename T>
class Basepool;

// One screen or mode of the program on the game's state stack. A state owns
// what it made: its object pools, its assets and its depth map.
class GenericState {
public:
    GenericState() = default;
    virtual ~GenericState();
    GenericState(const GenericState&) = delete;
    GenericState& operator=(const GenericState&) = delete;

    virtual void Update(float dt) = 0;
    virtual void Render() = 0;
    virtual void Begin() = 0;
    virtual void Finish() = 0;
    virtual bool Signal(int32_t a, int32_t b, int32_t c, int32_t d);
    // The state about to go on top of this one.
    virtual void Pause(GenericState* next);
    // The state just popped; it is deleted right after this call.
    virtual void Resume(GenericState* popped);

    bool IsFinished() const { return finished; }
    bool WantsClose() const { return closeRequest; }
    uint64_t GetFrameCounter() const { return frameCounter; }

    // The state's particles, when it has them; the state that makes the
    // pool deletes it.
    Basepool<Particle>* particlePool = nullptr;
    // Objects to draw this frame by draw key; refilled every frame.
    DepthMap depthMap;
    // The state's pools and, through them, every object it made.
    PoolManager poolManager;
    // The textures and sounds the state loaded.
    AssetMannager assetManager;
    bool finished = false;
    bool closeRequest = false;
    uint64_t frameCounter = 0;
};

// The base of the game's level and menu states.
class State : public GenericState {};
