#include "game/actors/monsters/HeavyRanged.h"

#include "game/actors/blocks/BlockSupport.h"
#include "game/actors/monsters/RobotSupport.h"
#include "objects/effects/HalfDead.h"
#include "script/runtime/LuaCaller.h"

namespace {
constexpr int32_t kFlinchRow = 1;
constexpr int32_t kWindUpRow = 2;
constexpr int32_t kAimRow = 3;
constexpr int32_t kFiringRow = 4;
// Fire stops once the count of frame-0 returns passes this value, which yields three stars.
constexpr int32_t kBurst = 3;
// AttackDelay after starting a wind-up. After a combo it is instead pinned to 10 for every update
// while justCombed holds.
constexpr float kRestAfterWindUp = 25.0f;
constexpr float kRestAfterCombo = 10.0f;
}  // namespace

HeavyRanged::HeavyRanged() {
    OBJ_REGISTER();
}

HeavyRanged::HeavyRanged(float x, float y) : Monster(x, y, 4, kHeavyRow) {
    OBJ_REGISTER();
}

HeavyRanged HeavyRanged::ForMap(float x, float y) {
    // The plain constructor loads no sprites or size, so map robots are made here.
    HeavyRanged robot(x, y);
    robot.LoadSprites();
    robot.chanceDirOnAttack = true;
    return robot;
}

void HeavyRanged::LoadSprites() {
    health = 5;
    sprite = blocks::LevelSprite(kSheet);
    box.w = 32.0f;
    box.h = 22.0f;
    sprSizeX = 32;
    todo = kStand;
    // Each call lowers the box 8 px more, so it runs once per robot.
    box.y += 8.0f;
    hitSoundCooldown = 0.0f;
    BlinkOnDamage = false;
    RenderOffsetY = 9;
}

void HeavyRanged::Damaged(GameObject*, int32_t amount) {
    Attacking = false;
    // Outside a combo a hit only flinches it and withdraws the combo offer. The hit sound plays at
    // most once per 8 units.
    if (!blocks::ComboRunning()) {
        if (hitSoundCooldown <= 0.0f) {
            hitSoundCooldown = kHitSoundCooldown;
            blocks::PlayEffect(kHitSound);
        }
        sprY = kFlinchRow;
        sprX = 0;
        MaxFrames = 3;
        todo = kFlinch;
        SprDelay = SprMaxDelay = 1.5f;
        canCombo = false;
    } else if (amount != kDashBlow) {
        health -= amount;
    }
}

void HeavyRanged::OfferCombo() {
    const GameObject* hero = robots::Hero();
    // The offer stands only within 44 px, centre to centre.
    if (hero && robots::CentreDistance(box, hero->box) <= kComboReach) {
        canCombo = true;
        blocks::PlayEffect(kComboSound);
    }
}

void HeavyRanged::PrepareAttackIdle() {
    // Does nothing if an offer already stands, so the offer sound is not repeated.
    if (!canCombo)
        OfferCombo();
}

void HeavyRanged::Attack() {
    Attacking = true;
    Attacked = false;
    sprY = kAimRow;
    sprX = 0;
    MaxFrames = 4;
    SprDelay = SprMaxDelay = 2.5f;
    todo = kFire;
    shotCount = 0;
}

void HeavyRanged::Fire() {
    // Once the aim row reaches frame 3 it switches to the 2-frame firing row. Attacked is set
    // there so that the same call counts that frame 0.
    if (sprY == kAimRow && sprX == 3) {
        sprY = kFiringRow;
        sprX = 0;
        canCombo = false;
        MaxFrames = 2;
        Attacked = true;
        SprDelay = SprMaxDelay = 0.9f;
    }
    if (sprY != kFiringRow)
        return;
    // Count trace: entering makes the count 1, and then each frame 1 throws a star and each return
    // to frame 0 adds 1. Star 3 is followed by a count of 4, which is above kBurst and ends the
    // burst.
    if (sprX == 1 && !Attacked) {
        Attacked = true;
        // A star thrown left starts at the left edge; one thrown right starts 22 px in.
        robots::ThrowStar(*this, {dir == 1 ? box.x : box.x + 22.0f, box.y + 4.0f},
                          dir == 1 ? -robots::kStarSpeed : robots::kStarSpeed);
    } else if (sprX == 0 && Attacked) {
        shotCount += 1;
        Attacked = false;
        if (shotCount > kBurst) {
            SprDelay = SprMaxDelay = 1.5f;
            todo = kStand;
            MaxFrames = 0;
            sprX = 0;
            sprY = 0;
        }
    }
}

void HeavyRanged::MyBehavior(float dt, float*, float*) {
    const GameObject* hero = robots::Hero();
    hitSoundCooldown -= dt;
    if (justCombed)
        AttackDelay = kRestAfterCombo;
    switch (todo) {
        case kStand:
            // Wind-up starts only when the reload is spent. The combo is offered only when
            // deadMobRow equals kHeavyRow.
            if (AttackDelay <= 0.0f) {
                todo = kWindUp;
                if (deadMobRow == kHeavyRow)
                    OfferCombo();
                sprY = kWindUpRow;
                AttackDelay = kRestAfterWindUp;
                sprX = 0;
                MaxFrames = 3;
                SprDelay = SprMaxDelay = 1.5f;
            }
            if (hero)
                dir = box.x > hero->box.x ? 1 : 0;
            break;
        case kFire:
            Fire();
            break;
        case kFlinch:
            // The flinch ends on its frame 2 and returns to standing.
            if (sprX == 2) {
                todo = kStand;
                MaxFrames = 0;
                sprX = 0;
                sprY = 0;
            }
            break;
        default:
            break;
    }
}

void HeavyRanged::Die(GameObject*) {
    GameWideState& game = GameWide();
    if (PoolManager* pools = blocks::Pools()) {
        // The robot targeted by a combo bursts apart faster and farther than one killed otherwise.
        const GenericPoint<float> v = game.comboStatus.target == this ? GenericPoint<float>{-5.0f, -4.0f}
                                                                      : GenericPoint<float>{1.5f, -3.0f};
        const float x = box.x;
        const float y = box.y;
        pools->Create<HalfDead>(HalfDead(x, y, v, 0, 1, true, false, 0));
        pools->Create<HalfDead>(HalfDead(x, y, {-v.x, v.y}, 0, 0, true, false, 0));
        // A third piece, column 2, follows at half the speed.
        pools->Create<HalfDead>(HalfDead(x, y, {v.x / 2.0f, v.y / 2.0f}, 0, 2, true, false, 0));
    }
    CallLuaGlobal(kDeathCall);
    game.wallTrigger = kWallEvent;
}
