// The spawner: what each collision cell of a map makes when its level
// begins.
#include <cstdint>
#include <string>

#include "engine/log/Console.h"
#include "game/actors/blocks/BrittleBlock.h"
#include "game/actors/blocks/CollisionBlock.h"
#include "game/actors/blocks/ConveyourBelt.h"
#include "game/actors/blocks/DeathBlock.h"
#include "game/actors/blocks/FadingBlock.h"
#include "game/actors/blocks/MovingBlock.h"
#include "game/actors/blocks/PistonBlock.h"
#include "game/actors/blocks/PlataformBlock.h"
#include "game/actors/blocks/SlipperyBlock.h"
#include "game/flow/map/ActorFactories.h"
#include "game/flow/map/GameMap.h"
#include "game/world/GameWideState.h"
#include "objects/pickups/HealthItem.h"
#include "script/runtime/LuaCaller.h"

namespace {

// Collision cell ids that SpawnObjects acts on; a cell with any other id makes nothing.
enum CellId : uint16_t {
    kSolid = 1,
    kItem = 2,
    kPlatform = 4,
    kNamedBlock = 7,
    kDeadly = 8,
    kPlayer = 9,
    kMonster = 10,
    kBoss = 11,
    kScriptObject = 12,
    kTrigger = 15,
};

// A signed amount stored unsigned: 1 to 100 stand for themselves, 101 and
// up for -1, -2, ...
int32_t Offset(uint16_t value) {
    // Examples: 0 gives 0, 100 gives 100, 101 gives -1 and 105 gives -5.
    return value <= 100 ? value : 100 - static_cast<int32_t>(value);
}

template <typename T>
T* Make(const T& prototype) {
    return MakeInCurrentState(prototype);
}

// Built fresh for each cell in SpawnObjects; it keeps a reference to the cell, so it must not
// outlive it, plus the cell's column, row and top-left pixel position at 16 pixels per cell.
class CellSpawn {
public:
    CellSpawn(const CollisionCell& cell, int x, int y)
        : cell(cell), x(x), y(y), px(16.0f * static_cast<float>(x)), py(16.0f * static_cast<float>(y)) {}

    // Makes the block that one name asks for; next is the text after that name, and only the
    // piston uses it.
    void Named(const std::string& name, const std::string& next);
    // The script object the cell (or one of its names) stands for: its
    // position, the first text and three parameters, texts where the cell
    // has them and numbers where it does not.
    void ScriptObject() const;
    void Player() const;
    void Creature() const;

    // Slots at or past stringCount answer an empty string, so ScriptObject's empty checks and the
    // text after a cell's last name both read as empty.
    std::string Text(int slot) const {
        return slot < cell.stringCount ? cell.strings[static_cast<size_t>(slot)] : std::string();
    }
    int32_t Short(int slot) const { return cell.shorts[static_cast<size_t>(slot)]; }

    const CollisionCell& cell;
    const int x;
    const int y;
    const float px;
    const float py;
};

void CellSpawn::Named(const std::string& name, const std::string& next) {
    const uint16_t s0 = cell.shorts[0];
    // Speed of the moving kinds along x, from the signed reading of shorts[0]: 3 gives 3 and 103
    // gives -3.
    const float moving = static_cast<float>(Offset(s0));
    if (name == "beltright" || name == "beltleft") {
        Make(ConveyourBelt(px, py, s0, name == "beltright"));
    } else if (name == "brittle") {
        Make(BrittleBlock(px, py));
    } else if (name == "slippery" || name == "ice") {
        Make(SlipperyBlock(px, py));
    } else if (name == "piston") {
        Make(PistonBlock(px, py, s0, Short(1), next));
    } else if (name == "moving") {
        Make(MovingBlock(px, py, {moving, 0.0f}, ""));
    } else if (name == "movingsmall") {
        Make(MovingBlock(px, py, {moving, 0.0f}, "small"));
    } else if (name == "floater") {
        Make(MovingBlock(px, py, {moving, 0.0f}, "floater"));
    } else if (name == "fading") {
        // The fading time is shorts[0] plus 10, so 0 gives 10 and 20 gives 30.
        Make(FadingBlock(px, py, static_cast<float>(s0) + 10.0f));
    } else {
        ScriptObject();
    }
}

void CellSpawn::ScriptObject() const {
    const int32_t cx = 16 * x;
    const int32_t cy = 16 * y;
    const std::string s0 = Text(0);
    const std::string s1 = Text(1);
    const std::string s2 = Text(2);
    const std::string s3 = Text(3);
    // Parameter i from 1 to 3 takes text i when present and shorts[i-1] otherwise, and the first
    // empty text ends the texts: texts door and key with shorts 5, 6, 7 pass door, key, 6, 7.
    if (s1.empty())
        CallLuaGlobal("onMakeObject", cx, cy, s0, Short(0), Short(1), Short(2));
    else if (s2.empty())
        CallLuaGlobal("onMakeObject", cx, cy, s0, s1, Short(1), Short(2));
    else if (s3.empty())
        CallLuaGlobal("onMakeObject", cx, cy, s0, s1, s2, Short(2));
    else
        CallLuaGlobal("onMakeObject", cx, cy, s0, s1, s2, s3);
}

void CellSpawn::Player() const {
    // The hero is summoned at the cell's pixel position with the game-wide player id; a null
    // result is logged and nothing more is done.
    GameObject* hero = SummonPlayer(px, py, GameWide().playerId);
    if (!hero) {
        ConsoleWriteText("Missing player!\n");
        return;
    }
    if (const auto& follow = GetActorMakers().followHero)
        follow(hero);
}

void CellSpawn::Creature() const {
    // A creature cell with no text is logged with its column and row and then skipped.
    if (cell.stringCount == 0) {
        ConsoleWriteText("[Warning] Empty string creature block at ");
        ConsoleWriteInt(x);
        ConsoleWriteText(",");
        ConsoleWriteInt(y);
        ConsoleWriteText("\n");
        return;
    }
    // Creatures take the grid column and row, not pixels, along with the first text and shorts 0
    // and 1.
    CreateCreature(x, y, cell.strings[0], Short(0), Short(1));
}

}  // namespace

