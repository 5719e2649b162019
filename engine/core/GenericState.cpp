#include "engine/core/GenericState.h"

namespace {
void (*deletionListener)(const GenericState*) = nullptr;
}  // namespace

void SetStateDeletionListener(void (*listener)(const GenericState*)) {
    deletionListener = listener;
}

GenericState::~GenericState() {
    if (deletionListener)
        deletionListener(this);
    // The asset tables go first; what they hold stays loaded unless the
    // state erased it (holders of its handles keep their slots either way).
    assetManager.DropTables();
    objectModel.reset();
}

bool GenericState::Signal(int32_t, int32_t, int32_t, int32_t) {
    return false;
}

void GenericState::Pause(GenericState*) {}

void GenericState::Resume(GenericState*) {}
