// Argument readers: values of the expected kind, nil, other kinds and
// partial tables, with their warnings.
#include <gtest/gtest.h>

#include <limits>

#include "engine/text/Text.h"
#include "tests/script/binding/BindingFixtures.h"

using namespace tarn::test;

namespace {

// Registers t.<name>(value) that keeps what the reader gave and answers it
// in a printable form.
template <typename T, typename Show>
void Probe(const char* name, Show show) {
    // The binding turns argument 1 into T before the lambda runs; show turns that value into the
    // text the case compares against.
    RegisterTableFunction("t", name, [show](T value) { return show(value); });
}

// One probe call with the text it must answer and the log line it must leave.
struct Case {
    const char* call;      // an expression calling a probe
    const char* result;    // what the probe answers, as text
    const char* warning;   // a line the log must hold ("" for none)
    bool positionLine;     // whether "At ... line" comes first
};

// %g prints whole numbers without a fraction, so 1 and 2 show as "1,2" and 2.5 as "2.5".
std::string Point(float x, float y) {
    return Format("%g,%g", x, y);
}

}  // namespace

TEST(Reader, TableOfValuesAndWarnings) {
    ScriptHarness lua;
    CreateGlobalTable("t");
    Probe<int32_t>("int", [](int32_t v) { return std::to_string(v); });
    Probe<uint32_t>("uint", [](uint32_t v) { return std::to_string(v); });
    Probe<float>("float", [](float v) { return Format("%g", v); });
    Probe<std::string>("text", [](const std::string& v) { return "[" + v + "]"; });
    Probe<bool>("flag", [](bool v) { return std::string(v ? "true" : "false"); });
    Probe<SDL_RendererFlip>("flip", [](SDL_RendererFlip v) { return std::to_string(static_cast<int>(v)); });
    Probe<GenericPoint<float>>("point", [](GenericPoint<float> p) { return Point(p.x, p.y); });
    Probe<GenericPoint<int>>("ipoint", [](GenericPoint<int> p) { return Format("%d,%d", p.x, p.y); });
    Probe<GenericPoint3<float>>("point3", [](GenericPoint3<float> p) { return Format("%g,%g,%g", p.x, p.y, p.z); });
    Probe<GenericRect<float>>("rect", [](GenericRect<float> r) { return Format("%g,%g,%g,%g", r.x, r.y, r.w, r.h); });
    Probe<SDL_Color>("color", [](SDL_Color c) { return Format("%d,%d,%d,%d", c.r, c.g, c.b, c.a); });
    Probe<std::vector<int32_t>>("ints", [](const std::vector<int32_t>& v) {
        std::string out;
        for (int32_t i : v)
            out += std::to_string(i) + ";";
        return out;
    });
    Probe<long>("long", [](long v) { return std::to_string(v); });
    Probe<uint8_t>("byte", [](uint8_t v) { return std::to_string(v); });
    Probe<TextStyle>("style", [](TextStyle v) { return std::to_string(static_cast<int>(v)); });
    Probe<TextureLoadMethod>("method", [](TextureLoadMethod v) { return std::to_string(static_cast<int>(v)); });

    // Worked values: 1e12 clamps to 2147483647; uint of -1 gives 4294967295; 4294967296 + 5 wraps
    // to 5; byte 300 gives 300 - 256 = 44, as does color r = 300; flip 7 keeps bits 1 and 2, 7 & 3
    // = 3. Nil gives a per-type value: int 0, uint 4294967295, float -1, byte 255, color alpha
    // 255, method 1.
    const Case cases[] = {
        {"t.int(2.9)", "2", "", false},
        {"t.int(-2.9)", "-2", "", false},
        {"t.int('7')", "7", "", false},
        {"t.int('x')", "0", "", false},
        {"t.int({})", "0", "", false},
        {"t.int(nil)", "0", "[LuaBase][Warning]Argument 1 is nil on int", true},
        {"t.int(0/0)", "0", "", false},
        {"t.int(1e12)", "2147483647", "", false},
        {"t.int(-1e12)", "-2147483648", "", false},
        {"t.uint(-1)", "4294967295", "", false},
        {"t.uint(4294967296 + 5)", "5", "", false},
        {"t.uint(1e30)", "4294967295", "", false},
        {"t.uint(0/0)", "0", "", false},
        {"t.uint()", "4294967295", "[LuaBase][Warning]Argument 1 is nil on uint", true},
        {"t.float(2.5)", "2.5", "", false},
        {"t.float('x')", "0", "", false},
        {"t.float(nil)", "-1", "[LuaBase][Warning]Argument 1 is nil on float", true},
        {"t.text('abc')", "[abc]", "", false},
        {"t.text(5)", "[5]", "", false},
        {"t.text(nil)", "[nil]", "[LuaBase][Warning]Argument 1 is nil on text", true},
        {"t.text({})", "[]", "", false},
        {"t.text(true)", "[]", "", false},
        {"t.flag(0)", "true", "", false},
        {"t.flag(false)", "false", "", false},
        {"t.flag(nil)", "false", "[LuaBase][Warning]Argument 1 is nil on flag", false},
        {"t.flip(1)", "1", "", false},
        {"t.flip(7)", "3", "", false},  // only the two flip bits count
        {"t.flip(2^31)", "3", "", false},
        {"t.flip()", "0", "[LuaBase][Warning]Argument 1 is nil on flip", true},
        {"t.point({x = 1, y = 2, z = 9})", "1,2", "", false},
        {"t.point({y = 2})", "0,2", "", false},
        {"t.point({x = 'a', y = '3'})", "0,3", "", false},
        {"t.point({1, 2})", "0,0", "", false},
        {"t.point(5)", "0,0", "[LuaBase][Warning][Point]Argument 1 is not a table", true},
        {"t.point(nil)", "0,0", "[LuaBase][Warning]Argument 1 is nil on point", true},
        {"t.ipoint({x = 2.9, y = -3.5})", "2,-3", "", false},
        {"t.ipoint('s')", "0,0", "[LuaBase][Warning]Argument 1 is not a table", false},
        {"t.point3({z = 3})", "0,0,3", "", false},
        {"t.point3(true)", "0,0,0", "[LuaBase][Warning][Point]Argument 1 is not a table", true},
        {"t.rect({x = 1, w = 3})", "1,0,3,0", "", false},
        {"t.rect(7)", "0,0,0,0", "[LuaBase][Warning]Argument 1 is nil on rect", false},
        {"t.color({r = 300})", "44,0,0,255", "", false},
        {"t.color({r = 1, g = 2, b = 3, a = 4})", "1,2,3,4", "", false},
        {"t.color(nil)", "0,0,0,255", "[LuaBase][Warning]Argument 1 is nil on color", true},
        {"t.color('x')", "0,0,0,255", "[LuaBase][Warning][SDL_Color]Argument 1 is not a table", true},
        {"t.ints({3, 'x', 7})", "3;0;7;", "", false},
        {"t.ints(5)", "", "[LuaBase][Warning] Expected a table of [int] Argument 1 is not a table", false},
        {"t.ints(nil)", "", "[LuaBase][Warning]Argument 1 is nil on ints", false},
        {"t.long(12)", "12", "[LuaBase][Warning][long->long]Undefined type. Returning as number.", true},
        {"t.byte(300)", "44", "", false},
        {"t.byte(-1)", "255", "", false},
        {"t.byte(2.9)", "2", "", false},
        {"t.byte(nil)", "255", "[LuaBase][Warning]Argument 1 is nil on byte", true},
        {"t.style(2.7)", "2", "[LuaBase][Warning][style->enum TextStyle]Undefined type. Returning as number.", true},
        {"t.style(nil)", "0", "[LuaBase][Warning]Argument 1 is nil on style", false},
        {"t.style({})", "0", "[LuaBase][Warning] __self is not in the table", false},
        {"t.method(2)", "2", "[LuaBase][Warning][method->class TextureLoadMethod]Undefined type. Returning as number.",
         true},
        {"t.method(nil)", "1", "[LuaBase][Warning]Argument 1 is nil on method", false},
    };
    // Each case gets its own capture, so one case's warnings cannot satisfy or spoil another's.
    for (const Case& c : cases) {
        LogCapture log;
        EXPECT_EQ(lua.Text(c.call), c.result) << c.call;
        const std::string text = log.Take();
        // An empty warning means the case must log nothing at all.
        if (*c.warning) {
            // The trailing newline makes the match a whole line ending, not the prefix of a longer
            // message.
            const size_t at = text.find(std::string(c.warning) + "\n");
            EXPECT_NE(at, std::string::npos) << c.call << "\n" << text;
            // rfind from the warning's position finds a position line only if it comes before the
            // warning; lua.Text runs the call as a "return" chunk, hence "At return ".
            const bool positioned = text.rfind("At return ", at) != std::string::npos;
            EXPECT_EQ(positioned, c.positionLine) << c.call << "\n" << text;
        } else {
            EXPECT_EQ(text, "") << c.call;
        }
    }
}

