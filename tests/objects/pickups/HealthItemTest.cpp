// Health pickups: the three kinds, when a level's disk is shown, the
// sparkle and the bobbing, and what the player gets when it touches them.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/StartFlags.h"
#include "objects/pickups/HealthItem.h"
#include "tests/objects/FakePlayContext.h"
#include "tests/objects/effects/EffectFixtures.h"
#include "tests/support/EngineHarness.h"

using namespace tarn::test;

namespace {
// Tests for health pickups, run against a fixture that starts SDL, the screen and audio, mounts
// the game's sheets and sounds, opens the camera, gives an EffectState a pool of 40 HealthItems
// and enters that state. Each test sets up the FakePlayContext (saveIndex, the saved entries, the
// hero) and then drives either one item's Update or the state's Update. It then checks whether
// items died, which gifts the player got, which saved flags were set, which sound buffers are
// playing and where pixels were drawn.
constexpr uint32_t kServices = kStartSDL | kStartScreen | kStartAudio;

// Members are constructed in declaration order (play, then engine, then state), so all three exist
// before the constructor body runs.
class HealthItemTest : public testing::Test {
protected:
    // The sheets and sounds are mounted and the pool is added before Enter, so items built by the
    // tests can load their sprites and find a free slot.
    HealthItemTest() : engine(kServices) {
        MountGameSheets();
        MountGameSounds();
        OpenCamera();
        state->poolManager.AddPool<HealthItem>(40);
        Enter(state);
    }
    // Copies the prototype into the state's HealthItem pool. The result can be null, which is why
    // callers assert on it; the cast relies on that pool holding only HealthItems.
    HealthItem* Pooled(const HealthItem& prototype) {
        return static_cast<HealthItem*>(state->poolManager.Create<HealthItem>(prototype));
    }
    // Looks up, by sound name, the OpenAL buffer the state holds, so it can be compared with the
    // buffers that are playing.
    ALuint Buffer(const char* name) { return BufferOf(*state, name); }

    FakePlayContext play;
    EngineHarness engine;
    EffectState* state = new EffectState();
};
}  // namespace

