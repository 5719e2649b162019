#pragma once
// The shooting robots. Ranged patrols; when the hero comes close ahead it
// stands through two poses, winds up, throws a star, stands again and waits
// before it patrols on. StillRanged never walks: it turns to the hero and
// goes through the same cycle whenever the hero is near enough across.
#include <cstdint>

#include "game/actors/monsters/Monster.h"

class Ranged : public Monster {
public:
    static constexpr const char* kTypeName = "Ranged";
    static constexpr const char* kSheet = "kestrun:ranged robot.png";
    static constexpr const char* kEffectSheet = "kestrun:fx melee robot.png";
    // The class states.
    static constexpr int32_t kPatrol = 7;
    static constexpr int32_t kAfterAttack = 8;
    static constexpr int32_t kWait = 9;
    static constexpr int32_t kBusy = 10;
    static constexpr int32_t kHurt = 5;

    // A pool slot.
    Ranged();
    Ranged(float x, float y);
    // The robot as the map places it: sheets loaded, ready to patrol.
    static Ranged ForMap(float x, float y);

    void LoadSprites() override;
    void Die(GameObject* killer) override;
    void Damaged(GameObject* source, int32_t amount) override;
    void Attack() override;
    bool OnAttack() override;
    void AnimationEnd() override;
    void ChangeDir(GenericRect<float> ahead) override;
    void MyBehavior(float dt, float* sx, float* sy) override;

    float seeTimer = 0.0f;
    float phaseTimer = 0.0f;  // time left in the current standing phase; 0 none
    int32_t phase = 0;        // 1 to 4

protected:
    Ranged(float x, float y, int32_t classNumber);
    // The standing phases; true while one runs (the update ends there).
    bool RunPhase(float dt);
    // What follows the last phase.
    virtual void EndLastPhase();
    // Stands in the first phase.
    void StartPhases();
    // The star, thrown at once.
    void Throw();
};

class StillRanged : public Ranged {
public:
    static constexpr const char* kTypeName = "StillRanged";
    // How near across the hero must be.
    static constexpr float kReach = 64.0f;

    StillRanged();
    StillRanged(float x, float y);
    static StillRanged ForMap(float x, float y);

    void LoadSprites() override;
    bool OnAttack() override;
    // A robot that stands has no turns and no end of row of its own.
    void AnimationEnd() override { Monster::AnimationEnd(); }
    void ChangeDir(GenericRect<float> ahead) override { Monster::ChangeDir(ahead); }
    void MyBehavior(float dt, float* sx, float* sy) override;

protected:
    void EndLastPhase() override;
};
