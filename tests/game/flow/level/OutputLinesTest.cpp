// What a running game writes: the bare lines of standard output that are
// no log lines (the level music fading before its boss, a level completed),
// and the log's lines of a slot that holds no save and of files the reader
// cannot find.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/image/ColorReplacer.h"
#include "engine/image/Sprite.h"
#include "engine/io/BasePath.h"
#include "engine/text/CustomFont.h"
#include "game/flow/SaveSlot.h"
#include "game/world/GameWideState.h"
#include "tests/game/actors/heroes/HeroFixture.h"
#include "tests/game/flow/level/LevelFixture.h"
#include "tests/support/LogLines.h"
#include "tests/support/TestFiles.h"

using namespace tarn::test;

namespace {
using OutputLines = LevelTest;
}  // namespace

TEST_F(OutputLines, WhatGoesToStandardOutputAndWhatToTheLog) {
    WriteLevel("");
    GameLevel* level = OpenLevel();
    WriteText("saves/1.sv", "dead");
    TestBoss boss;
    struct Case {
        const char* what;
        std::function<void()> action;
        // Written in this order; a log line also goes to standard output.
        std::vector<std::string> lines;
        bool logged;
    };
    const Case cases[] = {
        {"the main boss wakes and the level music fades out",
         [&] {
             ASSERT_TRUE(level->bgm->Play(true));
             boss.health = 20;
             boss.masterBehaviorId = 1;
             GameWide().mainBoss = &boss;
             for (int i = 0; i < 20 && !level->bgmFaded; ++i)
                 level->UpdateBossFight(1.0f);
             GameWide().mainBoss = nullptr;
         },
         {"fade"},
         false},
        {"a slot that holds no save", [] { EXPECT_FALSE(SaveSlot::Load(1)); }, {"Invalid save"}, true},
        {"a picture to recolour that is not there",
         [] { EXPECT_EQ(Sprite::Preload("none.png", ColorReplacer(), kTextureNearest), nullptr); },
         {"Cannost locate " + GetBasePath("none.png")},
         true},
        {"a glyph table that is not there", [] { EXPECT_FALSE(CustomFont("none.kelpt").loaded); },
         {"Cannost locate " + GetBasePath("none.kelpt"), "[CustomFont::CustomFont] Cannot load [none.kelpt]"},
         true},
        // Last: the level ends.
        {"the level completes",
         [&] {
             level->CompleteLevel(false);
             Frame(0.1f);
             EXPECT_TRUE(level->finished);
         },
         {"aaa: lvl.xml"},
         false},
    };
    LogLines log;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        log.Take();
        const std::string out = CapturedStdout(c.action);
        const std::vector<std::string> logged = log.Take();
        std::string written;
        for (const std::string& line : c.lines)
            written += line + "\n";
        EXPECT_NE(out.find(written), std::string::npos) << out;
        if (c.logged) {
            EXPECT_EQ(logged, c.lines);
            continue;
        }
        for (const std::string& line : logged)
            EXPECT_EQ(line.find(c.lines.front()), std::string::npos) << line;
    }
    ASSERT_TRUE(StepUntilClosed(level));
}
