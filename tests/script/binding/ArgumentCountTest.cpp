// The argument-count warnings of every wrapper kind: logged, never enforced.
#include <gtest/gtest.h>

#include "tests/script/binding/BindingFixtures.h"

using namespace tarn::test;

// Every call here must run to its end (TryRun answers ""), so a warning only reports a bad count
// and never stops the call. Each case checks that exactly one line, or none, mentions the count.
TEST(ArgumentCount, WarningsPerWrapperKind) {
    ScriptHarness lua;
    RegisterWidget();
    // A global function through LambdaRegister: its warnings carry the "[6]" tag and count every
    // value given.
    LambdaRegister("g1", [](int v) { return v; });
    CreateGlobalTable("t");
    // A table function without registered defaults: extra values up to two pass without a warning.
    RegisterTableFunction("t", "value", [](int v) { return v; });
    RegisterTableFunction("t", "void1", [](int) {});
    // The trailing true is a registered default for the bool, so opt has one optional parameter.
    // opt5 below has defaults for its last two, which its warning prints as "and opt 2".
    RegisterTableFunction("t", "opt", [](int v, bool) { return v; }, true);
    RegisterTableFunction("t", "opt5", [](int, int, std::string, bool, std::string) { return 0; }, false, std::string());
    RegisterTableFunction("t", "none", [] { return 1; });
    RegisterTableFunction("t", "vopt", [](int, bool) {}, true);
    RegisterTableFunction("t", "vopt5", [](int, int, std::string, bool, std::string) {}, false, std::string());
    // The engine's kind of table function: the cases below hold it to an exact count, with no
    // surplus allowed.
    RegisterEngineTableFunction("t", "evalue", [](int v) { return v; });
    RegisterEngineTableFunction("t", "evoid", [](int) {});
    // RegisterWidget's default policy reads missing values as nil rather than ending the call, so
    // every Widget case below completes.
    lua.Run("w = Widget()");

    struct Case {
        const char* call;
        const char* warning;  // "" for none
    };
    // Worked numbers: t.value(1, 2, 3, 4) gives four values and prints "got 2" (four less the two
    // allowed). t:value(1) passes the table and 1, two values, so it stays silent. t:evalue(1)
    // counts the table too and prints "got 2".
    const Case cases[] = {
        {"g1(1)", ""},
        {"g1()", "[LambdaRegister] [LUA][6]Too few arguments on function g1. Expected 1 got 0"},
        {"g1(1, 2)", "[LambdaRegister] [LUA][6]Too much arguments on function g1. Expected 1 got 2"},
        {"t.value(1)", ""},
        {"t.value()", "[LambdaClassRegister::<lambda_1>::operator ] [LUA][4]Too few arguments on function value. Expected 1 got 0"},
        // The game's table functions without optional parameters let two
        // surplus values pass and print the count less those two.
        {"t.value(1, 2)", ""},
        {"t:value(1)", ""},
        {"t.value(1, 2, 3)", ""},
        {"t.value(1, 2, 3, 4)", "[LambdaClassRegister::<lambda_1>::operator ] [LUA][4]Too much arguments on function value. Expected 1 got 2"},
        {"t.void1()", "[LUA][5]Too few arguments on function void1. Expected 1 got 0"},
        {"t:void1(1, 2)", ""},
        {"t.void1(1, 2, 3, 4)", "[LUA][5]Too much arguments on function void1. Expected 1 got 2"},
        {"t.none(1, 2)", ""},
        {"t.none(1, 2, 3)", "[LUA][4]Too much arguments on function none. Expected 0 got 1"},
        {"t.opt(1)", ""},
        {"t.opt()", ""},
        {"t.opt(1, true, 3)", "[LUA][4.1]Too much arguments on function opt. Expected 2 got 3"},
        {"t.opt5(1, 2, 'x')", ""},
        {"t.opt5(1, 2)", "[LUA][4.1]Too few arguments on function opt5. Expected 5 got 2 and opt 2"},
        // Without a result, with optional parameters: the "[LUA][5]" texts.
        {"t.vopt()", ""},
        {"t.vopt(1, true, 3)", "[LambdaClassRegister::<lambda_1>::operator ] [LUA][5]Too much arguments on function vopt. Expected 2 got 3"},
        {"t.vopt5(1, 2, 'x')", ""},
        {"t.vopt5(1, 2)", "[LambdaClassRegister::<lambda_1>::operator ] [LUA][5]Too few arguments on function vopt5. Expected 5 got 2"},
        {"t.vopt5(1)", "[LUA][5]Too few arguments on function vopt5. Expected 5 got 2"},
        // The engine's table functions count every surplus value.
        {"t.evalue(1, 2)", "[LambdaClassRegister::<lambda_1>::operator ] [LUA][4]Too much arguments on function evalue. Expected 1 got 2"},
        {"t:evalue(1)", "[LUA][4]Too much arguments on function evalue. Expected 1 got 2"},
        {"t.evoid(1, 2)", "[LUA][5]Too much arguments on function evoid. Expected 1 got 2"},
        {"t.evoid()", "[LUA][5]Too few arguments on function evoid. Expected 1 got 0"},
        {"w:Get()", ""},
        {"w:Get(1)",
         "[tarn::test::Widget>::LambdaRegisterStackOpt::<lambda_1>::operator ] [LUA][2]Too much arguments on function "
         "Get. Expected 0 got 1 and of those only 0 are optional"},
        {"w:Is()", "[LUA][2]Too few arguments on function Is. Expected 1 got 0"},
        {"w:Is(1, 2, 3)", "[LUA][2]Too much arguments on function Is. Expected 1 got 3 and of those only 0 are optional"},
        {"w:Set()", "[LUA][1.1]Too few arguments on function Set. Expected 1 got 0 and opt 0"},
        {"w:Set(1, 2)",
         "[tarn::test::Widget,int>::LambdaRegisterStackOpt::<lambda_1>::operator ] [LUA][1.1]Too much arguments on "
         "function Set. Expected 1 got 2"},
        {"w:SetX(5)", ""},
        {"w:SetX(5, true)", ""},
        {"w:SetX()", "[LUA][1.1]Too few arguments on function SetX. Expected 2 got 1 and opt 1"},
        {"w:SetX(1, false, 2)", "[LUA][1.1]Too much arguments on function SetX. Expected 2 got 3"},
    };
    for (const Case& c : cases) {
        // A fresh capture for each case keeps one call's log lines out of the next case's checks.
        LogCapture log;
        EXPECT_EQ(TryRun(lua.L(), c.call), "") << c.call;
        const std::string text = log.Take();
        if (*c.warning) {
            // Searching for the text plus "\n" requires the whole line to match, not just a prefix
            // of a longer line.
            EXPECT_NE(text.find(std::string(c.warning) + "\n"), std::string::npos) << c.call << "\n" << text;
            // Exactly one count line: a wrapper nested inside another must not warn a second time
            // for the same call.
            EXPECT_EQ(CountOf(text, "arguments on function"), 1u) << c.call << "\n" << text;
        } else {
            // With no expected warning, no count line may appear at all.
            EXPECT_EQ(text.find("arguments on function"), std::string::npos) << c.call << "\n" << text;
        }
    }
}

