#include "objects/pool/PoolClassRegistry.h"

#include "engine/log/Console.h"
#include "objects/LuaObject.h"
#include "objects/effects/HalfDead.h"
#include "objects/effects/Particle.h"
#include "objects/pickups/HealthItem.h"

PoolClassRegistry& PoolClassRegistry::GetInstance() {
    static PoolClassRegistry registry;
    return registry;
}

PoolClassRegistry::PoolClassRegistry() {
    Add<HealthItem>(HealthItem::kTypeName);
    Add<HalfDead>(HalfDead::kTypeName);
    Add<LuaObject>(LuaObject::kTypeName);
    Add<Particle>(Particle::kTypeName);
}

int16_t PoolClassRegistry::MakePool(PoolManager& manager, const std::string& name, int capacity) const {
    const auto found = makers.find(name);
    if (found == makers.end()) {
        // A class the game names but has not built in: the level goes on
        // without its pool, and whatever would live in it is not made.
        PrintTaggedF("PoolClassRegistry::MakePool", "No class %s is built in; its pool of %d is not made", name,
                     capacity);
        return -1;
    }
    return static_cast<int16_t>(found->second(manager, capacity));
}
