// g_level's object tests, the plain globals' carrying, the music's hand-over
// between level and boss, and the level values g_map and g_level set: the
// parts the Lua groups cannot reach, with native enemies, bosses, shots and
// levels made here.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "api/game/GameRegistrars.h"
#include "engine/audio/Sound.h"
#include "engine/audio/SoundSourcePool.h"
#include "engine/camera/Camera.h"
#include "engine/core/Game.h"
#include "game/actors/bosses/EmptyBoss.h"
#include "game/actors/heroes/GenericPlayer.h"
#include "game/actors/monsters/Monster.h"
#include "game/actors/projectiles/Projectile.h"
#include "game/flow/GameSettings.h"
#include "game/world/GameWideState.h"
#include "game/flow/level/GameLevel.h"
#include "objects/binding/GameObjectTables.h"
#include "script/binding/Registration.h"
#include "tests/engine/audio/SoundTestSupport.h"
#include "tests/objects/PoolRunState.h"
#include "tests/objects/ProbeObject.h"
#include "tests/script/ScriptHarness.h"

using namespace tarn::test;

namespace {

struct TestMonster : Monster {
    static constexpr const char* kTypeName = "TestMonster";
    // Each test type is registered in its own constructor under its kTypeName.
    TestMonster() { OBJ_REGISTER(); }
};
// The placeholder boss stands for any boss: the tests only read its fields.
using TestBoss = EmptyBoss;
struct TestHero : GenericPlayer {
    static constexpr const char* kTypeName = "TestHero";
    TestHero() { OBJ_REGISTER(); }
};
// A probe that carries what stands on it.
struct Carrier : Probe {
    static constexpr const char* kTypeName = "Carrier";
    Carrier() { OBJ_REGISTER(); }
    Carrier(float x, float y) : Probe(x, y) { OBJ_REGISTER(); }
    // Answers true for kTypeCarrier as well as for every type Probe answers.
    bool Is(int32_t type) override { return type == kTypeCarrier || Probe::Is(type); }
};

// The objects scripts get from o.get(i), as native code hands them over.
std::vector<GameObject*> handed;

void RegisterLevelHandOut() {
    CreateGlobalTable("o");
    // handed.at throws on an index outside the vector, so scripts must only ask for objects placed
    // in handed.
    RegisterTableFunction("o", "get", [](int32_t i) { return handed.at(static_cast<size_t>(i)); });
}

}  // namespace

