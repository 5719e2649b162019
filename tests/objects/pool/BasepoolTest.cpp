/*
 * Tests for Basepool<T> slots. create(n) builds n + 1 objects and get accepts indices 0 through n,
 * but Add only fills slots 0 through n − 1, always taking the lowest dead one. Errors are printed
 * to stdout, and Captured reads them back. Further tests cover the update walk, the depth keys
 * that CollectVisible makes, and when the camera stops following a pooled object's box.
 */
#include <gtest/gtest.h>

#include <utility>

#include "engine/camera/Camera.h"
#include "objects/pool/Basepool.h"
#include "tests/objects/ProbeObject.h"

namespace {
// Runs body while gtest's internal capture holds stdout and returns everything printed in the
// meantime.
std::string Captured(const std::function<void()>& body) {
    testing::internal::CaptureStdout();
    body();
    return testing::internal::GetCapturedStdout();
}
}  // namespace

namespace {
// Never calls OBJ_REGISTER, so each of its slots reports the type stamp -1.
struct Unstamped : public GameObject {
    static constexpr const char* kTypeName = "Unstamped";
};

// Always reports itself alive, so create tells every slot, including the spare one at index n,
// which pool it is in.
struct LiveByDefault : public GameObject {
    static constexpr const char* kTypeName = "LiveByDefault";
    LiveByDefault() { OBJ_REGISTER(); }
    bool IsDead() override { return false; }
    void NotifyInPool(BasepoolBase* pool) override { told = pool; }
    BasepoolBase* told = nullptr;
};
}  // namespace

TEST(Basepool, NewPoolCountsAndSpare) {
    Basepool<Probe> pool;
    pool.create(3);
    // An empty pool still counts 1, because the walk includes slot 0.
    EXPECT_EQ(pool.count(), 1);  // slot 0 is walked even though empty
    EXPECT_EQ(pool.get(3)->poolIndex, 3);
    EXPECT_TRUE(pool.get(3)->IsDead());
    const std::string out = Captured([&] {
        EXPECT_EQ(pool.get(-1), nullptr);
        EXPECT_EQ(pool.get(4), nullptr);
    });
    // Each error names the requested index and the capacity.
    EXPECT_EQ(out, "[ERROR] Required more than alloc. -1 / 3\n[ERROR] Required more than alloc. 4 / 3\n");
}

TEST(Basepool, FillsLowestFreeSlotAndRefusesWhenFull) {
    Basepool<Probe> pool;
    pool.create(3);
    Probe* a = pool.Add(Probe(1, 1));
    Probe* b = pool.Add(Probe(2, 2));
    Probe* c = pool.Add(Probe(3, 3));
    ASSERT_TRUE(a && b && c);
    EXPECT_EQ(c->poolIndex, 2);
    EXPECT_EQ(pool.GetTop(), 2);
    EXPECT_EQ(pool.count(), 3);
    std::string out = Captured([&] { EXPECT_EQ(pool.Add(Probe(4, 4)), nullptr); });
    EXPECT_EQ(out, "[ERROR] Maximum pool reached - Probe [2:3]\n");
    // Killing b frees slot 1, the lowest free one. The next Add copies the new prototype's
    // position into that same object, and the top stays at 2.
    b->Kill();
    Probe* again = pool.Add(Probe(5, 5));
    EXPECT_EQ(again, b);
    EXPECT_EQ(again->poolIndex, 1);
    EXPECT_EQ(again->box.x, 5.0f);
    EXPECT_EQ(pool.GetTop(), 2);
}

TEST(Basepool, CapacityZeroRefusesEverything) {
    Basepool<Probe> pool;
    pool.create(0);
    EXPECT_EQ(pool.count(), 0);
    EXPECT_EQ(Captured([&] { EXPECT_EQ(pool.Add(Probe(1, 1)), nullptr); }),
              "[ERROR] Maximum pool reached - Probe [0:0]\n");
    // Even with capacity 0, slot 0 exists and can be read.
    EXPECT_NE(pool.get(0), nullptr);
}

