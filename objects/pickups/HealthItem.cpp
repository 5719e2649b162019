/*
 * Runs the map's pickups: the constructor picks the kind, sprite and box, Update animates the item
 * and checks each frame whether the current hero's box overlaps it, and GiveTo applies the effect
 * once it is touched. A disk reads and writes the running level's saved-storage entry, so a disk
 * collected before never appears again. Render draws the sprite relative to the camera, bobbing a
 * disk by the sine of its phase.
 */
#include "objects/pickups/HealthItem.h"

#include <cmath>

#include "engine/audio/Sound.h"
#include "engine/camera/Camera.h"
#include "engine/core/Game.h"
#include "engine/core/GenericState.h"
#include "objects/PlayContext.h"
#include "objects/collision/RectGeometry.h"

namespace {
// Sprites come from the current state's asset manager; with no current state the item gets a
// default Sprite.
Sprite ItemSprite(const char* sheet, int frames, float frameTime) {
    GenericState* state = Game::GetCurrentState();
    return state ? state->assetManager.MakeSprite(sheet, frames, frameTime) : Sprite();
}

void Jingle(const char* name) {
    Sound::PlayOnce(name, false, Sound::kMaxVolume, 0, {0.0f, 0.0f, 0.0f});
}

// The saved-storage entry that records the running level's disk as
// collected; null when the level hides no disk. Levels 1 to 4 hide one each;
// their flags follow the play time.
int32_t* CurrentDiskFlag() {
    // The entry is one past the level's save index: level 3 uses saved value 4; index 0 or 5 means
    // no disk.
    const int32_t index = GetPlayContext().LevelSaveIndex();
    if (index < 1 || index > 4)
        return nullptr;
    return GetPlayContext().SavedValue(index + 1);
}
}  // namespace

HealthItem::HealthItem() {
    OBJ_REGISTER();
}

HealthItem::HealthItem(float x, float y, int32_t kind) {
    OBJ_REGISTER();
    solid = false;
    taken = false;
    // An uncollected disk is the only kind that bobs: the other kinds keep bobSpeed 0.
    if (kind == kKindDisk) {
        const int32_t* collected = CurrentDiskFlag();
        // A missing entry and an entry already set both leave the item taken, so it is dead from
        // the start.
        if (!collected || *collected != 0) {
            taken = true;
            return;
        }
        // The box starts kDiskReach above the given y and is 100 tall, so it spans from 50 above
        // to 50 below the place the disk is drawn.
        box = {x, y - kDiskReach, 16.0f, 100.0f};
        bobSpeed = kDiskBobSpeed;
        disk = true;
        // Played once, then held.
        sprite = ItemSprite(kDiskSheet, 6, 1.0f);
        // One run of six frames, then frame 6 stays on screen until the next sparkle restarts it.
        sprite.SetRepeatTimes(1);
        sprite.SetStayLastFrame(6);
        return;
    }
    box = {x, y, 16.0f, 16.0f};
    extraLife = kind == kKindLife;
    sprite = extraLife ? ItemSprite(kLifeSheet, 4, 2.0f) : ItemSprite(kRefillSheet, 4, 2.0f);
}

HealthItem::~HealthItem() = default;

void HealthItem::Update(float dt) {
    sprite.Update(dt);
    bobPhase += bobSpeed * dt;
    sparkleTimer -= dt;
    // Only a disk's phase rises: it sparkles on its first update and then
    // every period.
    if (sparkleTimer <= 0.0f && bobPhase > 0.0f) {
        sparkleTimer = kSparklePeriod;
        sprite.ResetAnimation(false);
        sprite.SetRepeatTimes(1);
    }
    GameObject* hero = GetPlayContext().Hero();
    if (hero && RectsOverlapRotated(hero->box, box, 0.0f, 0.0f)) {
        // Taken makes IsDead true, so the pool's update walk skips the item from then on and the
        // gift is given only once.
        taken = true;
        GiveTo(*hero);
    }
}

void HealthItem::GiveTo(GameObject& player) {
    if (disk) {
        if (int32_t* collected = CurrentDiskFlag())
            *collected = 1;
        Jingle(kDiskSound);
    } else if (extraLife) {
        player.NotifyDamage(this, kExtraLifeGift);
        Jingle(kLifeSound);
    } else {
        Jingle(kRefillSound);
        player.NotifyDamage(this, kRefillGift);
    }
}

void HealthItem::Render() {
    const GenericRect<int>& camera = Camera::GetInstance().rect;
    // Once a disk's phase has risen, it is drawn kDiskReach below its box top, back at the cell's
    // y, then moved up or down by at most 4 by the bob.
    const float lift = bobPhase > 0.0f ? kDiskReach : 0.0f;
    sprite.Render(tarn::TruncateToInt(box.x - static_cast<float>(camera.x)),
                  tarn::TruncateToInt(box.y - static_cast<float>(camera.y) + std::sin(bobPhase) * 4.0f + lift), 0.0);
}
