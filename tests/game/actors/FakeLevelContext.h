#pragma once
// A running level as the actors see it, set by the test: it records what the
// actors ask of the level camera and answers with the test's values. It is
// installed for as long as it lives.
#include <string>
#include <vector>

#include "game/world/LevelContext.h"

namespace tarn::test {

struct FakeLevelContext final : LevelContext {
    struct CameraAim {
        GameObject* target;
        bool follow;
        bool wait;
    };

    FakeLevelContext() { SetLevelContext(this); }
    ~FakeLevelContext() override { SetLevelContext(nullptr); }
    FakeLevelContext(const FakeLevelContext&) = delete;
    FakeLevelContext& operator=(const FakeLevelContext&) = delete;

    bool Running() override { return true; }
    void SetCameraTarget(GameObject* object, bool follow, bool wait, GenericPoint<float>) override {
        aims.push_back({object, follow, wait});
    }
    GenericPoint<float> CameraCorner() override { return cameraCorner; }
    void SnapCameraToPlayer() override { snaps += 1; }
    void AddCameraBlock(GenericPoint<float> at) override { cameraBlocks.push_back(at); }
    bool ReadyCountdownRunning() override { return countingDown; }
    void CompleteLevel(bool wipe) override { completions.push_back(wipe); }
    const std::string* FileName() override { return &fileName; }
    PoolManager* Pools() override { return pools; }

    std::vector<CameraAim> aims;
    GenericPoint<float> cameraCorner{0.0f, 0.0f};
    int snaps = 0;
    std::vector<GenericPoint<float>> cameraBlocks;
    std::vector<bool> completions;
    bool countingDown = false;
    std::string fileName = "kestrun:levels/test.xml";
    PoolManager* pools = nullptr;
};

}  // namespace tarn::test