// Kind 2 is the disk and kind 1 the extra life; 0, 3 and -7 all end up as the refill, so any other
// kind falls back to it. saveIndex 3 with its saved entry still zero keeps the disk shown.
TEST_F(HealthItemTest, KindsGiveTheirItems) {
    play.saveIndex = 3;
    struct Case {
        int32_t kind;
        bool disk;
        bool extraLife;
        const char* sheet;
        float boxY, boxH;
        float bobSpeed;
    };
    // The disk's box ignores the placed y: it is always y -2 with height 100. The other kinds keep
    // y 48 and height 16, and only the disk gets a bob speed (0.4).
    const Case cases[] = {
        {2, true, false, HealthItem::kDiskSheet, -2.0f, 100.0f, 0.4f},
        {1, false, true, HealthItem::kLifeSheet, 48.0f, 16.0f, 0.0f},
        {0, false, false, HealthItem::kRefillSheet, 48.0f, 16.0f, 0.0f},
        {3, false, false, HealthItem::kRefillSheet, 48.0f, 16.0f, 0.0f},
        {-7, false, false, HealthItem::kRefillSheet, 48.0f, 16.0f, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        HealthItem item(32.0f, 48.0f, c.kind);
        EXPECT_FALSE(item.IsDead());
        EXPECT_EQ(item.typeNumber, TypeId<HealthItem>());
        EXPECT_FALSE(item.solid);
        EXPECT_EQ(item.disk, c.disk);
        EXPECT_EQ(item.extraLife, c.extraLife);
        EXPECT_EQ(item.sprite.name, c.sheet);
        EXPECT_TRUE(item.sprite.IsLoaded());
        EXPECT_EQ(item.box.x, 32.0f);
        EXPECT_EQ(item.box.y, c.boxY);
        EXPECT_EQ(item.box.w, 16.0f);
        EXPECT_EQ(item.box.h, c.boxH);
        EXPECT_FLOAT_EQ(item.bobSpeed, c.bobSpeed);
        EXPECT_EQ(item.sparkleTimer, 0.0f);
        EXPECT_EQ(item.bobPhase, 0.0f);
    }
    // The disk plays once and holds; the others loop.
    const HealthItem disk(0.0f, 0.0f, 2);
    // The disk runs six frames of 1.0 once and then stays on frame 6. The extra life runs four
    // frames of 2.0, and its stayFrame stays at 0.
    EXPECT_EQ(disk.sprite.GetFrameCount(), 6);
    EXPECT_EQ(disk.sprite.GetFrameTime(), 1.0f);
    EXPECT_EQ(disk.sprite.GetRepeatTimes(), 1);
    EXPECT_EQ(disk.sprite.stayFrame, 6);
    const HealthItem life(0.0f, 0.0f, 1);
    EXPECT_EQ(life.sprite.GetFrameCount(), 4);
    EXPECT_EQ(life.sprite.GetFrameTime(), 2.0f);
    EXPECT_EQ(life.sprite.stayFrame, 0);

    // A default-constructed item starts dead but still carries the HealthItem type id, and none of
    // its force-update, perspective or force-render flags is set.
    HealthItem fresh;
    EXPECT_TRUE(fresh.IsDead());
    EXPECT_EQ(fresh.typeNumber, TypeId<HealthItem>());
    EXPECT_FALSE(fresh.canForceUpdate());
    EXPECT_EQ(fresh.hasPerspective(), 0);
    EXPECT_FALSE(fresh.canForceRender());
}

// A disk is shown only for saveIndex 1 to 4, and only while that level's saved entry is zero.
// Indices 0, 5 and -1 never show it.
TEST_F(HealthItemTest, ALevelsDiskIsShownUntilItIsCollected) {
    struct Case {
        int32_t saveIndex;
        int32_t flag;  // the level's entry of the saved storage
        bool shown;
    };
    const Case cases[] = {{1, 0, true},  {4, 0, true},  {3, 1, false}, {3, 7, false},
                          {0, 0, false}, {5, 0, false}, {-1, 0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.saveIndex);
        play.saveIndex = c.saveIndex;
        // The level's entry sits at saveIndex + 1. For example, saveIndex 3 reads saved[4], the
        // same entry that collecting the disk sets.
        if (c.saveIndex >= 1 && c.saveIndex <= 4)
            play.saved[c.saveIndex + 1] = c.flag;
        HealthItem disk(0.0f, 0.0f, HealthItem::kKindDisk);
        EXPECT_EQ(disk.IsDead(), !c.shown);
        // A disk that is not shown takes no slot.
        HealthItem* pooled = Pooled(disk);
        ASSERT_NE(pooled, nullptr);
        EXPECT_EQ(pooled->IsDead(), !c.shown);
        // A shown disk is killed here so that the next case finds the slot free again.
        if (c.shown)
            pooled->Kill();
        // The saved entries are cleared so that no flag carries over into the next case.
        for (int32_t& entry : play.saved)
            entry = 0;
    }
}

TEST_F(HealthItemTest, TakingTheDiskCollectsIt) {
    play.saveIndex = 3;
    // The disk is placed at y 48, but its box starts at -2. The player's box (30, 0, 8, 8)
    // overlaps it on x from 32 to 38.
    HealthItem* disk = Pooled(HealthItem(32.0f, 48.0f, HealthItem::kKindDisk));
    ASSERT_NE(disk, nullptr);
    EXPECT_EQ(disk->box.y, -2.0f);
    PlayerDouble player({30.0f, 0.0f, 8.0f, 8.0f});
    play.hero = &player;
    state->Update(0.5f);
    EXPECT_TRUE(disk->IsDead());
    // Taking the disk sets saved[4], which is saveIndex 3 plus one, to 1. It gives no gift and
    // plays only the disk sound.
    EXPECT_EQ(play.saved[4], 1);
    EXPECT_TRUE(player.gifts.empty());
    EXPECT_EQ(PlayingBuffers(), std::vector<ALuint>{Buffer(HealthItem::kDiskSound)});
    EXPECT_NE(Buffer(HealthItem::kDiskSound), 0u);
    // The level's disk, made again, is already taken.
    EXPECT_TRUE(HealthItem(32.0f, 48.0f, HealthItem::kKindDisk).IsDead());
}

// The refill's box spans x 16 to 32 and the life's box spans 24 to 40, both starting at y 16. The
// recorder's box (20, 20, 8, 8) overlaps both, so one update takes the two of them.
TEST_F(HealthItemTest, TwoItemsTouchedInOneFrameAreBothTaken) {
    HealthItem* refill = Pooled(HealthItem(16.0f, 16.0f, 0));
    HealthItem* life = Pooled(HealthItem(24.0f, 16.0f, HealthItem::kKindLife));
    ASSERT_TRUE(refill && life);
    // How many jingles play when each gift arrives.
    std::vector<size_t> playingAtGift;
    // Each time a gift arrives, the recorder notes how many buffers are playing and then hands the
    // gift on to PlayerDouble.
    struct Recorder : PlayerDouble {
        using PlayerDouble::PlayerDouble;
        std::vector<size_t>* counts = nullptr;
        void NotifyDamage(GameObject* source, int32_t amount) override {
            counts->push_back(PlayingBuffers().size());
            PlayerDouble::NotifyDamage(source, amount);
        }
    } recorder({20.0f, 20.0f, 8.0f, 8.0f});
    recorder.counts = &playingAtGift;
    play.hero = &recorder;
    state->Update(0.5f);
    EXPECT_TRUE(refill->IsDead());
    EXPECT_TRUE(life->IsDead());
    // In pool order, each with its own gift and jingle: the refill's jingle
    // comes before its gift, the extra life's after.
    ASSERT_EQ(recorder.gifts.size(), 2u);
    EXPECT_EQ(recorder.gifts[0], std::make_pair(static_cast<GameObject*>(refill), HealthItem::kRefillGift));
    EXPECT_EQ(recorder.gifts[1], std::make_pair(static_cast<GameObject*>(life), HealthItem::kExtraLifeGift));
    // Both counts are 1. At the refill's gift its own sound is already playing, and at the life's
    // gift only the refill's sound is, so the life's sound starts after its gift.
    EXPECT_EQ(playingAtGift, (std::vector<size_t>{1, 1}));
    EXPECT_EQ(PlayingBuffers(), (std::vector<ALuint>{Buffer(HealthItem::kRefillSound), Buffer(HealthItem::kLifeSound)}));
    // Taken items are not taken again.
    state->Update(0.5f);
    EXPECT_EQ(recorder.gifts.size(), 2u);
    EXPECT_EQ(PlayingBuffers().size(), 2u);
}

// The overlap test includes edges: an item at x 16 meets the player's right edge at 16, and (-16,
// -16) meets only at the corner. Gaps of 0.5 and 0.25 are enough to miss.
TEST_F(HealthItemTest, TouchingEdgesIsEnough) {
    struct Case {
        float x, y;
        bool taken;
    };
    // The player's box is (0, 0, 16, 16); the items are 16 × 16.
    const Case cases[] = {{16.0f, 0.0f, true}, {0.0f, 16.0f, true}, {-16.0f, -16.0f, true},
                          {16.5f, 0.0f, false}, {0.0f, -16.25f, false}};
    PlayerDouble player({0.0f, 0.0f, 16.0f, 16.0f});
    play.hero = &player;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        HealthItem item(c.x, c.y, HealthItem::kKindLife);
        item.Update(0.1f);
        EXPECT_EQ(item.IsDead(), c.taken);
    }
}

