// Engine objects handed to scripts without ownership: never deleted from
// the script side, and safe to hold after the engine deleted them.
#include <gtest/gtest.h>

#include <memory>

#include "engine/assets/AssetMannager.h"
#include "engine/audio/Sound.h"
#include "engine/image/Animation.h"
#include "engine/image/ColorReplacer.h"
#include "engine/image/Sprite.h"
#include "engine/render/TargetTexture.h"
#include "engine/text/CustomFont.h"
#include "engine/text/Text.h"
#include "engine/time/Stopwatch.h"
#include "engine/time/Timer.h"
#include "script/binding/Registration.h"
#include "tests/script/binding/BindingFixtures.h"

using namespace tarn::test;

namespace {

// Hands the object over twice (as native code does, outside any call), lets
// scripts destroy and collect the first table, then deletes the object the
// way its engine owner would and checks what the second table still does.
template <typename T>
void HandOverThenDelete(ScriptHarness& lua, const std::string& className, std::unique_ptr<T> object) {
    SCOPED_TRACE(className);
    lua_State* L = lua.L();
    RegisterObject<T>(L, object.get(), className, true);
    lua_setfield(L, LUA_GLOBALSINDEX, "first");
    RegisterObject<T>(L, object.get(), className, true);
    lua_setfield(L, LUA_GLOBALSINDEX, "second");
    ASSERT_EQ(lua_gettop(L), 0);
    EXPECT_EQ(MasterGC<T>::EntryOf(object.get()).count, 2);
    EXPECT_FALSE(MasterGC<T>::EntryOf(object.get()).owned);

    // Every destroy and the collection release once; at 0 the record goes,
    // but the object is not the script side's: it is never deleted (the
    // engine's own deletion below would find it gone).
    lua.Run("first:destroy(); first:destroy(); first:destroy(); first = nil; collectgarbage(); collectgarbage()");
    EXPECT_EQ(MasterGC<T>::LiveCount(), 0u);
    RegisterObject<T>(L, object.get(), className, true);
    lua_setfield(L, LUA_GLOBALSINDEX, "third");
    EXPECT_EQ(MasterGC<T>::LiveCount(), 1u);
    EXPECT_FALSE(MasterGC<T>::EntryOf(object.get()).owned);

    object.reset();
    // The engine's deletion dropped the record and cleared the handles.
    EXPECT_EQ(MasterGC<T>::LiveCount(), 0u);
    EXPECT_TRUE(MasterGC<T>::References().empty());
    LogCapture log;
    EXPECT_EQ(lua.Text("tostring(second.data.anything)"), "nil");
    lua.Run("second:destroy(); third:destroy(); second.data.anything = 1");
    lua.Run("second = nil; third = nil; collectgarbage(); collectgarbage()");
    log.Take();
    EXPECT_TRUE(MasterGC<T>::References().empty());
}

}  // namespace

TEST(EngineObjectTables, TablesOfObjectsTheEngineDeletedReachNothing) {
    ScriptHarness lua;
    HandOverThenDelete(lua, "Stopwatch", std::make_unique<Stopwatch>());
    HandOverThenDelete(lua, "Timer", std::make_unique<Timer>());
    HandOverThenDelete(lua, "Sound", std::make_unique<Sound>());
    HandOverThenDelete(lua, "Text", std::make_unique<Text>());
    HandOverThenDelete(lua, "CustomFont", std::make_unique<CustomFont>("no-such-font.kelpt"));
    HandOverThenDelete(lua, "ColorReplacer", std::make_unique<ColorReplacer>());
    HandOverThenDelete(lua, "AssetMannager", std::make_unique<AssetMannager>());
    HandOverThenDelete(lua, "TargetTexture", std::make_unique<TargetTexture>());
    HandOverThenDelete(lua, "Animation", std::make_unique<Animation>());
    HandOverThenDelete(lua, "Sprite", std::make_unique<Sprite>());
}

TEST(EngineObjectTables, MethodsAndFieldsOfADeletedEngineObject) {
    ScriptHarness lua;
    // A timer inside an engine object: it goes with its holder.
    struct Holder {
        int before = 0;
        Timer timer;
    };
    auto holder = std::make_unique<Holder>();
    holder->timer.time = 4.0f;
    RegisterObject<Timer>(lua.L(), &holder->timer, "Timer", true);
    lua_setfield(lua.L(), LUA_GLOBALSINDEX, "t");
    lua.Run("d = t.data");
    EXPECT_EQ(lua.Number("t:Get() + d.m_time"), 8);
    holder.reset();

    LogCapture log;
    EXPECT_EQ(lua.Number("t:Get()"), 0);
    EXPECT_EQ(lua.Text("tostring(t:HasFinished())"), "false");
    EXPECT_EQ(lua.Text("tostring(d.m_time)"), "nil");
    lua.Run("d.m_time = 3");
    EXPECT_EQ(TryRun(lua.L(), "t:SetDuration(1)"),
              "[LUA]Could not call function because self reference is a nullpointer.");
    const std::string text = log.Take();
    EXPECT_NE(text.find("[Timer,float>::Index] [LUA]Requesting field m_time where its userdata is "
                        "nullptr.\n"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("[Timer,float>::Newindex] [LUA]Setting field m_time where its userdata is "
                        "nullptr.\n"),
              std::string::npos)
        << text;
}

TEST(EngineObjectTables, CopiesOfAHandedOverObjectAreOthers) {
    ScriptHarness lua;
    auto timer = std::make_unique<Timer>();
    timer->time = 2.0f;
    RegisterObject<Timer>(lua.L(), timer.get(), "Timer", true);
    lua_setfield(lua.L(), LUA_GLOBALSINDEX, "t");
    {
        // A copy made and dropped by the engine leaves the original's table alone.
        Timer copy = *timer;
        Timer assigned;
        assigned = *timer;
        EXPECT_FALSE(copy.IsScriptSeen());
        EXPECT_FALSE(assigned.IsScriptSeen());
    }
    EXPECT_EQ(lua.Number("t:Get()"), 2);
    EXPECT_TRUE(timer->IsScriptSeen());
}

TEST(EngineObjectTables, ObjectsScriptsNeverSawGoUnheard) {
    ScriptHarness lua;
    auto timer = std::make_unique<Timer>();
    EXPECT_FALSE(timer->IsScriptSeen());
    timer.reset();
    EXPECT_TRUE(MasterGC<Timer>::References().empty());
}
