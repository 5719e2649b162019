#pragma once
// A boss whose fight is written in the level script. Natively it keeps what
// must be the same for every boss: the health fill that opens the fight
// (and a fill that heals the hero instead), the reaction to a combo on it,
// the hit flash and the refusal of hits while immune, the combo sign, and
// recording itself for the boss factory. Everything else goes to the
// functions on its object table: OnUpdate, OnComboUpdate, OnRender,
// OnKill, OnNotifyCollision, OnPrepareDamage (whose false, or absence,
// refuses a hit) and OnNotifyDamage (which takes the health itself).
#include <cstdint>

#include "engine/image/Sprite.h"
#include "game/actors/bosses/Boss.h"

class LuaBoss : public Boss {
public:
    static constexpr const char* kTypeName = "LuaBoss";
    // The states the boss runs natively; every other one is the script's.
    static constexpr int32_t kFillHealth = 2;
    static constexpr int32_t kFillHeroHealth = 4;
    static constexpr int32_t kFillHealthKeepPhase = 5;
    static constexpr int32_t kResting = 3;
    static constexpr int32_t kComboed = 66;

    // A pool slot: health 0, so dead.
    LuaBoss();
    // A boss as scripts make it: 16 x 21 at (x, y), health 1, state -1,
    // phase 0, combo-locked, with the combo sign from the running state's
    // pictures.
    LuaBoss(float x, float y);
    LuaBoss(const LuaBoss&) = default;
    LuaBoss& operator=(const LuaBoss&) = default;
    ~LuaBoss() override = default;

    void Update(float dt) override;
    void Render() override;
    // OnKill, then dead whatever the script did.
    void Kill() override;
    void NotifyCollision(GameObject* other) override;
    void NotifyDamage(GameObject* source, int32_t amount) override;
    void NotifyCollisionValue(GameObject* other, int32_t value) override;
    int32_t hasPerspective() override { return perspective; }
    // The boss factory takes the last boss a pool took as the script's.
    void NotifyInPool(BasepoolBase* pool) override;

    int32_t GetBehaviorId() const { return behaviorId; }
    void SetBehaviorId(int32_t id) { behaviorId = id; }
    int32_t GetMasterBehaviorId() const { return masterBehaviorId; }
    void SetMasterBehaviorId(int32_t id) { masterBehaviorId = id; }
    bool GetImmune() const { return immune; }
    void SetImmune(bool on) { immune = on; }
    bool GetCanCombo() const { return canCombo; }
    void SetCanCombo(bool on) { canCombo = on; }
    int32_t GetHealth() const { return health; }
    void SetHealth(int32_t h) { health = h; }
    // While flashing: the hit-flash program is made current, and given back.
    void BindShader();
    void UnbindShader();
    // A locked boss stands still while a combo runs.
    void SetComboLock(bool locked) { updateInCombo = !locked; }

    int32_t behaviorId = 0;
    int32_t perspective = 0;
    bool immune = false;
    bool updateInCombo = false;
    Sprite sprite;  // the combo sign
    float fillTimer = 0.0f;

private:
    // False when the update stops at the combo.
    bool ComboStep(float dt);
    // One step of a fill whenever its timer has run out: the boss's health
    // (states 2 and 5) or the hero's (state 4) up to full.
    void FillStep();
};
