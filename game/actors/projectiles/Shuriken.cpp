/*
 * A thrown star whose kind is chosen from its thrower: MoleNinja's boomerang star, the current
 * player's small star, or a pellet for anyone else. Each update moves it, easing a boomerang
 * through its turn point, and ends it off camera. It then hands each overlapping creature from a
 * copied pool to HeroStarHit or EnemyStarHit until one reports it spent, and finally tests blocks.
 * Stars hit with a 6-pixel circle, pellets with their box.
 */
#include "game/actors/projectiles/Shuriken.h"

#include <algorithm>
#include <cmath>

#include "game/actors/bosses/Boss.h"
#include "game/actors/heroes/GenericPlayer.h"
#include "game/actors/monsters/Monster.h"
#include "game/actors/blocks/BlockSupport.h"
#include "game/actors/blocks/PlataformBlock.h"
#include "objects/LuaObject.h"
#include "objects/ObjectSound.h"
#include "objects/collision/RectGeometry.h"
#include "objects/effects/Particle.h"

namespace {

bool IsClass(const GameObject* object, const char* name) {
    return object && TypeRegistry::GetInstance().NameOf(object->typeNumber) == name;
}

void PlayAt(GameObject* object, const char* sound) {
    PlaySoundAtObject(object, sound, 100.0f, 1.0f, {});
}

}  // namespace

Shuriken::Shuriken() {
    OBJ_REGISTER();
}

Shuriken::Shuriken(float x, float y, GenericPoint<float> speed, GameObject* thrower, int32_t turnX,
                   bool explodesOnBlocks)
    : thrower(thrower), explodesOnBlocks(explodesOnBlocks), turnX(turnX) {
    OBJ_REGISTER();
    box = {x, y, 16.0f, 16.0f};
    origin = {x, y};
    this->speed = speed;
    launchSpeed = speed;
    dieOffScreen = true;
    dead = false;
    solid = false;
    // The thrower is matched by registered class name, so only that exact class gets the boomerang
    // look; a null thrower falls through to the pellet.
    if (IsClass(thrower, kBoomerangThrower)) {
        sprite = blocks::LevelSprite(kBossStar, 3, 2.0f);
    } else if (thrower && thrower == GameWide().currentPlayer) {
        sprite = blocks::LevelSprite(kHeroStar, 3, 0.8f);
        box.w = 12.0f;
        box.h = 12.0f;
    } else {
        PlayAt(this, kPelletSound);
        sprite = blocks::LevelSprite(kPellet, 2, 1.0f);
        box.w = 5.0f;
        box.h = 5.0f;
        box.y += 8.0f;
        pellet = true;
    }
}

bool Shuriken::CircleHits(const GameObject* object) const {
    // Example: a star at (0, 0) has its centre at (6, 6). Against a box spanning x 10..20 and y
    // 0..10, the nearest point is (10, 6), and 4² + 0² = 16 ≤ 36, so it is a hit.
    const int32_t cx = tarn::TruncateToInt(box.x + kHitRadius);
    const int32_t cy = tarn::TruncateToInt(box.y + kHitRadius);
    const float nearX = std::clamp(box.x + kHitRadius, object->box.x, object->box.x + object->box.w);
    const float nearY = std::clamp(box.y + kHitRadius, object->box.y, object->box.y + object->box.h);
    const int32_t dx = tarn::TruncateToInt(nearX) - cx;
    const int32_t dy = tarn::TruncateToInt(nearY) - cy;
    return kHitRadius * kHitRadius >= static_cast<float>(dx * dx + dy * dy);
}

bool Shuriken::Hits(const GameObject* object) const {
    return pellet ? RectsOverlap(box, object->box) : CircleHits(object);
}

void Shuriken::Explode(GenericPoint<float> velocity, bool boom) {
    SpawnAnimatedParticle(tarn::TruncateToInt(box.x), tarn::TruncateToInt(box.y), velocity.x, velocity.y, 6, 1.0f, 0,
                          kExplosion);
    dead = true;
    if (boom)
        PlayAt(this, kBoomSound);
}

