#pragma once
// The base of every boss: what the level, the hero and the scripts read of
// any boss, and the steps every fight shares: waking for a hero close
// enough, the health fill, the pull of a combo's opening, the blows it
// refuses or takes, and the pieces it falls apart into. Each boss class runs
// its own fight in its Update, Render and NotifyDamage with these steps.
#include <cstdint>
#include <span>

#include "engine/math/GenericRect.h"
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
    // The combo stage from which the comboed boss shows its comboed pose.
    static constexpr int32_t kComboFinalStage = 7;
    // How long a blow makes a boss flash.
    static constexpr float kFlashTime = 1.0f;

    // One piece of a defeated boss: how it falls, which cell of the boss's
    // row of the death sheet it is, and the offset the piece is drawn at.
    struct Piece {
        float speedX;
        float speedY;
        int32_t column;
        int32_t xOffset;
    };
    // The two and three pieces most bosses fall apart into.
    static constexpr Piece kTwoPieces[] = {{-0.5f, -2.0f, 1, 0}, {-3.0f, -2.0f, 0, -190}};
    static constexpr Piece kThreePieces[] = {{3.0f, -2.0f, 2, 16}, {-0.5f, -2.0f, 1, 0}, {-3.0f, -2.0f, 0, -190}};

    void Update(float dt) override = 0;
    void Render() override = 0;
    // Alive while health is above 0 or the boss is held alive.
    bool IsDead() override { return !(health > 0 || forcedAlive); }
    void Kill() override { health = 0; }
    // A touch does nothing to a boss unless its class says otherwise.
    void NotifyCollision(GameObject*) override {}
    // Its own class, every boss, and a boss the hero may combo now.
    bool Is(int32_t type) override;
    void NotifyDamage(GameObject* source, int32_t amount) override = 0;
    // A collision reported with a number; only script bosses hand it on.
    virtual void NotifyCollisionValue(GameObject*, int32_t) {}
    // Bosses run off camera too.
    bool canForceUpdate() override { return true; }

    int32_t dmg = 2;            // contact damage; below 1 a touch does nothing
    bool superSpiky = false;    // for the scripts
    int32_t masterBehaviorId = -1;  // the phase: 1 awake, 3 fighting
    int32_t health = 0;
    int32_t flip = 0;           // the animation's flip mode: 0 as drawn, 1 mirrored
    bool forcedAlive = false;   // not dead even at zero health
    bool canCombo = false;      // the hero may start a combo on it now
    float flashTimer = 0.0f;    // drawn flashing while above 0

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

    // The camera stops following anything and settles on the arena, at the
    // speed given (0 keeps its speed). The camera keeps its own copy of the
    // rectangle, so that no boss's box is read after its pool is gone.
    static void LockCameraOn(const GenericRect<float>& arena, float speed);
    // Holds the hero still (or lets him go) while the boss wakes or fills.
    static void FreezeHero(bool on);
    // Whether the hero's corner is within the distance of the boss's.
    bool HeroWithin(const GameObject& hero, float distance) const;
    // The opening of a combo on this boss pulls it up with the hero: true,
    // and the boss moved, while it does.
    bool PulledByCombo(float dt);
    // The running combo has reached its final stage.
    static bool ComboAtFinalStage();
    // A sound at the boss's position.
    void PlaySound(const char* name);
    // A blow its guard turns away: the immune sound, nothing else.
    void RefuseBlow() { PlaySound(kImmuneSound); }
    // A blow that lands: the health it takes and, unless a combo runs, a
    // flash. True when the boss has no health left.
    bool TakeBlow(int32_t amount);
    // The boss falls apart: its pieces, from the row of the death sheet,
    // burst at (x, y) and fall. Nothing without the running state's pools.
    void FallApart(float x, float y, int32_t row, std::span<const Piece> pieces);
};
