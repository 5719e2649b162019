// LuaPlayer from scripts: making it, every hook it calls whatever the hook
// answers, what it does natively with what touches it, and its crush test.
#include <gtest/gtest.h>

#include "api/game/GameRegistrars.h"
#include "engine/log/Console.h"
#include "game/actors/bosses/Boss.h"
#include "game/actors/heroes/LuaPlayer.h"
#include "game/actors/monsters/Monster.h"
#include "game/actors/blocks/CollisionBlock.h"
#include "game/actors/blocks/PistonBlock.h"
#include "game/actors/blocks/SlipperyBlock.h"
#include "game/flow/GameHooks.h"
#include "game/world/GameWideState.h"
#include "game/flow/level/GameLevel.h"
#include "script/runtime/LuaCaller.h"
#include "tests/api/engine/PoolState.h"
#include "tests/script/binding/BindingFixtures.h"

using namespace tarn::test;

namespace {

// A block that carries what stands on it by its step.
class Carrier : public GameObject {
public:
    static constexpr const char* kTypeName = "Carrier";
    Carrier() { OBJ_REGISTER(); }
    // Speed is ten times the step, so a step of 1.25 gives 12.5, the value OnUpdateExtraSpeed
    // receives. The carrier is solid and alive.
    Carrier(GenericRect<float> at, GenericPoint<float> moveBy) : Carrier() {
        box = at;
        step = moveBy;
        speed = {moveBy.x * 10.0f, moveBy.y * 10.0f};
        solid = true;
        alive = true;
    }
    // The default constructor leaves alive false, so the object counts as dead until a test sets
    // it.
    bool IsDead() override { return !alive; }
    // Matches both its own type number and kTypeCarrier.
    bool Is(int32_t type) override { return type == typeNumber || type == kTypeCarrier; }
    bool alive = false;
};

class Robot : public Monster {
public:
    static constexpr const char* kTypeName = "Robot";
    Robot() { OBJ_REGISTER(); }
    // Health 5 and solid. The test sets spiky, dmg, drag, speed and lastStep directly.
    explicit Robot(GenericRect<float> at) : Robot() {
        box = at;
        health = 5;
        solid = true;
    }
    // A stand-in that stays where it is put.
    void Update(float) override {}
    void Render() override {}
    void NotifyCollision(GameObject*) override {}
};

class BigBoss : public Boss {
public:
    static constexpr const char* kTypeName = "BigBoss";
    BigBoss() { OBJ_REGISTER(); }
    // dmg 0 makes a boss harmless to touch; dmg 2 reaches OnTouchSpiky as 2.
    BigBoss(GenericRect<float> at, int32_t damage) : BigBoss() {
        box = at;
        health = 5;
        dmg = damage;
    }
    // Every notification is empty, so the boss does nothing back to the player.
    void Update(float) override {}
    void Render() override {}
    void NotifyCollision(GameObject*) override {}
    void NotifyDamage(GameObject*, int32_t) override {}
    void NotifyCollisionValue(GameObject*, int32_t) override {}
};

// Anything else: it is told of the contact in return.
class Toucher : public GameObject {
public:
    static constexpr const char* kTypeName = "Toucher";
    Toucher() { OBJ_REGISTER(); }
    explicit Toucher(GenericRect<float> at) : Toucher() {
        box = at;
        alive = true;
    }
    bool IsDead() override { return !alive; }
    // Records each collider, so a test can see the player told it of the contact.
    void NotifyCollision(GameObject* other) override { touchedBy.push_back(other); }
    bool alive = false;
    std::vector<GameObject*> touchedBy;
};

class PlayerLevel : public PoolRunState {
public:
    PlayerLevel() {
        // The four block pools form the collision group stored in GameWide, which the game reads
        // as its collision pools.
        const auto blocks = static_cast<int16_t>(poolManager.AddPool<CollisionBlock>(8));
        const auto carriers = static_cast<int16_t>(poolManager.AddPool<Carrier>(4));
        const auto pistons = static_cast<int16_t>(poolManager.AddPool<PistonBlock>(2));
        const auto ice = static_cast<int16_t>(poolManager.AddPool<SlipperyBlock>(2));
        // One player slot, so a second LuaPlayer fails until the first frees it.
        poolManager.AddPool<LuaPlayer>(1);
        poolManager.AddPool<Robot>(2);
        poolManager.AddPool<BigBoss>(2);
        poolManager.AddPool<Toucher>(12);
        GameWide().collisionPoolId = poolManager.MakeGroup({blocks, carriers, pistons, ice});
    }
    template <typename T>
    T* Add(const T& prototype) {
        return static_cast<T*>(poolManager.Create<T>(prototype));
    }
};

class LuaPlayerTest : public testing::Test {
protected:
    // Registers the game's script API and starts with no current player.
    LuaPlayerTest() {
        RegisterGameScriptApi();
        GameWide().currentPlayer = nullptr;
    }
    // Clears the current player again, so no later test sees this level's player.
    ~LuaPlayerTest() override { GameWide().currentPlayer = nullptr; }