// With no hero, four updates of 0.5 (2.0 units in all) only move the refill's sprite to frame 1.
// The item stays alive and no sound plays.
TEST_F(HealthItemTest, WithoutAPlayerItemsOnlyAnimate) {
    HealthItem* item = Pooled(HealthItem(0.0f, 0.0f, 0));
    ASSERT_NE(item, nullptr);
    play.hero = nullptr;
    for (int i = 0; i < 4; ++i)
        state->Update(0.5f);
    EXPECT_FALSE(item->IsDead());
    EXPECT_EQ(item->sprite.currentFrame.x, 1);
    EXPECT_TRUE(PlayingBuffers().empty());
}

// The camera's update zone ends at x 160, so the state never updates the item at x 500, even
// though the player overlaps it there.
TEST_F(HealthItemTest, OutsideTheUpdateZoneNothingHappens) {
    HealthItem* item = Pooled(HealthItem(500.0f, 0.0f, 0));
    ASSERT_NE(item, nullptr);
    PlayerDouble player({500.0f, 0.0f, 16.0f, 16.0f});
    play.hero = &player;
    Camera::GetInstance().updateZone = {0, 0, 160, 144};
    state->Update(0.5f);
    EXPECT_FALSE(item->IsDead());
    EXPECT_TRUE(player.gifts.empty());
}

