#pragma once
// A platform that travels back and forth, reversing at what it would run
// into, and carries whoever stands on it (it is a carrier: riders add its
// step). It is solid only for a hero above it. The "floater" rises out of
// lava, travels once it is up and sinks at the first thing it meets; any
// platform given a duration sinks when it runs out.
#include <cstdint>
#include <string>

#include "engine/image/Sprite.h"
#include "engine/math/GenericPoint.h"
#include "engine/math/GenericRect.h"
#include "objects/GameObject.h"

class MovingBlock : public GameObject {
public:
    static constexpr const char* kTypeName = "MovingBlock";
    static constexpr const char* kSmallSheet = "kestrun:plataformaa01.png";
    static constexpr const char* kSheet = "kestrun:plataformaa02.png";
    static constexpr const char* kFloaterSheet = "kestrun:fogo/plataforma lava.png";
    // What a floater bursting up deals to a hero caught inside it.
    static constexpr int32_t kBurstDamage = 1984;
    static constexpr int32_t kSettleFrames = 10;
    static constexpr float kBounceCooldown = 1.0f;
    static constexpr float kEndless = -1.0f;
    // Drawn after every object sorted by y.
    static constexpr int32_t kDrawKey = 9999;

    enum Mode : int32_t { kTravelling = 0, kFloater = 1, kSinking = 2 };

    MovingBlock();
    // A 32 x 8 platform at (x, y) travelling at the speed; the kind "small"
    // is 16 wide and "floater" rises out of lava first.
    MovingBlock(float x, float y, GenericPoint<float> pathSpeed, const std::string& kind);

    void Update(float dt) override;
    void Render() override;
    bool IsDead() override { return dead; }
    void Kill() override { dead = true; }
    bool Is(int32_t type) override;
    bool canForceUpdate() override { return true; }
    int32_t hasPerspective() override { return kDrawKey; }

    // The time before it sinks, set or (add) lengthened; -1 is endless.
    void SetDuration(float value, bool add = false);
    float GetDuration() const { return duration; }

    GenericPoint<float> pathSpeed;
    float duration = kEndless;
    int32_t drawOffsetY = 0;
    int32_t settleFrames = kSettleFrames;
    float bounceCooldown = 0.0f;
    bool dead = true;
    GenericRect<float> previousBox;
    int32_t mode = kTravelling;
    Sprite sprite;

private:
    void StartSinking();
    // Reverses (or, a floater, sinks) at what the moved box would meet.
    void Bounce(const GenericRect<float>& next);
};