    // The level, with a player at (100, 100) whose hooks record their
    // calls: calls[name] is the list of argument lists.
    LuaPlayer* Open() {
        level = new PlayerLevel();
        Enter(lua, level);
        // Each hook records self, the argument count n and the arguments. It then raises an error
        // if answer is "error", and otherwise returns answer.
        lua.Run(R"(
            calls = {}
            answer = nil
            hooks = {"OnUpdate", "OnRender", "OnKill", "OnNotifyDamage", "OnShutdown", "OnFreezeePlayer", "OnSignal",
                     "OnSetWind", "OnMakeJump", "OnUpdateSlippery", "OnUpdateExtraSpeed", "OnTouchSpiky",
                     "OnNotifyCollision"}
            p = LuaPlayer(100, 100)
            for _, name in ipairs(hooks) do
              p[name] = function(self, ...)
                calls[name] = calls[name] or {}
                table.insert(calls[name], {self = self, n = select('#', ...), ...})
                if answer == "error" then error("hook " .. name .. " broke") end
                return answer
              end
            end
        )");
        // The LuaPlayer constructor made the new player the current one.
        return static_cast<LuaPlayer*>(GetCurrentPlayer());
    }
    // Gives 0 for a hook that was never called.
    double Count(const std::string& hook) { return lua.Number("#(calls." + hook + " or {})"); }
    // Argument numbers count after self, which is stored under the key self instead.
    std::string Last(const std::string& hook, int argument) {
        return lua.Text("tostring(calls." + hook + "[#calls." + hook + "][" + std::to_string(argument) + "])");
    }

    ScriptHarness lua{"", kStartScreen};
    PlayerLevel* level = nullptr;
};

}  // namespace

TEST_F(LuaPlayerTest, MadeInTheRunningStatesPoolAsTheCurrentPlayer) {
    EXPECT_EQ(lua.Text("tostring(LuaPlayer(1, 2))"), "nil");
    Enter(lua, lua.engine.Make("menu"));
    EXPECT_EQ(lua.Text("tostring(LuaPlayer(1, 2))"), "nil");
    // Neither failed attempt set a current player.
    EXPECT_EQ(GetCurrentPlayer(), nullptr);

    LuaPlayer* player = Open();
    ASSERT_NE(player, nullptr);
    // The player starts with health 10 and a 32 by 32 box at the given point.
    EXPECT_EQ(lua.Text("p:GetHealth() .. ',' .. p.type"), "10,class LuaPlayer");
    EXPECT_EQ(lua.Text("p:GetX() .. p:GetY() .. p:GetWidth() .. p:GetHeight()"), "1001003232");
    EXPECT_EQ(lua.Text("tostring(rawequal(g_player.GetObject(), p))"), "true");
    EXPECT_TRUE(player->offsetOnDash);
    // The camera follows the player's box by address.
    EXPECT_EQ(Camera::GetInstance().GetFollowObject(), &player->box);
    {
        LogCapture log;
        // The single slot is taken.
        EXPECT_EQ(lua.Text("tostring(LuaPlayer(5, 5))"), "nil");
        EXPECT_NE(log.Take().find("[ERROR] Maximum pool reached - LuaPlayer"), std::string::npos);
    }
    // The failed call left the current player unchanged.
    EXPECT_EQ(GetCurrentPlayer(), player);
    // Health 0 frees the slot at once.
    lua.Run("p.data.health = 0; q = LuaPlayer(7, 8)");
    // q takes the freed slot with full health, 10.
    EXPECT_EQ(lua.Text("q:GetX() .. ',' .. q.data.health"), "7,10");
    EXPECT_EQ(lua.Text("tostring(LuaPlayer.__gc ~= nil and LuaPlayer.destroy ~= nil)"), "true");
    lua.Run("q:destroy(); q = nil");
    lua.Run("collectgarbage(); collectgarbage()");
    // q is the same pooled object as player, and after destroy and collection it is still there
    // and alive.
    EXPECT_FALSE(player->IsDead()) << "scripts never delete a pooled player";
}

