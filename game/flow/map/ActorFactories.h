#pragma once
// How the map's cells (and scripts) turn names and numbers into actors: the
// hero by player id, monsters by their map name, the boss by the level's
// boss type and the trigger block by its event. The actor classes enter
// their makers in the tables at start-up; a name no class has entered goes
// to the level script ("onSummonPlayer", "onMakeMonster", "onMakeBoss").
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

// The one set of tables of the process, at first the defaults.
ActorMakers& GetActorMakers();
// The tables as the classes of this tree fill them: the two heroes, the
// placeholder boss, the trigger block, and the hero handed to the running
// level's camera.
ActorMakers DefaultActorMakers();

// A monster of the map name at tile (x, y), made at pixel (16x, 16y); a
// name without a class goes to "onMakeMonster", and is reported when the
// script does not answer true. Null unless a native class made one.
GameObject* CreateCreature(int32_t x, int32_t y, const std::string& name, int32_t s0, int32_t s1);
// The boss of the type at pixel (x, y); other types go to "onMakeBoss",
// and the placeholder is fought when nothing made one and no boss is
// active. From the map, the boss made becomes the active boss.
GameObject* CreateBoss(int32_t x, int32_t y, const std::string& bossType, bool fromMap, const std::string& text);
// The hero form of the player id at a pixel position, made the current
// player; ids without a class go to "onSummonPlayer", which is expected to
// set the current player itself. Answers the current player afterwards.
GameObject* SummonPlayer(float x, float y, int32_t playerId);
