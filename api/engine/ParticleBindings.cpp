#include "api/engine/EngineRegistrars.h"
#include "engine/log/Console.h"
#include "objects/effects/Particle.h"
#include "objects/pool/Basepool.h"
#include "objects/pool/StateObjects.h"
#include "script/binding/Registration.h"

namespace {

const std::string kTable = "g_particles";

// The current state's particle pool; null, after saying so, while no state
// is on the stack or the state keeps no particles (only levels do).
Basepool<Particle>* CurrentParticles(const char* function) {
    StateObjects* objects = CurrentObjects();
    if (!objects || !objects->particlePool) {
        Console::Printf("[g_particles][Warning] No particle pool for %s", function);
        return nullptr;
    }
    return objects->particlePool;
}

// The particle in the slot, live or not; the pool's lookup reports an
// index out of its range.
Particle* Slot(const char* function, int32_t index) {
    Basepool<Particle>* pool = CurrentParticles(function);
    return pool ? pool->get(index) : nullptr;
}

// The new particle's slot index, or -1.
int32_t CreateAnimatedSprite(GenericPoint<float> position, GenericPoint<float> speed, const std::string& image,
                             int32_t frames, float frameTime, int32_t loops) {
    if (!CurrentParticles("CreateAnimatedSprite"))
        return -1;
    const Particle* particle =
        SpawnAnimatedParticle(tarn::TruncateToInt(position.x), tarn::TruncateToInt(position.y), speed.x, speed.y,
                              frames, frameTime, loops, image);
    return particle ? particle->poolIndex : -1;
}

bool SetDepth(int32_t index, int32_t depth) {
    Particle* particle = Slot("SetDepth", index);
    if (!particle)
        return false;
    particle->depth = depth;
    return true;
}

bool SetPatternMoveLineFriction(int32_t index, GenericPoint<float> speed, GenericPoint<float> friction) {
    Particle* particle = Slot("SetPatternMoveLineFriction", index);
    if (!particle)
        return false;
    particle->SetPatternMoveLineFriction(speed, friction);
    return true;
}

}  // namespace

// g_particles: effect particles in the current state's pool, known to
// scripts by their slot index only.
void RegisterParticleBindings() {
    CreateGlobalTable(kTable);
    RegisterEngineTableFunction(kTable, "CreateAnimatedSprite", CreateAnimatedSprite, int32_t{1}, 1.0f, int32_t{0});
    RegisterEngineTableFunction(kTable, "SetDepth", SetDepth);
    RegisterEngineTableFunction(kTable, "SetPatternMoveLineFriction", SetPatternMoveLineFriction);
}
