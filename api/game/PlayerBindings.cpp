// g_player: the hero of the running level as scripts steer it, the lives
// counter and the two number stores scripts keep for progress. Every
// function that reaches the hero does nothing (or answers 0, false, a zero
// point or rectangle, nil) while there is none, and logs nothing.
#include "api/game/GameApiBindings.h"
#include "engine/log/Console.h"
#include "game/actors/heroes/GenericPlayer.h"
#include "game/flow/map/ActorFactories.h"
#include "game/world/GameWideState.h"
#include "objects/binding/GameObjectTables.h"
#include "script/binding/Registration.h"

namespace {

// Asks the current player; the neutral value without one.
template <typename R, typename Body>
R AskHero(Body body, R neutral = R()) {
    // GetCurrentPlayer is asked on every call, so a hero made or lost between calls is seen.
    // neutral defaults to a value-initialised R, such as 0, false or a zero point.
    if (GenericPlayer* hero = GetCurrentPlayer())
        return body(*hero);
    return neutral;
}
// Runs the body on the current player, if there is one.
template <typename Body>
void OnHero(Body body) {
    if (GenericPlayer* hero = GetCurrentPlayer())
        body(*hero);
}

// The first four floppy disks are kept in saved values 2 to 5.
constexpr int32_t kFirstFloppy = 2;
// GetFloppy therefore adds savedStorage[2] through savedStorage[5]. It does no bounds check, so
// kSavedValues must be at least 6.
constexpr int32_t kFloppies = 4;

// Both setJump and MakeJump are entered as this one function.
void MakeJump(float speed) {
    OnHero([&](GenericPlayer& hero) { hero.MakeJump(speed); });
}

int32_t GetSavedStorage(uint32_t index) {
    // Any index at or past kSavedValues answers -1, which is also what a stored -1 reads as, so a
    // miss and a stored -1 look the same.
    return index < static_cast<uint32_t>(GameWideState::kSavedValues) ? GameWide().savedStorage[index] : -1;
}

// The unsigned value's bits go in unchanged, so -1 reads back as -1.
void SetSavedStorage(uint32_t index, uint32_t value) {
    // A write out of range is dropped without a log.
    if (index < static_cast<uint32_t>(GameWideState::kSavedValues))
        GameWide().savedStorage[index] = static_cast<int32_t>(value);
}

float GetStorage(int32_t index) {
    // The float store uses the same rule: an index outside 0 to kStorageValues-1 answers -1.0,
    // which cannot be told apart from a stored -1.0.
    return index >= 0 && index < GameWideState::kStorageValues ? GameWide().floatStorage[index] : -1.0f;
}

void SetStorage(int32_t index, float value) {
    if (index >= 0 && index < GameWideState::kStorageValues)
        GameWide().floatStorage[index] = value;
}

int32_t GetFloppy() {
    int32_t sum = 0;
    // The saved values are added as stored, so a slot holding -1 lowers the total; for example, 1,
    // 1, 0, 1 gives 3.
    for (int32_t i = kFirstFloppy; i < kFirstFloppy + kFloppies; ++i)
        sum += GameWide().savedStorage[i];
    return sum;
}

// A new hero of the player id at the position: the hero on foot (1) or
// the second hero (2) in the running state's pool, any other id through
// the script's "onSummonPlayer". True when there is a hero afterwards.
bool MakeCppPlayer(GenericPoint<float> position, int32_t id) {
    // SummonPlayer chooses the route by id; this function only adds the console line when no hero
    // results.
    if (SummonPlayer(position.x, position.y, id))
        return true;
    ConsoleWriteText("Missing player!\n");
    return false;
}

}  // namespace

