#include "game/actors/monsters/Turret.h"

#include "game/actors/blocks/BlockSupport.h"
#include "game/actors/monsters/EnemyKit.h"
#include "game/world/ActorMakers.h"
#include "objects/effects/Particle.h"

Turret::Turret() {
    OBJ_REGISTER();
}

Turret::Turret(float x, float y, int32_t dir, int32_t classNumber) : Monster(x, y, classNumber, 0) {
    OBJ_REGISTER();
    LoadSprites();
    box.w = 28.0f;
    sprSizeX = 32;
    health = 6;
    damageY = 3.0f;
    sprY = 1;
    MaxFrames = 1;
    spiky = false;
    flipOnDir = true;
    CanJump = false;
    walking = false;
    this->dir = dir;
    // After the shift below and the final width of 24, a right-facing box moves +4 in x and a
    // left-facing one moves 0.
    if (dir == 0) {
        RenderOffsetX = 2;
        box.x += 2.0f;
    } else {
        RenderOffsetX = 6;
        box.x -= 2.0f;
    }
    box.h -= 4.0f;
    box.x += 2.0f;
    box.w = 24.0f;
    AttackFrame = 1;
    RenderOffsetY = 11;
}

void Turret::LoadSprites() {
    sprite = blocks::LevelSprite(kSheet);
    fx = blocks::LevelSprite(kFlash);
    masterchangedirDelay = 9.0f;
    todo = kWatching;
    solid = true;
}

// Vertical speed is zeroed on every update, so it never falls or rises. Horizontal speed is zeroed
// only in the watching branch.
void Turret::MyBehavior(float dt, float* sx, float* sy) {
    *sy = 0.0f;
    GameObject* hero = GameWide().currentPlayer;
    if (todo == kWatching && checkDelay <= 0.0f) {
        *sx = 0.0f;
        if (hero && enemykit::CentreDistance(box, hero->box) <= kReach) {
            todo = kCharging;
            sprY = 1;
            sprX = 0;
            enemykit::PlayAt(this, kChargeSound);
            MaxFrames = 9;
            SprMaxDelay = SprDelay = 0.7f;
        }
    }
    checkDelay -= dt;
}

void Turret::AnimationEnd() {
    // The end of the 9-frame charge row is what fires the shot.
    if (todo == kCharging) {
        Attack();
    } else if (todo == kFiring) {
        sprY = 0;
        sprX = 0;
        MaxFrames = 1;
        SprMaxDelay = SprDelay = 1.5f;
        todo = kWatching;
        // A new charge waits until MyBehavior has counted these 12 units down.
        checkDelay = kRest;
    }
}

void Turret::Attack() {
    enemykit::PlayAt(this, kShotSound);
    const bool left = dir == 1;
    // With box.w 24, a right-facing bullet starts at box.x + 12 and a left-facing one at box.x −
    // 6.
    const float muzzle = left ? 6.0f : 12.0f - box.w;
    const float speed = left ? -kBulletSpeed : kBulletSpeed;
    // No bullet is made if no heavy-bullet maker is set, but the turret still enters the firing
    // row.
    if (const ActorMakers::HeavyBulletMaker& fire = GetActorMakers().heavyBullet)
        fire(tarn::TruncateToInt(box.x - muzzle), tarn::TruncateToInt(box.y - 1.0f), {speed, 0.0f}, this);
    // The flash sits at box.x + 22 when facing right and at box.x − 13 when facing left. It is
    // mirrored only when facing right.
    const float flash = left ? 13.0f : 2.0f - box.w;
    if (Particle* particle = SpawnAnimatedParticle(tarn::TruncateToInt(box.x - flash),
                                                   tarn::TruncateToInt(box.y - 1.0f), 0.0f, 0.0f, 4, 1.0f, 0,
                                                   kFlash);
        particle && dir == 0)
        particle->sprite.SetFlip(SDL_FLIP_HORIZONTAL);
    todo = kFiring;
    sprY = 2;
    AttackDelay = 0.0f;
    sprX = 0;
    MaxFrames = 7;
    SprMaxDelay = SprDelay = 0.6f;
}

void Turret::ChangeDir(GenericRect<float>) {
    // It never turns; a watching turret only restarts the turn countdown.
    if (todo == kWatching)
        changedirDelay = masterchangedirDelay;
}

// Dash blows leave its health untouched.
void Turret::Damaged(GameObject*, int32_t amount) {
    if (amount != kDashBlow)
        health -= amount;
}

// Row 1 of the death sheet, plus a small blast.
void Turret::Die(GameObject*) {
    enemykit::DeathHalves(box.x - 2.0f, box.y - 4.0f, 1, true);
    enemykit::SmallExplosion(box.x + 4.0f, box.y + 4.0f);
}
