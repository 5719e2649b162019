#pragma once
// A tiny level for the hero: a state with pools of blocks (the test's own
// and the level's real kinds), creatures and the hero, the game-wide groups
// pointing at them, a living main boss, and frames stepped with actions
// forced through the controls.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/StartFlags.h"
#include "engine/input/ControlBinding.h"
#include "engine/input/Controls.h"
#include "game/actors/heroes/BikePlayer.h"
#include "game/actors/heroes/DogRobot.h"
#include "game/actors/bosses/Boss.h"
#include "game/actors/monsters/Monster.h"
#include "game/actors/heroes/Player.h"
#include "game/actors/blocks/CollisionBlock.h"
#include "game/actors/blocks/ConveyourBelt.h"
#include "game/actors/blocks/MovingBlock.h"
#include "game/actors/blocks/PistonBlock.h"
#include "game/actors/blocks/QuickTimeEventBlock.h"
#include "game/actors/blocks/SlipperyBlock.h"
#include "game/world/GameWideState.h"
#include "objects/effects/Particle.h"
#include "tests/objects/effects/EffectFixtures.h"
#include "tests/support/EngineHarness.h"

namespace tarn::test {

// A plain solid block; with a step it carries what stands on it.
class TestBlock : public GameObject {
public:
    static constexpr const char* kTypeName = "TestBlock";
    TestBlock() { OBJ_REGISTER(); }
    TestBlock(float x, float y, float w, float h) {
        OBJ_REGISTER();
        box = {x, y, w, h};
        solid = true;
        alive = true;
    }
    bool IsDead() override { return !alive; }
    bool Is(int32_t type) override { return type == typeNumber || (carrier && type == kTypeCarrier); }
    bool alive = false;
    bool carrier = false;
};

// An enemy that stands where it is put and records what it is given.
class TestMonster : public Monster {
public:
    static constexpr const char* kTypeName = "TestMonster";
    TestMonster() { OBJ_REGISTER(); }
    TestMonster(float x, float y) {
        OBJ_REGISTER();
        box = {x, y, 16.0f, 16.0f};
        solid = true;
        health = 10;
    }
    bool Is(int32_t type) override { return (comboable && type == kTypeComboable) || Monster::Is(type); }
    void Update(float) override {}
    void Render() override {}
    void NotifyCollision(GameObject*) override {}
    void NotifyDamage(GameObject* source, int32_t amount) override {
        hits.push_back(amount);
        if (amount > 0)
            health -= amount;
        (void)source;
    }
    bool comboable = false;
    std::vector<int32_t> hits;
};

class TestBoss : public Boss {
public:
    static constexpr const char* kTypeName = "TestBoss";
    TestBoss() { OBJ_REGISTER(); }
    TestBoss(float x, float y) {
        OBJ_REGISTER();
        box = {x, y, 32.0f, 32.0f};
        health = 50;
    }
    void Update(float) override {}
    void Render() override {}
    void NotifyCollision(GameObject*) override {}
    void NotifyDamage(GameObject*, int32_t) override {}
    void NotifyCollisionValue(GameObject*, int32_t) override {}
};

inline bool SameRect(const GenericRect<float>& a, const GenericRect<float>& b) {
    return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
}

class HeroTest : public testing::Test {
protected:
    static constexpr float kDt = 0.1f;
    static constexpr int kUnusedKey = 0x40000100;

