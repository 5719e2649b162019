#pragma once
// The hero on foot, the form most of the game is played in: a small
// sword-fighter 8 pixels wide and 16 high who runs, jumps (once more in the
// air), dashes low along the ground, slides on ice, rides platforms, swings
// a three-stage sword chain and starts combos. Its controls and movement
// live in PlayerMovement.cpp, its frames and drawing in PlayerAnimation.cpp,
// hits taken and given in PlayerDamage.cpp and the combo's course in
// PlayerCombo.cpp.
#include <cstdint>
#include <vector>

#include "engine/image/Sprite.h"
#include "engine/math/GenericPoint.h"
#include "game/actors/heroes/GenericPlayer.h"

// The numbers in which the two sword-fighting heroes differ while sharing
// one set of controls, movement and damage rules (the hero on foot here,
// the second hero in PlayerRider).
struct HeroRules {
    const char* deathImage;
    // Swing rows: the first on the ground and in the air, where a chain
    // goes on in the air, the rows that end a chain on the ground and in
    // the air, and the row a swing on its first frame becomes at landing.
    int32_t groundSwingRow;
    int32_t airSwingRow;
    int32_t airChainRow;
    int32_t chainEndRow;
    int32_t airChainEndRow;
    int32_t landingSwingRow;
    // Swings in a chain, and swings that may wait their turn.
    int32_t chainLength;
    int32_t queueLimit;
    // queuedSlashes at an air swing's start, and whether an air swing
    // starts a new chain.
    int32_t airSwingQueue;
    bool airSwingStartsChain;
    // After a swing: the window for the next one, the pause after a full
    // chain, and the frame time of the rising row shown in the air.
    float chainWindow;
    float chainCooldown;
    float airRecoveryFrameTime;
    // On walking off the ground: the grace for a ground jump after an icy
    // slide, the chain window left and the fall row's frame time.
    float ledgeGrace;
    float airChainWindow;
    float fallFrameTime;
    // A wall that stops the moving hero throws it back instead of logging.
    bool bounceOffWalls;
    // The end of the ledge grace is logged ("ye").
    bool logGraceEnd;
    // A free combo's hit count wraps at this.
    int32_t freeComboWrap;
    // The combo opening turns the hero to the right.
    bool comboFacesRight;
    // The idle play: the head zone (x from, x to, facing right then left;
    // y from, y to) and the nose a click pokes (two x, facing right then
    // left; y from, y to).
    float headX[2][2];
    float headY[2];
    int32_t noseX[2][2];
    int32_t noseY[2];
};

class Player : public GenericPlayer {
public:
    static constexpr const char* kTypeName = "Player";
    static constexpr const char* kSheet = "kestrun:dogsheet.png";
    static constexpr const char* kFxSheet = "kestrun:fx dog.png";
    static constexpr const char* kJumpFx = "kestrun:fx jump.png";
    static constexpr const char* kDeathImage = "kestrun:doge death.png";
    static constexpr const char* kRiderDeathImage = "kestrun:rider death.png";
    static constexpr const char* kIceBreakFx = "kestrun:fx icebreak.png";
    static constexpr const char* kHeartFx = "kestrun:heart.png";
    static constexpr const char* kWarningFx = "kestrun:warning.png";
    static constexpr const char* kJumpSound = "sound:hit14.wav";
    static constexpr const char* kHurtSound = "sound:hit9.wav";
    static constexpr const char* kSwordHitSound = "sound:hit7.wav";
    static constexpr const char* kSwordMissSound = "sound:hitair.wav";
    static constexpr const char* kComboStartSound = "sound:combostart.wav";
    static constexpr const char* kComboWrongSound = "sound:hit6.wav";
    static constexpr const char* kComboStrikeSound = "sound:hit8.wav";
    static constexpr const char* kPetSound = "sound:yay3.wav";
    static constexpr const char* kPokeSound = "sound:yay4.wav";

    static constexpr int32_t kMaxContacts = 8;
    static constexpr int32_t kMaxHealth = 20;
    // Hits of this size pass the blinking after a hit; 1999 crushes.
    static constexpr int32_t kHeavyHit = 100;
    static constexpr int32_t kCrushDamage = 1999;
    // What a dashing hero gives whatever runs into him.
    static constexpr int32_t kDashBlow = 9999;
    static constexpr float kJumpSpeed = -15.0f;
    static constexpr float kShortHopSpeed = -4.0f;
    static constexpr float kDashTime = 4.0f;
    static constexpr float kHurtTime = 12.0f;

    // A pool slot: members only, dead.
    Player();
    // The hero at the spawn point (x, y); the combo record starts afresh.
    Player(float x, float y);
    Player(const Player&) = default;
    Player& operator=(const Player&) = default;
    ~Player() override = default;