TEST_F(LuaPlayerTest, EveryHookIsCalledWhateverItAnswers) {
    LuaPlayer* player = Open();
    // Each answer, including an error and a string, must still leave every hook called once for
    // each native call.
    const char* answers[] = {"true", "false", "nil", "'error'", "'text'"};
    for (const char* answer : answers) {
        SCOPED_TRACE(answer);
        lua.Run(std::string("calls = {}; answer = ") + answer);
        LogCapture log;
        player->Update(0.5f);
        player->Render();
        player->NotifyDamage(nullptr, 3);
        player->NotifyDamage(player, -2);
        player->Shutdown();
        player->SetFreezee(true);
        player->Signal(4);
        player->SetWind(1.5f);
        player->MakeJump(-7.0f);
        // None of these native calls applies the change itself: health, freezee and wind keep
        // their values whatever the hook answers.
        EXPECT_EQ(player->health, 10) << "nothing native takes health";
        EXPECT_FALSE(player->freezee);
        EXPECT_EQ(player->wind, 0.0f);
        player->Kill();
        // Kill empties health natively.
        EXPECT_EQ(player->health, 0);
        const std::string text = log.Take();
        if (std::string(answer) == "'error'")
            EXPECT_GE(CountOf(text, "broke"), 10u);
        else
            EXPECT_EQ(CountOf(text, "broke"), 0u);
        for (const char* hook : {"OnUpdate", "OnRender", "OnKill", "OnShutdown", "OnFreezeePlayer", "OnSignal",
                                 "OnSetWind", "OnMakeJump"})
            EXPECT_EQ(Count(hook), 1) << hook;
        EXPECT_EQ(Count("OnNotifyDamage"), 2);
        // Arguments arrive as given: 0.5, 4, 1.5, -7 and true.
        EXPECT_EQ(lua.Text("calls.OnUpdate[1][1] .. calls.OnSignal[1][1] .. calls.OnSetWind[1][1] .. "
                           "calls.OnMakeJump[1][1] .. tostring(calls.OnFreezeePlayer[1][1])"),
                  "0.541.5-7true");
        // A null source arrives as nil, and the amount is passed too, so n is 2.
        EXPECT_EQ(lua.Text("tostring(calls.OnNotifyDamage[1][1]) .. calls.OnNotifyDamage[1][2] .. "
                           "calls.OnNotifyDamage[1].n"),
                  "nil32");
        EXPECT_EQ(lua.Text("tostring(rawequal(calls.OnNotifyDamage[2][1], p)) .. calls.OnNotifyDamage[2][2]"),
                  "true-2");
        // OnKill gets only self.
        EXPECT_EQ(lua.Text("tostring(rawequal(calls.OnKill[1].self, p)) .. calls.OnKill[1].n"), "true0");
        // Restores health for the next answer's round.
        player->health = 10;
    }
}

TEST_F(LuaPlayerTest, KillEmptiesHealthBeforeOnKillRunsAndShutdownKeepsIt) {
    LuaPlayer* player = Open();
    lua.Run("function p:OnKill() seen = self:GetHealth() end");
    // Shutdown leaves health as it was.
    player->Shutdown();
    EXPECT_EQ(player->health, 10);
    lua.Run("p:Kill()");
    // OnKill saw 0, so health was emptied before the hook ran.
    EXPECT_EQ(lua.Number("seen"), 0);
    EXPECT_TRUE(player->IsDead());
}

