// The signatures the game's table functions and plain globals are bound
// with: each reads its parameters (with the registered defaults for the
// optional ones) and gives Lua its result in the Lua form of its type.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "objects/binding/GameObjectTables.h"
#include "tests/objects/ProbeObject.h"
#include "tests/script/binding/BindingFixtures.h"

using namespace tarn::test;

namespace {

// What the last body was given, one word per parameter.
std::string seen;

// Each overload prints its type in a form of its own, so the expected strings tell types apart: 3
// for int32_t but 3u for uint32_t.
std::string Word(int32_t v) {
    return std::to_string(v);
}
std::string Word(uint32_t v) {
    return std::to_string(v) + "u";
}
std::string Word(float v) {
    char text[32];
    // %g drops trailing zeros, so 30.0f prints as "30" and 4.71f as "4.71".
    std::snprintf(text, sizeof(text), "%g", static_cast<double>(v));
    return text;
}
std::string Word(bool v) {
    return v ? "true" : "false";
}
std::string Word(const std::string& v) {
    return "'" + v + "'";
}
std::string Word(GenericPoint<float> p) {
    return "(" + Word(p.x) + " " + Word(p.y) + ")";
}
std::string Word(GenericPoint3<float> p) {
    return "(" + Word(p.x) + " " + Word(p.y) + " " + Word(p.z) + ")";
}
std::string Word(GenericRect<float> r) {
    return "[" + Word(r.x) + " " + Word(r.y) + " " + Word(r.w) + " " + Word(r.h) + "]";
}
std::string Word(SDL_Color c) {
    // The byte channels are widened to int32_t so they print as numbers rather than as characters.
    return "rgba" + Word(int32_t{c.r}) + "/" + Word(int32_t{c.g}) + "/" + Word(int32_t{c.b}) + "/" + Word(int32_t{c.a});
}
std::string Word(SDL_RendererFlip f) {
    return "flip" + std::to_string(static_cast<int>(f));
}
std::string Word(const std::vector<int32_t>& list) {
    std::string text = "{";
    for (int32_t v : list)
        text += Word(v) + ";";
    return text + "}";
}
std::string Word(GameObject* object) {
    // A null object prints "none"; any other is told by its x position, so the probe made at (7,
    // 9) prints obj@7.
    return object ? "obj@" + Word(object->GetX()) : "none";
}

// Clears seen, then a fold appends each argument's word left to right with a comma before all but
// the first; with no arguments seen ends empty.
template <typename... Args>
void Saw(const Args&... args) {
    seen.clear();
    ((seen += (seen.empty() ? "" : ",") + Word(args)), ...);
}

// One registration of each kind of signature the game's tables use.
void RegisterSignatures(Probe& probe) {
    CreateGlobalTable("t");
    // A list of 3-D points from an integer; a point from a 3-D point.
    RegisterTableFunction("t", "seekTile", [](int32_t id) {
        Saw(id);
        return std::vector<GenericPoint3<float>>{{1, 2, 3}, {4, 5, 6}};
    });
    RegisterTableFunction("t", "tileInfo", [](GenericPoint3<float> p) {
        Saw(p);
        return GenericPoint<float>{p.x + p.z, p.y};
    });
    // A list of integers and an optional rectangle.
    RegisterTableFunction(
        "t", "seekTiles",
        [](std::vector<int32_t> ids, GenericRect<float> area) {
            Saw(ids, area);
            return std::vector<GenericPoint3<float>>{};
        },
        GenericRect<float>{0, 0, -1, -1});
    RegisterTableFunction("t", "random", [](int32_t a, int32_t b) {
        Saw(a, b);
        return a + b;
    });
    // 30.0f fills deadTimer's only parameter, so a call with no arguments gives the body 30.
    RegisterTableFunction("t", "deadTimer", [](float time) { Saw(time); }, 30.0f);
    // The three defaults fill the trailing parameters d, r and p in order, so effect3D(probe,
    // 'hit') gives 100, [0 0 0 0] and 1.
    RegisterTableFunction(
        "t", "effect3D", [](GameObject* o, std::string name, float d, GenericRect<float> r, float p) { Saw(o, name, d, r, p); },
        100.0f, GenericRect<float>{}, 1.0f);
    // The defaults fill turns and flip; the case passing 3, 2 shows a Lua integer becoming
    // SDL_RendererFlip value 2.
    RegisterTableFunction(
        "t", "setTile",
        [](GenericPoint3<float> at, int32_t tile, int32_t turns, SDL_RendererFlip flip) {
            Saw(at, tile, turns, flip);
            return true;
        },
        int32_t{0}, SDL_FLIP_NONE);
    RegisterTableFunction("t", "monsterType", [](GameObject* o) {
        Saw(o);
        return o ? 3 : 0;
    });
    // The returned pointer becomes the Lua global probe that later cases pass back as a
    // GameObject.
    RegisterTableFunction("t", "getObject", [&probe] {
        Saw();
        return static_cast<GameObject*>(&probe);
    });
    RegisterTableFunction("t", "close", [] { Saw(); });
    RegisterTableFunction("t", "shaderColor", [](int32_t index) {
        Saw(index);
        return SDL_Color{10, 20, 30, 255};
    });
    RegisterTableFunction("t", "setShaderColor", [](int32_t index, SDL_Color c) { Saw(index, c); });
    // The four defaults fill steer, angle, delay and time, so the two-argument call gives the body
    // (19 8),4.71,5,30.
    RegisterTableFunction(
        "t", "missile",
        [](GenericPoint<float> at, GameObject* target, GenericPoint<float> steer, float angle, float delay, float time) {
            Saw(at, target, steer, angle, delay, time);
        },
        GenericPoint<float>{19, 8}, 4.71f, 5.0f, 30.0f);
    RegisterTableFunction(
        "t", "makeBoss",
        [&probe](int32_t x, int32_t y, std::string name, bool activate, std::string extra) {
            Saw(x, y, name, activate, extra);
            // A null result reaches Lua as nil, which is what the 'none' case expects.
            return name == "none" ? nullptr : static_cast<GameObject*>(&probe);
        },
        false, std::string());
    // The two defaults fill first and last, so the eight-argument call ends with 0,99999.
    RegisterTableFunction(
        "t", "animatedParticle",
        [](int32_t x, int32_t y, float vx, float vy, std::string image, int32_t frames, float time, int32_t repeats,
           int32_t first, int32_t last) { Saw(x, y, vx, vy, image, frames, time, repeats, first, last); },
        int32_t{0}, int32_t{99999});
    RegisterTableFunction(
        "t", "particlePattern",
        [](int32_t x, int32_t y, float vx, float vy, std::string image, GenericRect<float> clip, GenericPoint<float> step) {
            Saw(x, y, vx, vy, image, clip, step);
        },
        GenericRect<float>{}, GenericPoint<float>{});
    RegisterTableFunction("t", "getRect", [] {
        Saw();
        return GenericRect<float>{1, 2, 3, 4};
    });
    // The parameter is uint32_t, so Lua's -1 arrives as 4294967295 and the body returns 4294967295
    // % 16 = 15.
    RegisterTableFunction("t", "savedStorage", [](uint32_t index) {
        Saw(index);
        return static_cast<int32_t>(index % 16);
    });
    RegisterTableFunction("t", "setSavedStorage", [](uint32_t index, uint32_t value) { Saw(index, value); });
    RegisterTableFunction("t", "followPlayer", [](bool smooth, bool unfreeze, GenericPoint<float> escape) {
        Saw(smooth, unfreeze, escape);
    }, false, GenericPoint<float>{});
    // The case passing the number 12 shows it arriving as the string '12'.
    RegisterTableFunction("t", "tr", [](std::string key) {
        Saw(key);
        return "<" + key + ">";
    });
    // LambdaRegister binds a plain global rather than a field of t.
    LambdaRegister("isProbe", [](GameObject* o) {
        Saw(o);
        return o != nullptr;
    });
    LambdaRegister("gameColor", [](int32_t n) {
        Saw(n);
        // 4278791451 is above INT32_MAX, and the case expects Lua to read it back whole.
        return n == 1 ? 4278791451u : 0u;
    });
    LambdaRegister("language", [] {
        Saw();
        return std::string("en");
    });
}

}  // namespace

