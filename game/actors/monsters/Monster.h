#pragma once
// The base of every enemy that is not a boss. It carries what the enemies
// share: walking with gravity and whole-number sweeps against the level's
// blocks and creatures, four probes that make a walker jump a low wall or a
// gap (or turn back), a frame timer over one row of its sheet that raises
// events, the hit flash, an effect sprite over the body, the combo sign over
// the hero, riding carriers, and standing frozen while a combo runs. Each
// enemy class gives its own state machine, attack and death through the
// hooks after NotifyInPool.
//
// The script API calls two of these members by other names: `deadMobRow` is
// the enemy's `kind` (3 marks a heavy one), and `comboFreeze` is its
// `nativeComboCheck` (the base update runs the combo freeze itself).
#include <cstdint>

#include "engine/image/Sprite.h"
#include "engine/math/GenericPoint.h"
#include "engine/math/GenericRect.h"
#include "objects/GameObject.h"

class Monster : public GameObject {
public:
    static constexpr const char* kTypeName = "Monster";
    static constexpr const char* kWarningSheet = "kestrun:warning.png";
    // The row of death fragments that marks a heavy enemy: the hero bounces
    // off it unharmed.
    static constexpr int32_t kHeavyRow = 3;
    // The blow a dashing hero returns to whatever runs into him: it never
    // flashes.
    static constexpr int32_t kDashBlow = 9999;
    // The class state of the attack wind-up; the combo pull sets kComboPulled.
    static constexpr int32_t kWindUp = 4;
    static constexpr int32_t kComboPulled = 100;
    // The sweep's answer for a stop on something below while falling.
    static constexpr int32_t kSideBelow = 0;
    // The walking row's frame count.
    static constexpr int32_t kWalkFrames = 4;
    // How close (centre to centre) the hero must be to see the combo sign.
    static constexpr float kComboSignReach = 54.0f;

    // An enemy at (x, y): box 12 x 24 with its top 16 above y, the defaults
    // below, the combo sign from the running state's pictures.
    Monster(float x, float y, int32_t classNumber, int32_t deadMobRow);
    Monster(const Monster&) = default;
    Monster& operator=(const Monster&) = default;
    ~Monster() override = default;

    void Update(float dt) override;
    void Render() override;
    bool IsDead() override { return health <= 0; }
    void Kill() override { health = 0; }
    void NotifyCollision(GameObject* other) override;
    bool Is(int32_t type) override;
    void NotifyDamage(GameObject* source, int32_t amount) override;
    int32_t hasPerspective() override { return perspective; }

    // --- The class hooks; the base bodies do nothing unless said.
    virtual void Die(GameObject* killer);
    // The class's reaction to a hit, taking health included.
    virtual void Damaged(GameObject* source, int32_t amount);
    // Starts the attack row.
    virtual void Attack();
    virtual void FrameAdvanced();
    // Loads the class's sheets and stats; the creature factory calls it.
    virtual void LoadSprites();
    virtual void AnimationEnd();
    // Every update while the class state is the wind-up.
    virtual void PrepareAttackIdle();
    // Delivers the attack; true ends it. The base: true.
    virtual bool OnAttack();
    // The standstill or forced turn, with the rectangle behind the enemy.
    virtual void ChangeDir(GenericRect<float> ahead);
    // The walking AI; it may write the move speeds of this update.
    virtual void MyBehavior(float dt, float* sx, float* sy);
    // After the move of every update while attacking.
    virtual void LateUpdate(float dt);
    // False draws nothing of the base drawing. The base: true.
    virtual bool PreRender();
    // The walker's answer to the probes ahead: jump or turn.
    virtual void ReactToTerrain(bool lowWall, bool headroom, bool gap, bool farGround);

    // Shortens the move speeds so the box stops short of the group's
    // obstacles, in whole speed units; answers the last contact side
    // (0 below, 1 above, 2 right, 3 left) or -1. Group -1 is every live
    // object.
    int32_t SweepAgainstGroup(float dt, float* sx, float* sy, int32_t group);
    // Whether the rectangle meets a live solid block or platform of the
    // level's blocks (touching counts), this enemy left out.
    bool ProbeSolid(GenericRect<float> r);

