// What each result type gives Lua, and what functions without a result give.
#include <gtest/gtest.h>

#include "tests/script/binding/BindingFixtures.h"

using namespace tarn::test;

// shown appends '#' and the count of values the function gave, so each case checks both the value
// and that exactly one was pushed.
TEST(Returner, EachTypePushesOneValue) {
    ScriptHarness lua;
    CreateGlobalTable("t");
    RegisterTableFunction("t", "int", [] { return -5; });
    RegisterTableFunction("t", "uint", [] { return 4294967295u; });
    // 2^40 = 1099511627776 is held exactly by a Lua number.
    RegisterTableFunction("t", "ref", [] { return int64_t(1) << 40; });
    RegisterTableFunction("t", "float", [] { return 0.5f; });
    RegisterTableFunction("t", "flag", [] { return true; });
    RegisterTableFunction("t", "text", [] { return std::string("a\0b", 3); });
    RegisterTableFunction("t", "point", [] { return GenericPoint<float>(1, 2); });
    RegisterTableFunction("t", "rect", [] { return GenericRect<float>(1, 2, 3, 4); });
    RegisterTableFunction("t", "point3", [] { return GenericPoint3<float>(1, 2, 3); });
    RegisterTableFunction("t", "color", [] { return SDL_Color{1, 2, 3, 255}; });
    RegisterTableFunction("t", "points", [] {
        return std::vector<GenericPoint3<float>>{GenericPoint3<float>(1, 2, 3), GenericPoint3<float>(4, 5, 6)};
    });
    RegisterTableFunction("t", "ipoint", [] { return GenericPoint<int>(1, 2); });

    // Tables are shown as sorted key=value pairs, so the order pairs walks in does not matter;
    // nested tables show as "table".
    lua.Run(R"(
        local function show(v)
          if type(v) ~= 'table' then return type(v) .. ':' .. tostring(v) end
          local keys = {}
          for k, x in pairs(v) do keys[#keys + 1] = tostring(k) .. '=' .. (type(x) == 'table' and 'table' or tostring(x)) end
          table.sort(keys)
          return table.concat(keys, ' ')
        end
        function shown(f) return show(f()) .. '#' .. select('#', f()) end
    )");
    struct Case {
        const char* function;
        const char* shown;
    };
    const Case cases[] = {
        {"t.int", "number:-5#1"},
        {"t.uint", "number:4294967295#1"},
        {"t.ref", "number:1099511627776#1"},
        {"t.float", "number:0.5#1"},
        {"t.flag", "boolean:true#1"},
        {"t.text", "string:a#1"},
        {"t.point", "x=1 y=2#1"},
        {"t.rect", "h=4 w=3 x=1 y=2#1"},
        {"t.point3", "x=1 y=2 z=3#1"},
        {"t.color", "a=255 b=3 g=2 r=1#1"},
        {"t.points", "1=table 2=table#1"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(lua.Text(std::string("shown(") + c.function + ")"), c.shown) << c.function;
    // The vector's elements are full tables: the second one's z is 6.
    EXPECT_EQ(lua.Number("t.points()[2].z"), 6);

    LogCapture log;
    // GenericPoint<int> has no returner: nil is pushed, still one value, with a log line and a
    // position line.
    EXPECT_EQ(lua.Text("shown(t.ipoint)"), "nil:nil#1");
    const std::string text = log.Take();
    EXPECT_NE(text.find("[GenericLuaReturner::Ret] [GenericLuaReturner]Undefined type called class GenericPoint<int>.\n"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("At "), std::string::npos) << text;
}

TEST(Returner, FunctionsWithoutResultGiveTheirOwnValueOrNil) {
    ScriptHarness lua;
    RegisterWidget();
    CreateGlobalTable("t");
    RegisterTableFunction("t", "nothing", [](int) {});
    RegisterTableFunction("t", "pushesOwn", [] { lua_pushstring(SharedLuaState(), "own value"); });
    LambdaRegister("globalNothing", [] {});
    lua.Run("w = Widget()");
    // A function without a result still gives exactly one value, nil.
    EXPECT_EQ(lua.Text("select('#', t.nothing(1)) .. tostring(t.nothing(1))"), "1nil");
    // The colon call passes t as the int argument; the answer is still nil.
    EXPECT_EQ(lua.Text("tostring(t:nothing(1))"), "nil");
    // A function that pushed a value itself gives that value as its result.
    EXPECT_EQ(lua.Text("t.pushesOwn()"), "own value");
    EXPECT_EQ(lua.Text("tostring(globalNothing())"), "nil");
    // A bound method without a result behaves like a table function: one nil.
    EXPECT_EQ(lua.Text("select('#', w:Set(3)) .. tostring(w:Set(3))"), "1nil");
}
