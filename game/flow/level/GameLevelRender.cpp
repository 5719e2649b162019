// Drawing a level, back to front: the cylinder, the background, the objects
// by draw key between the tile layers, the HUD, the combo prompt, the fancy
// strip, the pause menu, the completion wipe, the ready box and the masks
// outside the screen.
#include <GL/glew.h>
#include <GL/glu.h>
#include <SDL.h>

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/camera/Camera.h"
#include "engine/math/SafeInt.h"
#include "engine/core/ConfigManager.h"
#include "engine/image/TarnTexture.h"
#include "engine/render/DrawBatch.h"
#include "engine/render/Primitives.h"
#include "game/actors/bosses/Boss.h"
#include "game/actors/heroes/GenericPlayer.h"
#include "game/world/GameWideState.h"
#include "game/flow/Locale.h"
#include "game/world/Palette.h"
#include "game/flow/level/GameLevel.h"
#include "game/flow/map/GameMap.h"
#include "game/flow/map/Tileset.h"
#include "objects/pool/StateObjects.h"

namespace {

// Draw keys with a place of their own: never drawn, under the tile layers,
// over the front layer.
constexpr int32_t kHiddenKey = INT_MIN;
// Drawn in array order, so INT_MIN + 2 lies under INT_MIN + 1, and both lie under the tile layers.
constexpr int32_t kBackKeys[] = {INT_MIN + 2, INT_MIN + 1};
constexpr int32_t kFrontKeys[] = {INT_MAX - 1, INT_MAX};
constexpr int32_t kMostDots = 20;
constexpr const char* kPauseEntries[] = {"options-resume", "options-controls", "options-sound", "title-screen",
                                         "options-quit"};
// The combo states in which the hero waits for a key.
constexpr int32_t kPromptStates[] = {5, 6, 16, 17, 18, 20};

// Keys with a slot of their own in Render are skipped by the general pass, so none draws twice;
// kHiddenKey has no slot, so its objects never draw.
bool IsPlacedKey(int32_t key) {
    return key == kHiddenKey || key == kBackKeys[0] || key == kBackKeys[1] || key == kFrontKeys[0] ||
           key == kFrontKeys[1];
}

void RenderKey(DepthMap& map, int32_t key) {
    const auto found = map.find(key);
    if (found == map.end())
        return;
    for (GameObject* object : found->second)
        object->Render();
}

void FillClear(GenericRect<float> rect) {
    const uint8_t* c = CurrentPalette().clearColor;
    DrawSquareColor(rect, c[0], c[1], c[2], 255, false, 0.0f);
}

// Milliseconds since the counter value.
float MillisecondsSince(uint64_t start) {
    // The ticks are scaled in double rather than in 64-bit integers, so the multiply by 1000
    // cannot wrap: 2,500 ticks at 1,000,000 a second give 2.5 ms.
    const uint64_t now = SDL_GetPerformanceCounter();
    return static_cast<float>(static_cast<double>(now - start) * 1000.0 /
                              static_cast<double>(SDL_GetPerformanceFrequency()));
}

// Health as a row of dots, at most twenty, two pixels apart.
void RenderDots(Sprite& dot, int32_t health, int x, int y) {
    // Health 7 puts dots from x to x + 12; zero or less draws none.
    const int32_t dots = std::min(health, kMostDots);
    for (int32_t i = 0; i < dots; ++i)
        dot.Render(x + 2 * i, y, 0.0);
}

}  // namespace

void GameLevel::Render() {
    // Every chart slot is measured from this one start, so slots 0 to 4 hold running totals and a
    // stage's time is the difference between neighbouring slots.
    const uint64_t start = SDL_GetPerformanceCounter();
    DepthMap& drawn = ObjectsOf(*this).depthMap;
    RenderCylinder();
    RenderBackground();
    for (int32_t key : kBackKeys)
        RenderKey(drawn, key);
    frameChart.SetValue(0, MillisecondsSince(start));
    // RenderCylinder only filled levelTarget; under the same test its picture reaches the screen
    // here, over the background and the back keys and under the tiles.
    if (hasCylinder && showCylinder)
        levelTarget.Render(cylinderOffset);
    // The map draws the layers it has: the map maker writes one per grid,
    // and a map of one or two layers is whole.
    if (map && tileset) {
        for (int layer : {0, 1})
            if (layer < map->tiles.depth)
                map->RenderLayer(*tileset, layer);
    }
    frameChart.SetValue(1, MillisecondsSince(start));
    // All other keys, in the depth map's own order, between tile layers 1 and 2.
    for (auto& [key, objects] : drawn) {
        if (IsPlacedKey(key))
            continue;
        for (GameObject* object : objects)
            object->Render();
    }
    frameChart.SetValue(2, MillisecondsSince(start));
    if (map && tileset && map->tiles.depth > 2)
        map->RenderLayer(*tileset, 2);
    for (int32_t key : kFrontKeys)
        RenderKey(drawn, key);
    if (displayHud)
        RenderHud();
    RenderComboPrompt();
    RenderFancyEffect();
    frameChart.SetValue(3, MillisecondsSince(start));
    if (paused)
        RenderPauseMenu();
    // One screen wide starting at x = wipe: wipe 40 covers 40 to 200, and the masks hide whatever
    // lies past 160.
    if (completing)
        FillClear({wipe, 0.0f, 160.0f, 144.0f});
    RenderReadyBox();
    frameChart.SetValue(4, MillisecondsSince(start));
    // Drawn last, so nothing drawn outside the 160 by 144 screen stays visible.
    RenderMasks();
}

