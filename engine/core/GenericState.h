#pragma once
#include <cstdint>
#include <memory>

#include "engine/assets/AssetMannager.h"

// What a layer above the engine keeps for each state: the object model keeps
// a state's pools and depth map here. The state owns it.
class StateAttachment {
public:
    virtual ~StateAttachment() = default;
};

// One screen or mode of the program on the game's state stack. A state owns
// what it made: its object pools (through its attachment), its assets and
// its depth map.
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

    // Made on first use by the object model; it goes right after the asset
    // tables when the state is deleted.
    std::unique_ptr<StateAttachment> objectModel;
    // The textures and sounds the state loaded.
    AssetMannager assetManager;
    bool finished = false;
    bool closeRequest = false;
    uint64_t frameCounter = 0;
    // Given by Game::PushState: 0 for the first state pushed, two more for
    // each one after it.
    int32_t stateId = 0;
};

// The base of the game's level and menu states.
class State : public GenericState {};

// A layer above that keeps pointers to states (the game's running level) is
// told at the start of every state's deletion, before the state's objects
// go, and drops them there. Null: nobody listens.
void SetStateDeletionListener(void (*listener)(const GenericState* state));
