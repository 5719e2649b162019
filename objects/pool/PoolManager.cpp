#include "objects/pool/PoolManager.h"

#include <algorithm>

#include "engine/log/Console.h"

namespace tarn::detail {
void LogForeignPrototype(const char* poolClass, int32_t typeNumber) {
    PrintTaggedF("PoolManager::Create", "Refusing to copy an object of type %d into the %s pool", typeNumber,
                 poolClass);
}
}  // namespace tarn::detail

PoolManager::PoolManager() : objects(new GameObject*[10]()) {}

PoolManager::~PoolManager() {
    ErasePools();
}

int16_t PoolManager::Register(bool owned, std::function<int()> count, std::function<GameObject*(int)> get,
                              std::function<void()> destroy, std::function<void(DepthMap&)> collect,
                              std::function<void(float)> update, std::function<GameObject*(GameObject*)> spawn,
                              std::function<int()> type) {
    // Pool indices are 8-bit: a 256th pool would wrap to index 0. It is
    // refused, and a pool the manager would have owned is deleted at once.
    if (poolCount == kMaxPools) {
        PrintTaggedF("PoolManager::Register", "Refusing pool %d: a state holds at most %d pools", poolCount + 1,
                     kMaxPools);
        if (owned && destroy)
            destroy();
        return -1;
    }
    PoolEntry entry;
    entry.count = std::move(count);
    entry.get = std::move(get);
    entry.spawn = std::move(spawn);
    entry.destroy = std::move(destroy);
    entry.type = std::move(type);
    entry.collect = std::move(collect);
    entry.update = std::move(update);
    entry.owned = owned;
    entry.index = poolCount;
    allPools.push_back(static_cast<int16_t>(poolCount));
    entries.push_back(std::move(entry));
    ++poolCount;
    RebuildObjectList();
    return static_cast<int16_t>(poolCount - 1);
}

namespace {
// Marks a build for as long as it runs.
class BuildMark {
public:
    explicit BuildMark(bool& flag) : flag(flag) { flag = true; }
    ~BuildMark() { flag = false; }
    BuildMark(const BuildMark&) = delete;
    BuildMark& operator=(const BuildMark&) = delete;

private:
    bool& flag;
};
}  // namespace

// Indexed, not iterated: the walk asks objects, whose hooks run scripts.
void PoolManager::CollectLive(const std::vector<int16_t>& pools, std::vector<GameObject*>& live) const {
    live.clear();
    for (size_t i = 0; i < pools.size(); ++i) {
        const PoolEntry& entry = entries[static_cast<size_t>(pools[i])];
        for (int j = 0; j < entry.count(); ++j) {
            GameObject* object = entry.get(j);
            if (object && !object->IsDead())
                live.push_back(object);
        }
    }
}

void PoolManager::Publish(std::unique_ptr<GameObject*[]>& array, int32_t& count,
                          const std::vector<GameObject*>& live) {
    const auto size = static_cast<int32_t>(live.size());
    // More than the last build found: a new array (the old one stays valid
    // for a walk still holding it). Otherwise the array holds count + 1.
    if (size > count) {
        retired.push_back(std::move(array));
        array.reset(new GameObject*[live.size() + 1]());
    }
    std::copy(live.begin(), live.end(), array.get());
    count = size;
}

void PoolManager::RebuildObjectList() {
    if (rebuilding) {
        listsStale = true;
        return;
    }
    BuildMark mark(rebuilding);
    listsStale = false;
    CollectLive(allPools, found);
    Publish(objects, objectCount, found);
    RefillGroups();
}

void PoolManager::RebuildGroups() {
    if (rebuilding) {
        listsStale = true;
        return;
    }
    BuildMark mark(rebuilding);
    RefillGroups();
}

void PoolManager::RefillGroups() {
    for (size_t g = 0; g < groups.size(); ++g) {
        CollectLive(groups[g].pools, found);
        Publish(groups[g].objects, groups[g].objectCount, found);
    }
}

int32_t PoolManager::MakeGroup(std::vector<int16_t> poolIndices) {
    PoolGroup group;
    int32_t slots = 0;
    for (int16_t index : poolIndices) {
        if (index < 0 || index >= poolCount)
            continue;
        group.pools.push_back(index);
        slots += entries[static_cast<size_t>(index)].count();
    }
    // Sized for every slot it walks, and filled before it is listed: a
    // query from a hook asked meanwhile finds no group half made. The
    // groups made before hold what they held: none is built again.
    group.objects.reset(new GameObject*[static_cast<size_t>(slots) + 1]());
    group.objectCount = slots;
    std::vector<GameObject*> live;
    CollectLive(group.pools, live);
    Publish(group.objects, group.objectCount, live);
    group.id = groupCounter;
    groups.push_back(std::move(group));
    return groupCounter++;
}

ObjectList PoolManager::GetObjects(int32_t group) const {
    // The manager itself is never const; only its readers are handed it so.
    if (listsStale)
        const_cast<PoolManager*>(this)->RebuildObjectList();
    if (group == -1)
        return {objects.get(), objectCount};
    if (group < 0 || static_cast<size_t>(group) >= groups.size())
        return {objects.get(), 0};
    const PoolGroup& g = groups[static_cast<size_t>(group)];
    return {g.objects.get(), g.objectCount};
}

void PoolManager::UpdateAll(float dt) {
    // Registration may not happen during the walk, but spawns may: index,
    // do not iterate, so a growing vector cannot invalidate the walk.
    for (size_t i = 0; i < entries.size(); ++i)
        entries[i].update(dt);
}

void PoolManager::CollectVisible(DepthMap& map) {
    for (size_t i = 0; i < entries.size(); ++i)
        entries[i].collect(map);
}

void PoolManager::ErasePools() {
    if (erased)
        return;
    erased = true;
    objects.reset();
    objectCount = 0;
    for (PoolEntry& entry : entries) {
        if (entry.owned)
            entry.destroy();
    }
    groups.clear();
    entries.clear();
    allPools.clear();
    retired.clear();
    poolCount = 0;
}

bool PoolManager::HoldsObject(const void* address) const {
    for (const PoolEntry& entry : entries) {
        const int n = entry.count();
        for (int j = 0; j < n; ++j)
            if (entry.get(j) == address)
                return true;
    }
    return false;
}
