// Updating 1,000 live objects in the camera's update zone through their pool,
// against a plain loop over a vector calling the same virtual Update.
// Target: at most 2 times the plain loop.
#include <memory>
#include <vector>

#include "bench/support/BenchMain.h"
#include "engine/camera/Camera.h"
#include "objects/pool/PoolManager.h"

namespace {
constexpr int kObjects = 1000;

// Moves its 8 by 8 box by speed times dt, for example by (0.1, 0.05) at dt 0.1. It wraps to 0 past
// 150 in x or 130 in y, so its position stays bounded however many iterations run.
class Mover : public GameObject {
public:
    static constexpr const char* kTypeName = "Mover";
    Mover() { OBJ_REGISTER(); }
    // Delegating to the default constructor runs OBJ_REGISTER for both constructors.
    Mover(float x, float y) : Mover() {
        box = {x, y, 8, 8};
        speed = {1.0f, 0.5f};
        alive = true;
    }
    void Update(float dt) override {
        step = {speed.x * dt, speed.y * dt};
        box.x += step.x;
        box.y += step.y;
        if (box.x > 150.0f)
            box.x = 0.0f;
        if (box.y > 130.0f)
            box.y = 0.0f;
    }
    // Only the positioned constructor sets alive, so a default-made Mover reports itself dead.
    bool IsDead() override { return !alive; }
    bool alive = false;
};

void PoolUpdate(benchmark::State& state) {
    // The camera is set up before any object is created or updated.
    Camera::GetInstance().Initiate(32, 64, {0, 0, 160, 144});
    PoolManager manager;
    manager.AddPool<Mover>(kObjects);
    for (int i = 0; i < kObjects; ++i)
        manager.Create(Mover(static_cast<float>(i % 150), static_cast<float>(i % 130)));
    for (auto _ : state) {
        manager.UpdateAll(0.1f);
        // Keeps the writes to the boxes from being optimised away.
        benchmark::ClobberMemory();
    }
}

void PlainVectorUpdate(benchmark::State& state) {
    // The baseline: each object allocated on its own and updated through one virtual call.
    std::vector<std::unique_ptr<GameObject>> objects;
    for (int i = 0; i < kObjects; ++i)
        objects.push_back(std::make_unique<Mover>(static_cast<float>(i % 150), static_cast<float>(i % 130)));
    for (auto _ : state) {
        for (auto& object : objects)
            object->Update(0.1f);
        benchmark::ClobberMemory();
    }
}
}  // namespace

BENCHMARK(PoolUpdate)->Repetitions(7)->ReportAggregatesOnly(true);
BENCHMARK(PlainVectorUpdate)->Repetitions(7)->ReportAggregatesOnly(true);
TARN_BENCH_RATIO("PoolUpdate", "PlainVectorUpdate");
