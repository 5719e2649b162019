#pragma once
// The level the game-wide record names as running, for the table functions
// that act on it: null when none runs (then they do nothing and answer
// their neutral value). The record is cleared when the level is deleted.
#include "game/world/GameWideState.h"
#include "game/flow/level/GameLevel.h"

namespace tarn::api {

inline GameLevel* CurrentLevel() {
    return GameLevel::Current();
}

}  // namespace tarn::api
