#include "engine/core/GenericState.h"

GenericState::~GenericState() {
    depthMap.clear();
}

bool GenericState::Signal(int32_t, int32_t, int32_t, int32_t) {
    return false;
}

void GenericState::Pause(GenericState*) {}

void GenericState::Resume(GenericState*) {}
