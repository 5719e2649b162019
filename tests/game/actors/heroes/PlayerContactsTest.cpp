// What the hero takes the objects it meets for.
#include <gtest/gtest.h>

#include "game/actors/heroes/PlayerContacts.h"
#include "game/actors/projectiles/Projectile.h"
#include "tests/game/actors/blocks/BlockWorld.h"

using namespace tarn::test;

// Each classifier accepts its own block class and rejects the others, so a piston is not taken for
// a collision block, and a null object counts as no block.
TEST(PlayerContacts, BlocksAndShotsByTheirClass) {
    SlipperyBlock ice(0, 0);
    CollisionBlock wall(0, 0);
    PistonBlock piston(0, 0, 0, 0, "");
    ConveyourBelt belt(0, 0, 0, true);
    Projectile shot;
    shot.dead = false;
    Creature owner({0, 0, 8, 8});
    Creature target({0, 0, 8, 8});
    shot.owner = &owner;
    EXPECT_TRUE(playercontacts::IsSlipperyBlock(&ice));
    EXPECT_FALSE(playercontacts::IsSlipperyBlock(&wall));
    EXPECT_TRUE(playercontacts::IsCollisionBlock(&wall));
    // A piston is told apart from a plain collision block even though both are solid blocks.
    EXPECT_FALSE(playercontacts::IsCollisionBlock(&piston));
    EXPECT_TRUE(playercontacts::IsPistonBlock(&piston));
    EXPECT_TRUE(playercontacts::IsConveyourBelt(&belt));
    EXPECT_FALSE(playercontacts::IsConveyourBelt(nullptr));
    EXPECT_TRUE(playercontacts::IsProjectile(&shot));
    EXPECT_FALSE(playercontacts::IsProjectile(&belt));
    // The owner is read only from a projectile; any other object, such as the belt, gives null.
    EXPECT_EQ(playercontacts::ProjectileOwner(&shot), &owner);
    EXPECT_EQ(playercontacts::ProjectileOwner(&belt), nullptr);
    // The target is on the owner's side.
    EXPECT_FALSE(playercontacts::ProjectileCanDamage(&shot, &target));
    // A block is no creature, so the shot may damage it.
    EXPECT_TRUE(playercontacts::ProjectileCanDamage(&shot, &wall));
    // Only a projectile can do damage; the belt does none.
    EXPECT_FALSE(playercontacts::ProjectileCanDamage(&belt, &wall));
}