TEST(Basepool, ForgottenTypeStampIsReportedPerSlot) {
    Basepool<Unstamped> pool;
    // create(1) builds two slots, so the complaint, with -1 and the type id, is printed twice.
    const std::string out = Captured([&] { pool.create(1); });
    const std::string line = "[Basepool:create] There is something wrong about the type Unstamped. "
                             "You forgot to set OBJ_REGISTER() in creator -1x " +
                             std::to_string(TypeId<Unstamped>()) + "?\n";
    EXPECT_EQ(out, line + line);
}

TEST(Basepool, LiveDefaultObjectsAreToldTheirPool) {
    Basepool<LiveByDefault> pool;
    pool.create(2);
    EXPECT_EQ(pool.get(0)->told, &pool);
    EXPECT_EQ(pool.get(2)->told, &pool);
}

TEST(Basepool, UpdateWalkSeesObjectsAddedAboveTheCurrentSlot) {
    Camera::GetInstance().Initiate(32, 64, {0, 0, 160, 144});
    Basepool<Probe> pool;
    pool.create(4);
    Probe* first = pool.Add(Probe(0, 0));
    bool done = false;
    // The exchange makes the spawn happen only on the first update. The new object lands in slot
    // 1, which the same walk then reaches and updates once.
    first->onUpdate = [&](Probe&) {
        if (std::exchange(done, true))
            return;
        pool.Add(Probe(1, 1));  // lands in slot 1, above the current one
    };
    pool.UpdateVisible(0.1f);
    EXPECT_EQ(pool.get(1)->updates, 1);
}

TEST(Basepool, DepthKeysFromPerspectiveOrY) {
    Camera::GetInstance().Initiate(32, 64, {0, 0, 160, 144});
    Basepool<Probe> pool;
    pool.create(4);
    // Without a perspective the key is y cut toward zero: 12.7 gives 12 and -0.5 gives 0. A
    // perspective of 1000 overrides the y of 50.
    pool.Add(Probe(0, 12.7f));
    pool.Add(Probe(0, -0.5f));
    Probe p(0, 50);
    p.perspective = 1000;
    pool.Add(p);
    DepthMap map;
    pool.CollectVisible(map);
    EXPECT_EQ(map[12].size(), 1u);
    EXPECT_EQ(map[0].size(), 1u);
    EXPECT_EQ(map[1000].size(), 1u);
    EXPECT_EQ(map.size(), 3u);
}

// The camera follows an object's box as long as the object is there: it lets
// go when the object is deleted or its slot goes to another object, not when
// the object is only killed or another object goes.
TEST(Basepool, TheCameraLetsGoOfAnObjectWhenItsPlaceEnds) {
    using Pool = std::unique_ptr<Basepool<Probe>>;
    struct Case {
        const char* name;
        std::function<void(Pool&, Probe&)> end;
        bool follows;
    };
    const Case cases[] = {
        {"killed, its slot still its own", [](Pool&, Probe& p) { p.Kill(); }, true},
        {"another object deleted", [](Pool&, Probe&) { delete new Probe(1, 1); }, true},
        {"its slot taken by another", [](Pool& pool, Probe& p) {
             p.Kill();
             pool->Add(Probe(9, 9));
         },
         false},
        {"deleted with its pool", [](Pool& pool, Probe&) { pool.reset(); }, false},
    };
    Camera& camera = Camera::GetInstance();
    for (const Case& c : cases) {
        // Each case gets a fresh pool with one usable slot, so the Add after a kill has to reuse
        // the followed object's slot.
        Pool pool = std::make_unique<Basepool<Probe>>();
        pool->create(1);
        Probe* object = pool->Add(Probe(5, 5));
        ASSERT_NE(object, nullptr);
        camera.FollowObject(&object->box, false);
        c.end(pool, *object);
        EXPECT_EQ(camera.GetFollowObject() != nullptr, c.follows) << c.name;
        // Clears the follow so that no case sees the one before it.
        camera.FollowNothing(false);
    }
}
