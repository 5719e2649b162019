#pragma once
// A level of play: one state on the game's stack, made with a level
// description file and a save slot. The constructor resets the level's part
// of the game-wide values, makes the level current and loads everything the
// description names (its script, pictures, sounds, pools and tile map), so
// that play allocates nothing. The map's objects appear on the first frame.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/Sound.h"
#include "engine/core/GenericState.h"
#include "engine/image/Sprite.h"
#include "engine/math/GenericPoint.h"
#include "engine/math/GenericRect.h"
#include "engine/render/TargetTexture.h"
#include "engine/text/CustomFont.h"
#include "engine/text/FrameChart.h"
#include "game/flow/menus/TitleMusic.h"

class GameMap;
class GameObject;
class Tileset;
class XmlNode;
namespace level {
struct LevelDescription;
}

class GameLevel : public State {
public:
    // The slot is where progress is saved (-1: nowhere). The continue flag
    // is the restart after a death; a level made fresh passes false.
    GameLevel(const std::string& fileName, bool restart, int32_t slot);
    ~GameLevel() override;

    void Update(float dt) override;
    void Render() override;
    void Begin() override;
    void Finish() override;

    // Reads the description and loads what it names; called once, by the
    // constructor. A missing or rootless description (or one without a
    // required element) marks the level finished with closed status -1.
    void LoadLevelFile();
    // The level's progress save: its completion flag, then the save slot.
    void SaveProgress(bool completed);
    // Starts the closing wipe (from 160, or none); nothing while one runs.
    void CompleteLevel(bool wipe);

    // The running level, or null when none runs.
    static GameLevel* Current();
    // A story signal scripts send: 4 clears the hero's was-hurt-since-the-
    // checkpoint flag, 6 with 1 to 9 marks that character as met in the
    // settings. Anything else changes nothing.
    static void CheckSignal(int32_t type, int32_t value);

    // --- The level camera. It follows its target (or the midpoint of two)
    // with a rectangle of its own that keeps out of the camera blocks, and
    // hands that rectangle to the engine camera once per step.
    // Aims it at the object (null: nothing); follow smooths the engine
    // camera's moves, wait unfreezes the hero once the view arrives, and a
    // kick with both values non-zero is where the rectangle jumps when it
    // stands inside a camera block.
    void SetCameraTarget(GameObject* object, bool follow, bool wait, GenericPoint<float> kick);
    // Puts the view back on the hero at once and then follows him smoothly.
    void SnapCameraToPlayer();
    // One camera step.
    void StepCamera(float dt);
    // Where a restart after a death puts the hero and the camera limits.
    void StoreCheckpoint();

    // The death of the hero: everything is killed and the level begins
    // again from the checkpoint.
    void ResetAfterDeath();
    // One step of the boss fight's end: the fight's timer, the music, and
    // once the main boss is dead the script's word, the fanfare, the wait
    // and the completion wipe.
    void UpdateBossFight(float dt);
    // The rotating cylinder behind the level, into the level target.
    void RenderCylinder();

    static constexpr const char* kLettersPicture = "kestrun:letras.png";

    // --- Fields, in the order the level keeps them.
    std::vector<GenericPoint<float>> liveCameraBlocks;
    std::vector<GenericPoint<float>> mapCameraBlocks;
    std::unique_ptr<Sound> bgm;
    std::unique_ptr<Sound> bossBgm;
    std::unique_ptr<GameMap> map;
    FrameChart frameChart;
    float cylinderZ = 0.0f;
    float cylinderY = 0.0f;
    float cylinderX = 0.0f;
    float parallaxMulY = 0.0f;
    float parallaxYOffset = 0.0f;
    bool displayHud = true;
    TargetTexture levelTarget;
    GenericRect<float> cameraRect{0.0f, 0.0f, 0.0f, 0.0f};
    GameObject* cameraTarget = nullptr;
    GameObject* secondCameraTarget = nullptr;
    GenericPoint<int> cameraKick{0, 0};
    float backgroundY = 0.0f;
    float backgroundYSpeed = 0.0f;
    float parallax = 0.0f;
    float musicVolume = 0.0f;
    std::string fileName;
    int32_t progressIndex = -1;
    bool restart = false;
    bool completed = false;
    // The description was read and the level's script run: from then on the
    // script's globals and timed events are the level's to end.
    bool scriptRan = false;
    float deathTimer = 50.0f;
    Sprite background;
    Sprite bossBar;
    Sprite healthDot;
    Sprite heroFrame;
    Sprite heroFrame2;
    Sprite arrows;
    Sprite digits;
    Sprite letters;
    std::unique_ptr<Tileset> tileset;
    Sprite fancyEffect;
    // Advanced by half a time unit per unit; kept fractional, since whole
    // steps of that size would never move the strip.
    float fancyEffectCounter = 0.0f;
    bool bgmFaded = false;
    std::string bossType;
    std::vector<int16_t> collisionList;
    std::vector<int16_t> creatureList;
    std::vector<int16_t> itemList;
    std::unique_ptr<CustomFont> menuFont;
    int32_t pauseCursor = 0;
    int32_t inputCooldown = 0;
    bool paused = false;
    bool pausedByUnplug = false;
    float pauseBlinkTimer = 10.0f;
    bool pauseBlink = false;
    bool cameraWait = false;
    float startDelay = 10.0f;
    float startBlinkTimer = 2.5f;
    bool startBlink = true;
    bool completing = false;
    bool hasCylinder = false;
    bool showCylinder = false;
    GenericPoint<float> cylinderOffset{0.0f, 0.0f};
    Sprite cylinder;
    float cylinderHeight = 1.0f;
    float parallaxMulX = 0.01f;
    float wipe = 0.0f;
    // The title's tune waits while the level plays its own music.
    TitleMusicPause titleMusicPause;

private:
    // The topmost other level on the engine's stack: the one this level was
    // started over, if any.
    GameLevel* LevelBelow() const;
    // The parts of a frame.
    void UpdatePauseMenu(float dt);
    void UpdateDeadHero(float dt);
    void UpdateStartPhase(float dt);
    void UpdatePlay(float dt);
    void AnswerCloseRequest();
    // The depth map refilled with the pools' visible objects, and the
    // particles when asked.
    void CollectDrawn(bool withParticles);
    void SpawnFromMap();
    void RenderBackground();
    void RenderHud();
    void RenderComboPrompt();
    void RenderFancyEffect();
    void RenderPauseMenu();
    void RenderReadyBox();
    void RenderMasks();

    // The pools every level has, and those its description names.
    void AddPool(const char* name, int32_t capacity, std::vector<int16_t>* list);
    void AddBossPools(const std::string& type);
    void AddInstancePools(const std::string& file);
    void FormPoolGroups();
    void PreloadSpriteList(const std::string& file);
    void PreloadSoundList(const std::string& file);
    void PreloadFixedPictures();
    void RunLevelScript(const std::string& file);
    // The elements from "palletscenario" to "pallet", in the description's
    // order; the tile sheet is made between the presence text and the
    // background, and kept until the end of loading.
    void LoadLookElements(const level::LevelDescription& description, Sprite& tileSheet);
    void LoadHudPictures();
    void RefuseDescription(const char* why);
    // A picture the description names; one log line when it cannot be had.
    Sprite DescribedPicture(const std::string& name);
    void ReportMissingFile(const char* what, const std::string& name);
};
