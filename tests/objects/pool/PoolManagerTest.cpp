#include <gtest/gtest.h>

#include <map>
#include <utility>

#include <climits>

#include "engine/camera/Camera.h"
#include "objects/pool/PoolManager.h"
#include "tests/objects/ProbeObject.h"

namespace {
std::vector<GameObject*> Listed(const PoolManager& manager, int32_t group) {
    const ObjectList list = manager.GetObjects(group);
    return std::vector<GameObject*>(list.objects, list.objects + list.count);
}
}  // namespace

namespace {
struct Unpooled : public GameObject {
    static constexpr const char* kTypeName = "Unpooled";
    Unpooled() { OBJ_REGISTER(); }
};
}  // namespace

TEST(PoolManager, EmptyManager) {
    PoolManager manager;
    const ObjectList list = manager.GetObjects(-1);
    EXPECT_EQ(list.count, 0);
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(list.objects[i], nullptr);
    DepthMap map;
    manager.UpdateAll(0.1f);
    manager.CollectVisible(map);
    EXPECT_TRUE(map.empty());
}

TEST(PoolManager, CreateRoutesByStampedTypeAndFillsTheFirstPool) {
    PoolManager manager;
    const int first = manager.AddPool<Probe>(1);
    const int second = manager.AddPool<Probe>(5);
    const int other = manager.AddPool<OtherProbe>(2);
    EXPECT_EQ(std::vector<int>({first, second, other}), std::vector<int>({0, 1, 2}));
    GameObject* a = manager.Create(Probe(1, 1));
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(manager.GetEntries()[0].get(0), a);
    testing::internal::CaptureStdout();
    EXPECT_EQ(manager.Create(Probe(2, 2)), nullptr);  // the first pool is full; the second is never used
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "[ERROR] Maximum pool reached - Probe [0:1]\n");
    GameObject* o = manager.Create(OtherProbe(3, 3));
    EXPECT_EQ(manager.GetEntries()[2].get(0), o);

    // A prototype stamped with another class's number is refused, not copied.
    testing::internal::CaptureStdout();
    EXPECT_EQ(manager.Create(Impostor(4, 4)), nullptr);
    EXPECT_NE(testing::internal::GetCapturedStdout().find("Refusing to copy"), std::string::npos);

    // A class without a pool makes nothing, silently.
    testing::internal::CaptureStdout();
    EXPECT_EQ(manager.Create(Unpooled()), nullptr);
    PoolManager empty;
    EXPECT_EQ(empty.Create(Probe(1, 1)), nullptr);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
}

TEST(PoolManager, FlatListIsASnapshotUntilTheNextSpawn) {
    PoolManager manager;
    manager.AddPool<Probe>(12);
    std::vector<GameObject*> made;
    for (int i = 0; i < 10; ++i)
        made.push_back(manager.Create(Probe(i, 0)));
    ObjectList ten = manager.GetObjects(-1);
    EXPECT_EQ(ten.count, 10);
    made[3]->Kill();
    EXPECT_EQ(manager.GetObjects(-1).count, 10);  // still listed, now dead
    manager.AddPool<OtherProbe>(1);                // a registration rebuilds: 9
    ObjectList nine = manager.GetObjects(-1);
    EXPECT_EQ(nine.count, 9);
    EXPECT_EQ(nine.objects, ten.objects);          // fewer: the array is kept
    EXPECT_EQ(nine.objects[9], made[9]);           // past the count: earlier pointers
    manager.Create(Probe(50, 0));                  // refills slot 3: 10 again
    ObjectList again = manager.GetObjects(-1);
    EXPECT_EQ(again.count, 10);
    EXPECT_NE(again.objects, ten.objects);         // more than last time: a new array
    EXPECT_EQ(ten.objects[0], made[0]);            // the old one is still readable
}

