// Sounds placed at objects: where the listener hears them, and when they are
// not played at all.
#include <gtest/gtest.h>

#include "engine/audio/SoundSourcePool.h"
#include "engine/camera/Camera.h"
#include "engine/core/StartFlags.h"
#include "objects/GameObject.h"
#include "objects/ObjectSound.h"
#include "tests/engine/audio/SoundTestSupport.h"
#include "tests/support/EngineHarness.h"

using namespace tarn::test;

namespace {
constexpr float kObjectSoundTolerance = 1e-4f;

ALuint ObjectPoolSource(int index) {
    return SoundSourcePool::GetInstance().GetSources()[static_cast<size_t>(index)];
}

// Whether the sound just placed is heard, and where: it plays on the next
// pooled source (`used` counts the sources taken so far) at (x, 0, z), on
// the effects channel, at volume 127; or it took no source at all.
void ExpectHeard(int& used, bool plays, float x, float z) {
    const ALuint source = ObjectPoolSource(used);
    if (!plays) {
        EXPECT_EQ(SourceState(source), AL_INITIAL);
        return;
    }
    ++used;
    ASSERT_EQ(SourceState(source), AL_PLAYING);
    const SourcePosition p = SourcePositionOf(source);
    EXPECT_NEAR(p.x, x, kObjectSoundTolerance);
    EXPECT_NEAR(p.y, 0.0f, kObjectSoundTolerance);
    EXPECT_NEAR(p.z, z, kObjectSoundTolerance);
    EXPECT_NEAR(SourceFloat(source, AL_GAIN), 127.0f / 128.0f, kObjectSoundTolerance);
    EXPECT_EQ(SoundSourcePool::GetInstance().GetOwnerChannels()[static_cast<size_t>(used - 1)], 0);
}

struct Placed {
    GenericRect<float> box;
    GenericRect<float> area;
    bool plays;
    float x;
    float z;
};
}  // namespace

TEST(ObjectSound, SoundsAtObjectsArePlacedFromTheCameraCentre) {
    EngineHarness engine(kStartAudio);
    WriteLongWav("boom.wav", 5);
    Camera& camera = Camera::GetInstance();
    camera.rect = {0, 0, 160, 144};  // centre (80, 72)
    camera.updateZone = {-16, -16, 192, 176};
    // Listener at the origin facing +z: right of the centre is -x, above is +z.
    const Placed cases[] = {
        {{72, 64, 16, 16}, {}, true, 0.0f, 0.0f},           // centred: at the listener
        {{172, 64, 16, 16}, {}, true, -1.0f, 0.0f},         // 100 px right
        {{-28, 64, 16, 16}, {}, true, 1.0f, 0.0f},          // 100 px left, edge of the zone
        {{72, 14, 16, 16}, {}, true, 0.0f, 0.5f},           // 50 px above
        {{176, 64, 16, 16}, {}, true, -1.04f, 0.0f},        // touches the zone's edge
        {{177, 64, 16, 16}, {}, false, 0.0f, 0.0f},         // just outside the zone
        {{72, 200, 16, 16}, {}, false, 0.0f, 0.0f},         // below the zone
        {{72, 64, 16, 16}, {0, 0, 10, 10}, false, 0, 0},    // outside the area given
        {{172, 64, 16, 16}, {150, 60, 30, 10}, true, -1.0f, 0.0f},
        {{72, 64, 16, 16}, {0, 0, 0, 50}, true, 0.0f, 0.0f},  // zero width: the zone
    };
    int used = 0;
    for (const Placed& c : cases) {
        SCOPED_TRACE(testing::Message() << c.box.x << "," << c.box.y << " area " << c.area.w);
        GameObject object;
        object.box = c.box;
        PlaySoundAtObject(&object, "boom.wav", 100.0f, 1.0f, c.area);
        ExpectHeard(used, c.plays, c.x, c.z);
    }
    PlaySoundAtObject(nullptr, "boom.wav", 100.0f, 1.0f, {});
    EXPECT_EQ(SourceState(ObjectPoolSource(used)), AL_INITIAL);
}

TEST(ObjectSound, SoundsAtPointsArePlacedFromTheCameraCentre) {
    EngineHarness engine(kStartAudio);
    WriteLongWav("boom.wav", 5);
    Camera& camera = Camera::GetInstance();
    camera.rect = {0, 0, 160, 144};  // centre (80, 72)
    camera.updateZone = {-40, -40, 240, 224};
    struct At {
        GenericPoint<float> point;
        GenericRect<float> area;
        bool plays;
        float x;
        float z;
    };
    const At cases[] = {
        {{80, 72}, {}, true, 0.0f, 0.0f},                // the centre: at the listener
        {{-20, 72}, {}, true, 1.0f, 0.0f},               // 100 px left
        {{80, 22}, {}, true, 0.0f, 0.5f},                // 50 px above
        {{200, 72}, {}, true, -1.2f, 0.0f},              // on the zone's right edge
        {{200.5f, 72}, {}, false, 0.0f, 0.0f},           // just past it
        {{80, -40.5f}, {}, false, 0.0f, 0.0f},           // above the zone
        {{80, 72}, {0, 0, 10, 10}, false, 0.0f, 0.0f},   // outside the area given
        {{10, 72}, {10, 72, 5, 5}, true, 0.7f, 0.0f},    // on the area's corner
        {{80, 72}, {200, 200, -5, 50}, true, 0.0f, 0.0f},  // no width: the zone
    };
    int used = 0;
    for (const At& c : cases) {
        SCOPED_TRACE(testing::Message() << c.point.x << "," << c.point.y);
        PlaySoundAtPoint(c.point, "boom.wav", 100.0f, 1.0f, c.area);
        ExpectHeard(used, c.plays, c.x, c.z);
    }
    // The pitch and the divisor reach the sound.
    PlaySoundAtPoint({-120, 72}, "boom.wav", 50.0f, 1.5f, {});
    EXPECT_EQ(SourceState(ObjectPoolSource(used)), AL_INITIAL);  // outside the zone
    PlaySoundAtPoint({-10, 72}, "boom.wav", 50.0f, 1.5f, {});
    EXPECT_NEAR(SourcePositionOf(ObjectPoolSource(used)).x, 1.8f, kObjectSoundTolerance);
    EXPECT_NEAR(SourceFloat(ObjectPoolSource(used), AL_PITCH), 1.5f, kObjectSoundTolerance);
}

TEST(ObjectSound, NothingPlaysWithAudioOff) {
    EngineHarness engine(0);
    WriteLongWav("long.wav", 5);
    GameObject object;
    PlaySoundAtObject(&object, "long.wav", 100.0f, 1.0f, {0, 0, 100, 100});
    EXPECT_TRUE(AssetMannager::GetGlobal().GetSounds().empty());
}
