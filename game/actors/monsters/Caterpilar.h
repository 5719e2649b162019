#pragma once
// An armoured crawler that patrols its ledge and fires a homing missile at
// a hero who comes near. When its shell breaks it becomes faster and
// dangerous to touch, and fires bursts of three pellets instead, but only
// at a hero who keeps some distance.
#include <cstdint>

#include "game/actors/monsters/Monster.h"

class Caterpilar : public Monster {
public:
    static constexpr const char* kTypeName = "Caterpilar";
    static constexpr const char* kSheet = "kestrun:missile caterpilar.png";
    static constexpr const char* kBrokenSheet = "kestrun:missile caterpilar2.png";
    static constexpr const char* kEffect = "kestrun:fx melee robot.png";
    static constexpr const char* kLaunchSmoke = "kestrun:fx missile caterpilar.png";
    // The hero within this (centre to centre) draws an attack; a crawler
    // without its shell keeps out of closer fights.
    static constexpr float kAttackReach = 68.0f;
    static constexpr float kBrokenMinimum = 36.0f;
    static constexpr float kReload = 12.0f;
    // Its states.
    static constexpr int32_t kStartWindUp = 5;
    static constexpr int32_t kWindUp = 6;
    static constexpr int32_t kCrawl = 7;
    static constexpr int32_t kFire = 8;
    static constexpr int32_t kRest = 10;
    static constexpr int32_t kBurst = 101;

    // A pool slot: dead.
    Caterpilar();
    // A crawler on the cell at (x, y), as the map places one.
    Caterpilar(float x, float y);

    void Die(GameObject* killer) override;
    void Damaged(GameObject* source, int32_t amount) override;
    void LoadSprites() override;
    void AnimationEnd() override;
    bool OnAttack() override;
    void ChangeDir(GenericRect<float> ahead) override;
    void MyBehavior(float dt, float* sx, float* sy) override;

    bool shellOn = true;  // the armour is intact

private:
    void Crawl(float dt, float* sx, float* sy);
    void Burst();
    float CrawlSpeed() const;
};