void GameLevel::RenderBackground() {
    const int w = background.GetWidth();
    const int h = background.GetHeight();
    // This also keeps the % h and the fmod by width below away from zero.
    if (w <= 0 || h <= 0)
        return;
    const Camera& camera = Camera::GetInstance();
    const float width = static_cast<float>(w);
    // The percentage of camera travel the picture follows, wrapped to its width: parallax 50,
    // view.x 300 and width 256 give 150; negative travel gives a negative offset.
    const float offset = parallax == 0.0f ? 0.0f : std::fmod(parallax / 100.0f * camera.view.x, width);
    const int y = tarn::TruncateToInt(backgroundY) % h;
    const bool scrolled = backgroundY != 0.0f;
    auto column = [&](int x) {
        background.Render(x, y, 0.0);
        // Once scrolled, a copy one height up fills the top: y 12 puts copies at 12 and -132.
        if (scrolled)
            background.Render(x, y - h, 0.0);
    };
    column(-tarn::TruncateToInt(offset));
    if (offset == 0.0f)
        return;
    const float f = std::fmod(camera.view.x, 1.0f);
    // The second column goes on the side the scroll opens: width 256, offset 150, f 0 and positive
    // parallax give 108; negative parallax with offset -150 gives 2 - 106 = -104.
    column(tarn::TruncateToInt(parallax > 0.0f ? width - offset - f + 2.0f : 2.0f - (width + offset + f)));
}

void GameLevel::RenderHud() {
    const GameWideState& wide = GameWide();
    // The bar shows only for an active Boss with a nonzero masterBehaviorId; any other object
    // fails the cast and gets no bar.
    if (auto* boss = dynamic_cast<Boss*>(wide.activeBoss); boss && boss->masterBehaviorId != 0) {
        bossBar.Render(93, 6, 0.0);
        RenderDots(healthDot, boss->health, 95, 9);
    }
    GenericPlayer* hero = GetCurrentPlayer();
    // The boss bar still shows when there is no hero.
    if (!hero)
        return;
    if (wide.difficulty == 0) {
        heroFrame2.Render(6, 6, 0.0);
    } else {
        heroFrame.Render(6, 6, 0.0);
        // One 4 x 5 cell per count; scripts may set any count, and one the
        // picture has no cell for shows its nearest.
        const TarnTexture* picture = digits.GetTexture();
        // A used width of 40 gives ten 4-pixel cells, so lives 12 shows cell 9 and negative lives
        // show cell 0; with no texture there is one cell.
        const int cells = picture ? std::max(1, picture->usedWidth / 4) : 1;
        digits.SetClip(4 * std::clamp(wide.lives, 0, cells - 1), 0, 4, 5);
        digits.Render(13, 9, 0.0);
    }
    RenderDots(healthDot, hero->health, 20, 9);
}

void GameLevel::RenderComboPrompt() {
    const GameWideState& wide = GameWide();
    const ComboStatus& combo = wide.comboStatus;
    // No prompt without a hero, after four hits, in a free combo, or without a live target.
    if (!wide.currentPlayer || combo.comboHits > 4 || combo.isFreeCombo || !combo.target || combo.target->IsDead())
        return;
    if (std::find(std::begin(kPromptStates), std::end(kPromptStates), wide.comboState) == std::end(kPromptStates))
        return;
    // The sheet is cut into 32-pixel cells, column keyFrame and row randomKey: keyFrame 2 with
    // randomKey 1 clips at (64, 32).
    arrows.SetClip(32 * combo.keyFrame, 32 * combo.randomKey, 32, 32);
    arrows.Render(64, 8, 0.0);
}

void GameLevel::RenderFancyEffect() {
    const TarnTexture* texture = fancyEffect.GetTexture();
    if (!texture || texture->textureId == 0)
        return;
    // The counter is wrapped to one 160-pixel screen, and two copies a screen apart loop the
    // strip: 40 puts them at 40 and -120.
    const int x = static_cast<int>(fancyEffectCounter) % 160;
    if (x > 0) {
        fancyEffect.Render(x, 116, 0.0);
        fancyEffect.Render(x - 160, 116, 0.0);
    } else {
        fancyEffect.Render(0, 116, 0.0);
    }
}

