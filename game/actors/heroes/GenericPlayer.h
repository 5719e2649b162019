#pragma once
// The base of every form the hero takes. It holds what the rest of the game
// reads or writes on the hero without knowing its form: health, facing, the
// sword's hit rectangle, gravity and vertical speed, wind, immunity, the
// freeze flag, the forced walk of cut-scenes and the was-hurt flags the
// level checks. The hero lives in its class's pool like any object; the
// game-wide currentPlayer points at it without owning it.
#include <cstdint>

#include "engine/math/GenericRect.h"
#include "objects/GameObject.h"

class GenericPlayer : public GameObject {
public:
    static constexpr const char* kTypeName = "GenericPlayer";
    static constexpr float kDefaultGravity = 3.0f;

    ~GenericPlayer() override = default;

    bool IsDead() override { return true; }
    void Kill() override { health = 0; }
    // The current hero is updated wherever the view is: a camera held on an
    // arena or a scene must never leave him (or a form walking in on its
    // own) frozen outside the update zone. Any other hero form (one a
    // script keeps beside the current one) updates only in the zone.
    bool canForceUpdate() override;
    // The form's own type and the base's, so one test finds every form.
    bool Is(int32_t type) override;

    virtual void ForceSprite(int32_t frame, int32_t row, bool on);
    virtual void Shutdown();
    // Also stops any vertical movement at once.
    virtual void SetGravity(float g);
    virtual float GetGravity();
    virtual void StartDash();
    virtual void EndDash();
    virtual void SetFreezee(bool on);
    virtual void Signal(int32_t value);
    virtual void SetImmune(bool on);
    virtual bool GetImmune();
    virtual void SetWind(float w);
    virtual GenericRect<float> GetSlash();
    virtual void SetSlash(GenericRect<float> r);
    virtual void MakeJump(float speed);

    bool forceWalking = false;    // walk on at forceSpeed without input
    bool forceAnimation = false;  // the forced walk still plays the ground poses
    float forceSpeed = 0.0f;
    bool forcedSprite = false;    // ForceSprite chose the frame drawn
    bool ignoreCollision = false;
    int32_t lookDir = 0;          // 0 right, 1 left
    bool onDash = false;          // the low dash posture
    bool noRender = false;
    bool offsetOnDash = false;    // a dash lowers the camera view by 4 pixels
    float jumpSpeed = 0.0f;       // negative is upwards
    float hurtTimer = 0.0f;       // blinking after a hit; hits are ignored meanwhile
    float wind = 0.0f;            // a push scripts give for one frame
    int32_t health = 0;
    GenericRect<float> slash;     // the sword's hit rectangle in level pixels
    bool hurtFlag = false;
    bool hurtSinceCheck = false;
    bool immune = false;          // hits are felt but take no health
    float gravity = kDefaultGravity;
    bool freezee = false;         // input is ignored

protected:
    GenericPlayer() = default;
    GenericPlayer(const GenericPlayer&) = default;
    GenericPlayer& operator=(const GenericPlayer&) = default;
};

// The game-wide hero when it is one of the player forms; null otherwise.
GenericPlayer* GetCurrentPlayer();
// Makes the object the game-wide hero (null: none).
void SetCurrentPlayer(GenericPlayer* player);
