#pragma once
// A pool manager with one pool of probes for the collision queries.
#include "objects/pool/PoolManager.h"
#include "tests/objects/ProbeObject.h"

namespace tarn::test {

struct CollisionWorld {
    CollisionWorld() { manager.AddPool<Probe>(8); }
    Probe* Add(GenericRect<float> box, bool solid = true) {
        Probe p(box.x, box.y);
        p.box = box;
        p.solid = solid;
        return static_cast<Probe*>(manager.Create(p));
    }
    PoolManager manager;
};

}  // namespace tarn::test