// Cells are visited column by column, top to bottom within each; At takes the row first, and a
// cell it does not answer is skipped.
void GameMap::SpawnObjects(const std::string& bossType) {
    for (int x = 0; x < size.x; ++x) {
        for (int y = 0; y < size.y; ++y) {
            const CollisionCell* found = collision.At(y, x);
            if (!found)
                continue;
            const CollisionCell& cell = *found;
            CellSpawn spawn(cell, x, y);
            const uint16_t s0 = cell.shorts[0];
            const uint16_t s1 = cell.shorts[1];
            switch (cell.id) {
            case kSolid:
                // A plain solid cell (both shorts 0) gets no block of its own yet: it is only
                // marked, and MergeSolidCells later joins the marks into larger blocks.
                if (s0 == 0 && s1 == 0) {
                    if (uint8_t* mark = mergeMarks.At(y, x))
                        *mark = 1;
                } else if (CollisionBlock* block = Make(CollisionBlock(spawn.px, spawn.py))) {
                    // shorts[0] = 4 makes the block 4 pixels shorter and 102 makes it 2 taller;
                    // shorts[1] = 3 lowers box.y by 3.
                    if (s0 != 0)
                        block->box.h -= static_cast<float>(Offset(s0));
                    if (s1 != 0)
                        block->box.y -= static_cast<float>(Offset(s1));
                }
                break;
            case kItem:
                Make(HealthItem(spawn.px, spawn.py, s0));
                break;
            case kPlatform:
                // Platforms sit shorts[0] pixels further along y than the cell and take shorts[1]
                // unconverted.
                Make(PlataformBlock(spawn.px, spawn.py + static_cast<float>(s0), s1));
                break;
            case kNamedBlock:
                for (int i = 0; i < cell.stringCount; ++i)
                    spawn.Named(cell.strings[static_cast<size_t>(i)], spawn.Text(i + 1));
                break;
            case kMonster:
                spawn.Creature();
                break;
            case kPlayer:
                spawn.Player();
                break;
            case kScriptObject:
                spawn.ScriptObject();
                break;
            case kBoss:
                // Each boss cell replaces the game-wide main boss, so when there are several the
                // last one visited wins.
                GameWide().mainBoss = CreateBoss(16 * x, 16 * y, bossType, true, spawn.Text(0));
                break;
            case kTrigger:
                if (const auto& trigger = GetActorMakers().trigger)
                    trigger(spawn.px, spawn.py, spawn.Text(0));
                break;
            case kDeadly:
                Make(DeathBlock(spawn.px, spawn.py, s0));
                break;
            default:
                break;
            }
        }
    }
    MergeSolidCells();
}

// Joins the marks greedily. From each marked cell, in column order, it counts the marked run to
// the right and the run below, makes one block along the longer run and clears those marks. On a
// tie, including a lone cell, the block stays 16 x 16 and only its own mark is cleared. A 2 x 2
// square thus gives three blocks: 16 x 16 at its top-left, 32 wide along the bottom row, then 16 x
// 16 at the top-right.
void GameMap::MergeSolidCells() {
    auto marked = [this](int row, int column) {
        const uint8_t* mark = mergeMarks.At(row, column);
        return mark && *mark != 0;
    };
    auto clear = [this](int row, int column) {
        if (uint8_t* mark = mergeMarks.At(row, column))
            *mark = 0;
    };
    for (int x = 0; x < size.x; ++x) {
        for (int y = 0; y < size.y; ++y) {
            if (!marked(y, x))
                continue;
            int right = 0;
            while (x + right + 1 < size.x && marked(y, x + right + 1))
                ++right;
            int down = 0;
            while (y + down + 1 < size.y && marked(y + down + 1, x))
                ++down;
            clear(y, x);
            CollisionBlock* block = Make(CollisionBlock(16.0f * static_cast<float>(x), 16.0f * static_cast<float>(y)));
            if (right > down) {
                for (int i = 0; i <= right; ++i)
                    clear(y, x + i);
                if (block)
                    block->box.w = 16.0f * static_cast<float>(right + 1);
            } else if (down > right) {
                for (int i = 0; i <= down; ++i)
                    clear(y + i, x);
                if (block)
                    block->box.h = 16.0f * static_cast<float>(down + 1);
            }
        }
    }
}
