#pragma once
// A state's registry of object pools. It drives pools of any class through
// seven stored operations per pool, and keeps prepared object lists (every
// live object, and the live objects of chosen pool groups) that queries read
// instead of walking the pools.
#include <cstdint>
#include <functional>
#include <memory>
#include <typeinfo>
#include <vector>

#include "objects/GameObject.h"
#include "objects/pool/Basepool.h"
#include "objects/pool/DepthMap.h"

struct PoolEntry {
    std::function<int()> count;
    std::function<GameObject*(int)> get;
    std::function<GameObject*(GameObject*)> spawn;
    std::function<void()> destroy;
    std::function<int()> type;
    std::function<void(DepthMap&)> collect;
    std::function<void(float)> update;
    bool owned = false;
    uint8_t index = 0;
};

struct PoolGroup {
    std::unique_ptr<GameObject*[]> objects;
    std::vector<int16_t> pools;
    int32_t objectCount = 0;
    int32_t id = 0;
};

// A list of objects as the manager hands it out: entries 0 .. count-1.
struct ObjectList {
    GameObject** objects = nullptr;
    int32_t count = 0;
};

class PoolManager {
public:
    // The pool index is 8-bit.
    static constexpr int kMaxPools = 255;

    PoolManager();
    ~PoolManager();
    PoolManager(const PoolManager&) = delete;
    PoolManager& operator=(const PoolManager&) = delete;

    // The new pool's index, or -1 when the manager is full (an owned pool
    // is then destroyed).
    int16_t Register(bool owned, std::function<int()> count, std::function<GameObject*(int)> get,
                     std::function<void()> destroy, std::function<void(DepthMap&)> collect,
                     std::function<void(float)> update, std::function<GameObject*(GameObject*)> spawn,
                     std::function<int()> type);
    int32_t MakeGroup(std::vector<int16_t> poolIndices);
    // Group -1 is every live object; other ids are groups MakeGroup made.
    // Lists are brought up to date here when an object was made since they
    // were last built: making many objects in a row costs one build.
    ObjectList GetObjects(int32_t group) const;
    // A build asks every object whether it is dead, and an object may
    // answer through a script's hook, which may make objects and ask for
    // the lists meanwhile: a list is filled from one walk, handed out only
    // whole, and no build runs inside another (the lists are built again
    // at the next query instead).
    void RebuildObjectList();
    void RebuildGroups();
    void UpdateAll(float dt);
    void CollectVisible(DepthMap& map);
    void ErasePools();
    // Whether some slot of the manager's pools is the object at the address
    // (alive or not): such an address names an object that exists.
    bool HoldsObject(const void* address) const;

    template <typename T>
    int AddPool(int capacity);
    template <typename T>
    GameObject* Create(T prototype);

    int32_t GetPoolCount() const { return poolCount; }
    const std::vector<PoolEntry>& GetEntries() const { return entries; }

private:
    // The live objects of the pools, in order, each asked once.
    void CollectLive(const std::vector<int16_t>& pools, std::vector<GameObject*>& live) const;
    // Makes the list (an array and its count) hold `live`; asks no object.
    void Publish(std::unique_ptr<GameObject*[]>& array, int32_t& count, const std::vector<GameObject*>& live);
    void RefillGroups();

    // Arrays a rebuild replaced: a walk still holding one stays valid.
    std::vector<std::unique_ptr<GameObject*[]>> retired;
    std::unique_ptr<GameObject*[]> objects;
    int32_t objectCount = 0;
    uint8_t poolCount = 0;
    int32_t groupCounter = 0;
    std::vector<PoolEntry> entries;
    std::vector<PoolGroup> groups;
    bool erased = false;
    // An object was made since the lists were last built.
    bool listsStale = false;
    bool rebuilding = false;
    // Every pool's index, in registration order: the flat list's walk.
    std::vector<int16_t> allPools;
    // What a build found; kept, so that a build allocates nothing once it
    // has held as many objects.
    std::vector<GameObject*> found;
};

namespace tarn::detail {
void LogForeignPrototype(const char* poolClass, int32_t typeNumber);
}

template <typename T>
int PoolManager::AddPool(int capacity) {
    auto* pool = new Basepool<T>();
    pool->create(capacity);
    auto spawn = [pool](GameObject* prototype) -> GameObject* {
        // Routing is by the stamped type number: never copy a T out of an
        // object of another class.
        if (!prototype || typeid(*prototype) != typeid(T)) {
            tarn::detail::LogForeignPrototype(T::kTypeName, prototype ? prototype->typeNumber : -1);
            return nullptr;
        }
        T copy(*static_cast<T*>(prototype));
        return pool->Add(copy);
    };
    return Register(
        true, [pool] { return pool->count(); }, [pool](int slot) -> GameObject* { return pool->get(slot); },
        [pool] { delete pool; }, [pool](DepthMap& map) { pool->CollectVisible(map); },
        [pool](float dt) { pool->UpdateVisible(dt); }, spawn, [pool] { return pool->GetTypeId(); });
}

template <typename T>
GameObject* PoolManager::Create(T prototype) {
    for (PoolEntry& entry : entries) {
        if (entry.type() != prototype.typeNumber)
            continue;
        GameObject* made = entry.spawn(&prototype);
        listsStale = true;
        return made;
    }
    // A state without a pool of the class has no place for the object:
    // nothing is made, and the caller's null says so.
    return nullptr;
}
