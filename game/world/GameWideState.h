#pragma once
// The state of a run of play, in one record that lives as long as the
// program: which level runs, which object is the hero, which boss is fought,
// the player's lives, difficulty and progress, the numbers scripts keep
// between levels and why the last level closed. Read and written on the main
// thread only, with no lock.
//
// The level constructor, the level's first frame, a new game and a slot load
// reset their parts of it (the functions below and SaveSlot); the player,
// block, enemy and boss code and the scripts change the rest during play.
#include <cstdint>
#include <string>

#include "game/world/ComboStatus.h"

class Camera;
class GameObject;
class GenericState;

// Why the last level closed (`closedStatus`).
enum ClosedStatus : int32_t {
    kClosedRunning = 0,          // a level has been made and runs
    kClosedUnreadable = -1,      // the level description could not be read
    kClosedOtherCheckpoint = -2, // a restart found a checkpoint of another level
    kClosedNoLives = 4,          // no lives left
    kClosedQuitRequest = 5,      // the program is asked to close
    kClosedNoPlayer = 6,         // the level has no hero
    kClosedPauseQuit = 10,       // the player left from the pause menu
    kClosedCompleted = 11,       // the completion wipe ran out
};

// Where a restart after a death puts the hero and the camera limits back.
struct Checkpoint {
    std::string levelFile;
    int32_t x = 0;
    int32_t y = 0;
    int32_t limits[4] = {0, 0, 0, 0};  // minimum x, minimum y, maximum x, maximum y

    // The camera's limits as they hold now. The camera keeps the values of
    // limits that were let go, even another level's; those are not in
    // force, so none are stored (zeros, which a restart reads as none) and
    // a restart cannot bring them back.
    void StoreLimits(const Camera& camera);
};

struct GameWideState {
    static constexpr int32_t kLevelCount = 10;
    static constexpr int32_t kSavedValues = 16;
    static constexpr int32_t kStorageValues = 255;
    static constexpr int32_t kStartLives = 6;
    static constexpr int32_t kStartDifficulty = 1;
    static constexpr float kStartDeadTimer = 30.0f;

    // --- Level and actors. None of these owns its target; each is cleared
    // when its target is deleted (ForgetObject, ForgetLevel), so nothing
    // reaches a deleted level or object through them.

    // The running level: a GameLevel once the level state exists.
    GenericState* currentLevel = nullptr;
    // The hero of the running level: a GenericPlayer once the player
    // classes exist. Until then readers use only the box and NotifyDamage.
    GameObject* currentPlayer = nullptr;
    // The boss whose death ends the level, and the boss whose health bar
    // the HUD shows: Boss objects once the bosses exist.
    GameObject* mainBoss = nullptr;
    GameObject* activeBoss = nullptr;
    // The last script boss a pool took; the boss factory reads it after
    // the script made the level's boss.
    GameObject* lastScriptBoss = nullptr;
    // The pool groups of the running level (enemies and bosses, pickups,
    // solid blocks), as the level loader forms them.
    int32_t creaturePoolId = 0;
    int32_t itemPoolId = 0;
    int32_t collisionPoolId = 0;
    // Non-zero while a combo (or another pause centred on the hero) runs;
    // almost everything in the level stands still meanwhile.
    int32_t comboState = 0;
    // The one record of the running combo; its target is not owned.
    ComboStatus comboStatus;
    // 0 keeps the camera from rising while a combo opens.
    int32_t comboUseCamera = 1;
    int32_t closedStatus = kClosedRunning;
    // The running level's progress index (its save location; 1 to 4 on the
    // levels that hide a disk), kept here until the level state keeps its
    // own; -1: none.
    int32_t levelProgressIndex = -1;

    // --- Progress, kept in the save slot.
    int32_t lives = kStartLives;
    int32_t difficulty = kStartDifficulty;  // 0 easy (no lives lost), 1 normal, 2 hard
    int32_t playerId = 1;                   // which hero the save belongs to (1 or 2)
    int32_t saveSlot = -1;                  // where progress is saved; -1: nowhere
    bool completionStatus[kLevelCount] = {};
    // Numbers scripts keep in the save: [1] is the play time in
    // milliseconds, [2] to [5] the disks found in the levels of progress
    // index 1 to 4.
    int32_t savedStorage[kSavedValues] = {};

    // --- Other values.
    // Numbers for scripts that are never saved; [1] belongs to the motorbike.
    float floatStorage[kStorageValues] = {};
    // The score: every enemy that dies adds its worth.
    int64_t score = 0;
    bool bossChecks = true;         // the boss fight end runs
    bool followBackOnCombo = true;  // after a combo the camera follows the hero back
    float deadTimer = kStartDeadTimer;  // wait after the boss's fanfare, time-step units
    float levelTimer = 0.0f;            // time spent while a main boss exists
    bool countGameplay = false;         // play time counts into savedStorage[1]
    bool demonstration = false;         // nothing sets it; scripts only clear it
    std::string wallTrigger;            // a pending wall event ("wall1", "wall2")
    Checkpoint checkpoint;
    std::string levelName = "none";              // for the crash report
    std::string palletName = "pallet:1.txt";     // the palette file in use

    // --- Reset points.
    // A level is made: it becomes the running level and saves to the slot.
    void StartLevel(GenericState* level, int32_t slot, const std::string& fileName);
    // The level's first frame: no combo runs.
    void BeginLevelFrame();
    // A new game: lives, saved values, completion and difficulty as at
    // start; the player id and the slot stay.
    void NewGame();

    // Drop every pointer to a deleted object or level. The hero, the bosses
    // and the combo's target go as their objects are deleted (with the
    // level's pools, or wherever they live); deleting the running level
    // makes the level below it (null: none) the running one again, with
    // that level's progress index. A level deleted over a running level
    // thus leaves the level below its own hero and bosses.
    void ForgetObject(const GameObject* object);
    void ForgetLevel(const GenericState* level, GenericState* levelBelow = nullptr, int32_t belowProgressIndex = -1);

    // Values by an index a script gives. An index outside the table reads
    // as nothing (false, -1, 0.0) and writes nothing, with one log line.
    bool GetCompletionStatus(int32_t index) const;
    void SetCompletionStatus(int32_t index, bool value);
    int32_t GetSavedStorage(int32_t index) const;
    void SetSavedStorage(int32_t index, int32_t value);
    float GetStorage(int32_t index) const;
    void SetStorage(int32_t index, float value);
};

// The one record of the process. Never destroyed: the crash report may read
// its texts while the process ends.
GameWideState& GameWide();
