// Loading a level from its description, in the description's fixed order.
#include <lua.hpp>

#include "engine/log/Console.h"
#include "engine/util/XmlNode.h"
#include "game/world/GameWideState.h"
#include "game/world/Palette.h"
#include "game/flow/RichPresence.h"
#include "game/flow/level/GameLevel.h"
#include "game/flow/level/LevelDescription.h"
#include "game/flow/level/LevelPoolClasses.h"
#include "game/flow/map/GameMap.h"
#include "game/flow/map/Tileset.h"
#include "objects/pool/PoolClassRegistry.h"
#include "objects/pool/StateObjects.h"
#include "script/binding/AssetMannagerPush.h"
#include "script/runtime/LuaCaller.h"
#include "script/runtime/LuaManager.h"
#include "script/runtime/ScriptRecords.h"

namespace {

// Loaded before play, in this order; the last one is the letters.
constexpr const char* kFixedPictures[] = {
    "kestrun:fx dog.png",       "kestrun:numeros_1.png",      "kestrun:ridersheet.png",
    "kestrun:dogsheet.png",     "kestrun:fx dead mobs big.png", "kestrun:fx explosao peq.png",
    "kestrun:fx rider.png",     "kestrun:item hp.png",        "kestrun:setas.png",
    "kestrun:shoot.png",        "kestrun:warning.png",        "kestrun:shuriken.png",
    "kestrun:smolriken.png",    "kestrun:qzlogo.png",         "kestrun:fx tiro corte.png",
    "kestrun:credits.png",      "kestrun:bossbar.png",        "kestrun:select.png",
    "kestrun:title.png",        "kestrun:fx dead mobs.png",   "kestrun:doge death.png",
    "kestrun:item vida.png"};

// Capacities of the pools LoadLevelFile makes itself; the half-dead pool is given no list, so it
// joins none of the three groups.
constexpr int32_t kLuaBossPool = 4;
constexpr int32_t kHealthItemPool = 40;
constexpr int32_t kHalfDeadPool = 40;

}  // namespace

// Makes a pool of the named class in this level's pool manager through the registry. When a list
// is given, the new id goes into it so FormPoolGroups can group it. A negative id from MakePool is
// kept out of every list.
void GameLevel::AddPool(const char* name, int32_t capacity, std::vector<int16_t>* list) {
    const int16_t id = PoolClassRegistry::GetInstance().MakePool(ObjectsOf(*this).poolManager, name, capacity);
    if (id >= 0 && list)
        list->push_back(id);
}

// Logs the reason, then marks the level finished and closed as unreadable, so the state ends
// instead of playing; each caller returns right after it.
void GameLevel::RefuseDescription(const char* why) {
    PrintTaggedF("GameLevel::LoadLevelFile", "%s: %s", fileName, why);
    GameWide().closedStatus = kClosedUnreadable;
    finished = true;
}

// The asset manager is silent about a picture a package does not hold:
// the level says which of its own is missing.
Sprite GameLevel::DescribedPicture(const std::string& name) {
    Sprite sprite = assetManager.MakeSprite(name);
    // The sprite comes back whether it loaded or not, so the caller keeps an unloaded one rather
    // than nothing.
    if (!sprite.IsLoaded())
        ReportMissingFile("picture", name);
    return sprite;
}

void GameLevel::ReportMissingFile(const char* what, const std::string& name) {
    PrintTaggedF("GameLevel::LoadLevelFile", "Level %s: the %s %s is missing or cannot be read", fileName, what,
                 name);
}

// scriptRan is set before the file is even tried, so Finish clears the script's callbacks however
// the load went. A chunk that loads runs once, and a failed run has its one error value popped.
// begin is called with the asset manager in every case.
void GameLevel::RunLevelScript(const std::string& file) {
    scriptRan = true;
    ConsoleOut << "Loading script: " << file << "\n";
    if (LuaCaller::LoadFile(file)) {
        lua_State* L = SharedLuaState();
        if (!LuaManager::Pcall(0, 0))
            lua_pop(L, 1);
    }
    CallLuaGlobal("begin", &assetManager);
}

