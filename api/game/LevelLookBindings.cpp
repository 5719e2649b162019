// g_level's look of the running level (background, tiles, parallax, HUD),
// the palettes and the palette shader's colours, and the questions about
// game objects that their common interface cannot answer.
#include "api/engine/ColorReplacerBindings.h"
#include "engine/math/SafeInt.h"
#include "api/game/CurrentLevel.h"
#include "api/game/GameApiBindings.h"
#include "engine/log/Console.h"
#include "engine/render/PaletteProgram.h"
#include "game/actors/bosses/Boss.h"
#include "game/actors/monsters/Monster.h"
#include "game/actors/projectiles/Projectile.h"
#include "game/flow/GameSettings.h"
#include "game/world/Palette.h"
#include "game/flow/map/GameMap.h"
#include "game/flow/map/Tileset.h"
#include "objects/binding/GameObjectTables.h"
#include "script/binding/Registration.h"

namespace {

constexpr const char* kTable = "g_level";
constexpr int32_t kShaderColorCount = 4;

void SetBackground(std::string name) {
    if (GameLevel* level = tarn::api::CurrentLevel())
        level->background = level->assetManager.MakeSprite(name);
}

// The tiles are drawn from the level's tile set every frame, so the next
// frame shows the new sheet.
void SetTilesetSprite(std::string name) {
    GameLevel* level = tarn::api::CurrentLevel();
    if (!level)
        return;
    const Sprite sheet = level->assetManager.MakeSprite(name);
    if (level->tileset)
        level->tileset->SetSprite(sheet);
    if (level->map && !sheet.IsLoaded())
        ConsoleWriteText("[SmartTileset]Sprite from the tile was not loaded.\n");
}

// Loading a palette sets the palette colours and the four shader colours;
// the replacer it fills is the caller's.
void ChangeCollorPallete(std::string name) {
    ColorReplacer scratch;
    LoadPalette(scratch, name);
    GameWide().palletName = name;
    GameSettings::SetString("lastPallete", name);
}

void SetLastReplacer() {
    ColorReplacer scratch;
    LoadPalette(scratch, GameWide().palletName);
}

// A new replacer each call, the script's own: freed with its table.
void GetColorReplacer() {
    ColorReplacer colors;
    LoadPalette(colors, GameWide().palletName);
    PushScriptColorReplacer(SharedLuaState(), colors);
}

// The four shader colours are the whole store: any other index reads and
// writes nothing, and says nothing.
bool IsShaderColor(int32_t index) {
    return index >= 0 && index < kShaderColorCount;
}

void SetShaderColor(int32_t index, SDL_Color c) {
    if (!IsShaderColor(index))
        return;
    float* color = ShaderColors[index];
    color[0] = static_cast<float>(c.r) / 255.0f;
    color[1] = static_cast<float>(c.g) / 255.0f;
    color[2] = static_cast<float>(c.b) / 255.0f;
    color[3] = static_cast<float>(c.a) / 255.0f;
}

// Each channel times 255, truncated; all 0 for a colour that does not exist.
SDL_Color GetShaderColor(int32_t index) {
    if (!IsShaderColor(index))
        return SDL_Color{0, 0, 0, 0};
    const float* color = ShaderColors[index];
    auto channel = [](float value) { return static_cast<uint8_t>(tarn::TruncateToInt(value * 255.0f)); };
    return SDL_Color{channel(color[0]), channel(color[1]), channel(color[2]), channel(color[3])};
}

// The object as its class, when it says it is one and really is: an object
// that answers Is for a class it does not belong to (a script's object can)
// counts as none.
template <typename T>
T* As(GameObject* object) {
    if (!object || !object->Is(TypeId<T>()))
        return nullptr;
    return dynamic_cast<T*>(object);
}

int32_t GetMonsterType(GameObject* object) {
    const Monster* monster = As<Monster>(object);
    return monster ? monster->deadMobRow : 0;
}

// True for what the hero's strikes can hurt: an enemy that is not immune,
// or any boss.
bool IsImmune(GameObject* object) {
    if (const Monster* monster = As<Monster>(object))
        return !monster->immune;
    return As<Boss>(object) != nullptr;
}

int32_t IsSuperSpiky(GameObject* object) {
    const Boss* boss = As<Boss>(object);
    return boss && boss->superSpiky ? 1 : 0;
}

int32_t CanProjectileDamage(GameObject* target, GameObject* shot) {
    Projectile* projectile = As<Projectile>(shot);
    return projectile && projectile->CanDamage(target) ? 1 : 0;
}

// Owners are compared as references: a shot without an owner counts as the
// boss's while there is no main boss.
int32_t IsBossProjectile(GameObject* object) {
    const Projectile* projectile = As<Projectile>(object);
    return projectile && projectile->owner == GameWide().mainBoss ? 1 : 0;
}

}  // namespace

void RegisterLevelLookFunctions() {
    RegisterTableFunction(kTable, "SetBackground", SetBackground);
    RegisterTableFunction(kTable, "SetTilesetSprite", SetTilesetSprite);
    RegisterTableFunction(kTable, "SetParallax", [](float v) {
        if (GameLevel* level = tarn::api::CurrentLevel())
            level->parallax = v;
    });
    RegisterTableFunction(kTable, "SetDisplayHud", [](bool on) {
        if (GameLevel* level = tarn::api::CurrentLevel())
            level->displayHud = on;
    });
    RegisterTableFunction(kTable, "ChangeCollorPallete", ChangeCollorPallete);
    RegisterTableFunction(kTable, "SetLastReplacer", SetLastReplacer);
    RegisterTableFunction(kTable, "GetColorReplacer", GetColorReplacer);
    RegisterTableFunction(kTable, "SetShaderColor", SetShaderColor);
    RegisterTableFunction(kTable, "GetShaderColor", GetShaderColor);
}

void RegisterObjectTestFunctions() {
    RegisterTableFunction(kTable, "GetMonsterType", GetMonsterType);
    RegisterTableFunction(kTable, "IsImmune", IsImmune);
    RegisterTableFunction(kTable, "IsSuperSpiky", IsSuperSpiky);
    RegisterTableFunction(kTable, "CanProjectileDamage", CanProjectileDamage);
    RegisterTableFunction(kTable, "IsBossProjectile", IsBossProjectile);
}
