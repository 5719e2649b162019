#pragma once
// The level's trigger: a small object on the map (or made by a script) that
// carries an event name and runs that event when the hero touches it, every
// frame, when it is drawn, when something runs into it or hurts it. Some
// events are built into its update: the motorbike ramp, the checkpoint, the
// ride onto the motorbike with its camera pan, the chase by the bear boss's
// figure and the two breakable walls. Others are handlers kept per block by
// event name: the robot the hero climbs into, the wall of lava and "lua",
// which hands every event to the level script's "call" hook of the block.
// It is drawn only when it has a picture.
#include <cstdint>
#include <map>
#include <string>

#include "engine/image/Sprite.h"
#include "engine/time/Timer.h"
#include "objects/GameObject.h"

// What a handler is being told.
enum QTE_EventType : int32_t {
    kQtePlaced = 0,     // placed in a pool (value 0.0) or registered by a script (1.0); the object is the block
    kQteTouch = 1,      // the hero overlaps the block this frame; the value is dt
    kQteFrame = 2,      // every frame, at the end of the update; the value is dt
    kQteRender = 3,     // drawn, for the names entered in renderEvents
    kQteCollision = 4,  // something collided with it; the object is that thing
    kQteDamage = 5,     // it was hurt; the value is the amount, the object the source
};

class QuickTimeEventBlock : public GameObject {
public:
    static constexpr const char* kTypeName = "QuickTimeEventBlock";
    static constexpr const char* kRobotEvent = "robot";
    static constexpr const char* kScriptEvent = "lua";
    static constexpr const char* kLavaEvent = "lava1";
    static constexpr const char* kRampEvent = "ramp";
    static constexpr const char* kSaveEvent = "save";
    static constexpr const char* kBikeEvent = "bike";
    static constexpr const char* kChaseEvent = "blastbear";
    static constexpr const char* kWall1Event = "wall1";
    static constexpr const char* kWall2Event = "wall2";
    static constexpr const char* kWall1Sheet = "kestrun:brokenbox1.png";
    static constexpr const char* kWall2Sheet = "kestrun:brokenbox2.png";
    static constexpr const char* kRobotSheet = "kestrun:kestrun_robot.png";
    static constexpr const char* kLavaSheet = "kestrun:lavawall.png";
    static constexpr const char* kChaseSheet = "kestrun:blastbear/blastbear.png";
    static constexpr const char* kBoomSound = "sound:boom.wav";
    static constexpr const char* kWallDownSound = "sound:echo2.wav";
    // What the sweeping lava deals in every frame it holds the hero.
    static constexpr int32_t kLavaDamage = 129;
    static constexpr int32_t kDrawKey = 999;

    // A handler runs as a member of the block: (value, type, object).
    using Handler = void (QuickTimeEventBlock::*)(float value, QTE_EventType type, GameObject* object);

    // A pool slot: no name, no handlers, dead.
    QuickTimeEventBlock();
    // A 16 x 16 trigger at (x, y) for the event; the walls and the
    // checkpoint take their own shape.
    QuickTimeEventBlock(int32_t x, int32_t y, const std::string& name);
    QuickTimeEventBlock(const QuickTimeEventBlock&) = default;
    QuickTimeEventBlock& operator=(const QuickTimeEventBlock&) = default;
    ~QuickTimeEventBlock() override = default;

    void Update(float dt) override;
    void Render() override;
    bool IsDead() override { return dead; }
    void Kill() override { dead = true; }
    void NotifyCollision(GameObject* other) override;
    // Handed to the event's handler.
    void NotifyDamage(GameObject* source, int32_t amount) override;
    bool canForceUpdate() override { return forceUpdate; }
    int32_t hasPerspective() override { return perspective; }
    bool canForceRender() override { return forceRender; }
    // Installs the built-in handlers and tells the event's handler that the
    // block is placed (nothing for a block without a name).
    void NotifyInPool(BasepoolBase* pool) override;

    // Scripts call it once they have set the block up.
    void Register();
    void SetSprite(const Sprite& picture) { sprite = picture; }

    float startDelay = 0.0f;
    bool falls = false;
    float fallSpeed = 0.0f;
    std::map<std::string, Handler> handlers;
    std::map<std::string, bool> renderEvents;
    int32_t perspective = kDrawKey;
    std::string name;
    bool dead = true;
    int32_t stateId = 0;
    bool forceUpdate = false;
    float stateTimer = 0.0f;
    float scratchX = 0.0f;
    float scratchY = 0.0f;
    bool armed = false;
    bool showCb = false;  // a one-byte flag for scripts, which see it as an int field (1 or 0)
    bool carried = false;
    bool forceRender = false;
    int32_t storeInt = 0;
    int32_t ExtraX = 0;
    int32_t ExtraY = 0;
    Timer timer;
    Sprite sprite;

private:
    // Calls the handler of the block's event, when it has one.
    void Raise(float value, QTE_EventType type, GameObject* object);
    void Fall(float dt);

    // QuickTimeEventScenes.cpp: the events built into the update.
    void RunBuiltInEvents(float dt, bool touching);
    void Ramp();
    void Save();
    void BikeRide(float dt);
    void StartRide();
    void PanToRide(float dt);
    void StartChase();
    void Chase(float dt);
    void ArmWall();
    void BreakWall(float dt);

    // QuickTimeEventHandlers.cpp: the handlers kept by event name.
    void RobotHandler(float value, QTE_EventType type, GameObject* object);
    void RobotTakesHero(float dt);
    void LavaHandler(float value, QTE_EventType type, GameObject* object);
    void ScriptHandler(float value, QTE_EventType type, GameObject* object);
};
