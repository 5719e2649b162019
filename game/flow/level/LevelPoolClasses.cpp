#include "game/flow/level/LevelPoolClasses.h"

#include "game/actors/BikePlayer.h"
#include "game/actors/DogRobot.h"
#include "game/actors/LuaPlayer.h"
#include "game/actors/Player.h"
#include "game/actors/PlayerRider.h"
#include "game/actors/blocks/BrittleBlock.h"
#include "game/actors/blocks/CollisionBlock.h"
#include "game/actors/blocks/ConveyourBelt.h"
#include "game/actors/blocks/DeathBlock.h"
#include "game/actors/blocks/FadingBlock.h"
#include "game/actors/blocks/MovingBlock.h"
#include "game/actors/blocks/PistonBlock.h"
#include "game/actors/blocks/PlataformBlock.h"
#include "game/actors/blocks/QuickTimeEventBlock.h"
#include "game/actors/blocks/SlipperyBlock.h"
#include "game/actors/bosses/BlastVezi.h"
#include "game/actors/bosses/EmptyBoss.h"
#include "game/actors/bosses/FlamingFlamingo.h"
#include "game/actors/bosses/LuaBoss.h"
#include "game/actors/bosses/MoleNinja.h"
#include "game/actors/bosses/Rival.h"
#include "game/actors/bosses/ThunderDurr.h"
#include "game/actors/bosses/TitanBot.h"
#include "game/actors/bosses/TitanHand.h"
#include "game/actors/bosses/Wolfang.h"
#include "game/actors/monsters/Arapaima.h"
#include "game/actors/monsters/Caterpilar.h"
#include "game/actors/monsters/CopterBot.h"
#include "game/actors/monsters/DashBird.h"
#include "game/actors/monsters/HeavyRanged.h"
#include "game/actors/monsters/LuaMonster.h"
#include "game/actors/monsters/MeleeBot.h"
#include "game/actors/monsters/NastyEye.h"
#include "game/actors/monsters/PyroBot.h"
#include "game/actors/monsters/Ranged.h"
#include "game/actors/monsters/RotateTurret.h"
#include "game/actors/monsters/StillBomber.h"
#include "game/actors/monsters/Succinator.h"
#include "game/actors/monsters/Turret.h"
#include "game/actors/monsters/blobs/Blobbest.h"
#include "game/actors/monsters/blobs/BlobbestBlob.h"
#include "game/actors/monsters/blobs/Blobby.h"
#include "game/actors/monsters/blobs/BlobbyMaker.h"
#include "game/actors/monsters/blobs/BlobbyTube.h"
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
#include "objects/pool/PoolClassRegistry.h"

namespace {
template <typename T>
void Enter(PoolClassRegistry& registry) {
    registry.Add<T>(T::kTypeName);
}
}  // namespace

void RegisterLevelPoolClasses() {
    static const bool registered = [] {
        PoolClassRegistry& registry = PoolClassRegistry::GetInstance();
        Enter<Player>(registry);
        Enter<PlayerRider>(registry);
        Enter<LuaPlayer>(registry);
        Enter<Shuriken>(registry);
        Enter<EmptyBoss>(registry);
        Enter<CollisionBlock>(registry);
        Enter<FadingBlock>(registry);
        Enter<MovingBlock>(registry);
        Enter<ConveyourBelt>(registry);
        Enter<BrittleBlock>(registry);
        Enter<PlataformBlock>(registry);
        Enter<PistonBlock>(registry);
        Enter<SlipperyBlock>(registry);
        Enter<DeathBlock>(registry);
        Enter<BikePlayer>(registry);
        Enter<DogRobot>(registry);
        Enter<QuickTimeEventBlock>(registry);
        Enter<Wolfang>(registry);
        Enter<Chakramwolf>(registry);
        Enter<BlastVezi>(registry);
        Enter<BlastBomb>(registry);
        Enter<Lazor>(registry);
        Enter<MoleNinja>(registry);
        Enter<FlamingFlamingo>(registry);
        Enter<FlamingoBall>(registry);
        Enter<FlamingoHuricane>(registry);
        Enter<Missile>(registry);
        Enter<BulletBig>(registry);
        Enter<Ranged>(registry);
        Enter<StillRanged>(registry);
        Enter<MeleeBot>(registry);
        Enter<PyroBot>(registry);
        Enter<HeavyRanged>(registry);
        Enter<Blobby>(registry);
        Enter<BlobbyHead>(registry);
        Enter<BlobbyMaker>(registry);
        Enter<BlobbyTube>(registry);
        Enter<Blobbest>(registry);
        Enter<BlobbestBlob>(registry);
        Enter<BlobbestHead>(registry);
        Enter<StillBomber>(registry);
        Enter<Bomb>(registry);
        Enter<ThunderDurr>(registry);
        Enter<DurrBullet>(registry);
        Enter<DurrWave>(registry);
        Enter<DurrDummy>(registry);
        Enter<Rival>(registry);
        Enter<LuaBoss>(registry);
        Enter<LuaMonster>(registry);
        Enter<TitanBot>(registry);
        Enter<TitanHand>(registry);
        Enter<Turret>(registry);
        Enter<CopterBot>(registry);
        Enter<CopterDork>(registry);
        Enter<DashBird>(registry);
        Enter<Caterpilar>(registry);
        Enter<Arapaima>(registry);
        Enter<NastyEye>(registry);
        Enter<RotateTurret>(registry);
        Enter<Succinator>(registry);
        return true;
    }();
    (void)registered;
}