// The number in a nil warning is the stack slot read at that moment, not the parameter's position.
TEST(Reader, NilWarningCountsTheStackAtItsSlot) {
    ScriptHarness lua;
    CreateGlobalTable("t");
    RegisterTableFunction("t", "three", [](float, float, float) {});
    LogCapture log;
    // The two values fill the last two parameters: the third reads the nil
    // given, the first has no value at all.
    lua.Run("t.three(1, nil)");
    const std::string text = log.Take();
    // Two values on the stack: the third parameter reads the nil in slot 2 and warns first.
    const size_t third = text.find("[LuaBase][Warning]Argument 2 is nil on three\n");
    ASSERT_NE(third, std::string::npos) << text;
    // Searched only after the first warning, so the order of the two lines is checked too.
    EXPECT_NE(text.find("[LuaBase][Warning]Argument 1 is nil on three\n", third), std::string::npos) << text;
}

// Walking a table must not change its keys: in Lua, turning a number key into a string during
// lua_next breaks the rest of the walk.
TEST(Reader, TableReadersLeaveTheWalkedTableIntact) {
    // Number keys stay numbers: a later walk of the same table still works.
    ScriptHarness lua;
    CreateGlobalTable("t");
    RegisterTableFunction("t", "point", [](GenericPoint<float> p) { return p.x; });
    RegisterTableFunction("t", "ints", [](std::vector<int32_t> v) { return static_cast<int>(v.size()); });
    lua.Run("mixed = {10, 20, x = 1, [3.5] = 4}");
    // The point reader takes only the named key x, which is 1, and ignores the others.
    EXPECT_EQ(lua.Number("t.point(mixed)"), 1);
    // All four entries are walked: 1, 2, the x entry and the 3.5 entry.
    EXPECT_EQ(lua.Number("t.ints(mixed)"), 4);
    // The first key is still a number after both readers ran.
    EXPECT_EQ(lua.Text("type(next(mixed, nil))"), "number");
    // pairs still counts four entries, so the table kept every entry.
    EXPECT_EQ(lua.Number("(function() local n = 0 for k in pairs(mixed) do n = n + 1 end return n end)()"), 4);
}

