/*
 * The rider hero's tuning, per-frame hooks, swing and ranged throw. On the first frame of a swing
 * it lays a slash box beside the rider and starts a combo on the first comboable creature inside
 * it; if none qualifies, it throws a star instead. After that, creature contacts are checked on
 * every call. Update advances the star sprite, and Render draws the combo stars while a combo
 * runs. Update also zeroes comboFocus.x whenever comboState is back to 0, so the next strike phase
 * takes a fresh target centre.
 */
#include "game/actors/heroes/PlayerRider.h"

#include <cmath>
#include <vector>

#include "engine/camera/Camera.h"
#include "engine/core/Game.h"
#include "engine/core/GenericState.h"
#include "engine/input/ControlBinding.h"
#include "engine/input/Controls.h"
#include "game/actors/projectiles/Shuriken.h"
#include "game/world/GameWideState.h"
#include "objects/collision/RectGeometry.h"
#include "objects/pool/StateObjects.h"

namespace {
constexpr float kPi = 3.14159265358979f;

// Copies the creature pool's object pointers into a vector. It is empty when no object set is
// current.
std::vector<GameObject*> CreaturesNow() {
    StateObjects* objects = CurrentObjects();
    if (!objects)
        return {};
    const ObjectList list = objects->poolManager.GetObjects(GameWide().creaturePoolId);
    return {list.objects, list.objects + list.count};
}
}  // namespace

const HeroRules& PlayerRider::Rules() const {
    // A function-local static, built once on the first call and shared by every rider.
    static const HeroRules rules{
        .deathImage = kRiderDeathImage,
        .groundSwingRow = 6,
        .airSwingRow = 8,
        .airChainRow = 9,
        .chainEndRow = 7,
        .airChainEndRow = 9,
        .landingSwingRow = 7,
        .chainLength = 2,
        .queueLimit = 2,
        .airSwingQueue = 0,
        .airSwingStartsChain = true,
        .chainWindow = 1.9f,
        .chainCooldown = 0.0f,
        .airRecoveryFrameTime = 0.9f,
        .ledgeGrace = 1.0f,
        .airChainWindow = 1.8f,
        .fallFrameTime = 0.9f,
        .bounceOffWalls = true,
        .logGraceEnd = true,
        .freeComboWrap = 5,
        .comboFacesRight = false,
        .headX = {{77.0f, 83.0f}, {75.0f, 81.0f}},
        .headY = {61.0f, 64.0f},
        .noseX = {{85, 86}, {72, 73}},
        .noseY = {66, 67},
    };
    return rules;
}

PlayerRider::PlayerRider() {
    OBJ_REGISTER();
}

PlayerRider::PlayerRider(float x, float y) : Player(x, y, kRiderSheet, kRiderFxSheet) {
    OBJ_REGISTER();
    // The star sprite is made only when a state is current; the pool-slot constructor leaves it
    // default.
    if (GenericState* state = Game::GetCurrentState())
        star = state->assetManager.MakeSprite(kStarSprite, 3, 1.0f);
}

void PlayerRider::Update(float dt) {
    star.Update(dt);
    Player::Update(dt);
    if (GameWide().comboState == 0)
        comboFocus.x = 0.0f;
}

void PlayerRider::StartCombo(GameObject* target) {
    Player::StartCombo(target);
    // Dashes and stars left from an earlier combo belong to another place.
    burstLines.clear();
    stars.clear();
    if (target)
        lookDir = target->box.x <= box.x ? 1 : 0;
}

float PlayerRider::ThrowAngle() const {
    const bool facingRight = lookDir == 0;
    float angle = facingRight ? 0.0f : 180.0f;
    // Up is tested first, so holding both gives the up angle. Facing left with up held: 180 + 45 =
    // 225°, which points up and to the left because y grows downwards.
    if (Controls::IsDown(kActionUp))
        angle += facingRight ? -45.0f : 45.0f;
    else if (Controls::IsDown(kActionDown))
        angle += facingRight ? 45.0f : -45.0f;
    return angle;
}

void PlayerRider::ThrowStar() {
    const float radians = ThrowAngle() * kPi / 180.0f;
    // At 225° both components are about -0.707 × 18 ≈ -12.7.
    const GenericPoint<float> velocity{kThrowSpeed * std::cos(radians), kThrowSpeed * std::sin(radians)};
    if (StateObjects* objects = CurrentObjects())
        objects->poolManager.Create<Shuriken>(Shuriken(slash.x, slash.y, velocity, this, -1, false));
    PlayFlatSound(kSwordMissSound);
}

bool PlayerRider::SwordAndContacts() {
    // The block runs only while slashBoxSet is false and then sets it, so each swing lays out its
    // box once.
    if (attacking && animFrame == 0 && !slashBoxSet) {
        slashBoxSet = true;
        // The box is 22 × 19 and sits 4 above the rider's top. Facing left it starts 16 left of
        // box.x, so it overlaps the rider's own box by 6.
        slash = {lookDir == 0 ? box.x + box.w : box.x - 16.0f, box.y - 4.0f, 22.0f, 19.0f};
        // The swing itself hurts nothing: it only opens a combo.
        for (GameObject* creature : CreaturesNow()) {
            if (creature == this || creature->IsDead() || !RectsOverlap(slash, creature->box) ||
                !creature->Is(kTypeComboable))
                continue;
            // Returning false here skips the contact pass below for this frame.
            StartCombo(creature);
            return false;
        }
        // This is reached only when no creature in the box qualified.
        ThrowStar();
    }
    for (GameObject* creature : CreaturesNow())
        if (creature != this && !creature->IsDead())
            TouchCreature(creature);
    return true;
}

void PlayerRider::Render() {
    if (GameWide().comboState != 0) {
        const Camera& camera = Camera::GetInstance();
        for (const ComboStar& s : stars) {
            // Stars marked spent at (-1, -1) are not drawn.
            if (s.x == -1.0f && s.y == -1.0f)
                continue;
            // World position minus the camera origin gives the screen position; the extra 4 shifts
            // the sprite up and to the left.
            star.Render(tarn::TruncateToInt(s.x - static_cast<float>(camera.rect.x) - 4.0f),
                        tarn::TruncateToInt(s.y - static_cast<float>(camera.rect.y) - 4.0f), 0.0);
        }
    }
    // The stars are drawn first, so the hero appears over them.
    Player::Render();
}
