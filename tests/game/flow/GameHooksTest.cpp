// What the game tells the layers below it once its hooks are installed.
#include <gtest/gtest.h>

#include "engine/input/SettingsStore.h"
#include "game/actors/ComboStatus.h"
#include "game/flow/GameSettings.h"
#include "game/flow/GameWideState.h"
#include "objects/GameObject.h"
#include "objects/PlayContext.h"

TEST(GameHooks, ObjectsReadTheGameWideValues) {
    PlayContext& play = GetPlayContext();
    GameObject hero;
    currentPlayer = &hero;
    collisionPoolId = 3;
    SetCurrentLevelSaveIndex(2);
    EXPECT_EQ(play.Hero(), &hero);
    EXPECT_EQ(play.CollisionGroup(), 3);
    EXPECT_EQ(play.LevelSaveIndex(), 2);
    currentPlayer = nullptr;
    collisionPoolId = 0;
    SetCurrentLevelSaveIndex(0);
    EXPECT_EQ(play.Hero(), nullptr);

    // Only a running combo that asks for it freezes the particles.
    struct Case {
        int32_t state;
        bool pause;
        bool frozen;
    };
    for (const Case& c : {Case{3, true, true}, Case{0, true, false}, Case{3, false, false}}) {
        comboState = c.state;
        comboStatus.pauseParticles = c.pause;
        EXPECT_EQ(play.ParticlesFrozen(), c.frozen) << c.state << " " << c.pause;
    }
    comboState = 0;
    comboStatus.pauseParticles = false;

    // Saved values by index, nothing outside the store.
    ASSERT_EQ(play.SavedValue(4), &savedStorage[4]);
    EXPECT_EQ(play.SavedValue(15), &savedStorage[15]);
    EXPECT_EQ(play.SavedValue(16), nullptr);
    EXPECT_EQ(play.SavedValue(-1), nullptr);
}

TEST(GameHooks, ControlsKeepTheirBindingsInTheSettings) {
    GameSettings::Clear();
    SettingsStore& store = GetSettingsStore();
    EXPECT_TRUE(store.SetInt("kb_input01", 97));
    EXPECT_EQ(GameSettings::GetInt("kb_input01", -1), 97);
    GameSettings::SetString("gp_method01", "joystick0-hat0");
    EXPECT_EQ(store.GetString("gp_method01", ""), "joystick0-hat0");
    EXPECT_EQ(store.GetInt("missing", -5), -5);
}