    // --- Fields, all visible to scripts by name unless marked.
    int32_t deadMobRow = 0;        // death fragments' row; 3 heavy (scripts: kind); not a script field
    bool immune = false;           // the hero's sword and stars leave it unharmed
    bool haveDrag = false;         // solid: a hero touching it rides its last step
    GenericPoint<float> lastStep;  // the previous walking move; not a script field
    float lastDt = 0.0f;           // that move's time step; not a script field
    int32_t perspective = 0;       // the draw key (0: by y)
    int32_t dmg = 1;               // what touching a spiky one costs the hero
    bool BlinkOnDamage = true;     // hits flash
    float blinkDuration = 0.0f;    // flash time left; drawn while 0 or more
    float blinkDefautDuration = 0.5f;
    bool CanJump = true;
    float jumpspeed = 15.0f;  // vertical speed, down positive
    bool flipOnDir = true;    // drawn mirrored while facing left
    bool ignoreGround = false;          // no sweeps or contacts with the blocks
    bool MonsterCollision = true;       // sweeps and contacts with the creatures too
    bool forceMonsterCollision = false; // every live object is an obstacle
    bool ignoreGravity = false;
    int32_t RenderOffsetY = 8;
    int32_t RenderOffsetX = 0;
    float checkDelay = 0.0f;  // the classes' general countdown
    bool Attacking = false;
    float AttackDelay = 10.0f;  // cooldown, counted in walking updates
    bool Attacked = true;       // the attack's effect is delivered
    bool ForceChangeDir = false;
    int32_t sprX = 0;  // frame column
    int32_t sprY = 0;  // sheet row
    int32_t MaxFrames = 0;
    float SprDelay = 1.0f;
    float SprMaxDelay = 1.0f;
    int32_t AttackFrame = 3;  // the row of the base attack
    bool spiky = true;        // touching it hurts the hero
    Sprite sprite;            // the body sheet
    Sprite fx;                // the effect sheet drawn over it
    Sprite warningSprite;     // the combo sign over the hero; not a script field
    int32_t health = 0;       // 3 for an enemy made by the main constructor
    bool showCB = false;      // outline the box
    int32_t walkingFrame = 1;
    int32_t idleFrame = 0;
    int32_t dir = 1;  // 0 faces right, anything else left
    float changedirDelay = 1.0f;
    bool walking = false;
    bool jumping = false;  // a terrain jump runs; not a script field
    bool OnGround = true;
    float oldX = 0.0f;         // the last non-zero horizontal speed
    int32_t shotCount = 0;     // bursts of the shooting classes; not a script field
    float damageY = 0.0f;      // horizontal knock-back; the AI waits while it is not 0
    float fallSpeed = 3.0f;    // gravity per time unit
    float masterchangedirDelay = 1.0f;
    bool willDie = false;      // kept for scripts
    bool canCombo = false;     // the hero may start a combo on it now
    bool chanceDirOnAttack = false;  // the effect sprite shows while attacking
    bool freezeAnimation = false;
    int32_t todo = 0;          // the class state
    int32_t sprSizeX = 16;
    int32_t sprSizeY = 32;
    int32_t scorePerKill = 10;  // for scripts only
    int32_t fxsprY = 0;
    int32_t fxsprSizeX = 32;
    int32_t fxsprSizeY = 32;
    float fxOffsetY = 0.0f;                 // not a script field
    float fxOffsetX[2] = {0.0f, 16.0f};     // by facing; not a script field
    bool canRenderFx = false;  // the effect sprite always shows
    bool fxAsSheet = true;     // the effect sprite follows the frame column
    float sx = 0.0f;           // this update's move speeds
    float sy = 0.0f;
    bool justCombed = false;   // the combo's target, until its next normal update
    bool canBeDamaged = true;  // the hero's stars may hit it
    bool comboFreeze = true;   // stands still while a combo runs (scripts: nativeComboCheck); not a script field
    int32_t classNumber = 0;   // a small number per class, read by nothing; not a script field

protected:
    // A pool slot: dead, no pictures.
    Monster();

    // The combo freeze's work on the combo's target: it holds the idle pose
    // or is pulled by the combo's speed-up. Nothing for other monsters.
    void ComboFreezeStep(float dt);

private:
    void Animate(float dt);
    // The walking update; false when an attack the AI began ends the update
    // before the move.
    bool Walk(float dt);
    void ProbeTerrain();
    void Jump(float speed);
    // The next walking update turns.
    void RequestTurn();
    // Shows a row from its first frame at the walking pace.
    void ShowRow(int32_t row, int32_t frames);
    // The sweeps and contact tests of one move; the collision-group sweep's
    // answer (-1 when skipped).
    int32_t Collide(float dt);
    void SnapToPlatforms();
    void DrawBody(int32_t x, int32_t y);
    void DrawEffect();
    void DrawComboSign();
};
