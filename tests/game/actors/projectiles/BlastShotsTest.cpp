// The bear boss's shots: the bomb's fall, dig, fuse and blast, and the
// laser's life and reach; both hurt only in their middle frames.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "objects/TypeRegistry.h"
#include "tests/game/actors/bosses/WolfBearArenas.h"

using namespace tarn::test;

TEST(BlastBomb, FallsDigsInWaitsAndBlastsHurtingOnlyInItsMiddleFrames) {
    BearArena arena;
    Creature* hero = arena.Hero({100.0f, BearArena::kFloorY - 40.0f, 8.0f, 16.0f});
    BlastBomb* bomb = arena.Add(BlastBomb(100, 100, nullptr, 15.0f));
    // Recognised by its class name, as the hero's stars look for it.
    EXPECT_EQ(TypeRegistry::GetInstance().NameOf(bomb->typeNumber), "BlastBomb");
    constexpr float kDt = 0.05f;
    float time = 0.0f;
    float landedAt = -1.0f;
    float fuseAt = -1.0f;
    float blastAt = -1.0f;
    std::set<int32_t> hurtFrames;
    GameWide().comboState = 3;  // it keeps going
    for (int frame = 0; frame < 4000 && !bomb->dead; ++frame) {
        // The phase and the hit count are read before Update, so each transition and each new hit
        // is tied to the frame that caused it.
        const int32_t phase = bomb->phase;
        const size_t hits = hero->damage.size();
        bomb->Update(kDt);
        time += kDt;
        if (phase == BlastBomb::kFalling && bomb->phase == BlastBomb::kDigging)
            landedAt = time;
        if (phase == BlastBomb::kDigging && bomb->phase == BlastBomb::kFuse)
            fuseAt = time;
        if (phase == BlastBomb::kFuse && bomb->phase == BlastBomb::kBlast)
            blastAt = time;
        if (hero->damage.size() != hits) {
            // The column recorded is the one the frame ends on, so only the middle columns 2 to 7
            // should show up.
            hurtFrames.insert(bomb->frameColumn);
            EXPECT_EQ(hero->damage.back().second, 6);
        }
    }
    GameWide().comboState = 0;
    EXPECT_TRUE(bomb->dead);
    EXPECT_NEAR(bomb->box.y + bomb->box.h, BearArena::kFloorY, 1.0f);
    // The bomb may rest up to 1 above the floor but never sink into it.
    EXPECT_LE(bomb->box.y + bomb->box.h, BearArena::kFloorY);
    // Digging takes four frames of 0.7, about 2.8; the tolerance allows one more frame plus two
    // steps.
    EXPECT_NEAR(fuseAt - landedAt, 4 * 0.7f, 0.7f + 2 * kDt);
    EXPECT_NEAR(blastAt - fuseAt, 15.0f, 2 * kDt);
    EXPECT_EQ(hurtFrames, (std::set<int32_t>{2, 3, 4, 5, 6, 7}));
    EXPECT_EQ(bomb->blastRect.y, bomb->box.y - 47.0f);
}

TEST(BlastBomb, WithoutGroundItFallsUntil800Away) {
    BearArena arena;
    // There is no ground at x 3000, so only the distance limit can end this bomb.
    BlastBomb* bomb = arena.Add(BlastBomb(3000, 0, nullptr, 15.0f));
    int frames = 0;
    while (!bomb->IsDead() && frames++ < 10000)
        bomb->Update(0.1f);
    // It dies still falling, so it never landed; its bottom is about 800 below where it started.
    EXPECT_EQ(bomb->phase, BlastBomb::kFalling);
    EXPECT_NEAR(bomb->box.y + 8.0f, 800.0f, 1.3f);
}

TEST(Lazor, BurnsTenFramesHurtingInFramesThreeToEightOnItsSide) {
    struct Case {
        int32_t facing;
        float left, right;  // the damage rectangle's ends from x
    };
    BearArena arena;
    Creature* hero = arena.Hero({0.0f, 0.0f, 8.0f, 16.0f});
    // The two beams are each 256 wide: facing 0 covers x to x + 256, facing 1 covers x - 224 to x
    // + 32.
    for (const Case& c : {Case{0, 0.0f, 256.0f}, Case{1, -224.0f, 32.0f}}) {
        SCOPED_TRACE(c.facing);
        hero->damage.clear();
        Lazor* beam = arena.Add(Lazor(300, 100, nullptr, c.facing, 10.0f));
        EXPECT_EQ(beam->beamRect.x, 300.0f + c.left);
        EXPECT_EQ(beam->beamRect.x + beam->beamRect.w, 300.0f + c.right);
        // The hero stands in the beam near its far end.
        hero->box.x = 300.0f + (c.facing == 1 ? c.left : c.right - 8.0f);
        hero->box.y = 96.0f;
        std::set<int32_t> hurtFrames;
        float time = 0.0f;
        for (int frame = 0; frame < 1000 && !beam->dead; ++frame) {
            const size_t hits = hero->damage.size();
            beam->Update(0.05f);
            time += 0.05f;
            if (hero->damage.size() != hits)
                hurtFrames.insert(beam->frameColumn);
        }
        EXPECT_TRUE(beam->dead);
        // Ten frames of 0.7 make a beam life of 7.0.
        EXPECT_NEAR(time, 10 * 0.7f, 0.1f);
        EXPECT_EQ(hurtFrames, (std::set<int32_t>{3, 4, 5, 6, 7, 8}));
        ASSERT_FALSE(hero->damage.empty());
        EXPECT_EQ(hero->damage.back().second, 7);
        // Unlike the blade's hits, the laser's damage names the beam itself as its source.
        EXPECT_EQ(hero->damage.back().first, beam);
    }
}