TEST(ArgumentCount, CallsGoOnWithWhatTheReadersGive) {
    ScriptHarness lua;
    RegisterWidget();
    CreateGlobalTable("t");
    // a * 10 + b shows which values were read: t.pair(1, 2, 3) gives 23, so a took 2 and b took 3.
    RegisterTableFunction("t", "pair", [](int a, int b) { return a * 10 + b; });
    lua.Run("w = Widget()");
    LogCapture log;
    // Surplus values: the last ones count.
    EXPECT_EQ(lua.Number("t.pair(1, 2, 3)"), 23);
    // The colon passes the table first, then 4 and 5. The last two values count, giving 4 * 10 + 5
    // = 45.
    EXPECT_EQ(lua.Number("t:pair(4, 5)"), 45);
    // Is reads the last value, 7, which equals the fresh widget's value, so the expression gives
    // 1.
    EXPECT_EQ(lua.Number("w:Is(1, 2, 7) and 1 or 0"), 1);
    lua.Run("w:Set(1, 9)");
    EXPECT_EQ(lua.Number("w:Get()"), 9);
    // Too few values fill the last parameters; the leading ones read as nil
    // (named by their own position), never below the call's arguments: the
    // object table is not an argument.
    EXPECT_EQ(lua.Number("t.pair(4)"), 4);
    // Sum with no values reads both parameters as nil, which give 0, so 0 * 10 + 0 = 0. The object
    // sits at position 1, and the parameters map to positions 2 and 3.
    EXPECT_EQ(lua.Number("w:Sum()"), 0);
    const std::string text = log.Take();
    EXPECT_NE(text.find("[LuaBase][Warning]Argument 1 is nil on pair\n"), std::string::npos) << text;
    // The position-3 line must come first and the position-2 line after it: Sum's parameters are
    // read from the last one back.
    const size_t last = text.find("[LuaBase][Warning]Argument 3 is nil on Sum\n");
    ASSERT_NE(last, std::string::npos) << text;
    EXPECT_NE(text.find("[LuaBase][Warning]Argument 2 is nil on Sum\n", last), std::string::npos) << text;
    // Position 1 holds the object, so no nil warning may name it.
    EXPECT_EQ(text.find("Argument 1 is nil on Sum"), std::string::npos) << text;
}