TEST_F(LuaPlayerTest, WhatTouchesThePlayer) {
    LuaPlayer* player = Open();
    // Slippery ground below.
    SlipperyBlock* ice = level->Add(SlipperyBlock(100.0f, 140.0f));
    player->NotifyCollision(ice);
    EXPECT_EQ(Count("OnUpdateSlippery"), 1);
    // Touching the ice calls OnUpdateSlippery with true.
    EXPECT_EQ(Last("OnUpdateSlippery", 1), "true");
    // The collision hook's second argument is -1 for this contact.
    EXPECT_EQ(Last("OnNotifyCollision", 2), "-1");

    // A carrier moves the player by its step when nothing is in the way
    // (itself neither: the player stands just clear of it).
    Carrier* platform = level->Add(Carrier({90.0f, 132.5f, 48.0f, 8.0f}, {1.25f, 0.0f}));
    player->NotifyCollision(platform);
    // The player moves by the step: 100 + 1.25 = 101.25.
    EXPECT_EQ(player->box.x, 101.25f);
    EXPECT_EQ(Count("OnUpdateExtraSpeed"), 1);
    // The hook gets the carrier's speed, ten times its step.
    EXPECT_EQ(lua.Text("calls.OnUpdateExtraSpeed[1][1].x .. ',' .. calls.OnUpdateExtraSpeed[1][1].y"), "12.5,0");
    EXPECT_FLOAT_EQ(platform->data[0], 0.25f);
    EXPECT_EQ(Count("OnNotifyCollision"), 2);
    // ... stays when a solid is in the way, and remembers it.
    CollisionBlock* wall = level->Add(CollisionBlock(133.25f, 90.0f));
    player->NotifyCollision(platform);
    EXPECT_EQ(player->box.x, 101.25f);
    EXPECT_EQ(Count("OnUpdateExtraSpeed"), 1);
    EXPECT_EQ(Count("OnNotifyCollision"), 3);
    // Each contact is recorded, and a solid that blocks the carry is recorded after it: ice,
    // platform, platform, then wall.
    EXPECT_EQ(player->contactCount, 4);
    EXPECT_EQ(player->contacts[3], wall);
    // A carrier standing still does nothing at all.
    Carrier* still = level->Add(Carrier({90.0f, 132.0f, 48.0f, 8.0f}, {0.0f, 0.0f}));
    // A zero step ends the contact before even the collision hook.
    player->NotifyCollision(still);
    EXPECT_EQ(Count("OnNotifyCollision"), 3);

    // Bosses with contact damage, spiky robots, and a robot that drags.
    BigBoss* hurting = level->Add(BigBoss({0.0f, 0.0f, 8.0f, 8.0f}, 2));
    BigBoss* harmless = level->Add(BigBoss({0.0f, 0.0f, 8.0f, 8.0f}, 0));
    player->NotifyCollision(hurting);
    EXPECT_EQ(Count("OnTouchSpiky"), 1);
    // The boss's dmg of 2 reaches OnTouchSpiky as its second argument.
    EXPECT_EQ(Last("OnTouchSpiky", 2), "2");
    player->NotifyCollision(harmless);
    EXPECT_EQ(Count("OnTouchSpiky"), 1);
    // The harmless boss touches no spikes but still calls the collision hook, making five in all.
    EXPECT_EQ(Count("OnNotifyCollision"), 5);
    Robot* dragging = level->Add(Robot({0.0f, 0.0f, 8.0f, 8.0f}));
    dragging->spiky = true;
    dragging->dmg = 3;
    dragging->haveDrag = true;
    dragging->speed = {4.0f, 0.0f};
    dragging->lastStep = {0.5f, 0.0f};
    // The spiky robot sends dmg 3 to OnTouchSpiky. Its drag moves the player by its last step,
    // 101.25 + 0.5 = 101.75, and passes its speed to OnUpdateExtraSpeed.
    player->NotifyCollision(dragging);
    EXPECT_EQ(Last("OnTouchSpiky", 2), "3");
    EXPECT_EQ(player->box.x, 101.75f);
    EXPECT_EQ(Count("OnUpdateExtraSpeed"), 2);
    EXPECT_EQ(Count("OnNotifyCollision"), 6);
    dragging->lastStep = {0.0f, 0.0f};
    player->NotifyCollision(dragging);
    EXPECT_EQ(Count("OnNotifyCollision"), 6) << "a drag without movement ends the contact";

    // Anything else hears of it in return; other players and nothing are ignored.
    Toucher* thing = level->Add(Toucher({0.0f, 0.0f, 4.0f, 4.0f}));
    // Other objects are told of the contact in return.
    player->NotifyCollision(thing);
    ASSERT_EQ(thing->touchedBy.size(), 1u);
    EXPECT_EQ(thing->touchedBy[0], player);
    EXPECT_EQ(Count("OnNotifyCollision"), 7);
    player->NotifyCollision(player);
    player->NotifyCollision(nullptr);
    // A dead object is no contact either.
    Toucher* gone = level->Add(Toucher({0.0f, 0.0f, 4.0f, 4.0f}));
    gone->alive = false;
    player->NotifyCollision(gone);
    EXPECT_TRUE(gone->touchedBy.empty());
    EXPECT_EQ(Count("OnNotifyCollision"), 7);
    player->NotifyCollision(thing);
    EXPECT_EQ(player->contactCount, 8) << "eight at most";
    player->Update(0.1f);
    // Update clears the contact list.
    EXPECT_EQ(player->contactCount, 0);
    // Whether the player itself lives is not asked.
    player->health = 0;
    player->NotifyCollision(thing);
    // Even at health 0 the player passes on the contact: thing has now heard of it three times.
    EXPECT_EQ(thing->touchedBy.size(), 3u);
    EXPECT_EQ(Count("OnNotifyCollision"), 9);
    EXPECT_EQ(player->contactCount, 1);
}