void RegisterPlayerFunctions() {
    // t names the table that every function below is entered into.
    const std::string t = "g_player";
    RegisterTableFunction(t, "notifyDamage", [](int32_t amount) {
        // The damage is reported with no source object, since nullptr is passed as its cause.
        OnHero([&](GenericPlayer& hero) { hero.NotifyDamage(nullptr, amount); });
    });
    RegisterTableFunction(
        t, "Signal", [](int32_t value) { OnHero([&](GenericPlayer& hero) { hero.Signal(value); }); }, 1);
    RegisterTableFunction(t, "getPosition", [] {
        // Gives only the box's top-left corner, or {0, 0} when there is no hero.
        return AskHero<GenericPoint<float>>([](GenericPlayer& hero) { return GenericPoint<float>{hero.box.x, hero.box.y}; });
    });
    RegisterTableFunction(t, "getRect", [] {
        return AskHero<GenericRect<float>>([](GenericPlayer& hero) { return hero.box; }, {0.0f, 0.0f, 0.0f, 0.0f});
    });
    RegisterTableFunction(t, "setPosition", [](GenericPoint<float> p) {
        OnHero([&](GenericPlayer& hero) {
            // Only x and y are written; the box's width and height stay as they were.
            hero.box.x = p.x;
            hero.box.y = p.y;
        });
    });
    RegisterTableFunction(t, "setNoRender", [](bool on) { OnHero([&](GenericPlayer& hero) { hero.noRender = on; }); });
    RegisterTableFunction(t, "setOffsetOnDash",
                          [](bool on) { OnHero([&](GenericPlayer& hero) { hero.offsetOnDash = on; }); });
    RegisterTableFunction(t, "getOffsetOnDash",
                          [] { return AskHero<bool>([](GenericPlayer& hero) { return hero.offsetOnDash; }); });
    RegisterTableFunction(t, "setFreezee", [](bool on) { OnHero([&](GenericPlayer& hero) { hero.SetFreezee(on); }); });
    RegisterTableFunction(t, "forceSprite", [](int32_t frame, int32_t row, bool on) {
        OnHero([&](GenericPlayer& hero) { hero.ForceSprite(frame, row, on); });
    });
    RegisterTableFunction(t, "setJump", MakeJump);
    RegisterTableFunction(t, "isOnDash", [] { return AskHero<bool>([](GenericPlayer& hero) { return hero.onDash; }); });
    // Lives are kept game-wide, not on the hero, so SetLives and GetLives work even when there is
    // no hero.
    RegisterTableFunction(t, "SetLives", [](int32_t n) { GameWide().lives = n; });
    RegisterTableFunction(t, "SetGravity", [](float g) { OnHero([&](GenericPlayer& hero) { hero.SetGravity(g); }); });
    RegisterTableFunction(t, "MakeJump", MakeJump);
    RegisterTableFunction(t, "SetImmune", [](bool on) { OnHero([&](GenericPlayer& hero) { hero.SetImmune(on); }); });
    RegisterTableFunction(t, "GetGravity",
                          [] { return AskHero<float>([](GenericPlayer& hero) { return hero.GetGravity(); }); });
    RegisterTableFunction(t, "SetLookDir", [](int32_t dir) { OnHero([&](GenericPlayer& hero) { hero.lookDir = dir; }); });
    RegisterTableFunction(t, "GetLookDir",
                          [] { return AskHero<int32_t>([](GenericPlayer& hero) { return hero.lookDir; }); });
    // Writes hero.health directly with the given value; nothing here limits its range.
    RegisterTableFunction(t, "SetHealth", [](int32_t h) { OnHero([&](GenericPlayer& hero) { hero.health = h; }); });
    RegisterTableFunction(t, "GetHealth",
                          [] { return AskHero<int32_t>([](GenericPlayer& hero) { return hero.health; }); });
    RegisterTableFunction(t, "GetLives", [] { return GameWide().lives; });
    RegisterTableFunction(t, "setForceWalking",
                          [](bool on) { OnHero([&](GenericPlayer& hero) { hero.forceWalking = on; }); });
    RegisterTableFunction(t, "getForceWalking",
                          [] { return AskHero<bool>([](GenericPlayer& hero) { return hero.forceWalking; }); });
    RegisterTableFunction(t, "setForceAnimation",
                          [](bool on) { OnHero([&](GenericPlayer& hero) { hero.forceAnimation = on; }); });
    RegisterTableFunction(t, "getForceAnimation",
                          [] { return AskHero<bool>([](GenericPlayer& hero) { return hero.forceAnimation; }); });
    RegisterTableFunction(t, "setIgnoreCollision",
                          [](bool on) { OnHero([&](GenericPlayer& hero) { hero.ignoreCollision = on; }); });
    RegisterTableFunction(t, "setForceSpeed",
                          [](float speed) { OnHero([&](GenericPlayer& hero) { hero.forceSpeed = speed; }); });
    RegisterTableFunction(t, "getForceSpeed",
                          [] { return AskHero<float>([](GenericPlayer& hero) { return hero.forceSpeed; }); });
    // This writes jumpSpeed; the table has no matching getter.
    RegisterTableFunction(t, "setForceJumpSpeed",
                          [](float speed) { OnHero([&](GenericPlayer& hero) { hero.jumpSpeed = speed; }); });
    RegisterTableFunction(t, "GetFloppy", GetFloppy);
    // nil while there is no hero.
    RegisterTableFunction(t, "GetObject", []() -> GameObject* { return GetCurrentPlayer(); });
    RegisterTableFunction(t, "GetSavedStorage", GetSavedStorage);
    // index and value are both unsigned here, while GetSavedStorage answers a signed value.
    RegisterTableFunction(t, "SetSavedStorage", SetSavedStorage);
    RegisterTableFunction(t, "MakeCppPlayer", MakeCppPlayer);
    RegisterTableFunction(t, "GetStorage", GetStorage);
    RegisterTableFunction(t, "SetStorage", SetStorage);
}
