/*
 * Helpers that reach the running state through Game::GetCurrentState and give an empty Sprite when
 * no state runs. PlayRow and PlayEffect touch only the sprite or sound they are given.
 */
#include "game/actors/blocks/BlockSupport.h"

#include "engine/audio/Sound.h"
#include "engine/core/Game.h"
#include "engine/core/GenericState.h"

namespace blocks {

Sprite LevelSprite(const std::string& path) {
    GenericState* state = Game::GetCurrentState();
    return state ? state->assetManager.MakeSprite(path) : Sprite();
}

Sprite LevelSprite(const std::string& path, int frames, float frameTime) {
    GenericState* state = Game::GetCurrentState();
    return state ? state->assetManager.MakeSprite(path, frames, frameTime) : Sprite();
}

void PlayRow(Sprite& sprite, int row, int frames, float frameTime) {
    sprite.SetFrameCount(frames);
    sprite.SetFrameTime(frameTime);
    // The reset comes before SetFrame, so frame 0 of the chosen row is what stays selected.
    sprite.ResetAnimation(false);
    sprite.SetFrame(0, row);
}

void PlayEffect(const std::string& name) {
    // Unplaced means a zero position; the sound plays at the maximum volume.
    Sound::PlayOnce(name, false, Sound::kMaxVolume, 0, {0.0f, 0.0f, 0.0f});
}

}  // namespace blocks
