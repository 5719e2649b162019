#pragma once
// The makers table: how actors and the map make other actors without
// knowing their classes. A trigger or an enemy fires a homing missile, a
// turret a heavy bullet, the map makes the hero, the monsters by their map
// names, the boss and the trigger block. The flow fills the table with the
// game's classes at start-up; until then every entry is empty and nothing
// is made.
#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "engine/math/GenericPoint.h"
#include "objects/pool/StateObjects.h"

class GameObject;

// A homing missile to be fired: where, by whom at whom, and how it flies.
struct MissileLaunch {
    GenericPoint<float> at;
    GameObject* launcher = nullptr;
    GameObject* target = nullptr;
    float turnRate = 0.0f;
    float speed = 0.0f;
    float angle = 0.0f;   // radians
    float delay = 0.0f;   // before it starts to steer
    float homingTime = 0.0f;
    bool throughBlocks = false;
    bool large = false;
};

// The prototype copied into its pool of the running state: the pooled
// object, or null without a state, a pool of the class or a free slot. The
// makers below are written with it.
template <typename T>
T* MakeInCurrentState(const T& prototype) {
    StateObjects* objects = CurrentObjects();
    return objects ? static_cast<T*>(objects->poolManager.Create<T>(prototype)) : nullptr;
}

struct ActorMakers {
    // Each maker builds its object at the pixel position, hands it to the
    // running state's pools and answers the pooled object, or null when no
    // pool took it.
    using PlayerMaker = std::function<GameObject*(float x, float y)>;
    using CreatureMaker = std::function<GameObject*(float x, float y, int32_t s0, int32_t s1)>;
    using BossMaker = std::function<GameObject*(float x, float y)>;
    using TriggerMaker = std::function<GameObject*(float x, float y, const std::string& event)>;
    using MissileMaker = std::function<GameObject*(const MissileLaunch& launch)>;
    using HeavyBulletMaker =
        std::function<GameObject*(int32_t x, int32_t y, GenericPoint<float> velocity, GameObject* shooter)>;

    // The hero forms by player id: 1 the hero on foot, 2 the second hero.
    std::map<int32_t, PlayerMaker> players;
    // Monsters by map name, with the map cell's two numbers.
    std::map<std::string, CreatureMaker> creatures;
    // Bosses by the level's boss type.
    std::map<std::string, BossMaker> bosses;
    // The placeholder fought when neither a class nor the script makes the
    // level's boss.
    BossMaker placeholderBoss;
    // The trigger block carrying an event name.
    TriggerMaker trigger;
    // The homing missile that triggers, enemies and bosses fire.
    MissileMaker missile;
    // The turret's heavy bullet from (x, y) at a velocity.
    HeavyBulletMaker heavyBullet;
    // Makes the hero the running level camera's follow target (the level's
    // own camera: no smoothing, no wait, no kick).
    std::function<void(GameObject* hero)> followHero;
};

// The one set of tables of the process; empty until the flow fills it.
ActorMakers& GetActorMakers();
