/*
 * Carries out the game-wide record's reset points, its pointer clearing, its bounds-checked tables
 * and the checkpoint's capture of camera limits. Every indexed getter and setter goes through
 * InTable, which logs the function, the table and its valid range before refusing an index. The
 * record is made on the heap on first use and never deleted.
 */
#include "game/world/GameWideState.h"

#include <algorithm>
#include <iterator>

#include "engine/camera/Camera.h"
#include "engine/log/Console.h"
#include "engine/math/SafeInt.h"

namespace {
// True when the index lies inside a table of that size; one log line when not.
bool InTable(const char* function, const char* table, int32_t index, int32_t size) {
    // With size 16, index 16 fails and the log line reads "(0 to 15)"; a negative index fails the
    // same way.
    if (index >= 0 && index < size)
        return true;
    PrintTaggedF(function, "Index %d is outside the %s (0 to %d)", index, table, size - 1);
    return false;
}
}  // namespace

void Checkpoint::StoreLimits(const Camera& camera) {
    if (!camera.limitsLocked) {
        std::fill(std::begin(limits), std::end(limits), 0);
        return;
    }
    limits[0] = tarn::TruncateToInt(camera.minX);
    limits[1] = tarn::TruncateToInt(camera.minY);
    limits[2] = tarn::TruncateToInt(camera.maxX);
    limits[3] = tarn::TruncateToInt(camera.maxY);
}

GameWideState& GameWide() {
    // The static holds only a pointer, so no destructor runs for the record when the process
    // exits.
    static GameWideState* const state = new GameWideState();
    return *state;
}

// Clears the HUD's boss and any pending wall event; currentPlayer, mainBoss and the combo record
// keep their values.
void GameWideState::StartLevel(GenericState* level, int32_t slot, const std::string& fileName) {
    currentLevel = level;
    saveSlot = slot;
    levelName = fileName;
    activeBoss = nullptr;
    closedStatus = kClosedRunning;
    bossChecks = true;
    followBackOnCombo = true;
    deadTimer = kStartDeadTimer;
    wallTrigger.clear();
}

void GameWideState::BeginLevelFrame() {
    comboState = 0;
}

void GameWideState::NewGame() {
    lives = kStartLives;
    // Only the saved values are cleared; the unsaved floatStorage and the score keep theirs.
    std::fill(std::begin(savedStorage), std::end(savedStorage), 0);
    std::fill(std::begin(completionStatus), std::end(completionStatus), false);
    difficulty = kStartDifficulty;
}

void GameWideState::ForgetObject(const GameObject* object) {
    if (!object)
        return;
    // Each of the five pointers is compared, so an object held in several of them (mainBoss and
    // activeBoss, say) is cleared from all.
    for (GameObject** pointer : {&currentPlayer, &mainBoss, &activeBoss, &lastScriptBoss, &comboStatus.target})
        if (*pointer == object)
            *pointer = nullptr;
}

void GameWideState::ForgetLevel(const GenericState* level, GenericState* levelBelow, int32_t belowProgressIndex) {
    // Deleting a level that is not the running one changes nothing here.
    if (!level || currentLevel != level)
        return;
    // The actors are not cleared here: those of the deleted level go one by
    // one with its pools (ForgetObject), and those left belong to the level
    // below, which goes on with them.
    currentLevel = levelBelow;
    // With no level below, the progress index falls back to -1, meaning none.
    levelProgressIndex = levelBelow ? belowProgressIndex : -1;
}

bool GameWideState::GetCompletionStatus(int32_t index) const {
    // The && reads completionStatus only after InTable has accepted the index.
    return InTable("GameWideState::GetCompletionStatus", "level flags", index, kLevelCount) &&
           completionStatus[index];
}

void GameWideState::SetCompletionStatus(int32_t index, bool value) {
    if (InTable("GameWideState::SetCompletionStatus", "level flags", index, kLevelCount))
        completionStatus[index] = value;
}

int32_t GameWideState::GetSavedStorage(int32_t index) const {
    if (!InTable("GameWideState::GetSavedStorage", "saved values", index, kSavedValues))
        return -1;
    return savedStorage[index];
}

void GameWideState::SetSavedStorage(int32_t index, int32_t value) {
    if (InTable("GameWideState::SetSavedStorage", "saved values", index, kSavedValues))
        savedStorage[index] = value;
}

float GameWideState::GetStorage(int32_t index) const {
    if (!InTable("GameWideState::GetStorage", "stored values", index, kStorageValues))
        return 0.0f;
    return floatStorage[index];
}

void GameWideState::SetStorage(int32_t index, float value) {
    if (InTable("GameWideState::SetStorage", "stored values", index, kStorageValues))
        floatStorage[index] = value;
}
