// Hooks called through the dispatcher behave as the bootstrap function
// "CallFromField" would call them: extra arguments of any number, hooks
// found through class tables, the message for a state without a table, and
// a script's own CallFromField taking every call while it is there.
#include <gtest/gtest.h>

#include "script/runtime/LuaCaller.h"
#include "tests/script/ScriptHarness.h"

using tarn::test::CountOf;
using tarn::test::LogCapture;
using tarn::test::ScriptHarness;

namespace {

const char* kDispatchScript = R"(
    Base = {}
    function Base:OnClass(...) seen = {self = self, n = select('#', ...), ...}; return true end
    Child = setmetatable({}, {__index = Base})
    function Child:OnOwn(a) return a == 'own' end
    viaIndexFunction = setmetatable({}, {__index = function(t, k)
        if k == 'OnMade' then return function() return true end end
    end})
)";

// Books the global named `table` under the object's address in the table
// of "no state" (as New does), with the class as its metatable's __index.
void BookDispatched(ScriptHarness& lua, const void* object, const std::string& table) {
    lua.Run("__REFS[0][" + std::to_string(static_cast<long long>(AddressNumber(object))) + "] = " + table);
}

}  // namespace

TEST(FieldCall, ExtraArgumentsOfAnyNumberReachTheHook) {
    ScriptHarness lua(kDispatchScript);
    lua.Run("obj = setmetatable({}, {__index = Child})");
    int object = 0;
    BookDispatched(lua, &object, "obj");
    EXPECT_EQ(CallFromField("OnClass", &object), 1);
    EXPECT_EQ(lua.Number("seen.n"), 0);
    EXPECT_EQ(CallFromField("OnClass", &object, 1, 2, 3, 4), 1);
    EXPECT_EQ(lua.Number("seen.n"), 4);
    EXPECT_EQ(CallFromField("OnClass", &object, 1, 2, 3, 4, 5, 6.5f), 1);
    EXPECT_EQ(lua.Number("seen.n"), 6);
    EXPECT_EQ(lua.Number("seen[6]"), 6.5);
    EXPECT_EQ(lua.Text("tostring(seen.self == obj)"), "true");
    EXPECT_EQ(CallFromField("OnOwn", &object, std::string("own")), 1);
    EXPECT_EQ(lua_gettop(lua.L()), 0);
}

TEST(FieldCall, HooksFromIndexFunctionsAndMissingOnes) {
    ScriptHarness lua(kDispatchScript);
    int object = 0;
    BookDispatched(lua, &object, "viaIndexFunction");
    EXPECT_EQ(CallFromField("OnMade", &object), 1);
    EXPECT_EQ(CallFromField("OnAbsent", &object), 0);
    int unbooked = 0;
    EXPECT_EQ(CallFromField("OnMade", &unbooked), 0);
    EXPECT_EQ(lua_gettop(lua.L()), 0);
}

TEST(FieldCall, AStateWithoutATableGetsTheBootstrapMessage) {
    ScriptHarness lua(kDispatchScript);
    int object = 0;
    LogCapture log;
    EXPECT_EQ(CallFromFieldIn(12345, "OnClass", &object), 0);
    EXPECT_EQ(CountOf(log.Take(), "No such state 12345 inserted int the call of OnClass"), 1u);
    EXPECT_EQ(lua_gettop(lua.L()), 0);
}

TEST(FieldCall, AScriptsOwnCallFromFieldTakesEveryCallWhileItIsThere) {
    ScriptHarness lua(kDispatchScript);
    lua.Run("obj = setmetatable({}, {__index = Child})");
    int object = 0;
    BookDispatched(lua, &object, "obj");
    // Made before the script steps in: the dispatcher knows the bootstrap.
    EXPECT_EQ(CallFromField("OnClass", &object), 1);
    lua.Run(R"(
        original = CallFromField
        function CallFromField(state, index, field, a)
            routed = {state = state, field = field, a = a}
            return 'routed'
        end
    )");
    EXPECT_EQ(CallFromField("OnOwn", &object, 7), 1);
    EXPECT_EQ(lua.Text("routed.field"), "OnOwn");
    EXPECT_EQ(lua.Number("routed.a"), 7);
    EXPECT_EQ(lua.Number("routed.state"), 0);
    lua.Run("CallFromField = original; routed = nil");
    EXPECT_EQ(CallFromField("OnOwn", &object, std::string("own")), 1);
    EXPECT_EQ(lua.Text("tostring(routed)"), "nil");
    LogCapture log;
    lua.Run("CallFromField = 5");
    EXPECT_EQ(CallFromField("OnOwn", &object), -2);
    EXPECT_EQ(CountOf(log.Take(), "Lua error:"), 0u);
    EXPECT_EQ(lua_gettop(lua.L()), 0);
}
