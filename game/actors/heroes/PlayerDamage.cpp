// Hits the hero takes and gives: damage and healing, the crush test, the
// sword, and the death effect.
#include <algorithm>

#include "engine/input/InputManager.h"
#include "game/actors/bosses/Boss.h"
#include "game/actors/monsters/Monster.h"
#include "game/actors/heroes/Player.h"
#include "game/actors/heroes/PlayerContacts.h"
#include "game/world/GameWideState.h"
#include "objects/LuaObject.h"
#include "objects/collision/RectGeometry.h"
#include "objects/effects/Particle.h"
#include "objects/pool/StateObjects.h"

namespace {
// Combo states from 13 up are the scripted ones in which every hit lands.
constexpr int32_t kScriptedCombo = 13;
constexpr int32_t kRisingCombo = 12;
constexpr int32_t kHealing = 10;
// Heal amounts from -1 to -98 restore that many points. -99 or less is a gift: full health on
// difficulty 0, otherwise one life up to 9.
constexpr int32_t kLifeGift = -99;
constexpr int32_t kMaxLives = 9;
constexpr int32_t kWallDepth = 3;
}  // namespace

// The checks run in order and each may end the call. Scripted states take every hit; state 12
// ignores all; negative amounts queue a heal or a life; nothing hurts without a main boss; a dead
// source other than the hero is ignored; a shot is turned back; freezing, a dash and blinking
// guard next. Last comes the blow and its knock-back.
void Player::NotifyDamage(GameObject* source, int32_t amount) {
    GameWideState& game = GameWide();
    const bool wasDead = IsDead();
    if (game.comboState >= kScriptedCombo) {
        health -= amount;
        hurtFlag = true;
        hurtSinceCheck = true;
        PlayFlatSound(kHurtSound);
        if (health <= 0) {
            game.comboState = 0;
            if (!wasDead)
                DeathEffect(kRiderDeathImage);
        }
        return;
    }
    if (game.comboState == kRisingCombo)
        return;
    if (amount < 0) {
        if (amount > kLifeGift)
            pendingHeal = -amount;
        else if (game.difficulty == 0)
            pendingHeal = kMaxHealth;
        else if (game.lives < kMaxLives)
            game.lives += 1;
        return;
    }
    if (!game.mainBoss)
        return;
    if (source && source != this && source->IsDead())
        return;
    const bool facingRight = lookDir == 0;
    // A swinging hero sends back a shot that may hurt him if it was not fired by the main boss and
    // came from the side he faces.
    if (source && attacking && playercontacts::IsProjectile(source) &&
        playercontacts::ProjectileCanDamage(source, this) &&
        playercontacts::ProjectileOwner(source) != game.mainBoss &&
        (facingRight ? source->box.x >= box.x : source->box.x <= box.x)) {
        source->NotifyDamage(this, 1);
        return;
    }
    if (freezee)
        return;
    const bool wasDashing = onDash;
    // Dashing under a low ceiling, only the hero's own hits (crush, ice) cost health, unless the
    // main boss is super spiky; all other hits are dropped. With room to stand and no blinking
    // running, the dash ends and the hit goes on as usual.
    if (onDash) {
        auto* boss = dynamic_cast<Boss*>(source);
        const bool spikyBoss = boss && source == game.mainBoss && boss->superSpiky;
        const bool standingRoom = StandingRoomFree(nearSolids, box.x, box.w);
        if (!spikyBoss && !standingRoom) {
            if (source == this) {
                if (!immune)
                    health -= amount;
                hurtFlag = true;
                hurtSinceCheck = true;
            }
            if (health <= 0 && !wasDead)
                DeathEffect(Rules().deathImage);
            return;
        }
        if (hurtTimer <= 0.0f) {
            if (!standingRoom)
                return;
            EndDash();
        }
    }
    // While blinking, hits up to kHeavyHit are shrugged off. Heavier ones go through.
    if (hurtTimer > 0.0f && amount <= kHeavyHit) {
        if (health <= 0 && !wasDead)
            DeathEffect(Rules().deathImage);
        return;
    }
    auto* monster = dynamic_cast<Monster*>(source);
    // The hero's own crush damage is a plain hit: a dash blow returned to
    // the hero itself would come back for ever.
    const bool plainHit = !source || source == this || playercontacts::IsProjectile(source);
    // A monster of the heavy row gets a zero-damage notice and pushes the hero back, but costs him
    // no health.
    if (!plainHit && monster && monster->deadMobRow == Monster::kHeavyRow) {
        monster->NotifyDamage(this, 0);
        KnockBack(wasDashing, amount);
    } else if (!plainHit && wasDashing) {
        // A dash into a creature hits it for kDashBlow, stops the slide and gives 1 unit of
        // blinking-free safety with a soft knock-back.
        source->NotifyDamage(this, kDashBlow);
        iceSpeed = 0.0f;
        hurtTimer = 1.0f;
        KnockBack(true, amount);
    } else {
        StartBlinking();
        if (!immune) {
            health -= amount;
            hurtFlag = true;
            hurtSinceCheck = true;
        }
        KnockBack(false, amount);
    }
    // The death effect plays only on the hit that takes health to 0 from alive.
    if (health <= 0 && !wasDead)
        DeathEffect(Rules().deathImage);
}

void Player::StartBlinking() {
    visible = true;
    // blinkTime comes from hurtTimer as it was before the extension. At hurtTimer 0 it is -1, so
    // Blinking toggles on its next call.
    blinkTime = hurtTimer / 12.0f - 1.0f;
    hurtTimer += kHurtTime;
}

