// The enemies' shared machinery: probes, sweeps, hits, the combo freeze,
// riding, attacks and platforms.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/game/actors/monsters/MonsterWorld.h"

using namespace tarn::test;

namespace {

// Where a walker's feet rest over a floor at y 100: the sweeps keep it a
// fraction of a pixel above, out of reach of its own wall probe.
constexpr float kResting = 99.9f;

// Mirrors a rectangle about the vertical line x = axis.
GenericRect<float> Mirror(GenericRect<float> r, float axis) {
    // Example: the step {112.5, 84, 16, 16} mirrored about 106 starts at 212 - 128.5 = 83.5 and
    // ends at 99.5, half a pixel left of the walker's left edge at 100, just as the original
    // starts half a pixel right of its right edge at 112.
    return {2.0f * axis - (r.x + r.w), r.y, r.w, r.h};
}

}  // namespace

TEST(Monster, TheProbesMakeAWalkerJumpOrTurn) {
    // The walker's box runs from x 100 to 112, its feet rest a tenth above
    // y 100 as a walker's do; blocks are given for a walker facing right
    // and mirrored for one facing left.
    const GenericRect<float> floor{0.0f, 100.0f, 400.0f, 16.0f};
    // This floor ends at x 105, under the walker's box, so the ground stops just ahead of a walker
    // facing right. Mirrored about 106 it becomes 107 to 212, leaving the same gap on the left.
    const GenericRect<float> shortFloor{0.0f, 100.0f, 105.0f, 16.0f};
    // A ledge 16 high (y 84 to 100) half a pixel past the walker's front edge; the wall below is
    // the same but reaches up to y 40.
    const GenericRect<float> step{112.5f, 84.0f, 16.0f, 16.0f};
    const GenericRect<float> wall{112.5f, 40.0f, 16.0f, 60.0f};
    // Ground starting 45 pixels past the short floor's end, on the far side of the gap.
    const GenericRect<float> beyond{150.0f, 100.0f, 50.0f, 16.0f};
    struct Case {
        const char* what;
        std::vector<GenericRect<float>> blocks;
        bool canJump;
        bool airborne;
        float jump;  // 0: no jump
        bool turns;
    };
    const Case cases[] = {
        {"flat ground", {floor}, true, false, 0.0f, false},
        {"a step", {floor, step}, true, false, -10.0f, false},
        {"a step, no jumping", {floor, step}, false, false, 0.0f, true},
        {"a wall without head room", {floor, wall}, true, false, 0.0f, true},
        {"a gap with ground beyond", {shortFloor, beyond}, true, false, -15.0f, false},
        {"a gap with ground beyond, no jumping", {shortFloor, beyond}, false, false, 0.0f, true},
        {"a gap", {shortFloor}, true, false, 0.0f, true},
        {"a step, in the air", {step}, true, true, 0.0f, false},
    };
    MonsterWorld world;
    for (const Case& c : cases) {
        for (int dir : {0, 1}) {
            SCOPED_TRACE(std::string(c.what) + (dir ? ", facing left" : ", facing right"));
            std::vector<CollisionBlock*> made;
            for (const GenericRect<float>& r : c.blocks) {
                // Mirroring about 106, the centre of the box's x span 100 to 112, gives a walker
                // facing left the same layout as one facing right.
                const GenericRect<float> at = dir ? Mirror(r, 106.0f) : r;
                made.push_back(world.Block(at.x, at.y, at.w, at.h));
            }
            // Walker(100, 92) gives the box (100, 76, 12, 24), so WalkerAt's feet - 8 puts the
            // 24-high box's bottom on the given feet.
            Walker* walker = world.WalkerAt(100.0f, kResting);
            walker->dir = dir;
            walker->CanJump = c.canJump;
            walker->OnGround = !c.airborne;
            // A single update runs the probes; both the jump and the turn are expected to be
            // decided here.
            world.Step();
            if (c.jump != 0.0f) {
                // The jump speed carries it up from the next update on.
                EXPECT_EQ(walker->jumpspeed, c.jump);
                const float y = walker->box.y;
                world.Step();
                EXPECT_LT(walker->box.y, y - 0.5f);
            } else {
                // Without a jump, jumpspeed stays positive (downward, as y grows down) and the
                // jumping flag stays off.
                EXPECT_GT(walker->jumpspeed, 0.0f);
                EXPECT_FALSE(walker->jumping);
            }
            // Walker's ChangeDir override records each rectangle it is given, so the count of
            // turns is the number of ChangeDir calls.
            EXPECT_EQ(walker->turns.size(), c.turns ? 1u : 0u);
            EXPECT_FALSE(walker->ForceChangeDir);
            if (c.turns) {
                // The rectangle the turn is given lies behind the walker.
                const GenericRect<float> behind = walker->turns[0];
                // Facing left (dir 1), the 48-wide rectangle ends at the box's left edge; facing
                // right, it starts there.
                EXPECT_EQ(behind.x, dir == 1 ? walker->box.x - 48.0f : walker->box.x);
                EXPECT_EQ(behind.w, 48.0f);
                EXPECT_EQ(behind.h, 12.0f);
            }
            // Each case's blocks and walker are killed and the object list is rebuilt, so the next
            // case starts with none of them.
            walker->Kill();
            for (CollisionBlock* block : made)
                block->Kill();
            world.state->poolManager.RebuildObjectList();
        }
    }
}

