/*
 * Tests the in-place string takers. Each one returns a leading piece of the text and cuts that
 * piece, and any separator after it, from the string passed by reference. TakeUntil leaves the
 * text alone when its token is absent, while TakeUntilChar empties it. TakeIntFromString saturates
 * at the int32 limits.
 */
#include <gtest/gtest.h>

#include <climits>

#include "engine/util/StringUtil.h"

TEST(StringUtil, TakeUntilAndTakeUntilChar) {
    std::string text = "key=value";
    EXPECT_EQ(TakeUntil("=", text), "key");
    EXPECT_EQ(text, "value");
    text = "no token";
    EXPECT_EQ(TakeUntil("-->", text), "no token");
    EXPECT_EQ(text, "no token");  // unchanged
    text = "a,b";
    EXPECT_EQ(TakeUntilChar(text, ','), "a");
    EXPECT_EQ(text, "b");
    EXPECT_EQ(TakeUntilChar(text, ','), "b");
    EXPECT_EQ(text, "");  // emptied
}

TEST(StringUtil, WordsSpacesAndFirstChar) {
    std::string text = "level1 rest";
    // TakeWord stops at the digit and leaves it in the text.
    EXPECT_EQ(TakeWord(text), "level");
    EXPECT_EQ(text, "1 rest");
    text = " a b\tc ";
    // Only spaces are removed and counted: four spaces go and the tab stays.
    EXPECT_EQ(RemoveSpaces(text), 4u);
    EXPECT_EQ(text, "ab\tc");
    text = "xy";
    EXPECT_EQ(DropFirstChar(text), 'y');
    EXPECT_EQ(DropFirstChar(text), '\0');
    EXPECT_EQ(text, "");
}

// With skip, the reader passes leading non-digits and takes a minus sign. A number that ends the
// text leaves the text unchanged, as with 42. Without skip, a leading minus is dropped and yields
// 0.
TEST(StringUtil, TakeIntFromStringTable) {
    struct Case {
        std::string text;
        bool skip;
        int32_t value;
        std::string left;
    };
    const Case cases[] = {
        {"x-12;y", true, -12, "y"},
        {"42", true, 42, "42"},      // at the end: the text stays
        {"7a8", false, 7, "8"},
        {"-3", false, 0, "3"},       // no skip: no sign either
        {"abc", true, 0, "abc"},
        {"", false, 0, ""},
        {"99999999999,", false, INT32_MAX, ""},
        {"-99999999999,", true, INT32_MIN, ""},
    };
    for (const Case& c : cases) {
        std::string text = c.text;
        EXPECT_EQ(TakeIntFromString(text, c.skip), c.value) << c.text;
        EXPECT_EQ(text, c.left) << c.text;
    }
}
