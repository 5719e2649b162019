/*
 * A homing rocket stepped once per update. Steer turns the heading towards the target's centre,
 * Smoke picks the sheet row and leaves a puff every kSmokePeriod, and the box moves along the
 * heading at steering.y. Then the hero is tested, and the collision pool's blocks unless
 * passThrough holds. Every explosion goes through NotifyDamage with no source. The large variant
 * discards Steer's result, so it keeps its launch heading and skips Smoke.
 */
#include "game/actors/projectiles/Missile.h"

#include <cmath>
#include <numbers>

#include "engine/util/Random.h"
#include "game/actors/blocks/BlockSupport.h"
#include "game/actors/blocks/PlataformBlock.h"
#include "game/actors/monsters/Monster.h"
#include "objects/ObjectSound.h"
#include "objects/collision/RectGeometry.h"
#include "objects/effects/Particle.h"

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kSmokePeriod = 5.0f;
constexpr float kFramePeriod = 1.0f;
constexpr int32_t kCell = 16;
constexpr int32_t kLargeCellHeight = 32;
constexpr int32_t kLargeRow = 1;

// The rows of the sheet by eighth of a turn, clockwise from the right.
constexpr int32_t kRows[8] = {2, 3, 4, 5, 6, 7, 0, 1};
// Where the smoke is left, by the same eighths: behind the missile.
constexpr float kSmokeOffsets[8][2] = {{-8.0f, 0.0f}, {-4.0f, -4.0f}, {0.0f, 0.0f}, {4.0f, 0.0f},
                                       {8.0f, 0.0f},  {4.0f, 4.0f},   {0.0f, 8.0f}, {-4.0f, 4.0f}};

// An angle in radians as whole degrees in [0, 360).
int32_t WholeDegrees(float radians) {
    float a = std::fmod(radians, 2.0f * kPi);
    if (a < 0.0f)
        a += 2.0f * kPi;
    return static_cast<int32_t>(a * 180.0f / kPi) % 360;
}

// The eighth of a turn nearest the heading; a heading just short of a full
// turn is the first eighth again.
int32_t Eighth(int32_t degrees) {
    // Each eighth covers 45 degrees centred on its direction. For example, 22 gives (22 + 22.5) /
    // 45 = 0.99, eighth 0; 23 gives eighth 1; 350 gives 8.3, which wraps to 0.
    return static_cast<int32_t>((static_cast<float>(degrees % 361) + 22.5f) / 45.0f) % 8;
}

GenericPoint<float> Centre(const GenericRect<float>& r) {
    return {r.x + r.w * 0.5f, r.y + r.h * 0.5f};
}

}  // namespace

Missile::Missile() {
    OBJ_REGISTER();
}

Missile::Missile(int32_t x, int32_t y, GameObject* launcher, GameObject* target, GenericPoint<float> steering,
                 float heading, float launchDelay, float homingTime, bool passThrough, bool large)
    : launcher(launcher),
      target(target),
      homingTime(homingTime),
      launchDelay(launchDelay),
      steering(steering),
      heading(heading),
      passThrough(passThrough),
      large(large) {
    OBJ_REGISTER();
    box = {static_cast<float>(x), static_cast<float>(y), 8.0f, 8.0f};
    // origin is the top-left corner while IsDead measures from the box centre, so the flight
    // starts about 5.7 away for the 8 × 8 box.
    origin = {box.x, box.y};
    dieOffScreen = false;
    maxDistance = kMaxDistance;
    dead = false;
    solid = false;
    // The large box is 14 × 24, and its row stays fixed because Smoke, the only other place that
    // sets frameRow, is not called for it.
    if (large) {
        sprite = blocks::LevelSprite(kLargeSheet);
        box.w = 14.0f;
        box.h = 24.0f;
        frameRow = kLargeRow;
    } else {
        sprite = blocks::LevelSprite(kSheet);
        blocks::PlayEffect(kLaunchSounds[Random::Int(0, 100) <= 50 ? 0 : 1]);
    }
}

int32_t Missile::RowForDegrees(int32_t degrees) {
    return kRows[Eighth(degrees)];
}

GenericPoint<float> Missile::SmokeOffsetForDegrees(int32_t degrees) {
    const float* offset = kSmokeOffsets[Eighth(degrees)];
    return {offset[0], offset[1]};
}