// saveIndex 1 with empty saved entries keeps the disk shown.
TEST_F(HealthItemTest, TheDiskSparklesEveryFifteenUnits) {
    play.saveIndex = 1;
    HealthItem disk(0.0f, 0.0f, HealthItem::kKindDisk);
    // Its first update restarts the animation and sets the timer.
    disk.sprite.loopCount = 1;
    // One update of 0.5 advances bobPhase by 0.5 × 0.4 = 0.2. Because the timer was at 0, it is
    // set to 15 and loopCount is reset from 1 to 0.
    disk.Update(0.5f);
    EXPECT_FLOAT_EQ(disk.bobPhase, 0.2f);
    EXPECT_EQ(disk.sparkleTimer, 15.0f);
    EXPECT_EQ(disk.sprite.loopCount, 0);
    EXPECT_EQ(disk.sprite.currentFrame.x, 0);
    // Played through once (six frames of 1.0), then held.
    for (int i = 0; i < 12; ++i)
        disk.Update(0.5f);
    // Twelve more updates of 0.5 add 6.0 units, which is enough for six frames of 1.0.
    EXPECT_TRUE(disk.sprite.IsAnimationOver());
    for (int i = 0; i < 17; ++i)
        disk.Update(0.5f);
    // After 29 updates of 0.5 since the reset, 14.5 units have elapsed, leaving 15 − 14.5 = 0.5 on
    // the timer. The next update runs it out, so it resets to 15 and the animation restarts.
    EXPECT_FLOAT_EQ(disk.sparkleTimer, 0.5f);
    EXPECT_TRUE(disk.sprite.IsAnimationOver());
    disk.Update(0.5f);
    EXPECT_EQ(disk.sparkleTimer, 15.0f);
    EXPECT_EQ(disk.sprite.loopCount, 0);

    // The other kinds never rise, so they never sparkle: their sprite loops.
    HealthItem refill(0.0f, 0.0f, 0);
    for (int i = 0; i < 40; ++i)
        refill.Update(0.5f);
    EXPECT_EQ(refill.bobPhase, 0.0f);
    // The refill's bob speed is 0, so its phase stays at 0. Its timer simply counts down, 40 × 0.5
    // = 20 units, to -20 and is never reset, while its sprite loops twice.
    EXPECT_FLOAT_EQ(refill.sparkleTimer, -20.0f);
    EXPECT_EQ(refill.sprite.loopCount, 2);
}

TEST_F(HealthItemTest, DrawnAtTheirPlaceAndDisksBob) {
    play.saveIndex = 2;
    HealthItem refill(32.0f, 48.0f, 0);
    HealthItem disk(80.0f, 48.0f, HealthItem::kKindDisk);
    EXPECT_EQ(disk.box.y, -2.0f);
    // A phase whose bob is 2.5 pixels down.
    disk.bobPhase = std::asin(0.625f);
    // A camera rect at (4, 4) shifts every drawing up and left by 4 pixels. The refill at (32, 48)
    // therefore covers x 28 to 43 and y 44 to 59.
    Camera::GetInstance().rect = {4, 4, 160, 144};
    const tarn::Picture picture = DrawFrame([&] {
        refill.Render();
        disk.Render();
    });
    // The refill at (28, 44), its first frame.
    EXPECT_EQ(PixelAt(picture, 28, 44), kMarker);
    EXPECT_EQ(PixelAt(picture, 43, 59), FrameColor(0));
    EXPECT_EQ(PixelAt(picture, 27, 44), kBackground);
    EXPECT_EQ(PixelAt(picture, 28, 43), kBackground);
    EXPECT_EQ(PixelAt(picture, 44, 59), kBackground);
    EXPECT_EQ(PixelAt(picture, 28, 60), kBackground);
    // The disk where it was placed, 2.5 lower: (76, 46.5).
    EXPECT_EQ(PixelAt(picture, 76, 46), kMarker);
    EXPECT_EQ(PixelAt(picture, 76, 45), kBackground);
    EXPECT_EQ(PixelAt(picture, 91, 61), FrameColor(0));
    EXPECT_EQ(PixelAt(picture, 91, 62), kBackground);
}

// Runs without the fixture, so no state is current.
TEST(HealthItemAlone, MadeWithoutAStateItHasNoPicture) {
    // Only levels make items; outside one nothing is loaded and nothing
    // breaks.
    ASSERT_EQ(Game::GetCurrentState(), nullptr);
    HealthItem item(1.0f, 2.0f, HealthItem::kKindLife);
    EXPECT_FALSE(item.IsDead());
    // With no state there is nothing to load the sheet from. An update in that situation still
    // leaves the item alive.
    EXPECT_FALSE(item.sprite.IsLoaded());
    item.Update(1.0f);
    EXPECT_FALSE(item.IsDead());
}
