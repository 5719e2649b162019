#pragma once
// What the level's blocks share: their pictures come from the running
// state's asset manager, they ask the running state's pools, they stand
// still while a combo runs and they draw relative to the camera.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/camera/Camera.h"
#include "engine/image/Sprite.h"
#include "game/world/GameWideState.h"
#include "objects/GameObject.h"
#include "objects/collision/Collision.h"
#include "objects/pool/PoolManager.h"
#include "objects/pool/StateObjects.h"

namespace blocks {

// A sprite of the running state's assets; one without a picture when no
// state runs (a block made outside a level draws nothing).
Sprite LevelSprite(const std::string& path);
Sprite LevelSprite(const std::string& path, int frames, float frameTime);

// Switches an animation to a row of the sheet: frame 0, its frame count and
// time, the pass count back to 0.
void PlayRow(Sprite& sprite, int row, int frames, float frameTime);

// The running state's pools; null when no state runs.
inline PoolManager* Pools() {
    StateObjects* objects = CurrentObjects();
    return objects ? &objects->poolManager : nullptr;
}

// The live objects of a pool group whose boxes meet the object's (touching
// edges count), the object itself left out. Copied: what they are told may
// add objects to the pools.
inline std::vector<GameObject*> Overlapping(GameObject* self, int32_t group) {
    PoolManager* pools = Pools();
    return pools ? Collision::GetCollidingObjects(self, *pools, group, false) : std::vector<GameObject*>{};
}

inline bool ComboRunning() {
    return GameWide().comboState != 0;
}

inline GameObject* CurrentPlayer() {
    return GameWide().currentPlayer;
}

inline GenericRect<float> CameraRect() {
    const GenericRect<int>& r = Camera::GetInstance().rect;
    return {static_cast<float>(r.x), static_cast<float>(r.y), static_cast<float>(r.w), static_cast<float>(r.h)};
}

// A level position on screen, truncated to whole pixels.
inline int ScreenX(float x) {
    return tarn::TruncateToInt(x - static_cast<float>(Camera::GetInstance().rect.x));
}
inline int ScreenY(float y) {
    return tarn::TruncateToInt(y - static_cast<float>(Camera::GetInstance().rect.y));
}

// The same with a drawing offset added before the cut: a fractional
// position and an offset of the other sign land on the pixel of their sum.
inline int ScreenX(float x, int offset) {
    return tarn::TruncateToInt(x - static_cast<float>(Camera::GetInstance().rect.x) + static_cast<float>(offset));
}
inline int ScreenY(float y, int offset) {
    return tarn::TruncateToInt(y - static_cast<float>(Camera::GetInstance().rect.y) + static_cast<float>(offset));
}

// Plays a one-shot effect unplaced, at the volume pickups and blocks use.
void PlayEffect(const std::string& name);

}  // namespace blocks
