/*
 * Checks the plain GameObject and the type registry: the defaults, setters whose add flag adds to
 * the current value, data indexes that wrap, type numbers handed out on first use, cleaned type
 * names, and a pooled probe that answers Is only for its own number.
 */
#include <gtest/gtest.h>

#include "objects/GameObject.h"
#include "objects/TypeRegistry.h"
#include "tests/objects/ProbeObject.h"

namespace {
// The name carries a "class " prefix, so NameOf(0) shows the cleaned form.
struct First {
    static constexpr const char* kTypeName = "class First";
};

struct Second {
    static constexpr const char* kTypeName = "Second";
};
}  // namespace

// A default object counts as dead, and poolIndex -1 puts it in no pool; the circle radius is 1
// while the box is empty.
TEST(GameObject, PlainObjectDefaults) {
    GameObject object;
    EXPECT_TRUE(object.IsDead());
    EXPECT_EQ(object.box.w, 0.0f);
    EXPECT_EQ(object.circle.r, 1.0f);
    EXPECT_EQ(object.speed, GenericPoint<float>(0, 0));
    EXPECT_EQ(object.step, GenericPoint<float>(0, 0));
    EXPECT_EQ(object.poolIndex, -1);
    EXPECT_FALSE(object.Is(kTypeComboable));
    EXPECT_FALSE(object.Is(kTypeCarrier));
    EXPECT_EQ(object.hasPerspective(), 0);
}

// With the add flag each setter adds to the current value: x 2 + 5 = 7, and box {10,10,10,10} +
// {1,2,3,4} gives {11,12,13,14}; for solid, adding false leaves true.
TEST(GameObject, AccessorsWithTheAddFlag) {
    GameObject o;
    o.SetX(2);
    o.SetX(5, true);
    EXPECT_EQ(o.GetX(), 7.0f);
    o.SetX(5);
    EXPECT_EQ(o.GetX(), 5.0f);
    o.SetSolid(true);
    o.SetSolid(false, true);
    EXPECT_TRUE(o.GetSolid());
    o.SetSolid(false);
    EXPECT_FALSE(o.GetSolid());
    o.SetBox({10, 10, 10, 10});
    o.SetBox({1, 2, 3, 4}, true);
    const GenericRect<float> box = o.GetBox();
    EXPECT_EQ(std::vector<float>({box.x, box.y, box.w, box.h}), std::vector<float>({11, 12, 13, 14}));
    o.SetSpeed({1, 1});
    o.SetSpeed({2, 3}, true);
    EXPECT_EQ(o.GetSpeed(), GenericPoint<float>(3, 4));
    o.SetStep({2, 3}, true);
    EXPECT_EQ(o.GetStep(), GenericPoint<float>(2, 3));
    EXPECT_EQ(o.GetMyRef(), reinterpret_cast<intptr_t>(&o));
}

// Indexes wrap into four slots, negatives upward: 6 → 2, -1 → 3, and INT32_MIN, a multiple of 4, →
// 0.
TEST(GameObject, DataIndexWrapsAndStaysInside) {
    GameObject o;
    const std::pair<int32_t, int32_t> slots[] = {{0, 0}, {5, 1}, {6, 2}, {8, 0}, {-1, 3}, {-4, 0}, {INT32_MIN, 0}};
    for (const auto& [index, slot] : slots)
        EXPECT_EQ(GameObject::DataSlot(index), slot) << index;
    o.SetData(6, 1.5f);
    EXPECT_EQ(o.GetData(2), 1.5f);
}

// NumberOf cleans its argument, and answers 0 for an unknown name, which is also First's number.
TEST(TypeRegistry, NumbersInOrderOfFirstUse) {
    EXPECT_EQ(TypeId<First>(), 0);
    EXPECT_EQ(TypeId<Second>(), 1);
    EXPECT_EQ(TypeId<First>(), 0);
    TypeRegistry& registry = TypeRegistry::GetInstance();
    EXPECT_EQ(registry.NameOf(0), "First");
    EXPECT_EQ(registry.NumberOf("First"), 0);
    EXPECT_EQ(registry.NumberOf("class Second"), 1);
    EXPECT_TRUE(registry.Register(1, "Other"));  // already named: unchanged
    EXPECT_EQ(registry.NameOf(1), "Second");
    EXPECT_EQ(registry.NumberOf("Other"), 0);
    EXPECT_EQ(registry.NameOf(99), "");
    EXPECT_EQ(registry.NumberOf("Never"), 0);
    EXPECT_FALSE(registry.Register(7, "Seventh"));
}

// A leading "class " or run of digits is stripped, but "struct " is kept; a name of digits only
// becomes empty.
TEST(TypeRegistry, CleanTypeNameTable) {
    const std::pair<std::string, std::string> cases[] = {
        {"", ""}, {"123", ""}, {"c", "c"}, {"cat", "cat"}, {"classy", "classy"},
        {"class X", "X"}, {"class GameObject", "GameObject"}, {"10GameObject", "GameObject"},
        {"struct S", "struct S"}, {"char", "char"},
    };
    for (const auto& [name, clean] : cases)
        EXPECT_EQ(CleanTypeName(name), clean) << name;
}

// GetHash gives the same number as the type's TypeId.
TEST(GameObject, IsAnswersOwnNumberOnly) {
    Probe probe;
    EXPECT_TRUE(probe.Is(TypeId<Probe>()));
    EXPECT_FALSE(probe.Is(TypeId<OtherProbe>()));
    EXPECT_EQ(probe.GetHash(), TypeId<Probe>());
}
