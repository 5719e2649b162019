#pragma once
// The jet-powered bear boss. It waits at the right end of its arena, walls
// the arena in when the hero comes near, drops in and fills its health
// bar, then alternates ground attacks (a missile salvo, shuriken volleys, a
// laser) with flying passes across the arena (bombs, missiles); every
// fifth attack is a long special that ends with it stunned and open to a
// combo. In flight it cannot be hurt.
#include <cstdint>

#include "engine/image/Sprite.h"
#include "engine/math/GenericPoint.h"
#include "game/world/RandomBag.h"
#include "game/actors/bosses/Boss.h"

class BlastVezi : public Boss {
public:
    static constexpr const char* kTypeName = "BlastVezi";
    static constexpr const char* kSheet = "kestrun:blastbear/blastbear.png";
    static constexpr const char* kLaserSound = "sound:blast laser.wav";
    static constexpr const char* kShotSound = "sound:echo2.wav";
    static constexpr const char* kJetSound = "sound:jetgo.wav";
    static constexpr const char* kLandSound = "sound:hit2.wav";
    static constexpr const char* kStunSound = "sound:yay4.wav";

    // behaviorId: the fixed states; the attacks number their steps between.
    static constexpr int32_t kWaiting = 0;
    static constexpr int32_t kDropping = 1;
    static constexpr int32_t kFilling = 2;
    static constexpr int32_t kIdle = 3;
    static constexpr int32_t kSalvo = 25;
    static constexpr int32_t kVolleys = 31;
    static constexpr int32_t kLaser = 36;
    static constexpr int32_t kHop = 41;
    static constexpr int32_t kSpecial = 42;
    static constexpr int32_t kFlightReturn = 46;
    static constexpr int32_t kBombPass = 47;
    static constexpr int32_t kPlainPass = 49;
    static constexpr int32_t kMissilePass = 51;
    static constexpr int32_t kSpecialPass = 53;
    static constexpr int32_t kSlide = 59;
    static constexpr int32_t kStunned = 62;
    static constexpr int32_t kDashHome = 64;
    // The arena reaches this far left of the home spot.
    static constexpr int32_t kArenaWidth = 176;

    // A pool slot: dead.
    BlastVezi();
    // At the map position (x, y); its box is 5 right and 12 up of it.
    BlastVezi(float x, float y);
    BlastVezi(const BlastVezi&) = default;
    BlastVezi& operator=(const BlastVezi&) = default;
    ~BlastVezi() override = default;

    void Update(float dt) override;
    void Render() override;
    void NotifyDamage(GameObject* source, int32_t amount) override;
    // True in the states where every hit is refused: the passes and the
    // slide.
    bool Immune() const;

    int32_t behaviorId = kWaiting;
    int32_t nextAttack = -1;  // the flight after the hop; -1 none
    RandomBag groundBag{3};
    RandomBag flightBag{3};
    Sprite sprite;
    Sprite effectSprites[4];  // effect index k draws the k-th
    Sprite comboSign;
    int32_t frame = 0;
    int32_t row = 0;
    int32_t frameCount = 0;
    float frameTime = 0.0f;
    float frameTimeMax = 0.0f;
    float entryOffset = -128.0f;  // drawn this far off while dropping in
    float drawOffsetX = 0.0f;
    int32_t loops = 0;
    bool repeat = false;
    float pauseTimer = 0.0f;
    int32_t stunHits = 0;
    int32_t effectFrame = 0;
    int32_t effectRow = 0;
    int32_t effectFrameCount = 4;
    int32_t jetEffect = 0;
    int32_t smokeEffect = 0;
    int32_t attackCount = 0;  // attacks chosen since the last special
    GenericPoint<float> home;
    bool shotFired = false;
    float timer = 0.0f;
    // A remembered position, or a counter, as each state uses it.
    int32_t markX = 0;
    int32_t markY = 0;
    int32_t targetX = 0;
    int32_t targetY = 0;
    int32_t groundX = 0;
    int32_t groundY = 0;
    int32_t tickCount = 0;
    float speedX = 0.0f;
    float speedY = 0.0f;

private:
    void ComboReaction(float dt);
    void StepAnimation(float dt);
    void RunState(float dt);
    void Wait();
    void Choose(float dt);
    void Salvo(float dt);
    void Volleys(float dt);
    void Laser(float dt);
    void Hop(float dt);
    void Flight(float dt);
    void SpecialFlight(float dt);
    void Stun(float dt);

    // Shows a row from its first frame.
    void Show(int32_t showRow, int32_t frames, float time);
    void BackToIdle();
    void WindUp(int32_t next);
    void Land();
    void JetOn();
    // Flies across at full speed; true once 288 from markX, after the
    // jump to the far side and the turn.
    bool Fly();
    void BuildArena();
    void FireMissile(float x, float heading, float delay, float homing);
    void DropBomb();
    bool FacingLeft() const { return flip == 1; }
};