void Shuriken::Update(float dt) {
    GameWideState& game = GameWide();
    if (game.comboState != 0)
        return;
    sprite.Update(dt);
    // A boss's star goes with its boss. A star no one threw is no boss's:
    // taking "no main boss" for its thrower's being gone would end a
    // script's ownerless star at its first update wherever no main boss
    // is set, before it was ever drawn.
    if (thrower && thrower == game.mainBoss && thrower->IsDead())
        dead = true;
    if (turnX != -1) {
        const float distance = std::fabs(box.x - static_cast<float>(turnX));
        if (distance <= 32.0f) {
            // Slower and slower towards the turn point, then back.
            speed.x = distance * 0.03125f * launchSpeed.x;
            if (std::fabs(speed.x) <= 0.5f && !turned) {
                turned = true;
                launchSpeed.x = -launchSpeed.x;
            }
        } else if (turned) {
            turnX = -1;
            speed.x = launchSpeed.x;
        }
    }
    box.x += speed.x * dt;
    box.y += speed.y * dt;
    circle = Circle(box.x + kHitRadius, box.y + kHitRadius, kHitRadius);

    const bool heroStar = thrower && thrower == game.currentPlayer;
    if (!RectsOverlap(box, blocks::CameraRect())) {
        // The hero's star ends as soon as its box leaves the camera; other stars get
        // kOffCameraTime in all, summed over every stretch off camera since nothing resets it.
        if (heroStar) {
            dead = true;
        } else {
            offCameraTime -= dt;
            if (offCameraTime <= 0.0f)
                dead = true;
        }
        return;
    }
    PoolManager* pools = blocks::Pools();
    if (!pools)
        return;
    // Copied: what the star hits may add objects to the pools.
    const ObjectList listed = pools->GetObjects(game.creaturePoolId);
    const std::vector<GameObject*> creatures(listed.objects, listed.objects + listed.count);
    for (GameObject* creature : creatures) {
        if (creature == this || !creature || creature->IsDead() || !Hits(creature))
            continue;
        if (heroStar ? HeroStarHit(creature) : EnemyStarHit(creature))
            return;
    }
    // Pellets, and stars without explodesOnBlocks, pass through the level's blocks.
    if (explodesOnBlocks && !pellet && BlockHit())
        return;
}

bool Shuriken::HeroStarHit(GameObject* creature) {
    if (creature == thrower)
        return false;
    // The slash is the star's box grown by 4 pixels on each side, 20 × 20 for the 12 × 12 star,
    // and it is set before any immunity check.
    if (auto* hero = dynamic_cast<GenericPlayer*>(thrower))
        hero->SetSlash({box.x - 4.0f, box.y - 4.0f, box.w + 8.0f, box.h + 8.0f});
    auto* monster = dynamic_cast<Monster*>(creature);
    auto* boss = dynamic_cast<Boss*>(creature);
    if ((monster && !monster->canBeDamaged) || IsClass(creature, "BlastBomb"))
        return false;
    creature->NotifyDamage(thrower, 1);
    // Another star has just taken the hero's hit, which cuts it unless it is a boomerang; the
    // hero's star flies on.
    if (creature->Is(TypeId<Shuriken>()) && !boss && !monster)
        return false;
    // Damage was dealt, but a boss with negative dmg or a LuaObject does not stop the star.
    if ((boss && boss->dmg < 0) || creature->Is(TypeId<LuaObject>()))
        return false;
    // The debris keeps a fifth of the star's speed; an immune monster gets no boom sound.
    Explode({speed.x * 0.2f, speed.y * 0.2f}, !(monster && monster->immune));
    return true;
}

bool Shuriken::EnemyStarHit(GameObject* creature) {
    // Only the boomerang's own boss catches it, and only after the turn; before that it passes
    // through its thrower.
    if (creature == thrower && dynamic_cast<Boss*>(creature) && turned) {
        // The boss catches its boomerang.
        creature->NotifyCollision(this);
        dead = true;
        return true;
    }
    // The star flies on after hurting the hero, since this path never reports it spent.
    if (creature->Is(TypeId<GenericPlayer>()))
        creature->NotifyDamage(this, dynamic_cast<Boss*>(thrower) ? 4 : 2);
    return false;
}

bool Shuriken::BlockHit() {
    PoolManager* pools = blocks::Pools();
    // pools is not checked here because Update has already returned when it is null.
    const ObjectList blocksList = pools->GetObjects(GameWide().collisionPoolId);
    for (int32_t i = 0; i < blocksList.count; ++i) {
        GameObject* block = blocksList.objects[i];
        if (!block || block == this || block == thrower || block->IsDead() || block->Is(TypeId<PlataformBlock>()) ||
            !CircleHits(block))
            continue;
        Explode({0.0f, 0.0f}, true);
        return true;
    }
    return false;
}

void Shuriken::Render() {
    // The pellet's picture is drawn 1 pixel up and left of its 5 × 5 box.
    const int32_t shift = pellet ? -1 : 0;
    sprite.Render(blocks::ScreenX(box.x) + shift, blocks::ScreenY(box.y) + shift, 0.0);
}

void Shuriken::NotifyDamage(GameObject* source, int32_t) {
    GameObject* hero = GameWide().currentPlayer;
    if (!source || source != hero || thrower == hero || IsClass(thrower, kBoomerangThrower))
        return;
    blocks::PlayEffect(kCutSound);
    // The two halves leave at 80% of the star's horizontal speed, one upwards and one downwards at
    // 3.
    speed.x *= 0.8f;
    const int32_t x = tarn::TruncateToInt(box.x);
    const int32_t y = tarn::TruncateToInt(box.y);
    SpawnAnimatedParticle(x, y, speed.x, -3.0f, 2, 1.0f, 2, kCutHalves);
    SpawnAnimatedParticle(x, y, speed.x, 3.0f, 2, 1.0f, 2, kCutHalves);
    dead = true;
}
