/*
 * Runs a bird that moves left at kSpeed every update, whatever its facing, and never stops. Any
 * hit lowers its health. A dash blow also hits back the dashing source for kDashPenalty. Its death
 * leaves a drifting explosion.
 */
#include "game/actors/monsters/DashBird.h"

#include "game/actors/blocks/BlockSupport.h"
#include "game/actors/monsters/EnemyKit.h"
#include "objects/effects/Particle.h"

DashBird::DashBird() {
    OBJ_REGISTER();
}

DashBird::DashBird(float x, float y) : Monster(x, y, 8, 0) {
    OBJ_REGISTER();
    LoadSprites();
    box.w = 14.0f;
    box.h = 8.0f;
    sprSizeX = 16;
    sprSizeY = 16;
    health = 1;
    damageY = 0.0f;
    MaxFrames = 4;
    spiky = true;
    flipOnDir = true;
    ignoreGround = true;
    dir = 1;
    RenderOffsetY = 6;
    MonsterCollision = false;
    BlinkOnDamage = false;
}

void DashBird::LoadSprites() {
    sprite = blocks::LevelSprite(kSheet);
    masterchangedirDelay = 9.0f;
    todo = 1337;
    solid = false;
}

// The time step is unused: the speed is per update.
void DashBird::MyBehavior(float, float* sx, float* sy) {
    // Always to the left, whatever its facing says.
    *sx = -kSpeed;
    *sy = 0.0f;
}

void DashBird::Damaged(GameObject* source, int32_t amount) {
    health -= amount;
    // This class takes the dash blow as damage and also notifies the source, so the dashing hero
    // pays kDashPenalty.
    if (amount == kDashBlow && source)
        source->NotifyDamage(this, kDashPenalty);
}

void DashBird::Die(GameObject*) {
    // The explosion starts 4 px into the box and drifts left and down under friction.
    if (Particle* particle = SpawnAnimatedParticle(tarn::TruncateToInt(box.x + 4.0f), tarn::TruncateToInt(box.y + 4.0f),
                                                   0.0f, 0.0f, 6, 1.0f, 0, enemykit::kSmallExplosion))
        particle->SetPatternMoveLineFriction({-4.0f, 1.0f}, {0.04f, 0.02f});
}
