#pragma once
// The storage of every object of one class in a level: a fixed array made
// once with the state and reused slot by slot. A slot whose object answers
// IsDead is free; a new object is copied into the lowest free slot.
#include <cstdint>
#include <memory>
#include <new>
#include <string>

#include "engine/log/Console.h"
#include "objects/GameObject.h"
#include "objects/pool/DepthMap.h"
#include "objects/pool/ViewZones.h"

// What every pool is, whatever its class: objects are told which pool took them.
class BasepoolBase {
public:
    virtual ~BasepoolBase() = default;
    virtual int32_t count() const = 0;
    virtual GameObject* get(int32_t i) = 0;
    int32_t GetTypeId() const { return typeId; }
    int32_t GetCapacity() const { return capacity; }
    int32_t GetTop() const { return top; }

protected:
    int32_t typeId = 0;
    int32_t top = 0;
    int32_t capacity = 0;
};

namespace tarn::detail {
void LogPoolFull(int32_t typeId, int32_t top, int32_t capacity);
void LogPoolIndex(int32_t index, int32_t capacity);
void LogPoolType(const char* name, int32_t number, int32_t typeId);
void LogPoolAlloc(int32_t capacity);
// The draw key of a visible object.
int32_t DepthKey(GameObject& object);
}  // namespace tarn::detail

template <typename T>
class Basepool final : public BasepoolBase {
public:
    // Makes capacity + 1 objects; the last one is a spare that only get
    // reaches. A pool whose storage cannot be had behaves as empty.
    Basepool* create(int32_t newCapacity) {
        top = 0;
        capacity = newCapacity < 0 ? 0 : newCapacity;
        items.reset(new (std::nothrow) T[static_cast<size_t>(capacity) + 1]);
        if (!items) {
            tarn::detail::LogPoolAlloc(capacity);
            capacity = 0;
            return this;
        }
        typeId = TypeId<T>();
        for (int32_t j = 0; j <= capacity; ++j) {
            T& object = items[j];
            object.poolIndex = j;
            if (!SlotIsDead(object))
                object.NotifyInPool(this);
            if (object.typeNumber != typeId)
                tarn::detail::LogPoolType(T::kTypeName, object.typeNumber, typeId);
        }
        return this;
    }

    // Copies the object into the lowest free slot; null when none is free.
    T* Add(const T& object) {
        if (!items) {
            tarn::detail::LogPoolFull(typeId, top, capacity);
            return nullptr;
        }
        for (int32_t i = 0; i < capacity; ++i) {
            T& slot = items[i];
            if (!SlotIsDead(slot))
                continue;
            // The slot's earlier object ends here: tables scripts kept of it,
            // and the camera, must not reach the new one, and its records go
            // with it.
            ForgetEndingObject(slot);
            slot = object;
            slot.poolIndex = i;
            slot.NotifyInPool(this);
            if (i > top)
                top = i;
            return &slot;
        }
        tarn::detail::LogPoolFull(typeId, top, capacity);
        return nullptr;
    }

    int32_t count() const override {
        if (!items)
            return 0;
        return capacity < top + 1 ? capacity : top + 1;
    }

    T* get(int32_t i) override {
        if (!items || i < 0 || i > capacity) {
            tarn::detail::LogPoolIndex(i, capacity);
            return nullptr;
        }
        return &items[i];
    }

    // Updates the live objects in the update zone or forced. The count is
    // asked again at every step: an object added above the current slot
    // during the walk is updated in the same pass.
    void UpdateVisible(float dt) {
        const GenericRect<float> zone = CurrentUpdateZone();
        for (int32_t i = 0; i < count(); ++i) {
            T& object = items[i];
            if (SlotIsDead(object))
                continue;
            // The zone test comes first: it is cheaper than asking the
            // object, and the answer is the same either way.
            if (BoxMeetsZone(object.box, zone) || object.canForceUpdate())
                object.Update(dt);
        }
    }

    // Adds the live objects in the render zone, or forced, to the map.
    void CollectVisible(DepthMap& map) {
        const GenericRect<float> zone = CurrentRenderZone();
        const int32_t n = count();
        for (int32_t i = 0; i < n; ++i) {
            T& object = items[i];
            if (SlotIsDead(object))
                continue;
            if (!BoxMeetsZone(object.box, zone) && !object.canForceRender())
                continue;
            map[tarn::detail::DepthKey(object)].push_back(&object);
        }
    }

private:
    // Every slot holds a T itself, never a class derived from it, so T's
    // own answer is the slot's: asked without the virtual call, a walk over
    // the slots reads one member of each instead of its table of functions.
    static bool SlotIsDead(T& object) { return object.T::IsDead(); }

    std::unique_ptr<T[]> items;
};
