// g_maker: scripts put blocks, shots, enemies, bosses and particles into the
// running state, each through that state's pool of its class; where there
// is no such pool, or no free place in it, nothing is made and the maker
// answers nil (the two makers of script-class blocks raise instead). It
// also reads and sets the active and the main boss.
#include <cmath>

#include "api/game/GameApiBindings.h"
#include "engine/math/SafeInt.h"
#include "engine/log/Console.h"
#include "game/actors/blocks/BrittleBlock.h"
#include "game/actors/blocks/CollisionBlock.h"
#include "game/actors/blocks/MovingBlock.h"
#include "game/actors/blocks/QuickTimeEventBlock.h"
#include "game/actors/bosses/Boss.h"
#include "game/actors/bosses/TitanBot.h"
#include "game/actors/projectiles/Shuriken.h"
#include "game/flow/map/ActorFactories.h"
#include "game/world/GameWideState.h"
#include "objects/binding/GameObjectTables.h"
#include "objects/effects/Particle.h"
#include "script/binding/Registration.h"

namespace {

// Every maker and boss function below is entered into this one global table.
const std::string kTable = "g_maker";

// The table of a block made for a script class, booked in the running
// state. When no pool took the block, the null-reference error is raised
// once the call returns: the script's chunk ends there.
template <typename T>
void PushMade(T* made, const std::string& className) {
    // The table is handed to PushForCall on the shared Lua state instead of being returned, so the
    // two block makers that use PushMade give the binding layer nothing to return; the script gets
    // the block through that push.
    auto push = [made, &className](lua_State* L) { RegisterObject<T>(L, made, className, true); };
    tarn::script::PushForCall(SharedLuaState(), push);
}

// A null object, or one whose type test against Boss fails, is refused; SetActiveBoss and
// SetMainBoss answer false for it.
bool IsBoss(GameObject* object) {
    return object && object->Is(TypeId<Boss>());
}

// MovingBlock and QuickTimeEventBlock go through PushMade. CollisionBlock and Brittle return the
// GameObject pointer for the binding to push, so when no pool takes them the answer is nil and no
// error is raised.
void RegisterBlockMakers() {
    // The integer position is widened to float, sx and sy form the block's brace-built speed
    // argument, and kind is passed on as given.
    RegisterTableFunction(kTable, "MovingBlock", [](int32_t x, int32_t y, float sx, float sy, std::string kind) {
        PushMade(MakeInCurrentState(MovingBlock(static_cast<float>(x), static_cast<float>(y), {sx, sy}, kind)),
                 "MovingBlock");
    });
    // Unlike the other blocks, this one takes the position as the given integers, with the fixed
    // event kind kScriptEvent.
    RegisterTableFunction(kTable, "QuickTimeEventBlock", [](int32_t x, int32_t y) {
        PushMade(MakeInCurrentState(QuickTimeEventBlock(x, y, QuickTimeEventBlock::kScriptEvent)),
                 "QuickTimeEventBlock");
    });
    RegisterTableFunction(kTable, "CollisionBlock", [](int32_t x, int32_t y) -> GameObject* {
        return MakeInCurrentState(CollisionBlock(static_cast<float>(x), static_cast<float>(y)));
    });
    RegisterTableFunction(kTable, "Brittle", [](int32_t x, int32_t y) -> GameObject* {
        return MakeInCurrentState(BrittleBlock(static_cast<float>(x), static_cast<float>(y)));
    });
}

void RegisterShotMakers() {
    // The plain missile, aimed at the object that fires it; nothing flies
    // until a missile class enters its maker.
    RegisterTableFunction(
        kTable, "Missile",
        [](GenericPoint<float> at, GameObject* object, GenericPoint<float> steer, float angle, float delay,
           float homingTime) {
            // The maker is looked up on every call, so a missile class entered after registration
            // is used; while the maker is empty, the call returns at once and nothing is launched.
            const auto& maker = GetActorMakers().missile;
            if (!maker)
                return;
            MissileLaunch launch;
            // The position is cut toward zero, so (12.7, -3.4) becomes (12, -3); negative values
            // move up, not down.
            launch.at = {std::trunc(at.x), std::trunc(at.y)};
            launch.launcher = object;
            launch.target = object;
            // steer carries two values: x is the turn rate and y the speed, so the default {19, 8}
            // means a turn rate of 19 and a speed of 8.
            launch.turnRate = steer.x;
            launch.speed = steer.y;
            launch.angle = angle;
            launch.delay = delay;
            launch.homingTime = homingTime;
            maker(launch);
        },
        GenericPoint<float>{19.0f, 8.0f}, 4.71f, 5.0f, 30.0f);
    RegisterTableFunction(kTable, "Bullet",
                          [](GenericPoint<float> at, GameObject* owner, GenericPoint<float> speed) -> GameObject* {
                              // The speed point goes to the Shuriken unchanged and the given
                              // object is passed as its owner; nil comes back when no pool has
                              // room.
                              return MakeInCurrentState(Shuriken(at.x, at.y, speed, owner, -1, true));
                          });
}

void RegisterBossFunctions() {
    RegisterTableFunction(kTable, "TitanBot", [](int32_t x, int32_t y) -> GameObject* {
        return MakeInCurrentState(TitanBot(static_cast<float>(x), static_cast<float>(y)));
    });
    RegisterTableFunction(
        kTable, "MakeBoss",
        [](int32_t x, int32_t y, std::string name, bool activate, std::string extra) -> GameObject* {
            // With the defaults false and an empty string, a script may pass only the position and
            // name; CreateBoss receives activate and extra as they arrive.
            return CreateBoss(x, y, name, activate, extra);
        },
        false, std::string());
    RegisterTableFunction(kTable, "ClearActiveBoss", [] {
        // Only the active boss is cleared, after a console line; the main boss keeps its value.
        ConsoleWriteText("Deactivated boss\n");
        GameWide().activeBoss = nullptr;
    });
    // Answers whatever object was last set, or nil when none is set.
    RegisterTableFunction(kTable, "GetActiveBoss", []() -> GameObject* { return GameWide().activeBoss; });
    RegisterTableFunction(kTable, "SetActiveBoss", [](GameObject* boss) {
        // A refused object leaves the active boss unchanged.
        if (!IsBoss(boss))
            return false;
        GameWide().activeBoss = boss;
        return true;
    });
    // g_level's checkMusicRunning reads the main boss to start the boss music or fade it out, so
    // setting it here changes which music plays.
    RegisterTableFunction(kTable, "SetMainBoss", [](GameObject* boss) {
        if (!IsBoss(boss))
            return false;
        GameWide().mainBoss = boss;
        return true;
    });
    RegisterTableFunction(kTable, "CreateCreature", [](int32_t x, int32_t y, std::string name) -> GameObject* {
        // CreateCreature's last two arguments are fixed at zero; scripts cannot set them.
        return CreateCreature(x, y, name, 0, 0);
    });
}

void RegisterParticleMakers() {
    RegisterTableFunction(
        kTable, "AnimatedParticle",
        [](int32_t x, int32_t y, float vx, float vy, std::string path, int32_t frames, float frameTime,
           int32_t repeats, int32_t angle, int32_t depth) {
            // The spawner takes path last, after repeats, unlike the script's order; when the
            // spawn fails, depth and angle are skipped.
            Particle* particle = SpawnAnimatedParticle(x, y, vx, vy, frames, frameTime, repeats, path);
            if (!particle)
                return;
            // When the script leaves them out, depth defaults to Particle::kSpawnedDepth and angle
            // to 0; the integer angle is stored as a double.
            particle->depth = depth;
            particle->angle = static_cast<double>(angle);
        },
        0, Particle::kSpawnedDepth);
    // The shared default clip for both static makers, so scripts may leave the clip out.
    const GenericRect<float> wholePicture{0.0f, 0.0f, 0.0f, 0.0f};
    RegisterTableFunction(
        kTable, "StaticParticle",
        [](int32_t x, int32_t y, float vx, float vy, std::string path, GenericRect<float> clip) {
            SpawnStaticParticle(x, y, vx, vy, path, tarn::TruncateToInt(clip.x), tarn::TruncateToInt(clip.y),
                                tarn::TruncateToInt(clip.w), tarn::TruncateToInt(clip.h));
        },
        wholePicture);
    RegisterTableFunction(
        kTable, "StaticParticlePattern",
        [](int32_t x, int32_t y, float vx, float vy, std::string path, GenericRect<float> clip,
           GenericPoint<float> accel) {
            Particle* particle =
                SpawnStaticParticle(x, y, vx, vy, path, tarn::TruncateToInt(clip.x), tarn::TruncateToInt(clip.y),
                                    tarn::TruncateToInt(clip.w), tarn::TruncateToInt(clip.h));
            if (!particle)
                return;
            // After spawning, the velocity is written again from vx and vy, then the acceleration
            // (zero by default) and kParticleLine mode are set; a failed spawn skips all three.
            particle->velocity = {vx, vy};
            particle->acceleration = accel;
            particle->mode = kParticleLine;
        },
        wholePicture, GenericPoint<float>{0.0f, 0.0f});
}

}  // namespace

// Enters the block, shot, boss and particle functions into g_maker, in that order.
void RegisterMakerFunctions() {
    RegisterBlockMakers();
    RegisterShotMakers();
    RegisterBossFunctions();
    RegisterParticleMakers();
}
