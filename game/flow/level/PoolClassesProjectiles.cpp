// The pooled classes of the shots.
#include "game/flow/level/PoolClassFamilies.h"

#include "game/actors/projectiles/BlastBomb.h"
#include "game/actors/projectiles/BlobbestHead.h"
#include "game/actors/projectiles/BlobbyHead.h"
#include "game/actors/projectiles/Bomb.h"
#include "game/actors/projectiles/BulletBig.h"
#include "game/actors/projectiles/Chakramwolf.h"
#include "game/actors/projectiles/DurrBullet.h"
#include "game/actors/projectiles/DurrDummy.h"
#include "game/actors/projectiles/DurrWave.h"
#include "game/actors/projectiles/FlamingoBall.h"
#include "game/actors/projectiles/FlamingoHuricane.h"
#include "game/actors/projectiles/Lazor.h"
#include "game/actors/projectiles/Missile.h"
#include "game/actors/projectiles/Shuriken.h"

// BossTable's pool rows name several of these: Chakramwolf for wolfang; DurrBullet, DurrWave and
// DurrDummy for thundeer; FlamingoBall and FlamingoHuricane for flaming flamingo; Lazor and
// BlastBomb for blast vezi.
void RegisterProjectilesPoolClasses(PoolClassRegistry& registry) {
    EnterPoolClass<Shuriken>(registry);
    EnterPoolClass<Chakramwolf>(registry);
    EnterPoolClass<BlastBomb>(registry);
    EnterPoolClass<Lazor>(registry);
    EnterPoolClass<FlamingoBall>(registry);
    EnterPoolClass<FlamingoHuricane>(registry);
    // Missile and BulletBig are also built directly by the missile and heavyBullet makers in
    // ActorFactories.
    EnterPoolClass<Missile>(registry);
    EnterPoolClass<BulletBig>(registry);
    EnterPoolClass<BlobbyHead>(registry);
    EnterPoolClass<BlobbestHead>(registry);
    EnterPoolClass<Bomb>(registry);
    EnterPoolClass<DurrBullet>(registry);
    EnterPoolClass<DurrWave>(registry);
    EnterPoolClass<DurrDummy>(registry);
}
