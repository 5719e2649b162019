#pragma once
// The record of the running combo (the quick-time finishing move): its
// target, timers, keys, hit count and camera values. The game keeps one, with
// the combo state word `comboState` that says which phase runs, among its
// game-wide values (GameWideState); the hero forms, the bosses, the level and
// the scripts read and write it directly.
//
// The hero drives the course of a combo (Player's combo driver); the key bag
// here draws the keys the player must press.
#include <cstdint>
#include <string>

#include "engine/math/GenericPoint.h"
#include "game/world/RandomBag.h"

class GameObject;

struct ComboStatus {
    // The directions a normal combo asks for: 0 left, 1 right, 2 up, 3 down.
    static constexpr int32_t kKeyCount = 4;

    // Empty backScript, normal (not free) combo, the camera following during
    // the strikes, particles running; then the start reset.
    ComboStatus();

    // The start reset: everything a new combo starts from. The fields the
    // hero or the scripts set up before a combo (the hero's starting y, the
    // expected key, the rival's point, the target, the back script and the
    // three switches) keep their values.
    void Reset();
    // The next key the player must press, drawn from the key bag.
    int32_t GenerateKey() { return keyBag.Pick(); }

    float cameraSpeed = 35.0f;     // camera speed while the hero flies to posTarget
    float oldCameraSpeed = 0.0f;   // camera speed saved when a phase changes it
    int32_t dir = 0;               // the hero's facing when the combo began (0 right, 1 left)
    int32_t finalSpr = 18;         // the hero's animation row for the closing pose
    int32_t originalX = 0;         // the hero's x when the combo began, truncated
    bool AttackTurn = false;       // a right key was pressed and its strike has not landed
    bool AttackReady = true;       // the hero stands ready for the next key
    float playerStarted = 0.0f;    // the hero's y when the combo began
    int32_t comboHits = 0;         // right keys so far
    int32_t rivalCounter = 0;      // working value of the rival's finishing sequence
    float started = 0.0f;          // the target's y when the combo began
    GenericPoint<float> posTarget;  // where scripts send the hero
    float speedUp = 0.0f;          // vertical camera speed-up during the opening
    float timer = 0.0f;            // the phase timer, time units
    int32_t randomKey = 0;         // the key expected now: 0 left, 1 right, 2 up, 3 down (4 A, 5 X)
    int32_t keyFrame = 0;          // how far the current key's countdown has run, 0 to 5
    GenericPoint<float> rivalPoint;  // working point of the rival's finishing sequence
    GenericPoint<float> originalCameraPosition;  // the level camera's position when the combo began
    float rivalTimer = 0.0f;       // working timer of the rival's finishing sequence
    RandomBag keyBag{kKeyCount};   // draws randomKey among the four directions
    GameObject* target = nullptr;  // the enemy or boss being comboed; not owned
    std::string backScript;        // Lua global called when the combo ends; empty: none
    bool isFreeCombo = false;      // any of six keys counts, no time limit, no limit of five
    bool followDuringCombo = true;  // the camera follows the hero when the strikes begin
    bool pauseParticles = false;   // particles stand still while comboState is non-zero
};

// The combo key pressed this frame as combos number them (left 0, right 1,
// up 2, down 3; with the attack keys, A 4 and X 5), a later one in the order
// left, up, right, down, A, X winning; -1 for none.
int32_t PressedComboKey(bool withAttackKeys);
