// Registered defaults of optional trailing parameters.
#include <gtest/gtest.h>

#include "engine/render/TextureLoadMethod.h"
#include "tests/script/binding/BindingFixtures.h"

using namespace tarn::test;

// Values given after the lambda become defaults for its last parameters, used when a call supplies
// fewer values.
TEST(Defaults, TakenWhenTheArgumentIsMissing) {
    ScriptHarness lua;
    CreateGlobalTable("t");
    RegisterTableFunction("t", "timer", [](float t) { return t; }, 30.0f);
    // flagged(1) takes the default add = true, giving 1 + 100 = 101. An explicit false gives 1.
    RegisterTableFunction("t", "flagged", [](int v, bool add) { return add ? v + 100 : v; }, true);
    // The two defaults cover flag and extra: boss(1, 2, 'wolf') prints flag as 0 and extra as
    // empty brackets.
    RegisterTableFunction(
        "t", "boss", [](int a, int b, std::string name, bool flag, std::string extra) {
            return Format("%d,%d,%s,%d,[%s]", a, b, name, flag ? 1 : 0, extra);
        },
        false, std::string());
    RegisterTableFunction(
        "t", "follow", [](bool a, bool b, GenericPoint<float> p) { return Format("%d,%d,%g,%g", a, b, p.x, p.y); },
        false, GenericPoint<float>(0, 0));
    LogCapture log;
    EXPECT_EQ(lua.Number("t.timer()"), 30);
    EXPECT_EQ(lua.Number("t.timer(2)"), 2);
    EXPECT_EQ(lua.Number("t.flagged(1)"), 101);
    EXPECT_EQ(lua.Number("t.flagged(1, false)"), 1);
    EXPECT_EQ(lua.Text("t.boss(1, 2, 'wolf')"), "1,2,wolf,0,[]");
    EXPECT_EQ(lua.Text("t.boss(1, 2, 'wolf', true, 'x')"), "1,2,wolf,1,[x]");
    // With a colon the table counts among the arguments: it is read as the
    // first flag and the given flag as the second.
    EXPECT_EQ(lua.Text("t:follow(false)"), "1,0,0,0");
    // Defaults of the parameter's own type log nothing.
    EXPECT_EQ(log.Take(), "");
}

// A default of another type is converted with a warning, or formatted as text without one. A type
// that cannot be converted is logged as mismatched and replaced.
TEST(Defaults, OfAnotherTypeAreConvertedOrReplaced) {
    ScriptHarness lua;
    CreateGlobalTable("t");
    // 2.75f becomes the int 2, with a possible-loss warning.
    RegisterTableFunction("t", "lossy", [](int v) { return v; }, 2.75f);
    RegisterTableFunction("t", "asText", [](std::string s) { return s; }, GenericPoint<float>(1, 2));
    RegisterTableFunction("t", "rectText", [](std::string s) { return s; }, GenericRect<float>(1, 2, 3, 4));
    RegisterTableFunction("t", "cText", [](std::string s) { return s; }, "sprite.png");
    // An int default cannot become a string: the mismatch is logged and s arrives empty, so the
    // result is "[]".
    RegisterTableFunction("t", "mismatch", [](std::string s) { return "[" + s + "]"; }, 5);
    RegisterTableFunction("t", "method", [](TextureLoadMethod m) { return static_cast<int>(m); }, kTextureLinear);
    struct Case {
        const char* call;
        const char* result;
        const char* line;
    };
    const Case cases[] = {
        {"t.lossy()", "2", "[Warning] Converting arguments might lose precision or data: float and int"},
        {"t.asText()", "{x = 1.000000, y = 2.000000}", ""},
        {"t.rectText()", "{x = 1.000000, y = 2.000000, w = 3.000000, h = 4.000000}", ""},
        {"t.cText()", "sprite.png", "[Warning] Converting arguments might lose precision or data: char const* and class std::string"},
        {"t.mismatch()", "[]", "Mismatched types: Expected [class std::string] got [int]"},
        {"t.method()", "2",
         "[Warning] Converting arguments might lose precision or data: enum TextureLoadMethodEnum and class TextureLoadMethod"},
    };
    for (const Case& c : cases) {
        LogCapture log;
        // tostring turns each result into text, so number and string results compare the same way.
        EXPECT_EQ(lua.Text("tostring(" + std::string(c.call) + ")"), c.result) << c.call;
        const std::string text = log.Take();
        if (*c.line) {
            EXPECT_NE(text.find(std::string(c.line) + "\n"), std::string::npos) << c.call << "\n" << text;
        } else {
            // Without an expected line, the capture must be entirely empty.
            EXPECT_EQ(text, "") << c.call;
        }
    }
}