TEST(Monster, SweepsShortenMovesToWholeSpeeds) {
    // The walker's box is (100, 76, 12, 24): its feet at 100, its right
    // edge at 112, its top at 76.
    struct Case {
        const char* what;
        GenericRect<float> block;
        // sx and sy are speeds and dt is the update's length; the sweep rewrites both speeds and
        // returns the side that was hit.
        float sx, sy, dt;
        float wantSx, wantSy;
        int32_t side;
    };
    // Worked example: the floor at 100.55 leaves a gap of 0.55 below the feet. A speed of 15 over
    // 0.1 would move 1.5, so it is cut to 5, which moves 0.5. The ceiling's bottom at 75.65 leaves
    // 0.35 above the top at 76, giving -3. A wall at 112.45 or ending at 99.55 leaves 0.45, giving
    // 4 or -4. The table's sides are 0 below, 1 above, 2 right, 3 left, and -1 for nothing hit.
    const Case cases[] = {
        {"falling onto a floor", {0, 100.55f, 400, 16}, 0, 15, 0.1f, 0, 5, 0},
        // Overlapping at the start is a sideways contact too.
        {"already sunk into the floor", {0, 99.5f, 400, 16}, 0, 15, 0.1f, 0, -1, 3},
        {"a floor no whole step below reaches", {0, 102.2f, 400, 16}, 0, 2.5f, 1.0f, 0, 3, 0},
        {"rising into a ceiling", {0, 59.65f, 400, 16}, 0, -10, 0.1f, 0, -3, 1},
        {"walking into a wall", {112.45f, 0, 16, 200}, 20, 0, 0.1f, 4, 0, 2},
        {"walking left into a wall", {83.55f, 0, 16, 200}, -20, 0, 0.1f, -4, 0, 3},
        {"walking with nothing near", {300, 0, 16, 200}, 20, 0, 0.1f, 20, 0, -1},
        {"a speed too large to walk unit by unit", {20000, 0, 1e31f, 200}, 1e30f, 0, 0.1f, 0, 0, 2},
    };
    MonsterWorld world;
    Walker* walker = world.Add(Walker(100.0f, 92.0f));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CollisionBlock* block = world.Block(c.block.x, c.block.y, c.block.w, c.block.h);
        float sx = c.sx;
        float sy = c.sy;
        // The returned side is checked along with both shortened speeds, against the collision
        // group alone.
        EXPECT_EQ(walker->SweepAgainstGroup(c.dt, &sx, &sy, GameWide().collisionPoolId), c.side);
        EXPECT_EQ(sx, c.wantSx);
        EXPECT_EQ(sy, c.wantSy);
        block->Kill();
        world.state->poolManager.RebuildObjectList();
    }
}

