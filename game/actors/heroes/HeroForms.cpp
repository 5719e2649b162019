#include "game/actors/heroes/HeroForms.h"

#include "engine/camera/Camera.h"
#include "game/actors/heroes/HeroCamera.h"
#include "objects/effects/Particle.h"

namespace heroforms {

namespace {
constexpr const char* kSmallExplosion = "kestrun:fx explosao peq.png";
}  // namespace

void TakeOver(GenericPlayer* from, GenericPlayer* to, bool shutDown) {
    if (!to)
        return;
    if (from) {
        to->health = from->health;
        if (shutDown)
            from->Shutdown();
    }
    SetCurrentPlayer(to);
}

void FollowSmoothly(GameObject* form) {
    Camera::GetInstance().smoothing = true;
    herocamera::Follow(form);
}

void PlaceCamera(int x, int y) {
    Camera& camera = Camera::GetInstance();
    camera.rect.x = x;
    camera.rect.y = y;
    // The view (and with it the zones in which objects update and draw)
    // goes along, so the next camera step keeps the picture where it is.
    camera.view.x = static_cast<float>(x - camera.followOffset.x);
    camera.view.y = static_cast<float>(y - camera.followOffset.y);
}

Particle* SmallExplosion(float x, float y) {
    return SpawnAnimatedParticle(static_cast<int32_t>(x), static_cast<int32_t>(y), 0.0f, 0.0f, 6, 1.0f, 0,
                                 kSmallExplosion);
}

}  // namespace heroforms
