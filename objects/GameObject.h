#pragma once
// The base of everything that lives in a level. Pools hold objects by value,
// copy prototypes into free slots and treat an object that answers IsDead as
// a free slot.
#include <cstdint>
#include <type_traits>

#include "engine/math/Circle.h"
#include "engine/math/GenericPoint.h"
#include "engine/math/GenericRect.h"
#include "objects/TypeRegistry.h"
#include "script/binding/ScriptHandles.h"

class BasepoolBase;

// Numbers that Is answers besides type numbers.
constexpr int32_t kTypeComboable = 1337;  // an enemy or boss that can be comboed now
constexpr int32_t kTypeCarrier = 1331;    // a block that carries what stands on it

class GameObject {
public:
    GameObject() = default;
    GameObject(const GameObject&) = default;
    GameObject& operator=(const GameObject&) = default;

    virtual void Update(float dt);
    virtual ~GameObject();
    virtual void Render();
    // A plain object is always dead, so a slot holding one is free.
    virtual bool IsDead();
    virtual void Kill();
    virtual void NotifyCollision(GameObject* other);
    virtual bool Is(int32_t type);
    // Negative amounts heal.
    virtual void NotifyDamage(GameObject* source, int32_t amount);
    virtual bool canForceUpdate();
    // The draw key; 0 lets the box's y decide.
    virtual int32_t hasPerspective();
    virtual bool canForceRender();
    virtual void NotifyInPool(BasepoolBase* pool);

    // Script accessors: with add set, the value is added (or, for the solid
    // flag, or-ed) instead of set.
    float GetX() const { return box.x; }
    float GetY() const { return box.y; }
    float GetWidth() const { return box.w; }
    float GetHeight() const { return box.h; }
    void SetX(float value, bool add = false) { box.x = add ? box.x + value : value; }
    void SetY(float value, bool add = false) { box.y = add ? box.y + value : value; }
    void SetWidth(float value, bool add = false) { box.w = add ? box.w + value : value; }
    void SetHeight(float value, bool add = false) { box.h = add ? box.h + value : value; }
    GenericRect<float> GetBox() const { return box; }
    void SetBox(GenericRect<float> rect, bool add = false);
    bool GetSolid() const { return solid; }
    void SetSolid(bool value, bool add = false) { solid = add ? (solid || value) : value; }
    int64_t GetMyRef() const { return static_cast<int64_t>(reinterpret_cast<intptr_t>(this)); }
    int32_t GetHash() const { return typeNumber; }
    GenericPoint<float> GetSpeed() const { return speed; }
    GenericPoint<float> GetStep() const { return step; }
    void SetSpeed(GenericPoint<float> point, bool add = false);
    void SetStep(GenericPoint<float> point, bool add = false);
    float GetData(int32_t index) const { return data[DataSlot(index)]; }
    void SetData(int32_t index, float value) { data[DataSlot(index)] = value; }
    int32_t GetPoolIndex() const { return poolIndex; }
    GameObject* GetMyObj() { return this; }

    // The slot of data an index reaches: index mod 4, negative indices
    // counted the same way from the end, never outside the four.
    static int32_t DataSlot(int32_t index) { return ((index % 4) + 4) % 4; }

    int32_t depth = 0;
    GenericRect<float> box;
    Circle circle;
    bool solid = false;
    GenericPoint<float> speed;
    GenericPoint<float> step;
    float data[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    int32_t poolIndex = -1;  // -1: not in a pool
    double angle = 0.0;
    int32_t typeNumber = -1;  // stamped by every concrete constructor
};

// The object ends where it stands: it is deleted, or the pool slot it stands
// in goes to another object. Tables scripts kept of it and the camera stop
// reaching it there.
void ForgetEndingObject(const GameObject& object);

// Stamps the concrete class's type number; every pooled class's
// constructors start with it.
#define OBJ_REGISTER() (typeNumber = TypeId<std::remove_cvref_t<decltype(*this)>>())

// Scripts may pass any game object where another is expected: every class
// derived from GameObject shares its script handle family.
template <typename T>
struct tarn::script::FamilyRoot<T, std::enable_if_t<std::is_base_of_v<GameObject, T>>> {
    using type = GameObject;
};