TEST(Monster, WhatASweepStopsAt) {
    struct Case {
        const char* what;
        bool solid;
        bool hero;
        bool platform;
        bool forced;
        bool stops;
    };
    const Case cases[] = {
        {"a solid creature", true, false, false, false, true},
        {"a creature that is not solid", false, false, false, false, false},
        {"the hero, not solid", false, true, false, false, true},
        {"any creature, when told to", false, false, false, true, true},
        {"a one-way platform", false, false, true, false, true},
    };
    MonsterWorld world;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Its feet are at 100 and the other object's top is at 100.5, so a move of 15 over 0.1 is
        // cut to 4 (0.4) whenever the sweep stops at it.
        Walker* walker = world.WalkerAt(100.0f, 100.0f);
        walker->forceMonsterCollision = c.forced;
        GameObject* other = nullptr;
        if (c.platform) {
            other = world.Add(PlataformBlock(96.0f, 100.5f, 0));
        } else {
            Creature* creature = c.hero ? world.Hero({96.0f, 100.5f, 20.0f, 16.0f})
                                        : world.Add(Creature({96.0f, 100.5f, 20.0f, 16.0f}));
            creature->solid = c.solid;
            other = creature;
        }
        float sx = 0.0f;
        float sy = 15.0f;
        // The group id is -1 here; the cases that stop show that the creatures and the platform
        // placed in this world are still met.
        walker->SweepAgainstGroup(0.1f, &sx, &sy, -1);
        EXPECT_EQ(sy, c.stops ? 4.0f : 15.0f);
        walker->Kill();
        other->Kill();
        // Clears the current player, so a hero from one case does not carry into the next.
        GameWide().currentPlayer = nullptr;
        world.state->poolManager.RebuildObjectList();
    }
}

TEST(Monster, HitsFlashButNeverTheDashBlow) {
    struct Case {
        int32_t amount;
        bool blinkOnDamage;
        bool flashes;
    };
    // Amounts 1 and -3 start a flash; 0 and 9999 leave blinkDuration at -1, as does any hit on a
    // walker with BlinkOnDamage off.
    const Case cases[] = {
        {1, true, true}, {-3, true, true}, {0, true, false}, {9999, true, false}, {1, false, false},
    };
    MonsterWorld world;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.amount);
        Walker* walker = world.WalkerAt(100.0f, 100.0f);
        // The large health keeps every hit from killing it, so Die is never called and killers
        // stays empty.
        walker->health = 100000;
        walker->BlinkOnDamage = c.blinkOnDamage;
        walker->blinkDuration = -1.0f;
        walker->NotifyDamage(nullptr, c.amount);
        EXPECT_EQ(walker->blinkDuration, c.flashes ? 0.5f : -1.0f);
        EXPECT_TRUE(walker->killers.empty());
        walker->Kill();
        world.state->poolManager.RebuildObjectList();
    }
}

// Health 3 takes 2 and then 1 to reach zero, which calls Die. The further hit on the dead walker
// calls Die again, so killers holds both the hero and nullptr.
TEST(Monster, EveryHitThatLeavesItDeadCallsDie) {
    MonsterWorld world;
    Creature* hero = world.Hero({0.0f, 0.0f, 8.0f, 16.0f});
    Walker* walker = world.WalkerAt(100.0f, 100.0f);
    EXPECT_EQ(walker->health, 3);
    walker->NotifyDamage(hero, 2);
    EXPECT_TRUE(walker->killers.empty());
    walker->NotifyDamage(hero, 1);
    walker->NotifyDamage(nullptr, 1);
    EXPECT_EQ(walker->killers, (std::vector<GameObject*>{hero, nullptr}));
    EXPECT_TRUE(walker->IsDead());
}

