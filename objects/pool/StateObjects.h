#pragma once
// The objects a state holds: its pools and, through them, every object it
// made, its particles and the depth map it draws them by. Kept in the
// state's attachment slot, made on first use, deleted with the state.
#include "engine/core/GenericState.h"
#include "objects/pool/DepthMap.h"
#include "objects/pool/PoolManager.h"

class Particle;
template <typename T>
class Basepool;

struct StateObjects final : StateAttachment {
    // The state's particles, when it has them; the state that makes the
    // pool deletes it.
    Basepool<Particle>* particlePool = nullptr;
    // Objects to draw this frame by draw key; refilled every frame.
    DepthMap depthMap;
    PoolManager poolManager;
};

StateObjects& ObjectsOf(GenericState& state);
// The current state's objects; null when no state is on the stack.
StateObjects* CurrentObjects();
