/*
 * Turns the names and ids that maps and scripts use into objects made in the current state.
 * DefaultActorMakers fills an ActorMakers with one lambda per player id, creature name and boss
 * type, plus makers for triggers, missiles, heavy bullets and the camera follow.
 * InstallActorMakers copies that table into the shared GetActorMakers table on its first call
 * only. CreateCreature, CreateBoss and SummonPlayer look names up in the shared table and hand the
 * request to a Lua global when the entry is absent or empty; CreateBoss and SummonPlayer also
 * record what they made in GameWideState.
 */
#include "game/flow/map/ActorFactories.h"

#include "engine/log/Console.h"
#include "engine/math/SafeInt.h"
#include "game/actors/heroes/Player.h"
#include "game/actors/heroes/PlayerRider.h"
#include "game/actors/blocks/QuickTimeEventBlock.h"
#include "game/actors/bosses/BlastVezi.h"
#include "game/actors/bosses/EmptyBoss.h"
#include "game/actors/bosses/FlamingFlamingo.h"
#include "game/actors/bosses/MoleNinja.h"
#include "game/actors/bosses/Rival.h"
#include "game/actors/bosses/ThunderDurr.h"
#include "game/actors/bosses/Wolfang.h"
#include "game/actors/monsters/HeavyRanged.h"
#include "game/actors/monsters/MeleeBot.h"
#include "game/actors/monsters/PyroBot.h"
#include "game/actors/monsters/Ranged.h"
#include "game/actors/monsters/blobs/Blobbest.h"
#include "game/actors/monsters/blobs/BlobbyMaker.h"
#include "game/actors/monsters/blobs/BlobbyTube.h"
#include "game/actors/projectiles/BulletBig.h"
#include "game/actors/projectiles/Missile.h"
#include "game/world/GameWideState.h"
#include "game/flow/level/GameLevel.h"
#include "game/flow/map/EnemyMakers.h"
#include "script/runtime/LuaCaller.h"

namespace {
// A monster class as the map places it.
template <typename T>
GameObject* MakeCreature(float x, float y, int32_t, int32_t) {
    // The two trailing ints that CreateCreature passes are ignored; T::ForMap builds the object
    // from pixel coordinates.
    return MakeInCurrentState(T::ForMap(x, y));
}
}  // namespace

ActorMakers DefaultActorMakers() {
    ActorMakers makers;
    // Only player ids 1 and 2 are set here; any other id goes to onSummonPlayer.
    makers.players[1] = [](float x, float y) -> GameObject* { return MakeInCurrentState(Player(x, y)); };
    makers.players[2] = [](float x, float y) -> GameObject* { return MakeInCurrentState(PlayerRider(x, y)); };
    makers.placeholderBoss = [](float x, float y) -> GameObject* { return MakeInCurrentState(EmptyBoss(x, y)); };
    makers.trigger = [](float x, float y, const std::string& event) -> GameObject* {
        // Trigger positions are truncated to whole pixels.
        return MakeInCurrentState(QuickTimeEventBlock(tarn::TruncateToInt(x), tarn::TruncateToInt(y), event));
    };
    // The shooting and brawling robots; both heavy names make the same one.
    makers.creatures["ranged"] = MakeCreature<Ranged>;
    makers.creatures["melee"] = MakeCreature<MeleeBot>;
    makers.creatures["ranged-still"] = MakeCreature<StillRanged>;
    makers.creatures["heavy1"] = MakeCreature<HeavyRanged>;
    makers.creatures["heavywall"] = MakeCreature<HeavyRanged>;
    makers.creatures["pyro"] = MakeCreature<PyroBot>;
    makers.missile = [](const MissileLaunch& m) -> GameObject* {
        // The launch position is truncated, and turn rate and speed go in as one pair.
        return MakeInCurrentState(Missile(tarn::TruncateToInt(m.at.x), tarn::TruncateToInt(m.at.y), m.launcher,
                                          m.target, {m.turnRate, m.speed}, m.angle, m.delay, m.homingTime,
                                          m.throughBlocks, m.large));
    };
    makers.heavyBullet = [](int32_t x, int32_t y, GenericPoint<float> velocity, GameObject* turret) -> GameObject* {
        return MakeInCurrentState(BulletBig(x, y, velocity, turret));
    };
    makers.bosses["thundeer"] = [](float x, float y) -> GameObject* { return MakeInCurrentState(ThunderDurr(x, y)); };
    makers.bosses["rival"] = [](float x, float y) -> GameObject* { return MakeInCurrentState(Rival(x, y)); };
    makers.bosses["wolfang"] = [](float x, float y) -> GameObject* { return MakeInCurrentState(Wolfang(x, y)); };
    // Both names build BlastVezi.
    for (const char* name : {"blast vezi", "blastbear"})
        makers.bosses[name] = [](float x, float y) -> GameObject* { return MakeInCurrentState(BlastVezi(x, y)); };
    makers.bosses["mole ninja"] = [](float x, float y) -> GameObject* { return MakeInCurrentState(MoleNinja(x, y)); };
    makers.bosses["flaming flamingo"] = [](float x, float y) -> GameObject* {
        return MakeInCurrentState(FlamingFlamingo(x, y));
    };
    makers.followHero = [](GameObject* hero) {
        // Without a current level, the hero is not followed.
        if (GameLevel* level = GameLevel::Current())
            level->SetCameraTarget(hero, false, false, {0.0f, 0.0f});
    };
    // The map's "blobby" builds a BlobbyMaker, not a Blobby; like the other blob entries it
    // ignores the two trailing ints.
    makers.creatures["blobby"] = [](float x, float y, int32_t, int32_t) -> GameObject* {
        return MakeInCurrentState(BlobbyMaker(x, y));
    };
    makers.creatures["blobby-tube"] = [](float x, float y, int32_t, int32_t) -> GameObject* {
        return MakeInCurrentState(BlobbyTube(x, y));
    };
    makers.creatures["blobbest"] = [](float x, float y, int32_t, int32_t) -> GameObject* {
        return MakeInCurrentState(Blobbest(x, y));
    };
    AddEnemyMakers(makers);
    return makers;
}