void GameLevel::RenderPauseMenu() {
    FillClear({48.0f, 27.0f, 64.0f, 90.0f});
    if (!menuFont)
        return;
    for (int i = 0; i < 5; ++i) {
        const std::string text = GetLocaleText(kPauseEntries[i]);
        // The width is measured without regard to the cursor, so moving the cursor never shifts an
        // entry; width 40 places the line at 80 - 25 = 55.
        const float w = menuFont->GetSizes(text + ". ").x;
        const std::string line = (i == pauseCursor ? ">" : ".") + text + " ";
        menuFont->RenderText(line, static_cast<int>(80.0f - (w + 10.0f) / 2.0f), 59 + 10 * i, 255);
    }
    // The unplug message takes the title line and does not blink.
    if (pausedByUnplug) {
        const std::string text = GetLocaleText("options-kp-remove");
        menuFont->RenderText(text, static_cast<int>(80.0f - menuFont->GetSizes(text).x / 2.0f), 41, 255);
    } else if (pauseBlink) {
        const std::string text = GetLocaleText("options-paused");
        menuFont->RenderText(text, static_cast<int>(80.0f - menuFont->GetSizes(text).x / 2.0f - 3.0f), 41, 255);
    }
}

void GameLevel::RenderReadyBox() {
    if (startDelay <= 0.0f || !startBlink || !menuFont)
        return;
    const std::string text = GetLocaleText("options-ready");
    const GenericPoint<float> size = menuFont->GetSizes(text);
    const GenericPoint<int> screen = ConfigManager::GetInstance().GetLogicalSize();
    const float cx = static_cast<float>(screen.x / 2);
    const int cy = screen.y / 2;
    // The box leaves two pixels around the text: text 30 by 8 on a 160 by 144 screen gives a 34 by
    // 12 box at (63, 70), with the text at (65, 72).
    FillClear({std::trunc(cx - size.x / 2.0f - 2.0f), static_cast<float>(cy - 2), std::trunc(size.x + 4.0f),
               std::trunc(size.y + 4.0f)});
    menuFont->RenderText(text, static_cast<int>(cx - size.x / 2.0f), cy, 255);
}

void GameLevel::RenderMasks() {
    // Right of x 160, left of x 0, then below y 144.
    FillClear({160.0f, 0.0f, 500.0f, 500.0f});
    FillClear({-500.0f, 0.0f, 500.0f, 500.0f});
    FillClear({-200.0f, 144.0f, 1040.0f, 100.0f});
}

void GameLevel::RenderCylinder() {
    if (!hasCylinder || !showCylinder)
        return;
    const TarnTexture* texture = cylinder.GetTexture();
    const Camera& camera = Camera::GetInstance();
    levelTarget.Bind();
    // Drawn straight through GL, in a perspective the batch does not cull
    // for.
    tarn::DrawBatch::Get().ForgetView();
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // A square 40-degree view that sees from 0.5 to 20 units down negative z; the bands show only
    // if cylinderZ places them there.
    gluPerspective(40.0, 1.0, 0.5, 20.0);
    glMatrixMode(GL_MODELVIEW);
    glEnable(GL_DEPTH_TEST);
    // Depth testing lets the near side hide the far side; the clear empties the target each frame.
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (texture && texture->textureId != 0) {
        glEnable(GL_TEXTURE_2D);
        glBindTexture(GL_TEXTURE_2D, texture->textureId);
    }
    glColor4ub(215, 215, 215, 255);
    constexpr float kRadius = 0.3f;
    constexpr float kTurn = 6.28318530718f;
    // parallaxMulY 0.5, rect.y 100 and parallaxYOffset 20 add 0.5 × 80 / 10 = 4 to cylinderY.
    const float lift = cylinderY + parallaxMulY * (static_cast<float>(camera.rect.y) - parallaxYOffset) / 10.0f;
    // Two bands, the second right below the first.
    for (int band = 0; band < 2; ++band) {
        glLoadIdentity();
        glTranslatef(0.0f, lift - static_cast<float>(band) * cylinderHeight, cylinderZ);
        // These turns stand the band's z axis upright, then spin it with horizontal camera travel:
        // rect.x 200 and parallaxMulX 0.1 give 20 degrees.
        glRotatef(90.0f, 1.0f, 0.0f, 0.0f);
        glRotatef(180.0f, 0.0f, 1.0f, 0.0f);
        glRotatef(static_cast<float>(camera.rect.x) * parallaxMulX, 0.0f, 0.0f, 1.0f);
        glBegin(GL_QUAD_STRIP);
        // Steps of 0.02 radians, about 315 per turn; the first band starts one step before 0.
        for (float a = band == 0 ? -0.02f : 0.0f; a < kTurn; a += 0.02f) {
            const float u = a / kTurn;
            glTexCoord2f(u, 0.0f);
            glVertex3f(kRadius * std::cos(a), kRadius * std::sin(a), cylinderHeight);
            glTexCoord2f(u, 1.0f);
            glVertex3f(kRadius * std::cos(a), kRadius * std::sin(a), 0.0f);
        }
        glTexCoord2f(0.0f, 0.0f);
        glVertex3f(kRadius, 0.0f, cylinderHeight);
        glTexCoord2f(0.0f, 1.0f);
        glVertex3f(kRadius, 0.0f, 0.0f);
        glEnd();
    }
    // State is restored so later drawing is not depth tested, textured or tinted.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, 0);
    glColor4ub(255, 255, 255, 255);
    levelTarget.UnBind();
}