// The methods of the game's objects end a call that lacks a required
// argument, after the warning, without calling the member; surplus values
// and left-out optional ones are as for every method.
TEST(ArgumentCount, AGameMethodMissingARequiredArgumentEndsTheCall) {
    ScriptHarness lua;
    // The same Widget methods under the name Piece, but with the policy that ends a call missing a
    // required argument.
    RegisterWidget<tarn::script::MissingArguments::EndCall>("Piece");
    // SetX(4) leaves out the optional add (default false), so x becomes 4. The checks after the
    // cases find it unchanged.
    lua.Run("p = Piece(); p:SetX(4)");

    struct Case {
        const char* call;
        const char* warning;
        const char* error;
    };
    // The warning counts parameters, optional ones included, while the error counts only required
    // ones. SetX() warns "Expected 2" but fails with "Needs 1 got 0".
    const Case cases[] = {
        {"p:Set()", "[LUA][1.1]Too few arguments on function Set. Expected 1 got 0 and opt 0",
         "[LUA]Too few arguments on function Set. Needs 1 got 0"},
        {"p:Is()", "[LUA][2]Too few arguments on function Is. Expected 1 got 0",
         "[LUA]Too few arguments on function Is. Needs 1 got 0"},
        {"p:SetX()", "[LUA][1.1]Too few arguments on function SetX. Expected 2 got 1 and opt 1",
         "[LUA]Too few arguments on function SetX. Needs 1 got 0"},
        {"p:Sum(1)", "[LUA][2]Too few arguments on function Sum. Expected 2 got 1",
         "[LUA]Too few arguments on function Sum. Needs 2 got 1"},
        // Without an object behind the table the missing value still decides.
        {"Piece.Set({})", "[LUA][1.1]Too few arguments on function Set. Expected 1 got 0 and opt 0",
         "[LUA]Too few arguments on function Set. Needs 1 got 0"},
    };
    for (const Case& c : cases) {
        LogCapture log;
        // The error text must appear in the call's failure, so the call raised rather than
        // returning a default.
        EXPECT_NE(TryRun(lua.L(), c.call).find(c.error), std::string::npos) << c.call;
        const std::string text = log.Take();
        EXPECT_NE(text.find(std::string(c.warning) + "\n"), std::string::npos) << c.call << "\n" << text;
        // No "is nil on" line: the call ended before any missing argument was read as nil.
        EXPECT_EQ(text.find("is nil on"), std::string::npos) << c.call << "\n" << text;
    }
    // Nothing was called: the values are as they were.
    EXPECT_EQ(lua.Number("p:Get()"), 7);
    EXPECT_EQ(lua.Number("p:GetX()"), 4);
    // A left-out optional value and surplus ones go on as before.
    LogCapture log;
    // SetX(2) uses the default add = false, so x becomes 2. Set(1, 9) takes its last value, 9.
    lua.Run("p:SetX(2); p:Set(1, 9)");
    EXPECT_EQ(lua.Number("p:GetX()"), 2);
    EXPECT_EQ(lua.Number("p:Get()"), 9);
    // Sum takes its last two values, 1 and 2: 1 * 10 + 2 = 12.
    EXPECT_EQ(lua.Number("p:Sum(5, 1, 2)"), 12);
    // Destroying p and dropping its table ends the object before the harness shuts down.
    lua.Run("p:destroy(); p = nil");
}