TEST(TableFunctionSignatures, EachSignatureReadsItsParametersAndGivesItsResult) {
    ScriptHarness lua;
    Probe probe(7, 9);
    RegisterSignatures(probe);
    // Run once before the cases, so every case can pass the probe object back in.
    lua.Run("probe = t.getObject()");

    struct Case {
        const char* call;    // the result as text
        const char* result;
        const char* given;   // what the body saw
    };
    // In these cases 5.9 in an integer list arrives as 5; {r = 300, g = 2} arrives as 44/2/0/255,
    // since 300 wraps to 44 in a byte and missing fields take 0, or 255 for alpha; {x = 1, w = 2}
    // fills y and h with 0; and an empty table where an object is expected arrives as none.
    const Case cases[] = {
        {"local r = t.seekTile(5) return #r .. ':' .. r[2].x .. r[2].y .. r[2].z", "2:456", "5"},
        {"local p = t.tileInfo({x = 1, y = 2, z = 3}) return p.x .. ',' .. p.y", "4,2", "(1 2 3)"},
        {"return #t.seekTiles({4, 5.9, -1})", "0", "{4;5;-1;},[0 0 -1 -1]"},
        {"return #t.seekTiles({}, {x = 1, w = 2})", "0", "{},[1 0 2 0]"},
        {"return t.random(1, 6)", "7", "1,6"},
        {"return tostring(t.deadTimer())", "nil", "30"},
        {"return tostring(t.deadTimer(2.5))", "nil", "2.5"},
        {"return tostring(t.effect3D(probe, 'hit'))", "nil", "obj@7,'hit',100,[0 0 0 0],1"},
        {"return tostring(t.effect3D(probe, 'hit', 5, {x = 1, y = 2, w = 3, h = 4}, 0.5))", "nil",
         "obj@7,'hit',5,[1 2 3 4],0.5"},
        {"return tostring(t.setTile({x = 1, y = 2, z = 0}, 12))", "true", "(1 2 0),12,0,flip0"},
        {"return tostring(t.setTile({x = 1, y = 2, z = 0}, 12, 3, 2))", "true", "(1 2 0),12,3,flip2"},
        {"return t.monsterType(probe)", "3", "obj@7"},
        {"return t.monsterType({})", "0", "none"},
        {"return tostring(t.close())", "nil", ""},
        {"local c = t.shaderColor(2) return c.r .. '/' .. c.g .. '/' .. c.b .. '/' .. c.a", "10/20/30/255", "2"},
        {"return tostring(t.setShaderColor(1, {r = 300, g = 2}))", "nil", "1,rgba44/2/0/255"},
        {"return tostring(t.missile({x = 1, y = 2}, probe))", "nil", "(1 2),obj@7,(19 8),4.71,5,30"},
        {"return tostring(t.makeBoss(1, 2, 'owl') == probe)", "true", "1,2,'owl',false,''"},
        {"return tostring(t.makeBoss(1, 2, 'none', true, 'x'))", "nil", "1,2,'none',true,'x'"},
        {"return tostring(t.animatedParticle(1, 2, 0.5, -1, 'fx.png', 4, 1.5, 2))", "nil",
         "1,2,0.5,-1,'fx.png',4,1.5,2,0,99999"},
        {"return tostring(t.particlePattern(1, 2, 0, 0, 'p.png'))", "nil", "1,2,0,0,'p.png',[0 0 0 0],(0 0)"},
        {"local r = t.getRect() return r.x .. r.y .. r.w .. r.h", "1234", ""},
        {"return t.savedStorage(-1)", "15", "4294967295u"},
        {"return tostring(t.setSavedStorage(3, 70000))", "nil", "3u,70000u"},
        {"return tostring(t.followPlayer(true))", "nil", "true,false,(0 0)"},
        {"return t.tr(12)", "<12>", "'12'"},
        {"return tostring(isProbe(probe)) .. tostring(isProbe(nil))", "truefalse", "none"},
        {"return gameColor(1)", "4278791451", "1"},
        {"return language()", "en", ""},
    };
    for (const Case& c : cases) {
        // Setting seen to "?" makes a case whose body never ran fail, even one that expects "".
        seen = "?";
        LogCapture log;
        // Wrapping the call in an anonymous function lets a case use local and return; Text gives
        // the returned value as text.
        EXPECT_EQ(lua.Text(std::string("(function() ") + c.call + " end)()"), c.result) << c.call;
        EXPECT_EQ(seen, c.given) << c.call;
        // A binding that complains about its arguments fails the case even when its result and its
        // words match.
        EXPECT_EQ(log.Take().find("arguments on function"), std::string::npos) << c.call;
    }
}
