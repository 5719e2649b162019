#include "engine/core/GenericState.h"

#include "engine/camera/Camera.h"

GenericState::~GenericState() {
    // The camera may follow one of this state's objects; they go with it.
    Camera::GetInstance().ForgetState(this);
    depthMap.clear();
}

bool GenericState::Signal(int32_t, int32_t, int32_t, int32_t) {
    return false;
}

void GenericState::Pause(GenericState*) {}

void GenericState::Resume(GenericState*) {}