TEST(PoolManager, GroupsWithRepeatsAndUnknownIndices) {
    PoolManager manager;
    const int16_t a = static_cast<int16_t>(manager.AddPool<Probe>(3));
    const int16_t b = static_cast<int16_t>(manager.AddPool<OtherProbe>(3));
    GameObject* p = manager.Create(Probe(0, 0));
    GameObject* q = manager.Create(OtherProbe(0, 0));
    EXPECT_EQ(manager.MakeGroup({}), 0);
    EXPECT_EQ(manager.MakeGroup({b, 42, a, b, -1}), 1);
    EXPECT_EQ(manager.GetObjects(0).count, 0);
    EXPECT_EQ(Listed(manager, 1), (std::vector<GameObject*>{q, p, q}));
    EXPECT_EQ(Listed(manager, -1), (std::vector<GameObject*>{p, q}));
}

TEST(PoolManager, SpawnDuringUpdateIsListedAtOnce) {
    Camera::GetInstance().Initiate(32, 64, {0, 0, 160, 144});
    PoolManager manager;
    manager.AddPool<Probe>(4);
    manager.MakeGroup({0});
    auto* spawner = static_cast<Probe*>(manager.Create(Probe(0, 0)));
    int seen = 0;
    bool done = false;
    spawner->onUpdate = [&](Probe&) {
        if (std::exchange(done, true))
            return;
        const ObjectList before = manager.GetObjects(0);
        manager.Create(Probe(1, 1));
        seen = manager.GetObjects(0).count;
        // The array the walk held before the spawn is still valid.
        EXPECT_EQ(before.objects[0], spawner);
    };
    manager.UpdateAll(0.1f);
    EXPECT_EQ(seen, 2);
}

TEST(PoolManager, DrawOrderAcrossTheWholeKeyRange) {
    Camera::GetInstance().Initiate(32, 64, {0, 0, 160, 144});
    PoolManager manager;
    manager.AddPool<Probe>(8);
    for (int32_t key : {INT_MAX, INT_MIN, 5, INT_MIN + 1, INT_MAX - 1, INT_MIN + 2, -3}) {
        Probe p(0, 100);
        p.perspective = key;
        manager.Create(p);
    }
    DepthMap map;
    manager.CollectVisible(map);
    std::vector<int32_t> keys;
    for (const auto& [key, list] : map)
        keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<int32_t>{INT_MIN, INT_MIN + 1, INT_MIN + 2, -3, 5, INT_MAX - 1, INT_MAX}));
}

TEST(PoolManager, EveryObjectIsDestroyedOnceWithItsManager) {
    Probe::counters = {};
    {
        PoolManager manager;
        manager.AddPool<Probe>(3);
        manager.AddPool<OtherProbe>(2);
        manager.Create(Probe(1, 1));
        manager.Create(OtherProbe(1, 1));
    }
    EXPECT_EQ(Probe::counters.constructed, Probe::counters.destroyed);
    EXPECT_GT(Probe::counters.destroyed, 7);  // 4 + 3 pool objects, prototypes and copies
}

TEST(PoolManager, APoolPastTheLimitIsRefusedAndDeleted) {
    PoolManager manager;
    for (int i = 0; i < PoolManager::kMaxPools - 1; ++i)
        ASSERT_EQ(manager.AddPool<OtherProbe>(1), i);
    ASSERT_EQ(manager.AddPool<Probe>(1), 254);
    EXPECT_EQ(manager.GetPoolCount(), 255);

    Probe::counters = {};
    testing::internal::CaptureStdout();
    EXPECT_EQ(manager.AddPool<Probe>(4), -1);
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "[PoolManager::Register] Refusing pool 256: a state holds at most 255 pools\n");
    // The refused pool's five objects are gone again; nothing was listed.
    EXPECT_EQ(Probe::counters.constructed, 5);
    EXPECT_EQ(Probe::counters.destroyed, 5);
    EXPECT_EQ(manager.GetPoolCount(), 255);
    EXPECT_EQ(manager.GetEntries().size(), 255u);

    // The last accepted pool is still reachable by its index.
    GameObject* made = manager.Create(Probe(1, 1));
    ASSERT_EQ(manager.GetEntries()[254].get(0), made);
    const int32_t group = manager.MakeGroup({254, 255});
    EXPECT_EQ(Listed(manager, group), std::vector<GameObject*>{made});
    EXPECT_EQ(Listed(manager, -1), std::vector<GameObject*>{made});
}

