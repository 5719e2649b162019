// The combo record's fresh values and its start reset.
#include <gtest/gtest.h>

#include "game/world/ComboStatus.h"
#include "game/world/GameWideState.h"

TEST(ComboStatus, AFreshRecord) {
    const ComboStatus fresh;
    EXPECT_EQ(fresh.cameraSpeed, 35.0f);
    EXPECT_EQ(fresh.oldCameraSpeed, 0.0f);
    EXPECT_EQ(fresh.dir, 0);
    EXPECT_EQ(fresh.finalSpr, 18);
    EXPECT_EQ(fresh.originalX, 0);
    EXPECT_FALSE(fresh.AttackTurn);
    EXPECT_TRUE(fresh.AttackReady);
    EXPECT_EQ(fresh.playerStarted, 0.0f);
    EXPECT_EQ(fresh.comboHits, 0);
    EXPECT_EQ(fresh.rivalCounter, 0);
    EXPECT_EQ(fresh.started, 0.0f);
    EXPECT_EQ(fresh.posTarget, GenericPoint<float>(0.0f, 0.0f));
    EXPECT_EQ(fresh.speedUp, 0.0f);
    EXPECT_EQ(fresh.timer, 0.0f);
    EXPECT_EQ(fresh.randomKey, 0);
    EXPECT_EQ(fresh.keyFrame, 0);
    EXPECT_EQ(fresh.rivalPoint, GenericPoint<float>(0.0f, 0.0f));
    EXPECT_EQ(fresh.originalCameraPosition, GenericPoint<float>(0.0f, 0.0f));
    EXPECT_EQ(fresh.rivalTimer, 0.0f);
    EXPECT_EQ(fresh.target, nullptr);
    EXPECT_TRUE(fresh.backScript.empty());
    EXPECT_FALSE(fresh.isFreeCombo);
    EXPECT_TRUE(fresh.followDuringCombo);
    EXPECT_FALSE(fresh.pauseParticles);
    // The game starts with such a record and no combo running.
    EXPECT_FALSE(GameWide().comboStatus.pauseParticles);
    EXPECT_EQ(GameWide().comboStatus.finalSpr, 18);
    EXPECT_EQ(GameWide().comboState, 0);
}

// Each field is first set to a value unlike its default, so every check below can tell a field
// Reset cleared from one it kept. AttackReady, for example, defaults to true and is set to false
// here.
TEST(ComboStatus, TheStartResetKeepsWhatACombosSetUpNeeds) {
    ComboStatus record;
    int target = 0;
    record.cameraSpeed = 1.0f;
    record.oldCameraSpeed = 2.0f;
    record.dir = 1;
    record.finalSpr = 3;
    record.originalX = 4;
    record.AttackTurn = true;
    record.AttackReady = false;
    record.playerStarted = 5.0f;
    record.comboHits = 6;
    record.rivalCounter = 7;
    record.started = 8.0f;
    record.posTarget = {9.0f, 10.0f};
    record.speedUp = -4.0f;
    record.timer = 11.0f;
    record.randomKey = 2;
    record.keyFrame = 3;
    record.rivalPoint = {12.0f, 13.0f};
    record.originalCameraPosition = {14.0f, 15.0f};
    record.rivalTimer = 16.0f;
    // The target is only compared by address below and never followed, so the address of a local
    // int is enough to tell it apart from nullptr.
    record.target = reinterpret_cast<GameObject*>(&target);
    record.backScript = "back";
    record.isFreeCombo = true;
    record.followDuringCombo = false;
    record.pauseParticles = true;
    record.Reset();
    // The default-constructed record built after Reset gives the expected values, so the checks
    // need no repeated numbers. For example, cameraSpeed was set to 1.0 and must return to the
    // default 35.0.
    const ComboStatus fresh;
    // Reset to the fresh values.
    EXPECT_EQ(record.cameraSpeed, fresh.cameraSpeed);
    EXPECT_EQ(record.oldCameraSpeed, fresh.oldCameraSpeed);
    EXPECT_EQ(record.dir, fresh.dir);
    EXPECT_EQ(record.finalSpr, fresh.finalSpr);
    EXPECT_EQ(record.originalX, fresh.originalX);
    EXPECT_EQ(record.AttackTurn, fresh.AttackTurn);
    EXPECT_EQ(record.AttackReady, fresh.AttackReady);
    // These counters and timers are checked against literal zeros, which are the same values the
    // fresh record holds.
    EXPECT_EQ(record.comboHits, 0);
    EXPECT_EQ(record.rivalCounter, 0);
    EXPECT_EQ(record.started, 0.0f);
    EXPECT_EQ(record.posTarget, fresh.posTarget);
    EXPECT_EQ(record.speedUp, 0.0f);
    EXPECT_EQ(record.timer, 0.0f);
    EXPECT_EQ(record.keyFrame, 0);
    EXPECT_EQ(record.originalCameraPosition, fresh.originalCameraPosition);
    EXPECT_EQ(record.rivalTimer, 0.0f);
    // Kept.
    EXPECT_EQ(record.playerStarted, 5.0f);
    EXPECT_EQ(record.randomKey, 2);
    EXPECT_EQ(record.rivalPoint, GenericPoint<float>(12.0f, 13.0f));
    EXPECT_EQ(record.target, reinterpret_cast<GameObject*>(&target));
    EXPECT_EQ(record.backScript, "back");
    EXPECT_TRUE(record.isFreeCombo);
    EXPECT_FALSE(record.followDuringCombo);
    EXPECT_TRUE(record.pauseParticles);
    // The full reset: a fresh record over the old.
    record = ComboStatus();
    // Only assigning a whole default record clears what Reset keeps. Here target goes from the
    // local address back to nullptr, backScript from "back" to empty, and playerStarted from 5.0
    // to 0.
    EXPECT_EQ(record.target, nullptr);
    EXPECT_TRUE(record.backScript.empty());
    EXPECT_EQ(record.playerStarted, 0.0f);
    EXPECT_FALSE(record.pauseParticles);
}