TEST(ObjectTests, EnemiesBossesShotsAndHeroesAnswerByTheirClasses) {
    ScriptHarness lua;
    RegisterGameScriptApi();
    RegisterLevelHandOut();
    // Resets the game-wide state, so a main boss or pool id left by another test cannot change the
    // answers.
    GameWide() = GameWideState();
    TestMonster enemy, immune;
    enemy.deadMobRow = 3;
    immune.immune = true;
    immune.deadMobRow = 1;
    TestBoss spiky, plain;
    spiky.superSpiky = true;
    Projectile shot, loose;
    shot.dead = false;
    shot.owner = &spiky;
    loose.dead = false;
    Probe probe(0, 0);
    TestHero hero;
    // The order here must match the indices 0 to 7 used in the Lua assignment below.
    handed = {&enemy, &immune, &spiky, &plain, &shot, &loose, &probe, &hero};
    lua.Run("enemy, immune, spiky, plain, shot, loose, probe, hero = o.get(0), o.get(1), o.get(2), o.get(3), "
            "o.get(4), o.get(5), o.get(6), o.get(7)");
    struct Case {
        const char* call;
        std::string answer;
    };
    // GetMonsterType gives a monster's deadMobRow and 0 for anything else. IsSuperSpiky answers
    // with a number, not a boolean. CanProjectileDamage gives 0 when the target is the shot's
    // owner or when the second argument is not a projectile, and 1 for a nil target or for a shot
    // without an owner.
    const Case cases[] = {
        {"g_level.GetMonsterType(enemy)", "3"},         {"g_level.GetMonsterType(immune)", "1"},
        {"g_level.GetMonsterType(spiky)", "0"},         {"g_level.GetMonsterType(probe)", "0"},
        // True for what the hero can hurt, as the table always answered.
        {"g_level.IsImmune(enemy)", "true"},            {"g_level.IsImmune(immune)", "false"},
        {"g_level.IsImmune(spiky)", "true"},            {"g_level.IsImmune(plain)", "true"},
        {"g_level.IsImmune(hero)", "false"},            {"g_level.IsImmune(shot)", "false"},
        {"g_level.IsSuperSpiky(spiky)", "1"},           {"g_level.IsSuperSpiky(plain)", "0"},
        {"g_level.IsSuperSpiky(enemy)", "0"},           {"type(g_level.IsSuperSpiky(spiky))", "number"},
        {"g_level.CanProjectileDamage(enemy, shot)", "1"}, {"g_level.CanProjectileDamage(spiky, shot)", "0"},
        {"g_level.CanProjectileDamage(nil, shot)", "1"},   {"g_level.CanProjectileDamage(enemy, enemy)", "0"},
        {"g_level.CanProjectileDamage(shot, nil)", "0"},   {"g_level.CanProjectileDamage(spiky, loose)", "1"},
        {"isPlayer(hero)", "true"},                     {"isPlayer(enemy)", "false"},
        {"isPlayer(spiky)", "false"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(lua.Text("tostring(" + std::string(c.call) + ")"), c.answer) << c.call;

    // A shot belongs to the boss when its owner is the main boss; one
    // without an owner while there is no main boss.
    GameWide().mainBoss = &spiky;
    // With a main boss set, only a shot owned by that boss counts. An ownerless shot does not, and
    // a non-projectile gives 0.
    EXPECT_EQ(lua.Number("g_level.IsBossProjectile(shot)"), 1);
    EXPECT_EQ(lua.Number("g_level.IsBossProjectile(loose)"), 0);
    EXPECT_EQ(lua.Number("g_level.IsBossProjectile(enemy)"), 0);
    GameWide().mainBoss = nullptr;
    // Without a main boss the answers flip: the owned shot gives 0 and the ownerless one gives 1.
    EXPECT_EQ(lua.Number("g_level.IsBossProjectile(shot)"), 0);
    EXPECT_EQ(lua.Number("g_level.IsBossProjectile(loose)"), 1);
    // A spent shot hurts nothing.
    shot.dead = true;
    // A dead shot gives 0 even against a nil target, which gave 1 while the shot was alive.
    EXPECT_EQ(lua.Number("g_level.CanProjectileDamage(nil, shot)"), 0);
}

TEST(PlainGlobals, UpdateMovingCollisionStopsAtSolidBlocksOfTheBlockGroup) {
    ScriptHarness lua;
    RegisterGameScriptApi();
    RegisterLevelHandOut();
    auto* state = new PoolRunState();
    const int16_t walls = static_cast<int16_t>(state->poolManager.AddPool<Probe>(8));
    const int16_t others = static_cast<int16_t>(state->poolManager.AddPool<Carrier>(4));
    // The state is pushed and stepped twice, so its pools are the ones the running game sees.
    Game::Engine().PushState(state);
    lua.engine.Steps(2);
    GameWide() = GameWideState();
    // The collision group covers both pools, so walls and carriers are all checked. RebuildGroups
    // runs after the objects are created so that the group actually holds them.
    GameWide().collisionPoolId = state->poolManager.MakeGroup({walls, others});
    auto* wall = static_cast<Probe*>(state->poolManager.Create(Probe(40, 0)));
    auto* block = static_cast<Carrier*>(state->poolManager.Create(Carrier(0, 16)));
    ASSERT_TRUE(wall && block);
    state->poolManager.RebuildGroups();
    Probe rider(0, 8);  // touches the block's top edge
    block->speed = {1, 0};
    // step.x of 2.5 is the distance the rider is carried, so an unblocked rider ends at 2.5 from
    // 0.
    block->step = {2.5f, 0};
    handed = {&rider, block};
    lua.Run("rider, block = o.get(0), o.get(1)");

    struct Case {
        const char* what;
        float wallX;
        bool wallSolid, wallAlive, blockSolid;
        float riderX;  // where the rider is afterwards (from 0)
    };
    // Per the case names, a wall at 10.5 is touched only at the rider's new place. It blocks only
    // when it is both solid and alive. A solid block under the rider also blocks its own rider.
    const Case cases[] = {
        {"free space", 40, true, true, false, 2.5f},
        {"a solid wall touched at the new place", 10.5f, true, true, false, 0.0f},
        {"a wall that is not solid", 10.5f, false, true, false, 2.5f},
        {"a dead wall", 10.5f, true, false, false, 2.5f},
        {"a solid block under the rider blocks its own rider", 40, true, true, true, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        wall->box.x = c.wallX;
        wall->solid = c.wallSolid;
        wall->alive = c.wallAlive;
        block->solid = c.blockSolid;
        // The rider goes back to x = 0 before each case, so every case measures one carry from the
        // same start.
        rider.box.x = 0;
        // The call returns 1 in every case, whether the rider moved or was stopped.
        EXPECT_EQ(lua.Number("UpdateMovingCollision(rider, block)"), 1);
        EXPECT_FLOAT_EQ(rider.box.x, c.riderX);
    }
    // Read after all five cases have run.
    EXPECT_FLOAT_EQ(block->data[0], 0.5f);
}

namespace {

// A level of two sounds long enough to play through a test, and no map.
GameLevel* MakeLevel(ScriptHarness& lua) {
    WriteLongWav("level.wav", 60);
    WriteLongWav("boss.wav", 60);
    WriteText("lvl.lua", "");
    // The bgm and bossfight entries name the two sounds written above, which become level->bgm and
    // level->bossBgm.
    WriteText("lvl.xml",
              "<?xml version=\"1.0\"?>\n<level><script lua=\"lvl.lua\"/><tileset file=\"none.png\"/>"
              "<background file=\"none.png\"/><bgm file=\"level.wav\"/><bossfight file=\"boss.wav\"/>"
              "<animation file=\"none.anim\"/><map file=\"none.tem\"/></level>");
    auto* level = new GameLevel("lvl.xml", false, -1);
    // Two engine steps make the pushed level the running state before any script calls reach it.
    Game::Engine().PushState(level);
    lua.engine.Steps(2);
    return level;
}

}  // namespace

TEST(LevelMusic, TheBossMusicTakesOverAsTheMainBossWakesAndFadesWhenItDies) {
    // Starts SDL, the screen and audio, which the level and its music need.
    ScriptHarness lua("", kStartSDL | kStartScreen | kStartAudio);
    RegisterGameScriptApi();
    GameWide() = GameWideState();
    GameLevel* level = MakeLevel(lua);
    ASSERT_TRUE(level->bgm && level->bossBgm);
    TestBoss boss;
    boss.health = 5;
    // masterBehaviorId 0 counts as not awake, as the step below shows.
    boss.masterBehaviorId = 0;

    // No boss: fadeIn brings the level music back from silence.
    {
        LogCapture log;
        lua.Run("g_level.checkMusicRunning(false)");
        EXPECT_FALSE(level->bgm->IsPlaying());
        // fadeIn replaces this low volume: it ends at 127 and records a fade toward 126/128 at
        // rate 0.01.
        level->musicVolume = 3.0f;
        lua.Run("g_level.checkMusicRunning(true)");
        EXPECT_EQ(CountOf(log.Take(), "fading in\n"), 1u);
    }
    EXPECT_TRUE(level->bgm->IsPlaying());
    EXPECT_FLOAT_EQ(level->musicVolume, 127.0f);
    ASSERT_FALSE(Sound::GetFades().empty());
    EXPECT_FLOAT_EQ(Sound::GetFades().back().target, 126.0f / 128.0f);
    EXPECT_FLOAT_EQ(Sound::GetFades().back().rate, 0.01f);

    // A boss that has not woken changes nothing.
    GameWide().mainBoss = &boss;
    // The level music is stopped so the next call shows that a sleeping boss starts neither track.
    level->bgm->Stop();
    lua.Run("g_level.checkMusicRunning(false)");
    EXPECT_FALSE(level->bossBgm->IsPlaying());

    // Awake: the boss music starts once, and this call leaves the level
    // music alone.
    boss.masterBehaviorId = 3;
    {
        LogCapture log;
        lua.Run("g_level.checkMusicRunning(true)");
        EXPECT_EQ(CountOf(log.Take(), "fading in"), 0u);
    }
    EXPECT_TRUE(level->bossBgm->IsPlaying());
    // The boss track is started without looping.
    EXPECT_EQ(SourceInt(level->bossBgm->GetSource(), AL_LOOPING), AL_FALSE);
    EXPECT_TRUE(level->bgmFaded);
    EXPECT_FALSE(level->bgm->IsPlaying());

    // Alive and playing: nothing changes.
    const size_t fades = Sound::GetFades().size();
    lua.Run("g_level.checkMusicRunning(false)");
    EXPECT_EQ(Sound::GetFades().size(), fades);
    EXPECT_TRUE(level->bgmFaded);

    // Dead: the boss music fades out at 0.5 and the flag goes.
    boss.health = 0;
    {
        LogCapture log;
        lua.Run("g_level.checkMusicRunning(false)");
        EXPECT_EQ(log.Take().find("fading in"), std::string::npos);
    }
    ASSERT_EQ(Sound::GetFades().size(), fades + 1);
    // A dead boss fades its music out at rate -0.5 toward 0 and clears bgmFaded. No fade-in of the
    // level music is logged.
    EXPECT_FLOAT_EQ(Sound::GetFades().back().rate, -0.5f);
    EXPECT_FLOAT_EQ(Sound::GetFades().back().target, 0.0f);
    EXPECT_FALSE(level->bgmFaded);
    // The boss is a local, so it is unset as the main boss. Marking the level finished and
    // stepping twice lets the engine remove the level before the test ends.
    GameWide().mainBoss = nullptr;
    level->finished = true;
    lua.engine.Steps(2);
}

TEST(LevelValues, MapAndLookSettersReachTheRunningLevel) {
    ScriptHarness lua("", kStartSDL | kStartScreen | kStartAudio);
    RegisterGameScriptApi();
    GameWide() = GameWideState();
    // A freshly reset state starts with this palette name, so the change below is visible.
    EXPECT_EQ(GameWide().palletName, "pallet:1.txt");
    GameLevel* level = MakeLevel(lua);
    lua.Run(R"(
        g_map.ShowCylinder(true)
        g_map.SetParallaxMulX(2.5)
        g_map.SetCylinderOffset({x = 3, y = -4})
        g_map.SetCylinderZ(-5.5)
        g_map.SetCylinderY(6)
        g_map.SetCylinderX(7)
        g_map.SetCylinderHeight(8)
        g_map.SetParallaxMulY(9)
        g_map.SetParallaxYOffset(10)
        g_map.SetBackgroundYSpeed(11)
        g_level.SetParallax(12)
        g_level.SetDisplayHud(false)
    )");
    EXPECT_TRUE(level->showCylinder);
    EXPECT_FLOAT_EQ(level->parallaxMulX, 2.5f);
    EXPECT_FLOAT_EQ(level->cylinderOffset.x, 3.0f);
    EXPECT_FLOAT_EQ(level->cylinderOffset.y, -4.0f);
    EXPECT_FLOAT_EQ(level->cylinderZ, -5.5f);
    EXPECT_FLOAT_EQ(level->cylinderY, 6.0f);
    EXPECT_FLOAT_EQ(level->cylinderX, 7.0f);
    EXPECT_FLOAT_EQ(level->cylinderHeight, 8.0f);
    EXPECT_FLOAT_EQ(level->parallaxMulY, 9.0f);
    EXPECT_FLOAT_EQ(level->parallaxYOffset, 10.0f);
    EXPECT_FLOAT_EQ(level->backgroundYSpeed, 11.0f);
    EXPECT_FLOAT_EQ(level->parallax, 12.0f);
    EXPECT_FALSE(level->displayHud);

    // Camera blocks: appended without a duplicate test, removed wherever
    // they stand, the others kept in order.
    level->liveCameraBlocks = {{1, 1}};
    // Duplicates are appended, giving {1,1}, {32,48}, {2,2}, {32,48}. Deleting (32, 48) removes
    // both copies and leaves {1,1}, {2,2}. Both calls answer false.
    lua.Run(R"(
        a = g_map.SetCameraBlock({x = 32, y = 48})
        g_map.SetCameraBlock({x = 2, y = 2})
        g_map.SetCameraBlock({x = 32, y = 48})
        b = g_map.DeleteCameraBlock({x = 32, y = 48})
    )");
    EXPECT_EQ(lua.Text("tostring(a) .. tostring(b)"), "falsefalse");
    ASSERT_EQ(level->liveCameraBlocks.size(), 2u);
    EXPECT_FLOAT_EQ(level->liveCameraBlocks[0].x, 1.0f);
    EXPECT_FLOAT_EQ(level->liveCameraBlocks[1].x, 2.0f);

    // A palette change is remembered, and kept for the settings file.
    lua.Run("g_level.ChangeCollorPallete('pallet:7.txt')");
    EXPECT_EQ(GameWide().palletName, "pallet:7.txt");
    // The new palette is also written to the settings under "lastPallete".
    EXPECT_EQ(GameSettings::GetString("lastPallete", ""), "pallet:7.txt");
    level->finished = true;
    lua.engine.Steps(2);
}

// Following nothing also drops what following the hero left waiting: the
// hero's unfreeze once the view arrives, and the escape point.
TEST(CameraAdditions, FollowNothingDropsTheWaitAndTheEscapePoint) {
    ScriptHarness lua("", kStartSDL | kStartScreen | kStartAudio);
    RegisterGameScriptApi();
    GameWide() = GameWideState();
    GameLevel* level = MakeLevel(lua);
    Probe target(40, 40);
    lua.Run("g_camera.SetFollowPlayer(true, true, {x = 3, y = 4})");
    // Following the hero with a kick sets the wait flag and stores the kick point.
    ASSERT_TRUE(level->cameraWait);
    ASSERT_EQ(level->cameraKick, (GenericPoint<int>{3, 4}));
    // Targets are set by hand so that the clearing below can be seen.
    level->cameraTarget = level->secondCameraTarget = &target;
    lua.Run("g_camera.SetFollowNothing(true)");
    EXPECT_FALSE(level->cameraWait);
    EXPECT_EQ(level->cameraKick, (GenericPoint<int>{0, 0}));
    EXPECT_EQ(level->cameraTarget, nullptr);
    EXPECT_EQ(level->secondCameraTarget, nullptr);
    EXPECT_TRUE(Camera::GetInstance().smoothing);
    EXPECT_EQ(Camera::GetInstance().GetFollowRect(), nullptr);
    level->finished = true;
    lua.engine.Steps(2);
}

TEST(PlacedSounds, TheOptionalArgumentsTakeTheirDefaults) {
    ScriptHarness lua("", kStartAudio);
    RegisterGameScriptApi();
    RegisterLevelHandOut();
    WriteLongWav("boom.wav", 5);
    Camera& camera = Camera::GetInstance();
    // The view centre is (80, 72). With scale 100 a sound 100 px to the left is heard at x = +1
    // and one 100 px to the right at -1, so the sign runs opposite to the screen side.
    camera.rect = {0, 0, 160, 144};  // centre (80, 72)
    camera.updateZone = {-40, -40, 240, 224};
    Probe right(176, 68), outside(296, 68);  // centres 100 and 220 px right of the centre
    handed = {&right, &outside};
    const auto& sources = SoundSourcePool::GetInstance().GetSources();
    // Scale 100, the update zone and pitch 1.
    lua.Run("g_level.MakePosition3DEffect({x = -20, y = 72}, 'boom.wav')");
    lua.Run("g_level.Make3DEffect(o.get(0), 'boom.wav')");
    // With the default update zone, which spans x -40..200, an object at 296 is outside it, so
    // this call plays nothing.
    lua.Run("g_level.Make3DEffect(o.get(1), 'boom.wav')");
    // Given: scale 50, an area and pitch 2.
    lua.Run("g_level.Make3DEffect(o.get(1), 'boom.wav', 50, {x = 250, y = 0, w = 100, h = 100}, 2)");
    const struct {
        float x, pitch;
    } heard[] = {{1.0f, 1.0f}, {-1.0f, 1.0f}, {-4.4f, 2.0f}};
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        ASSERT_EQ(SourceState(sources[i]), AL_PLAYING);
        EXPECT_NEAR(SourcePositionOf(sources[i]).x, heard[i].x, 1e-4f);
        EXPECT_NEAR(SourcePositionOf(sources[i]).z, 0.0f, 1e-4f);
        EXPECT_NEAR(SourceFloat(sources[i], AL_PITCH), heard[i].pitch, 1e-4f);
    }
    // Only three calls played, so the fourth source was never started.
    EXPECT_EQ(SourceState(sources[3]), AL_INITIAL);
}
