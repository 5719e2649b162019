#pragma once
// The last boss: a sword fighter of the hero's own size. He appears beside
// the hero, steps apart, fills his health bar and fights inside a fixed
// arena around the point where he woke: a sword rush with an anti-air cut,
// an escape jump, a jump to the far edge with a charged dash, and, after
// hits, a jump across with a dive or (after three in a row) a slam. At
// health 10 and 5 he vanishes and opens a five-exchange sword duel on the
// combo's keys. Beaten, he drops his sword, the hero walks out of the arena
// and the level's end begins; he himself never counts as dead.
#include <cstdint>

#include "engine/image/Animation.h"
#include "engine/image/Sprite.h"
#include "engine/math/GenericPoint.h"
#include "engine/math/GenericRect.h"
#include "game/world/RandomBag.h"
#include "game/actors/bosses/Boss.h"

class GenericPlayer;

class Rival : public Boss {
public:
    static constexpr const char* kTypeName = "Rival";
    static constexpr const char* kBodySheet = "kestrun:final1/rival.png";
    static constexpr const char* kEffectSheet = "kestrun:final1/fx rival.png";
    static constexpr const char* kCutInPicture = "kestrun:final1/fx rival 5.png";
    static constexpr const char* kWeaponSheet = "kestrun:final1/fx rival 6.png";
    static constexpr const char* kChargeSpark = "kestrun:final1/fx rival 3.png";
    static constexpr const char* kAfterImage = "kestrun:final1/fx rival 4.png";
    static constexpr const char* kVanishPuff = "kestrun:final1/fx rival 7.png";
    static constexpr const char* kReturnPuff = "kestrun:final1/fx rival 8.png";
    static constexpr const char* kDuelHitSound = "sound:hit8.wav";
    static constexpr const char* kDuelMissSound = "sound:hit6.wav";

    // The states (behaviorId).
    static constexpr int32_t kWaiting = -1;
    static constexpr int32_t kIntro = 1;
    static constexpr int32_t kFilling = 2;
    static constexpr int32_t kDeciding = 3;
    static constexpr int32_t kRush = 68;
    static constexpr int32_t kEscapeJump = 76;
    static constexpr int32_t kEdgeJump = 78;
    static constexpr int32_t kSpecial = 83;
    static constexpr int32_t kInDuel = 90;
    static constexpr int32_t kDuelReturn = 91;
    static constexpr int32_t kKnockBack = 94;
    static constexpr int32_t kJumpAcross = 95;
    static constexpr int32_t kSlam = 101;
    static constexpr int32_t kRecover = 104;
    static constexpr int32_t kIntroDone = 105;
    static constexpr int32_t kBeaten = 106;
    static constexpr int32_t kWalkOut = 109;
    // The combo state words the duel runs on.
    static constexpr int32_t kDuelOpen = 16;
    static constexpr int32_t kDuelKeys = 17;
    static constexpr int32_t kDuelStrike = 18;
    static constexpr int32_t kDuelAfter = 20;
    static constexpr int32_t kDuelExchanges = 5;
    static constexpr float kWakeDistance = 120.0f;
    static constexpr float kArenaWidth = 144.0f;

    // A pool slot: dead.
    Rival();
    // Waiting, unseen, at the map cell (x, y).
    Rival(float x, float y);
    Rival(const Rival&) = default;
    Rival& operator=(const Rival&) = default;
    ~Rival() override = default;

    void Update(float dt) override;
    void Render() override;
    void NotifyDamage(GameObject* source, int32_t amount) override;
    int32_t hasPerspective() override { return depthKey; }

