#include "game/actors/monsters/Succinator.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "game/actors/heroes/GenericPlayer.h"
#include "game/actors/blocks/BlockSupport.h"
#include "game/actors/monsters/EnemyKit.h"

namespace {

constexpr float kPi = 3.14159265f;

float Radians(float degrees) {
    return degrees * kPi / 180.0f;
}

}  // namespace

Succinator::Succinator() {
    OBJ_REGISTER();
}

// The breath effect's frame row picks the look, row 1 for a blowing mouth and row 0 for a sucking
// one. dir 1 means facing left, the same test WindOn uses.
Succinator::Succinator(float x, float y, bool facingLeft, bool spits, int32_t classNumber)
    : Monster(x, y, classNumber, 0), spits(spits) {
    OBJ_REGISTER();
    LoadSprites();
    box.w = 28.0f;
    sprSizeX = 32;
    health = 6;
    damageY = 3.0f;
    MaxFrames = 5;
    spiky = false;
    fxAsSheet = false;
    flipOnDir = true;
    CanJump = false;
    walking = false;
    fx = blocks::LevelSprite(kBreath, 10, 1.0f);
    fx.SetGrid(32, 32);
    fx.SetFrame(0, spits ? 1 : 0);
    if (facingLeft) {
        RenderOffsetX = 6;
        box.x -= 2.0f;
    } else {
        RenderOffsetX = 2;
        fxsprY = 0;
        box.x += 2.0f;
    }
    dir = facingLeft ? 1 : 0;
    RenderOffsetY = 11;
    sprY = 0;
    // The net box is 24 wide (28 less 4). Facing left, x moves by 0 (−2 then +2). Facing right, it
    // moves by +4.
    box.h -= 4.0f;
    box.w -= 4.0f;
    box.x += 2.0f;
    fxOffsetX[0] = -38.0f;
    fxOffsetX[1] = 38.0f;
}

void Succinator::LoadSprites() {
    sprite = blocks::LevelSprite(kSheet);
    masterchangedirDelay = 9.0f;
    todo = kIdle;
    solid = true;
}

// Measures from an eye 2 px above the mouth's centre and 8 px to its side: right of the centre
// when facing left, left of it when facing right. If ConeAngle gives no angle, there is no wind.
float Succinator::WindOn(const GenericRect<float>& mouth, int32_t dir, bool spits, const GenericRect<float>& hero) {
    const bool left = dir == 1;
    const GenericPoint<float> centre = enemykit::Centre(mouth);
    const GenericPoint<float> eye{left ? centre.x + 8.0f : centre.x - 8.0f, centre.y - 2.0f};
    const std::optional<float> angle = enemykit::ConeAngle(eye, hero, kWindReachSquared);
    if (!angle)
        return 0.0f;
    // Facing left, the cone is 169° to 191° inclusive. Facing right, it wraps through 0 and is
    // above 349° or below 11°.
    const bool inside = left ? *angle >= Radians(180.0f - kConeHalf) && *angle <= Radians(180.0f + kConeHalf)
                             : *angle > Radians(360.0f - kConeHalf) || *angle < Radians(kConeHalf);
    if (!inside)
        return 0.0f;
    const GenericPoint<float> target = enemykit::Centre(hero);
    const float d = std::hypot(target.x - eye.x, target.y - eye.y);
    // The force falls with distance d and is held between 0.3 and 1.2. At d = 0, e − 1 ≈ 1.72 is
    // clamped to 1.2. At d = 70, e^0.75 − 1 ≈ 1.12. At d = 140 or beyond, it gives 0.3.
    const float force = std::clamp(std::exp(1.0f - (d / 140.0f) * (d / 140.0f)) - 1.0f, kLeastForce, kMostForce);
    // The sign follows the facing and is flipped for a spitter. A left-facing sucking mouth at d =
    // 70 returns about +4.47.
    float push = dir != 0 ? kWindPush : -kWindPush;
    if (spits)
        push = -push;
    return force * push;
}

void Succinator::MyBehavior(float dt, float* sx, float*) {
    *sx = 0.0f;
    fx.Update(dt);
    // The breath is drawn only in the open, blowing branch below; every other state hides it.
    canRenderFx = false;
    GameObject* hero = GameWide().currentPlayer;
    if (todo == kOpening) {
        if (checkDelay <= 0.0f) {
            sprY = 2;
            sprX = 0;
            MaxFrames = 3;
            SprMaxDelay = SprDelay = 1.7f;
            todo = kOpenWide;
            wraps = 0.0f;
        }
    } else if (todo == kIdle && sprY == 0) {
        sprX = 0;
        if (hero && enemykit::CentreDistance(box, hero->box) <= kWakeReach && checkDelay <= 0.0f) {
            todo = kOpening;
            // This 5 holds the opening row until it counts down. Then the kOpening branch above
            // switches to the open-wide row.
            checkDelay = 5.0f;
            sprY = 1;
            MaxFrames = 2;
            wraps = 0.0f;
            SprMaxDelay = SprDelay = 1.0f;
        }
    } else if (todo == kIdle) {
        canRenderFx = true;
        GenericPlayer* player = GetCurrentPlayer();
        if (player) {
            const float wind = WindOn(box, dir, spits, player->box);
            if (wind != 0.0f)
                player->SetWind(wind);
        }
    } else {
        spiky = false;
    }
    checkDelay -= dt;
}

void Succinator::AnimationEnd() {
    // wraps drops before the switch acts. A state that sets wraps to 0 leaves on its next row end,
    // and the 20 of kBlowWraps closes the mouth on the 20th end of the blowing row.
    wraps -= 1.0f;
    switch (todo) {
    case kIdle:
        if (sprY == 3 && wraps <= 0.0f) {
            sprY = 4;
            MaxFrames = 3;
            wraps = 0.0f;
            todo = kClosing;
            sprX = 0;
        }
        break;
    case kOpenWide:
        if (wraps <= 0.0f) {
            SprMaxDelay = SprDelay = 0.8f;
            sprY = 3;
            MaxFrames = 2;
            wraps = kBlowWraps;
            todo = kIdle;
            sprX = 0;
        }
        break;
    case kOpening:
        // Going back to frame 1 on every end keeps the opening row looping until checkDelay runs
        // out in MyBehavior.
        SprMaxDelay = SprDelay = 1.7f;
        sprX = 1;
        break;
    case kClosing:
        if (wraps <= 0.0f) {
            sprY = 5;
            MaxFrames = 2;
            wraps = 0.0f;
            todo = kResting;
            checkDelay = 15.0f;
            SprMaxDelay = SprDelay = 1.0f;
            sprX = 0;
        }
        break;
    case kResting:
        // After resting, these 10 units must pass before the hero can wake it again.
        checkDelay = 10.0f;
        SprMaxDelay = SprDelay = 1.7f;
        sprY = 0;
        MaxFrames = 1;
        todo = kIdle;
        sprX = 0;
        break;
    default:
        break;
    }
}

// It never turns. While idle it only restarts the turn countdown.
void Succinator::ChangeDir(GenericRect<float>) {
    if (todo == kIdle)
        changedirDelay = masterchangedirDelay;
}

// Dash blows leave its health untouched.
void Succinator::Damaged(GameObject*, int32_t amount) {
    if (amount != kDashBlow)
        health -= amount;
}

void Succinator::Die(GameObject*) {
    enemykit::DeathHalves(box.x - 2.0f, box.y - 4.0f, 9, true);
    enemykit::SmallExplosion(box.x + 4.0f, box.y + 4.0f);
}
