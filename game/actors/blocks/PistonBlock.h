#pragma once
// A column that grows down from its top until it meets something, holds,
// draws back to one tile, holds, and grows again, for ever after its start
// delay. It passes through other pistons and through the blocks it was
// built into; a hero caught under it is pushed down and told, and decides
// whether that crushed it.
#include <cstdint>
#include <string>

#include "engine/image/Sprite.h"
#include "objects/GameObject.h"

class PistonBlock : public GameObject {
public:
    static constexpr const char* kTypeName = "PistonBlock";
    static constexpr const char* kSheet = "kestrun:pistao.png";
    static constexpr const char* kBigSheet = "kestrun:pistaobig.png";
    static constexpr const char* kHitSound = "sound:pishtaum.wav";
    static constexpr int32_t kMaxIgnored = 64;
    static constexpr float kExtendSpeed = 10.0f;
    static constexpr float kRetractSpeed = 6.0f;

    enum State : int32_t { kExtending = 0, kExtended = 1, kRetracting = 2, kRetracted = 3 };

    PistonBlock();
    // A one-tile piston at (x, y), two tiles wide for the variant "big".
    // The delays are the map's numbers in hundredths of a time unit.
    PistonBlock(float x, float y, int32_t startDelayHundredths, int32_t holdHundredths, const std::string& variant);

    void Update(float dt) override;
    // The shaft in tile-high pieces from the top, the head at the bottom.
    void Render() override;
    bool IsDead() override { return dead; }
    void Kill() override { dead = true; }
    bool canForceUpdate() override { return true; }

    // The blocks it overlapped when it began; compared only, never followed.
    GameObject* ignored[kMaxIgnored] = {};
    int32_t ignoredCount = 0;
    float holdTime = 0.0f;
    bool dead = true;
    float holdTimer = 0.0f;
    float startDelay = 0.0f;
    int32_t state = kExtending;
    Sprite sprite;
    bool firstUpdate = false;

private:
    bool IsIgnored(const GameObject* object) const;
    // Stops the growth at a block it met and sounds the blow.
    void StopAt();
};