    int32_t behaviorId = kWaiting;
    int32_t nextBehaviorId = -1;  // entered when the knock-back ends
    float speedX = 0.0f;
    float speedY = 0.0f;
    float fallSpeed = 0.0f;
    float timer = 0.0f;
    float edgeWalkSpeed = 0.0f;
    float jumpSpeedX = 10.0f;
    RandomBag attackBag{2};  // 0 sword rush, 1 edge dash
    bool immune = true;
    int32_t depthKey = 0;
    int32_t hitCount = 0;  // hits in a row
    GenericPoint<float> effectOffset;
    Sprite warningSprite;
    Sprite bodySprite;
    Sprite effectSprite;
    Sprite cutInSprite;
    Animation animation;
    Animation effectAnimation;
    int32_t sceneStep = 0;  // 1: the cut-in picture shows
    bool effectVisible = false;
    bool onGround = false;
    bool noHitReaction = false;
    bool diveArmed = false;
    bool notYetShown = true;
    int32_t outroRow = 0;
    float hitCountTimer = 0.0f;
    float leapSpeed = 0.0f;
    bool wallBehind = false;
    float dashSpeed = 0.0f;
    int32_t arenaLeft = 0;
    int32_t arenaRight = 0;
    GenericPoint<float> jumpFrom;  // its y is the arena's ground
    GenericPoint<float> jumpTo;
    bool hidden = false;
    GenericPoint<float> specialSpot;
    int32_t floorY = 0;
    bool specialPending = false;
    GenericRect<float> arenaRect;  // where the camera looks during the fight
    bool noPhysics = false;
    // The walls stopped the last frame's sideways step: a jump or a walk
    // toward an arena edge that a wall keeps him from reaching ends there.
    bool wallStopped = false;
    GenericRect<float> weaponBox;
    GenericPoint<float> weaponSpeed;
    float weaponTimer = 0.0f;
    int32_t weaponState = 0;  // 0 none, 1 flying, 2 landed
    int32_t weaponFrame = 0;
    Sprite weaponSprite;

private:
    // An animation switched to a row that plays once (stopping on its last
    // frame) or repeats.
    static void Once(Animation& a, int32_t row, int32_t frames, float time);
    static void Loop(Animation& a, int32_t row, int32_t frames, float time);
    // The combo and the duel; false when they hold the rest of the update.
    bool DuelAndCombo(float dt, GenericPlayer& hero);
    void DuelOpen(GenericPlayer& hero);
    void DuelKeys(float dt, GenericPlayer& hero);
    void DuelResolve(GenericPlayer& hero);
    void DuelStrike(float dt, GenericPlayer& hero);
    void DuelAfter(float dt, GenericPlayer& hero);
    // False when the state holds the rest of the update.
    bool EntryStates(float dt, GenericPlayer& hero);
    void Intro(float dt, GenericPlayer& hero);
    void Fill(GenericPlayer& hero);
    void LockCameraOnArena(GenericPlayer& hero);
    // False when the special move holds the rest of the update.
    bool Decide(GenericPlayer& hero);
    bool HeroNear(GenericPlayer& hero);
    void StateStep(float dt, GenericPlayer& hero);
    void Special(GenericPlayer& hero);
    void Move(float dt);
    void HitReaction(GenericPlayer& hero);
    void Defeat(GenericPlayer* hero);
    void Outro(float dt, GenericPlayer& hero);
    void MoveWeapon(float dt);

    // The attacks.
    void Rush(GenericPlayer& hero);
    void RushCuts(GenericPlayer& hero);
    void AntiAirCut(GenericPlayer& hero);
    // One frame along the arc to jumpTo with the height factor; true on the
    // frame it lands.
    bool ArcJump(float k, bool guarded, bool randomDive, GenericPlayer& hero);
    float ArcFactor() const;
    float EdgeArcFactor() const;
    void EscapeJump(GenericPlayer& hero);
    void EdgeDash(float dt, GenericPlayer& hero);
    void Dash(float dt, GenericPlayer& hero);
    void JumpAcross(float dt, GenericPlayer& hero);
    void Dive(float dt, GenericPlayer& hero);
    void Slam(GenericPlayer& hero);
    void SlamPush(GenericPlayer& hero);
    // A box in front of the boss, at its y, that hurts a hero it meets.
    void Cut(float width, float height, int32_t damage, GenericPlayer& hero);
    void FaceHero(const GenericPlayer& hero);
    bool Facing() const { return flip == 1; }
};