TEST(Reader, ObjectsByValue) {
    ScriptHarness lua;
    RegisterWidget();
    RegisterClass<Gadget>("Gadget");
    CreateGlobalTable("t");
    // The widget is taken by value: the lambda reads a copy's value.
    RegisterTableFunction("t", "widget", [](Widget w) { return w.value; });
    lua.Run("w = Widget(); w:Set(42); g = Gadget()");
    struct ObjectCase {
        const char* call;
        int value;
        const char* warning;
    };
    // 7 is the value of a Widget not read from the argument; each failing case answers it and
    // names the reason in the log.
    const ObjectCase cases[] = {
        {"t.widget(w)", 42, ""},
        {"t.widget(g)", 7, "[LuaBase][Warning] Type base is not class tarn::test::Widget Instead is class tarn::test::Gadget."},
        {"t.widget({type = 'class tarn::test::Widget'})", 7, "[LuaBase][Warning] __self is not in the table"},
        {"t.widget({__self = 5})", 7, "No obj"},
        // Userdata that are no handles of ours hold no object, whatever
        // their size: nothing is read out of them.
        {"t.widget({__self = newproxy(), type = 'class tarn::test::Widget'})", 7,
         "[LuaBase][Warning] Type base is not class tarn::test::Widget Instead is class tarn::test::Widget."},
        {"t.widget({__self = io.stdout, type = 'class tarn::test::Widget'})", 7,
         "[LuaBase][Warning] Type base is not class tarn::test::Widget Instead is class tarn::test::Widget."},
        {"t.widget(nil)", 7, "[LuaBase][Warning]Argument 1 is nil on widget"},
        {"t.widget(3)", 7, "[LuaBase][Warning][widget->class tarn::test::Widget]Undefined type. Returning as number."},
    };
    // Widget::alive counts live Widgets; it must match again after the loop, so every copy made
    // for a call is gone afterwards.
    const int aliveBefore = Widget::alive;
    for (const ObjectCase& c : cases) {
        LogCapture log;
        EXPECT_EQ(lua.Number(c.call), c.value) << c.call;
        const std::string text = log.Take();
        if (*c.warning) {
            EXPECT_NE(text.find(std::string(c.warning) + "\n"), std::string::npos) << c.call << "\n" << text;
        } else {
            EXPECT_EQ(text, "") << c.call;
        }
    }
    EXPECT_EQ(Widget::alive, aliveBefore);
}

// Each Get reads the top slot and pops it, so three calls walk the stack from the top down.
TEST(Reader, GetReadsTheTopAndPopsIt) {
    ScriptHarness lua;
    lua_State* L = lua.L();
    lua_pushstring(L, "below");
    lua_pushnumber(L, 3.7);
    lua_pushnil(L);
    LogCapture log;
    // The nil sits in slot 3: float gives -1 and the warning names slot 3.
    EXPECT_EQ(LuaBase::Get<float>(L), -1.0f);
    EXPECT_NE(log.Take().find("[LuaBase][Warning]Argument 3 is nil on "), std::string::npos);
    // 3.7 read as int32_t truncates to 3.
    EXPECT_EQ(LuaBase::Get<int32_t>(L), 3);
    EXPECT_EQ(LuaBase::Get<std::string>(L), "below");
    // All three values were popped.
    EXPECT_EQ(lua_gettop(L), 0);
    // On an empty stack there is nothing to pop: nil, and the stack stays empty.
    LogCapture again;
    EXPECT_EQ(LuaBase::Get<bool>(L), false);
    // Discards the warning this read leaves.
    again.Take();
    EXPECT_EQ(lua_gettop(L), 0);
}
