#pragma once
// The base of every boss: what the level, the hero and the scripts read of
// any boss. Each boss class runs its whole fight in its own Update, Render
// and NotifyDamage; the shared course of a fight (waiting, entrance, health
// fill, fight, combo reaction, flash, death) is written out in each class.
#include <cstdint>

#include "objects/GameObject.h"

class Sprite;

class Boss : public GameObject {
public:
    static constexpr const char* kTypeName = "Boss";
    static constexpr const char* kWarningSheet = "kestrun:warning.png";
    static constexpr const char* kHealthSound = "sound:bosshp.wav";
    static constexpr const char* kImmuneSound = "sound:invulnerability.wav";
    // The health a fill ends at, and the time between two of its steps.
    static constexpr int32_t kFullHealth = 20;
    static constexpr float kFillStep = 1.4f;
    // The blow a dashing hero returns to whatever runs into him: no boss
    // takes it.
    static constexpr int32_t kDashBlow = 9999;
    // How close (centre to centre) the hero must be to see the combo sign.
    static constexpr float kComboSignReach = 54.0f;
    // The phases scripts see in masterBehaviorId.
    static constexpr int32_t kPhaseAwake = 1;
    static constexpr int32_t kPhaseFight = 3;

    void Update(float dt) override = 0;
    void Render() override = 0;
    // Alive while health is above 0 or the boss is held alive.
    bool IsDead() override { return !(health > 0 || forcedAlive); }
    void Kill() override { health = 0; }
    void NotifyCollision(GameObject* other) override = 0;
    // Its own class, every boss, and a boss the hero may combo now.
    bool Is(int32_t type) override;
    void NotifyDamage(GameObject* source, int32_t amount) override = 0;
    // A collision reported with a number; only script bosses hand it on.
    virtual void NotifyCollisionValue(GameObject* other, int32_t value) = 0;

    int32_t dmg = 2;            // contact damage; below 1 a touch does nothing
    bool superSpiky = false;    // for the scripts
    int32_t masterBehaviorId = -1;  // the phase: 1 awake, 3 fighting
    int32_t health = 0;
    int32_t flip = 0;           // the animation's flip mode: 0 as drawn, 1 mirrored
    bool forcedAlive = false;   // not dead even at zero health
    bool canCombo = false;      // the hero may start a combo on it now

protected:
    Boss() = default;
    Boss(const Boss&) = default;
    Boss& operator=(const Boss&) = default;

    // The boss wakes for the fight: "Activated NAME" goes to the log and it
    // becomes the boss whose health the HUD shows.
    void Activate(const char* name);
    // One frame of the health fill: whenever the timer has run out, one
    // point more, the timer reloaded and the fill sound at the boss. At full
    // health the hero is released and the fight phase begins; true then.
    bool FillHealth(float& timer);
    // The sign that the hero may combo the boss, drawn over a hero close
    // enough while the boss can be comboed.
    void DrawComboSign(Sprite& sign);
};
