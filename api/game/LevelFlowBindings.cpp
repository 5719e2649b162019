// g_level's level flow, progress and saves: starting, completing and closing
// levels, why the last one closed, the player's progress and save slots,
// and a few level rules. Each function is a thin body over the game-wide
// values, the running level and the save slots.
#include <algorithm>
#include <string>

#include "api/game/GameApiBindings.h"
#include "engine/core/Game.h"
#include "engine/core/GenericState.h"
#include "engine/input/Controls.h"
#include "engine/math/SafeInt.h"
#include "engine/util/Random.h"
#include "game/world/GameWideState.h"
#include "game/flow/SaveSlot.h"
#include "game/flow/level/GameLevel.h"
#include "objects/GameObject.h"
#include "script/binding/Registration.h"

namespace {

constexpr const char* kTable = "g_level";
GameLevel* RunningLevel() {
    return GameLevel::Current();
}

void StartLevel(std::string file, int32_t slot) {
    // The level is made (and loaded) now; the stack takes it over.
    Game::Engine().PushState(new GameLevel(file, false, slot));
}

void CompleteLevel(bool wipe) {
    if (GameLevel* level = RunningLevel())
        level->CompleteLevel(wipe);
}

void CloseTopState() {
    const auto& stack = Game::Engine().GetStack();
    if (!stack.empty())
        stack.back()->finished = true;
}

bool IsBossDead() {
    GameObject* boss = GameWide().mainBoss;
    return !boss || boss->IsDead();
}

// Bounds given the wrong way round draw from the same range.
int32_t RandomBetween(int32_t a, int32_t b) {
    return Random::Int(std::min(a, b), std::max(a, b));
}

void RegisterFlow() {
    RegisterTableFunction(kTable, "StartLevel", StartLevel);
    RegisterTableFunction(kTable, "CompleteLevel", CompleteLevel, false);
    RegisterTableFunction(kTable, "Close", CloseTopState);
    RegisterTableFunction(kTable, "GetClosedStatus", [] { return GameWide().closedStatus; });
    RegisterTableFunction(kTable, "SetDeadTimer", [](float time) { GameWide().deadTimer = time; },
                          GameWideState::kStartDeadTimer);
    RegisterTableFunction(kTable, "setBossChecks", [](bool on) { GameWide().bossChecks = on; });
    RegisterTableFunction(kTable, "getBossChecks", [] { return GameWide().bossChecks; });
    RegisterTableFunction(kTable, "IsBossCreated", [] { return GameWide().mainBoss != nullptr; });
    RegisterTableFunction(kTable, "IsBossDead", IsBossDead);
    RegisterTableFunction(kTable, "ResetTimer", [] { GameWide().levelTimer = 0.0f; });
    RegisterTableFunction(kTable, "GetTimer", [] { return GameWide().levelTimer; });
    RegisterTableFunction(kTable, "IsDemonstration", [] { return GameWide().demonstration; });
    RegisterTableFunction(kTable, "FinishDemo", [] { GameWide().demonstration = false; });
    RegisterTableFunction(kTable, "IsOnDebug", [] { return false; });
}

void RegisterProgress() {
    // Completion status k is level flag k - 1; indices outside the ten
    // flags read false and write nothing (the smallest k wraps to the
    // largest index).
    RegisterTableFunction(kTable, "GetCompletionStatus",
                          [](int32_t k) { return GameWide().GetCompletionStatus(tarn::WrappingAdd(k, -1)); });
    RegisterTableFunction(kTable, "SetCompletionStatus",
                          [](int32_t k, bool done) { GameWide().SetCompletionStatus(tarn::WrappingAdd(k, -1), done); });
    RegisterTableFunction(kTable, "GetPlayerId", [] { return GameWide().playerId; });
    RegisterTableFunction(kTable, "SetPlayerId", [](int32_t id) { GameWide().playerId = id; });
    RegisterTableFunction(kTable, "GetDificulty", [] { return GameWide().difficulty; });
    RegisterTableFunction(kTable, "SetDificulty", [](int32_t value) { GameWide().difficulty = value; });
    RegisterTableFunction(kTable, "GetHasSave", [](int32_t slot) { return SaveSlot::IsValid(slot); });
    RegisterTableFunction(kTable, "LoadFromFile", [](int32_t slot) { return SaveSlot::Load(slot); });
    // Answers whether the slot was written.
    RegisterTableFunction(kTable, "SaveOnFile", [](int32_t slot) { return SaveSlot::Write(slot); });
    RegisterTableFunction(kTable, "Reset", [] { SaveSlot::ResetProgress(); });
    RegisterTableFunction(kTable, "ResetSave", [](int32_t slot) {
        if (slot >= 0)
            SaveSlot::Kill(slot);
    });
    RegisterTableFunction(kTable, "MarkCountGameplay", [](bool on) { GameWide().countGameplay = on; });
    // Scripts get no answer: whether the marker could be written is logged.
    RegisterTableFunction(kTable, "MarkFinishedGame", [] { SaveSlot::MarkGameFinished(); });
    RegisterTableFunction(kTable, "HasFinishedGame", [] { return SaveSlot::HasFinishedGame(); });
}

void RegisterRules() {
    RegisterTableFunction(kTable, "ForceKeyPress", [](int32_t action, float time) {
        Controls::GetMap().ForceAction(action, time);
    });
    RegisterTableFunction(kTable, "random", RandomBetween);
    RegisterTableFunction(kTable, "randomseed", [](int32_t seed) { Random::Seed(seed); });
    RegisterTableFunction(kTable, "CheckSignal", GameLevel::CheckSignal, int32_t{0});
    RegisterTableFunction(kTable, "GetCreaturePoolId", [] { return GameWide().creaturePoolId; });
    RegisterTableFunction(kTable, "GetItemPoolId", [] { return GameWide().itemPoolId; });
    RegisterTableFunction(kTable, "GetCollisionPoolId", [] { return GameWide().collisionPoolId; });
}

}  // namespace

void RegisterLevelFlowFunctions() {
    RegisterFlow();
    RegisterProgress();
    RegisterRules();
}