void InstallActorMakers() {
    // The static's initializer runs once, so later calls leave the table as it is.
    static const bool installed = [] {
        GetActorMakers() = DefaultActorMakers();
        return true;
    }();
    (void)installed;
}

GameObject* CreateCreature(int32_t x, int32_t y, const std::string& name, int32_t s0, int32_t s1) {
    const ActorMakers& makers = GetActorMakers();
    // Creature positions are cells 16 pixels wide: cell (3, 5) is placed at (48, 80).
    const float px = 16.0f * static_cast<float>(x);
    const float py = 16.0f * static_cast<float>(y);
    // A name whose entry is present but empty falls through to the script, like an unknown name.
    if (const auto found = makers.creatures.find(name); found != makers.creatures.end() && found->second)
        return found->second(px, py, s0, s1);
    // A script may name any cell: its pixel position wraps as a word does.
    if (CallLuaGlobal("onMakeMonster", tarn::WrappingMultiply(x, 16), tarn::WrappingMultiply(y, 16), name, s0, s1) == 1)
        return nullptr;
    // Otherwise the name and its cell go to the console and nothing is made.
    ConsoleWriteText("Unknow mob-string on map. Named [");
    ConsoleWriteText(name.c_str());
    ConsoleWriteText("] at ");
    ConsoleWriteInt(x);
    ConsoleWriteText(" : ");
    ConsoleWriteInt(y);
    ConsoleWriteText("\n");
    return nullptr;
}

GameObject* CreateBoss(int32_t x, int32_t y, const std::string& bossType, bool fromMap, const std::string& text) {
    const ActorMakers& makers = GetActorMakers();
    GameWideState& game = GameWide();
    // Boss positions are already in pixels, unlike creature cells.
    const float px = static_cast<float>(x);
    const float py = static_cast<float>(y);
    GameObject* boss = nullptr;
    if (const auto found = makers.bosses.find(bossType); found != makers.bosses.end() && found->second) {
        boss = found->second(px, py);
    } else {
        // Cleared before the script runs, so a boss left over from an earlier call is never
        // returned for this one.
        game.lastScriptBoss = nullptr;
        // A return of 1 takes whatever the script stored in lastScriptBoss.
        if (CallLuaGlobal("onMakeBoss", x, y, bossType, text) == 1) {
            boss = game.lastScriptBoss;
        } else if (!game.activeBoss) {
            ConsoleWriteText("Trying to summon a boss. But there is no call for onMakeBoss on lua. So its empty\n");
            boss = makers.placeholderBoss ? makers.placeholderBoss(px, py) : nullptr;
        } else {
            // With a boss already active, whatever the script left in lastScriptBoss is returned,
            // which is null if it stored nothing.
            boss = game.lastScriptBoss;
        }
    }
    // Only bosses made from the map become the active boss; a null result leaves activeBoss as it
    // was.
    if (fromMap && boss) {
        ConsoleWriteText("Activated boss from map: ");
        ConsoleWriteText(bossType.c_str());
        ConsoleWriteText("\n");
        game.activeBoss = boss;
    }
    return boss;
}

GameObject* SummonPlayer(float x, float y, int32_t playerId) {
    GameWideState& game = GameWide();
    // Cleared first, so the result is null unless the maker returns an object or the script sets
    // currentPlayer.
    game.currentPlayer = nullptr;
    const ActorMakers& makers = GetActorMakers();
    if (const auto found = makers.players.find(playerId); found != makers.players.end() && found->second) {
        // A known id whose maker returns null leaves currentPlayer null and does not call the
        // script.
        if (GameObject* made = found->second(x, y))
            game.currentPlayer = made;
    } else {
        // The id goes to the script as the signed number it is: -1 as -1.
        CallLuaGlobal("onSummonPlayer", x, y, playerId);
    }
    return game.currentPlayer;
}
