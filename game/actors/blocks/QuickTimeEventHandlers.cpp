// The handlers a trigger keeps by event name: the robot the hero climbs
// into, the wall of lava that sweeps the level, and "lua", which hands
// every event to the level script.
#include <cmath>

#include "engine/render/Primitives.h"
#include "game/actors/heroes/DogRobot.h"
#include "game/actors/heroes/HeroCamera.h"
#include "game/actors/heroes/HeroForms.h"
#include "game/actors/heroes/Player.h"
#include "game/actors/blocks/BlockSupport.h"
#include "game/actors/blocks/QuickTimeEventBlock.h"
#include "game/world/Palette.h"
#include "objects/collision/RectGeometry.h"
#include "script/runtime/LuaCaller.h"

namespace {
// The held row of the hero's sheet in which he climbs in, and its frames.
constexpr int32_t kClimbRow = 22;
constexpr int32_t kClimbFrames = 6;
// Less than this far above or below the block the hero still hops.
constexpr float kNear = 16.0f;
constexpr float kClimbTime = 15.0f;
// The lava's colour on the art, before the palette replaces it.
constexpr uint32_t kLavaColor = PaletteWord(121, 202, 40);
// Where the block lies against the hero: below him, he stands on it.
constexpr int kBlockBelowHero = 1;

// The hero on foot himself. The second hero shares his make but is a form
// of his own: the robot does not take him.
Player* HeroOnFoot() {
    GenericPlayer* hero = GetCurrentPlayer();
    return hero && hero->Is(TypeId<Player>()) ? static_cast<Player*>(hero) : nullptr;
}

// Keeps the hero in the climbing pose whatever his own update chose.
void HoldClimbPose(Player& hero) {
    hero.animRow = kClimbRow;
    hero.frameCount = kClimbFrames;
    if (hero.animFrame == 6)
        hero.animFrame = 5;
}
}  // namespace

void QuickTimeEventBlock::RobotHandler(float value, QTE_EventType type, GameObject*) {
    GameObject* heroObject = blocks::CurrentPlayer();
    if (type == kQtePlaced) {
        sprite = blocks::LevelSprite(kRobotSheet);
        sprite.SetClip(0, 0, 32, 32);
        perspective = -999;
        box.w = 16.0f;
        box.h = 16.0f;
        falls = true;
        ExtraY = -15;
        ExtraX = -8;
        return;
    }
    if (!heroObject)
        return;
    // Standing on the robot from above, not walking into it.
    const bool fromAbove = RectContactSide(box, heroObject->box) == kBlockBelowHero;
    Player* hero = HeroOnFoot();
    if (type == kQteTouch) {
        if (storeInt != 0 || stateId != 0)
            return;
        if (fromAbove && armed && hero) {
            stateId = 1;
            hero->SetFreezee(true);
            perspective = kDrawKey;
        } else {
            // The hero has to leave the robot and land on it again.
            storeInt = 1;
        }
        armed = false;
        return;
    }
    if (type != kQteFrame)
        return;
    if (stateId == 0) {
        if (!RectsOverlap(heroObject->box, box))
            armed = true;
        if (!fromAbove)
            storeInt = 0;
        return;
    }
    if (stateId == 4) {
        RobotTakesHero(value);
        return;
    }
    if (!hero)
        return;
    const float apart = std::fabs(hero->box.y - box.y);
    if (stateId == 1) {
        hero->animRow = kClimbRow;
        hero->animFrame = 0;
        hero->frameCount = kClimbFrames;
        stateId = 2;
        stateTimer = kClimbTime;
        scratchX = hero->box.x - box.x;
        scratchY = scratchX;
    } else if (stateId == 2) {
        if (apart < kNear)
            hero->jumpSpeed = -4.0f;
        hero->lookDir = 0;
        HoldClimbPose(*hero);
        float d = scratchX;
        if (std::fabs(d) > 1.0f) {
            float stepX = d >= 0.0f ? -1.0f : 1.0f;
            stepX *= !carried && apart < kNear ? 2.0f : 5.0f;
            d += stepX * value;
            hero->box.x = box.x + d;
            carried = false;
        }
        scratchX = d;
        stateTimer -= value;
        if ((std::fabs(d) <= 1.0f && apart >= kNear) || stateTimer <= 0.0f)
            stateId = 3;
    } else if (stateId == 3) {
        HoldClimbPose(*hero);
        if (apart <= 0.5f) {
            sprite.SetGrid(32, 32);
            blocks::PlayRow(sprite, 1, 4, 1.0f);
            stateId = 4;
            hero->hidden = true;
        }
    }
}

