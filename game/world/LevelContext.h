#pragma once
// What the actors ask of the running level: its camera (aim it, where it
// stands, put it back on the hero, block a strip of it), whether its ready
// countdown still runs, its music, its file, its pools and its closing wipe.
// The flow installs its own context at start-up; without one, or while no
// level runs, there is no camera to aim, no music, no file and no pools, and
// asking changes nothing.
#include <string>

#include "engine/math/GenericPoint.h"

class GameObject;
class PoolManager;
class Sound;

class LevelContext {
public:
    virtual ~LevelContext() = default;
    // Whether a level runs at all.
    virtual bool Running() { return false; }
    // Aims the level camera at the object (null: nothing); follow smooths
    // the engine camera's moves, wait unfreezes the hero once the view
    // arrives, and a kick with both values non-zero is where the camera's
    // rectangle jumps when it stands inside a camera block.
    virtual void SetCameraTarget(GameObject*, bool /*follow*/, bool /*wait*/, GenericPoint<float> /*kick*/) {}
    // The top-left corner of the level camera's rectangle; (0, 0) while no
    // level runs.
    virtual GenericPoint<float> CameraCorner() { return {0.0f, 0.0f}; }
    // Puts the view back on the hero at once, then follows him smoothly.
    virtual void SnapCameraToPlayer() {}
    // A camera block the level camera keeps out of, for as long as the level
    // runs.
    virtual void AddCameraBlock(GenericPoint<float>) {}
    // True while the "ready" countdown before play runs.
    virtual bool ReadyCountdownRunning() { return false; }
    // Starts the closing wipe (or closes without one); nothing while one
    // runs.
    virtual void CompleteLevel(bool /*wipe*/) {}
    // The level's music and its boss music; null when it has none.
    virtual Sound* Music() { return nullptr; }
    virtual Sound* BossMusic() { return nullptr; }
    // The level description file the level was made with.
    virtual const std::string* FileName() { return nullptr; }
    // The level's pools, also while another state is on top of it.
    virtual PoolManager* Pools() { return nullptr; }
};

// The installed context, or one that answers "no level runs".
LevelContext& GetLevelContext();
// Null goes back to the empty context. The context must outlive its use.
void SetLevelContext(LevelContext* context);
