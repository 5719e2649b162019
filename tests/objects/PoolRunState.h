#pragma once
// A state that runs its pools the way a level does: each update walks the
// pools and fills the depth map, each render draws what the map holds, in
// the order of the draw keys.
#include "engine/core/GenericState.h"
#include "objects/GameObject.h"
#include "objects/pool/StateObjects.h"

namespace tarn::test {

class PoolRunState : public State {
public:
    void Update(float dt) override {
        poolManager.UpdateAll(dt);
        depthMap.clear();
        poolManager.CollectVisible(depthMap);
    }
    void Render() override {
        for (auto& [key, objects] : depthMap)
            for (GameObject* object : objects)
                object->Render();
    }
    void Begin() override {}
    void Finish() override {}

    // The state's objects, under the names tests use.
    StateObjects& objects = ObjectsOf(*this);
    PoolManager& poolManager = objects.poolManager;
    DepthMap& depthMap = objects.depthMap;
    Basepool<Particle>*& particlePool = objects.particlePool;
};

}  // namespace tarn::test