void QuickTimeEventBlock::RobotTakesHero(float dt) {
    sprite.Update(dt);
    if (!sprite.IsAnimationOver())
        return;
    Player* hero = HeroOnFoot();
    DogRobot* robot = hero ? heroforms::Place(DogRobot(box.x + 1.0f, box.y - 8.0f)) : nullptr;
    if (hero && !robot) {
        // No room for the robot: the hero climbs back out as he was and
        // has to land on it again for another try.
        hero->hidden = false;
        hero->SetFreezee(false);
        sprite.SetClip(0, 0, 32, 32);
        stateId = 0;
        storeInt = 1;
        armed = false;
        perspective = -999;
        return;
    }
    dead = true;
    if (!robot)
        return;
    heroforms::TakeOver(hero, robot, true);
    herocamera::SetSpeed(0.0f);
    heroforms::FollowSmoothly(robot);
}

void QuickTimeEventBlock::LavaHandler(float value, QTE_EventType type, GameObject*) {
    switch (type) {
    case kQtePlaced:
        forceUpdate = true;
        forceRender = true;
        box.w = 128.0f;
        break;
    case kQteTouch:
        if (stateId == 0) {
            sprite = blocks::LevelSprite(kLavaSheet);
            sprite.SetGrid(16, 32);
            blocks::PlayRow(sprite, 0, 8, 1.0f);
            ExtraX = 256;
            showCb = false;
            box = {box.x - 376.0f, box.y - 64.0f, 256.0f, 128.0f};
            stateId = 1;
            stateTimer = 10.0f;
        } else if (stateId == 1) {
            if (GameObject* hero = blocks::CurrentPlayer())
                hero->NotifyDamage(nullptr, kLavaDamage);
        }
        break;
    case kQteFrame:
        if (stateId == 1)
            box.x += 6.0f * value;
        sprite.Update(value);
        break;
    case kQteRender:
        if (stateId == 1) {
            // The fill keeps the fraction of the wall's place; its edge, as
            // the block's own picture, lands on the pixel of the whole sum.
            const uint32_t c = CurrentPalette().levelPalette.Get(kLavaColor);
            const GenericRect<float> view = blocks::CameraRect();
            DrawSquareColor({box.x - view.x, box.y - view.y, box.w, box.h}, static_cast<uint8_t>(c & 0xFF),
                            static_cast<uint8_t>((c >> 8) & 0xFF), static_cast<uint8_t>((c >> 16) & 0xFF), 255, false,
                            0.0f);
            for (const int k : {32, 64, 96})
                sprite.Render(blocks::ScreenX(box.x, ExtraX), blocks::ScreenY(box.y, ExtraY + k), 0.0);
        }
        break;
    default:
        break;
    }
}

void QuickTimeEventBlock::ScriptHandler(float value, QTE_EventType type, GameObject*) {
    showCb = false;
    forceRender = true;
    forceUpdate = true;
    // A placement is not news to the script; a registration is.
    if (type != kQtePlaced || value > 0.0f)
        CallFromField("call", this, value, static_cast<int32_t>(type));
    if (sprite.GetTexture())
        sprite.Update(value);
}