// Each row of the boss table that applies to the type adds its pools to the creature list.
// picturesFirst decides whether the row's pictures load before or after those pools are made.
// EmptyBoss is added for every type, even one that no row matches.
void GameLevel::AddBossPools(const std::string& type) {
    bossType = type;
    for (const level::BossAssets& row : level::BossTable()) {
        if (!level::BossRowApplies(row, type))
            continue;
        if (row.picturesFirst)
            for (const std::string& picture : row.pictures)
                assetManager.MakeSprite(picture);
        for (const level::BossPool& pool : row.pools)
            AddPool(pool.name, pool.capacity, &creatureList);
        if (!row.picturesFirst)
            for (const std::string& picture : row.pictures)
                assetManager.MakeSprite(picture);
    }
    AddPool("EmptyBoss", 1, &creatureList);
    ConsoleOut << "Boss is:[" << type << "]\n";
}

// An unreadable list file adds nothing. Only entries of type 1 or 2 make pools, and InstanceListOf
// sends each one to the creature or the collision list. A name it does not know is logged and
// skipped.
void GameLevel::AddInstancePools(const std::string& file) {
    const std::unique_ptr<XmlNode> list = XmlNode::LoadFile(file);
    if (!list)
        return;
    for (const level::InstanceEntry& entry : level::ReadInstanceList(*list)) {
        if (entry.type != 1 && entry.type != 2)
            continue;
        const level::PoolList which = level::InstanceListOf(entry.type, entry.name);
        if (which == level::PoolList::kNone) {
            ConsoleOut << "Unknow name called: " << entry.name << " on type " << std::to_string(entry.type)
                       << "\n";
            continue;
        }
        AddPool(entry.name.c_str(), entry.count,
                which == level::PoolList::kCreatures ? &creatureList : &collisionList);
    }
}

// Each group is made from the ids collected so far, so this must come after every AddPool that
// fills the three lists. The group ids are stored game-wide.
void GameLevel::FormPoolGroups() {
    PoolManager& pools = ObjectsOf(*this).poolManager;
    GameWideState& wide = GameWide();
    wide.collisionPoolId = pools.MakeGroup(collisionList);
    wide.creaturePoolId = pools.MakeGroup(creatureList);
    wide.itemPoolId = pools.MakeGroup(itemList);
}

// A list that cannot be read preloads nothing; each named picture a package lacks is reported.
void GameLevel::PreloadSpriteList(const std::string& file) {
    if (const std::unique_ptr<XmlNode> list = XmlNode::LoadFile(file))
        for (const std::string& name : level::ReadNameList(*list))
            DescribedPicture(name);
}

// Unlike pictures, a sound that fails to load is not reported here.
void GameLevel::PreloadSoundList(const std::string& file) {
    if (const std::unique_ptr<XmlNode> list = XmlNode::LoadFile(file))
        for (const std::string& name : level::ReadNameList(*list))
            assetManager.makeSound(name);
}

void GameLevel::PreloadFixedPictures() {
    for (const char* picture : kFixedPictures)
        assetManager.MakeSprite(picture);
    // The letters sprite is kept for the menu font that Begin builds.
    letters = assetManager.MakeSprite(kLettersPicture);
}

// palletScenario and pallet load into the same level palette, pallet second, and only pallet's
// name is kept game-wide. The tile sheet goes to the caller, which builds the tileset only at the
// end of the load.
void GameLevel::LoadLookElements(const level::LevelDescription& description, Sprite& tileSheet) {
    GamePalette& palette = CurrentPalette();
    if (description.palletScenario)
        LoadPalette(palette.levelPalette, *description.palletScenario);
    if (description.presenceText)
        SetPresenceDetails(*description.presenceText);
    tileSheet = DescribedPicture(description.tileset);
    background = DescribedPicture(description.background);
    parallax = static_cast<float>(description.parallax);
    if (description.cylinder) {
        hasCylinder = true;
        cylinder = DescribedPicture(*description.cylinder);
    }
    if (description.pallet) {
        LoadPalette(palette.levelPalette, *description.pallet);
        GameWide().palletName = *description.pallet;
    }
}

