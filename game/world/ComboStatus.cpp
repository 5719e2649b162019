#include "game/world/ComboStatus.h"

ComboStatus::ComboStatus() {
    Reset();
}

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
