/*
 * Holds the robots' shared moves as free functions that work on a Monster through its public
 * fields. They cover finding and checking the hero, the two-half death, knock-back into state 5,
 * the sight check that turns a robot, the way-back probe and the star throw. The functions that
 * spawn objects do nothing when no pool manager is available.
 */
#include "game/actors/monsters/RobotSupport.h"

#include <cmath>

#include "game/actors/blocks/BlockSupport.h"
#include "game/actors/monsters/Monster.h"
#include "game/actors/projectiles/Shuriken.h"
#include "objects/collision/RectGeometry.h"
#include "objects/effects/HalfDead.h"

namespace robots {

GameObject* Hero() {
    return blocks::CurrentPlayer();
}

bool HeroMeets(const GenericRect<float>& r) {
    const GameObject* hero = Hero();
    return hero && RectsOverlap(hero->box, r);
}

float CentreDistance(const GenericRect<float>& a, const GenericRect<float>& b) {
    return std::hypot((a.x + a.w * 0.5f) - (b.x + b.w * 0.5f), (a.y + a.h * 0.5f) - (b.y + b.h * 0.5f));
}

// dir 1 looks left, toward smaller x; a hero at exactly the same x counts as not faced.
bool FacesHero(const Monster& robot, const GameObject& hero) {
    const float ahead = robot.box.x - hero.box.x;
    return (ahead > 0.0f && robot.dir == 1) || (ahead < 0.0f && robot.dir == 0);
}

void BreakInHalves(Monster& robot) {
    PoolManager* pools = blocks::Pools();
    if (!pools)
        return;
    const float x = robot.box.x;
    const float y = robot.box.y;
    // The halves mirror each other: both rise at 3, one drifting right and the other left.
    pools->Create<HalfDead>(HalfDead(x, y, {1.5f, -3.0f}, robot.deadMobRow, 1, false, false, 0));
    pools->Create<HalfDead>(HalfDead(x, y, {-1.5f, -3.0f}, robot.deadMobRow, 0, false, false, 0));
}

void KnockBack(Monster& robot, int32_t amount, int32_t hurtRow) {
    robot.Attacking = false;
    // 5 is the hurt state of both PyroBot and Ranged, and a checkDelay of 5 is how long their
    // MyBehavior stays in it.
    robot.todo = 5;
    robot.checkDelay = 5.0f;
    // The push sign is +1 for dir 1 and -1 for dir 0, so the robot is sent away from the side it
    // faces.
    const float away = robot.dir != 0 ? 1.0f : -1.0f;
    if (amount == Monster::kDashBlow) {
        robot.jumpspeed = -8.0f;
        robot.damageY = 6.5f * away;
        blocks::PlayEffect(kKnockSound);
    } else {
        robot.jumpspeed = -4.0f;
        robot.damageY = 1.5f * away;
    }
    robot.sprY = hurtRow;
    robot.sprX = 0;
    robot.MaxFrames = 0;
    if (amount != Monster::kDashBlow)
        robot.health -= amount;
}

void LookForHero(Monster& robot, float& seeTimer, const GenericRect<float>& sight) {
    const GameObject* hero = Hero();
    if (seeTimer > 0.0f || !robot.OnGround || !hero || !RectsOverlap(hero->box, sight))
        return;
    seeTimer = kSightCooldown;
    // When the x positions are equal, the robot faces dir 1.
    robot.dir = robot.box.x >= hero->box.x ? 1 : 0;
}

bool ReturnProbe(Monster& robot) {
    const GenericRect<float>& b = robot.box;
    // Checks a 48 by 12 rectangle starting at box.x. For dir 0 it is raised 48 above the top, so
    // with box.y 100 it covers y 52 to 64; for dir 1 it covers y 100 to 112.
    return robot.ProbeSolid({b.x, robot.dir == 0 ? b.y - 48.0f : b.y, 48.0f, 12.0f});
}

void ThrowStar(Monster& robot, GenericPoint<float> at, float speedX) {
    if (PoolManager* pools = blocks::Pools())
        pools->Create<Shuriken>(Shuriken(at.x, at.y, {speedX, 0.0f}, &robot, -1, true));
}

}  // namespace robots