void GameLevel::LoadHudPictures() {
    heroFrame = assetManager.MakeSprite("kestrun:playerhp.png");
    heroFrame2 = assetManager.MakeSprite(GameWide().playerId == 1 ? "kestrun:playerhp easy.png"
                                                                  : "kestrun:playerhp rider.png");
    bossBar = assetManager.MakeSprite("kestrun:bossbar.png");
    healthDot = assetManager.MakeSprite("kestrun:hpdot.png");
    arrows = assetManager.MakeSprite("kestrun:setas.png");
    digits = assetManager.MakeSprite("kestrun:numeros_1.png");
}

void GameLevel::LoadLevelFile() {
    // Registered first because every AddPool below goes through the class registry.
    RegisterLevelPoolClasses();
    const std::unique_ptr<XmlNode> root = XmlNode::LoadFile(fileName);
    GamePalette& palette = CurrentPalette();
    palette.levelPalette.clear();
    palette.clearColor[0] = 27;
    palette.clearColor[1] = 45;
    palette.clearColor[2] = 9;
    // The lists are emptied so that a second load does not group ids from the first.
    collisionList.clear();
    creatureList.clear();
    itemList.clear();

    level::LevelDescription description;
    Sprite tileSheet;
    // A null root still gets the fixed pools below before it is refused, while a description that
    // lacks a part returns before any pool is made.
    if (root) {
        description = level::ReadLevelDescription(*root);
        if (!description.missing.empty()) {
            // Nothing of a description that lacks a part runs: its script
            // would begin a level that cannot be played.
            RefuseDescription(("it has no <" + description.missing.front() + "> element").c_str());
            return;
        }
        RunLevelScript(description.script);
        LoadLookElements(description, tileSheet);
        // LuaBoss comes before the boss table's pools and EmptyBoss in the creature list.
        AddPool("LuaBoss", kLuaBossPool, &creatureList);
        if (description.bossType)
            AddBossPools(*description.bossType);
    }
    AddPool("Player", 1, &creatureList);
    AddPool("PlayerRider", 1, &creatureList);
    AddPool("LuaPlayer", 1, &creatureList);
    AddPool("HealthItem", kHealthItemPool, &itemList);
    AddPool("HalfDead", kHalfDeadPool, nullptr);
    if (!root) {
        RefuseDescription("the level description cannot be read");
        return;
    }

    if (description.instances)
        AddInstancePools(*description.instances);
    // Grouping waits for the instance pools; anything added after this line is in no group.
    FormPoolGroups();
    if (description.sprites)
        PreloadSpriteList(*description.sprites);
    PreloadFixedPictures();
    if (description.fancyEffect) {
        fancyEffect = DescribedPicture(*description.fancyEffect);
        fancyEffectCounter = 0;
    }
    // Without saveLocation the progress index keeps its earlier value and is still written
    // game-wide.
    if (description.saveLocation) {
        progressIndex = *description.saveLocation;
        completed = GameWide().GetCompletionStatus(progressIndex);
    }
    GameWide().levelProgressIndex = progressIndex;
    ConsoleOut << "Loading sounds\n";
    if (description.sounds)
        PreloadSoundList(*description.sounds);
    ConsoleOut << "Loading basic assets\n";
    // Made here but not played: the ready phase starts bgm, and the boss fight starts bossBgm.
    bgm = std::make_unique<Sound>(description.bgm, 1);
    bossBgm = std::make_unique<Sound>(description.bossMusic, 1);
    LoadHudPictures();
    map = std::make_unique<GameMap>(description.map, description.animation);
    // Without its map the level has no ground, no hero and no end.
    if (map->size.x == 0 || map->size.y == 0)
        ReportMissingFile("map", description.map);
    // A copy that Begin appends to the live blocks each time the level begins; ResetAfterDeath
    // empties the live list before that.
    mapCameraBlocks = map->cameraBlocks;
    CallLuaGlobal("onLoad");
    ConsoleOut << "Done\n";
    cameraTarget = nullptr;
    secondCameraTarget = nullptr;
    // Uses the tile sheet that LoadLookElements filled; it stays an unloaded Sprite if that
    // picture was missing.
    tileset = std::make_unique<Tileset>(16, 16, tileSheet);
    // Full volume, from which the boss wake fade counts down by kFadeSpeed per time unit.
    musicVolume = 127.0f;
}
