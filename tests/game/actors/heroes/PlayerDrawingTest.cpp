// How the hero is drawn for its facing: 0 draws the sheet as it is, any
// other value mirrored, with the dash and swing effects on the left side.
#include <ostream>
#include <string>

#include "tests/game/actors/heroes/HeroFixture.h"
#include "tests/support/DemoPackages.h"
#include "tests/support/DrawingState.h"

using namespace tarn::test;

namespace {

struct PoseCase {
    const char* what;
    bool dashing;
    bool swinging;
};

void PrintTo(const PoseCase& c, std::ostream* out) {
    *out << c.what;
}

class PlayerDrawing : public HeroTest, public testing::WithParamInterface<PoseCase> {
protected:
    PlayerDrawing() {
        EXPECT_TRUE(MountDemoPackage("data.kelp", "kestrun"));
        GameWide().bossChecks = false;
        HeroOnFloor();
    }
    // The hero in the pose, facing the value, drawn with its box at (28, 24).
    tarn::Picture Drawn(int32_t look) {
        const PoseCase& pose = GetParam();
        hero->lookDir = look;
        hero->onDash = pose.dashing;
        hero->attacking = pose.swinging;
        hero->animRow = pose.swinging ? 6 : 0;
        hero->animFrame = pose.swinging ? 1 : 0;
        const Camera& camera = Camera::GetInstance();
        hero->box.x = static_cast<float>(camera.rect.x) + 28.0f;
        hero->box.y = static_cast<float>(camera.rect.y) + 24.0f;
        return DrawIntoTarget([&] { hero->Render(); });
    }
};

}  // namespace

TEST_P(PlayerDrawing, AnyFacingButZeroIsDrawnMirrored) {
    const tarn::Picture right = Drawn(0);
    const tarn::Picture left = Drawn(1);
    ASSERT_TRUE(left.pixels != right.pixels) << "the pose looks the same both ways";
    for (const int32_t look : {2, -1, 1000}) {
        SCOPED_TRACE(look);
        EXPECT_TRUE(Drawn(look).pixels == left.pixels) << "drawn as facing right";
    }
}

INSTANTIATE_TEST_SUITE_P(Poses, PlayerDrawing,
                         testing::Values(PoseCase{"Standing", false, false}, PoseCase{"Dashing", true, false},
                                         PoseCase{"Swinging", false, true}),
                         [](const testing::TestParamInfo<PoseCase>& info) { return std::string(info.param.what); });