float Missile::Steer(float dt) {
    const GenericPoint<float> to = Centre(target->box);
    const GenericPoint<float> from = Centre(box);
    const int32_t t = WholeDegrees(std::atan2(to.y - from.y, to.x - from.x));
    const int32_t c = WholeDegrees(heading);
    // Both headings are moved into 1..360 and diff into 1..360, measuring how far the heading lies
    // clockwise past the target. Heading 90 and target 0 give 90 − 360 = −270, then 90, so it
    // turns back towards 0. Heading 0 and target 90 give 270, so it turns forward. Exactly 180
    // turns neither way.
    int32_t diff = (c > 0 ? c : c + 360) - (t > 0 ? t : t + 360);
    if (diff <= 0)
        diff += 360;
    float h = std::fmod(heading * 180.0f / kPi, 360.0f);
    if (h < 0.0f)
        h += 360.0f;
    // Both timers count down on every update, during the delay too, so homing time is measured
    // from launch, not from the end of the delay.
    if (launchDelay <= 0.0f) {
        if (homingTime >= 0.0f) {
            // More than half a turn ahead of the target means the target
            // lies clockwise.
            if (diff > 180)
                h += steering.x * dt;
            else if (diff < 180)
                h -= steering.x * dt;
        } else {
            passThrough = false;
        }
    }
    launchDelay -= dt;
    homingTime -= dt;
    return h;
}

void Missile::Smoke() {
    const int32_t degrees = WholeDegrees(heading);
    frameRow = RowForDegrees(degrees);
    if (smokeTimer > 0.0f)
        return;
    const GenericPoint<float> at = SmokeOffsetForDegrees(degrees);
    SpawnAnimatedParticle(tarn::TruncateToInt(box.x + at.x), tarn::TruncateToInt(box.y + at.y), 0.0f, 0.0f, 3, 1.0f,
                          0, kSmoke);
}

void Missile::Update(float dt) {
    if (blocks::ComboRunning())
        return;
    if (!target || target->IsDead()) {
        dead = true;
        return;
    }
    frameTimer -= dt;
    if (frameTimer <= 0.0f) {
        frameColumn = frameColumn == 0 ? 1 : 0;
        frameTimer = kFramePeriod;
    }
    float h = Steer(dt);
    if (!large) {
        if (h < 0.0f)
            h += 360.0f;
        heading = h * kPi / 180.0f;
        Smoke();
    }
    // Smoke runs before this reset, so it sees the expired timer and leaves one puff per
    // kSmokePeriod; for the large variant the timer only keeps running.
    if (smokeTimer <= 0.0f)
        smokeTimer = kSmokePeriod;
    smokeTimer -= dt;
    box.x += std::cos(heading) * steering.y * dt;
    box.y += std::sin(heading) * steering.y * dt;
    // A hit on the hero has already exploded the missile, so the block test is skipped.
    if (HitsHero())
        return;
    if (!passThrough)
        HitsBlock();
}

bool Missile::HitsHero() {
    GameObject* hero = blocks::CurrentPlayer();
    if (!hero || !RectsOverlap(box, hero->box))
        return false;
    hero->NotifyDamage(this, kHeroDamage);
    NotifyDamage(nullptr, 0);
    return true;
}

bool Missile::HitsBlock() {
    PoolManager* pools = blocks::Pools();
    if (!pools)
        return false;
    const ObjectList listed = pools->GetObjects(GameWide().collisionPoolId);
    for (int32_t i = 0; i < listed.count; ++i) {
        GameObject* block = listed.objects[i];
        // Only the first solid, live block that is not a PlataformBlock and overlaps the box
        // counts.
        if (!block || block == this || !block->solid || block->IsDead() || block->Is(TypeId<PlataformBlock>()) ||
            !RectsOverlap(box, block->box))
            continue;
        NotifyDamage(nullptr, 0);
        return true;
    }
    return false;
}

void Missile::NotifyDamage(GameObject* source, int32_t amount) {
    const bool byHero = source && source == blocks::CurrentPlayer();
    // Only the hero may cut a missile, and only a monster's, once it has
    // left its launcher's hands.
    const bool accepted =
        !source || (byHero && dynamic_cast<Monster*>(launcher) && !(amount > 0 && launchDelay > 0.0f));
    if (accepted) {
        if (byHero)
            blocks::PlayEffect(kCutSound);
        if (large)
            SpawnAnimatedParticle(tarn::TruncateToInt(box.x - 7.0f), tarn::TruncateToInt(box.y), 0.0f, 0.0f, 7, 1.0f,
                                  0, kLargeExplosion);
        else
            SpawnAnimatedParticle(tarn::TruncateToInt(box.x), tarn::TruncateToInt(box.y), 0.0f, 0.0f, 6, 1.0f, 0,
                                  kExplosion);
        dead = true;
    }
    // The boom plays whenever the missile ends up dead, including a call on one that was already
    // dead.
    if (dead)
        PlaySoundAtObject(this, kBoomSound, 100.0f, 1.0f, {});
}

void Missile::Render() {
    if (large) {
        sprite.SetClip(kCell * frameColumn, kLargeCellHeight * frameRow, kCell, kLargeCellHeight);
        sprite.Render(blocks::ScreenX(box.x), blocks::ScreenY(box.y), 0.0);
    } else {
        sprite.SetClip(kCell * frameColumn, kCell * frameRow, kCell, kCell);
        // The 16-pixel cell is drawn 4 pixels up and left so it centres on the 8 × 8 box: (16 − 8)
        // / 2 = 4.
        sprite.Render(blocks::ScreenX(box.x) - 4, blocks::ScreenY(box.y) - 4, 0.0);
    }
}
