/*
 * Flies the copter robots: each hovers left and right within 65 px of its home and turns its rotor
 * on a separate frame counter. CopterBot leaves patrol to drop when it sees the hero below and
 * ahead and its cool-down is over. It throws one diagonal shuriken on frame 0, and AnimationEnd
 * then starts a 15-unit cool-down that CoolAndCount returns to patrol. CopterDork shares the
 * patrol, rotor and countdowns but never looks or drops.
 */
#include "game/actors/monsters/CopterBot.h"

#include "game/actors/blocks/BlockSupport.h"
#include "game/actors/monsters/EnemyKit.h"
#include "game/actors/projectiles/Shuriken.h"

CopterBot::CopterBot() {
    OBJ_REGISTER();
}

CopterBot::CopterBot(float x, float y) : Monster(x, y, 7, 0), home{x, y} {
    OBJ_REGISTER();
    LoadSprites();
    box.w = 14.0f;
    box.h = 16.0f;
    sprSizeX = 16;
    health = 1;
    damageY = 3.0f;
    MaxFrames = 1;
    dir = 1;
    spiky = true;
    flipOnDir = true;
    ignoreGround = true;
    solid = false;
    RenderOffsetY = 4;
    jumpspeed = 0.0f;
    fallSpeed = 0.0f;
    ForceChangeDir = true;
    MonsterCollision = false;
}

void CopterBot::LoadSprites() {
    sprite = blocks::LevelSprite(kSheet);
    fx = blocks::LevelSprite(kRotor);
    masterchangedirDelay = 5.0f;
    todo = kPatrol;
    solid = false;
}

void CopterBot::Render() {
    // The body and the rotor are drawn at the same screen point. The rotor clip takes its column
    // from rotorFrame and its row from the body's sprY.
    sprite.SetFlip(dir != 0 && flipOnDir ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
    sprite.SetClip(sprX * sprSizeX, sprY * sprSizeY, sprSizeX, sprSizeY);
    fx.SetClip(rotorFrame * sprSizeX, sprY * sprSizeY, sprSizeX, sprSizeY);
    const int32_t x = blocks::ScreenX(box.x - 1.0f);
    const int32_t y = blocks::ScreenY(box.y - static_cast<float>(RenderOffsetY));
    sprite.Render(x, y, 0.0);
    fx.Render(x, y, 0.0);
}

void CopterBot::Damaged(GameObject*, int32_t amount) {
    if (amount != kDashBlow)
        health -= amount;
}

void CopterBot::AnimationEnd() {
    if (todo != kDrop)
        return;
    sprY = 0;
    MaxFrames = 1;
    sprX = 0;
    SprMaxDelay = SprDelay = 1.5f;
    checkDelay = kCoolDown;
    todo = kCooling;
}

void CopterBot::SpinRotor(float dt) {
    // The rotor steps one of 4 frames per unit of time. With dt 0.25 it advances every fourth
    // update.
    if (rotorTimer <= 0.0f) {
        rotorFrame = (rotorFrame + 1) % 4;
        rotorTimer = 1.0f;
    }
    rotorTimer -= dt;
}

void CopterBot::Patrol(float* sx) {
    const float d = box.x - home.x;
    // It turns only once it is 65 px or more from home, and only when it is still heading away.
    // For example, 70 px left of home with dir 1 (leftward) switches to dir 0.
    if (d >= kPatrolReach || d <= -kPatrolReach) {
        const int32_t whole = tarn::TruncateToInt(d);
        if (whole < 0 && dir == 1)
            dir = 0;
        else if (whole > 0 && dir == 0)
            dir = 1;
    }
    *sx = dir == 1 ? -kPatrolSpeed : kPatrolSpeed;
}

void CopterBot::CoolAndCount(float dt) {
    if (todo == kCooling) {
        // Cooling ends once checkDelay, set to kCoolDown by AnimationEnd, has run down.
        if (checkDelay <= 0.0f)
            todo = kPatrol;
        oldX = 0.0f;
    }
    changedirDelay -= dt;
    checkDelay -= dt;
}

bool CopterBot::SeesHero() const {
    const GameObject* hero = GameWide().currentPlayer;
    // A cheap 100 px centre check comes first. ConeAngle then needs the hero's nearest point
    // within 80 px (6400 squared).
    if (!hero || enemykit::CentreDistance(box, hero->box) > kSightCentreReach)
        return false;
    const bool left = dir == 1;
    // The eye is 16 px below the top and moves with the facing.
    const GenericPoint<float> eye{left ? box.x + 16.0f : box.x, box.y + 16.0f};
    const std::optional<float> angle = enemykit::ConeAngle(eye, hero->box, kSightReachSquared);
    if (!angle)
        return false;
    const float from = left ? kSightLeftFrom : kSightRightFrom;
    const float to = left ? kSightLeftTo : kSightRightTo;
    // With y growing downwards the bands are roughly 42° to 47° (down-right) and 132° to 137°
    // (down-left). They straddle the diagonal the pellet flies along.
    return *angle >= from && *angle <= to;
}

void CopterBot::MyBehavior(float dt, float* sx, float* sy) {
    *sx = 0.0f;
    *sy = 0.0f;
    SpinRotor(dt);
    if (todo == kPatrol) {
        sprY = 0;
        MaxFrames = 1;
        // It waits for both sight and a spent checkDelay, so a new drop cannot start during the
        // cool-down.
        if (SeesHero() && checkDelay <= 0.0f) {
            todo = kDrop;
            sprY = 1;
            sprX = 0;
            MaxFrames = 2;
            Attacked = false;
            SprMaxDelay = SprDelay = 1.5f;
        }
        // Patrol still runs on the update that starts the drop, so the copter moves that one step.
        Patrol(sx);
    }
    if (todo == kDrop) {
        // One throw per drop: Attacked is cleared only when a drop starts.
        if (sprX == 0 && !Attacked) {
            Attacked = true;
            // The pellet's velocity (±8, 8) points down along the same diagonal as the sight band.
            const float vx = dir == 1 ? -8.0f : 8.0f;
            if (PoolManager* pools = blocks::Pools())
                pools->Create<Shuriken>(Shuriken(box.x, box.y + 13.0f, {vx, 8.0f}, this, -1, false));
        }
        oldX = 0.0f;
    }
    CoolAndCount(dt);
}

void CopterBot::Die(GameObject*) {
    // The fragment row comes from DeadRow, 3 for the bot and 5 for the dork.
    enemykit::DeathHalves(box.x - 2.0f, box.y - 4.0f, DeadRow(), false);
    enemykit::SmallExplosion(box.x + 4.0f, box.y + 4.0f);
    todo = kPatrol;
    sprY = 0;
}

CopterDork::CopterDork() {
    OBJ_REGISTER();
}

CopterDork::CopterDork(float x, float y) : CopterBot(x, y) {
    OBJ_REGISTER();
    LoadSprites();
}

void CopterDork::LoadSprites() {
    sprite = blocks::LevelSprite(kSheet);
    fx = blocks::LevelSprite(kRotor);
    masterchangedirDelay = 5.0f;
    todo = kPatrol;
    solid = false;
}

void CopterDork::MyBehavior(float dt, float* sx, float* sy) {
    *sx = 0.0f;
    *sy = 0.0f;
    SpinRotor(dt);
    if (todo == kPatrol) {
        sprY = 0;
        MaxFrames = 1;
        Patrol(sx);
    }
    CoolAndCount(dt);
}