TEST(PoolManager, ListsReadAfterObjectsWereMadeHoldTheLiveOnesInPoolOrder) {
    PoolManager manager;
    manager.AddPool<Probe>(8);
    manager.MakeGroup({0});
    std::vector<GameObject*> made;
    for (int i = 0; i < 5; ++i)
        made.push_back(manager.Create(Probe(static_cast<float>(i), 0)));
    // One ends before the lists are read: it is not listed.
    made[1]->Kill();
    const std::vector<GameObject*> live = {made[0], made[2], made[3], made[4]};
    EXPECT_EQ(Listed(manager, -1), live);
    EXPECT_EQ(Listed(manager, 0), live);
    // Its slot is the first free one: the next object made takes it.
    GameObject* again = manager.Create(Probe(9, 9));
    EXPECT_EQ(again, made[1]);
    EXPECT_EQ(Listed(manager, -1), (std::vector<GameObject*>{made[0], again, made[2], made[3], made[4]}));
}

// A hook may make objects in its own pool (a script's "OnIsDead" is asked
// while the lists are built), change its answer from one ask to the next,
// and read the lists: what it reads is a whole list of pool objects, every
// list holds pool objects only, and once the hooks are quiet the next build
// holds every live object.
TEST(PoolManager, HooksThatMakeObjectsOrChangeAnswersWhileTheListsAreBuilt) {
    struct Case {
        const char* name;
        int makes;      // objects a hooked object makes at each of its first asks
        bool flips;     // a hooked object answers alive and dead in turn
        bool queries;   // the hook reads the flat list and the group
    };
    const Case cases[] = {
        {"makes objects", 10, false, false},
        {"flips its answer", 0, true, false},
        {"reads the lists", 0, false, true},
        {"all at once", 10, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PoolManager manager;
        manager.AddPool<Probe>(600);
        const int32_t group = manager.MakeGroup({0});
        const auto inPool = [&manager](GameObject* object) {
            const PoolEntry& pool = manager.GetEntries()[0];
            for (int j = 0; j < pool.count(); ++j)
                if (pool.get(j) == object)
                    return true;
            return false;
        };
        const auto expectPoolObjects = [&](int32_t listed) {
            const ObjectList list = manager.GetObjects(listed);
            ASSERT_LE(list.count, manager.GetEntries()[0].count());
            for (int32_t i = 0; i < list.count; ++i)
                ASSERT_TRUE(inPool(list.objects[i])) << "entry " << i << " of list " << listed;
        };
        // Armed once the hooked objects are made: making them asks the
        // objects already in the pool too. Each hooked object acts at its
        // first two asks: a build that asks twice sees it act twice.
        bool armed = false;
        bool asking = false;
        std::map<const Probe*, int> asks;
        const auto hook = [&](Probe& self) {
            if (!armed || asking || ++asks[&self] > 2)
                return;
            asking = true;
            if (c.queries) {
                expectPoolObjects(-1);
                expectPoolObjects(group);
            }
            // Never while its own slot is free: a new object would land there.
            for (int k = 0; self.alive && k < c.makes; ++k)
                manager.Create(Probe(1, 1));
            if (c.flips)
                self.alive = !self.alive;
            asking = false;
        };
        // More than the flat list's first array holds.
        for (int i = 0; i < 12; ++i) {
            Probe hooked(0, 0);
            hooked.onIsDead = hook;
            manager.Create(hooked);
        }
        armed = true;
        for (int build = 0; build < 4; ++build) {
            manager.RebuildObjectList();
            expectPoolObjects(-1);
            expectPoolObjects(group);
        }
        std::vector<GameObject*> live;
        const PoolEntry& pool = manager.GetEntries()[0];
        for (int j = 0; j < pool.count(); ++j)
            if (static_cast<Probe*>(pool.get(j))->alive)
                live.push_back(pool.get(j));
        manager.RebuildObjectList();
        EXPECT_EQ(Listed(manager, -1), live);
        EXPECT_EQ(Listed(manager, group), live);
    }
}
