/*
 * Checks that, after RegisterGameWideCrashValues, the crash report header prints the palette, the
 * level name and the player id as they stand when the header is written. Changes made after
 * registration still show up.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/BuildInfo.h"
#include "engine/core/CrashReport.h"
#include "engine/core/CrashReportValues.h"
#include "engine/core/CrashText.h"
#include "game/flow/GameWideState.h"

TEST(GameWideState, CrashReportNamesThePaletteLevelAndPlayerAsTheyAreAtTheCrash) {
    ClearCrashReportValues();
    RegisterGameWideCrashValues();
    // The global level name is saved here and restored at the end so later tests see it unchanged.
    const std::string savedLevel = levelName;
    levelName = "levels/forest.xml";
    playerId = 2;
    char storage[1024];
    CrashText text(storage);
    WriteCrashReportHeader(text, 0xC0000005, 0);
    // rfind from position 0 returning 0 means the report begins with exactly these lines.
    EXPECT_EQ(std::string(text.View()).rfind(std::string("== application crashed\nbuild date: ") + BuildDate() +
                                                 "\npallete: pallet:1.txt\nlevel: levels/forest.xml\nPlayerId: 2\n"
                                                 "exception: Access violation",
                                             0),
              0u)
        << text.View();
    levelName = savedLevel;
    playerId = 1;
    ClearCrashReportValues();
}