TEST(Monster, WhileAComboRunsOnlyItsTargetMoves) {
    MonsterWorld world;
    world.Hero({0.0f, 0.0f, 8.0f, 16.0f});
    // Both hang in the air, where an update would make them fall.
    Walker* target = world.WalkerAt(100.0f, 50.0f);
    Walker* other = world.WalkerAt(200.0f, 50.0f);
    Walker* unfrozen = world.WalkerAt(300.0f, 50.0f);
    // With comboFreeze off, this walker keeps updating during the combo and falls.
    unfrozen->comboFreeze = false;
    for (Walker* walker : {target, other}) {
        walker->canCombo = true;
        walker->blinkDuration = 0.3f;
        walker->sprY = 2;
        walker->sprX = 1;
        walker->MaxFrames = 3;
    }
    // A copy taken before the update, used to compare the frozen walker's position, blink and
    // animation.
    const Walker before = *other;
    GameWideState& game = GameWide();
    // With a combo running, a target set and speedUp at 0, the target is held in place, and the
    // walker that is not the target is not updated at all.
    game.comboState = 3;
    game.comboStatus.target = target;
    game.comboStatus.speedUp = 0.0f;
    world.Step();
    EXPECT_EQ(other->box.y, before.box.y);
    EXPECT_EQ(other->blinkDuration, before.blinkDuration);
    EXPECT_EQ(other->sprX, 1);
    EXPECT_EQ(other->SprDelay, before.SprDelay);
    EXPECT_TRUE(other->canCombo);
    EXPECT_FALSE(other->justCombed);
    // The target stands still until the combo pulls it.
    EXPECT_EQ(target->box.y, before.box.y);
    // Becoming the target takes away canCombo and sets justCombed on it.
    EXPECT_FALSE(target->canCombo);
    EXPECT_TRUE(target->justCombed);
    EXPECT_EQ(target->sprY, 2);
    EXPECT_GT(unfrozen->box.y, before.box.y);

    // A speedUp of -4 over 0.1 lifts the target by 0.4. The pull switches it to row 5, frame 0,
    // and the kComboPulled state.
    game.comboStatus.speedUp = -4.0f;
    world.Step();
    EXPECT_FLOAT_EQ(target->box.y, before.box.y - 0.4f);
    EXPECT_EQ(target->sprY, 5);
    EXPECT_EQ(target->sprX, 0);
    EXPECT_EQ(target->todo, Monster::kComboPulled);

    // Under combo state 9 the target is not moved (it stays 0.4 up). Its row becomes its idleFrame
    // 6 with MaxFrames 0.
    game.comboState = 9;
    target->idleFrame = 6;
    world.Step();
    EXPECT_FLOAT_EQ(target->box.y, before.box.y - 0.4f);
    EXPECT_EQ(target->sprY, 6);
    EXPECT_EQ(target->MaxFrames, 0);

    // Once the combo is over, its next update clears the mark.
    game.comboState = 0;
    world.Step();
    EXPECT_FALSE(target->justCombed);
}

TEST(Monster, RidesACarrierUnlessABlockIsInTheWay) {
    struct Case {
        const char* what;
        bool blocked;
        bool ignoreGround;
        bool moves;
    };
    const Case cases[] = {
        {"a clear way", false, false, true},
        {"a block in the way", true, false, false},
        {"a block in the way of one that ignores blocks", true, true, true},
    };
    MonsterWorld world;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The belt steps its rider by (3, -1): a walker with its feet at 99 (top 75) goes to (103,
        // 74).
        Carrier* belt = world.Add(Carrier({80.0f, 100.0f, 64.0f, 8.0f}, {3.0f, -1.0f}));
        // The block spans x 114 to 130. The walker's right edge at 112 would reach 115, inside it,
        // so the step is refused.
        CollisionBlock* block = c.blocked ? world.Block(114.0f, 60.0f, 16.0f, 30.0f) : nullptr;
        Walker* walker = world.WalkerAt(100.0f, 99.0f);
        walker->ignoreGround = c.ignoreGround;
        walker->NotifyCollision(belt);
        EXPECT_EQ(walker->box.x, c.moves ? 103.0f : 100.0f);
        EXPECT_EQ(walker->box.y, c.moves ? 74.0f : 75.0f);
        walker->Kill();
        // The carrier's IsDead reads alive, so clearing it retires the belt before the list is
        // rebuilt.
        belt->alive = false;
        if (block)
            block->Kill();
        world.state->poolManager.RebuildObjectList();
    }
}