    void Update(float dt) override;
    // Nothing while the level's "ready" countdown runs.
    void Render() override;
    bool IsDead() override { return health <= 0; }
    void NotifyCollision(GameObject* other) override;
    void NotifyDamage(GameObject* source, int32_t amount) override;
    void NotifyInPool(BasepoolBase* pool) override;
    void ForceSprite(int32_t frame, int32_t row, bool on) override;
    void Shutdown() override { health = 0; }
    void StartDash() override;
    void EndDash() override;
    void Signal(int32_t value) override;
    void MakeJump(float speed) override;

    // Starts a combo on the target the sword touched.
    virtual void StartCombo(GameObject* target);
    // Shows a row of the sheet from its first frame.
    void SetRow(int32_t row, int32_t frames, float time);

    bool hidden = false;
    std::vector<GameObject*> nearSolids;
    std::vector<GameObject*> nearCreatures;
    int32_t iceFrames = 0;
    float iceSpeed = 0.0f;
    bool onIce = false;
    int32_t wantDir = 0;
    GenericPoint<float> carry;
    int32_t contactCount = 0;
    GameObject* contacts[kMaxContacts] = {};
    float keyCooldown = 0.0f;
    float victoryTimer = 0.0f;
    float lastSpeedX = 0.0f;
    int32_t animRow = 0;
    int32_t animFrame = 0;
    float frameTime = 0.0f;
    float frameLeft = 0.0f;
    int32_t frameCount = 0;
    float hurtSoundCooldown = 0.0f;
    Sprite sheet;
    Sprite fx;
    float iceTime = 0.0f;
    float shakeTime = 0.0f;
    int32_t mashCount = 0;
    bool onGround = false;
    bool justLanded = false;
    bool attacking = false;
    int32_t queuedSlashes = 0;
    int32_t slashChain = 0;
    float slashCooldown = 0.0f;
    float chainWindow = 0.0f;
    int32_t jumpCount = 0;
    bool softKnock = false;
    float dashTime = 0.0f;
    float blinkTime = 0.0f;
    bool visible = false;
    float knockSpeed = 0.0f;
    bool slashBoxSet = false;
    bool forcedJump = false;
    int32_t pendingHeal = 0;
    int32_t forcedFrame = 0;
    int32_t forcedRow = 0;
    float healTime = 0.0f;
    float jumpGrace = 0.0f;
    GenericPoint<float> groundCarry;
    // A carrier moved the hero this frame; it does so once a frame, however
    // often the clips touch it.
    bool carried = false;
    // Strokes left before the idle hero, petted on the head, shows a heart.
    int32_t petStrokes = kPetStrokes;
    float petLastX = 0.0f;

protected:
    static constexpr int32_t kPetStrokes = 6;

    // A form of the hero with its own sheets.
    Player(float x, float y, const char* sheetName, const char* fxName);

    // The hero's own sounds play at full volume wherever the camera is.
    static void PlayFlatSound(const char* name);
    virtual const HeroRules& Rules() const;
    // The hero's box meets the creature's: both are told.
    void TouchCreature(GameObject* creature);

    // PlayerDamage.cpp
    // Answers true when a crush killed the hero and the update must stop.
    bool CrushTest();
    void HealStep(float dt);
    // Places the sword's rectangle and meets the creatures; false when a
    // combo started and the update must stop.
    virtual bool SwordAndContacts();
    void KnockBack(bool soft, int32_t amount);
    void StartBlinking();
    void DeathEffect(const char* image);

    // PlayerCombo.cpp
    virtual void ComboDriver(float dt);
    // A frame or row of the sheet was reached while a combo runs.
    void ComboFrameReached();
    void ComboRowEnded();
    // A right key's strike lands (the target may be gone).
    virtual void ComboStrike(GameObject* target);
    virtual void FinishComboReturn();
    // The hero reached the point a script sent it to.
    void ArriveAtComboTarget();

    // PlayerAnimation.cpp
    void AnimationStep(float dt);
    void RowEnded();
    void IdlePlay();

    // PlayerMovement.cpp
    bool VictoryPose(float dt);
    void HorizontalInput(float dt, GenericPoint<float>& move);
    // Clips the speed against the near solids, measured from where a
    // carrier touched on the way leaves the hero.
    void ClipAgainstSolids(float& vx, float& vy, float dt, float searchStep);
    void JumpInput(GenericPoint<float>& move, bool& jumped);
    void SwordInput();
    void PoseFor(GenericPoint<float>& move);
    void IceAndMomentum(float dt, GenericPoint<float>& move, int32_t inputSign);
    // Answers false when a forced walk landed and the update ends.
    bool Land();
    void EncasedStep(float dt);
    void DashEnd(float dt, const GenericPoint<float>& move, bool stoppedX);
    void Blinking(float dt);
    // Stores a contact for the crush test, once however often it touches.
    void RememberContact(GameObject* other);
    // Moves the hero with a carrier he touches by its step, once a frame.
    void RideCarrier(GameObject* other);
    // Whether the standing box above a dashing hero is free of the list.
    bool StandingRoomFree(const std::vector<GameObject*>& list, float left, float width) const;
};
