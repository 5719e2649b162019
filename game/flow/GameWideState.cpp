/*
 * Defines the game-wide globals with their start values; the level save index is reached only
 * through its getter and setter.
 */
#include "game/flow/GameWideState.h"

int32_t playerId = 1;
int32_t savedStorage[16] = {};
bool countGameplay = false;
std::string levelName = "none";
std::string palletName = "pallet:1.txt";
int32_t creaturePoolId = 0;
int32_t itemPoolId = 0;
int32_t collisionPoolId = 0;
int32_t comboState = 0;
GameObject* currentPlayer = nullptr;

namespace {
int32_t levelSaveIndex = 0;
}

int32_t CurrentLevelSaveIndex() {
    return levelSaveIndex;
}

void SetCurrentLevelSaveIndex(int32_t index) {
    levelSaveIndex = index;
}
