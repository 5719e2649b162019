#pragma once
// A game being played, as far as objects can tell, set by the test. It is
// installed for as long as it lives.
#include <cstdint>

#include "objects/PlayContext.h"

namespace tarn::test {

struct FakePlayContext final : PlayContext {
    FakePlayContext() { SetPlayContext(this); }
    ~FakePlayContext() override { SetPlayContext(nullptr); }
    FakePlayContext(const FakePlayContext&) = delete;
    FakePlayContext& operator=(const FakePlayContext&) = delete;

    int32_t CollisionGroup() override { return group; }
    bool ParticlesFrozen() override { return frozen; }
    GameObject* Hero() override { return hero; }
    int32_t LevelSaveIndex() override { return saveIndex; }
    int32_t* SavedValue(int32_t index) override { return index >= 0 && index < 16 ? &saved[index] : nullptr; }

    int32_t group = 0;
    bool frozen = false;
    GameObject* hero = nullptr;
    int32_t saveIndex = 0;
    int32_t saved[16] = {};
};

}  // namespace tarn::test
