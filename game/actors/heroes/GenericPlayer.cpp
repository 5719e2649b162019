/*
 * Gives every hero form its default behaviour: most virtual setters just store a field, and the
 * other hooks do nothing unless a form overrides them. Also holds the accessors for the game-wide
 * current player.
 */
#include "game/actors/heroes/GenericPlayer.h"

#include "game/world/GameWideState.h"

bool GenericPlayer::Is(int32_t type) {
    return type == typeNumber || type == TypeId<GenericPlayer>();
}

void GenericPlayer::ForceSprite(int32_t, int32_t, bool) {}

void GenericPlayer::Shutdown() {}

void GenericPlayer::SetGravity(float g) {
    gravity = g;
    jumpSpeed = 0.0f;
}

float GenericPlayer::GetGravity() {
    return gravity;
}

void GenericPlayer::StartDash() {}

void GenericPlayer::EndDash() {}

void GenericPlayer::SetFreezee(bool on) {
    freezee = on;
}

void GenericPlayer::Signal(int32_t) {}

void GenericPlayer::SetImmune(bool on) {
    immune = on;
}

bool GenericPlayer::GetImmune() {
    return immune;
}

void GenericPlayer::SetWind(float w) {
    wind = w;
}

GenericRect<float> GenericPlayer::GetSlash() {
    return slash;
}

void GenericPlayer::SetSlash(GenericRect<float> r) {
    slash = r;
}

void GenericPlayer::MakeJump(float) {}

bool GenericPlayer::canForceUpdate() {
    // Compares the game-wide pointer with this object, so only the current form passes.
    return GameWide().currentPlayer == this;
}

GenericPlayer* GetCurrentPlayer() {
    // dynamic_cast returns null when the current player is some other kind of GameObject.
    return dynamic_cast<GenericPlayer*>(GameWide().currentPlayer);
}

void SetCurrentPlayer(GenericPlayer* player) {
    GameWide().currentPlayer = player;
}