// Pops the hero upward and pushes him away from the side he faces. A soft knock is 3 wide with no
// rumble or sound. A hard one is 8 wide, rumbles min(amount, 8)·100 for hits of 1 to 10 outside
// the demonstration, and plays the hurt sound at most once per 8 units.
void Player::KnockBack(bool soft, int32_t amount) {
    jumpSpeed = -9.0f;
    attacking = false;
    queuedSlashes = 0;
    const float away = lookDir == 0 ? -1.0f : 1.0f;
    softKnock = soft;
    if (soft) {
        knockSpeed = 3.0f * away;
        return;
    }
    knockSpeed = 8.0f * away;
    if (!GameWide().demonstration && amount >= 1 && amount <= 10)
        InputManager::GetInstance().Rumble(1.0f, std::min(amount, 8) * 100);
    if (hurtSoundCooldown <= 0.0f) {
        PlayFlatSound(kHurtSound);
        hurtSoundCooldown = 8.0f;
    }
}

// The remains appear 16 units above the box and fall with a constant 0.03 downward acceleration
// along a line. Nothing happens if no particle could be spawned.
void Player::DeathEffect(const char* image) {
    Particle* remains = SpawnAnimatedParticle(tarn::TruncateToInt(box.x), tarn::TruncateToInt(box.y - 16.0f), 0.0f,
                                              0.0f, 1, 100.0f, 0, image);
    if (!remains)
        return;
    remains->acceleration = {0.0f, 0.03f};
    remains->mode = kParticleLine;
}

// Adds one point per unit of healTime while holding combo state 10, which stops Update's controls
// and AnimationStep. healTime starts at 0, so the first point comes at once. A heal of 3 ends
// after about 2 more units, or sooner at kMaxHealth.
void Player::HealStep(float dt) {
    if (pendingHeal <= 0)
        return;
    GameWideState& game = GameWide();
    game.comboState = kHealing;
    healTime -= dt;
    if (healTime <= 0.0f) {
        health += 1;
        pendingHeal -= 1;
        healTime = 1.0f;
    }
    if (pendingHeal < 1 || health >= kMaxHealth) {
        game.comboState = 0;
        health = std::min(health, kMaxHealth);
        pendingHeal = 0;
        healTime = 0.0f;
    }
}

bool Player::CrushTest() {
    // contacts holds what touched the hero during the last frame's collision. Update clears the
    // count only after this test.
    if (contactCount == 0)
        return false;
    const auto [block, piston, belt] = playercontacts::FindCrushParts(contacts, contactCount);
    // The slots are emptied so an object cannot be counted again in a later test.
    std::fill(std::begin(contacts), std::end(contacts), nullptr);
    // A piston with no block or belt under the hero never crushes him.
    if (piston && !belt && !block)
        return false;
    // A piston whose bottom edge is above the hero's top and whose first data value is 0 crushes
    // him. Returning true makes Update skip the rest of this frame.
    if (piston && piston->box.y + piston->box.h < box.y && piston->data[0] == 0.0f) {
        playercontacts::LogPistonDeath(piston, this);
        // The hit shows the death picture once when it kills.
        NotifyDamage(this, kCrushDamage);
        return true;
    }
    if (block) {
        const int32_t depth = playercontacts::WallDepth(this, block);
        // A solid block 3 or more units into the hero hurts him, but the frame goes on.
        if (depth >= kWallDepth) {
            playercontacts::LogWallDeath();
            NotifyDamage(this, kCrushDamage);
        }
    }
    return false;
}

bool Player::SwordAndContacts() {
    bool placed = false;
    // The slash box is placed once per swing row, on frame 1. On the ground it is 22×19 from 3
    // above the box's top; in the air it is 22×36 from 16 above. Facing right it starts 6 units
    // right of box.x, facing left 19 units left.
    if (attacking && animFrame == 1 && !slashBoxSet) {
        slashBoxSet = true;
        placed = true;
        slash = {lookDir == 0 ? box.x + 6.0f : box.x - 19.0f, onGround ? box.y - 3.0f : box.y - 16.0f, 22.0f,
                 onGround ? 19.0f : 36.0f};
    }
    bool hit = false;
    StateObjects* objects = CurrentObjects();
    if (objects) {
        const ObjectList creatures = objects->poolManager.GetObjects(GameWide().creaturePoolId);
        for (int32_t i = 0; i < creatures.count; ++i) {
            GameObject* creature = creatures.objects[i];
            if (creature == this || creature->IsDead())
                continue;
            if (placed && RectsOverlap(slash, creature->box)) {
                if (creature->Is(kTypeComboable)) {
                    // A comboable creature starts the combo. Returning false makes Update skip
                    // blinking and idle play for this frame.
                    StartCombo(creature);
                    return false;
                }
                auto* monster = dynamic_cast<Monster*>(creature);
                auto* boss = dynamic_cast<Boss*>(creature);
                if ((monster && !monster->immune) || (boss && boss->dmg >= 0))
                    PlayFlatSound(kSwordHitSound);
                creature->NotifyDamage(this, 1);
                // A hit on a script object does not count, so the miss sound still plays.
                if (!creature->Is(TypeId<LuaObject>()))
                    hit = true;
            }
            // Every live creature is touched each frame, whether or not a slash was placed.
            TouchCreature(creature);
        }
    }
    // The miss sound plays only on the frame the box was placed.
    if (placed && !hit)
        PlayFlatSound(kSwordMissSound);
    return true;
}