TEST_F(LuaPlayerTest, ACarrierTheShiftedPlayerStillTouchesIsInItsOwnWay) {
    LuaPlayer* player = Open();
    // The player's bottom edge lies on the carrier's top, and shifted by
    // the step it still does.
    Carrier* platform = level->Add(Carrier({90.0f, 132.0f, 48.0f, 8.0f}, {1.25f, 0.0f}));
    player->NotifyCollision(platform);
    EXPECT_EQ(player->box.x, 100.0f);
    EXPECT_EQ(Count("OnUpdateExtraSpeed"), 0);
    EXPECT_EQ(Count("OnNotifyCollision"), 1);
    // The carrier is recorded as the contact, and again as what blocked the carry.
    EXPECT_EQ(player->contactCount, 2);
    EXPECT_EQ(player->contacts[1], platform);
    // data[0] is untouched here, unlike the carried case, where it read 0.25.
    EXPECT_EQ(platform->data[0], 0.0f);
}

TEST_F(LuaPlayerTest, PistonsAndWallsCrush) {
    LuaPlayer* player = Open();
    // A piston above whose bottom is above the player's top, and a floor.
    PistonBlock* piston = level->Add(PistonBlock(100.0f, 60.0f, 0, 0, ""));
    CollisionBlock* floor = level->Add(CollisionBlock(100.0f, 132.0f));
    player->NotifyCollision(piston);
    player->NotifyCollision(floor);
    {
        LogCapture log;
        player->Update(0.1f);
        // The message prints 60, 16, their sum 76, and the player's top 100.
        EXPECT_EQ(log.Take(), "Piston death.60.000000:16.000000(76.000000) = 100.000000\n");
    }
    // The crushed update skips OnUpdate and sends the player damage of 1999 from itself.
    EXPECT_EQ(Count("OnUpdate"), 0);
    EXPECT_EQ(Last("OnNotifyDamage", 2), "1999");
    EXPECT_EQ(lua.Text("tostring(rawequal(calls.OnNotifyDamage[1][1], p))"), "true");
    // The update forgets the contacts it judged: the next one runs.
    EXPECT_EQ(player->contactCount, 0);
    player->Update(0.1f);
    EXPECT_EQ(Count("OnUpdate"), 1);
    EXPECT_EQ(Count("OnNotifyDamage"), 1);

    // A piston alone crushes nothing; a script's test answers as the
    // update's does, and leaves the contacts to the update.
    player->NotifyCollision(piston);
    // With only the piston in the list, the test answers true, as when the update goes on.
    EXPECT_EQ(lua.Text("tostring(p:ProcessCrushing())"), "true");
    player->NotifyCollision(floor);
    // With the floor added it answers false and sends damage on each call, two more for three in
    // all.
    EXPECT_EQ(lua.Text("tostring(p:ProcessCrushing())"), "false");
    EXPECT_EQ(lua.Text("tostring(p:ProcessCrushing())"), "false");
    // The script's test leaves both contacts in place.
    EXPECT_EQ(player->contactCount, 2);
    EXPECT_EQ(Count("OnNotifyDamage"), 3);
    player->Update(0.1f);
    // The update judges them again: a fourth damage, no OnUpdate, and the list is cleared.
    EXPECT_EQ(Count("OnNotifyDamage"), 4);
    EXPECT_EQ(Count("OnUpdate"), 1);
    EXPECT_EQ(player->contactCount, 0);

    // Three pixels into a block: crushed, and the update still runs. The
    // word only begins the console's next line.
    CollisionBlock* wall = level->Add(CollisionBlock(129.0f, 100.0f));
    player->NotifyCollision(wall);
    {
        LogCapture log;
        player->Update(0.1f);
        // The console holds "Wall death" without a line end until the next write completes it.
        EXPECT_EQ(Console::GetInstance().PendingLine(), "Wall death");
        ConsoleWriteText(" and on\n");
        EXPECT_EQ(log.Take(), "Wall death and on\n");
    }
    EXPECT_EQ(Count("OnNotifyDamage"), 5);
    // The player is damaged once more, and OnUpdate still runs.
    EXPECT_EQ(Count("OnUpdate"), 2);
}

