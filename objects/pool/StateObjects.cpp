#include "objects/pool/StateObjects.h"

#include "engine/core/Game.h"

StateObjects& ObjectsOf(GenericState& state) {
    // The slot holds nothing else, so the downcast is always right.
    if (!state.objectModel)
        state.objectModel = std::make_unique<StateObjects>();
    return static_cast<StateObjects&>(*state.objectModel);
}

StateObjects* CurrentObjects() {
    GenericState* state = Game::GetCurrentState();
    return state ? &ObjectsOf(*state) : nullptr;
}
