// g_particles on a state with a level's particle pool, read back from the
// pool itself.
#include <gtest/gtest.h>

#include "objects/effects/Particle.h"
#include "tests/api/engine/PoolState.h"
#include "tests/objects/PoolRunState.h"

using namespace tarn::test;

namespace {

class ParticleState : public PoolRunState {
public:
    // The state owns the pool from MakeParticlePool and deletes it in its destructor.
    ParticleState() { particlePool = MakeParticlePool(); }
    ~ParticleState() override {
        delete particlePool;
        particlePool = nullptr;
    }
    // The slot is dereferenced unchecked, so the index must lie within the pool.
    Particle& Slot(int index) { return *particlePool->get(index); }
    int Live() {
        // Counts slots that are not dead across the whole capacity, used or not.
        int live = 0;
        for (int i = 0; i < kParticlePoolCapacity; ++i)
            live += Slot(i).IsDead() ? 0 : 1;
        return live;
    }
};

}  // namespace

TEST(ParticleBindings, SpawnedParticlesAndTheirSlots) {
    ScriptHarness lua;
    auto* state = new ParticleState();
    Enter(lua, state);
    // The first spawn takes slot 0. Its position is cut to whole numbers toward zero (10.9 to 10,
    // -3.7 to -3). It gets depth 99999, line mode and 0 loops.
    EXPECT_EQ(lua.Number("g_particles.CreateAnimatedSprite({x = 10.9, y = -3.7}, {x = 1, y = 0}, 'a.png')"), 0);
    Particle& first = state->Slot(0);
    EXPECT_FLOAT_EQ(first.box.x, 10.0f);
    EXPECT_FLOAT_EQ(first.box.y, -3.0f);
    EXPECT_FLOAT_EQ(first.velocity.x, 1.0f);
    EXPECT_FLOAT_EQ(first.velocity.y, 0.0f);
    EXPECT_EQ(first.depth, 99999);
    EXPECT_EQ(first.mode, kParticleLine);
    EXPECT_EQ(first.loops, 0);
    EXPECT_EQ(lua.Number("g_particles.CreateAnimatedSprite({x = 0, y = 0}, {x = 0, y = 2}, 'a.png', 3, 0.5, 2)"), 1);
    // The last optional argument, 2, becomes the slot's loop count.
    EXPECT_EQ(state->Slot(1).loops, 2);
    EXPECT_EQ(state->Live(), 2);

    EXPECT_EQ(lua.Text("tostring(g_particles.SetDepth(1, 7))"), "true");
    EXPECT_EQ(state->Slot(1).depth, 7);
    // Acceleration is set beforehand so the check below shows the friction call overwrites it.
    first.acceleration = {0.5f, 0.5f};
    EXPECT_EQ(lua.Text("tostring(g_particles.SetPatternMoveLineFriction(0, {x = 4, y = -2}, {x = -1, y = 0.5}))"),
              "true");
    EXPECT_EQ(first.mode, kParticleFriction);
    EXPECT_FLOAT_EQ(first.velocity.x, 4.0f);
    EXPECT_FLOAT_EQ(first.velocity.y, -2.0f);
    EXPECT_FLOAT_EQ(first.acceleration.x, -1.0f);
    EXPECT_FLOAT_EQ(first.acceleration.y, 0.5f);

    {
        LogCapture log;
        // Out-of-range indices answer false, and each logs one error line naming the index and
        // 300.
        EXPECT_EQ(lua.Text("tostring(g_particles.SetDepth(-1, 5))"), "false");
        EXPECT_EQ(lua.Text("tostring(g_particles.SetDepth(301, 5))"), "false");
        const std::string text = log.Take();
        EXPECT_EQ(CountOf(text, "[ERROR] Required more than alloc. -1 / 300\n"), 1u) << text;
        EXPECT_EQ(CountOf(text, "[ERROR] Required more than alloc. 301 / 300\n"), 1u) << text;
    }
    EXPECT_EQ(lua.Text("tostring(g_particles.SetDepth(300, 5))"), "true");
    EXPECT_EQ(state->Slot(300).depth, 5);

    // Filled up: the spawn past the capacity answers -1.
    lua.Run("for i = 1, 298 do last = g_particles.CreateAnimatedSprite({x = 0, y = 0}, {x = 0, y = 0}, 'a.png', "
            "1, 100, 100) end");
    // Slots 0 and 1 are taken, so 298 more spawns fill 2 through 299. The last answers 299 and all
    // 300 slots are live.
    EXPECT_EQ(lua.Number("last"), 299);
    EXPECT_EQ(state->Live(), 300);
    EXPECT_EQ(lua.Number("g_particles.CreateAnimatedSprite({x = 0, y = 0}, {x = 0, y = 0}, 'a.png')"), -1);
}

TEST(ParticleBindings, WithoutAPoolNothingIsMade) {
    ScriptHarness lua;
    {
        LogCapture log;
        // With no state entered, spawning answers -1 and SetDepth false, each logging a warning.
        EXPECT_EQ(lua.Number("g_particles.CreateAnimatedSprite({x = 0, y = 0}, {x = 0, y = 0}, 'a.png')"), -1);
        EXPECT_EQ(lua.Text("tostring(g_particles.SetDepth(0, 1))"), "false");
        const std::string text = log.Take();
        EXPECT_NE(text.find("[g_particles][Warning] No particle pool for CreateAnimatedSprite"), std::string::npos)
            << text;
        EXPECT_NE(text.find("[g_particles][Warning] No particle pool for SetDepth"), std::string::npos) << text;
    }
    // A "menu" state has no particle pool, so the friction call answers false.
    Enter(lua, lua.engine.Make("menu"));
    EXPECT_EQ(lua.Text("tostring(g_particles.SetPatternMoveLineFriction(0, {x = 1, y = 1}, {x = 0, y = 0}))"),
              "false");
}
