#pragma once
// A hero whose behaviour is written in the level script. Natively it keeps
// the player state the rest of the game reads (health, facing, the sword's
// rectangle, immunity), tests whether it is crushed and sorts out what
// touches it (slippery floors, carriers, enemies); everything else is
// handed to the functions stored on its object table: OnUpdate, OnRender,
// OnKill, OnNotifyDamage, OnShutdown, OnFreezeePlayer, OnSignal, OnSetWind,
// OnMakeJump, OnUpdateSlippery, OnUpdateExtraSpeed, OnTouchSpiky and
// OnNotifyCollision. A missing function does nothing, and no answer of one
// is used.
#include <cstdint>

#include "game/actors/heroes/GenericPlayer.h"

class LuaPlayer : public GenericPlayer {
public:
    static constexpr const char* kTypeName = "LuaPlayer";
    static constexpr int32_t kMaxContacts = 8;
    static constexpr int32_t kCrushDamage = 1999;
    static constexpr int32_t kStartHealth = 10;
    static constexpr float kSize = 32.0f;

    // A pool slot: health 0, so dead.
    LuaPlayer();
    // A player as scripts make it: a 32 × 32 box at (x, y) with health 10.
    LuaPlayer(float x, float y);
    LuaPlayer(const LuaPlayer&) = default;
    LuaPlayer& operator=(const LuaPlayer&) = default;
    ~LuaPlayer() override = default;

    // The crush test, which forgets the contacts it judged, then (unless a
    // piston crushed it) OnUpdate.
    void Update(float dt) override;
    // OnRender, except while the level counts down to play.
    void Render() override;
    bool IsDead() override { return health <= 0; }
    // Health 0 first, then OnKill.
    void Kill() override;
    // Nothing for a missing or dead object or another player.
    void NotifyCollision(GameObject* other) override;
    void NotifyDamage(GameObject* source, int32_t amount) override;
    void Shutdown() override;
    void SetFreezee(bool on) override;
    void Signal(int32_t value) override;
    void SetWind(float w) override;
    void MakeJump(float speed) override;

    void SetDirection(int32_t dir) { lookDir = dir; }
    void SetHealth(int32_t h) { health = h; }
    int32_t GetHealth() const { return health; }
    // The crush test over the objects that touched the player since the
    // last update: between a piston and a floor or belt the player takes
    // 1999 and the answer is false; pushed 3 pixels or more into a block it
    // takes 1999 and the answer is true. A script asking keeps the list as
    // it is; the update forgets it afterwards.
    bool ProcessCrushing();
    // Makes this the current player and has the camera follow it.
    bool Setup();

    int32_t contactCount = 0;
    GameObject* contacts[kMaxContacts] = {};

private:
    void AddContact(GameObject* other);
    // A carrier moves the player by its step unless something solid, the
    // carrier included, is in the way; false when nothing at all happened
    // (a carrier standing still).
    bool RideCarrier(GameObject* carrier);
    // Enemies and bosses: spikes, and being dragged; false when the contact
    // ends there.
    bool MeetCreature(GameObject* other);
};
