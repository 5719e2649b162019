/*
 * Runs a fixed turret that steps its barrel through kAimCount positions and back, waiting kAimTime
 * before each shot and kReloadTime after it. The constructor stores the orientation in sprY and
 * the barrel position in aim, and sprX shows aim as the frame column. ShotFor turns orientation
 * and aim into a pellet start point and velocity taken from kAims.
 */
#include "game/actors/monsters/RotateTurret.h"

#include "game/actors/blocks/BlockSupport.h"
#include "game/actors/monsters/EnemyKit.h"
#include "game/actors/projectiles/Shuriken.h"

namespace {

// Holds, per orientation, the offset from the box centre and the pellet velocity for each barrel
// position. Straight shots move 14 on one axis, and diagonal shots move 7 on both.
struct Aims {
    GenericPoint<float> offset;
    GenericPoint<float> speed[RotateTurret::kAimCount];
};

// By orientation: where the pellet leaves from the centre, and its
// velocity at each barrel position.
const Aims kAims[4] = {
    {{-2.0f, -11.0f}, {{-14.0f, 0.0f}, {-7.0f, 7.0f}, {0.0f, 14.0f}, {7.0f, 7.0f}, {14.0f, 0.0f}}},
    {{0.0f, -9.0f}, {{0.0f, -14.0f}, {-7.0f, -7.0f}, {-14.0f, 0.0f}, {-7.0f, 7.0f}, {0.0f, 14.0f}}},
    {{-2.0f, -8.0f}, {{14.0f, 0.0f}, {7.0f, -7.0f}, {0.0f, -14.0f}, {-7.0f, -7.0f}, {-14.0f, 0.0f}}},
    {{-5.0f, -9.0f}, {{0.0f, 14.0f}, {7.0f, 7.0f}, {14.0f, 0.0f}, {7.0f, -7.0f}, {0.0f, -14.0f}}},
};

}  // namespace

RotateTurret::RotateTurret() {
    OBJ_REGISTER();
}

RotateTurret::RotateTurret(float x, float y, int32_t orientation) : Monster(x, y, 10, 0) {
    OBJ_REGISTER();
    LoadSprites();
    // sprY also serves as the orientation that OnAttack later passes to ShotFor.
    sprY = orientation;
    const bool upright = orientation == 1 || orientation == 3;
    // Orientations 0 and 2 get a 16 by 7 box, and 1 and 3 a 7 by 16 box. Orientation 2 moves the
    // box 8 down and orientation 1 moves it 8 right, each with a matching render offset.
    box = {x, y, upright ? 7.0f : 16.0f, upright ? 16.0f : 7.0f};
    RenderOffsetY = 0;
    RenderOffsetX = 0;
    aim = 0;
    if (orientation == 2) {
        box.y += 8.0f;
        RenderOffsetY = 8;
    } else if (orientation == 1) {
        box.x += 8.0f;
        RenderOffsetX = 8;
    }
}

void RotateTurret::LoadSprites() {
    masterchangedirDelay = 2.0f;
    health = 1;
    todo = kTurn;
    CanJump = false;
    flipOnDir = false;
    ignoreGround = true;
    sprSizeX = 16;
    sprSizeY = 16;
    MaxFrames = 1;
    // The very long delay keeps the frame fixed, and MyBehavior picks the frame through sprX.
    SprMaxDelay = SprDelay = 9999.0f;
    solid = false;
    spiky = true;
    showCB = false;
    dir = 0;
    sprite = blocks::LevelSprite(kSheet);
    ignoreGravity = true;
}

RotateTurret::Shot RotateTurret::ShotFor(int32_t orientation, int32_t aim, GenericPoint<float> centre) {
    // Out-of-range inputs fall back to index 0. Orientation 2, aim 1 and centre (50, 40) give a
    // start of (48, 32) and a velocity of (7, -7).
    const Aims& aims = kAims[orientation >= 0 && orientation < 4 ? orientation : 0];
    const int32_t at = aim >= 0 && aim < kAimCount ? aim : 0;
    return {{centre.x + aims.offset.x, centre.y + aims.offset.y}, aims.speed[at]};
}

void RotateTurret::MyBehavior(float dt, float* sx, float* sy) {
    *sx = 0.0f;
    *sy = 0.0f;
    switch (todo) {
    case kTurn:
        if (AttackDelay <= 0.0f) {
            // dir 0 counts up and dir 1 counts down, bouncing at each end, so the barrel sweeps 0
            // to 4 and back to 0 with each end shown only once.
            aim += dir == 0 ? 1 : -1;
            // The ends are not repeated: 3, 4, 3 and 1, 0, 1.
            if (aim == -1) {
                aim = 1;
                dir = dir == 0 ? 1 : 0;
            } else if (aim == kAimCount) {
                aim = kAimCount - 2;
                dir = dir == 0 ? 1 : 0;
            }
            AttackDelay = kAimTime;
            todo = kAimHeld;
        }
        sprX = aim;
        break;
    case kAimHeld:
        // After kAimTime at the current position it fires, then waits kReloadTime before the next
        // step.
        if (AttackDelay <= 0.0f) {
            OnAttack();
            AttackDelay = kReloadTime;
            todo = kTurn;
            sprX = aim;
        }
        break;
    // kPause only counts checkDelay down. kFiring, set by Attack, has no case of its own and does
    // nothing here.
    case kPause:
        if (checkDelay <= 0.0f)
            todo = kTurn;
        checkDelay -= dt;
        break;
    default:
        break;
    }
}

bool RotateTurret::OnAttack() {
    const Shot shot = ShotFor(sprY, aim, enemykit::Centre(box));
    if (PoolManager* pools = blocks::Pools())
        pools->Create<Shuriken>(Shuriken(shot.from.x, shot.from.y, shot.speed, this, -1, true));
    todo = kTurn;
    return true;
}

void RotateTurret::Attack() {
    todo = kFiring;
    Attacking = true;
    Attacked = false;
    sprX = 0;
    MaxFrames = 4;
}

void RotateTurret::Damaged(GameObject*, int32_t amount) {
    Attacking = false;
    enemykit::PlayFlat(kHitSound);
    // The hit sound plays for every hit, but the dash blow costs no health and makes no explosion.
    if (amount == kDashBlow)
        return;
    const GenericPoint<float> centre = enemykit::Centre(box);
    enemykit::SmallExplosion(centre.x - 4.0f, centre.y - 4.0f);
    health -= amount;
}
