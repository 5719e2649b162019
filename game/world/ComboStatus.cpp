/*
 * Puts a combo record back to its starting values, and reads which combo key is pressed this
 * frame.
 */
#include "game/world/ComboStatus.h"

#include "engine/input/ControlBinding.h"
#include "engine/input/Controls.h"

ComboStatus::ComboStatus() {
    Reset();
}

// Sets the same values the member initialisers give, and makes a new key bag over kKeyCount keys.
void ComboStatus::Reset() {
    cameraSpeed = 35.0f;
    oldCameraSpeed = 0.0f;
    dir = 0;
    finalSpr = 18;
    originalX = 0;
    AttackTurn = false;
    AttackReady = true;
    comboHits = 0;
    rivalCounter = 0;
    started = 0.0f;
    posTarget = {0.0f, 0.0f};
    speedUp = 0.0f;
    timer = 0.0f;
    keyFrame = 0;
    originalCameraPosition = {0.0f, 0.0f};
    rivalTimer = 0.0f;
    keyBag = RandomBag(kKeyCount);
}

int32_t PressedComboKey(bool withAttackKeys) {
    int32_t key = -1;
    if (Controls::IsPressed(kActionLeft))
        key = 0;
    if (Controls::IsPressed(kActionUp))
        key = 2;
    if (Controls::IsPressed(kActionRight))
        key = 1;
    if (Controls::IsPressed(kActionDown))
        key = 3;
    // Each later check overwrites key. Left and down held together give 3, and with the attack
    // keys, X beats everything.
    if (withAttackKeys) {
        if (Controls::IsPressed(kActionA))
            key = 4;
        if (Controls::IsPressed(kActionX))
            key = 5;
    }
    return key;
}
