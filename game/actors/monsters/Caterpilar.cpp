#include "game/actors/monsters/Caterpilar.h"

#include <cmath>

#include "game/actors/blocks/BlockSupport.h"
#include "game/actors/monsters/EnemyKit.h"
#include "game/actors/projectiles/Shuriken.h"
#include "game/world/ActorMakers.h"
#include "objects/effects/Particle.h"

Caterpilar::Caterpilar() {
    OBJ_REGISTER();
}

Caterpilar::Caterpilar(float x, float y) : Monster(x, y, 2, 0) {
    OBJ_REGISTER();
    LoadSprites();
    sprSizeX = 32;
    box.w = 32.0f;
    health = 4;
    damageY = 3.0f;
    MaxFrames = 5;
    spiky = false;
    CanJump = false;
    flipOnDir = false;
    ignoreGround = false;
    shellOn = true;
    box.h = 20.0f;
    RenderOffsetY = 11;
}

void Caterpilar::LoadSprites() {
    sprite = blocks::LevelSprite(kSheet);
    fx = blocks::LevelSprite(kEffect);
    masterchangedirDelay = 2.0f;
    todo = kCrawl;
    solid = true;
    MonsterCollision = true;
}

// Shell on gives 3 and shell off gives 6; any nonzero dir means leftward. For example, a broken
// crawler with dir 1 moves at -6.
float Caterpilar::CrawlSpeed() const {
    const float speed = shellOn ? 3.0f : 6.0f;
    return dir != 0 ? -speed : speed;
}

void Caterpilar::MyBehavior(float dt, float* sx, float* sy) {
    switch (todo) {
    case kCrawl:
        Crawl(dt, sx, sy);
        break;
    case kRest:
        // Rest lasts until checkDelay runs out: 5 after a burst, 10 after a missile. It then
        // crawls back the other way.
        if (checkDelay <= 0.0f) {
            todo = kCrawl;
            sprY = 1;
            dir = dir == 0 ? 1 : 0;
        }
        break;
    case kStartWindUp:
        todo = kWindUp;
        break;
    case kBurst:
        Burst();
        break;
    default:
        break;
    }
    // The countdown runs after every state, so it has always reached zero or below by the time the
    // crawler rests again.
    checkDelay -= dt;
}

void Caterpilar::Crawl(float dt, float* sx, float* sy) {
    // Turn back at the ledge's end.
    const float probeX = dir == 1 ? box.x - 12.0f : box.x + box.w + 12.0f;
    // The 8×8 probe sits 12 px beyond the leading edge and 8 px below the feet, so the crawler
    // turns before it walks off a ledge.
    if (!ProbeSolid({probeX, box.y + box.h + 8.0f, 8.0f, 8.0f}))
        dir = dir == 0 ? 1 : 0;
    MaxFrames = 6;
    sprY = dir != 0 ? 2 : 1;
    if (GameObject* hero = GameWide().currentPlayer) {
        const float d = enemykit::CentreDistance(box, hero->box);
        // A broken crawler attacks only between 36 and 68 px away. A hero 30 px off is ignored and
        // one 50 px off draws a burst. The reload must also have run out.
        if (d <= kAttackReach && (shellOn || d > kBrokenMinimum) && AttackDelay <= 0.0f) {
            walking = false;
            Attacking = true;
            todo = kWindUp;
            sprY = 3;
            AttackDelay = kReload;
            sprX = 0;
            MaxFrames = 4;
            SprMaxDelay = SprDelay = shellOn ? 1.5f : 0.5f;
            // Turns to face the hero: dir 1 (leftward) when the crawler is to the hero's right.
            dir = box.x > hero->box.x ? 1 : 0;
        }
    }
    *sx = CrawlSpeed();
    SweepAgainstGroup(dt, sx, sy, GameWide().creaturePoolId);
    SweepAgainstGroup(dt, sx, sy, GameWide().collisionPoolId);
    // When the sweeps against creatures and walls leave no horizontal speed, the path is blocked,
    // so it reverses and takes the new speed.
    if (*sx == 0.0f) {
        dir = dir == 0 ? 1 : 0;
        *sx = CrawlSpeed();
    }
}

