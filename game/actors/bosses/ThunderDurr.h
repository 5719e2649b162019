#pragma once
// The floating storm boss. It rises out of the floor, fills its health bar
// and then fights by teleporting: after each teleport it draws a gun volley
// (five bullets sweeping a quarter circle), a ground shock (two waves along
// the floor while it hides above the view) or a decoy trick (it and two
// look-alikes at three spots; a hit on the real one knocks it down,
// stunned and open to a combo, while a touched decoy ends the trick in a
// ring of sixteen bullets).
#include <cstdint>

#include "engine/image/Animation.h"
#include "engine/image/Sprite.h"
#include "engine/math/GenericPoint.h"
#include "engine/math/GenericRect.h"
#include "game/world/RandomBag.h"
#include "game/actors/bosses/Boss.h"

class PoolManager;

class ThunderDurr : public Boss {
public:
    static constexpr const char* kTypeName = "ThunderDurr";
    static constexpr const char* kSheet = "kestrun:aqua/thundeer.png";
    static constexpr const char* kTeleportOutSound = "sound:teleport out.wav";
    static constexpr const char* kTeleportInSound = "sound:teleport in.wav";
    static constexpr const char* kBulletSound = "sound:bullet.wav";
    static constexpr const char* kRingSound = "sound:bullet blast2.wav";
    static constexpr const char* kShockSound = "sound:explosovisky.wav";
    static constexpr const char* kStunSound = "sound:yay4.wav";
    // The states (behaviorId).
    static constexpr int32_t kWaiting = -1;
    static constexpr int32_t kRising = 1;
    static constexpr int32_t kFilling = 2;
    static constexpr int32_t kAttacking = 66;
    static constexpr int32_t kGone = 67;
    // The attack under way (attack).
    static constexpr int32_t kGun = 1;
    static constexpr int32_t kGroundShock = 2;
    static constexpr int32_t kDecoys = 3;
    static constexpr int32_t kStunned = 4;
    static constexpr int32_t kComboed = 5;
    // It wakes for a hero this close and higher than its y + 16.
    static constexpr float kWakeDistance = 96.0f;
    static constexpr int32_t kSpotCount = 3;

    // A pool slot: dead.
    ThunderDurr();
    // Waiting under the floor; (x, y) is the map cell of the boss.
    ThunderDurr(float x, float y);
    ThunderDurr(const ThunderDurr&) = default;
    ThunderDurr& operator=(const ThunderDurr&) = default;
    ~ThunderDurr() override = default;

    void Update(float dt) override;
    void Render() override;
    void NotifyDamage(GameObject* source, int32_t amount) override;

    // Ends an attack: immune, away in a flash, then the next attack.
    void TeleportOut();

    int32_t behaviorId = kWaiting;
    int32_t comboHitCount = 0;  // hits taken while stunned
    bool immune = false;
    GenericPoint<float> homePoint;  // every teleport spot is measured from it
    int32_t aimAngle = 0;  // degrees, the gun's next bullet
    bool sweepDown = false;
    int32_t attack = 0;
    RandomBag attackBag{3};  // 0 decoys, 1 ground shock, 2 gun
    RandomBag spotBag{3};
    Animation animation;
    float speedX = 0.0f;
    float speedY = 0.0f;
    int32_t spotIndex = 0;
    GenericRect<float> spots[kSpotCount];
    // The decoy trick's figures: this boss at spotIndex, its decoys at the
    // other two. Not owned; they live in their pool.
    GameObject* figures[kSpotCount] = {nullptr, nullptr, nullptr};
    bool returnHome = false;
    Sprite warningSprite;
    Sprite bodySprite;
    float timer = 0.0f;
    float appearDelay = 0.0f;  // absent (no update, no drawing) while above 0
    float bobOffset = 0.0f;
    float bobPhase = 0.0f;
    bool bobbing = false;

private:
    void ComboReaction(float dt);
    void Wake();
    void Rise(float dt);
    void Fill();
    // The teleport is over: the next attack is drawn and begins.
    void Arrive();
    void PlaceDecoys();
    void Gun();
    void GroundShock();
    void Decoys();
    void Stunned(float dt);
    // Knocked down by a hit during the decoy trick.
    void Stun();
    // Moves the knocked-down boss out of the solid it is caught in.
    void LeaveSolid(PoolManager& pools);
    void KillDecoys();
    // The animation moved onto the frame in this update.
    bool EnteredFrame(int32_t frame) const;
    // The muzzle: where bullets leave the boss.
    int32_t MuzzleX() const;
};
