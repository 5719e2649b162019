#pragma once
// The second playable hero. It runs, jumps, dashes, slides and is hurt
// exactly like the hero on foot, but fights at range: every swing throws a
// small star, and its combos are a burst of dashes around the target that
// leave stars behind, which then fly into the target. Its swings and
// throws live in PlayerRider.cpp, its combo course in PlayerRiderCombo.cpp.
#include <cstdint>
#include <deque>
#include <vector>

#include "engine/image/Sprite.h"
#include "engine/math/GenericPoint.h"
#include "game/actors/heroes/Player.h"

class PlayerRider : public Player {
public:
    static constexpr const char* kTypeName = "PlayerRider";
    static constexpr const char* kRiderSheet = "kestrun:ridersheet.png";
    static constexpr const char* kRiderFxSheet = "kestrun:fx rider.png";
    static constexpr const char* kStarSprite = "kestrun:smolriken.png";
    static constexpr const char* kStarBurst = "kestrun:fx explosao peq.png";
    // Speed of a thrown star, and of a combo star flying to its target.
    static constexpr float kThrowSpeed = 18.0f;
    static constexpr float kStarSpeed = 18.0f;

    // A star left behind by a combo dash; x = y = -1 once it has burst.
    struct ComboStar {
        float x = 0.0f;
        float y = 0.0f;
        float delay = 0.0f;
        float spare = 0.0f;
    };
    // One dash of a combo burst, from (x1, y1) to (x2, y2).
    struct BurstLine {
        float x1 = 0.0f;
        float y1 = 0.0f;
        float x2 = 0.0f;
        float y2 = 0.0f;
    };

    // A pool slot: members only, dead.
    PlayerRider();
    // The rider at the spawn point (x, y); the combo record starts afresh.
    PlayerRider(float x, float y);
    PlayerRider(const PlayerRider&) = default;
    PlayerRider& operator=(const PlayerRider&) = default;
    ~PlayerRider() override = default;

    void Update(float dt) override;
    void Render() override;
    // Also turns the rider toward the target, and forgets the dashes of an
    // earlier combo.
    void StartCombo(GameObject* target) override;

    // The six dashes of a burst around the focus point, appended to
    // burstLines (the rider takes them from the back).
    void AddBurst(GenericPoint<float> focus);
    // Moves the combo stars one step; answers how many have not burst yet.
    int32_t FlyStars(float dt);

    // Centre of the combo target, fixed when the strikes begin; its x is 0
    // in every frame without a combo.
    GenericPoint<float> comboFocus;
    std::vector<ComboStar> stars;
    std::deque<BurstLine> burstLines;
    Sprite star;

protected:
    const HeroRules& Rules() const override;
    // The swing throws a star; it starts a combo only on a target it
    // touches that offers one.
    bool SwordAndContacts() override;
    void ComboDriver(float dt) override;
    void ComboStrike(GameObject* target) override;
    void FinishComboReturn() override;

private:
    // The throw's angle in degrees: ahead, 45° up or down while up or down
    // is held (y grows downwards).
    float ThrowAngle() const;
    void ThrowStar();
    // The end of the camera's close-in: the bursts are laid out and the
    // strikes begin.
    void BeginStrikes();
    // The closing wait for the stars, then the return.
    void AwaitStars(float dt);
    // The rider dashes along the burst's last line; false without one.
    bool DashAlongBurst(GenericPoint<float>& start);
};
