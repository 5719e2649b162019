// The map's hero makers: player two is the second hero, made the current
// player at full health.
#include "game/flow/map/ActorFactories.h"
#include "tests/game/actors/heroes/RiderFixture.h"

using namespace tarn::test;

namespace {
using PlayerRiderTest = RiderTest;
}  // namespace

TEST_F(PlayerRiderTest, TheMapMakesTheSecondHeroForPlayerTwo) {
    GameObject* made = SummonPlayer(40.0f, 20.0f, 2);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->typeNumber, TypeId<PlayerRider>());
    EXPECT_EQ(GetCurrentPlayer(), made);
    EXPECT_TRUE(made->Is(TypeId<GenericPlayer>()));
    EXPECT_FALSE(made->Is(TypeId<Player>()));
    EXPECT_EQ(static_cast<PlayerRider*>(made)->health, Player::kMaxHealth);
}
