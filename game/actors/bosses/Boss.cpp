/*
 * Carries out the steps each boss class calls from its own Update, Render and NotifyDamage. Most
 * of them read or write the game-wide state from GameWide(), the camera singleton or the current
 * player, which is how a boss reaches the HUD, the camera and the hero.
 */
#include "game/actors/bosses/Boss.h"

#include <cmath>

#include "engine/camera/Camera.h"
#include "engine/image/Sprite.h"
#include "engine/log/Console.h"
#include "game/actors/heroes/GenericPlayer.h"
#include "game/actors/blocks/BlockSupport.h"
#include "game/world/GameWideState.h"
#include "objects/ObjectSound.h"
#include "objects/effects/HalfDead.h"

bool Boss::Is(int32_t type) {
    // kTypeComboable matches only while canCombo is set, so a search for a comboable object finds
    // the boss just during the window its class opens.
    return type == typeNumber || type == TypeId<Boss>() || (canCombo && type == kTypeComboable);
}

void Boss::Activate(const char* name) {
    ConsoleOut << "Activated " << name << "\n";
    GameWide().activeBoss = this;
}

// The caller counts the timer down, and a call adds at most one point. From 0 health the 20 points
// take 19 reloads of 1.4 after the first, about 26.6 time units.
bool Boss::FillHealth(float& timer) {
    if (timer <= 0.0f) {
        health += 1;
        timer = kFillStep;
        PlaySoundAtObject(this, kHealthSound, 100.0f, 1.0f, {});
    }
    if (health < kFullHealth)
        return false;
    // Clamps a health that started above full. Once full, every call returns true, so the caller
    // must leave its fill state.
    health = kFullHealth;
    FreezeHero(false);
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
    // Screen position is the hero's top-left corner less the camera, raised 16.
    sign.Render(tarn::TruncateToInt(hero->box.x - static_cast<float>(camera.x)),
                tarn::TruncateToInt(hero->box.y - static_cast<float>(camera.y) - 16.0f), 0.0);
}

void Boss::FreezeHero(bool on) {
    if (GenericPlayer* hero = GetCurrentPlayer())
        hero->SetFreezee(on);
}

void Boss::LockCameraOn(const GenericRect<float>& arena, float speed) {
    Camera& camera = Camera::GetInstance();
    camera.followRectangle = arena;
    if (speed > 0.0f)
        camera.speed = speed;
    camera.FollowRect(&camera.followRectangle, true);
}

bool Boss::HeroWithin(const GameObject& hero, float distance) const {
    return std::hypot(hero.box.x - box.x, hero.box.y - box.y) <= distance;
}

bool Boss::PulledByCombo(float dt) {
    const GameWideState& game = GameWide();
    if (game.comboStatus.target != this || game.comboStatus.speedUp == 0.0f)
        return false;
    box.y += game.comboStatus.speedUp * dt;
    return true;
}

bool Boss::ComboAtFinalStage() {
    return GameWide().comboState >= kComboFinalStage;
}

void Boss::PlaySound(const char* name) {
    PlaySoundAtObject(this, name, 100.0f, 1.0f, {});
}

bool Boss::TakeBlow(int32_t amount) {
    if (GameWide().comboState == 0)
        flashTimer = kFlashTime;
    health -= amount;
    // Health can go below 0, and any result at or below 0 counts as defeat.
    return health <= 0;
}

void Boss::FallApart(float x, float y, int32_t row, std::span<const Piece> pieces) {
    PoolManager* pools = blocks::Pools();
    if (!pools)
        return;
    for (const Piece& piece : pieces)
        pools->Create<HalfDead>(
            HalfDead(x, y, {piece.speedX, piece.speedY}, row, piece.column, true, true, piece.xOffset));
}
