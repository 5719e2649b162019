#pragma once
// A small pooled class for tests: it counts constructions and destructions,
// and its liveness, forcing and draw key are plain fields.
#include <functional>
#include <vector>

#include "objects/GameObject.h"

struct ProbeCounters {
    int constructed = 0;
    int destroyed = 0;
    int updates = 0;
};

class Probe : public GameObject {
public:
    static constexpr const char* kTypeName = "Probe";
    static inline ProbeCounters counters;

    Probe() {
        OBJ_REGISTER();
        ++counters.constructed;
    }
    Probe(float x, float y) : Probe() {
        box = {x, y, 8, 8};
        alive = true;
    }
    Probe(const Probe& other) : GameObject(other), alive(other.alive), forceUpdate(other.forceUpdate),
                                forceRender(other.forceRender), perspective(other.perspective),
                                onUpdate(other.onUpdate), onIsDead(other.onIsDead), updates(other.updates),
                                touched(other.touched) {
        ++counters.constructed;
    }
    Probe& operator=(const Probe&) = default;
    ~Probe() override { ++counters.destroyed; }

    void Update(float) override {
        ++updates;
        ++counters.updates;
        if (onUpdate)
            onUpdate(*this);
    }
    bool IsDead() override {
        if (onIsDead)
            onIsDead(*this);
        return !alive;
    }
    void NotifyCollision(GameObject* other) override { touched.push_back(other); }
    void Kill() override { alive = false; }
    bool canForceUpdate() override { return forceUpdate; }
    bool canForceRender() override { return forceRender; }
    int32_t hasPerspective() override { return perspective; }

    bool alive = false;
    bool forceUpdate = false;
    bool forceRender = false;
    int32_t perspective = 0;
    std::function<void(Probe&)> onUpdate;
    // Asked before the answer, as a script's "OnIsDead" is.
    std::function<void(Probe&)> onIsDead;
    int updates = 0;
    std::vector<GameObject*> touched;
};

// A second class, for routing between pools.
class OtherProbe : public Probe {
public:
    static constexpr const char* kTypeName = "OtherProbe";
    OtherProbe() { OBJ_REGISTER(); }
    OtherProbe(float x, float y) : Probe(x, y) { OBJ_REGISTER(); }
};

// A class that stamps another class's number.
class Impostor : public Probe {
public:
    static constexpr const char* kTypeName = "Impostor";
    Impostor(float x, float y) : Probe(x, y) { typeNumber = TypeId<OtherProbe>(); }
};
