#pragma once
// Pools made by class name: level descriptions name the classes whose pools
// a level needs, and the layers that define pooled classes enter them here.
// The object model's own classes (HealthItem, HalfDead, LuaObject, Particle)
// are entered when the registry is first used.
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <utility>

#include "objects/pool/PoolManager.h"

class PoolClassRegistry {
public:
    static PoolClassRegistry& GetInstance();

    // Makes a pool of `capacity` objects in the manager; answers its index.
    using Maker = std::function<int(PoolManager&, int capacity)>;

    // Enters (or replaces) the class under its name.
    template <typename T>
    void Add(const std::string& name) {
        AddMaker(name, [](PoolManager& manager, int capacity) { return manager.AddPool<T>(capacity); });
    }
    void AddMaker(const std::string& name, Maker maker) { makers[name] = std::move(maker); }
    bool Knows(const std::string& name) const { return makers.count(name) != 0; }
    // A pool of the named class in the manager: the pool's index, or -1
    // when the name has no class entered (logged) or the manager is full.
    int16_t MakePool(PoolManager& manager, const std::string& name, int capacity) const;

private:
    PoolClassRegistry();
    std::map<std::string, Maker> makers;
};
