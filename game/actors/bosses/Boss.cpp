#include "game/actors/bosses/Boss.h"

#include <cmath>

#include "engine/camera/Camera.h"
#include "engine/image/Sprite.h"
#include "engine/log/Console.h"
#include "game/actors/GenericPlayer.h"
#include "game/world/GameWideState.h"
#include "objects/ObjectSound.h"

bool Boss::Is(int32_t type) {
    return type == typeNumber || type == TypeId<Boss>() || (canCombo && type == kTypeComboable);
}

void Boss::Activate(const char* name) {
    ConsoleOut << "Activated " << name << "\n";
    GameWide().activeBoss = this;
}

bool Boss::FillHealth(float& timer) {
    if (timer <= 0.0f) {
        health += 1;
        timer = kFillStep;
        PlaySoundAtObject(this, kHealthSound, 100.0f, 1.0f, {});
    }
    if (health < kFullHealth)
        return false;
    health = kFullHealth;
    if (GenericPlayer* hero = GetCurrentPlayer())
        hero->SetFreezee(false);
    masterBehaviorId = kPhaseFight;
    return true;
}

void Boss::DrawComboSign(Sprite& sign) {
    const GameObject* hero = GameWide().currentPlayer;
    if (!hero || !canCombo)
        return;
    const float dx = (hero->box.x + hero->box.w / 2.0f) - (box.x + box.w / 2.0f);
    const float dy = (hero->box.y + hero->box.h / 2.0f) - (box.y + box.h / 2.0f);
    if (std::hypot(dx, dy) > kComboSignReach)
        return;
    const GenericRect<int>& camera = Camera::GetInstance().rect;
    sign.Render(tarn::TruncateToInt(hero->box.x - static_cast<float>(camera.x)),
                tarn::TruncateToInt(hero->box.y - static_cast<float>(camera.y) - 16.0f), 0.0);
}
