#pragma once
// A small arena for the titan: a floor in the collision group, the titan,
// its hand and a stand-in hero in the creature group, particles, a missile
// maker that only records what it is asked to fire, the script runtime
// with an "openTree" that counts its calls, and frames stepped at a fixed
// time step with the timed events run as the frame loop runs them.
#include <gtest/gtest.h>
#include <lua.hpp>

#include <utility>
#include <vector>

#include "engine/util/Random.h"
#include "game/actors/heroes/GenericPlayer.h"
#include "game/actors/blocks/CollisionBlock.h"
#include "game/actors/bosses/TitanBot.h"
#include "game/actors/bosses/TitanHand.h"
#include "game/world/GameWideState.h"
#include "game/world/ActorMakers.h"
#include "script/runtime/EventScheduler.h"
#include "script/runtime/ScriptRecords.h"
#include "tests/objects/effects/EffectFixtures.h"
#include "tests/script/ScriptHarness.h"

namespace tarn::test {

// The hero as the titan sees him: a box, health, the sword's rectangle,
// the freeze flag, and a record of the blows he was given.
class TitanStandIn : public GenericPlayer {
public:
    static constexpr const char* kTypeName = "TitanStandIn";
    TitanStandIn() { OBJ_REGISTER(); }
    explicit TitanStandIn(GenericRect<float> at) : TitanStandIn() {
        box = at;
        health = 20;
    }
    bool IsDead() override { return health <= 0; }
    void NotifyDamage(GameObject* source, int32_t amount) override { blows.emplace_back(source, amount); }

    std::vector<std::pair<GameObject*, int32_t>> blows;
};

class TitanTest : public testing::Test {
protected:
    // Exact in binary, so that timers land on whole frames.
    static constexpr float kDt = 0.5f;
    static constexpr float kFloorY = 206.0f;
    static constexpr float kTitanX = 300.0f;
    static constexpr float kTitanY = 100.0f;

    struct Launch {
        int frame;
        MissileLaunch missile;
    };

    explicit TitanTest(int handSlots = 2)
        : engine(ScriptHarness::WriteMain("", kStartSDL | kStartScreen | kStartLua)), oldMakers(GetActorMakers()) {
        OpenCamera();
        PoolManager& pools = state->poolManager;
        auto pool = [](int index) { return static_cast<int16_t>(index); };
        const int16_t blocks = pool(pools.AddPool<CollisionBlock>(4));
        const int16_t titans = pool(pools.AddPool<TitanBot>(2));
        const int16_t hands = pool(pools.AddPool<TitanHand>(handSlots));
        const int16_t heroes = pool(pools.AddPool<TitanStandIn>(1));
        Enter(state);
        GameWideState& game = GameWide();
        game.collisionPoolId = pools.MakeGroup({blocks});
        game.creaturePoolId = pools.MakeGroup({titans, hands, heroes});
        game.comboState = 0;
        CollisionBlock* floor = Add(CollisionBlock(-1000.0f, kFloorY));
        floor->box = {-1000.0f, kFloorY, 3000.0f, 16.0f};
        hero = Add(TitanStandIn({100.0f, kFloorY - 24.0f, 8.0f, 24.0f}));
        SetCurrentPlayer(hero);
        EventScheduler::GetInstance().Clear();
        GetActorMakers().missile = [this](const MissileLaunch& launch) -> GameObject* {
            launches.push_back({frame, launch});
            return nullptr;
        };
        Lua("openTreeCalls = 0\nfunction openTree() openTreeCalls = openTreeCalls + 1 end");
        Random::Seed(2026);
    }
    ~TitanTest() override {
        EventScheduler::GetInstance().Clear();
        GetActorMakers() = oldMakers;
        SetCurrentPlayer(nullptr);
    }

    template <typename T>
    T* Add(const T& prototype) {
        return static_cast<T*>(state->poolManager.Create<T>(prototype));
    }
    TitanBot* Titan() { return Add(TitanBot(kTitanX, kTitanY)); }
    // A titan that has walked in and waits for its first choice.
    TitanBot* ReadyTitan() {
        TitanBot* titan = Titan();
        Until([&] { return titan->phase == TitanBot::kChoose; }, 200);
        return titan;
    }
    void Step(int frames = 1) {
        // The frame loop runs the due events before the state's update.
        for (int i = 0; i < frames; ++i) {
            ++frame;
            EventScheduler::GetInstance().RunUpdateEvents(kDt);
            state->Update(kDt);
        }
    }
    // Steps until the test holds; false when the frames ran out first.
    template <typename Test>
    bool Until(Test test, int frames) {
        for (int i = 0; i < frames; ++i) {
            Step();
            if (test())
                return true;
        }
        return false;
    }
    // The bag's next pick is the attack: it alone is least used.
    static void Force(TitanBot* titan, int32_t attack) {
        for (int32_t k = 0; k < 4; ++k)
            titan->attacks.uses[k] = k == attack ? 0 : 1;
        titan->attacks.previous = -1;
    }
    void Lua(const char* code) {
        lua_State* L = SharedLuaState();
        ASSERT_NE(L, nullptr);
        ASSERT_EQ(luaL_dostring(L, code), 0) << lua_tostring(L, -1);
    }
    int OpenTreeCalls() {
        lua_State* L = SharedLuaState();
        lua_getglobal(L, "openTreeCalls");
        const int calls = static_cast<int>(lua_tointeger(L, -1));
        lua_pop(L, 1);
        return calls;
    }

    EngineHarness engine;
    EffectState* state = new EffectState();
    ActorMakers oldMakers;
    TitanStandIn* hero = nullptr;
    std::vector<Launch> launches;
    int frame = 0;  // the frames stepped; the one running while in a step
};

}  // namespace tarn::test
