/*
 * Cycles through extending, extended, retracting and retracted once its start delay has passed,
 * changing only box.h so the top stays fixed. Growth stops at the first collision-pool object that
 * is neither another piston nor one recorded on the first update. holdTimer counts both holds.
 * Each update, a hero overlapping it on screen is pushed along +y and notified, and data[0]
 * publishes the state number.
 */
#include "game/actors/blocks/PistonBlock.h"

#include <cmath>

#include "engine/audio/Sound.h"
#include "game/actors/blocks/BlockSupport.h"
#include "objects/collision/RectGeometry.h"
#include "objects/pool/ViewZones.h"

PistonBlock::PistonBlock() {
    OBJ_REGISTER();
}

PistonBlock::PistonBlock(float x, float y, int32_t startDelayHundredths, int32_t holdHundredths,
                         const std::string& variant) {
    OBJ_REGISTER();
    box = {x, y, variant == "big" ? 32.0f : 16.0f, 16.0f};
    solid = true;
    dead = false;
    // Map values are hundredths: 150 becomes 1.5 time units.
    startDelay = static_cast<float>(startDelayHundredths) / 100.0f;
    holdTime = static_cast<float>(holdHundredths) / 100.0f;
    holdTimer = 0.0f;
    state = kExtending;
    ignoredCount = 0;
    firstUpdate = true;
    data[0] = 0.0f;
    if (variant.empty())
        sprite = blocks::LevelSprite(kSheet);
    else if (variant == "big")
        sprite = blocks::LevelSprite(kBigSheet);
}

bool PistonBlock::IsIgnored(const GameObject* object) const {
    for (int32_t i = 0; i < ignoredCount; ++i)
        if (ignored[i] == object)
            return true;
    return false;
}

void PistonBlock::StopAt() {
    holdTimer = holdTime;
    state = kExtended;
    if (!RectsOverlap(box, CurrentUpdateZone()))
        return;
    // Placed by where the piston lies as seen from the camera's centre.
    const GenericPoint<int> center = GetCameraCenter();
    const float dx = box.x + box.w * 0.5f - static_cast<float>(center.x);
    const float dy = box.y + box.h * 0.5f - static_cast<float>(center.y);
    const float angle = std::atan2(dy, dx);
    // The offset is scaled by 1/100 and rebuilt through the angle, so it equals (dx/100, 0,
    // dy/100): dx 300 and dy 400 give (3, 0, 4).
    const float distance = std::sqrt(dx * dx + dy * dy) / 100.0f;
    Sound::PlayOnce(kHitSound, false, 127, 0, {std::cos(angle) * distance, 0.0f, std::sin(angle) * distance});
}

void PistonBlock::Update(float dt) {
    const int32_t group = GameWide().collisionPoolId;
    if (firstUpdate) {
        firstUpdate = false;
        // Taken only once, on the first update; overlaps beyond kMaxIgnored are not recorded.
        for (GameObject* object : blocks::Overlapping(this, group)) {
            if (ignoredCount >= kMaxIgnored)
                break;
            ignored[ignoredCount++] = object;
        }
    }
    // The test is >= 0, so even a delay of 0 skips one update before the cycle starts.
    if (startDelay >= 0.0f) {
        startDelay -= dt;
        return;
    }
    switch (state) {
    case kExtending:
        // Growth comes before the overlap test, so the column stops already overlapping by up to
        // one step.
        box.h += dt * kExtendSpeed;
        for (GameObject* object : blocks::Overlapping(this, group)) {
            if (object->typeNumber != typeNumber && !IsIgnored(object))
                StopAt();
        }
        break;
    case kExtended:
        // The timer is tested before it is decremented, so the state changes on the update after
        // it reaches zero.
        if (holdTimer <= 0.0f)
            state = kRetracting;
        holdTimer -= dt;
        break;
    case kRetracting:
        box.h -= dt * kRetractSpeed;
        if (box.h <= 16.0f) {
            box.h = 16.0f;
            state = kRetracted;
            holdTimer = holdTime;
        }
        break;
    case kRetracted:
        if (holdTimer <= 0.0f)
            state = kExtending;
        holdTimer -= dt;
        break;
    default:
        break;
    }
    GameObject* player = blocks::CurrentPlayer();
    if (player && RectsOverlap(box, blocks::CameraRect()) && RectsOverlap(box, player->box)) {
        Collision::PushOutOf(player, this, {0.0f, 2.0f});
        player->NotifyCollision(this);
    }
    data[0] = static_cast<float>(state);
}

void PistonBlock::Render() {
    const int w = tarn::TruncateToInt(box.w);
    const int h = tarn::TruncateToInt(box.h);
    // For example, h = 40 gives pieces 1.5 and rest 8: i = 0 draws the bottom 8 rows of a tile at
    // the top, i = 1 draws a full tile at +8, and the head comes from the sheet's second column at
    // +24.
    const float pieces = box.h * 0.0625f - 1.0f;
    const int rest = h % 16;
    const int x = blocks::ScreenX(box.x);
    for (int i = 0; static_cast<float>(i) <= pieces; ++i) {
        if (i == 0) {
            sprite.SetClip(0, 16 - rest, w, rest);
            sprite.Render(x, blocks::ScreenY(box.y), 0.0);
        } else {
            sprite.SetClip(0, 0, w, 16);
            sprite.Render(x, blocks::ScreenY(box.y + static_cast<float>(16 * i - 16 + rest)), 0.0);
        }
    }
    sprite.SetClip(w, 0, w, 16);
    sprite.Render(x, blocks::ScreenY(box.y + static_cast<float>(h - 16)), 0.0);
}