TEST(Monster, WalksOnlyWhileAHeroExists) {
    MonsterWorld world;
    world.Block(0.0f, 100.0f, 400.0f, 16.0f);
    Walker* walker = world.WalkerAt(100.0f, kResting);
    walker->dir = 0;
    walker->walkSpeed = 5.0f;
    // With no hero in the level, MyBehavior is never called and the walk speed never moves the
    // walker.
    world.Step(3);
    EXPECT_EQ(walker->behaviorCalls, 0);
    EXPECT_EQ(walker->box.x, 100.0f);
    world.Hero({300.0f, 84.0f, 8.0f, 16.0f});
    world.Step(3);
    EXPECT_EQ(walker->behaviorCalls, 3);
    EXPECT_GT(walker->box.x, 100.0f);
    EXPECT_TRUE(walker->walking);
    // While walking, its row is walkingFrame and it runs kWalkFrames frames.
    EXPECT_EQ(walker->sprY, walker->walkingFrame);
    EXPECT_EQ(walker->MaxFrames, Monster::kWalkFrames);
    // It rests on the floor within a fraction of a pixel.
    EXPECT_NEAR(walker->box.y + walker->box.h, 100.0f, 0.5f);
    EXPECT_LE(walker->box.y + walker->box.h, 100.0f);
}

TEST(Monster, AWindUpAttacksWhenItsRowWraps) {
    MonsterWorld world;
    world.Hero({300.0f, 84.0f, 8.0f, 16.0f});
    world.Block(0.0f, 100.0f, 400.0f, 16.0f);
    Walker* walker = world.WalkerAt(100.0f, kResting);
    walker->todo = Monster::kWindUp;
    // Two frames of 0.15 take 0.3 in all: more than the 0.2 of two updates, and within the 0.4 of
    // four. So the row wraps, and the attack fires, during the second pair of updates.
    walker->MaxFrames = 2;
    walker->SprDelay = walker->SprMaxDelay = 0.15f;
    world.Step(2);
    EXPECT_EQ(walker->attacks, 0);
    world.Step(2);
    EXPECT_EQ(walker->attacks, 1);
    EXPECT_EQ(walker->animationEnds, 1);
    EXPECT_EQ(walker->sprY, walker->AttackFrame);
    // The base's OnAttack delivers at once, in the same update.
    EXPECT_FALSE(walker->Attacking);
    EXPECT_TRUE(walker->Attacked);
}

TEST(Monster, TheAttackRowByKind) {
    struct Case {
        int32_t deadMobRow;
        int32_t frames;
        float delay;
    };
    // Row 0 gets four frames of 1.5 and kHeavyRow four of 2.5; rows 1 and 2 get a single frame of
    // 1.5.
    const Case cases[] = {{0, 4, 1.5f}, {Monster::kHeavyRow, 4, 2.5f}, {1, 1, 1.5f}, {2, 1, 1.5f}};
    MonsterWorld world;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.deadMobRow);
        // A walker on the stack, not in the world; Attack only sets its animation and flags here.
        Walker walker(0.0f, 0.0f, c.deadMobRow);
        walker.Attack();
        EXPECT_TRUE(walker.Attacking);
        EXPECT_FALSE(walker.Attacked);
        EXPECT_EQ(walker.sprY, 3);
        EXPECT_EQ(walker.MaxFrames, c.frames);
        EXPECT_EQ(walker.SprDelay, c.delay);
        EXPECT_EQ(walker.SprMaxDelay, c.delay);
    }
}

TEST(Monster, StandsOnAPlatformItReaches) {
    MonsterWorld world;
    world.Add(PlataformBlock(90.0f, 98.0f, 0));
    // Its feet start at 100, 2 below the platform's top at 98. One update puts them exactly on it.
    Walker* walker = world.WalkerAt(100.0f, 100.0f);
    world.Step();
    EXPECT_EQ(walker->box.y + walker->box.h, 98.0f);
}

TEST(Monster, TheComboMarkFollowsCanCombo) {
    MonsterWorld world;
    Walker* walker = world.WalkerAt(100.0f, 100.0f);
    EXPECT_TRUE(walker->Is(TypeId<Monster>()));
    EXPECT_TRUE(walker->Is(TypeId<Walker>()));
    // The comboable type is reported only while canCombo is set; a walker is a Monster but not a
    // Creature type.
    EXPECT_FALSE(walker->Is(kTypeComboable));
    walker->canCombo = true;
    EXPECT_TRUE(walker->Is(kTypeComboable));
    EXPECT_FALSE(walker->Is(TypeId<Creature>()));
}
