#include <gtest/gtest.h>

#include "engine/camera/Camera.h"
#include "objects/pool/Basepool.h"
#include "tests/objects/ProbeObject.h"

namespace {
// Zones from a camera set on a 160 x 144 view at the origin with margins of
// 32 (render) and 64 (update): render (0, 0, 224, 208), update (0, 0, 288, 272).
void PlaceCamera() {
    Camera::GetInstance().Initiate(32, 64, {0, 0, 160, 144});
}
}  // namespace

TEST(ViewZones, EdgesCountAsInsideForUpdateAndDrawing) {
    PlaceCamera();
    struct Case {
        float x, y;
        bool updated, collected;
    };
    // Probes are 8 x 8.
    const Case cases[] = {
        {-8, -8, true, true},      // touching the zones' top-left corner
        {-8.5f, 0, false, false},  // just left of both
        {224, 208, true, true},    // touching the render zone's far corner
        {225, 0, true, false},     // past the render zone, inside the update zone
        {288, 272, true, false},   // touching the update zone's far corner
        {289, 0, false, false},
    };
    for (const Case& c : cases) {
        Basepool<Probe> pool;
        pool.create(1);
        Probe* probe = pool.Add(Probe(c.x, c.y));
        pool.UpdateVisible(0.1f);
        DepthMap map;
        pool.CollectVisible(map);
        EXPECT_EQ(probe->updates, c.updated ? 1 : 0) << c.x << "," << c.y;
        EXPECT_EQ(map.empty(), !c.collected) << c.x << "," << c.y;
    }
}

TEST(ViewZones, ForcedObjectsUpdateAndDrawOutsideTheZones) {
    PlaceCamera();
    Basepool<Probe> pool;
    pool.create(2);
    Probe far(5000, 5000);
    far.forceUpdate = true;
    far.forceRender = true;
    Probe* forced = pool.Add(far);
    Probe* plain = pool.Add(Probe(5000, 5000));
    pool.UpdateVisible(0.1f);
    DepthMap map;
    pool.CollectVisible(map);
    EXPECT_EQ(forced->updates, 1);
    EXPECT_EQ(plain->updates, 0);
    ASSERT_EQ(map[5000].size(), 1u);  // drawn under its normal key
    EXPECT_EQ(map[5000][0], forced);
}