    HeroTest() : HeroTest(kStartSDL | kStartScreen) {}
    // With more of the engine's services (the script runtime, say).
    explicit HeroTest(uint32_t services) : engine(services) {
        OpenCamera();
        PoolManager& pools = state->poolManager;
        auto pool = [](int index) { return static_cast<int16_t>(index); };
        std::vector<int16_t> blocks = {
            pool(pools.AddPool<TestBlock>(64)),     pool(pools.AddPool<CollisionBlock>(16)),
            pool(pools.AddPool<SlipperyBlock>(48)), pool(pools.AddPool<PistonBlock>(4)),
            pool(pools.AddPool<ConveyourBelt>(4)),
        };
        const int16_t monsters = static_cast<int16_t>(pools.AddPool<TestMonster>(16));
        const int16_t bosses = static_cast<int16_t>(pools.AddPool<TestBoss>(2));
        pools.AddPool<Player>(2);
        // As in a level, whose listed blocks get their pools after the
        // hero's: moving platforms update after the hero.
        blocks.push_back(pool(pools.AddPool<MovingBlock>(4)));
        // So do the level's triggers and the other hero forms, which ride
        // with the creatures.
        blocks.push_back(pool(pools.AddPool<QuickTimeEventBlock>(8)));
        const int16_t bikes = static_cast<int16_t>(pools.AddPool<BikePlayer>(1));
        const int16_t robots = static_cast<int16_t>(pools.AddPool<DogRobot>(1));
        Enter(state);
        GameWideState& game = GameWide();
        game.collisionPoolId = pools.MakeGroup(blocks);
        game.creaturePoolId = pools.MakeGroup({monsters, bosses, bikes, robots});
        game.comboState = 0;
        game.difficulty = 1;
        game.lives = 6;
        game.bossChecks = true;
        game.followBackOnCombo = true;
        boss = static_cast<TestBoss*>(pools.Create<TestBoss>(TestBoss(5000.0f, 5000.0f)));
        game.mainBoss = boss;
        // A forced action shows only on actions that have a binding.
        Controls::GetMap().Clear();
        for (int action = kActionUp; action <= kActionB; ++action)
            Controls::GetMap().AddBinding(action, ControlBinding("keyboard", kUnusedKey + action, 0));
    }
    ~HeroTest() override {
        Controls::GetMap().Clear();
        GameWide().mainBoss = nullptr;
        GameWide().comboState = 0;
    }

    TestBlock* Block(float x, float y, float w, float h) {
        return static_cast<TestBlock*>(state->poolManager.Create<TestBlock>(TestBlock(x, y, w, h)));
    }
    // One of the level's own kinds of object, copied into its pool.
    template <typename T>
    T* Add(const T& prototype) {
        return static_cast<T*>(state->poolManager.Create<T>(prototype));
    }
    TestMonster* Enemy(float x, float y) {
        return static_cast<TestMonster*>(state->poolManager.Create<TestMonster>(TestMonster(x, y)));
    }
    // The hero standing on a floor that runs from x 0 to 400 at y 100.
    Player* HeroOnFloor(float x = 100.0f) {
        Block(0.0f, 100.0f, 400.0f, 16.0f);
        return Hero(x, 100.0f - 16.0f - 0.05f);
    }
    // A 24 pixels tall hero form (the motorbike, the robot) standing on a
    // floor at y 100 that runs far to both sides (unless the test lays its
    // own), made the current player.
    template <typename Form>
    Form* FormOnFloor(float x, bool floor = true) {
        if (floor)
            Block(-1000.0f, 100.0f, 8000.0f, 16.0f);
        Form* form = Add(Form(x, 100.0f - 24.0f - 0.05f));
        SetCurrentPlayer(form);
        return form;
    }
    Player* Hero(float x, float y) {
        hero = static_cast<Player*>(state->poolManager.Create<Player>(Player(x - 2.0f, y)));
        SetCurrentPlayer(hero);
        // Settle on the ground.
        Frames(5);
        return hero;
    }
    // The action is pressed in the next frame and then held for the time.
    void Press(int action, float time = kDt / 2.0f) { Controls::GetMap().ForceAction(action, time); }
    void Release() { Controls::GetMap().ClearForced(); }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            state->Update(kDt);
            Controls::GetMap().UpdateForced(kDt);
        }
    }
    // Runs frames until the test holds or the count runs out; the frames run.
    template <typename Test>
    int FramesUntil(int count, Test test) {
        for (int i = 1; i <= count; ++i) {
            Frames(1);
            if (test())
                return i;
        }
        return -1;
    }
    // The combo as the hero drives it (both heroes that strike in combos).
    int State() { return GameWide().comboState; }
    ComboStatus& Combo() { return GameWide().comboStatus; }
    // Presses a combo key, numbered as the combo numbers them (0 left,
    // 1 right, 2 up, 3 down, 4 A, 5 X), for one frame.
    void Key(int32_t key) {
        static const int kKeyActions[] = {kActionLeft, kActionRight, kActionUp, kActionDown, kActionA, kActionX};
        Press(kKeyActions[key]);
        Frames(1);
    }
    // The right key, then frames until the next key is asked for.
    void Strike() {
        Key(Combo().randomKey);
        FramesUntil(100, [&] { return State() != 6 && Combo().AttackReady; });
    }

    EngineHarness engine;
    EffectState* state = new EffectState();
    TestBoss* boss = nullptr;
    Player* hero = nullptr;
};

}  // namespace tarn::test
