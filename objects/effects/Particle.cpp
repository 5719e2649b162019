#include "objects/effects/Particle.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/camera/Camera.h"
#include "engine/core/Game.h"
#include "engine/core/GenericState.h"
#include "engine/image/TarnTexture.h"
#include "engine/log/Console.h"
#include "objects/PlayContext.h"
#include "objects/pool/Basepool.h"
#include "objects/pool/StateObjects.h"

Particle::Particle() {
    OBJ_REGISTER();
    box = {0.0f, 0.0f, 1.0f, 1.0f};
    depth = kBuiltDepth;
}

Particle::~Particle() = default;

bool Particle::IsDead() {
    return !(frame < frameCount && alpha > 0.0f && alpha <= 255.0f);
}

void Particle::Kill() {
    frameCount = 0;
    alpha = 0.0f;
}

void Particle::SetPatternMoveLineFriction(GenericPoint<float> speed, GenericPoint<float> friction) {
    velocity = speed;
    acceleration = friction;
    mode = kParticleFriction;
}

namespace {
// One axis of the friction movement: the speed stops for good, acceleration
// and all, once it is (or would become) zero or stops being a number.
void FrictionAxis(float& speed, float& accel) {
    const float next = speed + accel;
    if (speed == 0.0f || next == 0.0f || !std::isfinite(speed) || !std::isfinite(next)) {
        speed = 0.0f;
        accel = 0.0f;
        return;
    }
    speed = next;
}
}  // namespace

void Particle::Move(float dt) {
    switch (mode) {
        case kParticleLine:
            velocity.x += acceleration.x;
            velocity.y += acceleration.y;
            box.x += velocity.x * dt;
            box.y += velocity.y * dt;
            break;
        case kParticleFriction:
            FrictionAxis(velocity.x, acceleration.x);
            FrictionAxis(velocity.y, acceleration.y);
            box.x += velocity.x * dt;
            box.y += velocity.y * dt;
            break;
        case kParticleCircle: {
            const float turned = acceleration.y + acceleration.x * dt;
            acceleration.y = turned;
            box.x = std::cos(turned) * value + origin.x;
            box.y = std::sin(turned) * value + origin.y;
            break;
        }
        case kParticleFunction:
            // Mode 3 is meant to come with a function; without one the
            // particle stays where it is.
            if (moveFunction)
                moveFunction(this, dt, value);
            break;
        default:
            break;
    }
}

void Particle::CountFrames(float dt) {
    if (frameTime <= 0.0f)
        return;
    frameTimer -= dt;
    if (frameTimer <= 0.0f) {
        ++frame;
        frameTimer = frameTime;
    }
    if (sprite.IsAnimationOver() || frame >= frameCount) {
        if (loops > 0) {
            sprite.ResetAnimation(false);
            --loops;
            frame = 0;
        } else {
            frame = frameCount;
        }
    }
}

void Particle::Update(float dt) {
    // Some combos freeze the effects on screen with everything else.
    if (GetPlayContext().ParticlesFrozen())
        return;
    if (hasSprite)
        sprite.Update(dt);
    if (fade != 0.0f) {
        alpha -= fade * dt;
        if (!(alpha > 0.0f))
            alpha = 0.0f;
    }
    size += grow * dt;
    angle += static_cast<double>(spin) * dt;
    Move(dt);
    CountFrames(dt);
    // A dead particle lets go of its font; its slot may sit unused for long.
    if (IsDead() && text.IsWorking() && text.texture)
        text.Close();
}

void Particle::Render() {
    if (IsDead())
        return;
    if (hasSprite) {
        const GenericRect<int>& camera = Camera::GetInstance().rect;
        sprite.SetAlpha(static_cast<uint8_t>(tarn::TruncateToInt(alpha) & 0xFF));
        sprite.SetScaleX(size);
        sprite.SetScaleY(size);
        sprite.Render(tarn::TruncateToInt(box.x - static_cast<float>(camera.x)),
                      tarn::TruncateToInt(box.y - static_cast<float>(camera.y)), angle);
        sprite.alpha = 1.0f;
        return;
    }
    const GenericRect<float>& view = Camera::GetInstance().view;
    const GenericPoint<int> at(tarn::TruncateToInt(box.x - view.x), tarn::TruncateToInt(box.y - view.y));
    if (frames) {
        if (frame < frameCount)
            DrawTextureQuad(RecordOf(frames[frame]), static_cast<float>(angle), at, {1.0f, 1.0f});
        return;
    }
    if (text.IsWorking()) {
        text.SetAlpha(tarn::TruncateToInt(alpha));
        text.SetRotation(static_cast<float>(angle));
        text.Render(at.x, at.y, 0);
        text.SetAlpha(255);
    }
}

Basepool<Particle>* MakeParticlePool() {
    return (new Basepool<Particle>())->create(kParticlePoolCapacity);
}

namespace {
// A live particle at (x, y) showing the sprite. The frame counter runs with
// the longer of the period and the sprite's own frame time.
Particle BuildParticle(int32_t x, int32_t y, Sprite sprite, int32_t loops, float period) {
    Particle particle;
    particle.box = {static_cast<float>(x), static_cast<float>(y), 0.0f, 0.0f};
    particle.origin = {static_cast<float>(x), static_cast<float>(y)};
    particle.loops = loops;
    particle.frameCount = sprite.GetFrameCount();
    particle.frameTime = std::max(period, sprite.GetFrameTime());
    particle.frameTimer = particle.frameTime;
    particle.sprite = std::move(sprite);
    particle.hasSprite = true;
    return particle;
}

// Puts the particle in the state's pool and sets it moving; null when the
// pool is full.
Particle* AddParticle(Basepool<Particle>& pool, const Particle& particle, float vx, float vy) {
    Particle* added = pool.Add(particle);
    if (!added)
        return nullptr;
    added->velocity = {vx, vy};
    added->acceleration = {0.0f, 0.0f};
    added->mode = kParticleLine;
    added->depth = Particle::kSpawnedDepth;
    return added;
}

// The current state when it has a particle pool. Only levels have one;
// elsewhere the spawners make nothing.
GenericState* ParticleState() {
    GenericState* state = Game::GetCurrentState();
    return state && ObjectsOf(*state).particlePool ? state : nullptr;
}
}  // namespace

Particle* SpawnAnimatedParticle(int32_t x, int32_t y, float vx, float vy, int32_t frames, float frameTime,
                                int32_t loops, std::string image) {
    GenericState* state = ParticleState();
    if (!state)
        return nullptr;
    Sprite sprite = state->assetManager.MakeSprite(image, frames, frameTime);
    const Particle particle =
        BuildParticle(x, y, std::move(sprite), loops, static_cast<float>(frames) * frameTime);
    return AddParticle(*ObjectsOf(*state).particlePool, particle, vx, vy);
}

Particle* SpawnStaticParticle(int32_t x, int32_t y, float vx, float vy, std::string image, int32_t clipX,
                              int32_t clipY, int32_t clipW, int32_t clipH) {
    GenericState* state = ParticleState();
    if (!state)
        return nullptr;
    Sprite sprite = state->assetManager.MakeSprite(image);
    if (!sprite.IsLoaded()) {
        ConsoleWriteText("No file path for ");
        ConsoleWriteText(image.c_str());
        ConsoleWriteText("\n");
        return nullptr;
    }
    if (clipW > 0 && clipH > 0)
        sprite.SetClip(clipX, clipY, clipW, clipH);
    const Particle particle = BuildParticle(x, y, std::move(sprite), 0, 0.0f);
    return AddParticle(*ObjectsOf(*state).particlePool, particle, vx, vy);
}
