#pragma once
// Small native classes and a Lua helper for the binding tests.
#include <string>

#include "engine/log/Format.h"
#include "script/binding/Registration.h"
#include "tests/script/ScriptHarness.h"

namespace tarn::test {

struct Widget {
    Widget() { ++alive; }
    Widget(const Widget& other) : value(other.value), x(other.x) { ++alive; }
    virtual ~Widget() { --alive; }
    virtual int Get() const { return value; }
    void Set(int v) { value = v; }
    bool Is(int v) const { return v == value; }
    void SetX(float v, bool add) { x = add ? x + v : v; }
    int Sum(int a, int b) const { return a * 10 + b; }

    int value = 7;
    float x = 0.0f;
    static inline int alive = 0;
};

struct LoudWidget : Widget {
    int Get() const override { return 1000 + value; }
};

// Another class, to pass where a Widget is expected.
struct Gadget {
    int Serial() const { return serial; }
    int serial = 5;
};

// Calls the chunk in protected mode; answers the error text, or "" when it ran.
inline std::string TryRun(lua_State* L, const std::string& code) {
    tarn::script::InvalidateFieldCaches(L);
    if (luaL_dostring(L, code.c_str()) == 0) {
        lua_settop(L, 0);
        return "";
    }
    std::string message = lua_tostring(L, -1) ? lua_tostring(L, -1) : "?";
    lua_settop(L, 0);
    return message;
}

// The log holds both null-userdata lines of the field, under the tags of
// the observer as the tag rule cuts them (for "TypeObserver<class
// GameObject,bool>::Index" the tag "GameObject,bool>::Index": pass
// "GameObject,bool>").
inline void ExpectNullFieldLines(const std::string& log, const std::string& observer, const std::string& field) {
    const std::string tail = " where its userdata is nullptr.\n";
    EXPECT_NE(log.find("[" + observer + "::Index] [LUA]Requesting field " + field + tail), std::string::npos) << log;
    EXPECT_NE(log.find("[" + observer + "::Newindex] [LUA]Setting field " + field + tail), std::string::npos) << log;
}

// Registers Widget (owned by scripts when made from Lua) with its methods,
// as the class `className`: the engine's kind of methods, or with
// MissingArguments::EndCall a game object's.
template <tarn::script::MissingArguments Missing = tarn::script::MissingArguments::ReadAsNil>
void RegisterWidget(const std::string& className = "Widget") {
    RegisterClass<Widget>(className, [](lua_State*) {
        auto* widget = new Widget();
        MasterGC<Widget>::MarkOwned(widget);
        return widget;
    });
    const auto method = [&className](const char* name, auto member, auto... defaults) {
        tarn::script::RegisterMember<Missing, Widget>(className, name, member, defaults...);
    };
    method("Get", &Widget::Get);
    method("Set", &Widget::Set);
    method("Is", &Widget::Is);
    method("SetX", &Widget::SetX, false);
    method("Sum", &Widget::Sum);
    method("GetX", [](Widget* w) { return w->x; });
}

}  // namespace tarn::test