void Caterpilar::Burst() {
    // The shot belongs to frame 1. Any other frame re-arms Attacked, so each pass through frame 1
    // fires exactly once.
    if (sprX != 1) {
        Attacked = false;
        return;
    }
    if (Attacked)
        return;
    Attacked = true;
    // Rightward shots start 22 px in from the left edge and leftward ones at the edge, at speed 14
    // toward the facing.
    const float x = dir == 0 ? box.x + 22.0f : box.x;
    const float vx = dir != 0 ? -14.0f : 14.0f;
    if (PoolManager* pools = blocks::Pools())
        pools->Create<Shuriken>(Shuriken(x, box.y + 1.0f, {vx, 0.0f}, this, -1, true));
    shotCount += 1;
    // shotCount starts at 0 in OnAttack, so the third shot ends the burst with a 5-unit rest and a
    // turn.
    if (shotCount >= 3) {
        todo = kRest;
        sprY = 0;
        sprX = 0;
        MaxFrames = 1;
        checkDelay = 5.0f;
        SprMaxDelay = 2.5f;
        dir = dir == 0 ? 1 : 0;
    }
}

void Caterpilar::AnimationEnd() {
    // Wind-up hands over to the 3-frame fire row, and the end of that row starts a 10-unit rest.
    // Both restart the reload.
    if (todo == kWindUp) {
        sprY = 4;
        SprMaxDelay = SprDelay = 2.5f;
        todo = kFire;
        Attacked = false;
        MaxFrames = 3;
        sprX = 0;
        AttackDelay = kReload;
    } else if (todo == kFire) {
        sprY = 1;
        SprMaxDelay = SprDelay = 1.5f;
        todo = kRest;
        checkDelay = 10.0f;
        walking = true;
        MaxFrames = 3;
        sprX = 0;
        AttackDelay = kReload;
    }
}

bool Caterpilar::OnAttack() {
    // Already attacked: nothing more is launched, and the attack is still reported as handled.
    if (Attacked)
        return true;
    if (shellOn) {
        // The missile starts 14 px in and 2 px down and homes on the current hero for 30 units. It
        // is launched only when a missile maker is set.
        if (const ActorMakers::MissileMaker& fire = GetActorMakers().missile) {
            MissileLaunch launch;
            launch.at = {std::trunc(box.x + 14.0f), std::trunc(box.y + 2.0f)};
            launch.launcher = this;
            launch.target = GameWide().currentPlayer;
            launch.turnRate = 19.0f;
            launch.speed = 8.0f;
            launch.angle = 4.71f;
            launch.delay = 5.0f;
            launch.homingTime = 30.0f;
            fire(launch);
        }
        if (Particle* smoke = SpawnAnimatedParticle(tarn::TruncateToInt(box.x + 4.0f),
                                                    tarn::TruncateToInt(box.y - 10.0f), 0.0f, 0.0f, 6, 1.0f, 0,
                                                    kLaunchSmoke))
            smoke->depth = Particle::kSpawnedDepth;
        SprMaxDelay = SprDelay = 2.5f;
    } else {
        // Without the shell no missile: it switches to the 2-frame burst row and restarts the shot
        // count that Burst checks.
        todo = kBurst;
        shotCount = 0;
        sprX = 0;
        sprY = 4;
        MaxFrames = 2;
        SprMaxDelay = 1.0f;
    }
    return true;
}

void Caterpilar::ChangeDir(GenericRect<float>) {
    // Wall and ledge turns are taken only while crawling, so an attack or a rest keeps its facing.
    if (todo != kCrawl)
        return;
    dir = dir == 0 ? 1 : 0;
    changedirDelay = masterchangedirDelay;
}

void Caterpilar::Damaged(GameObject*, int32_t amount) {
    if (amount == kDashBlow)
        return;
    health -= amount;
    // Dash blows do nothing. The shell breaks only on a nonzero hit that leaves exactly 1 health:
    // from 4, three hits of 1 or one hit of 3 break it, but a hit of 4 (health 0) does not.
    if (amount == 0 || health != 1)
        return;
    // The shell breaks: faster, spiky, and it turns.
    const int32_t oldDir = dir;
    spiky = true;
    flipOnDir = true;
    shellOn = false;
    sprX = 0;
    dir = dir == 0 ? 1 : 0;
    todo = kCrawl;
    Attacking = false;
    // dir has just flipped, so a crawler that had dir 1 now has dir 0 and takes row 1, the same
    // row Crawl gives dir 0.
    sprY = oldDir != 0 ? 1 : 2;
    sprite = blocks::LevelSprite(kBrokenSheet);
    enemykit::DeathHalves(box.x, box.y, 2, true);
}

void Caterpilar::Die(GameObject*) {
    // The big-sheet pieces of row 3 fly apart as it dies.
    enemykit::DeathHalves(box.x, box.y, 3, true);
}
