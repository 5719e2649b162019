// The locale texts: by key, and the key itself where no text is registered.
#include <gtest/gtest.h>

#include "game/flow/Locale.h"

TEST(Locale, TextsByKeyAndTheKeyWithoutOne) {
    EXPECT_EQ(GetLocaleText("options-quit"), "options-quit");
    RegisterLocale("options-quit", "Quit");
    RegisterLocale("title-play", "Play");
    EXPECT_EQ(GetLocaleText("options-quit"), "Quit");
    RegisterLocale("options-quit", "Leave");
    EXPECT_EQ(GetLocaleText("options-quit"), "Leave");
    ClearLocale();
    EXPECT_EQ(GetLocaleText("options-quit"), "options-quit");
    EXPECT_EQ(GetLocaleText("title-play"), "title-play");
}
