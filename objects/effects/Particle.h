#pragma once
// A short-lived visual effect: a sprite (or a list of frame textures, or a
// text) that moves, turns, grows and fades on its own and dies when its
// animation has run out or it has faded away. Particles never collide and
// never take damage. Each level keeps one pool of them outside its pool
// manager; effects everywhere make them through the two spawners below.
#include <cstdint>
#include <functional>
#include <string>

#include "engine/assets/AssetHandle.h"
#include "engine/image/Sprite.h"
#include "engine/text/Text.h"
#include "objects/GameObject.h"

template <typename T>
class Basepool;

// How a particle moves by itself.
enum ParticleMode : int32_t {
    kParticleStill = 0,
    kParticleLine = 1,      // velocity, plus acceleration once per update
    kParticleCircle = 2,    // around the origin; acceleration.x turns, acceleration.y is the angle, value the radius
    kParticleFunction = 3,  // the movement function decides
    kParticleFriction = 4,  // like a line, but an axis stops for good once its speed reaches zero
};

class Particle : public GameObject {
public:
    static constexpr const char* kTypeName = "Particle";
    // The draw key of a fresh particle, and of one a spawner placed.
    static constexpr int32_t kBuiltDepth = 10000;
    static constexpr int32_t kSpawnedDepth = 99999;

    using MoveFunction = std::function<void(Particle* particle, float dt, float& value)>;

    // A dead particle: what a pool is made of.
    Particle();
    Particle(const Particle&) = default;
    Particle& operator=(const Particle&) = default;
    ~Particle() override;

    void Update(float dt) override;
    void Render() override;
    // Alive while the frame counter is below its end and the alpha is in
    // (0, 255].
    bool IsDead() override;
    void Kill() override;
    // Particles are updated wherever they are.
    bool canForceUpdate() override { return true; }
    // Drawn by their depth, never by y.
    int32_t hasPerspective() override { return depth; }
    // Is keeps the answer of every class: true for its own type number.

    // Moves on a line from the speed and stops each axis once the friction
    // has brought its speed to zero.
    void SetPatternMoveLineFriction(GenericPoint<float> speed, GenericPoint<float> friction);

    GenericPoint<float> origin;
    float spin = 0.0f;  // angle change per time unit
    float grow = 0.0f;  // size change per time unit
    float size = 1.0f;  // drawing scale
    int32_t loops = 0;  // restarts of the animation still to come
    float alpha = 255.0f;
    float fade = 0.0f;  // alpha lost per time unit
    int32_t mode = kParticleStill;
    GenericPoint<float> velocity;
    GenericPoint<float> acceleration;
    MoveFunction moveFunction;
    int32_t frame = 0;
    int32_t frameCount = 0;
    float frameTimer = 0.0f;
    float frameTime = 0.0f;  // 0: the frame counter never advances
    bool hasSprite = false;
    Sprite sprite;
    // One texture per frame, drawn when there is no sprite; not owned.
    const TextureHandle* frames = nullptr;
    // Drawn when there is neither sprite nor frames.
    Text text;
    float value = 0.0f;  // the radius of a circle; the movement function's own number

private:
    void Move(float dt);
    void CountFrames(float dt);
};

// The pool of particles every level keeps.
inline constexpr int32_t kParticlePoolCapacity = 300;
// Makes such a pool; the state that makes it deletes it.
Basepool<Particle>* MakeParticlePool();

// An animated particle of the image's frames, added to the current state's
// particle pool and moving on a line at (vx, vy). Null when there is no
// current state, the state has no particle pool or the pool is full. The
// pointer is for adjusting the fresh particle at once; its pool index is the
// lasting handle.
Particle* SpawnAnimatedParticle(int32_t x, int32_t y, float vx, float vy, int32_t frames, float frameTime,
                                int32_t loops, std::string image);
// A particle showing one still picture, or the clip of it when the clip's
// width and height are both positive. Null also when the image has no
// texture.
Particle* SpawnStaticParticle(int32_t x, int32_t y, float vx, float vy, std::string image, int32_t clipX,
                              int32_t clipY, int32_t clipW, int32_t clipH);