TEST_F(LuaPlayerTest, MethodsAndTheCurrentPlayer) {
    // Asks for GenericPlayer's type number before the script looks it up by name.
    TypeId<GenericPlayer>();
    LuaPlayer* player = Open();
    lua.Run("p:SetDirection(1)");
    // SetDirection sets what g_player.GetLookDir reads.
    EXPECT_EQ(lua.Number("g_player.GetLookDir()"), 1);
    lua.Run("p:SetSlash({x = 1, y = 2, w = 3, h = 4}); s = p:GetSlash()");
    EXPECT_EQ(lua.Text("s.x .. s.y .. s.w .. s.h"), "1234");
    lua.Run("p:SetImmune(true)");
    EXPECT_TRUE(player->immune);
    EXPECT_EQ(lua.Text("tostring(p:GetImmune()) .. tostring(p:Is(1337)) .. tostring(p:Is(Typeof('GenericPlayer')))"),
              "truefalsetrue");
    // isPlayer is checked only when it exists.
    EXPECT_EQ(lua.Text("tostring(isPlayer == nil or isPlayer(p))"), "true");
    GameWide().currentPlayer = nullptr;
    EXPECT_EQ(lua.Text("tostring(g_player.GetObject())"), "nil");
    // Setup returns true and makes the player current again.
    EXPECT_EQ(lua.Text("tostring(p:Setup())"), "true");
    EXPECT_EQ(GetCurrentPlayer(), player);
    lua.Run("p:SetHealth(3)");
    // 3 + 3 = 6, because both read the same health.
    EXPECT_EQ(lua.Number("g_player.GetHealth() + p.data.health"), 6);
}

TEST_F(LuaPlayerTest, NothingIsDrawnWhileTheLevelCountsDownToPlay) {
    // As the program does: a deleted level is forgotten.
    InstallGameHooks();
    LuaPlayer* player = Open();
    // Constructing the level makes it the current level.
    auto* level = new GameLevel("kestrun:levels/none.xml", false, -1);
    ASSERT_EQ(GameWide().currentLevel, level);
    player->Render();
    // Until startDelay is 0, OnRender is not called.
    EXPECT_EQ(Count("OnRender"), 0);
    level->startDelay = 0.0f;
    player->Render();
    EXPECT_EQ(Count("OnRender"), 1);
    // Deleting the level makes the hooks forget it, so drawing goes on with no level.
    delete level;
    player->Render();
    EXPECT_EQ(Count("OnRender"), 2);
}
